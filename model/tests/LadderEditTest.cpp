// Edit operations of the ladder: rows and columns inserted and deleted at the
// edges of the contact area, rectangles cleared, copied and pasted across
// blocks; refusals that leave the store as it was; undo of each edit.

#include "model/ClipCodec.h"
#include "model/CommandStateTable.h"
#include "model/LadderModel.h"
#include "model/tests/LadderEditFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace model {

namespace {

namespace CellKind = ladder::CellKind;

// Thirteen tokens stand for columns 0 to 12. Column 0 is the label column, 1 to 11 hold contacts
// and lines, and 12 is the output column. Each picture row in these tests must add up to that
// width, with a three-cell element counting as itself plus two ~ marks.
const std::string kEmptyRow = ". . . . . . . . . . . . .";
// A row whose only content is the join of column 2 to the row above.
const std::string kJoinOnly = ". . | . . . . . . . . . .";

// A block of `rows` rows: a rung of one contact and one output, then
// parallel contacts joined to it by vertical marks in column 2.
LadderPictureRows OrRows(std::size_t rows)
{
    // The contact stands in column 1, ten lines fill columns 2 to 11 and the output takes column
    // 12. Even OrRows(0) gives this one row.
    LadderPictureRows picture = {". [LD X000] - - - - - - - - - - [OUT Y000]"};
    // The row number goes into the M operand so that rows can be told apart after a move or merge:
    // OrRows(3) adds OR M1 and OR M2. A shorter picture is a prefix of a longer one, which the
    // expectations rely on when they pick single rows out of OrRows.
    for (std::size_t r = 1; r < rows; ++r) {
        picture.push_back(". [OR M" + std::to_string(r) + "] | . . . . . . . . . .");
    }
    return picture;
}

// A row of eleven contacts and an output: no free column anywhere.
const std::string kFullRow =
    ". [LD X000] [AND X001] [AND X002] [AND X003] [AND X004] [AND X005] [AND X006] [AND X007] [AND "
    "M20] [AND M21] [AND M22] [OUT Y001]";

// A column edit of a one-block ladder and the pending edit block it gives.
struct ColumnEditCase {
    const char* name;
    LadderPictureRows start;
    // The row counts from the top of the ladder, which for a single block equals the row within
    // the block. The column is the picture column, 0 to 12, not the zero-based contact index that
    // PasteRows and FindFreeColumn take.
    std::uint16_t row, column;
    LadderPictureRows expected;
};

using ColumnEdit = bool (CLadderModel::*)(std::uint16_t, std::uint16_t);

// Tests here run many cases in one body, so Start rebuilds the store between cases, Clip makes
// paste input without touching the store, and ExpectColumnEdits runs a table of column edits
// through a member pointer.
class LadderEditTest : public LadderEditFixture {
protected:
    // A fresh store of the given blocks, nothing under edit, nothing to undo.
    void Start(const std::vector<LadderPictureRows>& blocks)
    {
        // The store is emptied before the new blocks go in, so no pending edit block of the
        // previous case survives. The undo buffer is initialised again as well, because a record
        // left over from that case would make the CanUndo checks meaningless. The converted flag
        // starts true so that a test can see an edit clear it.
        model_.Reset(&host_);
        host_.converted = true;
        undo_.Init(&undoHost_);
        SetBlocks(blocks);
    }

    // The rectangle of the block as the clipboard carries it.
    ClipCells Clip(const LadderPictureRows& picture, std::uint8_t firstRow, std::uint8_t lastRow,
                   std::uint8_t firstColumn, std::uint8_t lastColumn)
    {
        // The picture is filled into a block of its own, so a test can prepare clips before or
        // after Start without changing the ladder.
        RungBlock block;
        FillLadderBlock(Sys(), block, picture);
        const ClipCodec codec(Sys(), program_.Program());
        // The cells take the full way through the clipboard bytes, written and read back, instead
        // of being copied straight from the block. A paste test therefore also depends on the
        // codec keeping marks and multi-cell elements.
        const std::vector<std::uint8_t> bytes =
            codec.WriteLadderCellClip(block, firstRow, lastRow, firstColumn, lastColumn);
        ClipCells cells;
        // EXPECT is used because ASSERT needs a function returning void; after a failed read the
        // cells are still returned and the paste that follows will most likely fail too.
        EXPECT_EQ(codec.ReadLadderCellClip(bytes, cells), ClipResult::kPasted);
        return cells;
    }

