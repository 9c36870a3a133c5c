// The ladder block store: cells and their ownership, pending edit blocks and
// the head block, and the row and display-line walks the ladder view uses.

#include "model/LadderModel.h"

#include "model/CommandStateTable.h"
#include "model/LadderRebuild.h"
#include "model/tests/LadderTestProgram.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace model {

namespace {

namespace CellKind = ladder::CellKind;

TEST(LadderCellTest, VerticalMarksComeAndGo)
{
    // Adding a vertical to a kind that already has one leaves it alone, as does removing one that
    // is not there: 0 becomes 2 and 2 stays 2, while 2 goes back to 0 and 0 stays 0. Kind 6 has no
    // second form, so both calls return it unchanged.
    struct Case {
        std::uint8_t kind, added, removed;
    };
    const Case cases[] = {
        {0, 2, 0}, {1, 3, 1}, {2, 2, 0},  {3, 3, 1}, {4, 5, 4},   {5, 5, 4},
        {6, 6, 6}, {7, 9, 7}, {8, 10, 8}, {9, 9, 7}, {10, 10, 8},
    };
    for (const Case& c : cases) {
        // The kind is cast to int for the failure message because a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(CLadderModel::AddVertical(c.kind), c.added) << int(c.kind);
        EXPECT_EQ(CLadderModel::RemoveVertical(c.kind), c.removed) << int(c.kind);
    }
}

TEST(LadderCellTest, BlockStoresOnlyTheRowsWritten)
{
    RungBlock block;
    EXPECT_EQ(block.StoredRows(), 0);
    EXPECT_EQ(std::as_const(block).Cell(47, 11), LadderCell{}); // reading never makes room
    EXPECT_EQ(block.StoredRows(), 0);
    // The non-const Cell makes room up to the row it is asked for, so touching row 2 stores rows 0
    // to 2, three in all, although rows 0 and 1 were not written.
    block.Cell(2, 3).kind = CellKind::kLine;
    EXPECT_EQ(block.StoredRows(), 3);
    // Only row 0 is kept. Row 2 is then read through the const overload, which gives an empty cell
    // for a row inside the limits that is not stored.
    block.KeepRows(1);
    EXPECT_EQ(std::as_const(block).Cell(2, 3), LadderCell{});
    // A block takes rows 0 to 47 and columns 0 to 11. An index outside these throws instead of
    // growing the storage.
    EXPECT_THROW(block.Cell(48, 0), std::out_of_range);
    EXPECT_THROW(block.Cell(0, 12), std::out_of_range);
}

TEST(LadderCellTest, CopyBlockOwnsCopiesAndFreeBlockReleasesThem)
{
    const LadderTestProgram program;
    ASSERT_TRUE(program.Loaded());
    RungBlock source;
    // Parses the text into a new line, hands the line to the source block and returns the plain
    // pointer for use in a cell. The parse is checked with EXPECT because gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    auto makeLine = [&](const char* text) {
        auto line = std::make_unique<InsLine>();
        EXPECT_EQ(program.Sys().ParseInsLine(text, *line, true), inssys::LineResult::kParsed) << text;
        line->SetBlockComment("note");
        return source.AdoptLine(std::move(line));
    };
    source.startStep = 12;
    source.rowCount = 2;
    source.firstLine = 3;
    source.lastLine = 7;
    source.state = ladder::BlockState::kUnderEdit;
    source.LabelCell(0) = LadderCell{CellKind::kElement, makeLine("P0"), 0};
    // A three-cell box is one adopted line whose address stands in the element cell and in both
    // continuation cells. Five cells of this block therefore hold a line pointer, yet the block
    // owns three lines: the label, the box and the AND.
    InsLine* box = makeLine("MOV K10 D0");
    source.Cell(0, 3) = LadderCell{CellKind::kElement, box, 0};
    source.Cell(0, 4) = LadderCell{CellKind::kContinuation, box, 0};
    source.Cell(0, 5) = LadderCell{CellKind::kContinuation, box, 0};
    source.Cell(0, 11) = LadderCell{CellKind::kConnectorOut, nullptr, 4};
    source.Cell(1, 0) = LadderCell{CellKind::kConnectorIn, nullptr, 4};
    source.Cell(1, 1) = LadderCell{CellKind::kElementVertical, makeLine("AND X1"), 0};
    ASSERT_EQ(source.OwnedLineCount(), 3u);

    RungBlock copy;
    CLadderModel::CopyBlock(copy, source);
    EXPECT_EQ(copy.startStep, 12);
    EXPECT_EQ(copy.rowCount, 2);
    EXPECT_EQ(copy.firstLine, 3);
    EXPECT_EQ(copy.lastLine, 7);
    EXPECT_EQ(copy.state, ladder::BlockState::kUnderEdit);
    EXPECT_EQ(LadderPicture(program.Sys(), copy), LadderPicture(program.Sys(), source));
    // The label comes first, then the twelve cells: three empty, the element at index 3, two
    // continuation marks, five empty and the outgoing connector 4 at index 11.
    EXPECT_EQ(LadderRowText(program.Sys(), copy, 0), "[P0] . . . [MOV K10 D0] ~ ~ . . . . . >4");
    const InsLine* copiedBox = copy.Cell(0, 3).line;
    // The addresses must differ while the contents match. A shared address would leave the copy
    // pointing at a line that goes away when the source is freed.
    EXPECT_NE(copiedBox, box);
    EXPECT_EQ(*copiedBox, *box);
    EXPECT_EQ(copy.Cell(0, 4).line, copiedBox); // continuation cells share the copy
    EXPECT_EQ(copy.Cell(0, 5).line, copiedBox);
    EXPECT_NE(copy.LabelCell(0).line, source.LabelCell(0).line);
    EXPECT_EQ(copy.Cell(0, 11).connector, 4);
    EXPECT_EQ(copy.OwnedLineCount(), 3u); // one copy per element, none per continuation cell

