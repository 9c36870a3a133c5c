/*
 * Checks how the ladder view lays itself out: which blocks it copies for painting, where it
 * scrolls, and which cells count as selected. The tests set the client size and, where it matters,
 * the cursor and top rows on a LadderViewState, then call Layout, which clamps those rows and
 * fills displayBlocks from the rebuilt ladder. Heights are in pixels: 22 for a text line and 66
 * for a row at zoom 1. The large-program suite shares one ladder that its tests only read, while
 * the small tests build their own.
 */
#include "workbench/LadderViewState.h"

#include "workbench/tests/LadderViewFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace workbench {
namespace {

using model::kNone;

// A program of 16000 steps: 7999 one-row blocks, a two-row block and the
// END row; every hundredth block has a block comment.
class LadderViewStateLargeTest : public ::testing::Test {
protected:
    static constexpr int kClientWidth = 1300;
    // At zoom 1 this holds 600 / 22 = 27 whole text lines, which is nine rows of three lines.
    static constexpr int kClientHeight = 600;

    // Runs once for the suite, because building 16000 instructions for each test would be slow. A
    // test that edited the shared program would change what later tests see.
    static void SetUpTestSuite()
    {
        p_ = new LadderViewProgram;
        std::vector<std::string> texts;
        for (int i = 0; i < 7998; ++i) {
            texts.insert(texts.end(), {"LD X0", "OUT Y0"});
        }
        texts.insert(texts.end(), {"LD X1", "OUT Y1", "OUT Y2", "END"});
        p_->program.Append(texts);
        for (std::uint16_t line = 0; line < 16000; line = static_cast<std::uint16_t>(line + 200)) {
            p_->program.Program().GetLine(line)->SetBlockComment("Block " + std::to_string(line / 2));
        }
        p_->program.Program().GetLine(15996)->SetBlockComment("Last pair");
        p_->Show(4, true);
        // The fixture was constructed without texts and so built nothing; the ladder gets its
        // blocks only here, after the comments and the display flag are in place.
        p_->Rebuild();
    }
    static void TearDownTestSuite()
    {
        delete p_;
        p_ = nullptr;
    }

    LadderViewState LaidOut(float zoom, std::uint16_t top)
    {
        LadderViewState state;
        state.Reset();
        state.SetClientSize(kClientWidth, kClientHeight);
        // The cursor sits on the top row, so Layout has no reason to move the top row to bring the
        // cursor into view.
        state.cursorRow = top;
        state.topRow = top;
        state.Layout(p_->ladder, zoom);
        return state;
    }

    // Lines the display copy covers from the top row: the rows from the
    // top row on, and the comment lines of the blocks that start at or
    // below it.
    static int CoveredLines(const LadderViewState& s, std::size_t entries)
    {
        int lines = 0;
        // Counting starts at the first row of the first copied block, which lies above the top row
        // when the window begins inside a block.
        int row = s.firstDisplayRow;
        for (std::size_t i = 0; i < entries; ++i) {
            const auto& entry = s.displayBlocks[i];
            const int rows = entry.block.rowCount;
            if (row >= s.topRow) {
                lines += LadderViewState::CommentLineOf(p_->ladder, entry.index);
            }
            for (int r = row; r < row + rows; ++r) {
                if (r >= s.topRow) {
                    lines += s.geometry.rowLines;
                }
            }
            row += rows;
        }
        return lines;
    }

