/*
 * Keeps ladder blocks in a growable table, with a small store of pending edit blocks laid over it,
 * and maps between blocks, rows, columns and display lines. Opening or adding an edit fills the
 * next pending slot and marks the covered ladder blocks kUnderEdit. From then on the row and cell
 * lookups answer from the pending slot instead of the table. Row and line walks go from kNone, the
 * head block that stands before block 0, through the blocks up to blockCount_. A block owns the
 * instruction lines its cells point to, so copying makes new lines and rewires the cells.
 */
#include "model/LadderModel.h"

#include "model/CommandStateTable.h"
#include "model/InsLine.h"
#include "model/UndoBuffer.h"
#include "model/UserPro.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace model {

namespace {

namespace CellKind = ladder::CellKind;
namespace BlockState = ladder::BlockState;

// Shared results for reads outside the ladder or the written table, so const lookups can return a
// reference without creating storage.
const LadderCell kEmptyCell{};
const RungBlock kEmptyBlock{};

// Sums are built in 32 bits and cut to the low 16 here. A value such as 0 - 1 comes out as 65535.
std::uint16_t Narrow(std::uint32_t value)
{
    return static_cast<std::uint16_t>(value);
}

} // namespace

CLadderModel::CLadderModel() = default;

CLadderModel::~CLadderModel()
{
    for (std::uint8_t p = 0; p < pendingCount_; ++p) {
        FreeBlock(pending_[p].block);
    }
}

// Swapping with empty containers gives their memory back, which clear() would not do. The pending
// blocks are freed while pendingCount_ still says how many are in use.
void CLadderModel::Reset(LadderModelHost* document)
{
    document_ = document;
    for (std::uint8_t p = 0; p < pendingCount_; ++p) {
        FreeBlock(pending_[p].block);
    }
    pendingCount_ = 0;
    for (PendingEdit& edit : pending_) {
        for (auto& lines : edit.generated) {
            std::vector<std::unique_ptr<InsLine>>().swap(lines);
        }
    }
    blockCount_ = 0;
    totalRows_ = 0;
    decltype(blocks_)().swap(blocks_);
}

// --- ladder blocks ------------------------------------------------------------

void CLadderModel::SetBlockCount(std::uint16_t count)
{
    if (count > ladder::kMaxBlocks) {
        throw std::out_of_range("more ladder blocks than the table holds");
    }
    if (blocks_.size() > count) {
        blocks_.resize(count);
        blocks_.shrink_to_fit();
    } else if (blocks_.size() < count) {
        blocks_.resize(count);
    }
    blockCount_ = count;
}

// Grows the table on demand, so blocks can be written before SetBlockCount fixes their number.
// Growth can move the table, which invalidates references from earlier calls. blockCount_ is not
// changed: writing index 7 into an empty table stores 8 blocks but leaves the count as it was.
RungBlock& CLadderModel::GetBlock(std::uint16_t index)
{
    if (index >= ladder::kMaxBlocks) {
        throw std::out_of_range("ladder block beyond the table");
    }
    if (index >= blocks_.size()) {
        blocks_.resize(static_cast<std::size_t>(index) + 1);
    }
    return blocks_[index];
}

// Unlike the non-const form this does not grow the table: an index within the limit that was not
// written yet reads as the empty block.
const RungBlock& CLadderModel::GetBlock(std::uint16_t index) const
{
    if (index >= ladder::kMaxBlocks) {
        throw std::out_of_range("ladder block beyond the table");
    }
    return index < blocks_.size() ? blocks_[index] : kEmptyBlock;
}

// The limit is the number of stored blocks, not blockCount_, so this also works on blocks written
// before the count is set. With A B C D stored, a count of 3 gives C B A D.
void CLadderModel::ReverseBlocks(std::uint16_t count)
{
    if (count > blocks_.size()) {
        throw std::out_of_range("reversing more ladder blocks than were written");
    }
    std::reverse(blocks_.begin(), blocks_.begin() + count);
}

// --- pending edit blocks -------------------------------------------------------

void CLadderModel::SetPendingCount(std::uint8_t count)
{
    if (count > ladder::kMaxPending) {
        throw std::out_of_range("more pending edit blocks than the store holds");
    }
    pendingCount_ = count;
}

// The index is checked against the whole store, not against pendingCount_, so a slot can be filled
// before it is counted.
RungBlock& CLadderModel::GetPendingBlock(std::uint8_t index)
{
    return pending_.at(index).block;
}

const RungBlock& CLadderModel::GetPendingBlock(std::uint8_t index) const
{
    return pending_.at(index).block;
}

