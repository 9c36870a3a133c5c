// Edit operations of the ladder block store: rows and columns inserted and
// deleted, rectangles cleared, copied and pasted. Every change lands in a
// pending edit block; every check runs before the first write so that a
// refused edit leaves the store exactly as it was.

#include "model/ClipCodec.h"
#include "model/CommandStateTable.h"
#include "model/LadderModel.h"
#include "model/UndoBuffer.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace model {

namespace {

namespace CellKind = ladder::CellKind;
namespace BlockState = ladder::BlockState;

// Cells are indexed from 0 while the row and column operations count columns from 1, with 0 for
// the label. With 12 columns this is index 11, the output position.
constexpr std::uint8_t kLastIndex = ladder::kColumns - 1;

// Kinds a new row takes over from the row below as a vertical line going on.
bool ContinuesVertical(std::uint8_t kind)
{
    return kind == CellKind::kVertical || kind == CellKind::kLineVertical ||
           kind == CellKind::kElementVertical;
}

// Cell 0 counts here, so a mark on the left rail also ties a row to the group that column edits
// move together.
bool RowHasVertical(const RungBlock& buffer, std::uint8_t row)
{
    for (std::uint8_t i = 0; i < ladder::kColumns; ++i) {
        if (ladder::HasVertical(buffer.Cell(row, i).kind)) {
            return true;
        }
    }
    return false;
}

// A cell at the index that belongs to an element of more than one cell.
bool InMultiCellElement(const RungBlock& buffer, std::uint8_t row, std::uint8_t index)
{
    const std::uint8_t kind = buffer.Cell(row, index).kind;
    if (kind == CellKind::kContinuation) {
        return true;
    }
    // The index test comes before the read of the right-hand neighbour, which does not exist for
    // the last cell.
    return ladder::IsElementStart(kind) && index < kLastIndex &&
           buffer.Cell(row, static_cast<std::uint8_t>(index + 1)).kind == CellKind::kContinuation;
}

// Takes a size_t so that callers can pass the sum of two row counts before it is narrowed to 8
// bits.
void CheckRows(std::size_t rows)
{
    if (rows > ladder::kMaxRows) {
        throw std::length_error("a ladder block holds at most 48 rows");
    }
}

} // namespace

// --- edit targets ----------------------------------------------------------------

bool CLadderModel::HasHeadBlock() const
{
    // Without a document the ladder counts as converted, and a converted ladder has no head block.
    // The head block sits in slot 0, so one look there is enough.
    const bool converted = document_ == nullptr || document_->IsConverted();
    return !converted && pendingCount_ > 0 && pending_[0].range.first == kNone;
}

// Finds where a block's cells are to be edited: in its pending slot if it is under edit, otherwise
// in the store. kNone names the head block. The target is reset first, so rowInBlock has to be
// filled in afterwards, as TargetOfRow does.
bool CLadderModel::TargetOfBlock(std::uint16_t block, EditTarget& target) const
{
    target = EditTarget{};
    target.block = block;
    if (block == kNone) {
        if (!HasHeadBlock()) {
            return false;
        }
        target.underEdit = true;
        target.pending = 0;
        return true;
    }
    if (block >= blockCount_) {
        return false;
    }
    if (blocks_[block].state == BlockState::kUnderEdit) {
        target.underEdit = true;
        // The slot is looked up by block number because one pending block can stand for a whole
        // range of blocks.
        target.pending = FindEditBlock(block);
    }
    return true;
}

bool CLadderModel::TargetOfRow(std::uint16_t row, EditTarget& target) const
{
    std::uint16_t block = 0;
    std::uint32_t first = 0;
    if (!LocateRow(0, kNone, row, block, first) || !TargetOfBlock(block, target)) {
        return false;
    }
    // LocateRow returns the first row of the block found, so the difference is the row inside it:
    // row 12 in a block starting at 10 is row 2.
    target.rowInBlock = static_cast<std::uint8_t>(row - first);
    return true;
}

// The reference is for checks before the write. Once OpenAndRecord has opened the block, a
// reference taken earlier still points at the stored block, not at the pending one.
const RungBlock& CLadderModel::TargetBuffer(const EditTarget& target) const
{
    return target.underEdit ? pending_[target.pending].block : blocks_[target.block];
}

// A block already under edit needs no new slot, so the limit on pending blocks applies just to
// blocks that have yet to be opened.
bool CLadderModel::CanOpen(const EditTarget& target) const
{
    if (target.underEdit) {
        return true;
    }
    // A block without a ladder form shows none of its lines as cells:
    // editing it would replace them all with whatever was drawn.
    return pendingCount_ < ladder::kMaxPending &&
           (target.block == kNone || blocks_[target.block].state != BlockState::kError);
}

// The step between the checks and the first write of an edit. Callers must have passed CanOpen,
// and must write through the returned reference. The undo state is saved here, before any cell
// changes.
RungBlock& CLadderModel::OpenAndRecord(EditTarget& target)
{
    if (!target.underEdit) {
        if (!OpenEditBlock(target.block, target.block)) {
            throw std::logic_error("a checked ladder block could not be opened for edit");
        }
        target.underEdit = true;
        // A newly opened block takes the slot at the end of the pending list.
        target.pending = static_cast<std::uint8_t>(pendingCount_ - 1);
    }
    RecordUndo(target.pending);
    return pending_[target.pending].block;
}