    // A display copy points at the lines of the block it shows and owns
    // none. A block cannot be copied otherwise: a plain copy would silently
    // share its source's lines.
    static_assert(!std::is_copy_constructible_v<RungBlock> && !std::is_copy_assignable_v<RungBlock>);
    // The display copy borrows its line pointers, so they are good only while the block it was
    // made from keeps its lines. Nothing reads its cells after that block is freed below.
    const RungBlock display = copy.DisplayCopy();
    EXPECT_EQ(display.startStep, copy.startStep);
    EXPECT_EQ(display.rowCount, copy.rowCount);
    EXPECT_EQ(display.state, copy.state);
    EXPECT_EQ(LadderPicture(program.Sys(), display), LadderPicture(program.Sys(), copy));
    EXPECT_EQ(display.Cell(0, 3).line, copiedBox);
    EXPECT_EQ(display.OwnedLineCount(), 0u);

    CLadderModel::FreeBlock(source); // the sanitizer build checks no line is lost or freed twice
    CLadderModel::FreeBlock(copy);
    // The cell is read through as_const on purpose: the non-const overload would make room for row
    // 0, and the check for zero stored rows that follows would fail.
    EXPECT_EQ(std::as_const(copy).Cell(0, 3), LadderCell{});
    EXPECT_EQ(copy.StoredRows(), 0);
    EXPECT_EQ(copy.OwnedLineCount(), 0u);
    EXPECT_EQ(source.OwnedLineCount(), 0u);
}

// A model with ladder blocks of the given row counts.
class LadderModelRowsTest : public ::testing::Test {
protected:
    void SetUp() override { model_.Reset(&host_); }

    void Blocks(const std::vector<std::uint8_t>& rows)
    {
        // Only the row counts are filled in. The row walks need no more than these, so the blocks
        // hold no cells unless a test writes some.
        model_.SetBlockCount(static_cast<std::uint16_t>(rows.size()));
        for (std::size_t b = 0; b < rows.size(); ++b) {
            model_.GetBlock(static_cast<std::uint16_t>(b)).rowCount = rows[b];
        }
    }
    // Pending edit block p standing for blocks first..last.
    void Pending(std::uint8_t p, std::uint16_t first, std::uint16_t last, std::uint8_t rows,
                 const std::string& comment = {})
    {
        // A first of kNone makes this the head block. With last also kNone it stands for no ladder
        // block at all; with a real last it is the head block merged with blocks 0 to last.
        model_.GetPendingRange(p) = CLadderModel::PendingRange{first, last};
        model_.GetPendingBlock(p).rowCount = rows;
        model_.GetPendingComment(p) = comment;
        // The blocks in the range are marked as under edit, since that state goes together with
        // the pending range. A range that starts at the head has no block index to begin with, so
        // marking starts at block 0.
        if (last != kNone) {
            for (std::uint32_t b = first == kNone ? 0 : first; b <= last; ++b) {
                model_.GetBlock(static_cast<std::uint16_t>(b)).state = ladder::BlockState::kUnderEdit;
            }
        }
        // The count is raised to cover slot p but not lowered, so filling an earlier slot again
        // keeps the later ones in use.
        model_.SetPendingCount(
            std::max<std::uint8_t>(model_.GetPendingCount(), static_cast<std::uint8_t>(p + 1)));
        // Pending blocks show only while the host reports the program as unconverted, so without
        // this the rows set above would not be counted.
        host_.converted = false;
    }

    // Declared before the model so that it is destroyed after it; the model holds the host's
    // address from Reset onwards.
    FakeLadderHost host_;
    CLadderModel model_;
};

TEST_F(LadderModelRowsTest, HeadBlockRowsOnlyWhileUnconverted)
{
    Blocks({2, 1});
    EXPECT_EQ(model_.GetHeadBlockRows(), 0);
    Pending(0, kNone, kNone, 3);
    EXPECT_EQ(model_.GetHeadBlockRows(), 3);
    host_.converted = true;
    EXPECT_EQ(model_.GetHeadBlockRows(), 0);
    host_.converted = false;
    // The head block is recognised by its range starting at kNone, not by sitting in slot 0. Once
    // the range starts at block 1, its three rows no longer count as head rows.
    model_.GetPendingRange(0).first = 1; // pending block 0 stands for a ladder block
    EXPECT_EQ(model_.GetHeadBlockRows(), 0);
}

TEST_F(LadderModelRowsTest, HeadBlockComesBeforeBlockZero)
{
    // With the three head rows in front, the head has rows 0 to 2, block 0 rows 3 to 6, block 1
    // rows 7 and 8, and block 2 row 9.
    Blocks({4, 2, 1});
    Pending(0, kNone, kNone, 3);
    std::uint16_t firstRow = 99;
    EXPECT_EQ(model_.FindBlockAtRow(0, kNone, 2, firstRow), kNone);
    EXPECT_EQ(firstRow, 0);
    EXPECT_EQ(model_.FindBlockAtRow(0, kNone, 3, firstRow), 0);
    EXPECT_EQ(firstRow, 3);
    EXPECT_EQ(model_.FindBlockAtRow(0, kNone, 7, firstRow), 1);
    EXPECT_EQ(firstRow, 7);
    // The result for a row past the end is the same value as for block 0, so a caller that needs
    // to tell them apart has to compare the row with the ladder's total first.
    EXPECT_EQ(model_.FindBlockAtRow(0, kNone, 10, firstRow), 0); // past the last block

    std::uint16_t lastRow = 0;
    // The range is given in ladder rows, so the head's rows shift it even when the range asked for
    // starts at block 0.
    model_.GetBlockRowRange(0, 0, firstRow, lastRow);
    EXPECT_EQ(firstRow, 3);
    EXPECT_EQ(lastRow, 3 + 4 - 1);
    model_.GetBlockRowRange(kNone, 2, firstRow, lastRow);
    EXPECT_EQ(firstRow, 0);
    EXPECT_EQ(lastRow, 9);
    model_.GetBlockRowRange(kNone, kNone, firstRow, lastRow);
    EXPECT_EQ(lastRow, 2);
    // Both ends are included and kNone as the first end means the head block: 3 + 4 + 2 + 1 = 10.
    // A range that ends at the head but starts at block 1 runs backwards and sums to 0.
    EXPECT_EQ(model_.SumBlockRows(kNone, 2), 10);
    EXPECT_EQ(model_.SumBlockRows(kNone, kNone), 3);
    EXPECT_EQ(model_.SumBlockRows(1, kNone), 0);
}

