// The ladder editor's commands: navigation and step find, rows and
// columns, lines and symbols, conversion and the clipboard.

#include "workbench/LadderEditor.h"

#include "model/ClipCodec.h"
#include "model/CommandStateTable.h"
#include "model/InsSys.h"
#include "model/LadderConvertTexts.h"
#include "model/LadixDoc.h"
#include "model/LadixDocTexts.h"
#include "model/RungConverter.h"
#include "model/UndoBuffer.h"
#include "workbench/LadderEditTexts.h"
#include "workbench/StepFind.h"
#include "workbench/WorkbenchHost.h"

#include <algorithm>
#include <string>

namespace workbench {

using model::kNone;
namespace CellKind = model::ladder::CellKind;
namespace InsClass = model::inssys::InsClass;

namespace {
// Cursor columns are 1 to kLastColumn for cells and 0 for the label column, while a rung's cell
// index starts at 0, so a cell's index is its column less 1.
constexpr std::uint16_t kLastColumn = model::ladder::kColumns;
// Rows from which a vertical line can no longer reach a row below.
constexpr int kLastVerticalRow = model::ladder::kMaxRows - 1;

// Symbol command codes.
namespace Symbol {
// The four line codes, 7 to 10, must stay consecutive: PlaceElement recognises them by a range
// test, and kInvert by its own comparison.
inline constexpr std::uint8_t kHorizontalLine = 7;
inline constexpr std::uint8_t kVerticalLine = 8;
inline constexpr std::uint8_t kDeleteHorizontalLine = 9;
inline constexpr std::uint8_t kDeleteVerticalLine = 10;
inline constexpr std::uint8_t kInvert = 15;
} // namespace Symbol

// Orders block numbers so that kNone, the rows outside the program's blocks, comes before block 0
// whatever number kNone itself has.
int BlockOrder(std::uint16_t block)
{
    return block == kNone ? -1 : block;
}

// True for the classes that draw nothing of their own: NOPs and the instructions that join blocks
// in series or in parallel.
bool IsSkippedByCursor(std::uint16_t classCode)
{
    return classCode == InsClass::kNop || classCode == InsClass::kAndBlock || classCode == InsClass::kOrBlock;
}
} // namespace

// Called by the editing commands once a change has been made; the refusals return before reaching
// it.
void LadderEditor::Modified()
{
    doc_.GetCommandStates().SetModified(true);
}

// --- navigation -------------------------------------------------------------------------

void LadderEditor::FindStep()
{
    if (dragging_) {
        return;
    }
    // The step is looked up in the program's lines, which match the ladder on screen only after
    // conversion.
    if (!doc_.IsConverted()) {
        host_.ShowInfo(texts::kStepFindUnconverted);
        return;
    }
    const int step = edit_->RunStepFind(PlaceOfCursor());
    // A negative step means the dialog gave none; the cursor stays where it was.
    if (step < 0) {
        return;
    }
    SetCursorToIns(step_find::TargetLine(doc_.GetProgram(), step));
    ShowCursor();
}

// Moves the cursor to the cell that shows program line n, without scrolling or repainting; callers
// follow it with ShowCursor. A line past the end throws. Where no cell can be found, as for a
// block under edit, the cursor is left unchanged.
void LadderEditor::SetCursorToIns(std::uint16_t n)
{
    const model::CUserPro& program = doc_.GetProgram();
    const model::InsSys& sys = doc_.GetInsSys();
    model::CLadderModel& ladder = Ladder();
    if (n >= program.GetLineCount()) {
        throw std::out_of_range("cursor to a line beyond the program");
    }
    const auto classOf = [&](std::uint16_t i) {
        const model::InsLine* line = program.GetLine(i);
        return line != nullptr ? line->classCode : kNone;
    };
    // Lines without a cell of their own: the cursor goes to the line before.
    while (IsSkippedByCursor(classOf(n))) {
        // Tested before the decrement because n is unsigned. A program that starts with nothing
        // but cell-less lines up to n puts the cursor on the first cell of the ladder.
        if (n == 0) {
            state_.cursorRow = 0;
            state_.cursorColumn = 1;
            return;
        }
        --n;
    }
    bool atBranch = false;
    const std::uint16_t cls = classOf(n);
    // Relies on the stack classes being consecutive from push to pop. NOPs after the stack line
    // are passed over to reach the line that has a cell.
    if (cls >= InsClass::kStackPush && cls <= InsClass::kStackPop) {
        // A stack line is shown where the line after it branches off.
        std::uint16_t next = static_cast<std::uint16_t>(n + 1);
        while (next < program.GetLineCount() && classOf(next) == InsClass::kNop) {
            ++next;
        }
        if (next >= program.GetLineCount()) {
            return;
        }
        n = next;
        const model::InsLine* line = program.GetLine(n);
        // If the branch goes straight to an output, the cell found below is the output itself, so
        // the search must afterwards walk back left to the vertical line it hangs from.
        atBranch = line != nullptr && line->insIndex < sys.GetInsCount() &&
                   sys.GetInsConnKind(line->insIndex) == model::inssys::ConnKind::kOutput;
    }
    std::uint16_t block = kNone;
    // Each block covers an inclusive range of program lines, so the first block whose range holds
    // n is the one to search.
    for (std::uint16_t b = 0; b < ladder.GetBlockCount(); ++b) {
        const model::RungBlock& r = ladder.GetBlock(b);
        if (n >= r.firstLine && n <= r.lastLine) {
            block = b;
            break;
        }
    }
    if (block == kNone) {
        return;
    }
    const model::RungBlock& rung = ladder.GetBlock(block);
    // The sum runs through this block, so its own rows are taken off again. With blocks of 2, 3
    // and 4 rows and nothing before them, block 2 starts at 9 - 4 = row 5.
    const auto firstRow = static_cast<std::uint16_t>(ladder.SumBlockRows(kNone, block) - rung.rowCount);
    const bool label = classOf(n) == InsClass::kPointerLabel || classOf(n) == InsClass::kInterruptLabel;
    // An error block has no ladder cells to search, so the cursor goes to its first row: column 0
    // for a label, otherwise column 1.
    if (rung.state == model::ladder::BlockState::kError) {
        state_.cursorRow = firstRow;
        state_.cursorColumn = label ? 0 : 1;
        return;
    }
    // While a block is under edit its current cells are in a pending buffer, not in this rung, so
    // no position is derived from them.
    if (rung.state == model::ladder::BlockState::kUnderEdit) {
        return;
    }
    if (label) {
        state_.cursorRow = firstRow;
        state_.cursorColumn = 0;
        return;
    }
    // Cells are matched by the address of their line, not its content, so two identical
    // instructions in one block are still told apart.
    const model::InsLine* target = program.GetLine(n);
    for (std::uint8_t r = 0; r < rung.rowCount; ++r) {
        for (std::uint8_t i = 0; i < model::ladder::kColumns; ++i) {
            const model::LadderCell& cell = rung.Cell(r, i);
            const bool element =
                model::ladder::IsElementStart(cell.kind) || cell.kind == CellKind::kContinuation;
            if (!element || cell.line != target) {
                continue;
            }
            int column = i;
            if (atBranch) {
                // Steps left from the output to the cell that carries the branch's vertical line.
                // For an output at index 11 and the vertical at index 8, column ends at 8 and the
                // cursor at column 9. With no vertical in the row the walk stops at index 0.
                while (column > 0 &&
                       rung.Cell(r, static_cast<std::uint8_t>(column)).kind != CellKind::kLineVertical) {
                    --column;
                }
            }
            state_.cursorRow = static_cast<std::uint16_t>(firstRow + r);
            state_.cursorColumn = static_cast<std::uint16_t>(column + 1);
            return;
        }
    }
}

// Scrolls so that the cursor has about half a window of ladder above it, then lays out and
// selects. The state is revalidated first, since the cursor may have been set from outside the
// rows that exist now.
void LadderEditor::ShowCursor()
{
    model::CLadderModel& ladder = Ladder();
    state_.RevalidateForPaint(ladder);
    std::uint16_t first = 0;
    const std::uint16_t block = BlockAtRow(state_.cursorRow, &first);
    // Rows can differ in height, so the distance is asked for in display lines, half of those
    // visible, and comes back as a count of rows.
    const std::uint16_t back = ladder.LineToRowBackward(state_.cursorRow, block == kNone ? 0 : first, block,
                                                        static_cast<std::uint16_t>(state_.visibleLines / 2),
                                                        static_cast<std::uint16_t>(state_.geometry.rowLines));
    // With the cursor on row 30 and 4 rows fitting above it, the top row is 26. kNone means the
    // ladder starts sooner than that, so it is shown from row 0.
    state_.topRow = back == kNone ? 0 : static_cast<std::uint16_t>(state_.cursorRow - back);
    // The cursor's column is scrolled into view first: the layout pulls a
    // cursor right of the columns shown back into them, which would move it
    // from a coil in column 12 onto a line cell of a narrow window.
    KeepColumnVisible();
    UpdateLayout();
    Select();
}

// Selects by blocks, the last one included. Such a selection can be copied, but CutSelection
// refuses it because it reaches the END row.
void LadderEditor::SelectAll()
{
    if (dragging_ || state_.mode != LadderViewState::kModeEdit) {
        return;
    }
    if (!doc_.IsConverted()) {
        host_.ShowInfo(texts::kSelectAllUnconverted);
        return;
    }
    const model::CLadderModel& ladder = doc_.GetLadderModel();
    // Without this the unsigned count less 1 would wrap round to a huge block number.
    if (ladder.GetBlockCount() == 0) {
        return;
    }
    state_.selectionKind = LadderViewState::kSelectBlocks;
    state_.anchorBlock = 0;
    state_.currentBlock = static_cast<std::uint16_t>(ladder.GetBlockCount() - 1);
    // The row range is stored beside the block range and has to be renewed whenever the blocks
    // change.
    ladder.GetBlockRowRange(state_.anchorBlock, state_.currentBlock, state_.blockSelectionFirstRow,
                            state_.blockSelectionLastRow);
    doc_.SetLadderRepaintPending();
}

// --- rows and columns -------------------------------------------------------------------

void LadderEditor::InsertRow()
{
    if (state_.mode != LadderViewState::kModeEdit) {
        return;
    }
    // Unlike DeleteRow and the column commands there is no END row test here; InsertRows alone
    // decides whether a row may be added at the cursor.
    if (!Ladder().InsertRows(state_.cursorRow, 1)) {
        host_.ShowInfo(texts::kInsertRowRefused);
        return;
    }
    Modified();
    // An inserted row leaves an edit that can be taken back, so the revert command is enabled.
    doc_.GetCommandStates().Set(model::Cmd::kRevertLadder, 1);
    UpdateLayout();
}

void LadderEditor::DeleteRow()
{
    if (state_.mode != LadderViewState::kModeEdit) {
        return;
    }
    // The last row holds END and may not be removed.
    if (state_.cursorRow >= LastRow()) {
        host_.ShowInfo(texts::kEndRowEdit);
        return;
    }
    // Columns 0 to kLastColumn cover the whole width, so the label column goes with the row.
    if (!Ladder().DeleteRows(state_.cursorRow, state_.cursorRow, 0, kLastColumn)) {
        host_.ShowInfo(texts::kOperationFailed);
        return;
    }
    Modified();
    RefreshDisplayBlocks();
    Select();
}

// Inserts at the start of the element under the cursor, so that a wide element is pushed aside as
// a whole and not split.
void LadderEditor::InsertColumn()
{
    if (state_.mode != LadderViewState::kModeEdit) {
        return;
    }
    if (state_.cursorRow >= LastRow()) {
        host_.ShowInfo(texts::kEndRowEdit);
        return;
    }
    // Preset to the cursor's own column; GetCell replaces it with the column where the element
    // begins. On the second column of an element starting at 4, the column inserted is 4, not 5.
    std::uint16_t element = state_.cursorColumn;
    Ladder().GetCell(state_.firstDisplayRow, state_.firstDisplayBlock, state_.cursorRow, state_.cursorColumn,
                     element);
    if (!Ladder().InsertColumn(state_.cursorRow, element)) {
        host_.ShowInfo(texts::kInsertColumnRefused);
        return;
    }
    Modified();
    UpdateLayout();
}

// Passes the cursor's own column, without looking up the start of the element as InsertColumn
// does; DeleteColumn of the model decides whether that column can go.
void LadderEditor::DeleteColumn()
{
    if (state_.mode != LadderViewState::kModeEdit) {
        return;
    }
    if (state_.cursorRow >= LastRow()) {
        host_.ShowInfo(texts::kEndRowEdit);
        return;
    }
    if (!Ladder().DeleteColumn(state_.cursorRow, state_.cursorColumn)) {
        host_.ShowInfo(texts::kDeleteColumnRefused);
        return;
    }
    Modified();
    RefreshDisplayBlocks();
    Select();
}

// --- conversion ---------------------------------------------------------------------------

void LadderEditor::ConvertLadder()
{
    // A converted ladder has no pending edits, so there is nothing to do.
    if (doc_.IsConverted()) {
        return;
    }
    std::uint16_t row = 0;
    std::uint16_t column = 0;
    const std::uint16_t code = Ladder().Convert(row, column);
    if (code == model::ladder::ConvertResult::kConverted) {
        UpdateLayout();
        return;
    }
    // On failure, row and column tell where conversion stopped. The cursor is moved and scrolled
    // there before the message opens, so the user sees the place while reading it.
    state_.cursorRow = row;
    state_.cursorColumn = column;
    ShowCursor();
    const std::string_view text = model::ladder::GetConvertErrorText(code);
    // A result code without a text still moves the cursor but shows no box.
    if (!text.empty()) {
        host_.ShowInfo(std::string(text));
    }
}

// --- lines and symbols --------------------------------------------------------------------

void LadderEditor::PlaceElement(std::uint8_t kind)
{
    if (state_.mode != LadderViewState::kModeEdit || !doc_.IsModelReady()) {
        return;
    }
    // These codes change cells directly. Other kinds become typed entry, which makes its own
    // checks of the place, so the END row and error block tests below apply to drawing alone.
    const bool drawing =
        (kind >= Symbol::kHorizontalLine && kind <= Symbol::kDeleteVerticalLine) || kind == Symbol::kInvert;
    if (!drawing) {
        EnterElement(kind);
        return;
    }
    if (state_.cursorRow >= LastRow()) {
        host_.ShowInfo(texts::kEndRowEdit);
        return;
    }
    if (RefuseErrorBlock(state_.cursorRow, state_.cursorRow)) {
        return;
    }
    switch (kind) {
    case Symbol::kHorizontalLine:
        DrawHorizontalLine();
        return;
    case Symbol::kVerticalLine:
        DrawVerticalLine(true);
        return;
    case Symbol::kDeleteHorizontalLine:
        DeleteHorizontalLine();
        return;
    case Symbol::kDeleteVerticalLine:
        DrawVerticalLine(false);
        return;
    // Reached for kInvert alone, since the drawing test has let through no other remaining code.
    default:
        PlaceInvert();
        return;
    }
}

// Makes the block at the row editable and returns its index among the pending blocks, plus the row
// counted from the block's start: row 7 in a block starting at row 5 gives 2. On false the user
// has been told and the outputs must not be used.
bool LadderEditor::TakeOrOpenBlock(std::uint16_t row, std::uint8_t& pending, std::uint8_t& rowInBlock)
{
    model::CLadderModel& ladder = Ladder();
    std::uint16_t first = 0;
    const std::uint16_t block = BlockAtRow(row, &first);
    if (block == kNone) {
        // Rows outside the program's blocks are kept in pending block 0, so nothing has to be
        // opened for them.
        pending = 0;
    } else if (ladder.GetBlock(block).state == model::ladder::BlockState::kUnderEdit) {
        // Opening a block twice would make a second buffer for the same rows, so the existing one
        // is reused.
        pending = ladder.FindEditBlock(block);
    } else {
        if (!ladder.OpenEditBlock(block, block)) {
            host_.ShowInfo(texts::kTooManyPendingBlocks);
            return false;
        }
        // A newly opened block is the last in the pending list.
        pending = static_cast<std::uint8_t>(ladder.GetPendingCount() - 1);
    }
    rowInBlock = static_cast<std::uint8_t>(row - first);
    return true;
}

// Draws a line at the cursor and steps right, so repeating the command extends the line. The last
// column is refused, which leaves columns 1 to 11 of 12.
void LadderEditor::DrawHorizontalLine()
{
    if (state_.cursorColumn == 0 || state_.cursorColumn >= kLastColumn) {
        host_.ShowInfo(texts::kBadPlace);
        return;
    }
    std::uint8_t pending = 0;
    std::uint8_t row = 0;
    if (!TakeOrOpenBlock(state_.cursorRow, pending, row)) {
        return;
    }
    model::RungBlock& buffer = Ladder().GetPendingBlock(pending);
    // The undo copy must be taken before the first cell changes, or it would hold the edited
    // state.
    doc_.GetUndoBuffer()->SaveBlock(pending, buffer);
    auto index = static_cast<std::uint8_t>(state_.cursorColumn - 1);
    const std::uint8_t kind = buffer.Cell(row, index).kind;
    // For an element at indexes 3 and 4 with the cursor on column 5, the walk goes from index 4
    // back to 3, both cells are freed, cell 3 becomes a line and the cursor is set to column 4
    // before stepping right.
    if (kind == CellKind::kContinuation || model::ladder::IsElementStart(kind)) {
        // The whole element goes; its first cell becomes the line.
        while (index > 0 && buffer.Cell(row, index).kind == CellKind::kContinuation) {
            --index;
        }
        // Read before FreeCell, because the cell's kind is what tells whether a vertical line
        // passes here and must be kept.
        const bool vertical = buffer.Cell(row, index).kind == CellKind::kElementVertical;
        model::CLadderModel::FreeCell(buffer.Cell(row, index));
        for (auto i = static_cast<std::uint8_t>(index + 1);
             i < model::ladder::kColumns && buffer.Cell(row, i).kind == CellKind::kContinuation; ++i) {
            model::CLadderModel::FreeCell(buffer.Cell(row, i));
        }
        buffer.Cell(row, index).kind = vertical ? CellKind::kLineVertical : CellKind::kLine;
        state_.cursorColumn = static_cast<std::uint16_t>(index + 1);
    } else {
        // A vertical line already in the cell survives as part of the combined kind.
        buffer.Cell(row, index).kind =
            model::ladder::HasVertical(kind) ? CellKind::kLineVertical : CellKind::kLine;
    }
    // The display copy is rebuilt before the cursor steps, so that the move is made over the new
    // cells and not over an element that has just gone.
    RefreshDisplayBlocks();
    CursorRight();
    Modified();
}

// Removes the horizontal part of a line cell and steps right. Elements and other kinds are left
// alone, and column 12 is accepted here although DrawHorizontalLine refuses it.
void LadderEditor::DeleteHorizontalLine()
{
    if (state_.cursorColumn == 0) {
        host_.ShowInfo(texts::kBadLinePlace);
        return;
    }
    std::uint8_t pending = 0;
    std::uint8_t row = 0;
    if (!TakeOrOpenBlock(state_.cursorRow, pending, row)) {
        return;
    }
    model::RungBlock& buffer = Ladder().GetPendingBlock(pending);
    doc_.GetUndoBuffer()->SaveBlock(pending, buffer);
    if (state_.cursorColumn <= kLastColumn) {
        model::LadderCell& cell = buffer.Cell(row, static_cast<std::uint8_t>(state_.cursorColumn - 1));
        if (cell.kind == CellKind::kLine) {
            cell.kind = CellKind::kEmpty;
        } else if (cell.kind == CellKind::kLineVertical) {
            // The vertical part belongs to a branch and stays.
            cell.kind = CellKind::kVertical;
        }
    }
    RefreshDisplayBlocks();
    CursorRight();
    Modified();
}

// Adds or removes the vertical link between the cursor's row and the next. The link is stored in
// the lower row's cell, so that row is the one changed, and one is appended if the block ends at
// the cursor.
void LadderEditor::DrawVerticalLine(bool draw)
{
    model::CLadderModel& ladder = Ladder();
    if (state_.cursorColumn == 0) {
        host_.ShowInfo(texts::kBadLinePlace);
        return;
    }
    std::uint16_t first = 0;
    const std::uint16_t block = BlockAtRow(state_.cursorRow, &first);
    const int rowInBlock = state_.cursorRow - first;
    // The row below would exceed the number of rows a block can hold.
    if (rowInBlock >= kLastVerticalRow) {
        host_.ShowInfo(texts::kCannotEdit);
        return;
    }
    // The link belongs at the start of the element under the cursor, so its first column is used
    // in place of the cursor's.
    std::uint16_t column = state_.cursorColumn;
    ladder.GetCell(state_.firstDisplayRow, state_.firstDisplayBlock, state_.cursorRow, state_.cursorColumn,
                   column);
    column = std::clamp<std::uint16_t>(column, 1, kLastColumn);
    // The row count must come from the version being edited: the pending buffer for a block under
    // edit, otherwise the program's block.
    const model::RungBlock& shown =
        block == kNone || ladder.GetBlock(block).state == model::ladder::BlockState::kUnderEdit
            ? ladder.GetPendingBlock(block == kNone ? 0 : ladder.FindEditBlock(block))
            : ladder.GetBlock(block);
    // Decided before the block is opened. In a block of 3 rows the cursor on row 2 gives 3 >= 3,
    // so there is no row below yet.
    const bool append = rowInBlock + 1 >= shown.rowCount;
    if (draw && !append) {
        std::uint16_t below = column;
        ladder.GetCell(0, kNone, static_cast<std::uint16_t>(state_.cursorRow + 1), column, below);
        // A different start column means the cell below lies inside a wide element, where a
        // vertical line cannot join. Removing a link skips this test.
        if (below != column) {
            host_.ShowInfo(texts::kCannotEdit);
            return;
        }
    }
    std::uint8_t pending = 0;
    std::uint8_t row = 0;
    if (!TakeOrOpenBlock(state_.cursorRow, pending, row)) {
        return;
    }
    state_.cursorColumn = column;
    const auto index = static_cast<std::uint8_t>(column - 1);
    if (append) {
        if (!ladder.InsertBlockRows(block, 1, model::CLadderModel::kAppendRow)) {
            host_.ShowInfo(texts::kCannotEdit);
            return;
        }
        // The left rail joins every row already: column 1 gets no mark.
        if (draw && column != 1) {
            ladder.GetPendingBlock(pending).Cell(static_cast<std::uint8_t>(row + 1), index).kind =
                CellKind::kVertical;
        }
    } else {
        model::RungBlock& buffer = ladder.GetPendingBlock(pending);
        doc_.GetUndoBuffer()->SaveBlock(pending, buffer);
        model::LadderCell& cell = buffer.Cell(static_cast<std::uint8_t>(row + 1), index);
        if (draw && column != 1) {
            // AddVertical and RemoveVertical change the vertical part of the kind alone, so an
            // element or line in the cell is kept.
            cell.kind = model::CLadderModel::AddVertical(cell.kind);
        } else if (!draw) {
            cell.kind = model::CLadderModel::RemoveVertical(cell.kind);
        }
    }
    // A row may have been added, so the layout is renewed before the cursor moves down, ready for
    // the next piece of the line.
    UpdateLayout();
    CursorDown();
    Modified();
}

// Builds the inversion as an ordinary instruction line and places it the way typed entry does. It
// is found by class, so the name comes from the instruction system in use.
void LadderEditor::PlaceInvert()
{
    if (state_.cursorColumn == 0) {
        host_.ShowInfo(texts::kBadLinePlace);
        return;
    }
    const model::InsSys& sys = doc_.GetInsSys();
    const std::uint16_t n = sys.FindInsByClass(InsClass::kInvert);
    // An index at or past the count means this system has no inversion instruction; the command
    // then does nothing.
    if (n >= sys.GetInsCount()) {
        return;
    }
    auto line = std::make_unique<model::InsLine>();
    if (sys.ParseInsLine(sys.GetInsName(n) + " ", *line, true) != model::inssys::LineResult::kParsed) {
        return;
    }
    std::uint16_t element = state_.cursorColumn;
    Ladder().GetCell(state_.firstDisplayRow, state_.firstDisplayBlock, state_.cursorRow, state_.cursorColumn,
                     element);
    // PrepareEditAt tells the user of a refusal itself. It needs the line for its check, so
    // ownership is handed over only afterwards, in PlaceAtCursor.
    if (PrepareEditAt(state_.cursorRow, element, *line)) {
        PlaceAtCursor(std::move(line), element);
    }
}

// --- clipboard ------------------------------------------------------------------------------

bool LadderEditor::CopySelection()
{
    if (dragging_ || state_.mode != LadderViewState::kModeEdit || !doc_.IsModelReady()) {
        return false;
    }
    model::CLadderModel& ladder = Ladder();
    const model::ClipCodec codec = doc_.GetClipCodec();
    std::vector<std::uint8_t> block;
    // A block selection is written as program lines, a cell selection as a rectangle of cells;
    // PasteSelection tells them apart by the kind byte.
    if (state_.selectionKind == LadderViewState::kSelectBlocks) {
        std::uint16_t first = state_.anchorBlock;
        std::uint16_t last = state_.currentBlock;
        // The anchor lies below the current block when the selection was extended upward.
        if (BlockOrder(first) > BlockOrder(last)) {
            std::swap(first, last);
        }
        const std::uint16_t firstLine = ladder.GetBlock(first == kNone ? 0 : first).firstLine;
        const std::uint16_t lastLine = ladder.GetBlock(last == kNone ? 0 : last).lastLine;
        block = codec.WriteLadderInsClip(static_cast<std::uint16_t>(lastLine - firstLine + 1), firstLine);
    } else {
        if (state_.selectionLastRow >= LastRow()) {
            host_.ShowInfo(texts::kCopyHasEndRow);
            return false;
        }
        // The selection is a rectangle, so the marks of one row give the columns for all its rows.
        const auto& marks = state_.cellMarks[0];
        if (marks[0] != 0) {
            host_.ShowInfo(texts::kCopyHasLabelColumn);
            return false;
        }
        // Ends as the leftmost and rightmost marked columns: marks on 3, 4 and 5 give c0 = 3 and
        // c1 = 5. If c0 stays -1, no cell is marked and nothing is copied.
        int c0 = -1;
        int c1 = -1;
        for (int c = 1; c <= kLastColumn; ++c) {
            if (marks[static_cast<std::size_t>(c)] != 0) {
                c0 = c0 < 0 ? c : c0;
                c1 = c;
            }
        }
        model::RungBlock rows;
        std::uint8_t offset = 0;
        if (c0 < 0 ||
            !ladder.CopyRows(state_.selectionFirstRow, state_.selectionLastRow,
                             static_cast<std::uint16_t>(c0), static_cast<std::uint16_t>(c1), rows, offset)) {
            return false;
        }
        // The copied rows may begin below the top of the buffer, so both row bounds are shifted by
        // offset: rows 6 to 8 with offset 1 are rows 1 to 3 of the buffer.
        block = codec.WriteLadderCellClip(
            rows, offset,
            static_cast<std::uint8_t>(offset + state_.selectionLastRow - state_.selectionFirstRow),
            static_cast<std::uint8_t>(c0), static_cast<std::uint8_t>(c1));
        // The copied cells are released by hand, and only after the clip has been written from
        // them.
        model::CLadderModel::FreeBlock(rows);
    }
    const bool written = edit_->WriteLadderClip(block);
    doc_.GetCommandStates().Set(model::Cmd::kPaste, written ? 1 : 0);
    return written;
}

void LadderEditor::CutSelection()
{
    // CopySelection accepts blocks that reach the END row, so cutting has to refuse them here. For
    // cells, CopySelection makes that refusal itself.
    if (state_.selectionKind == LadderViewState::kSelectBlocks) {
        const std::uint16_t last = BlockOrder(state_.anchorBlock) > BlockOrder(state_.currentBlock)
                                       ? state_.anchorBlock
                                       : state_.currentBlock;
        if (last != kNone && last + 1 >= Ladder().GetBlockCount()) {
            host_.ShowInfo(texts::kNotAllowedOnEndRow);
            return;
        }
    }
    // Nothing is deleted unless the clipboard took the copy, so a failed write loses no ladder.
    if (CopySelection()) {
        DeleteSelection();
    }
}

void LadderEditor::PasteSelection()
{
    if (dragging_ || state_.mode != LadderViewState::kModeEdit || !doc_.IsModelReady()) {
        return;
    }
    // An empty result means there is no ladder clip to paste; the command ends without a message.
    const std::vector<std::uint8_t> block = edit_->ReadLadderClip();
    if (block.empty()) {
        return;
    }
    std::uint16_t series = 0;
    std::uint16_t plcType = 0;
    // The size test also guards the later read of the kind byte, which needs the block to be
    // longer than its offset.
    if (!model::ClipCodec::ReadHead(block, series, plcType) ||
        block.size() <= model::ClipCodec::kLadderKindOffset) {
        host_.ShowInfo(model::texts::kClipInvalid);
        return;
    }
    const model::InsSys& sys = doc_.GetInsSys();
    // Instruction data is tied to its system and PLC type, so a clip from another one is refused
    // before its content is decoded.
    if (series != sys.GetSysCode()) {
        host_.ShowInfo(texts::kOtherSystem);
        return;
    }
    if (plcType != sys.GetPlcType()) {
        host_.ShowInfo(texts::kOtherPlcType);
        return;
    }
    const std::uint8_t kind = block[model::ClipCodec::kLadderKindOffset];
    if (kind == model::LadderClipKind::kCells) {
        if (!PasteCells(block)) {
            return;
        }
    } else if (kind == model::LadderClipKind::kLines) {
        PasteLines(block);
    } else {
        host_.ShowInfo(model::texts::kClipInvalid);
        return;
    }
    UpdateLayout();
}

bool LadderEditor::PasteCells(const std::vector<std::uint8_t>& block)
{
    if (state_.selectionKind == LadderViewState::kSelectCells && state_.cursorColumn == 0) {
        host_.ShowInfo(texts::kPasteOnLabelColumn);
        return false;
    }
    model::ClipCells cells;
    if (doc_.GetClipCodec().ReadLadderCellClip(block, cells) != model::ClipResult::kPasted) {
        host_.ShowInfo(model::texts::kClipInvalid);
        return false;
    }
    // Checks the rows the paste will cover, stopping at the last row: 4 rows pasted at row 8 with
    // last row 10 check rows 8 to 10, not 11.
    if (RefuseErrorBlock(state_.cursorRow, static_cast<std::uint16_t>(std::min<int>(
                                               state_.cursorRow + cells.rows - 1, LastRow())))) {
        return false;
    }
    // Column 0 gets this far only with a block selection, and then pastes from the first cell.
    const auto index = static_cast<std::uint8_t>(std::max(state_.cursorColumn - 1, 0));
    if (!Ladder().PasteRows(cells, state_.cursorRow, index)) {
        host_.ShowInfo(texts::kPasteCellsRefused);
        return false;
    }
    Modified();
    return true;
}

// Inserts the clip's lines into the program before the block under the cursor. This works on
// program lines, not cells, so the ladder must be converted.
void LadderEditor::PasteLines(const std::vector<std::uint8_t>& block)
{
    if (!doc_.IsConverted()) {
        host_.ShowInfo(texts::kPasteLinesRefused);
        return;
    }
    std::vector<std::unique_ptr<model::InsLine>> lines;
    const std::uint8_t result = doc_.GetClipCodec().ReadLadderInsClip(block, lines);
    if (result == model::ClipResult::kNoRoom) {
        host_.ShowInfo(texts::kPasteLinesRefused);
        return;
    }
    if (result != model::ClipResult::kPasted && result != model::ClipResult::kEndsProgram) {
        host_.ShowInfo(model::texts::kClipInvalid);
        return;
    }
    model::CUserPro& program = doc_.GetProgram();
    const model::CLadderModel& ladder = doc_.GetLadderModel();
    const std::uint16_t blockIndex = BlockAtRow(state_.cursorRow);
    // With no block under the cursor the lines go to the start of the program.
    const std::uint16_t at = blockIndex == kNone || blockIndex >= ladder.GetBlockCount()
                                 ? 0
                                 : ladder.GetBlock(blockIndex).firstLine;
    // Counted before the lines are moved into the program, which leaves the vector without them.
    const auto count = static_cast<std::uint16_t>(lines.size());
    // Recorded as a plain insertion, before it happens. A clip with its own END also drops the
    // lines after it, which this record could not describe, so none is made.
    if (result == model::ClipResult::kPasted) {
        doc_.GetUndoBuffer()->SaveLines(model::UndoView::kLadder, model::UndoKind::kInserted, at, count);
    }
    // If the insertion fails, the record just saved describes lines that were never added, so the
    // undo buffer is emptied.
    if (!program.InsertLines(at, std::move(lines), true)) {
        host_.ShowInfo(texts::kPasteLinesRefused);
        doc_.ClearUndoBuffer();
        return;
    }
    if (result == model::ClipResult::kEndsProgram) {
        // The pasted lines bring their own END: what followed is dropped.
        const auto end = static_cast<std::uint16_t>(at + count);
        // With 5 lines inserted at 20 and 60 lines in the program afterwards, end is 25 and the
        // last 35 lines are deleted.
        if (end < program.GetLineCount()) {
            program.DeleteLines(end, static_cast<std::uint16_t>(program.GetLineCount() - end), true);
        }
        doc_.ClearUndoBuffer();
    }
    // The instruction list shows the same program lines and has to follow the change.
    doc_.RefreshInsListView(true);
    Modified();
}

} // namespace workbench
