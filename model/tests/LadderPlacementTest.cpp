// Placement of instruction elements into a ladder block: labels, contacts
// that fit or wrap, right-aligned outputs, parallel contacts joined to the row
// above, the continuation rows of wrapped elements and the 48-row limit.

#include "model/InsSys.h"
#include "model/LadderModel.h"
#include "model/tests/LadderEditFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace model {

namespace {

// A picture row is 13 tokens: the label column 0, then columns 1 to 12. A dot is an empty cell, a
// dash a line, a tilde a further cell of the element before it, and a bar a vertical at the left
// edge of its cell; >0 and 0> are the two ends of connector 0.
const std::string kEmptyRow = ". . . . . . . . . . . . .";
const std::string kRung = ". [LD X000] - - - - - - - - - - [OUT Y000]";
// No line leads out of the AND contact and there is no output, so columns 3 to 12 are free and a
// wrap from this row has to draw its own connector.
const std::string kOpenRung = ". [LD X000] [AND X001] . . . . . . . . . .";

class LadderPlacementTest : public LadderEditFixture {
protected:
    std::unique_ptr<InsLine> Line(const std::string& text) const
    {
        // Parse results 0 and 4 both count as a usable line. Any other result fails the test
        // through EXPECT, which does not stop it, so the line object is handed back in that case
        // too. The caller owns it.
        auto line = std::make_unique<InsLine>();
        const std::uint8_t result = Sys().ParseInsLine(text, *line, true);
        EXPECT_TRUE(result == 0 || result == 4) << "\"" << text << "\" gives " << int(result);
        return line;
    }

