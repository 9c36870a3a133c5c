#pragma once
// The program as a ladder diagram: the table of ladder blocks (rebuilt from
// the instruction list by LadderRebuild) and up to eight pending edit blocks,
// the private copies of blocks the user is editing that have not been
// converted back into instructions yet. The ladder view reads cells and
// layout through the row and display-line walks here.
//
// The table keeps the limits of the fixed layout (16000 blocks, 8 pending
// blocks, 48 x 12 cells per block) without allocating what a program does
// not use: the table grows with the blocks written and each block stores only
// its rows.
//
// Row arguments are absolute ladder rows unless stated. A start block of
// 0xFFFF names the head block: pending edit block 0 holding rows inserted
// above block 0 while the ladder is unconverted.

#include "model/LadderModelHost.h"
#include "model/RungBlock.h"
#include "platform/HugePageMemory.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace model {

struct ClipCells;
struct InsLine;

class CLadderModel {
public:
    // Ladder blocks a pending edit block stands for: first..last; first and
    // last 0xFFFF for the head block alone; first 0xFFFF with a real last
    // block when the head block was merged with blocks 0..last.
    struct PendingRange {
        std::uint16_t first = kNone;
        std::uint16_t last = kNone;
    };

    CLadderModel();
    // Frees the lines owned by the pending edit blocks in use.
    ~CLadderModel();
    CLadderModel(const CLadderModel&) = delete;
    CLadderModel& operator=(const CLadderModel&) = delete;

    // Takes the document as owner; no blocks and no pending edit blocks (the
    // lines the pending edit blocks owned are freed).
    void Reset(LadderModelHost* document);
    LadderModelHost* GetDocument() const { return document_; }

    // --- ladder blocks ----------------------------------------------------
    std::uint16_t GetBlockCount() const { return blockCount_; }
    // Sets the number of valid blocks (at most 16000); the storage of the
    // blocks beyond is released.
    void SetBlockCount(std::uint16_t count);
    // Block i of the table. Writing to a block beyond the stored ones makes
    // room for it; reading one gives an empty block. An index of 16000 or
    // more is a programming error (std::out_of_range), as everywhere in
    // the store.
    RungBlock& GetBlock(std::uint16_t index);
    const RungBlock& GetBlock(std::uint16_t index) const;
    // Puts blocks 0..count-1 in reverse order (the rebuild makes them from
    // the end of the program); count must not pass the blocks written.
    void ReverseBlocks(std::uint16_t count);

    // Rows of blocks 0xFFFF..block count - 1, written by the ladder view's
    // layout; the last row is the END row.
    std::uint16_t GetTotalRows() const { return totalRows_; }
    void SetTotalRows(std::uint16_t rows) { totalRows_ = rows; }

    // --- pending edit blocks ---------------------------------------------
    std::uint8_t GetPendingCount() const { return pendingCount_; }
    // Whoever lowers the count frees the lines of the dropped blocks first.
    void SetPendingCount(std::uint8_t count);
    RungBlock& GetPendingBlock(std::uint8_t index);
    const RungBlock& GetPendingBlock(std::uint8_t index) const;
    PendingRange& GetPendingRange(std::uint8_t index);
    const PendingRange& GetPendingRange(std::uint8_t index) const;
    std::string& GetPendingComment(std::uint8_t index);
    const std::string& GetPendingComment(std::uint8_t index) const;
    // Opens blocks first..last for edit as the next pending edit block: deep
    // copies of their rows one after another, the first block's start step
    // and block comment, the range first..last; the blocks take state 1, the
    // document's converted flag is cleared and the convert command enabled.
    // False (nothing changed) when 8 pending edit blocks exist, the rows
    // of the range would pass 48 or a block of the range has no ladder form
    // (state 2). A range beyond the block count, last
    // before first or a block already under edit is a programming error.
    bool OpenEditBlock(std::uint16_t first, std::uint16_t last);
    // Stores a deep copy of the buffer as the next pending edit block with
    // the start step, comment and range given; the blocks of the range take
    // state 1, the converted flag is cleared and the convert command
    // enabled. False (nothing changed) at 8 pending edit blocks. A range of
    // 0xFFFF..0xFFFF makes the head block and marks no block.
    bool AddEditBlock(const RungBlock& buffer, std::uint16_t first, std::uint16_t last,
                      std::uint16_t startStep, const std::string& comment);
    // Frees the pending edit block's lines and moves the later pending edit
    // blocks down by one with their ranges and comments.
    void RemoveEditBlock(std::uint8_t index);