CLadderModel::PendingRange& CLadderModel::GetPendingRange(std::uint8_t index)
{
    return pending_.at(index).range;
}

const CLadderModel::PendingRange& CLadderModel::GetPendingRange(std::uint8_t index) const
{
    return pending_.at(index).range;
}

std::string& CLadderModel::GetPendingComment(std::uint8_t index)
{
    return pending_.at(index).comment;
}

const std::string& CLadderModel::GetPendingComment(std::uint8_t index) const
{
    return pending_.at(index).comment;
}

// Merges ladder blocks first to last into one pending block. Bad ranges and blocks already under
// edit throw, while a full store, an error block or too many rows return false. All these checks
// come before the first copy, so a refused call changes nothing.
bool CLadderModel::OpenEditBlock(std::uint16_t first, std::uint16_t last)
{
    if (first > last || last >= blockCount_) {
        throw std::out_of_range("opening ladder blocks beyond the table");
    }
    if (pendingCount_ >= ladder::kMaxPending) {
        return false;
    }
    std::size_t rows = 0;
    for (std::uint16_t b = first; b <= last; ++b) {
        const RungBlock& block = GetBlock(b);
        if (block.state == BlockState::kUnderEdit) {
            throw std::logic_error("a ladder block is opened for edit twice");
        }
        if (block.state == BlockState::kError) {
            // It has no ladder form: converting what was drawn for it would
            // replace all of its lines.
            return false;
        }
        rows += block.rowCount;
    }
    if (rows > ladder::kMaxRows) {
        return false;
    }

    const std::uint8_t index = pendingCount_;
    RungBlock& dst = pending_[index].block;
    // A slot past pendingCount_ may still hold cells and lines from earlier use.
    FreeBlock(dst);
    std::uint8_t row = 0;
    // Rows are stacked in block order: blocks with 3 and 2 rows become rows 0-2 and 3-4 of the
    // pending block, and rowCount becomes 5.
    for (std::uint16_t b = first; b <= last; ++b) {
        const RungBlock& src = GetBlock(b);
        for (std::uint8_t r = 0; r < src.rowCount; ++r) {
            CopyRow(dst, row++, src, r);
        }
    }
    const RungBlock& head = GetBlock(first);
    dst.rowCount = row;
    // The merged block starts where the first block starts and ends at the last line of the last
    // block, so it spans all their program lines.
    dst.startStep = head.startStep;
    dst.firstLine = head.firstLine;
    dst.lastLine = GetBlock(last).lastLine;
    dst.state = BlockState::kUnderEdit;
    // Read before the range is marked: a block under edit answers with the
    // pending comment instead of its first line's.
    pending_[index].comment = GetBlockComment(first);
    pending_[index].range = PendingRange{first, last};
    pendingCount_ = static_cast<std::uint8_t>(index + 1);
    MarkUnderEdit(first, last);
    return true;
}

// Stores a copy of buffer as a new pending edit. With both first and last equal to kNone it is a
// head block that replaces no ladder block, so the range check does not apply and no block state
// changes.
bool CLadderModel::AddEditBlock(const RungBlock& buffer, std::uint16_t first, std::uint16_t last,
                                std::uint16_t startStep, const std::string& comment)
{
    const bool head = first == kNone && last == kNone;
    if (!head && (first > last || last >= blockCount_)) {
        throw std::out_of_range("adding an edit block for ladder blocks beyond the table");
    }
    if (pendingCount_ >= ladder::kMaxPending) {
        return false;
    }
    const std::uint8_t index = pendingCount_;
    RungBlock& dst = pending_[index].block;
    CopyBlock(dst, buffer);
    dst.startStep = startStep;
    dst.state = BlockState::kUnderEdit;
    pending_[index].comment = comment;
    pending_[index].range = PendingRange{first, last};
    pendingCount_ = static_cast<std::uint8_t>(index + 1);
    MarkUnderEdit(head ? kNone : first, head ? kNone : last);
    return true;
}