// Saves the block as it stands, so it has to run before the cells are changed. Without a document
// or an undo buffer it does nothing.
void CLadderModel::RecordUndo(std::uint8_t pending)
{
    CUndoBuffer* undo = document_ != nullptr ? document_->GetUndoBuffer() : nullptr;
    if (undo != nullptr) {
        undo->SaveBlock(pending, pending_[pending].block);
    }
}

// Creates a head block of empty rows that replaces no existing block. Returns false when all
// pending slots are taken.
bool CLadderModel::MakeHeadBlock(std::uint8_t rows)
{
    if (pendingCount_ >= ladder::kMaxPending) {
        return false;
    }
    RungBlock empty;
    InsertEmptyRows(empty, kAppendRow, rows);
    InsertHeadBlock(empty, kNone);
    return true;
}

// Puts a copy of the buffer in slot 0, where HasHeadBlock looks for it. last names the final block
// it replaces, counted from block 0, or kNone when it replaces none.
void CLadderModel::InsertHeadBlock(const RungBlock& buffer, std::uint16_t last)
{
    if (pendingCount_ >= ladder::kMaxPending) {
        throw std::logic_error("no pending edit block left for a head block");
    }
    // Slots move up from the end, so that each is moved on before its predecessor is written over
    // it.
    for (std::uint8_t p = pendingCount_; p > 0; --p) {
        MoveEdit(pending_[p], pending_[p - 1]);
    }
    RungBlock& head = pending_[0].block;
    head = RungBlock{};
    CopyBlock(head, buffer);
    // kNone as the start step makes the commit sort this block ahead of all others.
    head.startStep = kNone;
    head.state = BlockState::kUnderEdit;
    pending_[0].range = PendingRange{kNone, last};
    pending_[0].comment.clear();
    ++pendingCount_;
    // The other pending blocks now have slot numbers one higher, so the undo buffer is told about
    // the insertion.
    if (CUndoBuffer* undo = document_ != nullptr ? document_->GetUndoBuffer() : nullptr) {
        undo->PendingBlockInserted(0);
    }
    MarkUnderEdit(last == kNone ? kNone : 0, last);
}

// --- rows ---------------------------------------------------------------------------

void CLadderModel::InsertEmptyRows(RungBlock& buffer, std::uint8_t row, std::uint8_t count)
{
    // rowCount keeps its old value until the cells are in place, and the size check throws before
    // anything is written.
    const std::uint8_t rows = buffer.rowCount;
    CheckRows(static_cast<std::size_t>(rows) + count);
    if (row == kAppendRow || row >= rows) {
        for (std::uint8_t r = rows; r < rows + count; ++r) {
            buffer.LabelCell(r) = LadderCell{};
            for (std::uint8_t i = 0; i < ladder::kColumns; ++i) {
                buffer.Cell(r, i) = LadderCell{};
            }
        }
        buffer.rowCount = static_cast<std::uint8_t>(rows + count);
        return;
    }
    // Room for every row first: writing a new row may move the others.
    buffer.LabelCell(static_cast<std::uint8_t>(rows + count - 1));
    // Rows move from the bottom up so that none is overwritten before it has been copied: with 5
    // rows and 2 inserted at row 2, rows 4, 3 and 2 go to 6, 5 and 4.
    for (int r = rows - 1; r >= row; --r) {
        const auto from = static_cast<std::uint8_t>(r);
        const auto to = static_cast<std::uint8_t>(r + count);
        buffer.LabelCell(to) = buffer.LabelCell(from);
        for (std::uint8_t i = 0; i < ladder::kColumns; ++i) {
            buffer.Cell(to, i) = buffer.Cell(from, i);
        }
    }
    // New rows are also filled from the bottom up, each looking at the row below it. A vertical
    // line in the first moved row thus climbs through all the new rows and still reaches the row
    // above them.
    for (int r = row + count - 1; r >= row; --r) {
        const auto at = static_cast<std::uint8_t>(r);
        buffer.LabelCell(at) = LadderCell{};
        for (std::uint8_t i = 0; i < ladder::kColumns; ++i) {
            const bool goesOn = ContinuesVertical(buffer.Cell(static_cast<std::uint8_t>(at + 1), i).kind);
            buffer.Cell(at, i) = LadderCell{goesOn ? CellKind::kVertical : CellKind::kEmpty, nullptr, 0};
        }
    }
    buffer.rowCount = static_cast<std::uint8_t>(rows + count);
}

// Inserts rows into one block, or into the head block for kNone. Row kAppendRow, or any row past
// the end, adds them at the bottom.
bool CLadderModel::InsertBlockRows(std::uint16_t block, std::uint8_t count, std::uint8_t row)
{
    EditTarget target;
    if (!TargetOfBlock(block, target) || !CanOpen(target)) {
        return false;
    }
    // InsertEmptyRows would throw on too many rows, but by then the block would already be open,
    // so the limit is tested here.
    if (count == 0 || TargetBuffer(target).rowCount + count > ladder::kMaxRows) {
        return false;
    }
    RungBlock& buffer = OpenAndRecord(target);
    InsertEmptyRows(buffer, row, count);
    return true;
}