    // Created in SetUpTestSuite and deleted in TearDownTestSuite; tests borrow it and do not own
    // it.
    static LadderViewProgram* p_;
};

LadderViewProgram* LadderViewStateLargeTest::p_ = nullptr;

TEST_F(LadderViewStateLargeTest, TheProgramHasItsRowsAndScrollHeight)
{
    ASSERT_EQ(p_->program.Program().GetLineCount(), 16000);
    const LadderViewState s = LaidOut(1.0f, 0);
    int rows = 0;
    int comments = 0;
    for (std::uint16_t b = 0; b < p_->ladder.GetBlockCount(); ++b) {
        rows += ShownRows(p_->ladder, b);
        comments += p_->ladder.GetBlockComment(b).empty() ? 0 : 1;
    }
    EXPECT_EQ(s.totalRows, rows);
    EXPECT_EQ(p_->ladder.GetTotalRows(), rows);
    // The last row can be scrolled up to the window top, so one full client height follows the
    // other rows. With 8001 rows and 81 comments this is 8000 * 66 + 600 + 81 * 22 = 530382.
    EXPECT_EQ(s.scrollHeight, (rows - 1) * s.geometry.rowHeight + kClientHeight + comments * 22);
    EXPECT_EQ(s.visibleLines, kClientHeight / 22);
}

TEST_F(LadderViewStateLargeTest, DisplayCopyCoversTheVisibleLinesAtTopMiddleAndEnd)
{
    const std::uint16_t total = LaidOut(1.0f, 0).totalRows;
    for (const float zoom : {1.0f, 0.5f, 1.5f}) {
        // With 8001 rows the tops are 0, 4000, 7999 and 8000: a commented block, another commented
        // block, the second row of the last pair, and END.
        for (const std::uint16_t top : {std::uint16_t{0}, std::uint16_t(total / 2), std::uint16_t(total - 2),
                                        std::uint16_t(total - 1)}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << " top row " << top);
            const LadderViewState s = LaidOut(zoom, top);
            ASSERT_EQ(s.topRow, top);
            ASSERT_FALSE(s.displayBlocks.empty());

            // The first entry is the block holding the top row.
            std::uint16_t firstRow = 0;
            // A plain walk over the row counts finds the expected block without using the ladder's
            // own row search.
            int row = 0;
            std::uint16_t holding = 0;
            for (std::uint16_t b = 0; b < p_->ladder.GetBlockCount(); ++b) {
                if (top < row + ShownRows(p_->ladder, b)) {
                    holding = b;
                    firstRow = static_cast<std::uint16_t>(row);
                    break;
                }
                row += ShownRows(p_->ladder, b);
            }
            EXPECT_EQ(s.firstDisplayBlock, holding);
            EXPECT_EQ(s.firstDisplayRow, firstRow);
            EXPECT_EQ(s.displayBlocks.front().index, holding);
            for (std::size_t i = 1; i < s.displayBlocks.size(); ++i) {
                EXPECT_EQ(s.displayBlocks[i].index, s.displayBlocks[i - 1].index + 1);
            }

            // Just enough blocks for the visible lines and one more, unless
            // the ladder ends first.
            const int wanted = s.visibleLines + 1;
            const bool reachesEnd = s.displayBlocks.back().index == p_->ladder.GetBlockCount() - 1;
            if (!reachesEnd) {
                EXPECT_GE(CoveredLines(s, s.displayBlocks.size()), wanted);
            }
            // Without its last block the copy must fall short, which proves that no surplus block
            // was copied. In the example above, eight blocks cover 25 lines.
            EXPECT_LT(CoveredLines(s, s.displayBlocks.size() - 1), wanted);
            EXPECT_LE(s.displayBlocks.size(), static_cast<std::size_t>(wanted));
            if (top == total - 1) {
                EXPECT_TRUE(reachesEnd);
                EXPECT_EQ(s.displayBlocks.size(), 1u);
            }
        }
    }
}

TEST_F(LadderViewStateLargeTest, BlockCommentLineShowsAtTheTopOnlyAtTheBlocksFirstRow)
{
    // Block 7998 has two rows and a comment.
    const std::uint16_t total = LaidOut(1.0f, 0).totalRows;
    // The last three rows are the two of block 7998 and END, so this is row 7998, equal to the
    // block number because every earlier block has one row.
    const auto first = static_cast<std::uint16_t>(total - 3);
    ASSERT_EQ(p_->ladder.GetBlockComment(7998), "Last pair");

    const LadderViewState atFirst = LaidOut(1.0f, first);
    EXPECT_EQ(atFirst.firstDisplayBlock, 7998);
    EXPECT_EQ(atFirst.BackBufferSourceY(p_->ladder), 0); // the comment line is at the window top
    const int commentsUpTo = p_->ladder.CountBlockComments(0, 7998);
    // The count includes the block's own comment, which is still visible here, hence the minus
    // one. One row further down that line has gone too, so the position grows by 66 + 22 = 88.
    EXPECT_EQ(atFirst.VerticalScrollPos(p_->ladder), first * 66 + (commentsUpTo - 1) * 22);

    const LadderViewState below = LaidOut(1.0f, static_cast<std::uint16_t>(first + 1));
    EXPECT_EQ(below.firstDisplayBlock, 7998);
    EXPECT_EQ(below.firstDisplayRow, first);
    EXPECT_EQ(below.BackBufferSourceY(p_->ladder), 66 + 22); // row and comment line scrolled off
    EXPECT_EQ(below.VerticalScrollPos(p_->ladder), (first + 1) * 66 + commentsUpTo * 22);
}