// Closes the gap by moving later edits down one slot, so their indexes drop by one. With three
// edits, removing index 0 moves 1 to 0 and 2 to 1, resets slot 2 and leaves a count of 2. Pending
// indexes held by a caller must be looked up again.
void CLadderModel::RemoveEditBlock(std::uint8_t index)
{
    if (index >= pendingCount_) {
        throw std::out_of_range("removing a pending edit block that does not exist");
    }
    FreeBlock(pending_[index].block);
    for (std::uint8_t p = index; p + 1 < pendingCount_; ++p) {
        MoveEdit(pending_[p], pending_[p + 1]);
    }
    // Cannot wrap below zero, because the index check above proves that at least one edit exists.
    const std::uint8_t last = static_cast<std::uint8_t>(pendingCount_ - 1);
    pending_[last].block = RungBlock{};
    pending_[last].range = PendingRange{};
    pending_[last].comment.clear();
    pendingCount_ = last;
    // The undo buffer is told last, when the slots and the count already have their new order.
    if (CUndoBuffer* undo = document_ != nullptr ? document_->GetUndoBuffer() : nullptr) {
        undo->PendingBlockRemoved(index);
    }
}

void CLadderModel::MoveEdit(PendingEdit& to, PendingEdit& from)
{
    to.block = std::move(from.block);
    to.range = from.range;
    to.comment = std::move(from.comment);
}

// For a head block only the document is told. Clearing its converted flag matters there as well,
// because GetHeadBlockRows reports no rows while the document counts as converted.
void CLadderModel::MarkUnderEdit(std::uint16_t first, std::uint16_t last)
{
    if (first != kNone) {
        for (std::uint16_t b = first; b <= last; ++b) {
            GetBlock(b).state = BlockState::kUnderEdit;
        }
    }
    if (document_ != nullptr) {
        document_->SetConverted(false);
        document_->SetCommandState(Cmd::kConvert, 1);
    }
}

// Both indexes are bounds-checked and throw when outside the store. The caller gets the list
// itself and can change it in place.
std::vector<std::unique_ptr<InsLine>>& CLadderModel::GetGeneratedLines(std::uint8_t pending,
                                                                       std::uint8_t rung)
{
    return pending_.at(pending).generated.at(rung);
}

// --- cells --------------------------------------------------------------------

std::uint8_t CLadderModel::AddVertical(std::uint8_t kind)
{
    switch (kind) {
    case CellKind::kEmpty:
        return CellKind::kVertical;
    case CellKind::kLine:
        return CellKind::kLineVertical;
    case CellKind::kElement:
        return CellKind::kElementVertical;
    case CellKind::kConnectorOut:
        return CellKind::kConnectorOutVertical;
    case CellKind::kConnectorIn:
        return CellKind::kConnectorInVertical;
    default:
        return kind;
    }
}

// Undoes AddVertical for the five pairs and leaves other kinds alone.
std::uint8_t CLadderModel::RemoveVertical(std::uint8_t kind)
{
    switch (kind) {
    case CellKind::kVertical:
        return CellKind::kEmpty;
    case CellKind::kLineVertical:
        return CellKind::kLine;
    case CellKind::kElementVertical:
        return CellKind::kElement;
    case CellKind::kConnectorOutVertical:
        return CellKind::kConnectorOut;
    case CellKind::kConnectorInVertical:
        return CellKind::kConnectorIn;
    default:
        return kind;
    }
}

// An element start gets its own copy of the line, owned by the block that receives the cell. A
// continuation keeps the source's pointer only for the moment: CopyRow must redirect it, or it
// would refer to a line owned by the other block. Other kinds get no line.
void CLadderModel::CopyCell(RungBlock& owner, LadderCell& dst, const LadderCell& src)
{
    dst.kind = src.kind;
    dst.connector = src.connector;
    dst.line = nullptr;
    if (ladder::IsElementStart(src.kind) && src.line != nullptr) {
        auto copy = std::make_unique<InsLine>();
        CUserPro::CopyLine(*copy, *src.line);
        dst.line = owner.AdoptLine(std::move(copy));
    } else if (src.kind == CellKind::kContinuation) {
        dst.line = src.line;
    }
}

// The two blocks must be different, since dst is emptied before the rows of src are read.
void CLadderModel::CopyBlock(RungBlock& dst, const RungBlock& src)
{
    dst.startStep = src.startStep;
    dst.rowCount = src.rowCount;
    dst.firstLine = src.firstLine;
    dst.lastLine = src.lastLine;
    dst.state = src.state;
    // Cells go before the lines they point to, so no cell is left pointing at a released line.
    dst.ClearCells();
    dst.ReleaseLines();
    // rowCount can be larger than the number of rows with storage, so only stored rows are copied
    // while dst keeps the full rowCount.
    const std::uint8_t rows = std::min<std::uint8_t>(src.rowCount, src.StoredRows());
    for (std::uint8_t r = 0; r < rows; ++r) {
        CopyRow(dst, r, src, r);
    }
}