// Chooses the block that takes the new rows: the head block at the top of the ladder, the block
// itself inside a block, and the block above at a block's first row.
bool CLadderModel::InsertRows(std::uint16_t row, std::uint8_t count)
{
    if (row == 0) {
        if (HasHeadBlock()) {
            return InsertBlockRows(kNone, count, 0);
        }
        // The new head block starts empty: there is nothing to record.
        return count > 0 && count <= ladder::kMaxRows && MakeHeadBlock(count);
    }
    std::uint16_t block = 0;
    std::uint32_t first = 0;
    if (!LocateRow(0, kNone, row, block, first)) {
        // When no block holds the row, first is the number of the END row.
        if (row != first) {
            return false; // past the END row there is nothing to insert before
        }
        // The END row: the rows go below the last block.
        return blockCount_ > 0
                   ? InsertBlockRows(static_cast<std::uint16_t>(blockCount_ - 1), count, kAppendRow)
                   : InsertBlockRows(kNone, count, kAppendRow);
    }
    if (block == kNone || row != first) {
        return InsertBlockRows(block, count, static_cast<std::uint8_t>(row - first));
    }
    // At a block's first row the rows extend the block above.
    const std::uint16_t above = block == 0 ? kNone : static_cast<std::uint16_t>(block - 1);
    return InsertBlockRows(above, count, kAppendRow);
}

void CLadderModel::GetRowGroup(const RungBlock& buffer, std::uint8_t row, std::uint8_t& first,
                               std::uint8_t& last)
{
    // A mark ties its row to the one above. The upward walk therefore tests the current row and
    // the downward walk the next one: with marks in rows 2 and 3, starting at row 1, 2 or 3 gives
    // the group 1 to 3.
    first = row;
    while (first > 0 && RowHasVertical(buffer, first)) {
        --first;
    }
    last = row;
    while (last + 1 < buffer.rowCount && RowHasVertical(buffer, static_cast<std::uint8_t>(last + 1))) {
        ++last;
    }
}

// --- columns --------------------------------------------------------------------------

std::uint8_t CLadderModel::GetRowShiftLimit(const RungBlock& buffer, std::uint8_t row)
{
    // Finds the first cell of the output, which stays in place when a column is deleted. A
    // one-cell output gives index 11; one that starts at 9 and continues over 10 and 11 gives 9.
    std::uint8_t i = kLastIndex;
    if (buffer.Cell(row, i).kind != CellKind::kContinuation) {
        return kLastIndex;
    }
    while (i > 0 && buffer.Cell(row, i).kind == CellKind::kContinuation) {
        --i;
    }
    return i;
}

bool CLadderModel::DeleteColumn(std::uint16_t row, std::uint16_t column)
{
    // The label column and the output column cannot be deleted.
    if (column == 0 || column >= ladder::kColumns) {
        return false;
    }
    EditTarget target;
    if (!TargetOfRow(row, target) || !CanOpen(target)) {
        return false;
    }
    const auto index = static_cast<std::uint8_t>(column - 1);
    std::uint8_t first = 0;
    std::uint8_t last = 0;
    GetRowGroup(TargetBuffer(target), target.rowInBlock, first, last);
    // The whole row group is tested before the block is opened. Deleting one cell of a longer
    // element would cut it apart, so a single such row refuses the edit.
    for (std::uint8_t r = first; r <= last; ++r) {
        if (InMultiCellElement(TargetBuffer(target), r, index)) {
            return false;
        }
    }

    RungBlock& buffer = OpenAndRecord(target);
    for (std::uint8_t r = first; r <= last; ++r) {
        const std::uint8_t limit = GetRowShiftLimit(buffer, r);
        // The last cell before the limit is deleted too (nothing moves then):
        // deleting column 11 must not be a silent no-op.
        if (index >= limit) {
            continue;
        }
        // The mark in the deleted column holds the group together, so it is remembered and put on
        // the cell that moves in.
        const bool hadVertical = ladder::HasVertical(buffer.Cell(r, index).kind);
        // With index 2 and limit 11, cells 3 to 10 move to 2 to 9, and cell 10 is then filled
        // anew.
        for (std::uint8_t i = index; i + 1 < limit; ++i) {
            buffer.Cell(r, i) = buffer.Cell(r, static_cast<std::uint8_t>(i + 1));
        }
        const std::uint8_t atLimit = buffer.Cell(r, limit).kind;
        // The freed cell must keep the connection to the output: it becomes a line if anything but
        // a bare vertical stands at the limit, otherwise it stays empty.
        const bool lineOn = atLimit != CellKind::kEmpty && atLimit != CellKind::kVertical;
        buffer.Cell(r, static_cast<std::uint8_t>(limit - 1)) =
            LadderCell{lineOn ? CellKind::kLine : CellKind::kEmpty, nullptr, 0};
        if (hadVertical) {
            LadderCell& cell = buffer.Cell(r, index);
            cell.kind = AddVertical(cell.kind);
        }
    }
    // The vertical line at the limit moves one column left with the cells.
    for (std::uint8_t r = first; r <= last; ++r) {
        const std::uint8_t limit = GetRowShiftLimit(buffer, r);
        LadderCell& atLimit = buffer.Cell(r, limit);
        if (limit > 0 && ladder::HasVertical(atLimit.kind)) {
            atLimit.kind = RemoveVertical(atLimit.kind);
            LadderCell& before = buffer.Cell(r, static_cast<std::uint8_t>(limit - 1));
            before.kind = AddVertical(before.kind);
        }
    }
    return true;
}