TEST_F(LadderViewStateLargeTest, LayoutKeepsTheCursorInTheLadderAndInView)
{
    LadderViewState s;
    s.Reset();
    s.SetClientSize(kClientWidth, kClientHeight);
    // Far beyond the last row, 8000, so both values must be clamped.
    s.cursorRow = 60000;
    s.topRow = 60000;
    s.Layout(p_->ladder, 1.0f);
    EXPECT_EQ(s.cursorRow, s.totalRows - 1);
    EXPECT_EQ(s.topRow, s.totalRows - 1);

    // A cursor far below the top row pulls the top row down until the
    // cursor row ends inside the window.
    s.topRow = 0;
    s.cursorRow = 500;
    s.Layout(p_->ladder, 1.0f);
    EXPECT_GT(s.topRow, 0);
    EXPECT_LE(s.topRow, s.cursorRow);
    // Counts the text lines from a given top row to the cursor row, at three lines a row plus the
    // block comments between.
    const auto lines = [&](std::uint16_t top) {
        std::uint16_t blockFirst = 0;
        const std::uint16_t block = p_->ladder.FindBlockAtRow(0, kNone, top, blockFirst);
        return p_->ladder.RowToLine(top, blockFirst, block, static_cast<std::uint16_t>(s.cursorRow - top), 3);
    };
    EXPECT_LE(lines(s.topRow), s.visibleLines);
    // One row higher would no longer fit, so Layout moved the top row no further than it had to.
    EXPECT_GT(lines(static_cast<std::uint16_t>(s.topRow - 1)), s.visibleLines);
    // The cursor cell is selected.
    EXPECT_TRUE(s.IsCellSelected(s.cursorRow - s.firstDisplayRow, s.cursorColumn));
    EXPECT_FALSE(s.IsCellSelected(s.cursorRow - s.firstDisplayRow, s.cursorColumn + 1));
}

TEST(LadderViewStateTest, ColumnsFollowTheClientWidth)
{
    LadderViewProgram p({"LD X0", "OUT Y0", "END"});
    LadderViewState s;
    s.Reset();
    s.horizontalOffset = 176;
    s.cursorColumn = 5;
    s.SetClientSize(300, 400);
    s.Layout(p.ladder, 1.0f);
    // The cursor column's right edge must stay in the window.
    EXPECT_EQ(s.horizontalOffset, 176);
    // This gives 476 / 88 = 5, less one, so column 4. Column 5 would end at 528, beyond the
    // visible edge at 476, while column 4 ends at 440.
    EXPECT_EQ(s.cursorColumn, (176 + 300) / 88 - 1);

    s.SetClientSize(14 * 88, 400); // wide enough for every column
    s.Layout(p.ladder, 1.0f);
    // With all 14 columns visible there is nothing to scroll, so the old offset of 176 must be
    // dropped.
    EXPECT_EQ(s.horizontalOffset, 0);
    EXPECT_EQ(s.scrollWidth, 14 * 88);
}

TEST(LadderViewStateTest, AProgramOfEndAloneHasOneRow)
{
    LadderViewProgram p({"END"});
    LadderViewState s;
    s.Reset();
    s.SetClientSize(800, 500);
    s.Layout(p.ladder, 1.0f);
    EXPECT_EQ(s.totalRows, 1);
    // A single row still adds its 66 pixels here, although the formula for the large program would
    // give just 500.
    EXPECT_EQ(s.scrollHeight, 500 + 66);
    ASSERT_EQ(s.displayBlocks.size(), 1u);
    EXPECT_EQ(s.displayBlocks[0].block.startStep, 0);
}

