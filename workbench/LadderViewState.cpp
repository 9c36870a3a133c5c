/*
 * Keeps the scroll, cursor, selection and size state of the ladder view and works out which blocks
 * are on display. Layout derives the geometry from the zoom and the client size, counts the rows,
 * clamps the cursor and top row, then rebuilds the display blocks and the selection. The position
 * helpers build on that result: they read geometry, topRow and the first display block, so they
 * hold only after Layout, or after RevalidateForPaint once the model has changed. Rows count over
 * the whole program, while display rows count from firstDisplayRow.
 */
#include "workbench/LadderViewState.h"

#include <algorithm>

namespace workbench {

using model::kNone;
namespace ladder = model::ladder;

// Client size and geometry go back to their defaults too, so SetClientSize and Layout have to run
// again afterwards.
void LadderViewState::Reset()
{
    *this = LadderViewState{};
}

void LadderViewState::ResetCursor()
{
    cursorRow = 0;
    cursorColumn = 1;
    topRow = 0;
    firstDisplayRow = 0;
    firstDisplayBlock = 0;
    // Back at the start of the program the left rail and the cursor on
    // step 0 are in view, wherever the rung was scrolled to before.
    horizontalOffset = 0;
}

void LadderViewState::SetClientSize(int width, int height)
{
    // A size with either side zero or negative is ignored, which keeps the last usable size for
    // the divisions and scroll ranges in Layout.
    if (width > 0 && height > 0) {
        clientWidth = width;
        clientHeight = height;
    }
}

void LadderViewState::CountRows(model::CLadderModel& ladder)
{
    const auto lastBlock = static_cast<std::uint16_t>(ladder.GetBlockCount() - 1);
    totalRows = ladder.SumBlockRows(kNone, lastBlock);
    // The model gets the same total, so that both sides agree on the row count.
    ladder.SetTotalRows(totalRows);
}

void LadderViewState::ClampRows()
{
    // With no rows the limit is 0, since 0 - 1 would wrap to 65535 and clamp nothing.
    const std::uint16_t last = totalRows > 0 ? static_cast<std::uint16_t>(totalRows - 1) : 0;
    cursorRow = std::min(cursorRow, last);
    topRow = std::min(topRow, last);
}

void LadderViewState::Layout(model::CLadderModel& ladder, float zoom)
{
    // Geometry comes first: every size below and the row-to-line conversions are computed from it.
    geometry = LadderGeometry::Make(zoom, ladder.GetRowLines());
    const LadderGeometry& g = geometry;
    visibleLines = g.VisibleLines(clientHeight);
    scrollWidth = g.ScrollWidth(clientWidth);

    CountRows(ladder);
    const int commentBlocks =
        ladder.GetBlockCount() > 0
            ? ladder.CountBlockComments(0, static_cast<std::uint16_t>(ladder.GetBlockCount() - 1))
            : 0;
    scrollHeight = g.ScrollHeight(totalRows, commentBlocks, clientHeight);
    backBufferWidth = g.BackBufferWidth(scrollWidth, clientWidth);
    backBufferHeight = g.BackBufferHeight(visibleLines, clientHeight);

    // This has to precede the column test, which uses the offset.
    if (clientWidth >= scrollWidth) {
        horizontalOffset = 0;
    }
    // Pulls the cursor back to the last column that fits whole. With cells 50 wide, a client width
    // of 420 and no offset, column 12 would end at 650, so it becomes 420 / 50 - 1 = 7, which ends
    // at 400.
    if ((cursorColumn + 1) * g.cellWidth - horizontalOffset > clientWidth) {
        cursorColumn =
            static_cast<std::uint16_t>(std::max((horizontalOffset + clientWidth) / g.cellWidth - 1, 0));
    }
    ClampRows();

    laidOut = true;
    KeepCursorVisible(ladder);
    RefreshDisplayBlocks(ladder);
    // Comes after the refresh because the cell span is looked up from firstDisplayRow and
    // firstDisplayBlock.
    SelectCell(ladder, cursorRow, cursorColumn);
}

// Moves topRow down one row at a time until the lines from it to the cursor row fit in
// visibleLines. The block is looked up again on each pass because the new top row may lie in
// another block. A topRow at or below the cursor is left as it is.
void LadderViewState::KeepCursorVisible(const model::CLadderModel& ladder)
{
    while (topRow < cursorRow) {
        std::uint16_t blockFirstRow = 0;
        const std::uint16_t block = ladder.FindBlockAtRow(0, kNone, topRow, blockFirstRow);
        const std::uint16_t lines =
            ladder.RowToLine(topRow, blockFirstRow, block, static_cast<std::uint16_t>(cursorRow - topRow),
                             static_cast<std::uint16_t>(geometry.rowLines));
        if (lines == kNone || lines <= visibleLines) {
            break;
        }
        ++topRow;
    }
}

void LadderViewState::RefreshDisplayBlocks(const model::CLadderModel& ladder)
{
    BuildDisplayBlocks(ladder, visibleLines + 1);
}

// Recounts first, because the clamp needs the new total and the block lookup needs a topRow within
// it. Geometry, scroll sizes and selection stay as Layout left them.
void LadderViewState::RevalidateForPaint(model::CLadderModel& ladder)
{
    CountRows(ladder);
    ClampRows();
    RefreshDisplayBlocks(ladder);
}

// Collects the blocks from the one holding topRow to the one reached after the given number of
// lines. A first block of kNone means the display starts in the head block, which is pending block
// 0 and is listed with index kNone.
void LadderViewState::BuildDisplayBlocks(const model::CLadderModel& ladder, int lines)
{
    displayBlocks.clear();
    std::uint16_t blockFirstRow = 0;
    const std::uint16_t first = ladder.FindBlockAtRow(0, kNone, topRow, blockFirstRow);
    const std::uint16_t last =
        ladder.FindBlockAtLine(topRow, blockFirstRow, first, static_cast<std::uint16_t>(std::max(lines, 0)),
                               static_cast<std::uint16_t>(geometry.rowLines));
    firstDisplayBlock = first;
    firstDisplayRow = first == kNone ? 0 : blockFirstRow;

    const std::uint16_t blockCount = ladder.GetBlockCount();
    std::uint16_t start = first;
    if (first == kNone) {
        if (ladder.GetHeadBlockRows() > 0) {
            displayBlocks.push_back({ladder.GetPendingBlock(0).DisplayCopy(), kNone});
        }
        start = 0;
    }
    if (last == kNone) {
        return;
    }
    for (std::uint32_t b = start; b <= last && b < blockCount; ++b) {
        const auto index = static_cast<std::uint16_t>(b);
        const model::RungBlock& block = ladder.GetBlock(index);
        if (block.state != ladder::BlockState::kUnderEdit) {
            displayBlocks.push_back({block.DisplayCopy(), index});
            continue;
        }
        // A pending edit block stands for its whole range: shown once, at
        // the first block of the range (the head block covers a range that
        // starts above block 0).
        const std::uint8_t p = ladder.FindEditBlock(index);
        const model::CLadderModel::PendingRange& range = ladder.GetPendingRange(p);
        // When the list starts inside a range, say at block 4 of range 3 to 5, the edit block is
        // added at 4 and skipped at 5. After the head block this second test is off, as the head
        // has already been added.
        const bool startsHere = range.first == index || (index == start && first != kNone);
        if (startsHere) {
            displayBlocks.push_back({ladder.GetPendingBlock(p).DisplayCopy(), index});
        }
    }
}

// A block adds at most one comment line; the head block and indexes past the end add none.
int LadderViewState::CommentLineOf(const model::CLadderModel& ladder, std::uint16_t block)
{
    if (block == kNone || block >= ladder.GetBlockCount()) {
        return 0;
    }
    return ladder.CountBlockComments(block, block) > 0 ? 1 : 0;
}

int LadderViewState::CommentLinesAbove(const model::CLadderModel& ladder, int displayRow) const
{
    if (displayRow < 0) {
        return 0;
    }
    // The row itself is included, because its block's comment line is drawn above it.
    return ladder.CountCommentLines(firstDisplayBlock, 1, static_cast<std::uint16_t>(displayRow + 1));
}

int LadderViewState::CursorRowBottom(const model::CLadderModel& ladder) const
{
    const int rows = cursorRow - topRow + 1;
    const int k =
        ladder.CountCommentLines(firstDisplayBlock, static_cast<std::uint16_t>(topRow - firstDisplayRow + 1),
                                 static_cast<std::uint16_t>(rows));
    return rows * geometry.rowHeight + k * geometry.lineHeight;
}

int LadderViewState::VerticalScrollPos(const model::CLadderModel& ladder) const
{
    const int L = geometry.lineHeight;
    int pos = topRow * geometry.rowHeight;
    if (firstDisplayBlock != kNone) {
        pos += ladder.CountBlockComments(0, firstDisplayBlock) * L;
        if (topRow == firstDisplayRow && CommentLineOf(ladder, firstDisplayBlock) != 0) {
            pos -= L;
        }
    }
    return pos;
}

int LadderViewState::ScrollPosOfRow(const model::CLadderModel& ladder, std::uint16_t row) const
{
    std::uint16_t blockFirstRow = 0;
    const std::uint16_t block = ladder.FindBlockAtRow(0, kNone, row, blockFirstRow);
    int pos = row * geometry.rowHeight;
    if (block != kNone) {
        pos += ladder.CountBlockComments(0, block) * geometry.lineHeight;
        if (row == blockFirstRow && CommentLineOf(ladder, block) != 0) {
            pos -= geometry.lineHeight;
        }
    }
    return pos;
}

std::uint16_t LadderViewState::RowAtScrollPos(const model::CLadderModel& ladder, int position) const
{
    if (totalRows == 0) {
        return 0;
    }
    // Positions grow with the rows: a binary search for the last row at or
    // above the position.
    int low = 0;
    int high = totalRows - 1;
    while (low < high) {
        // Rounds up so that the search ends: with low 3 and high 4 the middle is 4, whereas
        // rounding down would give 3 and low = middle would repeat forever.
        const int middle = low + (high - low + 1) / 2;
        if (ScrollPosOfRow(ladder, static_cast<std::uint16_t>(middle)) <= position) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return static_cast<std::uint16_t>(low);
}

// The back buffer starts at the first row of the first display block, so a topRow further down
// skips the rows before it and the block's comment line. At the block's first row the result is 0,
// which keeps the comment in view.
int LadderViewState::BackBufferSourceY(const model::CLadderModel& ladder) const
{
    if (topRow <= firstDisplayRow) {
        return 0;
    }
    return (topRow - firstDisplayRow) * geometry.rowHeight +
           CommentLineOf(ladder, firstDisplayBlock) * geometry.lineHeight;
}

bool LadderViewState::IsCellSelected(int displayRow, int column) const
{
    if (column < 0 || column > ladder::kColumns) {
        return false;
    }
    const int row = firstDisplayRow + displayRow;
    // A block selection covers whole rows, so cellMarks is not consulted.
    if (selectionKind == kSelectBlocks) {
        return row >= blockSelectionFirstRow && row <= blockSelectionLastRow;
    }
    if (row < selectionFirstRow || row > selectionLastRow) {
        return false;
    }
    const int mark = row - selectionFirstRow;
    if (mark >= ladder::kMaxRows) {
        return false;
    }
    return cellMarks[static_cast<std::size_t>(mark)][static_cast<std::size_t>(column)] != 0;
}

void LadderViewState::SelectCell(const model::CLadderModel& ladder, std::uint16_t row, std::uint16_t column)
{
    selectionKind = mode == kModeMonitor ? kSelectCursor : kSelectCells;
    selectionFirstRow = row;
    selectionLastRow = row;
    // Clearing the first row of marks is enough, since IsCellSelected reads no other row while the
    // first and last selected rows are equal.
    cellMarks[0].fill(0);
    std::uint16_t before = 0;
    std::uint16_t after = 0;
    ladder.GetInsCellSpan(firstDisplayRow, firstDisplayBlock, row, column, before, after);
    // Marks every cell the instruction covers: column 5 with 1 before and 2 after marks 4 to 7,
    // cut off at 0 and kColumns.
    const int from = std::max(static_cast<int>(column) - before, 0);
    const int to = std::min(static_cast<int>(column) + after, static_cast<int>(ladder::kColumns));
    for (int c = from; c <= to; ++c) {
        cellMarks[0][static_cast<std::size_t>(c)] = 1;
    }
}

} // namespace workbench