TEST_F(LadderModelRowsTest, PendingBlockCountsItsRowsAtTheFirstBlockOfItsRange)
{
    Blocks({1, 1, 1, 1, 2, 3, 4, 1});
    // Blocks 4 to 6 have 2 + 3 + 4 = 9 rows of their own, which are hidden. Block 4 answers for
    // all ten pending rows and blocks 5 and 6 for none, so a sum over part of the range depends on
    // whether its first block is included.
    Pending(0, 4, 6, 10);
    EXPECT_EQ(model_.FindEditBlock(5), 0);
    EXPECT_EQ(model_.SumBlockRows(4, 4), 10);
    EXPECT_EQ(model_.SumBlockRows(5, 6), 0);
    EXPECT_EQ(model_.SumBlockRows(0, 7), 4 + 10 + 1);
    std::uint16_t firstRow = 0;
    // Four single rows come first, so the pending block covers rows 4 to 13 and block 7 starts at
    // row 14.
    EXPECT_EQ(model_.FindBlockAtRow(0, 0, 13, firstRow), 4);
    EXPECT_EQ(firstRow, 4);
    EXPECT_EQ(model_.FindBlockAtRow(0, 0, 14, firstRow), 7);
    EXPECT_EQ(firstRow, 14);

    // The slots need not follow the ladder's order: slot 1 stands for a block that lies before
    // those of slot 0. The sum becomes 1 for block 0, 2 for the pending rows, 2 for blocks 2 and
    // 3, then 10 and 1.
    Pending(1, 1, 1, 2);
    EXPECT_EQ(model_.FindEditBlock(1), 1);
    EXPECT_EQ(model_.FindEditBlock(6), 0);
    EXPECT_EQ(model_.SumBlockRows(0, 7), 1 + 2 + 2 + 10 + 1);
}

TEST_F(LadderModelRowsTest, HeadBlockMergedWithBlocksShowsItsRowsOnce)
{
    Blocks({2, 2, 1});
    // The five pending rows take the place of the four rows of blocks 0 and 1, so rows 0 to 4 are
    // answered with kNone and row 5 is the single row of block 2.
    Pending(0, kNone, 1, 5);
    EXPECT_EQ(model_.GetHeadBlockRows(), 5);
    EXPECT_EQ(model_.SumBlockRows(kNone, 2), 5 + 1);
    std::uint16_t firstRow = 0;
    EXPECT_EQ(model_.FindBlockAtRow(0, kNone, 4, firstRow), kNone);
    EXPECT_EQ(model_.FindBlockAtRow(0, kNone, 5, firstRow), 2);
}

TEST_F(LadderModelRowsTest, GetCellFindsTheFirstCellOfAnElement)
{
    Blocks({1, 2});
    // The cells only point at this line and the block has not adopted it, so freeing the model's
    // blocks leaves it alone.
    InsLine element;
    RungBlock& block = model_.GetBlock(1);
    block.Cell(1, 3) = LadderCell{CellKind::kElement, &element, 0};
    block.Cell(1, 4) = LadderCell{CellKind::kContinuation, &element, 0};
    block.Cell(1, 5) = LadderCell{CellKind::kContinuation, &element, 0};
    block.LabelCell(1) = LadderCell{CellKind::kLine, nullptr, 0};
    std::uint16_t column = 0;
    // Ladder columns count the label as 0, so cell index 3 is column 4. Row 2 is the second row of
    // block 1. Asking for column 5 lands on a continuation cell; the call steps back to the
    // element's first cell and reports its column, 4.
    EXPECT_EQ(&model_.GetCell(0, 0, 2, 5, column), &block.Cell(1, 3));
    EXPECT_EQ(column, 4);
    EXPECT_EQ(&model_.GetCell(0, 0, 2, 0, column), &block.LabelCell(1));
    EXPECT_EQ(column, 0);
    EXPECT_EQ(model_.GetCell(0, 0, 2, 7, column).kind, CellKind::kEmpty);
    EXPECT_EQ(column, 7);
    EXPECT_EQ(model_.GetCell(0, 0, 3, 4, column), LadderCell{}); // past the ladder
    EXPECT_EQ(model_.GetCell(0, 0, 2, 13, column), LadderCell{});

    // A block under edit shows its pending edit block.
    Pending(0, 1, 1, 2);
    // Row 1 of the pending block is ladder row 2, the place where block 1 still holds its element.
    // Getting a line cell shows that the pending block's cells hide the block's own.
    model_.GetPendingBlock(0).Cell(1, 3).kind = CellKind::kLine;
    EXPECT_EQ(model_.GetCell(0, 0, 2, 4, column).kind, CellKind::kLine);
}