// Works from left to right, because a continuation takes its line from the cell before it, which
// is already fixed. For an element at index 3 with continuations at 4 and 5, cell 4 takes the new
// line from 3 and cell 5 takes it from 4. A continuation at index 0 has no element and gets null.
void CLadderModel::CopyRow(RungBlock& dst, std::uint8_t dstRow, const RungBlock& src, std::uint8_t srcRow)
{
    CopyCell(dst, dst.LabelCell(dstRow), src.LabelCell(srcRow));
    for (std::uint8_t i = 0; i < ladder::kColumns; ++i) {
        LadderCell& cell = dst.Cell(dstRow, i);
        CopyCell(dst, cell, src.Cell(srcRow, i));
        if (cell.kind == CellKind::kContinuation) {
            cell.line = i > 0 ? dst.Cell(dstRow, static_cast<std::uint8_t>(i - 1)).line : nullptr;
        }
    }
}

// Resets the cell only. The line it pointed to stays with its block until the block's lines are
// released.
void CLadderModel::FreeCell(LadderCell& cell)
{
    cell = LadderCell{};
}

void CLadderModel::FreeBlock(RungBlock& block)
{
    block.ClearCells();
    block.ReleaseLines();
}

// --- rows ----------------------------------------------------------------------

std::uint16_t CLadderModel::GetHeadBlockRows() const
{
    const bool converted = document_ == nullptr || document_->IsConverted();
    if (!converted && pendingCount_ > 0 && pending_[0].range.first == kNone) {
        return pending_[0].block.rowCount;
    }
    return 0;
}

// Returns 0 both for slot 0 and for no match, so callers ask only about blocks whose state is
// kUnderEdit. A range with first kNone and a real last covers the blocks from 0 on.
std::uint8_t CLadderModel::FindEditBlock(std::uint16_t block) const
{
    for (std::uint8_t p = 0; p < pendingCount_; ++p) {
        const PendingRange& range = pending_[p].range;
        if (range.last == kNone) {
            continue; // the head block alone stands for no ladder block
        }
        const std::uint16_t first = range.first == kNone ? 0 : range.first;
        if (block >= first && block <= range.last) {
            return p;
        }
    }
    return 0;
}

// Credits a merged edit to the first block of its range so that sums count it once. If blocks 4
// and 5 are edited as one block of 5 rows, block 4 reports 5 and block 5 reports 0. When the range
// starts at kNone, its blocks all report 0 and the rows come from the head block.
std::uint16_t CLadderModel::ShownRows(std::uint16_t block) const
{
    if (block == kNone) {
        return GetHeadBlockRows();
    }
    if (block >= blockCount_) {
        return 0;
    }
    const RungBlock& b = blocks_[block];
    if (b.state == BlockState::kUnderEdit) {
        const std::uint8_t p = FindEditBlock(block);
        return pending_[p].range.first == block ? pending_[p].block.rowCount : 0;
    }
    return b.rowCount;
}

// For kNone it returns slot 0 without a test, so the caller must already know that a head block is
// shown.
const RungBlock& CLadderModel::ShownBlock(std::uint16_t block) const
{
    if (block == kNone) {
        return pending_[0].block;
    }
    if (block >= blockCount_) {
        return kEmptyBlock;
    }
    if (blocks_[block].state == BlockState::kUnderEdit) {
        return pending_[FindEditBlock(block)].block;
    }
    return blocks_[block];
}

// A first of kNone includes the head block, and a last of kNone means nothing after it. The 32-bit
// counter lets the loop end even when last is the largest 16-bit value.
std::uint16_t CLadderModel::SumBlockRows(std::uint16_t first, std::uint16_t last) const
{
    std::uint32_t sum = 0;
    if (first == kNone) {
        sum += GetHeadBlockRows();
        first = 0;
    }
    if (last == kNone) {
        return Narrow(sum);
    }
    for (std::uint32_t b = first; b <= last && b < blockCount_; ++b) {
        sum += ShownRows(static_cast<std::uint16_t>(b));
    }
    return Narrow(sum);
}

// Both results are inclusive rows counted from the top of the ladder. With a head block of 2 rows
// and blocks of 3, 4 and 5 rows, blocks 1 to 2 give 2 + 3 = 5 as first row and 2 + 12 - 1 = 13 as
// last.
void CLadderModel::GetBlockRowRange(std::uint16_t first, std::uint16_t last, std::uint16_t& firstRow,
                                    std::uint16_t& lastRow) const
{
    const std::uint32_t head = GetHeadBlockRows();
    // Block 0 is handled apart because first - 1 would wrap around.
    if (first == kNone || first == 0) {
        firstRow = first == kNone ? 0 : Narrow(head);
    } else {
        firstRow = Narrow(head + SumBlockRows(0, static_cast<std::uint16_t>(first - 1)));
    }
    if (last == kNone) {
        lastRow = Narrow(head - 1);
    } else {
        lastRow = Narrow(head + SumBlockRows(0, last) - 1);
    }
}