// Looks for a column to the right of the insert that can be given up in every row of the group.
// Returns 0 with the index in found, or 1 with found untouched when there is none, so the result
// reads as an error code and not as a truth value.
std::uint8_t CLadderModel::FindFreeColumn(const RungBlock& buffer, std::uint8_t first, std::uint8_t last,
                                          std::uint8_t index, std::uint8_t& found)
{
    // From index 10 on no cell is left between the insert and the output.
    if (index >= kLastIndex - 1) {
        return 1;
    }
    std::array<bool, ladder::kColumns> freeInAll{};
    freeInAll.fill(true);
    for (std::uint8_t r = first; r <= last; ++r) {
        bool any = false;
        for (std::uint8_t i = static_cast<std::uint8_t>(index + 1); i < ladder::kColumns; ++i) {
            const std::uint8_t kind = buffer.Cell(r, i).kind;
            // A line with a vertical mark is not free: overwriting it would lose the joint.
            const bool isFree = kind == CellKind::kEmpty || kind == CellKind::kLine;
            any = any || isFree;
            freeInAll[i] = freeInAll[i] && isFree;
        }
        if (!any) {
            return 1;
        }
    }
    // The rightmost free column wins. The output column is left out even when it is free in all
    // rows.
    for (std::uint8_t i = kLastIndex - 1; i > index; --i) {
        if (freeInAll[i]) {
            found = i;
            return 0;
        }
    }
    return 1;
}

// Fills the span with the lowest numbers that no connector-out of the block uses: with 0 and 2 in
// use, a request for two gives 1 and 3. Throws when fewer than requested are left of the 256.
void CLadderModel::PickConnectorNumbers(const RungBlock& buffer, std::span<std::uint8_t> numbers)
{
    std::array<bool, 256> used{};
    for (std::uint8_t r = 0; r < buffer.rowCount; ++r) {
        for (std::uint8_t i = 0; i < ladder::kColumns; ++i) {
            const LadderCell& cell = buffer.Cell(r, i);
            if (cell.kind == CellKind::kConnectorOut || cell.kind == CellKind::kConnectorOutVertical) {
                used[cell.connector] = true;
            }
        }
    }
    std::size_t next = 0;
    for (std::size_t n = 0; n < used.size() && next < numbers.size(); ++n) {
        if (!used[n]) {
            numbers[next++] = static_cast<std::uint8_t>(n);
        }
    }
    if (next < numbers.size()) {
        throw std::length_error("more connectors than numbers");
    }
}

bool CLadderModel::InsertColumn(std::uint16_t row, std::uint16_t column)
{
    // Unlike deletion, insertion is allowed at the output column; FindFreeColumn finds no room
    // there, so the group is wrapped.
    if (column == 0 || column > ladder::kColumns) {
        return false;
    }
    EditTarget target;
    if (!TargetOfRow(row, target) || !CanOpen(target)) {
        return false;
    }
    const auto index = static_cast<std::uint8_t>(column - 1);
    const RungBlock& before = TargetBuffer(target);
    std::uint8_t first = 0;
    std::uint8_t last = 0;
    GetRowGroup(before, target.rowInBlock, first, last);
    for (std::uint8_t r = first; r <= last; ++r) {
        // An insert in front of an element is fine, since the element moves as a whole; an insert
        // at one of its later cells would split it.
        if (before.Cell(r, index).kind == CellKind::kContinuation) {
            return false;
        }
    }
    std::uint8_t freeIndex = 0;
    const bool wrap = FindFreeColumn(before, first, last, index, freeIndex) != 0;
    // The wrap adds as many rows as the group has, and needs a column left
    // of the insert for the connector-in.
    if (wrap && (before.rowCount + (last - first + 1) >= ladder::kMaxRows || index == 0)) {
        return false;
    }

    // From here on the cells are reached through buffer; the earlier reference may still mean the
    // stored block.
    RungBlock& buffer = OpenAndRecord(target);
    if (wrap) {
        WrapColumn(buffer, first, last, index);
    } else {
        ShiftIntoFreeColumn(buffer, first, last, index, freeIndex);
    }
    return true;
}

// Moves the cells from the insert up to the free column one place right, swallowing the free cell
// of each row. The caller guarantees that freeIndex lies right of index and is free in all rows of
// the group.
void CLadderModel::ShiftIntoFreeColumn(RungBlock& buffer, std::uint8_t first, std::uint8_t last,
                                       std::uint8_t index, std::uint8_t freeIndex)
{
    for (std::uint8_t r = first; r <= last; ++r) {
        // The copy runs from right to left so that each cell is read before it is replaced: with
        // index 2 and free column 5, 4 goes to 5, 3 to 4 and 2 to 3.
        for (std::uint8_t i = freeIndex; i > index; --i) {
            buffer.Cell(r, i) = buffer.Cell(r, static_cast<std::uint8_t>(i - 1));
        }
        // The insert cell still holds a copy of the cell that moved. An element or connector must
        // not stand there twice, so a line takes its place; empty cells, lines and bare verticals
        // can stay.
        LadderCell& left = buffer.Cell(r, index);
        switch (left.kind) {
        case CellKind::kElement:
        case CellKind::kConnectorOut:
        case CellKind::kConnectorIn:
            left = LadderCell{CellKind::kLine, nullptr, 0};
            break;
        case CellKind::kElementVertical:
        case CellKind::kConnectorOutVertical:
        case CellKind::kConnectorInVertical:
            left = LadderCell{CellKind::kLineVertical, nullptr, 0};
            break;
        default:
            break;
        }
        LadderCell& moved = buffer.Cell(r, static_cast<std::uint8_t>(index + 1));
        // The vertical mark stays in the insert column, so its copy in the moved cell is taken
        // off.
        moved.kind = RemoveVertical(moved.kind);
    }
}