TEST_F(LadderModelRowsTest, RowsPastTheLadderShowNoCells)
{
    // Block 0 holds a three-cell element in columns 2..4; the ladder has rows 0..2.
    Blocks({2, 1});
    InsLine element;
    RungBlock& block = model_.GetBlock(0);
    block.Cell(0, 1) = LadderCell{CellKind::kElement, &element, 0};
    block.Cell(0, 2) = LadderCell{CellKind::kContinuation, &element, 0};
    block.Cell(0, 3) = LadderCell{CellKind::kContinuation, &element, 0};
    block.LabelCell(0) = LadderCell{CellKind::kElement, &element, 0};
    std::uint16_t column = 0;
    // These start at a value no span here can have, so the zeros checked below have to come from
    // the first call that writes them.
    std::uint16_t before = 9;
    std::uint16_t after = 9;
    // The same column inside the ladder does find the element. This makes sure that the empty
    // results below come from the row being too large and not from a ladder without cells.
    ASSERT_EQ(&model_.GetCell(0, 0, 0, 3, column), &block.Cell(0, 1));
    for (const std::uint16_t row : {3, 4}) {
        for (const std::uint16_t col : {0, 2, 3}) {
            EXPECT_EQ(model_.GetCell(0, 0, row, col, column), LadderCell{}) << row << " " << col;
            model_.GetInsCellSpan(0, 0, row, col, before, after);
            EXPECT_EQ(before, 0) << row << " " << col;
            EXPECT_EQ(after, 0) << row << " " << col;
        }
    }
    // A walk started at a later block ends past the ladder the same way.
    EXPECT_EQ(model_.GetCell(2, 1, 3, 2, column), LadderCell{});
}

TEST_F(LadderModelRowsTest, RowLinesFollowTheCommentDisplay)
{
    struct Case {
        std::array<bool, 5> flags;
        std::uint8_t deviceRows, outputRows, lines;
    };
    // A row takes 3 lines. The third flag adds the device rows, 3 + 2 = 5; the fourth raises the
    // height to at least the output rows plus one, so 4 outputs give 5 and 1 output still gives 3.
    // The first flag adds one line unless the second is set too. The fifth adds nothing here, as
    // block comments take lines per block, not per row.
    const Case cases[] = {
        {{false, false, false, false, false}, 3, 4, 3}, {{false, false, true, false, false}, 2, 4, 5},
        {{false, false, false, true, false}, 3, 4, 5},  {{false, false, false, true, false}, 3, 1, 3},
        {{true, false, true, true, false}, 3, 4, 7}, // 3 + 3, max(6, 4 + 1), machine names beside
        {{true, true, true, true, false}, 3, 4, 6},  // machine names replace the device text
        {{true, false, false, false, true}, 3, 4, 4},
    };
    for (const Case& c : cases) {
        host_.flags = c.flags;
        host_.deviceRows = c.deviceRows;
        host_.outputRows = c.outputRows;
        EXPECT_EQ(model_.GetRowLines(), c.lines);
    }
}

// Walks over a built program: block 0 of 2 rows, block 1 of 3 rows with a
// block comment, block 2 (END) of 1 row; 3 display lines per row.
class LadderModelLinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_.Append({"LD X0", "OUT Y0", "OUT Y1",           // block 0
                         "LD X1", "OUT Y2", "OUT Y3", "OUT Y4", // block 1
                         "END"});
        program_.Program().GetLine(3)->SetBlockComment("Pump");
        host_.program = &program_.Program();
        // Lets block comments take up a display line, which the line walks below count on.
        // Together with the comment this gives 6 rows of 3 lines plus 1, 19 lines in all.
        host_.flags[4] = true;
        model_.Reset(&host_);
        LadderRebuild rebuild(program_.Program());
        // The blocks are built after Reset, because Reset empties the block table. The checks that
        // follow are fatal, and gtest skips the test body when SetUp fails that way.
        ASSERT_EQ(rebuild.BuildBlocks(model_), BlocksResult::kBuilt);
        ASSERT_EQ(model_.GetBlockCount(), 3);
        ASSERT_EQ(model_.GetBlock(0).rowCount, 2);
        ASSERT_EQ(model_.GetBlock(1).rowCount, 3);
    }

    // The walks take the row height as an argument, so their expected values do not depend on what
    // GetRowLines would give for this host.
    static constexpr std::uint16_t kHeight = 3;
    LadderTestProgram program_;
    FakeLadderHost host_;
    CLadderModel model_;
};

TEST_F(LadderModelLinesTest, BlockCommentsComeFromTheMarkedLine)
{
    EXPECT_EQ(model_.GetBlockComment(0), "");
    EXPECT_EQ(model_.GetBlockComment(1), "Pump");
    EXPECT_EQ(model_.GetBlockComment(kNone), "");
    EXPECT_EQ(model_.CountBlockComments(kNone, 2), 1);
    EXPECT_EQ(model_.CountBlockComments(0, 0), 0);
    // An end of kNone lies before block 0, so the range is empty.
    EXPECT_EQ(model_.CountBlockComments(0, kNone), 0);
    // The flag governs whether comments are counted as display lines, not whether they exist: the
    // count drops to 0 while the text can still be fetched.
    host_.flags[4] = false;
    EXPECT_EQ(model_.CountBlockComments(0, 2), 0);
    EXPECT_EQ(model_.GetBlockComment(1), "Pump");
}

TEST_F(LadderModelLinesTest, BlockUnderEditShowsThePendingComment)
{
    model_.GetBlock(1).state = ladder::BlockState::kUnderEdit;
    model_.GetBlock(2).state = ladder::BlockState::kUnderEdit;
    model_.GetPendingRange(0) = CLadderModel::PendingRange{1, 2};
    model_.GetPendingComment(0) = "Edited";
    model_.SetPendingCount(1);
    host_.converted = false;
    EXPECT_EQ(model_.GetBlockComment(1), "Edited");
    // The comment is reported at the first block of the range. Block 2 gives an empty text so that
    // the walks do not count the same comment line twice.
    EXPECT_EQ(model_.GetBlockComment(2), "");
}