    // Conversion output: the instruction lines generated for one rung of a
    // pending edit block (at most 800), owned here until the commit hands
    // them to the program.
    std::vector<std::unique_ptr<InsLine>>& GetGeneratedLines(std::uint8_t pending, std::uint8_t rung);

    // --- editing ------------------------------------------------------------
    // Changes of the ladder while it is edited. They work on pending edit
    // blocks only (opening one for a block not yet under edit) and record the
    // pending edit block in the document's undo buffer before they change it.
    // A row "in the block" counts from the block's first row; other rows are
    // absolute ladder rows. A column is a display column (0 the label column,
    // 1..12 the contact columns); a cell index is column - 1. Every check is
    // made before anything is written: false means refused and nothing
    // changed, no pending edit block left opened. A block without a ladder
    // form (state 2) is never opened or merged.

    // Row argument that appends at the end of a block.
    static constexpr std::uint8_t kAppendRow = 0xFF;
    // Row answer of FindConnectorRow when the block has no room left.
    static constexpr std::uint8_t kNoRow = 0xFF;

    // Inserts count empty rows before the row in the block (kAppendRow:
    // after the last row); vertical lines crossing the insertion point
    // continue through the new rows. The caller keeps the block within 48
    // rows (std::length_error otherwise).
    static void InsertEmptyRows(RungBlock& buffer, std::uint8_t row, std::uint8_t count);
    // Inserts count empty rows into a block (0xFFFF: the head block) at the
    // row in the block (kAppendRow: at the end). Refused past 48 rows, when
    // the head block does not exist or when the block cannot be opened.
    bool InsertBlockRows(std::uint16_t block, std::uint8_t count, std::uint8_t row);
    // Inserts count empty rows before the ladder row. At row 0 the rows go
    // into the head block, which is made when there is none; at the first row
    // of a block they are appended to the block above.
    bool InsertRows(std::uint16_t row, std::uint8_t count);
    // The rows joined to the row by vertical marks.
    static void GetRowGroup(const RungBlock& buffer, std::uint8_t row, std::uint8_t& first,
                            std::uint8_t& last);
    // Cell index up to which a column delete pulls cells left: 11, or the
    // first cell of the element that reaches column 12.
    static std::uint8_t GetRowShiftLimit(const RungBlock& buffer, std::uint8_t row);
    // Deletes the column in every row of the row's group, pulling the cells
    // to its right one column left. Refused for columns 0 and 12 and where a
    // row of the group has a multi-cell element at the column.
    bool DeleteColumn(std::uint16_t row, std::uint16_t column);
    // 0 and the rightmost cell index (10 at most) right of `index` that is
    // empty or a plain line in every row first..last; 1 when there is none.
    static std::uint8_t FindFreeColumn(const RungBlock& buffer, std::uint8_t first, std::uint8_t last,
                                       std::uint8_t index, std::uint8_t& found);
    // The smallest connector numbers no connector-out of the block uses, in
    // rising order, one per element of `numbers`.
    static void PickConnectorNumbers(const RungBlock& buffer, std::span<std::uint8_t> numbers);
    // Opens a column at the column in every row of the row's group: shifting
    // into a free column to the right, or without one breaking the rows
    // through connector pairs into new rows below the group.
    bool InsertColumn(std::uint16_t row, std::uint16_t column);
    // Empties columns first..last of a row (column 0: the label cell); unless
    // dropVerticals, a contact cell that had a vertical mark keeps it.
    static void ClearRowCells(RungBlock& buffer, std::uint8_t row, std::uint8_t firstColumn,
                              std::uint8_t lastColumn, bool dropVerticals);
    // Clears the rectangle of rows and columns, merging the blocks it touches
    // into one pending edit block; vertical marks stay in the first row only.
    // Rows are not removed. A rectangle from the head block into the ladder
    // blocks merges the head block with blocks 0..last. Refused when the
    // merged block would pass 48 rows.
    bool DeleteRows(std::uint16_t firstRow, std::uint16_t lastRow, std::uint16_t firstColumn,
                    std::uint16_t lastColumn);
    // Appends deep copies of every row of src to dst. The caller keeps dst
    // within 48 rows (std::length_error otherwise).
    static void AppendBlockRows(RungBlock& dst, const RungBlock& src);
    // Deep copies of every row of the blocks the rows touch, into dst (which
    // must be empty), with the offset of firstRow in it. The columns do not
    // narrow the copy. False (dst unchanged) when the rows pass 48 or lie
    // outside the ladder.
    bool CopyRows(std::uint16_t firstRow, std::uint16_t lastRow, std::uint16_t firstColumn,
                  std::uint16_t lastColumn, RungBlock& dst, std::uint8_t& rowOffset) const;
    // Pastes a clipboard rectangle at the ladder row and cell index; on
    // success the block has taken over the rectangle's lines. At the END row
    // the rectangle goes below the last block (into a new head block when the
    // ladder is empty).
    bool PasteRows(ClipCells& cells, std::uint16_t row, std::uint8_t index);
    // Writes the rectangle into the buffer at the row in the block and cell
    // index; the buffer takes over the rectangle's lines. The caller has
    // checked that it fits.
    static void PasteCells(ClipCells& cells, RungBlock& buffer, std::uint8_t row, std::uint8_t index);