// Walks down from startBlock, whose first row is baseRow, until the row falls inside a block. Only
// the upper edge is tested, so a row above baseRow also returns true and callers that care must
// compare row with blockFirstRow. Past the end it returns false with block 0 and the row after the
// last one.
bool CLadderModel::LocateRow(std::uint16_t baseRow, std::uint16_t startBlock, std::uint16_t row,
                             std::uint16_t& block, std::uint32_t& blockFirstRow) const
{
    std::uint32_t first = baseRow;
    std::uint32_t b = startBlock;
    if (startBlock == kNone) {
        const std::uint32_t head = GetHeadBlockRows();
        if (row < first + head) {
            block = kNone;
            blockFirstRow = first;
            return true;
        }
        first += head;
        b = 0;
    }
    for (; b < blockCount_; ++b) {
        const std::uint32_t rows = ShownRows(static_cast<std::uint16_t>(b));
        if (row < first + rows) {
            block = static_cast<std::uint16_t>(b);
            blockFirstRow = first;
            return true;
        }
        first += rows;
    }
    block = 0;
    blockFirstRow = first;
    return false;
}

// Drops the found flag: for a row past the end the caller gets block 0 and the row after the
// ladder.
std::uint16_t CLadderModel::FindBlockAtRow(std::uint16_t baseRow, std::uint16_t startBlock, std::uint16_t row,
                                           std::uint16_t& blockFirstRow) const
{
    std::uint16_t block = 0;
    std::uint32_t first = 0;
    LocateRow(baseRow, startBlock, row, block, first);
    blockFirstRow = Narrow(first);
    return block;
}

// Column 0 is the label and columns 1 to kColumns are cell indexes 0 and up. On a continuation it
// steps back to the cell where the element starts and reports that column: for an element at index
// 2 with continuations at 3 and 4, column 5 returns the cell at index 2 and sets cellColumn to 3.
const LadderCell& CLadderModel::GetCell(std::uint16_t baseRow, std::uint16_t startBlock, std::uint16_t row,
                                        std::uint16_t column, std::uint16_t& cellColumn) const
{
    cellColumn = column;
    std::uint16_t b = 0;
    std::uint32_t first = 0;
    if (!LocateRow(baseRow, startBlock, row, b, first) || row < first) {
        return kEmptyCell; // outside the ladder
    }
    const std::uint32_t r = row - first;
    if (r >= ladder::kMaxRows || column > ladder::kColumns) {
        return kEmptyCell;
    }
    const RungBlock& block = ShownBlock(b);
    const auto rowIndex = static_cast<std::uint8_t>(r);
    if (column == 0) {
        cellColumn = 0;
        return block.LabelCell(rowIndex);
    }
    auto i = static_cast<std::uint8_t>(column - 1);
    while (i > 0 && block.Cell(rowIndex, i).kind == CellKind::kContinuation) {
        --i;
    }
    cellColumn = static_cast<std::uint16_t>(i + 1);
    return block.Cell(rowIndex, i);
}