TEST_F(LadderModelLinesTest, OpeningBlocksForEditCopiesTheirRowsIntoAPendingBlock)
{
    ASSERT_TRUE(model_.OpenEditBlock(1, 2));
    EXPECT_EQ(model_.GetPendingCount(), 1);
    const RungBlock& pending = model_.GetPendingBlock(0);
    EXPECT_EQ(pending.rowCount, 4); // 3 rows of block 1 and the END row
    EXPECT_EQ(pending.startStep, model_.GetBlock(1).startStep);
    EXPECT_EQ(pending.state, ladder::BlockState::kUnderEdit);
    EXPECT_EQ(model_.GetPendingRange(0).first, 1);
    EXPECT_EQ(model_.GetPendingRange(0).last, 2);
    EXPECT_EQ(model_.GetPendingComment(0), "Pump");
    EXPECT_EQ(model_.GetBlock(0).state, ladder::BlockState::kNormal);
    EXPECT_EQ(model_.GetBlock(1).state, ladder::BlockState::kUnderEdit);
    EXPECT_EQ(model_.GetBlock(2).state, ladder::BlockState::kUnderEdit);
    EXPECT_FALSE(host_.converted);
    // Opening a block also marks the program as unconverted and sets the state of the convert
    // command to 1, so both change along with the pending block.
    EXPECT_EQ(host_.commandStates[Cmd::kConvert], 1);

    // Deep copies: the pending block owns lines equal to the program's, not
    // the program's own lines.
    const RungBlock& source = model_.GetBlock(1);
    for (std::uint8_t r = 0; r < 3; ++r) {
        for (std::uint8_t i = 0; i < ladder::kColumns; ++i) {
            const LadderCell& copy = pending.Cell(r, i);
            const LadderCell& original = source.Cell(r, i);
            EXPECT_EQ(copy.kind, original.kind);
            // Only the cells where an element starts are compared by line. A continuation cell
            // repeats the pointer of its element, and other kinds may have no line to follow.
            if (ladder::IsElementStart(original.kind)) {
                ASSERT_NE(copy.line, nullptr);
                EXPECT_NE(copy.line, original.line);
                EXPECT_EQ(*copy.line, *original.line);
            }
        }
    }
    EXPECT_GT(pending.OwnedLineCount(), 0u);
    // Block 1 fills rows 0 to 2 of the pending block, so row 0 of the END block lands on row 3.
    EXPECT_EQ(pending.Cell(3, 11).kind, model_.GetBlock(2).Cell(0, 11).kind); // END follows
    EXPECT_THROW(model_.OpenEditBlock(2, 2), std::logic_error);               // already under edit
    EXPECT_THROW(model_.OpenEditBlock(0, 3), std::out_of_range);
}

TEST_F(LadderModelLinesTest, EditBlocksAreRefusedBeyondTheirLimits)
{
    // Eight pending blocks: the ninth open changes nothing.
    RungBlock buffer;
    buffer.rowCount = 1;
    // All eight slots are filled with blocks that stand for no ladder block, so no block is marked
    // as under edit and the refusal below can come only from the full table.
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(model_.AddEditBlock(buffer, kNone, kNone, kNone, "")) << i;
    }
    EXPECT_FALSE(model_.OpenEditBlock(0, 0));
    EXPECT_FALSE(model_.AddEditBlock(buffer, kNone, kNone, kNone, ""));
    EXPECT_EQ(model_.GetPendingCount(), 8);
    // The refusal has to come before the block is marked. A block left under edit without a
    // pending block to stand for it would break the pairing the walks rely on.
    EXPECT_EQ(model_.GetBlock(0).state, ladder::BlockState::kNormal);
    while (model_.GetPendingCount() > 0) {
        // The later blocks move down on each removal, so slot 0 is in use as long as the count is
        // above zero.
        model_.RemoveEditBlock(0);
    }

    // Blocks whose rows together pass 48 are not merged.
    model_.GetBlock(0).rowCount = 46;
    EXPECT_FALSE(model_.OpenEditBlock(0, 1));
    EXPECT_EQ(model_.GetPendingCount(), 0);
    EXPECT_EQ(model_.GetBlock(1).state, ladder::BlockState::kNormal);
    model_.GetBlock(0).rowCount = 45;
    EXPECT_TRUE(model_.OpenEditBlock(0, 1));
    EXPECT_EQ(model_.GetPendingBlock(0).rowCount, 48);
}

TEST_F(LadderModelLinesTest, RemovingAnEditBlockMovesTheLaterOnesDown)
{
    RungBlock head;
    head.rowCount = 2;
    head.Cell(1, 0).kind = CellKind::kLine;
    // After these three calls slot 0 holds the head block, slot 1 block 0 and slot 2 block 1.
    // Removing slot 1 must bring the range, comment and rows of block 1 down together.
    ASSERT_TRUE(model_.AddEditBlock(head, kNone, kNone, kNone, ""));
    ASSERT_TRUE(model_.OpenEditBlock(0, 0));
    ASSERT_TRUE(model_.OpenEditBlock(1, 1));
    EXPECT_EQ(model_.GetPendingBlock(0).startStep, kNone);
    EXPECT_EQ(model_.GetPendingBlock(0).Cell(1, 0).kind, CellKind::kLine);
    EXPECT_EQ(model_.GetHeadBlockRows(), 2);

    model_.RemoveEditBlock(1);
    EXPECT_EQ(model_.GetPendingCount(), 2);
    EXPECT_EQ(model_.GetPendingRange(1).first, 1);
    EXPECT_EQ(model_.GetPendingComment(1), "Pump");
    EXPECT_EQ(model_.GetPendingBlock(1).rowCount, 3);
    // The slot that became free is cleared as well. A range left there would still name block 1,
    // and lines left there would have two owners or none in use.
    EXPECT_EQ(model_.GetPendingRange(2).first, kNone);
    EXPECT_EQ(model_.GetPendingBlock(2).OwnedLineCount(), 0u);
    EXPECT_THROW(model_.RemoveEditBlock(2), std::out_of_range);
}

TEST_F(LadderModelLinesTest, EmptyCommentOnTheMarkedLineAddsNoCommentLine)
{
    // The comment is changed without building the blocks again, so the counts show that the model
    // takes the text from the program line at the time of the call. Row 2 then ends at 3 x 3 = 9
    // instead of 10.
    program_.Program().GetLine(3)->SetBlockComment("");
    EXPECT_EQ(model_.CountBlockComments(0, 2), 0);
    EXPECT_EQ(model_.RowToLine(0, 0, kNone, 2, kHeight), 9);
}