    // Element placement. Whether the element of the line may stand at the row in the block
    // (0xFFFF: the head block) and column. Changes nothing.
    bool CanPlaceIns(std::uint16_t block, std::uint8_t row, std::uint16_t column, const InsLine& line) const;
    // Writes the element into the buffer at the row in the block and column
    // and moves the cursor onto it (cursorRow moves by the rows the element
    // moved down). The buffer owns the line afterwards. False (nothing
    // changed, the line dropped) when the element would need a row past 48.
    bool PlaceIns(RungBlock& buffer, std::unique_ptr<InsLine> line, std::uint8_t row, std::uint16_t column,
                  std::uint16_t& cursorRow, std::uint16_t& cursorColumn);
    // The row in which the row's wrapped element continues, its cell 0 made
    // the connector-in of the number given back; an empty row is inserted or
    // appended when needed. kNoRow (nothing changed) when that would pass
    // 48 rows.
    static std::uint8_t FindConnectorRow(RungBlock& buffer, std::uint8_t row, std::uint8_t& number);

private:
    // Where an edit of a block lands: the pending edit block standing for it,
    // or the block itself while it is not under edit yet.
    struct EditTarget {
        std::uint16_t block = kNone; // 0xFFFF: the head block
        std::uint8_t rowInBlock = 0;
        bool underEdit = false;
        std::uint8_t pending = 0; // when underEdit
    };
    // True while a head block stands above block 0.
    bool HasHeadBlock() const;
    // The edit target of a block (0xFFFF: the head block); false when the
    // head block does not exist or the block lies beyond the table.
    bool TargetOfBlock(std::uint16_t block, EditTarget& target) const;
    // The edit target holding a ladder row; false outside the blocks.
    bool TargetOfRow(std::uint16_t row, EditTarget& target) const;
    const RungBlock& TargetBuffer(const EditTarget& target) const;
    // True when the target is under edit or a pending edit block is free.
    bool CanOpen(const EditTarget& target) const;
    // Opens the target's block for edit when needed (CanOpen checked) and
    // records its pending edit block for undo; the pending edit block.
    RungBlock& OpenAndRecord(EditTarget& target);
    void RecordUndo(std::uint8_t pending);
    // Makes pending edit block 0 a head block of `rows` empty rows; false at
    // 8 pending edit blocks.
    bool MakeHeadBlock(std::uint8_t rows);
    // Stores a copy of the buffer as pending edit block 0, standing above
    // block 0 and for blocks 0..last (none when last is 0xFFFF).
    void InsertHeadBlock(const RungBlock& buffer, std::uint16_t last);
    // The two ways of opening a column.
    static void ShiftIntoFreeColumn(RungBlock& buffer, std::uint8_t first, std::uint8_t last,
                                    std::uint8_t index, std::uint8_t freeIndex);
    static void WrapColumn(RungBlock& buffer, std::uint8_t first, std::uint8_t last, std::uint8_t index);
    // Placement by element width.
    static void PlaceContact(RungBlock& buffer, InsLine* line, std::uint8_t cells, bool parallel,
                             std::uint8_t row, std::uint8_t index);
    static void WrapContact(RungBlock& buffer, InsLine* line, std::uint8_t cells, std::uint8_t row,
                            std::uint8_t index, std::uint8_t continuation, std::uint8_t number);
    const CUserPro& PlacementProgram() const;

public:
    // --- cells ------------------------------------------------------------
    // Kinds 0, 1, 4, 7, 8 gain a vertical mark (2, 3, 5, 9, 10); others stay.
    static std::uint8_t AddVertical(std::uint8_t kind);
    // Kinds 2, 3, 5, 9, 10 lose their vertical mark; others stay.
    static std::uint8_t RemoveVertical(std::uint8_t kind);
    // Copies kind and connector number; an element's first cell points at a
    // copy of its line that `owner` (the block holding dst) owns.
    static void CopyCell(RungBlock& owner, LadderCell& dst, const LadderCell& src);
    // Deep copy of the head fields and the used rows into dst, which owns
    // the copied lines (what it owned before is let go); continuation cells
    // take the line of the copied cell to their left.
    static void CopyBlock(RungBlock& dst, const RungBlock& src);
    // Deep copy of one row (label and contact cells) into a row of dst,
    // which owns the copied lines.
    static void CopyRow(RungBlock& dst, std::uint8_t dstRow, const RungBlock& src, std::uint8_t srcRow);
    // Empties a cell. Its line stays with the block that owns it until the
    // block is freed.
    static void FreeCell(LadderCell& cell);
    // Empties every cell and lets go of the lines the block owns.
    static void FreeBlock(RungBlock& block);