TEST(LadderViewStateTest, SelectingACellMarksTheWholeElement)
{
    LadderViewProgram p({"LD X0", "MOV K1 D0", "END"});
    LadderViewState s;
    s.Reset();
    s.SetClientSize(1300, 500);
    s.Layout(p.ladder, 1.0f);
    // Find the box and select one of its cells.
    const model::RungBlock& block = p.ladder.GetBlock(0);
    int boxColumn = 0;
    // View columns are one higher than block cells: view column 1 shows cell 0.
    for (int c = 1; c <= 12; ++c) {
        if (model::ladder::IsElementStart(block.Cell(0, static_cast<std::uint8_t>(c - 1)).kind) &&
            block.Cell(0, static_cast<std::uint8_t>(c - 1)).line == p.program.Program().GetLine(1)) {
            boxColumn = c;
        }
    }
    ASSERT_GT(boxColumn, 1);
    const int cells = p.program.Program().GetCellCount(*p.program.Program().GetLine(1));
    // A box of one cell could not show that the selection spreads.
    ASSERT_GT(cells, 1);
    // Picks the box's last cell, so the selection has to reach back to the element's start.
    s.SelectCell(p.ladder, 0, static_cast<std::uint16_t>(boxColumn + cells - 1));
    for (int c = 0; c <= 12; ++c) {
        EXPECT_EQ(s.IsCellSelected(0, c), c >= boxColumn && c < boxColumn + cells) << c;
    }
    EXPECT_FALSE(s.IsCellSelected(1, boxColumn));
    // A block selection covers every column of its rows.
    s.selectionKind = LadderViewState::kSelectBlocks;
    s.blockSelectionFirstRow = 1;
    s.blockSelectionLastRow = 1;
    EXPECT_FALSE(s.IsCellSelected(0, 3));
    EXPECT_TRUE(s.IsCellSelected(1, 0));
    EXPECT_TRUE(s.IsCellSelected(1, 12));
}

TEST(LadderViewStateTest, AShrunkProgramIsNeverReadPastItsEnd)
{
    LadderViewProgram p;
    std::vector<std::string> texts;
    for (int i = 0; i < 300; ++i) {
        texts.insert(texts.end(), {"LD X0", "OUT Y0"});
    }
    texts.push_back("END");
    p.program.Append(texts);
    p.Rebuild();
    LadderViewState s;
    s.Reset();
    s.SetClientSize(1300, 600);
    // Close to the end of the 301 rows, so the rows kept by the view lie far outside the program
    // once it shrinks.
    s.cursorRow = 290;
    s.topRow = 290;
    s.Layout(p.ladder, 1.0f);
    ASSERT_EQ(s.topRow, 290);

    // Another view deletes most of the program while a repaint is pending.
    ASSERT_TRUE(p.program.Program().DeleteLines(0, 560, false));
    p.Rebuild();
    // The old display copy still holds line pointers from before the deletion, so it must be
    // rebuilt before anything reads through it.
    s.RevalidateForPaint(p.ladder);
    EXPECT_LT(s.topRow, s.totalRows);
    EXPECT_LT(s.cursorRow, s.totalRows);
    // Holds the addresses of the surviving lines. Cell pointers are only looked up here and not
    // followed, so a stale one fails the test without being read.
    std::set<const model::InsLine*> lines;
    for (std::uint16_t i = 0; i < p.program.Program().GetLineCount(); ++i) {
        lines.insert(p.program.Program().GetLine(i));
    }
    ASSERT_FALSE(s.displayBlocks.empty());
    for (const auto& entry : s.displayBlocks) {
        EXPECT_LT(entry.index, p.ladder.GetBlockCount());
        EXPECT_LE(entry.block.lastLine, p.program.Program().GetLineCount() - 1);
        for (std::uint8_t r = 0; r < entry.block.rowCount; ++r) {
            for (std::uint8_t c = 0; c < 12; ++c) {
                const model::LadderCell& cell = entry.block.Cell(r, c);
                if (cell.line != nullptr) {
                    EXPECT_TRUE(lines.count(cell.line) == 1) << "a cell points past the program";
                }
            }
        }
    }
}

} // namespace
} // namespace workbench