TEST_F(LadderModelLinesTest, LineToRowCountsCommentLinesAsTheRowBelow)
{
    // Lines 1-6 rows 0-1, line 7 the comment, lines 8-16 rows 2-4, 17-19 row 5.
    const std::pair<std::uint16_t, std::uint16_t> cases[] = {
        {1, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 2}, {8, 2}, {16, 4}, {17, 5}, {19, 5}, {20, kNone},
    };
    for (const auto& [line, row] : cases) {
        EXPECT_EQ(model_.LineToRow(0, 0, kNone, line, kHeight), row) << line;
    }
    // From the first row of the commented block its comment line comes first.
    EXPECT_EQ(model_.LineToRow(2, 2, 1, 1, kHeight), 0);
    EXPECT_EQ(model_.LineToRow(2, 2, 1, 5, kHeight), 1);
    // From its second row the comment has scrolled off.
    EXPECT_EQ(model_.LineToRow(3, 2, 1, 4, kHeight), 1);
}

TEST_F(LadderModelLinesTest, RowToLineEndsAtTheRowsLastLine)
{
    const std::pair<std::uint16_t, std::uint16_t> cases[] = {
        {0, 3}, {1, 6}, {2, 10}, {4, 16}, {5, 19}, {6, kNone},
    };
    for (const auto& [row, line] : cases) {
        EXPECT_EQ(model_.RowToLine(0, 0, kNone, row, kHeight), line) << row;
    }
    // Offset 0 from the first row of block 1 takes in the comment line, 1 + 3 = 4. Starting one
    // row lower leaves the row's own 3 lines.
    EXPECT_EQ(model_.RowToLine(2, 2, 1, 0, kHeight), 4);
    EXPECT_EQ(model_.RowToLine(3, 2, 1, 0, kHeight), 3);
}

TEST_F(LadderModelLinesTest, FindBlockAtLineGivesTheBlockHoldingTheLine)
{
    const std::pair<std::uint16_t, std::uint16_t> cases[] = {
        {1, 0}, {6, 0}, {7, 1}, {16, 1}, {17, 2}, {500, 2},
    };
    for (const auto& [lines, block] : cases) {
        EXPECT_EQ(model_.FindBlockAtLine(0, 0, kNone, lines, kHeight), block) << lines;
    }
    EXPECT_EQ(model_.FindBlockAtLine(3, 2, 1, 6, kHeight), 1);
    EXPECT_EQ(model_.FindBlockAtLine(3, 2, 1, 7, kHeight), 2);
}

TEST_F(LadderModelLinesTest, LineToRowBackwardCountsRowsAboveTheTop)
{
    // From the END row (row 5): above it 3 rows of block 1, its comment line,
    // then 2 rows of block 0.
    const std::pair<std::uint16_t, std::uint16_t> cases[] = {
        {2, 0}, {3, 1}, {9, 3}, {10, 3}, {13, 4}, {15, 4}, {16, 5}, {17, kNone}, {40, kNone},
    };
    for (const auto& [lines, rows] : cases) {
        EXPECT_EQ(model_.LineToRowBackward(5, 5, 2, lines, kHeight), rows) << lines;
    }
    // With the top row inside block 1 its comment line lies above the view.
    EXPECT_EQ(model_.LineToRowBackward(3, 2, 1, 3, kHeight), 1);
    // Row 2 takes 3 lines and the comment 1, so the remaining 2 lines are too few for row 1. The
    // seventh line completes it.
    EXPECT_EQ(model_.LineToRowBackward(3, 2, 1, 6, kHeight), 1);
    EXPECT_EQ(model_.LineToRowBackward(3, 2, 1, 7, kHeight), 2);
    // With the top row on the block's first row the comment is in view.
    EXPECT_EQ(model_.LineToRowBackward(2, 2, 1, 3, kHeight), 1);
}

TEST_F(LadderModelLinesTest, CommentLinesMetWhileCoveringRows)
{
    // The arguments are the block, the row within it counted from 1, and the number of rows to
    // cover. Two rows stay inside block 0; the third is the first row of block 1 and brings in its
    // comment.
    EXPECT_EQ(model_.CountCommentLines(0, 1, 2), 0);
    EXPECT_EQ(model_.CountCommentLines(0, 1, 3), 1);
    EXPECT_EQ(model_.CountCommentLines(kNone, 1, 6), 1);
    EXPECT_EQ(model_.CountCommentLines(1, 1, 1), 1);
    EXPECT_EQ(model_.CountCommentLines(1, 2, 1), 0); // its first row is above the view
}

TEST_F(LadderModelLinesTest, PendingBlockStandsForItsRangeInTheWalks)
{
    // Blocks 0 and 1 merged into one pending edit block of 4 rows.
    model_.GetBlock(0).state = ladder::BlockState::kUnderEdit;
    // Both blocks are marked by hand, since filling in the range and the count alone does not set
    // the state of the blocks it covers.
    model_.GetBlock(1).state = ladder::BlockState::kUnderEdit;
    model_.GetPendingRange(0) = CLadderModel::PendingRange{0, 1};
    model_.GetPendingBlock(0).rowCount = 4;
    model_.GetPendingComment(0) = "Edit";
    model_.SetPendingCount(1);
    host_.converted = false;
    // Line 1 the comment, lines 2-13 rows 0-3, lines 14-16 the END row.
    EXPECT_EQ(model_.RowToLine(0, 0, kNone, 3, kHeight), 13);
    EXPECT_EQ(model_.RowToLine(0, 0, kNone, 4, kHeight), 16);
    EXPECT_EQ(model_.LineToRow(0, 0, kNone, 1, kHeight), 0);
    EXPECT_EQ(model_.LineToRow(0, 0, kNone, 14, kHeight), 4);
    EXPECT_EQ(model_.FindBlockAtLine(0, 0, kNone, 14, kHeight), 2);
    // Only "Edit" counts: block 1 still has its own comment on the program line, but the pending
    // block hides it.
    EXPECT_EQ(model_.CountCommentLines(0, 1, 5), 1);
    EXPECT_EQ(model_.CountBlockComments(0, 2), 1);
    // Above the END row lie four pending rows and their comment, 4 x 3 + 1 = 13 lines, so a
    // fourteenth runs past the top.
    EXPECT_EQ(model_.LineToRowBackward(4, 4, 2, 13, kHeight), 4);
    EXPECT_EQ(model_.LineToRowBackward(4, 4, 2, 14, kHeight), kNone);
    std::uint16_t firstRow = 0;
    EXPECT_EQ(model_.FindBlockAtRow(0, kNone, 4, firstRow), 2);
    EXPECT_EQ(firstRow, 4);
}