// Breaks the row group at the insert and continues it in new rows directly below. With rows 2 and
// 3 and index 5, cells 5 to 11 of row 2 go to row 4 and those of row 3 to row 5. index must be at
// least 1, since cell 0 of a new row takes the connector-in.
void CLadderModel::WrapColumn(RungBlock& buffer, std::uint8_t first, std::uint8_t last, std::uint8_t index)
{
    const auto groupRows = static_cast<std::uint8_t>(last - first + 1);
    const bool atEnd = last + 1 >= buffer.rowCount;
    InsertEmptyRows(buffer, atEnd ? kAppendRow : static_cast<std::uint8_t>(last + 1), groupRows);

    // Phase 1: the cells from the insert on move into the new rows.
    std::uint8_t broken = 0;
    for (std::uint8_t k = 0; k < groupRows; ++k) {
        const auto from = static_cast<std::uint8_t>(first + k);
        const auto to = static_cast<std::uint8_t>(last + 1 + k);
        for (std::uint8_t i = index; i < ladder::kColumns; ++i) {
            buffer.Cell(to, i) = buffer.Cell(from, i);
        }
        const std::uint8_t kind = buffer.Cell(from, index).kind;
        // Phase 2 repeats this test on the same cells; the two must agree, because one number is
        // drawn for each row counted here.
        if (kind != CellKind::kEmpty && kind != CellKind::kVertical) {
            ++broken;
        }
    }

    // Phase 2: every row that went on at the insert ends in a connector-out;
    // its new row starts with the connector-in and a line up to the insert.
    std::vector<std::uint8_t> numbers(broken);
    PickConnectorNumbers(buffer, numbers);
    std::size_t next = 0;
    for (std::uint8_t k = 0; k < groupRows; ++k) {
        const auto from = static_cast<std::uint8_t>(first + k);
        const auto to = static_cast<std::uint8_t>(last + 1 + k);
        const std::uint8_t kind = buffer.Cell(from, index).kind;
        // Nothing was connected at the insert, so the old row is emptied from there on and needs
        // no connector pair.
        if (kind == CellKind::kEmpty || kind == CellKind::kVertical) {
            for (std::uint8_t i = index; i < ladder::kColumns; ++i) {
                buffer.Cell(from, i) = LadderCell{};
            }
            continue;
        }
        const std::uint8_t number = numbers[next++];
        for (std::uint8_t i = index; i < kLastIndex; ++i) {
            buffer.Cell(from, i) = LadderCell{CellKind::kLine, nullptr, 0};
        }
        // The shared number is what pairs the two cells again when the block is converted.
        buffer.Cell(from, kLastIndex) = LadderCell{CellKind::kConnectorOut, nullptr, number};
        buffer.Cell(to, 0) = LadderCell{CellKind::kConnectorIn, nullptr, number};
        for (std::uint8_t i = 1; i < index; ++i) {
            buffer.Cell(to, i) = LadderCell{CellKind::kLine, nullptr, 0};
        }
    }

    // Phase 3: a vertical mark at the insert joined the group rows; it stays
    // with them instead of joining the new rows to the row above.
    for (std::uint8_t k = 0; k < groupRows; ++k) {
        LadderCell& moved = buffer.Cell(static_cast<std::uint8_t>(last + 1 + k), index);
        if (!ladder::HasVertical(moved.kind)) {
            continue;
        }
        moved.kind = RemoveVertical(moved.kind);
        LadderCell& own = buffer.Cell(static_cast<std::uint8_t>(first + k), index);
        // For an insert before the last column, phase 2 has left this cell empty or a line, and
        // both have a kind that carries the mark.
        if (own.kind == CellKind::kEmpty) {
            own.kind = CellKind::kVertical;
        } else if (own.kind == CellKind::kLine) {
            own.kind = CellKind::kLineVertical;
        }
    }
}

// --- rectangles ----------------------------------------------------------------------------

void CLadderModel::ClearRowCells(RungBlock& buffer, std::uint8_t row, std::uint8_t firstColumn,
                                 std::uint8_t lastColumn, bool dropVerticals)
{
    // Column 0 is the label and column n is cell n - 1. The 16-bit counter cannot wrap before it
    // passes an 8-bit lastColumn.
    for (std::uint16_t column = firstColumn; column <= lastColumn && column <= ladder::kColumns; ++column) {
        if (column == 0) {
            FreeCell(buffer.LabelCell(row));
            continue;
        }
        LadderCell& cell = buffer.Cell(row, static_cast<std::uint8_t>(column - 1));
        const bool hadVertical = ladder::HasVertical(cell.kind);
        FreeCell(cell);
        // Freeing the cell also loses its mark, so a mark to be kept is written back as a bare
        // vertical.
        if (hadVertical && !dropVerticals) {
            cell.kind = CellKind::kVertical;
        }
    }
}