// Tells how many cells of the same element lie left and right of the given one. In an element of
// three cells the results for before and after are 0 and 2, then 1 and 1, then 2 and 0. Labels,
// error blocks, cells without a line and positions outside the ladder give 0 and 0.
void CLadderModel::GetInsCellSpan(std::uint16_t baseRow, std::uint16_t startBlock, std::uint16_t row,
                                  std::uint16_t column, std::uint16_t& before, std::uint16_t& after) const
{
    before = 0;
    after = 0;
    if (column == 0 || column > ladder::kColumns) {
        return;
    }
    std::uint16_t b = 0;
    std::uint32_t first = 0;
    if (!LocateRow(baseRow, startBlock, row, b, first) || row < first) {
        return; // outside the ladder
    }
    if (b != kNone && blocks_[b].state == BlockState::kError) {
        return;
    }
    const std::uint32_t r = row - first;
    if (r >= ladder::kMaxRows) {
        return;
    }
    const auto rowIndex = static_cast<std::uint8_t>(r);
    const RungBlock& block = ShownBlock(b);
    const auto index = static_cast<std::uint8_t>(column - 1);
    const LadderCell& cell = block.Cell(rowIndex, index);
    if (cell.line == nullptr) {
        return;
    }
    // The element's cell count: from the program's rule when the document
    // has a program, else the cells the element holds in the row.
    auto cellCount = [&](std::uint8_t start) -> std::uint16_t {
        const CUserPro* program = document_ != nullptr ? document_->GetUserPro() : nullptr;
        if (program != nullptr) {
            return program->GetCellCount(*cell.line);
        }
        std::uint16_t n = 1;
        for (std::uint8_t i = static_cast<std::uint8_t>(start + 1);
             i < ladder::kColumns && block.Cell(rowIndex, i).kind == CellKind::kContinuation; ++i) {
            ++n;
        }
        return n;
    };
    if (ladder::IsElementStart(cell.kind)) {
        const std::uint16_t n = cellCount(index);
        if (n > 1) {
            after = static_cast<std::uint16_t>(n - 1);
        }
    } else if (cell.kind == CellKind::kContinuation) {
        std::uint16_t k = 0;
        // Signed, because the walk to the left may pass index 0 and end at -1.
        int i = index;
        while (i >= 0 && block.Cell(rowIndex, static_cast<std::uint8_t>(i)).kind == CellKind::kContinuation) {
            ++k;
            --i;
        }
        const std::uint16_t n = cellCount(static_cast<std::uint8_t>(std::max(i, 0)));
        before = k;
        // The program's count can be smaller than the cells drawn, so the subtraction is guarded
        // against wrapping.
        after = n > k ? static_cast<std::uint16_t>(n - k - 1) : 0;
    }
}

// --- comments and lines -------------------------------------------------------------

bool CLadderModel::BlockCommentsShown() const
{
    return document_ != nullptr && document_->GetCommentDisplayFlag(4);
}

// For a block under edit the pending comment belongs to the first block of the range and the
// others answer empty. Otherwise the first line of the block with a block mark decides, even if
// its comment is empty. The head block gives an empty string, so it adds no comment line to the
// display walks.
std::string CLadderModel::GetBlockComment(std::uint16_t block) const
{
    if (block == kNone || block >= blockCount_) {
        return {};
    }
    const RungBlock& b = blocks_[block];
    if (b.state == BlockState::kUnderEdit) {
        const std::uint8_t p = FindEditBlock(block);
        return pending_[p].range.first == block ? pending_[p].comment : std::string{};
    }
    const CUserPro* program = document_ != nullptr ? document_->GetUserPro() : nullptr;
    if (program == nullptr) {
        return {};
    }
    for (std::uint32_t line = b.firstLine; line <= b.lastLine && line < program->GetLineCount(); ++line) {
        const auto i = static_cast<std::uint16_t>(line);
        if (program->GetBlockMark(i) != 0) {
            const InsLine* insLine = program->GetLine(i);
            return insLine != nullptr ? insLine->BlockComment() : std::string{};
        }
    }
    return {};
}

std::uint16_t CLadderModel::CountBlockComments(std::uint16_t first, std::uint16_t last) const
{
    if (!BlockCommentsShown() || last == kNone) {
        return 0;
    }
    if (first == kNone) {
        first = 0;
    }
    std::uint32_t count = 0;
    for (std::uint32_t b = first; b <= last && b < blockCount_; ++b) {
        if (!GetBlockComment(static_cast<std::uint16_t>(b)).empty()) {
            ++count;
        }
    }
    return Narrow(count);
}

// Reports the first error block. The line pointer may be null, and its target is left untouched
// when there is no error block.
bool CLadderModel::FindErrorBlock(std::uint16_t* line) const
{
    for (std::uint16_t b = 0; b < blockCount_; ++b) {
        if (blocks_[b].state == BlockState::kError) {
            if (line != nullptr) {
                *line = blocks_[b].firstLine;
            }
            return true;
        }
    }
    return false;
}

// Returns the line itself when there is no program, the line is out of range or it already carries
// a block mark. Otherwise it searches the block for the line whose step equals the block's start
// step, falling back to the given line.
std::uint16_t CLadderModel::GetBlockFirstLine(std::uint16_t line) const
{
    const CUserPro* program = document_ != nullptr ? document_->GetUserPro() : nullptr;
    if (program == nullptr || line >= program->GetLineCount() || program->GetBlockMark(line) != 0) {
        return line;
    }
    for (std::uint16_t b = 0; b < blockCount_; ++b) {
        const RungBlock& block = blocks_[b];
        // Takes the first block that ends at or after the line, which relies on the blocks being
        // in ascending line order.
        if (block.lastLine < line) {
            continue;
        }
        for (std::uint32_t l = block.firstLine; l <= block.lastLine && l < program->GetLineCount(); ++l) {
            if (program->GetLineStep(static_cast<std::uint16_t>(l)) == block.startStep) {
                return static_cast<std::uint16_t>(l);
            }
        }
        break;
    }
    return line;
}