TEST_F(LadderModelLinesTest, HeadBlockStartsTheWalks)
{
    model_.GetPendingRange(0) = CLadderModel::PendingRange{kNone, kNone};
    model_.GetPendingBlock(0).rowCount = 2;
    model_.SetPendingCount(1);
    host_.converted = false;
    EXPECT_EQ(model_.FindBlockAtLine(0, 0, kNone, 6, kHeight), kNone);
    EXPECT_EQ(model_.FindBlockAtLine(0, 0, kNone, 7, kHeight), 0);
    EXPECT_EQ(model_.LineToRow(0, 0, kNone, 7, kHeight), 2);
    EXPECT_EQ(model_.LineToRowBackward(2, 2, 0, 6, kHeight), 2);
    EXPECT_EQ(model_.LineToRowBackward(2, 2, 0, 7, kHeight), kNone);
    // Converted: the head block is gone and the walk starts at block 0.
    host_.converted = true;
    EXPECT_EQ(model_.LineToRow(0, 0, kNone, 7, kHeight), 2);
    EXPECT_EQ(model_.FindBlockAtLine(0, 0, kNone, 6, kHeight), 0);
}

TEST_F(LadderModelLinesTest, CellSpanOfMultiCellElements)
{
    program_.Append({"LD X2", "MOV K10 D0"});
    program_.Program().DeleteLines(7, 1, false);
    program_.Append({"END"});
    LadderRebuild rebuild(program_.Program());
    ASSERT_EQ(rebuild.BuildBlocks(model_), BlocksResult::kBuilt);
    ASSERT_EQ(model_.GetBlockCount(), 4);
    const std::uint16_t row = 5; // the MOV rung, columns 10..12
    std::uint16_t before = 9;
    std::uint16_t after = 9;
    const std::pair<std::uint16_t, std::pair<std::uint16_t, std::uint16_t>> cases[] = {
        {10, {0, 2}}, {11, {1, 1}}, {12, {2, 0}}, {1, {0, 0}}, {5, {0, 0}}, {0, {0, 0}}, {13, {0, 0}},
    };
    for (const auto& [column, span] : cases) {
        model_.GetInsCellSpan(0, kNone, row, column, before, after);
        EXPECT_EQ(before, span.first) << column;
        EXPECT_EQ(after, span.second) << column;
    }
    // The span is 0 on both sides for a block in the error state, even at column 11, which had one
    // cell on each side of it just before.
    model_.GetBlock(2).state = ladder::BlockState::kError;
    model_.GetInsCellSpan(0, kNone, row, 11, before, after);
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 0);
}

TEST_F(LadderModelLinesTest, FirstLineOfTheBlockHoldingALine)
{
    program_.Program().DeleteLines(7, 1, false);
    // The new lines are NOP at 7, LD X2 at 8, OUT Y5 at 9 and END at 10.
    program_.Append({"NOP", "LD X2", "OUT Y5", "END"});
    LadderRebuild rebuild(program_.Program());
    ASSERT_EQ(rebuild.BuildBlocks(model_), BlocksResult::kBuilt);
    EXPECT_EQ(model_.GetBlockFirstLine(0), 0); // carries the block mark
    EXPECT_EQ(model_.GetBlockFirstLine(5), 3);
    EXPECT_EQ(model_.GetBlockFirstLine(7), 8); // the NOP before the load
    EXPECT_EQ(model_.GetBlockFirstLine(9), 8);
    EXPECT_FALSE(model_.FindErrorBlock());
}