void CLadderModel::AppendBlockRows(RungBlock& dst, const RungBlock& src)
{
    CheckRows(static_cast<std::size_t>(dst.rowCount) + src.rowCount);
    for (std::uint8_t r = 0; r < src.rowCount; ++r) {
        // dst.rowCount stays at its old value during the loop, so each row lands at the old end
        // plus r.
        CopyRow(dst, static_cast<std::uint8_t>(dst.rowCount + r), src, r);
    }
    dst.rowCount = static_cast<std::uint8_t>(dst.rowCount + src.rowCount);
}

// Clears the cells of a rectangle; the rows themselves remain. A rectangle across several blocks
// first merges them into one pending block, and every reason to refuse is tested before that merge
// changes the store.
bool CLadderModel::DeleteRows(std::uint16_t firstRow, std::uint16_t lastRow, std::uint16_t firstColumn,
                              std::uint16_t lastColumn)
{
    if (firstRow > lastRow || firstColumn > lastColumn) {
        return false;
    }
    EditTarget head;
    std::uint16_t firstBlock = 0;
    std::uint16_t lastBlock = 0;
    std::uint32_t firstBlockRow = 0;
    std::uint32_t lastBlockRow = 0;
    if (!LocateRow(0, kNone, firstRow, firstBlock, firstBlockRow)) {
        return false;
    }
    if (!LocateRow(0, kNone, lastRow, lastBlock, lastBlockRow)) {
        // The END row holds nothing to clear: stop at the last block.
        lastBlock = blockCount_ == 0 ? kNone : static_cast<std::uint16_t>(blockCount_ - 1);
        // Rows count from 0, so the last row is the total number of rows less one.
        lastRow = static_cast<std::uint16_t>(SumBlockRows(kNone, lastBlock) - 1);
    }
    const auto lastCol = static_cast<std::uint8_t>(std::min<std::uint16_t>(lastColumn, ladder::kColumns));
    const auto firstCol = static_cast<std::uint8_t>(firstColumn);
    // offset is the place of firstRow in the buffer. The first row keeps its vertical marks, which
    // join it to the row above the rectangle; the marks of later rows join rows inside it and go.
    auto clear = [&](RungBlock& buffer, std::uint16_t offset) {
        for (std::uint16_t r = firstRow; r <= lastRow; ++r) {
            ClearRowCells(buffer, static_cast<std::uint8_t>(offset + r - firstRow), firstCol, lastCol,
                          r != firstRow);
        }
    };

    const bool withHead = firstBlock == kNone;
    // A rectangle within the head block needs no merge.
    if (withHead && lastBlock == kNone) {
        TargetOfBlock(kNone, head);
        clear(OpenAndRecord(head), static_cast<std::uint16_t>(firstRow - firstBlockRow));
        return true;
    }

    // Phase 1: what the merge takes: the pending edit blocks met (once per
    // range), the new range, and the rows. A rectangle from the head block
    // on merges the head block with blocks 0..last.
    std::vector<std::uint8_t> merged;
    const std::uint16_t fromBlock = withHead ? 0 : firstBlock;
    std::uint16_t rangeFirst = firstBlock;
    std::uint16_t rangeLast = lastBlock;
    std::size_t rows = 0;
    if (withHead) {
        merged.push_back(0);
        rows += pending_[0].block.rowCount;
        if (pending_[0].range.last != kNone) {
            rangeLast = std::max(rangeLast, pending_[0].range.last);
        }
    }
    // rangeLast can grow inside the loop when a pending block covers more blocks than the
    // rectangle touches, and those blocks are then visited too.
    for (std::uint16_t b = fromBlock; b <= rangeLast; ++b) {
        if (blocks_[b].state == BlockState::kError) {
            return false; // its lines would be lost to the cells drawn for it
        }
        if (blocks_[b].state != BlockState::kUnderEdit) {
            rows += blocks_[b].rowCount;
            continue;
        }
        const std::uint8_t p = FindEditBlock(b);
        // Several blocks can lead to the same pending block, whose rows must be counted once.
        if (std::find(merged.begin(), merged.end(), p) != merged.end()) {
            continue;
        }
        merged.push_back(p);
        rows += pending_[p].block.rowCount;
        rangeFirst = std::min(rangeFirst, pending_[p].range.first);
        rangeLast = std::max(rangeLast, pending_[p].range.last);
    }
    // Merging gives up at least one slot if any pending block takes part, so a full list matters
    // only when none does.
    if (rows > ladder::kMaxRows || (merged.empty() && pendingCount_ >= ladder::kMaxPending)) {
        return false;
    }

    // Phase 2: gather the rows into one buffer and let it replace the merged
    // pending edit blocks.
    RungBlock gathered;
    std::uint16_t startStep = kNone;
    std::string comment;
    if (withHead) {
        AppendBlockRows(gathered, pending_[0].block);
        comment = pending_[0].comment;
    } else {
        // Start step and comment come from the first block and are read now, because the pending
        // blocks are removed below.
        startStep = blocks_[firstBlock].state == BlockState::kUnderEdit
                        ? pending_[FindEditBlock(firstBlock)].block.startStep
                        : blocks_[firstBlock].startStep;
        comment = GetBlockComment(firstBlock);
    }
    for (std::uint16_t b = fromBlock; b <= rangeLast; ++b) {
        if (ShownRows(b) > 0) {
            AppendBlockRows(gathered, ShownBlock(b));
        }
    }
    gathered.firstLine = blocks_[fromBlock].firstLine;
    gathered.lastLine = blocks_[rangeLast].lastLine;
    std::sort(merged.begin(), merged.end());
    // The highest slot goes first, so that the slot numbers still to be removed stay valid.
    for (auto p = merged.rbegin(); p != merged.rend(); ++p) {
        RemoveEditBlock(*p);
    }
    std::uint8_t pending = 0;
    if (withHead) {
        InsertHeadBlock(gathered, rangeLast);
    } else {
        AddEditBlock(gathered, rangeFirst, rangeLast, startStep, comment);
        pending = static_cast<std::uint8_t>(pendingCount_ - 1);
    }
    FreeBlock(gathered);

    // Phase 3: record and clear.
    RecordUndo(pending);
    clear(pending_[pending].block, static_cast<std::uint16_t>(firstRow - firstBlockRow));
    return true;
}