// --- display lines ------------------------------------------------------------------

std::uint8_t CLadderModel::GetRowLines() const
{
    if (document_ == nullptr) {
        return 3;
    }
    unsigned lines = 3;
    if (document_->GetCommentDisplayFlag(2)) {
        lines = 3u + document_->GetDeviceCommentRows();
    }
    if (document_->GetCommentDisplayFlag(3)) {
        lines = std::max(lines, document_->GetOutputCommentRows() + 1u);
    }
    if (document_->GetCommentDisplayFlag(0) && !document_->GetCommentDisplayFlag(1)) {
        ++lines;
    }
    return static_cast<std::uint8_t>(lines);
}

std::uint32_t CLadderModel::CommentLine(std::uint16_t block) const
{
    return BlockCommentsShown() && !GetBlockComment(block).empty() ? 1 : 0;
}

// Moves the start from an absent head block to block 0. In an empty ladder that is still not a
// valid block, so callers test against blockCount_ afterwards.
std::uint16_t CLadderModel::WalkStart(std::uint16_t startBlock) const
{
    return startBlock == kNone && GetHeadBlockRows() == 0 ? 0 : startBlock;
}

namespace {

std::uint16_t NextBlock(std::uint16_t block)
{
    return block == kNone ? 0 : static_cast<std::uint16_t>(block + 1);
}

// Rows of the start block from the top row on.
std::uint32_t RowsFromTop(std::uint32_t blockRows, std::uint16_t topRow, std::uint16_t startFirstRow)
{
    const std::uint32_t skipped = topRow > startFirstRow ? topRow - startFirstRow : 0;
    return blockRows > skipped ? blockRows - skipped : 0;
}

} // namespace

// Counts comment lines met while covering the given number of rows. skip is one-based, so 0 and 1
// both start at the block's first row. With skip 3 in a block of 4 rows, 2 rows are covered and
// its comment is left out, since it lies above them.
std::uint16_t CLadderModel::CountCommentLines(std::uint16_t startBlock, std::uint16_t skip,
                                              std::uint16_t rows) const
{
    std::uint16_t b = WalkStart(startBlock);
    if (b != kNone && b >= blockCount_) {
        return 0;
    }
    const std::uint32_t skipped = skip > 0 ? skip - 1u : 0u;
    std::uint32_t count = skipped == 0 ? CommentLine(b) : 0;
    const std::uint32_t shown = ShownRows(b);
    std::uint32_t covered = shown > skipped ? shown - skipped : 0;
    while (covered < rows) {
        b = NextBlock(b);
        if (b >= blockCount_) {
            break;
        }
        count += CommentLine(b);
        covered += ShownRows(b);
    }
    return Narrow(count);
}

std::uint16_t CLadderModel::FindBlockAtLine(std::uint16_t topRow, std::uint16_t startFirstRow,
                                            std::uint16_t startBlock, std::uint16_t lines,
                                            std::uint16_t rowHeight) const
{
    const std::uint16_t lastBlock = blockCount_ > 0 ? static_cast<std::uint16_t>(blockCount_ - 1) : 0;
    std::uint16_t b = WalkStart(startBlock);
    if (b != kNone && b >= blockCount_) {
        return lastBlock;
    }
    std::uint32_t counted = topRow == startFirstRow ? CommentLine(b) : 0;
    counted += RowsFromTop(ShownRows(b), topRow, startFirstRow) * rowHeight;
    while (counted < lines) {
        b = NextBlock(b);
        if (b >= blockCount_) {
            return lastBlock;
        }
        counted += CommentLine(b) + static_cast<std::uint32_t>(ShownRows(b)) * rowHeight;
    }
    return b;
}