    void ExpectColumnEdits(ColumnEdit edit, std::span<const ColumnEditCase> cases)
    {
        for (const ColumnEditCase& c : cases) {
            Start({c.start});
            // A failed ASSERT leaves only this helper: the remaining cases of the table are
            // skipped, but the calling test carries on with its next statement.
            ASSERT_TRUE((model_.*edit)(c.row, c.column)) << c.name;
            EXPECT_EQ(Pending(0), c.expected) << c.name;
            // The edit works on the pending copy. Comparing the converted block with the start
            // picture shows that the two do not share cells that the edit changes.
            EXPECT_EQ(Block(0), c.start) << c.name << ": the converted block stays as it was";
        }
    }
};

// --- rows ------------------------------------------------------------------------------

TEST_F(LadderEditTest, EmptyRowsContinueVerticalLinesThroughTheInsert)
{
    // Row 1 has vertical marks in columns 2 and 3, row 2 only in column 2. A mark joins its cell
    // to the row above, so rows pushed between the two ends of a join must carry the mark too or
    // the line would be cut.
    const LadderPictureRows start = {
        ". [LD X000] - - - - - - - - - - [OUT Y000]",
        ". [OR X001] |[AND X002] |- . . . . . . . . .",
        ". [OR X003] | . . . . . . . . . .",
    };
    struct Case {
        std::uint8_t row, count;
        LadderPictureRows expected;
    };
    // New rows take the marks of the row they push down. Inserting at row 1 gives both new rows
    // marks in columns 2 and 3, and inserting at row 2 gives only column 2. At the end no row is
    // pushed down, so the new rows are empty.
    const Case cases[] = {
        {1, 2, {start[0], ". . | | . . . . . . . . .", ". . | | . . . . . . . . .", start[1], start[2]}},
        {2, 1, {start[0], start[1], ". . | . . . . . . . . . .", start[2]}},
        {CLadderModel::kAppendRow, 2, {start[0], start[1], start[2], kEmptyRow, kEmptyRow}},
        {3, 1, {start[0], start[1], start[2], kEmptyRow}}, // past the last row: appended
    };
    for (const Case& c : cases) {
        RungBlock block;
        FillLadderBlock(Sys(), block, start);
        CLadderModel::InsertEmptyRows(block, c.row, c.count);
        EXPECT_EQ(Picture(block), c.expected) << "row " << int(c.row);
    }
    // 47 rows plus 2 would make 49, one more than a block holds. The static helper throws where
    // the store's own edits return false, and the row count shows that the check comes before any
    // change.
    RungBlock full;
    FillLadderBlock(Sys(), full, EmptyLadderRows(47));
    EXPECT_THROW(CLadderModel::InsertEmptyRows(full, 0, 2), std::length_error);
    EXPECT_EQ(full.rowCount, 47);
}

// Row 0 has no block above it to extend, so the rows get a head block of their own, which belongs
// to no converted block. It takes pending index 0 and shifts the others up by one.
TEST_F(LadderEditTest, RowZeroMakesAHeadBlockAboveThePendingBlocks)
{
    Start({OrRows(1), OrRows(2), OrRows(3)});
    for (std::uint16_t b = 0; b < 3; ++b) {
        ASSERT_TRUE(model_.OpenEditBlock(b, b));
        // Distinct comments make it visible whether a comment moves together with its block when
        // the indices shift.
        model_.GetPendingComment(static_cast<std::uint8_t>(b)) = "rung " + std::to_string(b);
    }
    // Anything recorded while the blocks were opened is dropped here, so the CanUndo check below
    // speaks only about InsertRows.
    undo_.Init(&undoHost_);

    ASSERT_TRUE(model_.InsertRows(0, 2));
    ASSERT_EQ(model_.GetPendingCount(), 4);
    EXPECT_EQ(Pending(0), EmptyLadderRows(2));
    // The head block stands for no converted block, so its start step and both ends of its range
    // are kNone. Code that walks the pending blocks has to allow for that before using a range as
    // a block index.
    EXPECT_EQ(model_.GetPendingBlock(0).startStep, kNone);
    EXPECT_EQ(model_.GetPendingRange(0).first, kNone);
    EXPECT_EQ(model_.GetPendingRange(0).last, kNone);
    EXPECT_EQ(model_.GetPendingComment(0), "");
    // Pending block p now holds block p - 1: index 2, for example, covers block 1, carries the
    // comment "rung 1" and shows the two rows of OrRows(2).
    for (std::uint8_t p = 1; p < 4; ++p) {
        EXPECT_EQ(model_.GetPendingRange(p).first, p - 1);
        EXPECT_EQ(model_.GetPendingComment(p), "rung " + std::to_string(p - 1));
        EXPECT_EQ(Pending(p), OrRows(p));
    }
    EXPECT_EQ(model_.GetHeadBlockRows(), 2);
    EXPECT_FALSE(undo_.CanUndo(UndoView::kLadder)); // a new head block holds nothing to restore
    EXPECT_FALSE(host_.converted);
    EXPECT_EQ(host_.commandStates[Cmd::kConvert], 1);

    // With a head block the rows go into it, and that is recorded.
    ASSERT_TRUE(model_.InsertRows(0, 1));
    EXPECT_EQ(model_.GetPendingCount(), 4);
    EXPECT_EQ(model_.GetHeadBlockRows(), 3);
    EXPECT_TRUE(undo_.CanUndo(UndoView::kLadder));
}

// An insert at the first row of a block extends the block above instead of the block it points at.
// Only row 0 differs, as no block stands above it.
TEST_F(LadderEditTest, RowsGoIntoTheBlockHoldingTheRow)
{
    // With 2, 3 and 2 rows, block 0 covers rows 0 to 1, block 1 rows 2 to 4, block 2 rows 5 to 6,
    // and the END row is row 7.
    const std::vector<LadderPictureRows> blocks = {OrRows(2), OrRows(3), OrRows(2)};
    struct Case {
        const char* name;
        std::uint16_t row;
        std::uint16_t grownBlock; // the block whose pending edit block grew
        LadderPictureRows expected;
    };
    const LadderPictureRows three = OrRows(3);
    // Row 4 is row 2 within block 1, and the new row continues the join in column 2 of the row it
    // pushes down. Rows 2, 5 and 7 are appended to the block that ends just above them, so those
    // new rows are empty.
    const Case cases[] = {
        {"inside a block", 4, 1, {three[0], three[1], ". . | . . . . . . . . . .", three[2]}},
        {"first row of block 1", 2, 0, {OrRows(2)[0], OrRows(2)[1], kEmptyRow}},
        {"first row of block 2", 5, 1, {three[0], three[1], three[2], kEmptyRow}},
        {"the END row", 7, 2, {OrRows(2)[0], OrRows(2)[1], kEmptyRow}},
    };
    for (const Case& c : cases) {
        Start(blocks);
        ASSERT_TRUE(model_.InsertRows(c.row, 1)) << c.name;
        ASSERT_EQ(model_.GetPendingCount(), 1) << c.name;
        EXPECT_EQ(model_.GetPendingRange(0).first, c.grownBlock) << c.name;
        EXPECT_EQ(model_.GetBlock(c.grownBlock).state, ladder::BlockState::kUnderEdit) << c.name;
        EXPECT_EQ(Pending(0), c.expected) << c.name;
        EXPECT_EQ(model_.GetHeadBlockRows(), 0) << c.name;
    }
}

// Refusals have to be decided before a block is opened. Otherwise a failed insert would leave a
// pending edit block behind with no change in it.
TEST_F(LadderEditTest, RowInsertsStopAtFortyEightRowsAndEightPendingBlocks)
{
    Start({OrRows(2), OrRows(40)});
    const StoreState before = State();
    // Row 3 lies in block 1, which starts at row 2. Its 40 rows plus 9 make 49 and are refused,
    // while 8 more give exactly 48. After that neither the row-based nor the block-based insert
    // can add another.
    EXPECT_FALSE(model_.InsertRows(3, 9));
    EXPECT_EQ(State(), before) << "a refused insert opens nothing";
    ASSERT_TRUE(model_.InsertRows(3, 8));
    EXPECT_EQ(model_.GetPendingBlock(0).rowCount, 48);
    const StoreState full = State();
    EXPECT_FALSE(model_.InsertRows(3, 1));
    EXPECT_FALSE(model_.InsertBlockRows(1, 1, CLadderModel::kAppendRow));
    EXPECT_EQ(State(), full);

    Start({OrRows(2), OrRows(3)});
    const StoreState shortLadder = State();
    EXPECT_FALSE(model_.InsertRows(6, 1)) << "row 6 lies past the END row (row 5)";
    EXPECT_EQ(State(), shortLadder);
    EXPECT_FALSE(undo_.CanUndo(UndoView::kLadder));

    std::vector<LadderPictureRows> many(10, OrRows(1));
    Start(many);
    // Blocks have one row each, so row numbers equal block numbers, and blocks 2 to 9 now use all
    // eight pending blocks. Row 1 would extend block 0 and row 0 would need a head block, so both
    // fail. Row 3 extends block 2, which is open already and needs no new one.
    FillPending(2);
    const StoreState eight = State();
    EXPECT_FALSE(model_.InsertRows(1, 1)) << "block 0 is not under edit and no pending edit block is free";
    EXPECT_FALSE(model_.InsertRows(0, 1)) << "no room for a head block";
    EXPECT_EQ(State(), eight);
    EXPECT_TRUE(model_.InsertRows(3, 1)) << "block 2 is under edit already";
}

// Column edits move all rows of a group together, so the group limits decide how far an edit
// reaches. A mark in a row ties it to the row above; a row without one starts a new group.
TEST_F(LadderEditTest, RowGroupsFollowTheVerticalMarks)
{
    RungBlock block;
    FillLadderBlock(Sys(), block,
                    {
                        ". [LD X000] - - - - - - - - - - [OUT Y000]",
                        ". [OR X001] | . . . . . . . . . .",
                        ". [OR X002] | . . . . . . . . . .",
                        ". [LD X003] - - - - - - - - - - [OUT Y001]",
                        ". [LD X004] - - - - - - - - - - [OUT Y002]",
                        ". . . . . . . . . . . . |[OUT Y003]",
                    });
    // Rows 1 and 2 are tied to row 0 by their marks. Row 3 has no mark and neither has row 4, so
    // row 3 stands alone. Row 5 joins row 4 in the output column, which counts like a mark in any
    // contact column.
    const std::array<std::pair<std::uint8_t, std::uint8_t>, 6> groups = {
        {{0, 2}, {0, 2}, {0, 2}, {3, 3}, {4, 5}, {4, 5}}};
    for (std::uint8_t row = 0; row < 6; ++row) {
        // The start value lies outside the expected row numbers, so a limit that was not written
        // shows up as a mismatch.
        std::uint8_t first = 0xEE;
        std::uint8_t last = 0xEE;
        CLadderModel::GetRowGroup(block, row, first, last);
        EXPECT_EQ(std::make_pair(first, last), groups[row]) << "row " << int(row);
    }
}

// --- columns ----------------------------------------------------------------------------

TEST_F(LadderEditTest, ShiftLimitStopsAtTheElementReachingColumn12)
{
    RungBlock block;
    FillLadderBlock(Sys(), block,
                    {
                        ". [LD X000] - - - - - - - - - - [OUT Y000]",
                        ". [LD X000] - - - - - - - - [MOV K10 D0] ~ ~",
                        kEmptyRow,
                    });
    // The limit is the column just left of the element that reaches column 12. An output in column
    // 12 gives 11; the three-cell MOV starts in column 10 and gives 9. An empty row has nothing to
    // protect and also gives 11.
    EXPECT_EQ(CLadderModel::GetRowShiftLimit(block, 0), 11);
    EXPECT_EQ(CLadderModel::GetRowShiftLimit(block, 1), 9);
    EXPECT_EQ(CLadderModel::GetRowShiftLimit(block, 2), 11);
}

// Cells right of the deleted column move one place left up to the shift limit, and the cell freed
// there is filled. The output itself stays put. Rows of the same group move together, so naming
// row 1 in a case also changes row 0.
TEST_F(LadderEditTest, DeleteColumnPullsTheRowGroupLeft)
{
    // In the MOV case the limit is 9: removing column 2 moves columns 3 to 9 left and puts a line
    // in column 9, with the MOV still at 10 to 12. At column 11 nothing is left to shift, so the
    // contact is replaced in place, and a join there is kept to hold the branch together.
    const ColumnEditCase cases[] = {
        {"first column",
         {". [LD X000] [AND X001] - - - - - - - - - [OUT Y000]"},
         0,
         1,
         {". [AND X001] - - - - - - - - - - [OUT Y000]"}},
        {"column 11, the last contact column",
         {". [LD X000] - - - - - - - - - [AND X001] [OUT Y000]"},
         0,
         11,
         {". [LD X000] - - - - - - - - - - [OUT Y000]"}},
        {"column 11 before a join keeps the join",
         {". [LD X000] - - - - - - - - - [AND X001] [OUT Y000]",
          ". [OR X002] - - - - - - - - - |[AND X003] ."},
         1,
         11,
         {". [LD X000] - - - - - - - - - - [OUT Y000]", ". [OR X002] - - - - - - - - - | ."}},
        {"before a three-cell output",
         {". [LD X000] [AND X001] - - - - - - - [MOV K10 D0] ~ ~"},
         0,
         2,
         {". [LD X000] - - - - - - - - [MOV K10 D0] ~ ~"}},
        {"the join of a parallel branch moves with its cells",
         {". [LD X000] [AND X001] - - - - - - - - - [OUT Y000]",
          ". [OR X002] [AND X003] | . . . . . . . . ."},
         1,
         2,
         {". [LD X000] - - - - - - - - - - [OUT Y000]", ". [OR X002] | . . . . . . . . . ."}},
        {"a join at the output column moves left",
         {". [LD X000] [AND X001] - - - - - - - - - [OUT Y000]", ". . . . . . . . . . . . |[OUT Y001]"},
         0,
         2,
         {". [LD X000] - - - - - - - - - - [OUT Y000]", ". . . . . . . . . . . |- [OUT Y001]"}},
    };
    ExpectColumnEdits(&CLadderModel::DeleteColumn, cases);
}

TEST_F(LadderEditTest, DeleteColumnRefusals)
{
    // The mark in column 4 of row 1 makes the two rows one group. Without it the deletion of
    // column 2 in row 0 would not meet the LD= element, which covers columns 1 to 3 of row 1.
    const LadderPictureRows start = {
        ". [LD X000] [AND X001] [AND X002] - - - - - - - - [OUT Y000]",
        ". [LD= D0 K5] ~ ~ |- - - - - - - - .",
    };
    struct Case {
        const char* name;
        std::uint16_t row, column;
    };
    const Case cases[] = {
        {"label column", 0, 0},
        {"output column", 0, 12},
        {"past the contact area", 0, 13},
        {"first cell of a three-cell element", 1, 1},
        {"inside a three-cell element", 1, 3},
        {"another row of the group crosses the element", 0, 2},
        {"past the ladder", 2, 1},
    };
    for (const Case& c : cases) {
        Start({start});
        const StoreState before = State();
        EXPECT_FALSE(model_.DeleteColumn(c.row, c.column)) << c.name;
        EXPECT_EQ(State(), before) << c.name;
        // A record left by a refused edit would let the user undo something that never happened.
        EXPECT_FALSE(undo_.CanUndo(UndoView::kLadder)) << c.name;
    }
    Start(std::vector<LadderPictureRows>(9, {start[0]}));
    // Nine one-row blocks with blocks 1 to 8 opened use up the pending blocks. The column itself
    // could be deleted, so the refusal comes only from block 0 having nowhere to be copied.
    FillPending(1);
    const StoreState eight = State();
    EXPECT_FALSE(model_.DeleteColumn(0, 2)) << "block 0 cannot be opened";
    EXPECT_EQ(State(), eight);
}

// A free column is one that holds a line or nothing in all rows asked about, and InsertColumn can
// give it up to make room. Connector numbers are needed when no such column exists.
TEST_F(LadderEditTest, FreeColumnsAndConnectorNumbers)
{
    RungBlock block;
    FillLadderBlock(
        Sys(), block,
        {
            ". [LD X000] [AND X001] - - [AND X002] - - - [AND X003] [AND X004] - >1",
            ". 1> - - [AND X005] - . . [AND X006] - . [AND X007] [OUT Y000]",
            ". [LD X007] [AND M1] [AND M2] [AND M3] [AND M4] [AND M5] [AND M6] [AND M7] [AND M8] [AND "
            "M9] [AND M10] >3",
            ". 3> . . . . . . . . . . [OUT Y001]",
        });
    struct Case {
        std::uint8_t first, last, index;
        std::uint8_t result, found;
    };
    // Indices are zero-based contact positions, one less than the column: index 10 is column 11.
    // Rows 0 and 1 are both free in columns 3, 6 and 7, so the rightmost match is column 7,
    // reported as index 6. Result 0 means found and 1 means none.
    const Case cases[] = {
        {0, 0, 1, 0, 10}, // the rightmost free cell of the row
        {0, 1, 1, 0, 6},  // the rightmost free in both rows
        {0, 1, 7, 1, 0},  // none right of index 7 in both rows
        {0, 0, 9, 0, 10}, // the last index that may be asked
        {1, 1, 10, 1, 0}, // index 10 and beyond are refused
        {2, 2, 0, 1, 0},  // a row without a free cell ends the search
        {3, 3, 0, 0, 10},
    };
    for (const Case& c : cases) {
        std::uint8_t found = 0;
        EXPECT_EQ(CLadderModel::FindFreeColumn(block, c.first, c.last, c.index, found), c.result)
            << int(c.first) << ".." << int(c.last) << " right of " << int(c.index);
        // The found index is compared only after a success, as a failed search gives it no meaning
        // here.
        if (c.result == 0) {
            EXPECT_EQ(found, c.found);
        }
    }
    // Numbers 1 and 3 are used in the block, so the four lowest unused ones are 0, 2, 4 and 5. The
    // array length sets how many are picked.
    std::array<std::uint8_t, 4> numbers{};
    CLadderModel::PickConnectorNumbers(block, numbers);
    EXPECT_EQ(numbers, (std::array<std::uint8_t, 4>{0, 2, 4, 5}));
}

// The group is shifted right from the given column and a free column further right is used up, so
// the output keeps its place and no row is added. A join at the column stays with the new line,
// because it belongs to the position where the branch meets the row above.
TEST_F(LadderEditTest, InsertColumnShiftsIntoAFreeColumn)
{
    const ColumnEditCase cases[] = {
        {"an element at the column leaves a line",
         {". [LD X000] [AND X001] - - - - - - - - - [OUT Y000]"},
         0,
         2,
         {". [LD X000] - [AND X001] - - - - - - - - [OUT Y000]"}},
        {"first column",
         {". [LD X000] [AND X001] - - - - - - - - - [OUT Y000]"},
         0,
         1,
         {". - [LD X000] [AND X001] - - - - - - - - [OUT Y000]"}},
        {"the join stays left of the new column",
         {". [LD X000] [AND X001] - - - - - - - - - [OUT Y000]",
          ". [OR X002] |[AND X003] - . . . . . . . . ."},
         1,
         2,
         {". [LD X000] - [AND X001] - - - - - - - - [OUT Y000]",
          ". [OR X002] |- [AND X003] - . . . . . . . ."}},
    };
    ExpectColumnEdits(&CLadderModel::InsertColumn, cases);
}

TEST_F(LadderEditTest, InsertColumnWithoutAFreeColumnBreaksTheRowsWithConnectors)
{
    // Row 3 is joined to row 2 in column 3, so both must be treated as one group. Row 2 has
    // contacts in all of columns 1 to 11, which rules out a shift and forces both rows to be
    // broken. Rows 0 and 1 are not in the group and only occupy connector 1.
    Start({{
        ". [LD M0] [AND M1] [AND M2] [AND M3] [AND M4] [AND M5] [AND M6] [AND M7] [AND M8] [AND M9] [AND "
        "M10] >1",
        ". 1> [AND M11] - - - - - - - - - [OUT Y000]",
        kFullRow,
        ". [OR X010] [AND X011] |[AND X012] - - - - - - - - .",
    }});
    ASSERT_TRUE(model_.InsertColumn(2, 3));
    // Connector 1 is taken: the two broken rows get 0 and 2.
    EXPECT_EQ(
        Pending(0),
        (LadderPictureRows{
            Block(0)[0],
            Block(0)[1],
            ". [LD X000] [AND X001] - - - - - - - - - >0",
            ". [OR X010] [AND X011] |- - - - - - - - - >2",
            ". 0> - [AND X002] [AND X003] [AND X004] [AND X005] [AND X006] [AND X007] [AND M20] [AND M21] "
            "[AND M22] [OUT Y001]",
            ". 2> - [AND X012] - - - - - - - - .",
        }));

    // At the output column the element itself goes to the new row.
    Start({{kFullRow}});
    // Nothing can move right of column 12, so the contacts keep their row, which now ends in
    // connector 0, and the output follows on a new row behind lines in columns 2 to 11.
    ASSERT_TRUE(model_.InsertColumn(0, 12));
    EXPECT_EQ(Pending(0), (LadderPictureRows{
                              ". [LD X000] [AND X001] [AND X002] [AND X003] [AND X004] [AND X005] [AND X006] "
                              "[AND X007] [AND M20] "
                              "[AND M21] [AND M22] >0",
                              ". 0> - - - - - - - - - - [OUT Y001]",
                          }));
}

// A shift adds no rows, but a wrap adds one for each row of the group, so the refusals cover both
// bad columns and lack of room.
TEST_F(LadderEditTest, InsertColumnRefusals)
{
    struct Case {
        const char* name;
        LadderPictureRows start;
        std::uint16_t row, column;
    };
    // The limit for a wrap is tighter than for row inserts, which may fill a block to 48 rows: one
    // broken row on top of 47 is refused, while 46 rows may grow to 47.
    LadderPictureRows at47 = EmptyLadderRows(47);
    at47[0] = kFullRow;
    LadderPictureRows at46 = EmptyLadderRows(46);
    at46[0] = kFullRow;
    const Case cases[] = {
        {"label column", {kFullRow}, 0, 0},
        {"a wrap at column 1 has no room for the connector-in", {kFullRow}, 0, 1},
        {"inside an element", {". [LD= D0 K5] ~ ~ - - - - - - - - [OUT Y000]"}, 0, 2},
        {"the wrap would fill the 48th row", at47, 0, 5},
    };
    for (const Case& c : cases) {
        Start({c.start});
        const StoreState before = State();
        EXPECT_FALSE(model_.InsertColumn(c.row, c.column)) << c.name;
        EXPECT_EQ(State(), before) << c.name;
    }
    Start({at46});
    ASSERT_TRUE(model_.InsertColumn(0, 5)) << "47 rows after the wrap";
    EXPECT_EQ(model_.GetPendingBlock(0).rowCount, 47);
}

// The same column edits on the 48th row of a full block; a wrap there would
// need a 49th row.
TEST_F(LadderEditTest, ColumnEditsOnTheFortyEighthRow)
{
    auto last = [](const std::string& row) {
        LadderPictureRows rows = EmptyLadderRows(47);
        rows.push_back(row);
        return rows;
    };
    const std::string rung = ". [LD X000] [AND X001] - - - - - - - - - [OUT Y000]";
    const std::string late = ". [LD X000] - - - - - - - - - [AND X001] [OUT Y000]";
    const ColumnEditCase deletes[] = {
        {"first column", last(rung), 47, 1, last(". [AND X001] - - - - - - - - - - [OUT Y000]")},
        {"column 11", last(late), 47, 11, last(". [LD X000] - - - - - - - - - - [OUT Y000]")},
    };
    ExpectColumnEdits(&CLadderModel::DeleteColumn, deletes);
    // This insert works in a full block because columns 3 to 11 hold lines: one of them is given
    // up and the row count stays at 48.
    const ColumnEditCase inserts[] = {
        {"first column", last(rung), 47, 1, last(". - [LD X000] [AND X001] - - - - - - - - [OUT Y000]")},
    };
    ExpectColumnEdits(&CLadderModel::InsertColumn, inserts);

    // Inserts at columns 11 and 12 always break the row into a new one.
    const std::pair<std::string, std::uint16_t> refused[] = {{kFullRow, 2}, {late, 11}, {rung, 12}};
    for (const auto& [row, column] : refused) {
        Start({last(row)});
        const StoreState before = State();
        EXPECT_FALSE(model_.InsertColumn(47, column)) << "column " << column;
        EXPECT_FALSE(model_.DeleteColumn(47, 12));
        EXPECT_EQ(State(), before) << "column " << column;
        EXPECT_FALSE(undo_.CanUndo(UndoView::kLadder));
    }
}

// --- rectangles ---------------------------------------------------------------------------

TEST_F(LadderEditTest, ClearingKeepsTheVerticalMarksOfTheFirstRowOnly)
{
    Start({OrRows(6)});
    // Row 2 is the first cleared row and keeps its mark, since that mark is the lower end of a
    // join with row 1 outside the rectangle. The marks of rows 3 and 4 go with their cells. Row 5
    // is outside and keeps its own.
    ASSERT_TRUE(model_.DeleteRows(2, 4, 0, 12));
    EXPECT_EQ(Pending(0), (LadderPictureRows{OrRows(6)[0], OrRows(6)[1], ". . | . . . . . . . . . .",
                                             kEmptyRow, kEmptyRow, OrRows(6)[5]}));

    // Columns narrow the clear; a column range reaching past 12 stops there.
    Start({OrRows(3)});
    ASSERT_TRUE(model_.DeleteRows(0, 1, 2, 40));
    EXPECT_EQ(Pending(0), (LadderPictureRows{". [LD X000] . . . . . . . . . . .",
                                             ". [OR M1] . . . . . . . . . . .", OrRows(3)[2]}));
}

// A rectangle over several blocks is cleared in one pending block that covers them all, so the
// edit and its undo record concern a single block.
TEST_F(LadderEditTest, ClearingAcrossBlocksMergesThemIntoOnePendingBlock)
{
    Start({OrRows(2), OrRows(2), OrRows(2), OrRows(2)});
    // Rows 1 and 2 are the last row of block 0 and the first of block 1. The merged block has four
    // rows: row 1 keeps its join, row 2 is emptied, and rows 0 and 3 are carried over unchanged.
    ASSERT_TRUE(model_.DeleteRows(1, 2, 1, 12));
    ASSERT_EQ(model_.GetPendingCount(), 1);
    EXPECT_EQ(model_.GetPendingRange(0).first, 0);
    EXPECT_EQ(model_.GetPendingRange(0).last, 1);
    EXPECT_EQ(model_.GetPendingBlock(0).startStep, 0);
    EXPECT_EQ(Pending(0), (LadderPictureRows{OrRows(2)[0], kJoinOnly, kEmptyRow, OrRows(2)[1]}));
    EXPECT_EQ(model_.SumBlockRows(0, 3), 8) << "every row is still shown once";

    // A second clear reaching block 2 takes the pending edit block along.
    ASSERT_TRUE(model_.DeleteRows(3, 4, 1, 1));
    ASSERT_EQ(model_.GetPendingCount(), 1);
    EXPECT_EQ(model_.GetPendingRange(0).first, 0);
    EXPECT_EQ(model_.GetPendingRange(0).last, 2);
    EXPECT_EQ(Pending(0), (LadderPictureRows{OrRows(2)[0], kJoinOnly, kEmptyRow, kJoinOnly,
                                             ". . - - - - - - - - - - [OUT Y000]", OrRows(2)[1]}));
    for (std::uint16_t b = 0; b < 3; ++b) {
        EXPECT_EQ(model_.GetBlock(b).state, ladder::BlockState::kUnderEdit);
    }
    EXPECT_EQ(model_.GetBlock(3).state, ladder::BlockState::kNormal);
    EXPECT_EQ(model_.SumBlockRows(0, 3), 8);

    // The END row holds nothing: a clear reaching it stops at the last block.
    ASSERT_TRUE(model_.DeleteRows(7, 8, 1, 12));
    EXPECT_EQ(model_.GetPendingCount(), 2);
    EXPECT_EQ(Pending(1), (LadderPictureRows{OrRows(2)[0], kJoinOnly}));
}

TEST_F(LadderEditTest, ClearingFromTheHeadBlockMergesItWithTheBlocks)
{
    Start({OrRows(3), OrRows(2), OrRows(2)});
    ASSERT_TRUE(model_.InsertRows(0, 2));
    ASSERT_TRUE(model_.DeleteRows(0, 0, 1, 12)) << "inside the head block";
    EXPECT_TRUE(undo_.CanUndo(UndoView::kLadder));

    // Row 6 is the second row of block 1, after two head rows and three of block 0. The insert
    // changes both rows of block 1, so the merge below can show that it takes the edited form and
    // not the converted one.
    ASSERT_TRUE(model_.InsertColumn(6, 1)); // block 1 under edit as pending edit block 1
    ASSERT_EQ(model_.GetPendingCount(), 2);
    const LadderPictureRows edited = Pending(1);

    // Head rows 0..1, block 0 rows 2..4, block 1 rows 5..6.
    ASSERT_TRUE(model_.DeleteRows(1, 5, 2, 12));
    ASSERT_EQ(model_.GetPendingCount(), 1);
    // Because the merged block begins with the head rows, its range starts at kNone, yet it ends
    // at block 1. It still counts as the head block, so the row sum has to start from kNone to
    // include it.
    EXPECT_EQ(model_.GetPendingRange(0).first, kNone);
    EXPECT_EQ(model_.GetPendingRange(0).last, 1);
    EXPECT_EQ(model_.GetPendingBlock(0).startStep, kNone);
    LadderPictureRows expected = {kEmptyRow,
                                  kEmptyRow,
                                  ". [LD X000] . . . . . . . . . . .",
                                  ". [OR M1] . . . . . . . . . . .",
                                  ". [OR M2] . . . . . . . . . . .",
                                  ". - . . . . . . . . . . .",
                                  edited[1]};
    EXPECT_EQ(Pending(0), expected);
    EXPECT_EQ(model_.GetHeadBlockRows(), 7) << "the merged rows stand above block 0";
    EXPECT_EQ(model_.SumBlockRows(kNone, 2), 9) << "every row is still shown once";
    EXPECT_EQ(model_.GetBlock(0).state, ladder::BlockState::kUnderEdit);
    EXPECT_EQ(model_.GetBlock(1).state, ladder::BlockState::kUnderEdit);
    EXPECT_EQ(model_.GetBlock(2).state, ladder::BlockState::kNormal);

    // Rows inserted at the first row of block 2 extend the merged block.
    ASSERT_TRUE(model_.InsertRows(7, 1));
    EXPECT_EQ(model_.GetPendingCount(), 1);
    EXPECT_EQ(model_.GetHeadBlockRows(), 8);
    EXPECT_TRUE(undo_.Restore(UndoView::kLadder));
    EXPECT_EQ(Pending(0), expected);
}

TEST_F(LadderEditTest, ClearRefusals)
{
    Start({OrRows(30), OrRows(20)});
    StoreState before = State();
    // Rows 29 and 30 touch only one row of each block, but whole blocks are merged: 30 + 20 = 50
    // rows, over the limit of 48. The size of the rectangle does not matter.
    EXPECT_FALSE(model_.DeleteRows(29, 30, 1, 12)) << "the merge would hold 50 rows";
    EXPECT_EQ(State(), before);
    EXPECT_FALSE(model_.DeleteRows(50, 50, 1, 12)) << "the END row alone";
    EXPECT_EQ(State(), before);

    ASSERT_TRUE(model_.InsertRows(0, 2));
    before = State();
    EXPECT_FALSE(model_.DeleteRows(1, 40, 1, 12)) << "the head block and both blocks hold 52 rows";
    EXPECT_EQ(State(), before);

    Start(std::vector<LadderPictureRows>(9, OrRows(1)));
    FillPending(1);
    before = State();
    EXPECT_FALSE(model_.DeleteRows(0, 0, 1, 12)) << "no pending edit block is free";
    EXPECT_EQ(State(), before);
    // With blocks 1 to 8 open, a clear of row 0 alone needs a ninth pending block. Including row 1
    // merges block 0 into the one of block 1, so the count stays at 8.
    EXPECT_TRUE(model_.DeleteRows(0, 1, 1, 12)) << "merging into the pending edit block of block 1 frees one";
    EXPECT_EQ(model_.GetPendingCount(), 8);
}

TEST_F(LadderEditTest, CopyRowsTakesWholeBlocksAsShown)
{
    Start({OrRows(2), OrRows(3), OrRows(2)});
    ASSERT_TRUE(model_.DeleteColumn(3, 1)); // block 1 under edit, its row 1 changed
    const LadderPictureRows edited = Pending(0);
    // If the column edit had changed nothing, the copy could come from the converted block and the
    // comparison below would still pass.
    ASSERT_NE(edited, OrRows(3));

    RungBlock copy;
    std::uint8_t offset = 0xEE;
    // Rows 1 to 3 touch blocks 0 and 1, so both are copied whole, five rows in all. The offset
    // tells where the first requested row lies in the copy, here row 1. Block 1 comes in its
    // edited form.
    ASSERT_TRUE(model_.CopyRows(1, 3, 5, 6, copy, offset));
    EXPECT_EQ(offset, 1);
    LadderPictureRows expected = OrRows(2);
    expected.insert(expected.end(), edited.begin(), edited.end());
    EXPECT_EQ(Picture(copy), expected);
    EXPECT_NE(copy.Cell(0, 0).line, model_.GetBlock(0).Cell(0, 0).line) << "deep copies";
    // The copy owns its lines, so the caller releases them with FreeBlock once it is done.
    CLadderModel::FreeBlock(copy);

    ASSERT_TRUE(model_.InsertRows(0, 1));
    RungBlock withHead;
    ASSERT_TRUE(model_.CopyRows(0, 0, 1, 12, withHead, offset));
    EXPECT_EQ(Picture(withHead), EmptyLadderRows(1)) << "inside the head block: the head block alone";
    EXPECT_EQ(offset, 0);
    CLadderModel::FreeBlock(withHead);

    RungBlock headAndBlocks;
    // The one head row comes first, block 0 has rows 1 and 2, and row 3 opens block 1. The copy
    // therefore holds 1 + 2 + 3 = 6 rows.
    ASSERT_TRUE(model_.CopyRows(0, 3, 1, 12, headAndBlocks, offset));
    expected = EmptyLadderRows(1);
    expected.insert(expected.end(), {OrRows(2)[0], OrRows(2)[1]});
    expected.insert(expected.end(), edited.begin(), edited.end());
    EXPECT_EQ(Picture(headAndBlocks), expected) << "the head block, then every block up to the last row's";
    EXPECT_EQ(offset, 0);
    CLadderModel::FreeBlock(headAndBlocks);

    Start({OrRows(30), OrRows(20)});
    RungBlock tooMany;
    EXPECT_FALSE(model_.CopyRows(0, 31, 1, 12, tooMany, offset));
    // A refused copy leaves the target empty, so there are no rows to release here.
    EXPECT_EQ(tooMany.rowCount, 0);
}

using LadderPasteTest = LadderEditTest;

// The index is zero-based, so index 3 pastes from column 4 on. Block 0 has two rows, which makes
// row 2 the first and row 3 the second row of the target block.
TEST_F(LadderPasteTest, RectanglesMoveAcrossBlocks)
{
    const LadderPictureRows source = {
        ". [LD X000] [AND X001] - - - - - - - - - [OUT Y000]",
        ". [OR X002] | . . . . . . . . . .",
    };
    struct Case {
        const char* name;
        LadderPictureRows target;
        std::uint16_t row;
        std::uint8_t index;
        ClipCells cells;
        LadderPictureRows expected;
    };
    // Marks are dropped where they could join nothing: on row 0, and under the second or third
    // cell of a multi-cell element. When the pasted LD= covers columns 1 to 3, the row below keeps
    // its mark in column 1 and loses those in 2 and 3. Index 2 points at column 3, inside an LD=
    // at 2 to 4: that element is removed and the contact lands in column 2.
    Case cases[] = {
        {"two rows into a one-row block: a row is added; row 0 takes no vertical mark",
         {". [LD M0] - - - - - - - - - - [OUT Y001]"},
         2,
         3,
         Clip(source, 0, 1, 1, 2),
         {". [LD M0] - - [LD X000] [AND X001] - - - - - - [OUT Y001]", ". . . . [OR X002] | . . . . . . ."}},
        {"pasted on row 0 a cell loses its vertical mark",
         {". [LD M0] - - - - - - - - - - [OUT Y001]"},
         2,
         3,
         Clip(source, 1, 1, 1, 2),
         {". [LD M0] - - [OR X002] . - - - - - - [OUT Y001]"}},
        {"no vertical mark ends under an element of the row above",
         {". [LD M0] [LD= D0 K5] ~ ~ - - - - - - - [OUT Y001]", kEmptyRow},
         3,
         1,
         Clip(source, 1, 1, 1, 2),
         {". [LD M0] [LD= D0 K5] ~ ~ - - - - - - - [OUT Y001]", ". . [OR X002] . . . . . . . . . ."}},
        {"no vertical mark of the row below ends under a pasted element",
         {kEmptyRow, ". | | | . . . . . . . . ."},
         2,
         0,
         Clip({". [LD= D0 K5] ~ ~ - - - - - - - - [OUT Y000]"}, 0, 0, 1, 3),
         {". [LD= D0 K5] ~ ~ . . . . . . . . .", ". | . . . . . . . . . . ."}},
        {"a vertical mark in the first row below row 0 stays",
         {". [LD M0] - - - - - - - - - - [OUT Y001]", kEmptyRow},
         3,
         0,
         Clip(source, 1, 1, 1, 2),
         {". [LD M0] - - - - - - - - - - [OUT Y001]", ". [OR X002] | . . . . . . . . . ."}},
        {"into the middle of an element: the element goes",
         {". [LD M0] [LD= D0 K5] ~ ~ - - - - - - - [OUT Y001]"},
         2,
         2,
         Clip(source, 0, 0, 1, 1),
         {". [LD M0] [LD X000] . . - - - - - - - [OUT Y001]"}},
        {"an output rectangle is right-aligned behind a line",
         {". [LD M0] - - - - - - - - - - [OUT Y001]", ". [OR M1] | . . . . . . . . . ."},
         3,
         1,
         Clip(source, 0, 0, 12, 12),
         {". [LD M0] - - - - - - - - - - [OUT Y001]", ". [OR M1] |- - - - - - - - - - [OUT Y000]"}},
        {"a rectangle ending in column 12 with nothing there",
         {". [LD M0] - - - - - - - - - - [OUT Y001]", kEmptyRow},
         3,
         9,
         Clip(source, 1, 1, 1, 3),
         {". [LD M0] - - - - - - - - - - [OUT Y001]", ". . . . . . . . . . [OR X002] | ."}},
    };
    for (Case& c : cases) {
        Start({source, c.target});
        ASSERT_TRUE(model_.PasteRows(c.cells, c.row, c.index)) << c.name;
        ASSERT_EQ(model_.GetPendingCount(), 1) << c.name;
        EXPECT_EQ(model_.GetPendingRange(0).first, 1) << c.name;
        EXPECT_EQ(Pending(0), c.expected) << c.name;
        EXPECT_EQ(Block(0), source) << c.name;
        EXPECT_TRUE(undo_.CanUndo(UndoView::kLadder)) << c.name;
    }
}

// The width alone does not decide: three cells at index 9 cover columns 10 to 12, which is refused
// when a contact would fall into the output column but accepted when that last cell is empty.
TEST_F(LadderPasteTest, RefusedPastesChangeNothing)
{
    const LadderPictureRows source = {
        ". [LD X000] [AND X001] [AND X002] - - - - - - - - [OUT Y000]",
        ". [OR X003] . . . . . . . . . . .",
    };
    struct Case {
        const char* name;
        std::vector<LadderPictureRows> blocks;
        std::uint16_t row;
        std::uint8_t index;
        ClipCells cells;
    };
    // At index 10 three cells would reach column 13, as would the two-cell output rectangle at
    // index 11. Two rows pasted at row 47 would need a 49th. The source block has two rows, so the
    // END row is row 2 and row 5 lies beyond it.
    Case cases[] = {
        {"a contact would stand in column 12", {source}, 0, 9, Clip(source, 0, 0, 1, 3)},
        {"past column 12", {source}, 0, 10, Clip(source, 0, 0, 1, 3)},
        {"an output rectangle past column 12", {source}, 0, 11, Clip(source, 0, 0, 11, 12)},
        {"past 48 rows", {EmptyLadderRows(48)}, 47, 0, Clip(source, 0, 1, 1, 1)},
        {"beyond the END row", {source}, 5, 0, Clip(source, 0, 0, 1, 1)},
    };
    for (Case& c : cases) {
        Start(c.blocks);
        const StoreState before = State();
        EXPECT_FALSE(model_.PasteRows(c.cells, c.row, c.index)) << c.name;
        EXPECT_EQ(State(), before) << c.name;
        EXPECT_FALSE(undo_.CanUndo(UndoView::kLadder)) << c.name;
    }
    Start({source});
    ClipCells emptyLast = Clip(source, 1, 1, 1, 3);
    EXPECT_TRUE(model_.PasteRows(emptyLast, 0, 9)) << "the same width with nothing in its last column";

    // One row fits on the 48th row, at the first column and at the output column.
    Start({EmptyLadderRows(48)});
    ClipCells first = Clip(source, 1, 1, 1, 1);
    ASSERT_TRUE(model_.PasteRows(first, 47, 0));
    ClipCells output = Clip(source, 0, 0, 12, 12);
    // Index 11 is column 12 itself, so no lines are drawn in front of the output and columns 2 to
    // 11 stay empty. The second paste goes into the pending block that the first one opened.
    ASSERT_TRUE(model_.PasteRows(output, 47, 11));
    LadderPictureRows expected = EmptyLadderRows(47);
    expected.push_back(". [OR X003] . . . . . . . . . . [OUT Y000]");
    EXPECT_EQ(Pending(0), expected);
}

// The END row belongs to no block, so a paste there has to extend the last block, or make a head
// block when the ladder is empty.
TEST_F(LadderPasteTest, PasteAtTheEndRow)
{
    const LadderPictureRows source = {". [LD X000] [AND X001] - - - - - - - - - [OUT Y000]"};
    Start({});
    ClipCells cells = Clip(source, 0, 0, 1, 2);
    ASSERT_TRUE(model_.PasteRows(cells, 0, 0));
    ASSERT_EQ(model_.GetPendingCount(), 1);
    EXPECT_EQ(model_.GetHeadBlockRows(), 1) << "an empty ladder gets a head block";
    EXPECT_EQ(Pending(0), (LadderPictureRows{". [LD X000] [AND X001] . . . . . . . . . ."}));

    Start({source, source});
    ClipCells more = Clip(source, 0, 0, 1, 2);
    // Two one-row blocks put the END row at row 2. The paste adds a row to block 1 and index 4
    // places the cells in columns 5 and 6.
    ASSERT_TRUE(model_.PasteRows(more, 2, 4));
    EXPECT_EQ(model_.GetPendingRange(0).first, 1) << "below the last block";
    EXPECT_EQ(Pending(0), (LadderPictureRows{source[0], ". . . . . [LD X000] [AND X001] . . . . . ."}));
}

// --- undo ----------------------------------------------------------------------------------

TEST_F(LadderEditTest, UndoRestoresThePendingBlockAsItWasBeforeTheEdit)
{
    const LadderPictureRows start = {
        ". [LD X000] [AND X001] [AND X002] - - - - - - - - [OUT Y000]",
        ". [OR X003] |[AND X004] . . . . . . . . . .",
        ". [LD X005] - - - - - - - - - - [OUT Y001]",
    };
    struct Case {
        const char* name;
        std::function<bool(CLadderModel&)> edit;
    };
    // All edits run against the same open block, so the undo check can be shared. They cover
    // changes that keep the row count as well as inserts that must be taken back to three rows.
    const Case cases[] = {
        {"delete column", [](CLadderModel& m) { return m.DeleteColumn(0, 2); }},
        {"insert column", [](CLadderModel& m) { return m.InsertColumn(1, 2); }},
        {"insert rows", [](CLadderModel& m) { return m.InsertRows(1, 2); }},
        {"clear rows", [](CLadderModel& m) { return m.DeleteRows(0, 1, 1, 12); }},
        {"insert block rows",
         [](CLadderModel& m) { return m.InsertBlockRows(0, 1, CLadderModel::kAppendRow); }},
        {"paste",
         [this](CLadderModel& m) {
             ClipCells cells = Clip({". [LD M0] [AND M1] . . . . . . . . . ."}, 0, 0, 1, 2);
             return m.PasteRows(cells, 1, 3);
         }},
    };
    for (const Case& c : cases) {
        Start({start});
        ASSERT_TRUE(model_.OpenEditBlock(0, 0));
        // A first edit, so that the record of the second one differs from
        // the converted block.
        ASSERT_TRUE(model_.InsertColumn(2, 5)) << c.name;
        const LadderPictureRows before = Pending(0);
        ASSERT_TRUE(c.edit(model_)) << c.name;
        // An edit that changed nothing would let the undo check pass even if Restore did no work.
        ASSERT_NE(Pending(0), before) << c.name;
        ASSERT_TRUE(undo_.Restore(UndoView::kLadder)) << c.name;
        EXPECT_EQ(Pending(0), before) << c.name;
        EXPECT_EQ(model_.GetPendingBlock(0).rowCount, before.size()) << c.name;
    }
}

// A head block put in front of the pending edit blocks, or one of them
// removed, moves the others: the record follows its block.
TEST_F(LadderEditTest, UndoFollowsItsBlockWhenThePendingBlocksMove)
{
    Start({OrRows(2), OrRows(3)});
    ASSERT_TRUE(model_.OpenEditBlock(0, 0));
    // Row 3 is the second row of block 1. Opening that block and editing it happen in one call, so
    // the recorded state still equals the converted block, which is why the next line takes the
    // expected picture from there.
    ASSERT_TRUE(model_.DeleteColumn(3, 1)); // records block 1 as pending edit block 1
    const LadderPictureRows before = Picture(model_.GetBlock(1));
    ASSERT_NE(Pending(1), before);

    ASSERT_TRUE(model_.InsertRows(0, 1)); // the head block becomes pending edit block 0
    ASSERT_EQ(model_.GetPendingCount(), 3);
    // The edited block has moved from pending index 1 to 2. A record tied to the old index would
    // write the cells of block 1 over block 0.
    ASSERT_TRUE(undo_.Restore(UndoView::kLadder));
    EXPECT_EQ(Pending(0), EmptyLadderRows(1)) << "the head block is not overwritten";
    EXPECT_EQ(Pending(1), OrRows(2));
    EXPECT_EQ(Pending(2), before) << "the edited block gets its cells back";

    struct Case {
        const char* name;
        std::uint8_t removed;
        bool restored;
    };
    // Removing index 0 moves the edited block down to index 0, and the record must find it there.
    // Removing index 1 takes away the block the record belongs to, so Restore returns false and
    // block 0 is left alone.
    const Case cases[] = {
        {"a block before the record's is removed", 0, true},
        {"the record's own block is removed", 1, false},
    };
    for (const Case& c : cases) {
        Start({OrRows(2), OrRows(3)});
        ASSERT_TRUE(model_.OpenEditBlock(0, 0));
        ASSERT_TRUE(model_.DeleteColumn(3, 1)) << c.name;
        model_.RemoveEditBlock(c.removed);
        ASSERT_EQ(model_.GetPendingCount(), 1) << c.name;
        const LadderPictureRows left = Pending(0);
        EXPECT_EQ(undo_.Restore(UndoView::kLadder), c.restored) << c.name;
        EXPECT_EQ(Pending(0), c.restored ? before : left) << c.name;
    }
}

} // namespace

} // namespace model