    // --- rows ---------------------------------------------------------------
    // Rows of the head block: those of pending edit block 0 while the ladder
    // is unconverted and that block stands above block 0; else 0.
    std::uint16_t GetHeadBlockRows() const;
    // Index of the pending edit block whose range holds the block; 0 when
    // none (callers ask only for blocks under edit).
    std::uint8_t FindEditBlock(std::uint16_t block) const;
    // Rows of blocks first..last as shown: a block under edit counts the rows
    // of its pending edit block at the first block of the range and nothing
    // at the others. First 0xFFFF adds the head block and starts at block 0;
    // last 0xFFFF stops there.
    std::uint16_t SumBlockRows(std::uint16_t first, std::uint16_t last) const;
    // First row of block first and last row of block last.
    void GetBlockRowRange(std::uint16_t first, std::uint16_t last, std::uint16_t& firstRow,
                          std::uint16_t& lastRow) const;
    // The block holding the row, walking from the start block whose first
    // row is baseRow, with that block's first row; 0xFFFF in the head block;
    // 0 past the last block (the out row is then the row after the ladder).
    std::uint16_t FindBlockAtRow(std::uint16_t baseRow, std::uint16_t startBlock, std::uint16_t row,
                                 std::uint16_t& blockFirstRow) const;
    // The cell shown at (row, column): column 0 the label cell; inside a
    // multi-cell element its first cell. The out column is that of the
    // returned cell. A block under edit shows its pending edit block. Outside
    // the ladder or the columns: an empty cell.
    const LadderCell& GetCell(std::uint16_t baseRow, std::uint16_t startBlock, std::uint16_t row,
                              std::uint16_t column, std::uint16_t& cellColumn) const;
    // Cells of the element before and after the given one (columns 1..12);
    // (0, 0) for single cells, column 0, columns over 12 and error blocks.
    void GetInsCellSpan(std::uint16_t baseRow, std::uint16_t startBlock, std::uint16_t row,
                        std::uint16_t column, std::uint16_t& before, std::uint16_t& after) const;

    // --- comments and lines -------------------------------------------------
    // Block comment of a block: for a block under edit the pending comment at
    // the first block of its range; otherwise the comment of the first line
    // of the block that carries the block mark. Empty for 0xFFFF.
    std::string GetBlockComment(std::uint16_t block) const;
    // Blocks of first..last with a comment; 0 when block comments are hidden.
    std::uint16_t CountBlockComments(std::uint16_t first, std::uint16_t last) const;
    // True when a block has no ladder form, with the first line of the first
    // such block.
    bool FindErrorBlock(std::uint16_t* line = nullptr) const;
    // The first line of the block holding the line (the line with the block's
    // start step); the line itself when it carries the block mark.
    std::uint16_t GetBlockFirstLine(std::uint16_t line) const;