// Copies the whole blocks that the rows touch, not just the rows, and ignores the columns.
// rowOffset tells where firstRow lies in the copy: row 12 in a block starting at row 10 gives 2.
// That holds for a dst that is empty on entry.
bool CLadderModel::CopyRows(std::uint16_t firstRow, std::uint16_t lastRow, std::uint16_t /*firstColumn*/,
                            std::uint16_t /*lastColumn*/, RungBlock& dst, std::uint8_t& rowOffset) const
{
    std::uint16_t firstBlock = 0;
    std::uint16_t lastBlock = 0;
    std::uint32_t firstBlockRow = 0;
    std::uint32_t lastBlockRow = 0;
    if (firstRow > lastRow || !LocateRow(0, kNone, firstRow, firstBlock, firstBlockRow) ||
        !LocateRow(0, kNone, lastRow, lastBlock, lastBlockRow)) {
        return false;
    }
    std::vector<const RungBlock*> sources;
    std::size_t rows = 0;
    // Sources are only collected at first, so that a selection of too many rows is refused before
    // dst is written.
    auto take = [&](const RungBlock& block) {
        sources.push_back(&block);
        rows += block.rowCount;
    };
    if (firstBlock == kNone) {
        take(pending_[0].block);
    }
    if (lastBlock != kNone) {
        for (std::uint16_t b = firstBlock == kNone ? 0 : firstBlock; b <= lastBlock; ++b) {
            if (ShownRows(b) > 0) {
                take(ShownBlock(b));
            }
        }
    }
    if (rows > ladder::kMaxRows) {
        return false;
    }
    for (const RungBlock* block : sources) {
        AppendBlockRows(dst, *block);
    }
    rowOffset = static_cast<std::uint8_t>(firstRow - firstBlockRow);
    return true;
}

// Pastes a clip rectangle with its top left corner at the row and cell index. The instruction
// lines are moved out of cells, so a clip that has been pasted cannot be pasted again.
bool CLadderModel::PasteRows(ClipCells& cells, std::uint16_t row, std::uint8_t index)
{
    // Phase 1: the rectangle must fit the contact area; without an output at
    // its end it may reach column 12 only with nothing in its last column.
    const std::size_t reach = static_cast<std::size_t>(index) + cells.columns;
    if (cells.rows == 0 || cells.columns == 0 || reach > ladder::kColumns ||
        cells.cells.size() != static_cast<std::size_t>(cells.rows) * cells.columns) {
        return false;
    }
    if (cells.outputFlag == 0 && reach == ladder::kColumns) {
        for (std::uint8_t r = 0; r < cells.rows; ++r) {
            // The last cell of clip row r: with 3 columns, row 1 ends at cell 5.
            const std::uint8_t kind = cells.cells[(r + 1u) * cells.columns - 1].kind;
            if (kind != CellKind::kEmpty && kind != CellKind::kVertical) {
                return false;
            }
        }
    }

    // Phase 2: the target block and row.
    EditTarget target;
    std::uint16_t block = 0;
    std::uint32_t first = 0;
    if (LocateRow(0, kNone, row, block, first)) {
        TargetOfBlock(block, target);
        target.rowInBlock = static_cast<std::uint8_t>(row - first);
    } else if (row != first) {
        return false; // beyond the END row
    } else if (first == 0) {
        // An empty ladder: the rectangle makes a new head block.
        if (cells.rows > ladder::kMaxRows || !MakeHeadBlock(1)) {
            return false;
        }
        TargetOfBlock(kNone, target);
        RecordUndo(0);
        PasteCells(cells, pending_[0].block, 0, index);
        return true;
    } else {
        // The END row: below the last rows of the ladder.
        std::uint16_t above = 0;
        std::uint32_t aboveFirst = 0;
        LocateRow(0, kNone, static_cast<std::uint16_t>(first - 1), above, aboveFirst);
        TargetOfBlock(above, target);
        // One past the last row of that block, which makes PasteCells append.
        target.rowInBlock = TargetBuffer(target).rowCount;
    }

    // Phase 3: room, then the write.
    if (target.rowInBlock + cells.rows > ladder::kMaxRows || !CanOpen(target)) {
        return false;
    }
    RungBlock& buffer = OpenAndRecord(target);
    PasteCells(cells, buffer, target.rowInBlock, index);
    return true;
}