std::uint16_t CLadderModel::LineToRow(std::uint16_t topRow, std::uint16_t startFirstRow,
                                      std::uint16_t startBlock, std::uint16_t line,
                                      std::uint16_t rowHeight) const
{
    const std::uint32_t height = rowHeight > 0 ? rowHeight : 1;
    std::uint32_t target = line > 0 ? line : 1;
    std::uint16_t b = WalkStart(startBlock);
    if (b != kNone && b >= blockCount_) {
        return kNone;
    }
    std::uint32_t lines = 0;
    std::uint32_t rows = 0;
    auto addComment = [&](std::uint16_t block) {
        if (CommentLine(block) != 0) {
            ++lines;
            if (target == lines) {
                ++target; // a comment line counts as the first line of the row below it
            }
        }
    };
    if (topRow == startFirstRow) {
        addComment(b);
    }
    const std::uint32_t first = RowsFromTop(ShownRows(b), topRow, startFirstRow);
    rows += first;
    lines += first * height;
    while (lines < target) {
        b = NextBlock(b);
        if (b >= blockCount_) {
            return kNone;
        }
        addComment(b);
        const std::uint32_t n = ShownRows(b);
        rows += n;
        lines += n * height;
    }
    return Narrow(rows - (lines - target) / height - 1);
}

// Counts how many whole rows above the top row fit into the given lines; a row that fits only
// partly is not counted. kNone means the start of the ladder was reached with lines left over.
// With 2 rows of height 3 and a comment line above in the topmost block, 7 lines give 2 and 8
// lines give kNone.
std::uint16_t CLadderModel::LineToRowBackward(std::uint16_t topRow, std::uint16_t startFirstRow,
                                              std::uint16_t startBlock, std::uint16_t lines,
                                              std::uint16_t rowHeight) const
{
    std::uint16_t b = WalkStart(startBlock);
    if (b != kNone && b >= blockCount_) {
        return kNone;
    }
    std::uint32_t used = 0;
    std::uint32_t rows = 0;
    std::uint32_t above = topRow > startFirstRow ? topRow - startFirstRow : 0u;
    // The start block's comment line lies above the view only when the top
    // row is not the block's first row.
    bool countComment = topRow != startFirstRow;
    for (;;) {
        for (std::uint32_t k = 0; k < above; ++k) {
            if (used + rowHeight > lines) {
                return Narrow(rows);
            }
            used += rowHeight;
            ++rows;
        }
        if (countComment && CommentLine(b) != 0) {
            if (used + 1 > lines) {
                return Narrow(rows);
            }
            ++used;
        }
        // Blocks reached from here on lie completely above the view, so their comment lines count
        // too.
        countComment = true;
        // The start of the ladder: it comes first when lines are left over.
        const std::uint16_t atStart = used < lines ? kNone : Narrow(rows);
        if (b == kNone) {
            return atStart;
        }
        // The head block comes before block 0 and is visited only if it has rows. Stopping here
        // also keeps the index from wrapping below 0.
        if (b == 0) {
            if (GetHeadBlockRows() == 0) {
                return atStart;
            }
            b = kNone;
        } else {
            --b;
        }
        above = ShownRows(b);
    }
}

// Goes the other way from LineToRow and gives the one-based last display line of a row. With
// height 3 and a comment above 2 rows, offset 0 gives 7 - (2 - 1) * 3 = 4 and offset 1 gives 7.
// Rows past the end give kNone.
std::uint16_t CLadderModel::RowToLine(std::uint16_t topRow, std::uint16_t startFirstRow,
                                      std::uint16_t startBlock, std::uint16_t rowOffset,
                                      std::uint16_t rowHeight) const
{
    std::uint16_t b = WalkStart(startBlock);
    if (b != kNone && b >= blockCount_) {
        return kNone;
    }
    const std::uint32_t target = static_cast<std::uint32_t>(rowOffset) + 1;
    std::uint32_t lines = topRow == startFirstRow ? CommentLine(b) : 0;
    std::uint32_t rows = RowsFromTop(ShownRows(b), topRow, startFirstRow);
    lines += rows * rowHeight;
    while (rows < target) {
        b = NextBlock(b);
        if (b >= blockCount_) {
            return kNone;
        }
        const std::uint32_t n = ShownRows(b);
        lines += CommentLine(b) + n * rowHeight;
        rows += n;
    }
    return Narrow(lines - (rows - target) * rowHeight);
}

// An estimate based on reserved capacity rather than used size. For generated lines only the
// pointers are counted, not the InsLine objects behind them.
std::size_t CLadderModel::StoreBytes() const
{
    std::size_t bytes = sizeof(*this) + blocks_.capacity() * sizeof(RungBlock);
    for (const RungBlock& block : blocks_) {
        bytes += block.CellBytes();
    }
    for (const PendingEdit& edit : pending_) {
        bytes += edit.block.CellBytes();
        for (const auto& lines : edit.generated) {
            bytes += lines.capacity() * sizeof(InsLine*);
        }
    }
    return bytes;
}

} // namespace model