    // A block of 48 rows starting with the given ones.
    static LadderPictureRows Full(LadderPictureRows first)
    {
        LadderPictureRows rows = EmptyLadderRows(48);
        // The copy overwrites the leading rows, so the given list may hold at most 48.
        std::copy(first.begin(), first.end(), rows.begin());
        return rows;
    }
};

TEST_F(LadderPlacementTest, PlacementCheck)
{
    // Block 0 has three rows and can grow. Blocks 1 and 2 stand at the limit and differ in that
    // row 0 of block 2 already continues in row 1 through connector 0.
    SetBlocks({
        {kRung, kEmptyRow, kEmptyRow},
        Full({kRung}),
        Full({". [LD X000] . . . . . . . . . . >0", ". 0> . . . . . . . . . . ."}),
    });
    struct Case {
        const char* name;
        std::uint16_t block;
        std::uint8_t row;
        std::uint16_t column;
        const char* text;
        bool accepted;
    };
    // Contacts must end by column 11, so a three-cell comparison fits at column 9 (9 to 11) and
    // wraps at 10. In a full block the check refuses a wrap even with empty rows below, unless the
    // row has its own connector pair to reuse. MOV is three cells wide and must end in column 12,
    // so 10 is its aligned start.
    const Case cases[] = {
        {"a label in the label column", 0, 1, 0, "P0", true},
        {"a label among the contacts", 0, 1, 3, "P0", false},
        {"a contact in the label column", 0, 1, 0, "LD X001", false},
        {"an OR contact in row 0", 0, 0, 3, "OR X001", false},
        {"an OR contact below row 0", 0, 1, 3, "OR X001", true},
        {"a comparison that fits", 1, 0, 9, "LD= D0 K5", true},
        {"a comparison that wraps", 0, 0, 10, "LD= D0 K5", true},
        {"a comparison that wraps in a full block", 1, 0, 10, "LD= D0 K5", false},
        {"a wrap reusing the row's connector pair in a full block", 2, 0, 10, "LD= D0 K5", true},
        {"an OR contact that wraps in a full block", 1, 1, 12, "OR X001", false},
        {"an OR contact that fits in a full block", 1, 1, 11, "OR X001", true},
        {"an output aligned to column 12", 1, 0, 10, "MOV K10 D0", true},
        {"an output past its aligned place in a full block", 1, 0, 11, "MOV K10 D0", false},
        {"an output past its aligned place", 0, 0, 11, "MOV K10 D0", true},
        {"no head block", kNone, 0, 1, "LD X001", false},
        {"beyond the blocks", 3, 0, 1, "LD X001", false},
        {"beyond the rows of the block", 0, 3, 1, "LD X001", false},
    };
    for (const Case& c : cases) {
        // The check is a query: whether it accepts or refuses, it must leave the stored model as
        // it was.
        const StoreState before = State();
        EXPECT_EQ(model_.CanPlaceIns(c.block, c.row, c.column, *Line(c.text)), c.accepted) << c.name;
        EXPECT_EQ(State(), before) << c.name;
    }
}

TEST_F(LadderPlacementTest, EachWidthFindsItsCells)
{
    struct Case {
        const char* name;
        LadderPictureRows start;
        std::uint8_t row;
        std::uint16_t column;
        const char* text;
        LadderPictureRows expected;
        std::uint16_t cursorRow, cursorColumn; // cursor row starts at 5
    };
    // A wrap draws line from the given column up to the connector: from column 10 that is cells 10
    // and 11, then >0 in 12. The continued contact starts in column 2 because the connector-in
    // takes column 1. An output moves to where it ends in column 12: MOV given at column 4 starts
    // at 10, and line fills 4 to 9.
    const Case cases[] = {
        {"a label", {kRung}, 0, 0, "P0", {"[P0] [LD X000] - - - - - - - - - - [OUT Y000]"}, 5, 0},
        {"a contact on a line",
         {kRung},
         0,
         2,
         "AND X001",
         {". [LD X000] [AND X001] - - - - - - - - - [OUT Y000]"},
         5,
         2},
        {"a three-cell comparison ending in column 11",
         {kRung},
         0,
         9,
         "AND= D0 K5",
         {". [LD X000] - - - - - - - [AND= D0 K5] ~ ~ [OUT Y000]"},
         5,
         9},
        {"a shorter element leaves no continuation behind",
         {". [LD X000] [LD= D0 K5] ~ ~ - - - - - - - [OUT Y000]"},
         0,
         2,
         "AND X001",
         {". [LD X000] [AND X001] . . - - - - - - - [OUT Y000]"},
         5,
         2},
        {"no vertical line reaches into a multi-cell element",
         {kOpenRung, ". . | | | . . . . . . . ."},
         0,
         3,
         "AND= D0 K5",
         {". [LD X000] [AND X001] [AND= D0 K5] ~ ~ . . . . . . .", ". . | | . . . . . . . . ."},
         5,
         3},
        {"a comparison wraps into a new row",
         {kOpenRung},
         0,
         10,
         "AND= D0 K5",
         {". [LD X000] [AND X001] . . . . . . . - - >0", ". 0> [AND= D0 K5] ~ ~ . . . . . . . ."},
         6,
         4},
        {"an output behind a line",
         {". [LD X000] . . . . . . . . . . ."},
         0,
         4,
         "MOV K10 D0",
         {". [LD X000] . . - - - - - - [MOV K10 D0] ~ ~"},
         5,
         10},
        {"an output over free lines past its place",
         {kRung},
         0,
         12,
         "MOV K10 D0",
         {". [LD X000] - - - - - - - - [MOV K10 D0] ~ ~"},
         5,
         10},
        {"an output keeps the join at its start",
         {kRung, ". [OR X001] |- . . . . . . . . . ."},
         1,
         2,
         "OUT Y001",
         {kRung, ". [OR X001] |- - - - - - - - - - [OUT Y001]"},
         5,
         12},
        {"an output blocked by contacts wraps",
         {". [LD X000] - - - - - - - - [AND X001] [AND X002] ."},
         0,
         12,
         "MOV K10 D0",
         {". [LD X000] - - - - - - - - [AND X001] [AND X002] >0", ". 0> - - - - - - - - [MOV K10 D0] ~ ~"},
         6,
         10},
        {"an OR contact joins the row above on both sides",
         {". [LD X000] [AND X001] [AND X002] - - - - - - - - [OUT Y000]", kEmptyRow},
         1,
         3,
         "OR X003",
         {". [LD X000] [AND X001] [AND X002] - - - - - - - - [OUT Y000]",
          ". . . |[OR X003] | . . . . . . . ."},
         5,
         3},
        {"no join splits an element above",
         {". [LD X000] [LD= D0 K5] ~ ~ - - - - - - - [OUT Y000]", kEmptyRow},
         1,
         4,
         "OR X003",
         {". [LD X000] [LD= D0 K5] ~ ~ - - - - - - - [OUT Y000]", ". . . . [OR X003] | . . . . . . ."},
         5,
         4},
    };
    for (const Case& c : cases) {
        RungBlock block;
        FillLadderBlock(Sys(), block, c.start);
        // PlaceIns adds the rows it moves down to cursorRow instead of setting it, so the start
        // value 5 gives 5 without a wrap and 6 with one. The column is overwritten. For the
        // wrapped comparison it becomes the last cell, 4 for cells 2 to 4; the wrapped output
        // gives its first cell, 10.
        std::uint16_t cursorRow = 5;
        std::uint16_t cursorColumn = 0xEE;
        ASSERT_TRUE(model_.PlaceIns(block, Line(c.text), c.row, c.column, cursorRow, cursorColumn)) << c.name;
        EXPECT_EQ(Picture(block), c.expected) << c.name;
        EXPECT_EQ(cursorRow, c.cursorRow) << c.name;
        EXPECT_EQ(cursorColumn, c.cursorColumn) << c.name;
        // The block is a local outside model_, so the test releases its contents itself.
        CLadderModel::FreeBlock(block);
    }
}

TEST_F(LadderPlacementTest, WrappingTwiceReusesTheConnectorAndItsRow)
{
    RungBlock block;
    FillLadderBlock(Sys(), block, {kOpenRung, ". [LD X002] - - - - - - - - - - [OUT Y001]"});
    std::uint16_t cursorRow = 0;
    std::uint16_t cursorColumn = 0;
    ASSERT_TRUE(model_.PlaceIns(block, Line("AND= D0 K5"), 0, 11, cursorRow, cursorColumn));
    // The next row is taken: an empty row goes in before it.
    EXPECT_EQ(Picture(block), (LadderPictureRows{". [LD X000] [AND X001] . . . . . . . . - >0",
                                                 ". 0> [AND= D0 K5] ~ ~ . . . . . . . .",
                                                 ". [LD X002] - - - - - - - - - - [OUT Y001]"}));
    EXPECT_EQ(cursorRow, 1);
    // Set back to 0 because the placement adds to it; without this the second wrap would leave 2.
    cursorRow = 0;
    // Row 0 now ends in >0, so the second wrap follows that connector to row 1 and replaces the
    // comparison there, clearing its two continuation cells. A further inserted row would push the
    // second rung down again.
    ASSERT_TRUE(model_.PlaceIns(block, Line("AND X003"), 0, 12, cursorRow, cursorColumn));
    EXPECT_EQ(Picture(block), (LadderPictureRows{". [LD X000] [AND X001] . . . . . . . . - >0",
                                                 ". 0> [AND X003] . . . . . . . . . .",
                                                 ". [LD X002] - - - - - - - - - - [OUT Y001]"}));
    EXPECT_EQ(cursorRow, 1);
    EXPECT_EQ(cursorColumn, 2);
    CLadderModel::FreeBlock(block);
}

TEST_F(LadderPlacementTest, ContinuationRows)
{
    struct Case {
        const char* name;
        LadderPictureRows start;
        std::uint8_t row;
        std::uint8_t expectedRow, expectedNumber;
        LadderPictureRows expected;
    };
    const LadderPictureRows pair = {". [LD X000] . . . . . . . . . . >3",
                                    ". 3> . . . . . . . . . . [OUT Y000]"};
    // The call draws just the connector-in side; the matching connector-out in the row above is
    // left to the caller. An existing pair keeps its number, 3 in the first case, while a new row
    // gets 0 when no connector exists and 1 when 0 is in use by another rung.
    const Case cases[] = {
        {"the row's own connector pair", pair, 0, 1, 3, pair},
        {"a joined row is passed over",
         {". [LD X000] . . . . . . . . . . .", ". [OR X001] | . . . . . . . . . .", kEmptyRow},
         0,
         2,
         0,
         {". [LD X000] . . . . . . . . . . .", ". [OR X001] | . . . . . . . . . .",
          ". 0> . . . . . . . . . . ."}},
        {"a row with content gets an empty row before it",
         {". [LD X000] . . . . . . . . . . .", kRung},
         0,
         1,
         0,
         {". [LD X000] . . . . . . . . . . .", ". 0> . . . . . . . . . . .", kRung}},
        {"a connector-in answering a wrap above is another rung's",
         {". [LD X001] . . . . . . . . . . >0", ". [LD X000] . . . . . . . . . . .",
          ". 0> . . . . . . . . . . ."},
         1,
         3,
         1,
         {". [LD X001] . . . . . . . . . . >0", ". [LD X000] . . . . . . . . . . .",
          ". 0> . . . . . . . . . . .", ". 1> . . . . . . . . . . ."}},
        {"the last row appends one", {kRung}, 0, 1, 0, {kRung, ". 0> . . . . . . . . . . ."}},
    };
    for (const Case& c : cases) {
        RungBlock block;
        FillLadderBlock(Sys(), block, c.start);
        std::uint8_t number = 0xEE;
        EXPECT_EQ(CLadderModel::FindConnectorRow(block, c.row, number), c.expectedRow) << c.name;
        EXPECT_EQ(number, c.expectedNumber) << c.name;
        EXPECT_EQ(Picture(block), c.expected) << c.name;
        CLadderModel::FreeBlock(block);
    }
}

TEST_F(LadderPlacementTest, NothingGrowsPastFortyEightRows)
{
    struct Case {
        const char* name;
        std::uint8_t row;
        std::uint16_t column;
        const char* text;
    };
    // Three ways to need a new row: a comparison whose cells 10 to 12 would cover the connector
    // column, a parallel contact past column 11 in the last row, and an output whose aligned cells
    // are taken.
    const Case cases[] = {
        {"a wrapping comparison", 0, 10, "LD= D0 K5"},
        {"a wrapping OR contact", 47, 12, "OR= D0 K5"},
        {"an output blocked by contacts", 0, 12, "MOV K10 D0"},
    };
    // Every row holds a rung: a continuation row would have to be made.
    LadderPictureRows rows(48, kRung);
    // Columns 10 and 11 hold contacts and column 12 is free. A three-cell output needs 10 to 12,
    // so it cannot be aligned in this row and has to wrap.
    rows[0] = ". [LD X000] - - - - - - - - [AND X001] [AND X002] .";
    for (const Case& c : cases) {
        RungBlock block;
        FillLadderBlock(Sys(), block, rows);
        const LadderPictureRows before = Picture(block);
        // The picture shows cells, not ownership, so the number of owned lines is compared as
        // well.
        const std::size_t lines = block.OwnedLineCount();
        std::uint16_t cursorRow = 0;
        std::uint16_t cursorColumn = 0;
        EXPECT_FALSE(model_.PlaceIns(block, Line(c.text), c.row, c.column, cursorRow, cursorColumn))
            << c.name;
        EXPECT_EQ(Picture(block), before) << c.name;
        EXPECT_EQ(block.rowCount, 48) << c.name;
        EXPECT_EQ(block.OwnedLineCount(), lines) << c.name << ": the refused line is not kept";
        CLadderModel::FreeBlock(block);
    }
    RungBlock block;
    FillLadderBlock(Sys(), block, rows);
    const LadderPictureRows before = Picture(block);
    std::uint8_t number = 0xEE;
    // Called directly, the search reports kNoRow when no row can be made, and it too leaves the
    // block unchanged.
    EXPECT_EQ(CLadderModel::FindConnectorRow(block, 0, number), CLadderModel::kNoRow);
    EXPECT_EQ(Picture(block), before);
    CLadderModel::FreeBlock(block);
}

} // namespace

} // namespace model