// Ladders of random blocks, some with block comments, with or without a head
// block and a pending edit block standing for a range: every walk agrees with
// the others about where each row and display line lies.
TEST(LadderModelWalkTest, WalksAgreeWithEachOther)
{
    // The seed is fixed and the numbers are taken by remainder, not through a library
    // distribution, so each run and each standard library gives the same ladders.
    std::mt19937 rng(7);
    auto pick = [&](unsigned n) { return static_cast<std::uint16_t>(rng() % n); };
    for (int ladderNo = 0; ladderNo < 150; ++ladderNo) {
        SCOPED_TRACE("ladder " + std::to_string(ladderNo));
        LadderTestProgram program;
        const std::uint16_t blocks = 1 + pick(6);
        for (std::uint16_t b = 0; b < blocks; ++b) {
            const std::uint16_t load = program.Program().GetLineCount();
            program.Append({"LD X0"});
            program.Repeat("OUT Y0", 1 + pick(4)); // one row per output
            if (pick(2) != 0) {
                program.Program().GetLine(load)->SetBlockComment("Note");
            }
        }
        program.Append({"END"});
        FakeLadderHost host;
        host.program = &program.Program();
        host.flags[4] = pick(3) != 0;
        CLadderModel model;
        model.Reset(&host);
        LadderRebuild rebuild(program.Program());
        ASSERT_EQ(rebuild.BuildBlocks(model), BlocksResult::kBuilt);
        std::uint8_t pending = 0;
        if (pick(2) != 0) { // a head block
            model.GetPendingRange(0) = CLadderModel::PendingRange{kNone, kNone};
            model.GetPendingBlock(0).rowCount = static_cast<std::uint8_t>(1 + pick(3));
            pending = 1;
        }
        if (pick(2) != 0) { // a pending edit block for blocks first..last
            const std::uint16_t first = pick(blocks);
            // The range stays within the blocks made above. The END block, whose index is equal to
            // their number, is thus left out of it.
            const std::uint16_t last = first + pick(blocks - first);
            model.GetPendingRange(pending) = CLadderModel::PendingRange{first, last};
            model.GetPendingBlock(pending).rowCount = static_cast<std::uint8_t>(1 + pick(5));
            model.GetPendingComment(pending) = pick(2) != 0 ? "Edit" : "";
            for (std::uint16_t b = first; b <= last; ++b) {
                model.GetBlock(b).state = ladder::BlockState::kUnderEdit;
            }
            ++pending;
        }
        // The count is set after the slots are filled: 0, 1 or 2 in use. The host counts as
        // converted only when there are none, as pending blocks would otherwise be ignored.
        model.SetPendingCount(pending);
        host.converted = pending == 0;
        const std::uint16_t height = 1 + pick(4);
        const std::uint16_t total =
            model.SumBlockRows(kNone, static_cast<std::uint16_t>(model.GetBlockCount() - 1));

        for (std::uint16_t row = 0; row < total; ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            std::uint16_t first = 0;
            const std::uint16_t block = model.FindBlockAtRow(0, kNone, row, first);
            if (block != kNone) {
                std::uint16_t firstRow = 0;
                std::uint16_t lastRow = 0;
                model.GetBlockRowRange(block, block, firstRow, lastRow);
                EXPECT_EQ(firstRow, first);
                EXPECT_LE(row, lastRow);
            }
            // From the top of the ladder.
            const std::uint16_t line = model.RowToLine(0, 0, kNone, row, height);
            EXPECT_EQ(model.LineToRow(0, 0, kNone, line, height), row);
            EXPECT_EQ(model.LineToRow(0, 0, kNone, static_cast<std::uint16_t>(line - height + 1), height),
                      row);
            EXPECT_EQ(model.FindBlockAtLine(0, 0, kNone, line, height), block);
            // From a view whose top row is this row: the lines above it are
            // those of the rows above (and of its block comment unless the
            // top row is its block's first row).
            const std::uint16_t above = row == 0 ? 0 : model.RowToLine(0, 0, kNone, row - 1, height);
            // Going back over exactly the lines above reaches all the rows above, and one line
            // more passes the top. For row 0 these are 0 lines for 0 rows, and 1 line for kNone.
            EXPECT_EQ(model.LineToRowBackward(row, first, block, above, height), row);
            EXPECT_EQ(model.LineToRowBackward(row, first, block, above + 1, height), kNone);
            for (std::uint16_t offset = 0; row + offset < total; ++offset) {
                const std::uint16_t fromTop = model.RowToLine(row, first, block, offset, height);
                // Splitting the walk at the top row must not gain or lose a line: the lines above
                // it and those from it to the target add up to the walk from the top of the
                // ladder.
                EXPECT_EQ(above + fromTop, model.RowToLine(0, 0, kNone, row + offset, height));
                EXPECT_EQ(model.LineToRow(row, first, block, fromTop, height), offset);
                const std::uint16_t rows = offset + 1;
                // Apart from one height per row, only comment lines can add to the distance, so
                // two separate ways of counting have to meet. The row within the block is passed
                // counting from 1, hence the + 1.
                EXPECT_EQ(fromTop, rows * height + model.CountCommentLines(block, row - first + 1, rows));
            }
            EXPECT_EQ(model.RowToLine(row, first, block, total - row, height), kNone);
        }
        EXPECT_EQ(model.LineToRow(0, 0, kNone, model.RowToLine(0, 0, kNone, total - 1, height) + 1, height),
                  kNone);
    }
}

TEST(LadderModelTest, ResetFreesPendingLinesAndEmptiesTheTable)
{
    CLadderModel model;
    model.SetBlockCount(3);
    model.GetBlock(2).rowCount = 1;
    model.GetPendingBlock(0).rowCount = 1;
    RungBlock& first = model.GetPendingBlock(0);
    first.Cell(0, 0) = LadderCell{CellKind::kElement, first.AdoptLine(std::make_unique<InsLine>()), 0};
    model.SetPendingCount(1);
    FakeLadderHost host;
    model.Reset(&host); // the sanitizer build reports the line if it is lost
    EXPECT_EQ(model.GetDocument(), &host);
    EXPECT_EQ(model.GetBlockCount(), 0);
    EXPECT_EQ(model.GetPendingCount(), 0);
    EXPECT_EQ(model.GetPendingBlock(0).OwnedLineCount(), 0u);
    // Block 2 can still be reached although the count is 0, as the non-const access is bounded by
    // the table's limit and not by the count. It must come back empty, without the row count set
    // before the reset.
    EXPECT_EQ(model.GetBlock(2).rowCount, 0);
    EXPECT_THROW(model.SetBlockCount(16001), std::out_of_range);
    EXPECT_THROW(std::as_const(model).GetBlock(16000), std::out_of_range);
    EXPECT_THROW(model.GetBlock(16000), std::out_of_range);
    EXPECT_THROW(model.ReverseBlocks(4), std::out_of_range); // blocks 0..2 were written
    EXPECT_THROW(model.SetPendingCount(9), std::out_of_range);

    // The destructor frees what the pending blocks in use own.
    model.GetPendingBlock(1).rowCount = 1;
    RungBlock& second = model.GetPendingBlock(1);
    // The line is adopted by the same block whose cell points at it, so the pointer and the line
    // go away together.
    second.Cell(0, 2) =
        LadderCell{CellKind::kElementVertical, second.AdoptLine(std::make_unique<InsLine>()), 0};
    // Slot 1 has to be counted as in use before the model goes out of scope, so that the
    // destructor covers it.
    model.SetPendingCount(2);
}

} // namespace

} // namespace model