// Writes the rectangle in one of two ways. Without an output it replaces just the cells it covers;
// with one it is pushed to the right end and replaces the row from the paste column on. The caller
// has checked sizes and room.
void CLadderModel::PasteCells(ClipCells& cells, RungBlock& buffer, std::uint8_t row, std::uint8_t index)
{
    const std::uint8_t columns = cells.columns;
    const bool output = cells.outputFlag != 0;
    const auto lastRow = static_cast<std::uint8_t>(row + cells.rows - 1);
    if (lastRow >= buffer.rowCount) {
        InsertEmptyRows(buffer, kAppendRow, static_cast<std::uint8_t>(lastRow + 1 - buffer.rowCount));
    }
    auto place = [&](LadderCell& target, ClipCell& source, bool dropVertical, const LadderCell* left) {
        target = LadderCell{source.kind, nullptr, source.connector};
        if (dropVertical) {
            target.kind = RemoveVertical(target.kind);
        }
        // The buffer takes ownership of an element's line. The continuation cells share the
        // pointer of the cell to their left, so a row has to be placed from left to right.
        if (ladder::IsElementStart(source.kind) && source.line != nullptr) {
            target.line = buffer.AdoptLine(std::move(source.line));
        } else if (source.kind == CellKind::kContinuation && left != nullptr) {
            target.line = left->line;
        }
    };

    std::uint8_t at = index;
    for (std::uint8_t k = 0; k < cells.rows; ++k) {
        const auto r = static_cast<std::uint8_t>(row + k);
        // An element cut by the paste column goes as a whole.
        if (buffer.Cell(r, at).kind == CellKind::kContinuation) {
            std::uint8_t start = at;
            while (start > 0 && buffer.Cell(r, start).kind == CellKind::kContinuation) {
                --start;
            }
            FreeCell(buffer.Cell(r, start));
            for (std::uint8_t i = static_cast<std::uint8_t>(start + 1);
                 i < ladder::kColumns && buffer.Cell(r, i).kind == CellKind::kContinuation; ++i) {
                FreeCell(buffer.Cell(r, i));
            }
            // The first row may move the paste column left to the start of a cut element: pasting
            // at 5 onto an element in 4 to 6 moves it to 4. Later rows use that column too, so the
            // rectangle keeps its shape.
            if (k == 0) {
                at = start;
            }
        }
        // The top row of a block has no row above it to join, so its marks are dropped.
        const bool topRow = r == 0;
        ClipCell* source = &cells.cells[static_cast<std::size_t>(k) * columns];
        if (!output) {
            for (std::uint8_t c = 0; c < columns; ++c) {
                const auto i = static_cast<std::uint8_t>(at + c);
                LadderCell& target = buffer.Cell(r, i);
                FreeCell(target);
                place(target, source[c], topRow,
                      i > 0 ? &buffer.Cell(r, static_cast<std::uint8_t>(i - 1)) : nullptr);
            }
            // An element that began under the rectangle has lost its start; the cells it leaves to
            // the right are freed as well.
            for (std::uint8_t i = static_cast<std::uint8_t>(at + columns);
                 i < ladder::kColumns && buffer.Cell(r, i).kind == CellKind::kContinuation; ++i) {
                FreeCell(buffer.Cell(r, i));
            }
        } else {
            const bool hadVertical = ladder::HasVertical(buffer.Cell(r, at).kind);
            // With 12 columns, a rectangle 3 wide starts at cell 9. Pasted at cell 4, it is
            // reached by lines in cells 4 to 8.
            const auto aligned = static_cast<std::uint8_t>(ladder::kColumns - columns);
            for (std::uint8_t i = at; i < ladder::kColumns; ++i) {
                FreeCell(buffer.Cell(r, i));
                if (i < aligned) {
                    buffer.Cell(r, i).kind = CellKind::kLine;
                }
            }
            for (std::uint8_t c = 0; c < columns; ++c) {
                const auto i = static_cast<std::uint8_t>(aligned + c);
                place(buffer.Cell(r, i), source[c], topRow,
                      i > 0 ? &buffer.Cell(r, static_cast<std::uint8_t>(i - 1)) : nullptr);
            }
            // The mark in the paste column ties this row to the one above and survives the
            // replacement.
            if (hadVertical) {
                LadderCell& cell = buffer.Cell(r, at);
                cell.kind = AddVertical(cell.kind);
            }
        }
    }

    // The edges of the rectangle: no vertical line may end inside an element.
    const std::uint8_t from = output ? static_cast<std::uint8_t>(ladder::kColumns - columns) : at;
    const auto to = static_cast<std::uint8_t>(from + columns);
    if (row > 0) {
        for (std::uint8_t i = from; i < to; ++i) {
            LadderCell& cell = buffer.Cell(row, i);
            // A mark in the first pasted row would run up into the later cells of an element above
            // it.
            if (buffer.Cell(static_cast<std::uint8_t>(row - 1), i).kind == CellKind::kContinuation) {
                cell.kind = RemoveVertical(cell.kind);
            }
        }
    }
    if (lastRow + 1 < buffer.rowCount) {
        for (std::uint8_t i = from; i < to; ++i) {
            // The same holds below: the row under the rectangle loses a mark that would run up
            // into a pasted element.
            if (buffer.Cell(lastRow, i).kind == CellKind::kContinuation) {
                LadderCell& below = buffer.Cell(static_cast<std::uint8_t>(lastRow + 1), i);
                below.kind = RemoveVertical(below.kind);
            }
        }
    }
}

} // namespace model