    // --- display lines --------------------------------------------------------
    // Display lines of one ladder row.
    std::uint8_t GetRowLines() const;
    // Block comment lines met while covering `rows` rows from the start
    // block, whose first skip - 1 rows lie above the view.
    std::uint16_t CountCommentLines(std::uint16_t startBlock, std::uint16_t skip, std::uint16_t rows) const;
    // The block holding display line `lines` (counted from 1 at the view
    // top, which is in the start block); 0xFFFF in the head block; the last
    // block when the ladder ends first.
    std::uint16_t FindBlockAtLine(std::uint16_t topRow, std::uint16_t startFirstRow, std::uint16_t startBlock,
                                  std::uint16_t lines, std::uint16_t rowHeight) const;
    // Row offset below the top row shown at display line `line` (counted
    // from 1); a comment line counts as the line after it; 0xFFFF past the
    // end.
    std::uint16_t LineToRow(std::uint16_t topRow, std::uint16_t startFirstRow, std::uint16_t startBlock,
                            std::uint16_t line, std::uint16_t rowHeight) const;
    // Rows above the top row whose lines (comment lines included) fit into
    // `lines` display lines; 0xFFFF when the start of the ladder (head block
    // included) comes first, with lines left over.
    std::uint16_t LineToRowBackward(std::uint16_t topRow, std::uint16_t startFirstRow,
                                    std::uint16_t startBlock, std::uint16_t lines,
                                    std::uint16_t rowHeight) const;
    // Display lines from the view top to the end of the row `rowOffset` rows
    // below the top row; 0xFFFF past the end.
    std::uint16_t RowToLine(std::uint16_t topRow, std::uint16_t startFirstRow, std::uint16_t startBlock,
                            std::uint16_t rowOffset, std::uint16_t rowHeight) const;

    // --- conversion -----------------------------------------------------------
    // Converts every pending edit block into instruction lines and, when all
    // of them convert and the program stays within its capacity (steps and
    // lines), commits them: the lines of each block's range are replaced, the
    // ladder rebuilt, the pending edit blocks dropped, the converted flag set
    // and the convert and revert commands disabled. A ladder::ConvertResult;
    // on an error nothing has changed and row and column (1..12) name the
    // cell to show. Records no undo.
    std::uint16_t Convert(std::uint16_t& row, std::uint16_t& column);
    // Converts one pending edit block rung by rung into the output table; on
    // an error its lines are freed and row (within the block) and cell index
    // name the cell.
    std::uint16_t ConvertEditBlock(std::uint8_t pending, std::uint16_t& row, std::uint8_t& cell);
    // True when the generated lines replacing their ranges keep the program
    // within its capacity and its 16000 lines.
    bool CheckCapacity() const;
    // Replaces the lines of every pending range with its generated lines,
    // from the last range up so that earlier line indexes stay valid, sets
    // the block comments, rebuilds the ladder and drops the pending edit
    // blocks.
    void CommitEditBlocks();
    // Deletes the generated lines of pending edit blocks 0..count - 1.
    void FreeConvertedLines(std::uint8_t count);

    // Heap and object bytes of the block store (table, cells, pending blocks).
    std::size_t StoreBytes() const;

private:
    // One pending edit block: its private copy of the rows, the ladder
    // blocks it stands for, its block comment and, while a conversion runs,
    // the instruction lines each of its rungs became.
    struct PendingEdit {
        RungBlock block;
        PendingRange range;
        std::string comment;
        std::array<std::vector<std::unique_ptr<InsLine>>, ladder::kMaxRows> generated;
    };

    // Moves an edit's rows, range and comment to another slot. The generated
    // lines stay: they belong to the slot only while a conversion runs, and
    // nothing is shifted then.
    static void MoveEdit(PendingEdit& to, PendingEdit& from);
    // The block holding the row (walking from the start block whose first
    // row is baseRow) and its first row; false past the last block.
    bool LocateRow(std::uint16_t baseRow, std::uint16_t startBlock, std::uint16_t row, std::uint16_t& block,
                   std::uint32_t& blockFirstRow) const;
    // Rows a block contributes to the ladder (0xFFFF: the head block).
    std::uint16_t ShownRows(std::uint16_t block) const;
    // The block whose cells are shown for a table block (0xFFFF: head block).
    const RungBlock& ShownBlock(std::uint16_t block) const;
    // 1 when the block's comment line is shown, else 0.
    std::uint32_t CommentLine(std::uint16_t block) const;
    // A start block of 0xFFFF without a head block starts at block 0.
    std::uint16_t WalkStart(std::uint16_t startBlock) const;
    bool BlockCommentsShown() const;
    // Marks the range under edit, clears the converted flag and enables the
    // convert command: the common end of opening and adding an edit block.
    void MarkUnderEdit(std::uint16_t first, std::uint16_t last);

    LadderModelHost* document_ = nullptr;
    std::uint16_t blockCount_ = 0;
    std::uint16_t totalRows_ = 0;
    // Grows as a vector does: a small program's table stays on the heap, a
    // large one moves into huge-page memory once it passes kLargeTableMin.
    std::vector<RungBlock, platform::LargeTableAllocator<RungBlock>> blocks_;

    std::uint8_t pendingCount_ = 0;
    std::array<PendingEdit, ladder::kMaxPending> pending_;
};

} // namespace model