namespace model {
namespace {

// A block without a ladder form shows none of its lines: an edit through it
// would have conversion replace them all with the cells drawn, so every edit
// that would open it, alone or merged with its neighbours, is refused.
TEST_F(LadderEditTest, ABlockWithoutLadderFormIsNeverOpenedForEdit)
{
    const LadderPictureRows rung = {". [LD X000] - - - - - - - - - - [OUT Y000]"};
    struct Case {
        const char* name;
        std::function<bool(CLadderModel&, ClipCells&)> edit;
    };
    // Blocks have one row, so row 1 is block 1, and an insert at row 2 would extend it. The ranges
    // 0 to 2 begin on blocks that could be opened, so the check has to cover every block of the
    // range and not just its ends.
    const std::vector<Case> cases = {
        {"opened alone", [](CLadderModel& m, ClipCells&) { return m.OpenEditBlock(1, 1); }},
        {"opened with its neighbours", [](CLadderModel& m, ClipCells&) { return m.OpenEditBlock(0, 2); }},
        // A row at the next block's first row extends the block above.
        {"a row inserted below it", [](CLadderModel& m, ClipCells&) { return m.InsertRows(2, 1); }},
        {"a row appended",
         [](CLadderModel& m, ClipCells&) { return m.InsertBlockRows(1, 1, CLadderModel::kAppendRow); }},
        {"its cells cleared", [](CLadderModel& m, ClipCells&) { return m.DeleteRows(1, 1, 1, 3); }},
        {"a rectangle over three blocks cleared",
         [](CLadderModel& m, ClipCells&) { return m.DeleteRows(0, 2, 1, 3); }},
        {"a column inserted", [](CLadderModel& m, ClipCells&) { return m.InsertColumn(1, 2); }},
        {"a column deleted", [](CLadderModel& m, ClipCells&) { return m.DeleteColumn(1, 2); }},
        {"cells pasted", [](CLadderModel& m, ClipCells& cells) { return m.PasteRows(cells, 1, 0); }},
    };
    for (const Case& c : cases) {
        Start({rung, rung, rung});
        // The state is set after Start has built the blocks and before the snapshot is taken, so
        // the comparison also shows that the refused edit leaves kError in place.
        model_.GetBlock(1).state = ladder::BlockState::kError;
        ClipCells cells = Clip(rung, 0, 0, 1, 1);
        const StoreState before = State();
        EXPECT_FALSE(c.edit(model_, cells)) << c.name;
        EXPECT_EQ(State(), before) << c.name;
        EXPECT_EQ(model_.GetPendingCount(), 0) << c.name;
        EXPECT_FALSE(undo_.CanUndo(UndoView::kLadder)) << c.name;
    }
    // Its neighbours are edited as before.
    Start({rung, rung, rung});
    model_.GetBlock(1).state = ladder::BlockState::kError;
    // Row 2 is block 2, directly below the block in error. A single-block edit there needs no
    // merge, so it is accepted and opens block 2 alone.
    EXPECT_TRUE(model_.DeleteRows(2, 2, 1, 1));
    EXPECT_EQ(model_.GetPendingRange(0).first, 2);
}

} // namespace
} // namespace model
