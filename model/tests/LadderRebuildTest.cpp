// Rebuilding ladder blocks from instruction lists. Programs are written as
// instruction texts; expected blocks as text pictures (see LadderTestProgram.h).

#include "model/LadderRebuild.h"

#include "model/tests/LadderTestProgram.h"
#include "model/tests/ShippedInsSys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace model {

namespace {

using Picture = std::vector<std::string>;
namespace Result = ladder::BuildResult;
namespace CellKind = ladder::CellKind;

// Tests add instruction texts to program_ and read the result from model_. Both live as long as
// the test, so a test can edit the program after a build, call Rebuild and compare what the model
// holds then.
class LadderRebuildTest : public ::testing::Test {
protected:
    // Builds the ladder of a program; returns BuildBlocks' result.
    BlocksResult Build(const std::vector<std::string>& texts)
    {
        // Texts are added behind the lines already there, so a test can put together a wide rung
        // with Append first and let Build add its end.
        program_.Append(texts);
        return Rebuild();
    }
    BlocksResult Rebuild()
    {
        LadderRebuild rebuild(program_.Program());
        return rebuild.BuildBlocks(model_);
    }
    const RungBlock& Block(std::uint16_t index) const { return model_.GetBlock(index); }
    Picture PictureOf(std::uint16_t index) const { return LadderPicture(program_.Sys(), Block(index)); }

    LadderTestProgram program_;
    CLadderModel model_;
};

TEST_F(LadderRebuildTest, EndAloneIsOneBlockWithEndInColumnTwelve)
{
    ASSERT_TRUE(program_.Loaded());
    EXPECT_EQ(Build({"END"}), BlocksResult::kBuilt);
    ASSERT_EQ(model_.GetBlockCount(), 1);
    EXPECT_EQ(Block(0).state, ladder::BlockState::kNormal);
    EXPECT_EQ(Block(0).startStep, 0);
    EXPECT_EQ(Block(0).firstLine, 0);
    EXPECT_EQ(Block(0).lastLine, 0);
    EXPECT_EQ(PictureOf(0), (Picture{". - - - - - - - - - - - [END]"}));
    EXPECT_EQ(program_.Program().GetBlockMark(0), 1u);
}

TEST_F(LadderRebuildTest, SeriesContactsLeadToTheOutput)
{
    EXPECT_EQ(Build({"LD X0", "AND X1", "ANI X2", "OUT Y0", "END"}), BlocksResult::kBuilt);
    ASSERT_EQ(model_.GetBlockCount(), 2);
    EXPECT_EQ(PictureOf(0), (Picture{". [LD X000] [AND X001] [ANI X002] - - - - - - - - [OUT Y000]"}));
    EXPECT_EQ(Block(0).firstLine, 0);
    EXPECT_EQ(Block(0).lastLine, 3);
    EXPECT_EQ(Block(1).firstLine, 4);
    // startStep counts program steps, not lines. The four instructions before END take one step
    // apiece, so here both numbers are 4.
    EXPECT_EQ(Block(1).startStep, 4);
}

TEST_F(LadderRebuildTest, ParallelContactsHangBelowTheLoad)
{
    Build({"LD X0", "OR X1", "OR X2", "AND X3", "OUT Y0", "END"});
    // Series contacts continue in row 0. The two OR contacts take the next rows under column 1 and
    // are closed by a vertical at the left edge of column 2, so X003 stands behind all three
    // parallel contacts.
    EXPECT_EQ(PictureOf(0), (Picture{
                                ". [LD X000] [AND X003] - - - - - - - - - [OUT Y000]",
                                ". |[OR X001] | . . . . . . . . . .",
                                ". |[OR X002] | . . . . . . . . . .",
                            }));
}

TEST_F(LadderRebuildTest, ParallelContactAroundTwoContactsIsDrawnToTheRightEdge)
{
    Build({"LD X0", "AND X1", "OR X2", "OUT Y0", "END"});
    // The OR spans everything since the load, two cells here, so its row is filled with line
    // through column 2 and joins at column 3.
    EXPECT_EQ(PictureOf(0), (Picture{
                                ". [LD X000] [AND X001] - - - - - - - - - [OUT Y000]",
                                ". |[OR X002] - | . . . . . . . . .",
                            }));
}

TEST_F(LadderRebuildTest, BlockConnections)
{
    // ANB sets the second branch to the right of the first, ORB sets it below. The pair X002 and
    // X003 therefore starts in column 2, while X006 starts a new row under X004.
    Build({"LD X0", "OR X1", "LD X2", "OR X3", "ANB", "OUT Y0",   // two parallel pairs in series
           "LD X4", "AND X5", "LD X6", "AND X7", "ORB", "OUT Y1", // two series pairs in parallel
           "LD X10", "LD X11", "AND X12", "ORB", "OUT Y2",        // a parallel block wider than the branch
           "END"});
    ASSERT_EQ(model_.GetBlockCount(), 4);
    EXPECT_EQ(PictureOf(0), (Picture{
                                ". [LD X000] [LD X002] - - - - - - - - - [OUT Y000]",
                                ". |[OR X001] |[OR X003] | . . . . . . . . .",
                            }));
    EXPECT_EQ(PictureOf(1), (Picture{
                                ". [LD X004] [AND X005] - - - - - - - - - [OUT Y001]",
                                ". |[LD X006] [AND X007] | . . . . . . . . .",
                            }));
    // The row above is drawn on to the block's right edge.
    EXPECT_EQ(PictureOf(2), (Picture{
                                ". [LD X010] - - - - - - - - - - [OUT Y002]",
                                ". |[LD X011] [AND X012] | . . . . . . . . .",
                            }));
}

TEST_F(LadderRebuildTest, ParallelBlockAfterAnOutputSplitKeepsItsRows)
{
    // The joined branch starts below the row of the second output; the
    // block reaches down to it instead of leaving its contacts out.
    Build({"LD X0", "OUT Y0", "LD X1", "ORB", "OUT Y1", // after a hanging output
           "LD X2", "MPS", "AND X3", "OUT Y2", "MPP", "LD X4", "AND X5", "ORB", "OUT Y3", // after a stack pop
           "END"});
    ASSERT_EQ(model_.GetBlockCount(), 3);
    // The second output hangs at column 2, so row 1 is taken and the parallel branch goes to row
    // 2. Its join lies at column 3, one cell past the hanging point, where row 1 has a wire to
    // meet it.
    EXPECT_EQ(PictureOf(0), (Picture{
                                ". [LD X000] - - - - - - - - - - [OUT Y000]",
                                ". . |- - - - - - - - - - [OUT Y001]",
                                ". |[LD X001] - | . . . . . . . . .",
                            }));
    ASSERT_EQ(Block(1).rowCount, 3);
    EXPECT_EQ(LadderRowText(program_.Sys(), Block(1), 2), ". |[LD X004] [AND X005] - | . . . . . . . .");
}

TEST_F(LadderRebuildTest, WideParallelBlockAfterAnOutputSplitLeavesTheRailUnconnected)
{
    // The block is wider than the branch: the row of the second output is
    // drawn on from its join, never from the rail.
    Build({"LD X0", "OUT Y0", "LD X1", "AND X2", "AND X3", "ORB", "OUT Y1", "END"});
    // The branch is three contacts wide and joins at column 4. Column 1 of row 1 stays empty: a
    // line there would feed Y001 from the rail, past X000 and the branch.
    EXPECT_EQ(PictureOf(0), (Picture{
                                ". [LD X000] - - - - - - - - - - [OUT Y000]",
                                ". . |- - - - - - - - - - [OUT Y001]",
                                ". |[LD X001] [AND X002] [AND X003] | . . . . . . . .",
                            }));
}

TEST_F(LadderRebuildTest, StackInstructionsBranchOutputsFromThePushPoint)
{
    Build({"LD X0", "MPS", "AND X1", "OUT Y0", "MRD", "AND X2", "OUT Y1", "MPP", "AND X3", "OUT Y2", "END"});
    ASSERT_EQ(model_.GetBlockCount(), 2);
    EXPECT_EQ(Block(0).rowCount, 3);
    // MPS remembers the left edge of column 2. MRD and MPP start a new row there, and the stack
    // instructions get no cells of their own.
    EXPECT_EQ(PictureOf(0), (Picture{
                                ". [LD X000] [AND X001] - - - - - - - - - [OUT Y000]",
                                ". . |[AND X002] - - - - - - - - - [OUT Y001]",
                                ". . |[AND X003] - - - - - - - - - [OUT Y002]",
                            }));
}

TEST_F(LadderRebuildTest, OutputsAfterContacts)
{
    Build({"LD X0", "OUT Y0", "OUT Y1",           // a second output hangs below the first
           "LD X1", "OUT Y2", "AND X2", "OUT Y3", // contacts between outputs
           "LD X3", "OUT T0 K10",                 // a two-cell coil
           "LD X4", "MOV K10 D0",                 // a three-cell box
           "END"});
    ASSERT_EQ(model_.GetBlockCount(), 5);
    EXPECT_EQ(PictureOf(0), (Picture{
                                ". [LD X000] - - - - - - - - - - [OUT Y000]",
                                ". . |- - - - - - - - - - [OUT Y001]",
                            }));
    EXPECT_EQ(PictureOf(1), (Picture{
                                ". [LD X001] - - - - - - - - - - [OUT Y002]",
                                ". . |[AND X002] - - - - - - - - - [OUT Y003]",
                            }));
    // Outputs end in column 12 whatever their width: the two-cell coil starts at 11, the
    // three-cell box at 10, and line fills the gap from column 2.
    EXPECT_EQ(PictureOf(2), (Picture{". [LD X003] - - - - - - - - - [OUT T0 K10] ~"}));
    EXPECT_EQ(PictureOf(3), (Picture{". [LD X004] - - - - - - - - [MOV K10 D0] ~ ~"}));
}

TEST_F(LadderRebuildTest, OutputAlreadyInColumnTwelveKeepsItsJoin)
{
    program_.Append({"LD X0"});
    for (int i = 1; i <= 10; ++i) {
        // X devices are numbered in octal, so X7 is followed by X10: 8 becomes 10, 9 becomes 11
        // and 10 becomes 12. Together with the load that makes eleven contacts, columns 1 to 11.
        program_.Append({"AND X" + std::to_string(i < 8 ? i : i + 2)});
    }
    Build({"OUT Y0", "OUT Y1", "END"});
    EXPECT_EQ(PictureOf(0),
              (Picture{
                  ". [LD X000] [AND X001] [AND X002] [AND X003] [AND X004] [AND X005] [AND X006] [AND X007] "
                  "[AND X010] [AND X011] [AND X012] [OUT Y000]",
                  ". . . . . . . . . . . . |[OUT Y001]",
              }));
}

TEST_F(LadderRebuildTest, WideRungContinuesThroughNumberedConnectors)
{
    program_.Append({"LD X0"});
    for (int i = 1; i <= 25; ++i) {
        // Octal again: i = 25 gives 3 * 10 + 1, X31. With the load there are 26 contacts, which
        // split into 11, 10 and 5 because a continuation row loses column 1 to its connector.
        program_.Append({"AND X" + std::to_string((i / 8) * 10 + i % 8)});
    }
    EXPECT_EQ(Build({"OUT Y0", "END"}), BlocksResult::kBuilt);
    EXPECT_EQ(Block(0).state, ladder::BlockState::kNormal);
    EXPECT_EQ(
        PictureOf(0),
        (Picture{
            ". [LD X000] [AND X001] [AND X002] [AND X003] [AND X004] [AND X005] [AND X006] [AND X007] "
            "[AND X010] [AND X011] [AND X012] >0",
            ". 0> [AND X013] [AND X014] [AND X015] [AND X016] [AND X017] [AND X020] [AND X021] [AND X022] "
            "[AND X023] [AND X024] >1",
            ". 1> [AND X025] [AND X026] [AND X027] [AND X030] [AND X031] - - - - - [OUT Y000]",
        }));
}

TEST_F(LadderRebuildTest, MultiCellElementAtTheCutMovesWholeToTheNextRow)
{
    // Ten one-cell contacts, then a five-cell comparison contact that would
    // straddle column 12.
    program_.Append({"LD X0"});
    for (int i = 1; i <= 9; ++i) {
        program_.Append({"AND X" + std::to_string(i < 8 ? i : i + 2)});
    }
    // The comparison is drawn in three cells and would need columns 11 to 13. Row 0 is closed with
    // line in 11 and the connector in 12, and the element starts afresh in column 2 of the next
    // row.
    Build({"AND= D0 K5", "OUT Y0", "END"});
    EXPECT_EQ(PictureOf(0),
              (Picture{
                  ". [LD X000] [AND X001] [AND X002] [AND X003] [AND X004] [AND X005] [AND X006] [AND X007] "
                  "[AND X010] [AND X011] - >0",
                  ". 0> [AND= D0 K5] ~ ~ - - - - - - - [OUT Y000]",
              }));
}

TEST_F(LadderRebuildTest, RowsBelowAMovedElementKeepTheirJoinsInLine)
{
    // The comparison contact moves two cells to the next page; the output
    // branch below it moves along so that its join stays under the push point.
    program_.Append({"LD X0"});
    for (int i = 1; i <= 9; ++i) {
        program_.Append({"AND X" + std::to_string(i < 8 ? i : i + 2)});
    }
    Build({"AND= D0 K5", "MPS", "OUT Y0", "MPP", "OUT Y1", "END"});
    // Rows come out page by page: both rows of the first page, then both of the second. The
    // comparison occupies columns 2 to 4 of its new row, so the push point is the left edge of
    // column 5, and the second output joins there.
    EXPECT_EQ(PictureOf(0),
              (Picture{
                  ". [LD X000] [AND X001] [AND X002] [AND X003] [AND X004] [AND X005] [AND X006] [AND X007] "
                  "[AND X010] [AND X011] - >0",
                  ". . . . . . . . . . . . .", // the output row starts on the next page
                  ". 0> [AND= D0 K5] ~ ~ - - - - - - - [OUT Y000]",
                  ". . . . . |- - - - - - - [OUT Y001]",
              }));
}

TEST_F(LadderRebuildTest, BranchCutAtItsJoinLeavesTheRailUnconnected)
{
    // The branch below starts at the cut column from the push point: its
    // row shows only the connector with the join, no line from the rail.
    program_.Append({"LD X0"});
    for (int i = 1; i <= 10; ++i) {
        program_.Append({"AND X" + std::to_string(i < 8 ? i : i + 2)});
    }
    Build({"MPS", "AND X50", "OUT Y0", "MPP", "AND= D0 K5", "OUT Y1", "END"});
    // Eleven contacts put the push point at the left edge of column 12, so both branches go on to
    // the next page. Connectors are numbered from the top row down: 0 for the X050 branch, 1 for
    // the comparison. The cell |>1 carries join and connector at once.
    EXPECT_EQ(PictureOf(0),
              (Picture{
                  ". [LD X000] [AND X001] [AND X002] [AND X003] [AND X004] [AND X005] [AND X006] [AND X007] "
                  "[AND X010] [AND X011] [AND X012] >0",
                  ". . . . . . . . . . . . |>1",
                  ". 0> [AND X050] - - - - - - - - - [OUT Y000]",
                  ". 1> [AND= D0 K5] ~ ~ - - - - - - - [OUT Y001]",
              }));
}

TEST_F(LadderRebuildTest, MovedMultiCellParallelElementTakesTheJoinAboveAlong)
{
    // The three-cell comparison in parallel moves to the next page with its
    // right-hand join; the mark of that join in the row above moves along,
    // so the vertical line stays whole. The row it ends on (the main line)
    // opens by a plain line cell before the output, so the join stays on
    // the same wire.
    program_.Append({"LD X0"});
    for (int i = 1; i <= 9; ++i) {
        program_.Append({"AND X" + std::to_string(i < 8 ? i : i + 2)});
    }
    Build({"LD X20", "OR X21", "OR= D0 K5", "ANB", "OUT Y0", "END"});
    const Picture picture = PictureOf(0);
    EXPECT_EQ(picture, (Picture{
                           ". [LD X000] [AND X001] [AND X002] [AND X003] [AND X004] [AND X005] [AND X006] "
                           "[AND X007] [AND X010] [AND X011] [LD X020] >0",
                           ". . . . . . . . . . . |[OR X021] |",
                           ". . . . . . . . . . . |- >1",
                           ". 0> - - - - - - - - - - [OUT Y000]",
                           ". . . . . | . . . . . . .",
                           ". 1> [OR= D0 K5] ~ ~ | . . . . . . .",
                       }));
    // The join after the comparison and the mark above it share a column.
    const RungBlock& block = Block(0);
    // Cell() counts from 0 and leaves out the label column, so index 4 is column 5 of the picture.
    EXPECT_EQ(block.Cell(4, 4).kind, CellKind::kVertical);
    EXPECT_EQ(block.Cell(5, 4).kind, CellKind::kVertical);
}

TEST_F(LadderRebuildTest, LabelsStandInTheLabelColumn)
{
    Build({"P0", "LD X0", "OUT Y0", // a label opening a rung
           "P1", "SRET",            // a label before a standalone instruction
           "END"});
    ASSERT_EQ(model_.GetBlockCount(), 3);
    EXPECT_EQ(PictureOf(0), (Picture{"[P0] [LD X000] - - - - - - - - - - [OUT Y000]"}));
    EXPECT_EQ(Block(0).firstLine, 0);
    EXPECT_EQ(Block(0).startStep, 0);
    EXPECT_EQ(program_.Program().GetBlockMark(0), 1u); // the label line carries the mark
    EXPECT_EQ(PictureOf(1), (Picture{"[P1] - - - - - - - - - - - [SRET]"}));
    EXPECT_EQ(Block(1).firstLine, 3);
    EXPECT_EQ(Block(1).lastLine, 4);
}

TEST_F(LadderRebuildTest, StandaloneInstructionsMakeTheirOwnBlocks)
{
    Build({"LD X0", "OUT Y0", "FEND", "MCR N0", "END"});
    ASSERT_EQ(model_.GetBlockCount(), 4);
    EXPECT_EQ(PictureOf(1), (Picture{". - - - - - - - - - - - [FEND]"}));
    EXPECT_EQ(PictureOf(2), (Picture{". - - - - - - - - - - [MCR N0] ~"}));
    for (std::uint16_t b = 0; b < 4; ++b) {
        EXPECT_EQ(Block(b).state, ladder::BlockState::kNormal) << b;
    }
}

TEST_F(LadderRebuildTest, NopLinesBelongToTheFollowingRung)
{
    Build({"LD X0", "OUT Y0", "NOP", "NOP", "LD X1", "OUT Y1", "NOP", "P2", "LD X2", "OUT Y2", "END"});
    ASSERT_EQ(model_.GetBlockCount(), 4);
    EXPECT_EQ(Block(0).lastLine, 1);
    EXPECT_EQ(Block(1).firstLine, 2);
    EXPECT_EQ(Block(1).lastLine, 5);
    EXPECT_EQ(Block(1).startStep, 4); // the step of the load, not of the NOPs
    EXPECT_EQ(program_.Program().GetBlockMark(4), 1u);
    EXPECT_EQ(program_.Program().GetBlockMark(2), 0u);
    EXPECT_EQ(Block(2).firstLine, 6); // the NOP before the label too
    EXPECT_EQ(PictureOf(2), (Picture{"[P2] [LD X002] - - - - - - - - - - [OUT Y002]"}));
}

TEST_F(LadderRebuildTest, OnlyTheFirstLineOfEachBlockKeepsTheBlockMark)
{
    Build({"LD X0", "OUT Y0", "LD X1", "OUT Y1", "END"});
    ASSERT_EQ(program_.Program().GetBlockMark(2), 1u);
    // Deleting the first output merges the two rungs by an ORB: the mark of
    // the second load moves with it but no block starts there any more.
    ASSERT_TRUE(program_.Program().DeleteLines(1, 1, false));
    std::vector<std::unique_ptr<InsLine>> orb;
    orb.push_back(std::make_unique<InsLine>());
    ASSERT_EQ(program_.Sys().ParseInsLine("ORB", *orb.back(), true), inssys::LineResult::kParsed);
    ASSERT_TRUE(program_.Program().InsertLines(2, std::move(orb), false));
    ASSERT_EQ(program_.Program().GetBlockMark(1), 1u);
    EXPECT_EQ(Rebuild(), BlocksResult::kBuilt);
    ASSERT_EQ(model_.GetBlockCount(), 2);
    EXPECT_EQ(PictureOf(0), (Picture{
                                ". [LD X000] - - - - - - - - - - [OUT Y001]",
                                ". |[LD X001] | . . . . . . . . . .",
                            }));
    const std::vector<std::uint32_t> marks = {1, 0, 0, 0, 1};
    for (std::uint16_t line = 0; line < marks.size(); ++line) {
        EXPECT_EQ(program_.Program().GetBlockMark(line), marks[line]) << line;
    }
}

TEST_F(LadderRebuildTest, LinesBeforeTheFirstLoadBecomeAnErrorBlockOfOneRow)
{
    // BuildBlocks reports kBuilt although a block is in error: lines that form no rung become an
    // error block and the rest of the program is built around it. A caller that needs to know must
    // ask FindErrorBlock.
    EXPECT_EQ(Build({"OUT Y0", "LD X0", "OUT Y1", "END"}), BlocksResult::kBuilt);
    ASSERT_EQ(model_.GetBlockCount(), 3);
    EXPECT_EQ(Block(0).state, ladder::BlockState::kError);
    EXPECT_EQ(Block(0).rowCount, 1);
    EXPECT_EQ(Block(0).firstLine, 0);
    EXPECT_EQ(Block(0).lastLine, 0);
    EXPECT_EQ(Block(1).state, ladder::BlockState::kNormal);
    std::uint16_t line = 0;
    EXPECT_TRUE(model_.FindErrorBlock(&line));
    EXPECT_EQ(line, 0);
}

TEST_F(LadderRebuildTest, ProgramWithoutLoadOrStandaloneHasNoLadder)
{
    // Without a load or a standalone instruction there is nothing to cut a block at, so not even
    // the error block of the test above is made and the model stays empty.
    EXPECT_EQ(Build({"OUT Y0", "OUT Y1"}), BlocksResult::kNoBlock);
    EXPECT_EQ(model_.GetBlockCount(), 0);
    EXPECT_FALSE(model_.FindErrorBlock());
}

TEST_F(LadderRebuildTest, EmptyProgramHasNoLadder)
{
    EXPECT_EQ(Rebuild(), BlocksResult::kNoBlock);
    EXPECT_EQ(model_.GetBlockCount(), 0);
}

TEST_F(LadderRebuildTest, RebuildReplacesEveryBlockAndReleasesTheRest)
{
    Build({"LD X0", "OUT Y0", "LD X1", "OUT Y1", "LD X2", "OUT Y2", "END"});
    ASSERT_EQ(model_.GetBlockCount(), 4);
    model_.GetBlock(1).state = ladder::BlockState::kUnderEdit;
    ASSERT_TRUE(program_.Program().DeleteLines(0, 4, false));
    EXPECT_EQ(Rebuild(), BlocksResult::kBuilt);
    ASSERT_EQ(model_.GetBlockCount(), 2);
    EXPECT_EQ(Block(0).state, ladder::BlockState::kNormal);
    EXPECT_EQ(PictureOf(0), (Picture{". [LD X002] - - - - - - - - - - [OUT Y002]"}));
    // Blocks beyond the count hold no cells any more.
    EXPECT_EQ(model_.GetBlock(2).StoredRows(), 0);
}

// --- layouts worked out by hand -------------------------------------------------------

struct LayoutCase {
    // Becomes part of the test name, so it may hold only letters, digits and underscores and must
    // be unique in the list.
    const char* name;
    std::vector<std::string> program; // one rung or standalone line (END is added)
    Picture picture;                  // block 0
};

// Makes one load and count - 1 series contacts, numbered in octal, then appends tail. With a count
// of 12 the last contact has i = 11, which gives X13.
std::vector<std::string> Contacts(int count, const std::vector<std::string>& tail)
{
    std::vector<std::string> lines = {"LD X0"};
    for (int i = 1; i < count; ++i) {
        lines.push_back("AND X" + std::to_string((i / 8) * 10 + i % 8));
    }
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
}

// The label column and columns 1 to 11 of a first row. Column 12 is left out; the cases that use
// this text append the connector-out there.
const std::string kElevenContacts =
    ". [LD X000] [AND X001] [AND X002] [AND X003] [AND X004] [AND X005] [AND X006] [AND X007] [AND X010] "
    "[AND X011] [AND X012]";

// To work out a picture, lay the rung out in one long grid, a cell for a plain contact and three
// for a comparison or a box, then cut it. The first page takes columns 1 to 11, later pages ten
// cells from column 2 on, and a page lists its rows top down before the next page begins. An
// element that would cross a cut moves whole, and outputs are shifted right to end in column 12.
const std::vector<LayoutCase>& LayoutCases()
{
    // Traced for ParallelContactAroundAWideRung: 13 contacts fill columns 1 to 13, so X013 and
    // X014 are cut off and land in columns 2 and 3 of row 2. The OR row is filled with line to the
    // same cut, goes on behind connector 1 and closes at column 4, behind X014. Numbers run down
    // the rows of a page and then on to the next: with 23 contacts the second page continues with
    // 2 and 3.
    static const std::vector<LayoutCase> cases = {
        {"ParallelPairInSeriesWithTheLoad",
         {"LD X0", "LD X1", "OR X2", "ANB", "OUT Y0"},
         {". [LD X000] [LD X001] - - - - - - - - - [OUT Y000]", ". . |[OR X002] | . . . . . . . . ."}},
        {"SeriesBlockHoldingAParallelBlock",
         {"LD X0", "OR X1", "LD X2", "AND X3", "LD X4", "AND X5", "ORB", "ANB", "OUT Y0"},
         {". [LD X000] [LD X002] [AND X003] - - - - - - - - [OUT Y000]",
          ". |[OR X001] |[LD X004] [AND X005] | . . . . . . . ."}},
        {"ParallelBlockHoldingAParallelBlock",
         {"LD X0", "AND X1", "LD X2", "AND X3", "LD X4", "AND X5", "ORB", "ORB", "OUT Y0"},
         {". [LD X000] [AND X001] - - - - - - - - - [OUT Y000]",
          ". |[LD X002] [AND X003] | . . . . . . . . .", ". |[LD X004] [AND X005] | . . . . . . . . ."}},
        {"SeriesBlockAfterAnOutput",
         {"LD X0", "OUT Y0", "LD X1", "OR X2", "ANB", "OUT Y1"},
         {". [LD X000] - - - - - - - - - - [OUT Y000]", ". . |[LD X001] - - - - - - - - - [OUT Y001]",
          ". . |[OR X002] | . . . . . . . . ."}},
        {"WideParallelContactBelowANarrowOne",
         {"LD X0", "OR X1", "OR= D0 K5", "OUT Y0"},
         {". [LD X000] - - - - - - - - - - [OUT Y000]", ". |[OR X001] | . | . . . . . . . .",
          ". |[OR= D0 K5] ~ ~ | . . . . . . . ."}},
        {"TwoOutputsHangingFromAPush",
         {"LD X0", "MPS", "AND X1", "OUT Y0", "OUT Y1", "MRD", "AND X2", "OUT Y2", "MPP", "OUT Y3"},
         {". [LD X000] [AND X001] - - - - - - - - - [OUT Y000]", ". . | |- - - - - - - - - [OUT Y001]",
          ". . |[AND X002] - - - - - - - - - [OUT Y002]", ". . |- - - - - - - - - - [OUT Y003]"}},
        {"NestedPushes",
         {"LD X0", "MPS", "AND X1", "MPS", "AND X2", "OUT Y0", "MPP", "AND X3", "OUT Y1", "MPP", "AND X4",
          "OUT Y2"},
         {". [LD X000] [AND X001] [AND X002] - - - - - - - - [OUT Y000]",
          ". . | |[AND X003] - - - - - - - - [OUT Y001]", ". . |[AND X004] - - - - - - - - - [OUT Y002]"}},
        {"SeriesBlockUnderAPush",
         {"LD X0", "MPS", "LD X1", "OR X2", "ANB", "OUT Y0", "MPP", "OUT Y1"},
         {". [LD X000] [LD X001] - - - - - - - - - [OUT Y000]", ". . |[OR X002] | . . . . . . . . .",
          ". . |- - - - - - - - - - [OUT Y001]"}},
        {"ComparisonLoadWithAComparisonBelow",
         {"LD= D0 K5", "OR= D1 K5", "AND X1", "OUT Y0"},
         {". [LD= D0 K5] ~ ~ [AND X001] - - - - - - - [OUT Y000]", ". |[OR= D1 K5] ~ ~ | . . . . . . . ."}},
        {"InvertIsASeriesCell",
         {"LD X0", "INV", "OUT Y0"},
         {". [LD X000] [INV] - - - - - - - - - [OUT Y000]"}},
        {"MasterControlIsAnOutputAfterItsContact",
         {"LD X0", "MC N0 M100"},
         {". [LD X000] - - - - - - - - [MC N0 M100] ~ ~"}},
        {"StepStartStandsAlone", {"STL S0"}, {". - - - - - - - - - - [STL S0] ~"}},
        {"InterruptLabelAndItsReturn", {"I0", "IRET"}, {"[I0] - - - - - - - - - - - [IRET]"}},
        {"LabelNopAndStandalone", {"P0", "NOP", "SRET"}, {"[P0] - - - - - - - - - - - [SRET]"}},
        // Contacts stop at column 11; the twelfth goes on behind connector 0.
        {"TwelveContacts",
         Contacts(12, {"OUT Y0"}),
         {kElevenContacts + " >0", ". 0> [AND X013] - - - - - - - - - [OUT Y000]"}},
        // A box that would reach past column 12 moves whole to the next row.
        {"BoxStraddlingColumnTwelve",
         Contacts(10, {"MOV K10 D0"}),
         {". [LD X000] [AND X001] [AND X002] [AND X003] [AND X004] [AND X005] [AND X006] [AND X007] [AND "
          "X010] "
          "[AND X011] - >0",
          ". 0> - - - - - - - - [MOV K10 D0] ~ ~"}},
        {"BoxEndingInColumnTwelve",
         Contacts(9, {"MOV K10 D0"}),
         {". [LD X000] [AND X001] [AND X002] [AND X003] [AND X004] [AND X005] [AND X006] [AND X007] [AND "
          "X010] "
          "[MOV K10 D0] ~ ~"}},
        {"CoilStartingInColumnTwelve",
         Contacts(11, {"OUT T0 K10"}),
         {kElevenContacts + " >0", ". 0> - - - - - - - - - [OUT T0 K10] ~"}},
        // A parallel contact around a wide rung: both rows are cut, numbered
        // in row order, and the join lands behind the last contact.
        {"ParallelContactAroundAWideRung",
         Contacts(13, {"OR X50", "OUT Y0"}),
         {kElevenContacts + " >0", ". |[OR X050] - - - - - - - - - - >1",
          ". 0> [AND X013] [AND X014] - - - - - - - - [OUT Y000]", ". 1> - - | . . . . . . . ."}},
        {"ParallelContactAroundTwoPages",
         Contacts(23, {"OR X50", "OUT Y0"}),
         {kElevenContacts + " >0", ". |[OR X050] - - - - - - - - - - >1",
          ". 0> [AND X013] [AND X014] [AND X015] [AND X016] [AND X017] [AND X020] [AND X021] [AND X022] "
          "[AND X023] [AND X024] >2",
          ". 1> - - - - - - - - - - >3", ". 2> [AND X025] [AND X026] - - - - - - - - [OUT Y000]",
          ". 3> - - | . . . . . . . ."}},
        // A parallel row joining at the cut column shows its join there; the
        // row goes on without connectors to the next contacts below.
        {"ParallelRowJoiningAtTheCutColumn",
         Contacts(11, {"OR X50", "AND X51", "LD X60", "OR X61", "ANB", "OUT Y0"}),
         {kElevenContacts + " >0", ". |[OR X050] - - - - - - - - - - |",
          ". 0> [AND X051] [LD X060] - - - - - - - - [OUT Y000]", ". . . |[OR X061] | . . . . . . . ."}},
        // A hanging output whose row has nothing on the first pages goes on
        // without connectors.
        {"OutputHangingBehindTwoPages",
         Contacts(23, {"OUT Y0", "OUT Y1"}),
         {kElevenContacts + " >0", ". . . . . . . . . . . . .",
          ". 0> [AND X013] [AND X014] [AND X015] [AND X016] [AND X017] [AND X020] [AND X021] [AND X022] "
          "[AND X023] [AND X024] >1",
          ". . . . . . . . . . . . .", ". 1> [AND X025] [AND X026] - - - - - - - - [OUT Y000]",
          ". . . . |- - - - - - - - [OUT Y001]"}},
        // The push point lies at column 12's left edge: the popped output
        // stays in row 1, the contact behind the push goes on.
        {"PushAtTheLastContact",
         Contacts(11, {"MPS", "AND X13", "OUT Y0", "MPP", "OUT Y1"}),
         {kElevenContacts + " >0", ". . . . . . . . . . . . |[OUT Y001]",
          ". 0> [AND X013] - - - - - - - - - [OUT Y000]"}},
    };
    return cases;
}

void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class LadderLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LadderLayoutTest, BlockShowsTheLayoutWorkedOutByHand)
{
    const LayoutCase& c = GetParam();
    LadderTestProgram program(c.program);
    program.Append({"END"});
    CLadderModel model;
    LadderRebuild rebuild(program.Program());
    ASSERT_EQ(rebuild.BuildBlocks(model), BlocksResult::kBuilt);
    // One block for the case and one for END. Together with lastLine this shows that no line of
    // the case was split off into a block of its own.
    ASSERT_EQ(model.GetBlockCount(), 2);
    EXPECT_EQ(model.GetBlock(0).state, ladder::BlockState::kNormal);
    EXPECT_EQ(model.GetBlock(0).lastLine, c.program.size() - 1);
    EXPECT_EQ(LadderPicture(program.Sys(), model.GetBlock(0)), c.picture);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LadderLayoutTest, ::testing::ValuesIn(LayoutCases()),
                         [](const auto& param) { return std::string(param.param.name); });

// --- result codes -------------------------------------------------------------------

struct ResultCase {
    const char* name;
    std::vector<std::string> program; // one rung (END is added)
    std::uint16_t code;
    int line; // line the result concerns
};

std::vector<std::string> Repeated(std::vector<std::string> head, const std::string& text, int count,
                                  const std::vector<std::string>& tail)
{
    for (int i = 0; i < count; ++i) {
        head.push_back(text);
    }
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

std::vector<std::string> EightNestedLoads()
{
    std::vector<std::string> lines;
    for (int i = 0; i < 8; ++i) {
        lines.push_back("LD X" + std::to_string(i));
    }
    for (int i = 0; i < 7; ++i) {
        lines.push_back("ANB");
    }
    lines.push_back("OUT Y0");
    return lines;
}

std::vector<std::string> TwelvePushes()
{
    std::vector<std::string> lines = {"LD X0"};
    for (int i = 0; i < 12; ++i) {
        lines.push_back("MPS");
    }
    for (int i = 0; i < 12; ++i) {
        lines.push_back("OUT Y" + std::to_string(i / 8 * 10 + i % 8));
        lines.push_back("MPP");
    }
    lines.push_back("OUT Y20");
    return lines;
}

// 200 series-joined branches of four contacts: 801 columns.
std::vector<std::string> EightHundredColumns()
{
    std::vector<std::string> lines = {"LD X0"};
    for (int i = 0; i < 200; ++i) {
        lines.insert(lines.end(), {"LD X1", "AND X2", "AND X3", "AND X4", "ANB"});
    }
    lines.push_back("OUT Y0");
    return lines;
}

const std::vector<ResultCase>& ResultCases()
{
    static const std::vector<ResultCase> cases = {
        {"EighthOpenBranch", EightNestedLoads(), Result::kBranchNesting, 7},
        {"BlockConnectionWithOneBranch", {"LD X0", "ANB", "OUT Y0"}, Result::kBranchMismatch, 1},
        {"ParallelContactAfterOutputSplit",
         {"LD X0", "OUT Y0", "OR X1", "OUT Y1"},
         Result::kBranchMismatch,
         2},
        {"TwelfthPush", TwelvePushes(), Result::kStackNesting, 12},
        {"PopWithoutPush", {"LD X0", "OUT Y0", "MPP", "OUT Y1"}, Result::kStackMismatch, 2},
        {"PushLeftOpen", {"LD X0", "MPS", "OUT Y0", "MRD", "OUT Y1"}, Result::kStackMismatch, 3},
        {"TwoReadsInARow",
         {"LD X0", "MPS", "AND X1", "OUT Y0", "MRD", "MRD", "AND X2", "OUT Y1", "MPP", "OUT Y2"},
         Result::kStackMismatch,
         5},
        {"LabelInsideTheRung", {"LD X0", "P0", "OUT Y0"}, Result::kLabelPlace, 1},
        {"NoLoad", {"OUT Y0"}, Result::kNoHead, 0},
        {"NoOutputAtTheEnd", {"LD X0", "AND X1"}, Result::kBuildFailed, 1},
        {"OutputInAJoinedBranch", {"LD X0", "LD X1", "OUT Y0", "ANB", "OUT Y1"}, Result::kBuildFailed, 2},
        {"FortyNineRows", Repeated({"LD X0"}, "OR X1", 48, {"OUT Y0"}), Result::kTooManyRows, 48},
        {"FoldNeedsMoreThanFortyEightRows", Repeated({"LD X0"}, "AND X1", 600, {"OUT Y0"}),
         Result::kTooManyRows, 601},
        {"MoreColumnsThanTheGrid", EightHundredColumns(), Result::kTooManyColumns, 959},
        {"StackReadAfterAContact",
         {"LD X0", "MPS", "AND X1", "MRD", "OUT Y0", "MPP", "OUT Y1"},
         Result::kNoOutputBeforeStack,
         3},
    };
    return cases;
}

void PrintTo(const ResultCase& c, std::ostream* os)
{
    *os << c.name;
}

class LadderRebuildResultTest : public ::testing::TestWithParam<ResultCase> {};

// BuildBlocks does not report the failure itself, and the model holds just a one-row error block.
// The reason is found by running BuildBlock over the same line range, which returns the code and,
// through its last argument, the line.
TEST_P(LadderRebuildResultTest, BlockIsAnErrorBlockAndTheCheckFindsWhy)
{
    const ResultCase& c = GetParam();
    LadderTestProgram program(c.program);
    program.Append({"END"});
    CLadderModel model;
    LadderRebuild rebuild(program.Program());
    ASSERT_EQ(rebuild.BuildBlocks(model), BlocksResult::kBuilt);
    std::uint16_t errorLine = 0;
    ASSERT_TRUE(model.FindErrorBlock(&errorLine));
    const RungBlock& block = model.GetBlock(0);
    EXPECT_EQ(block.state, ladder::BlockState::kError);
    EXPECT_EQ(block.rowCount, 1);
    EXPECT_EQ(errorLine, block.firstLine);

    // The program check builds the block again into a scratch block.
    RungBlock scratch;
    std::uint16_t line = 0;
    EXPECT_EQ(rebuild.BuildBlock(block.firstLine, block.lastLine, scratch, line), c.code);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(scratch.state, ladder::BlockState::kError);
    EXPECT_FALSE(LadderRebuild::GetResultText(c.code).empty());
}

INSTANTIATE_TEST_SUITE_P(Codes, LadderRebuildResultTest, ::testing::ValuesIn(ResultCases()),
                         [](const auto& param) { return std::string(param.param.name); });

// Blocks the walk never cuts this way, as the program check may build them.
TEST_F(LadderRebuildTest, BuildBlockRefusesMisplacedStandaloneInstructions)
{
    program_.Append({"LD X0", "SRET", "OUT Y0", "SRET", "OUT Y1", "OUT Y2", "P0", "P1", "SRET"});
    LadderRebuild rebuild(program_.Program());
    // One block serves all five calls, so a later call has to replace what an earlier one left, in
    // the block as well as in line.
    RungBlock block;
    std::uint16_t line = 0;
    EXPECT_EQ(rebuild.BuildBlock(0, 2, block, line), Result::kBusPlace); // after a load
    EXPECT_EQ(line, 1);
    EXPECT_EQ(rebuild.BuildBlock(3, 5, block, line), Result::kBuildFailed); // three lines without a label
    EXPECT_EQ(line, 5);
    EXPECT_EQ(rebuild.BuildBlock(6, 8, block, line), Result::kLabelPlace); // a second label
    EXPECT_EQ(line, 7);
    EXPECT_EQ(rebuild.BuildBlock(7, 8, block, line), Result::kBuilt);
    // 0xFFFF stands for no line; it replaces the 7 of the call before.
    EXPECT_EQ(line, 0xFFFF);
    EXPECT_EQ(rebuild.BuildBlock(8, 9, block, line), Result::kNoHead); // past the program
    EXPECT_EQ(block.state, ladder::BlockState::kError);
}

TEST_F(LadderRebuildTest, ParallelBranchBelowRowFortySevenIsRefusedNotWrittenPastTheGrid)
{
    // The main branch takes 40 rows; the branch joined below it starts at
    // row 40 and would need rows 40..49.
    program_.Append(Repeated({"LD X0"}, "OR X1", 39, {}));
    // Either branch fits by itself, with 40 and 10 rows. It is the ORB that stacks them to 50, so
    // the limit has to be checked when branches are joined and not just when a contact is added.
    program_.Append(Repeated({"LD X2"}, "OR X3", 9, {"ORB", "OUT Y0", "END"}));
    EXPECT_EQ(Rebuild(), BlocksResult::kBuilt);
    EXPECT_EQ(Block(0).state, ladder::BlockState::kError);
    LadderRebuild rebuild(program_.Program());
    RungBlock scratch;
    std::uint16_t line = 0;
    EXPECT_EQ(rebuild.BuildBlock(Block(0).firstLine, Block(0).lastLine, scratch, line), Result::kTooManyRows);
}

TEST_F(LadderRebuildTest, BranchOfMoreThan768ItemsIsRefused)
{
    program_.Append(Repeated({"LD X0"}, "AND X1", 767, {"OUT Y0", "END"}));
    EXPECT_EQ(Rebuild(), BlocksResult::kBuilt);
    LadderRebuild rebuild(program_.Program());
    RungBlock scratch;
    std::uint16_t line = 0;
    EXPECT_EQ(rebuild.BuildBlock(0, 768, scratch, line), Result::kTooManyColumns);
    EXPECT_EQ(line, 768);
}

// Rungs of random shape, written as a programmer would: loads with series
// and parallel contacts and nested blocks, then outputs, some of them split
// by stack instructions and followed by more contacts. Fixed seed.
class RandomRung {
public:
    // std::mt19937 gives the same numbers for a seed on every platform, so a failing program can
    // be made again from the seed and its position.
    explicit RandomRung(unsigned seed) : rng_(seed) {}

    // The generator is not reset here, so successive calls go on through the same number sequence.
    // The contacts come first because outputs need something to hang from.
    std::vector<std::string> Make()
    {
        lines_.clear();
        Block(0);
        Outputs(0);
        return lines_;
    }

private:
    // Gives 0 to n - 1; n must be above 0. A standard distribution may give other values with
    // another library, while the plain remainder does not.
    int Pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    void Series() { lines_.push_back(std::vector<std::string>{"AND X2", "ANI X3", "AND= D0 K5"}[Pick(3)]); }
    // Writes a load and what belongs to it. A nested call is followed by one ANB or ORB, so the
    // branches are balanced when it returns. Nesting stops at depth 3, which keeps at most four
    // branches open, under the limit of seven.
    void Block(int depth)
    {
        lines_.push_back(Pick(4) == 0 ? "LDI X0" : "LD X0");
        for (int i = Pick(6); i > 0; --i) {
            // Of the ten values, 0 to 4 add a series contact, 5 and 6 a parallel one and 7 to 9 a
            // nested block; at depth 3 the last three add nothing.
            const int what = Pick(10);
            if (what < 5) {
                Series();
            } else if (what < 7) {
                lines_.push_back(std::vector<std::string>{"OR X4", "ORI X5", "OR= D1 K5"}[Pick(3)]);
            } else if (depth < 3) {
                Block(depth + 1);
                lines_.push_back(Pick(2) != 0 ? "ANB" : "ORB");
            }
        }
        if (Pick(4) == 0) {
            for (int i = Pick(14); i > 0; --i) {
                Series(); // now and then a rung wider than the contact area
            }
        }
    }
    // Writes either an output, perhaps with more behind it, or a complete split from MPS to MPP
    // whose parts end in outputs by recursion. A push is possible at depth 0 to 2, so at most
    // three are open. MRD and MPP come after an Outputs call, since a stack read right after a
    // contact would be refused.
    void Outputs(int depth)
    {
        if (Pick(2) == 0 || depth > 2) {
            lines_.push_back(std::vector<std::string>{"OUT Y0", "MOV K10 D0", "OUT T0 K10"}[Pick(3)]);
            if (Pick(3) == 0) {
                if (Pick(2) != 0) {
                    Series();
                }
                Outputs(depth + 1);
            }
            return;
        }
        lines_.push_back("MPS");
        // reads starts at 0 to 2 and is the number of MRDs: the body runs reads + 1 times, the
        // first pass belonging to the MPS.
        for (int reads = Pick(3);; --reads) {
            if (Pick(3) != 0) {
                Series();
            }
            Outputs(depth + 1);
            if (reads == 0) {
                break;
            }
            lines_.push_back("MRD");
        }
        lines_.push_back("MPP");
        // A parallel contact cannot follow an output split directly, so a fresh load opens a
        // branch here, which is then joined by ANB or ORB.
        if (Pick(4) == 0) {
            Block(2);
            lines_.push_back(Pick(2) != 0 ? "ANB" : "ORB");
        }
        Outputs(depth + 1);
    }

    std::mt19937 rng_;
    std::vector<std::string> lines_;
};

TEST(LadderRebuildShapeTest, BuiltBlocksShowEveryLineWithOutputsInColumnTwelveAndNoLineFromTheRail)
{
    RandomRung rungs(2026);
    int built = 0;
    for (int program = 0; program < 300; ++program) {
        LadderTestProgram texts;
        for (int r = 0; r < 3; ++r) {
            texts.Append(rungs.Make());
        }
        texts.Append({"END"});
        const CUserPro& lines = texts.Program();
        CLadderModel model;
        LadderRebuild rebuild(texts.Program());
        ASSERT_EQ(rebuild.BuildBlocks(model), BlocksResult::kBuilt);
        for (std::uint16_t b = 0; b < model.GetBlockCount(); ++b) {
            const RungBlock& block = model.GetBlock(b);
            if (block.state == ladder::BlockState::kError) {
                RungBlock scratch;
                std::uint16_t line = 0;
                // Only the rows can run out: 48 rows for deep stack splits.
                EXPECT_EQ(rebuild.BuildBlock(block.firstLine, block.lastLine, scratch, line),
                          ladder::BuildResult::kTooManyRows);
                continue;
            }
            ++built;
            SCOPED_TRACE("program " + std::to_string(program) + " block " + std::to_string(b));
            // Cells point to the program's own line objects, so a drawn line is recognised by its
            // address. The program must not change while the block is examined.
            std::set<const InsLine*> shown;
            // Multisets keep a number that is drawn twice. Outs and ins must then match in count
            // as well, and the later size comparison against a set finds duplicates.
            std::multiset<int> connectorsOut;
            std::multiset<int> connectorsIn;
            bool standalone = false;
            for (std::uint8_t r = 0; r < block.rowCount; ++r) {
                shown.insert(block.LabelCell(r).line);
                for (std::uint8_t i = 0; i < ladder::kColumns; ++i) {
                    const LadderCell& cell = block.Cell(r, i);
                    shown.insert(cell.line);
                    if (cell.kind == CellKind::kConnectorOut ||
                        cell.kind == CellKind::kConnectorOutVertical) {
                        EXPECT_EQ(i, ladder::kColumns - 1);
                        connectorsOut.insert(cell.connector);
                    }
                    if (cell.kind == CellKind::kConnectorIn || cell.kind == CellKind::kConnectorInVertical) {
                        EXPECT_EQ(i, 0);
                        connectorsIn.insert(cell.connector);
                    }
                    if (!ladder::IsElementStart(cell.kind)) {
                        continue;
                    }
                    std::uint8_t last = i;
                    while (last + 1 < ladder::kColumns &&
                           block.Cell(r, last + 1).kind == CellKind::kContinuation) {
                        ++last;
                    }
                    const std::uint8_t conn = texts.Sys().GetInsConnKind(cell.line->insIndex);
                    const bool output =
                        conn == inssys::ConnKind::kOutput || conn == inssys::ConnKind::kBusOutput;
                    // Collected over all rows first, because the check of the row starts further
                    // down is skipped for the whole block.
                    standalone = standalone || conn == inssys::ConnKind::kBusOutput;
                    // This checks both directions: an output must end in index 11, and any other
                    // element must end before it, since contacts stop at column 11.
                    EXPECT_EQ(last == ladder::kColumns - 1, output) << LadderRowText(texts.Sys(), block, r);
                }
            }
            EXPECT_EQ(connectorsOut, connectorsIn);
            // Only an instruction that stands alone is fed by a line from the
            // rail; every rung row begins at an element, a join or a connector.
            for (std::uint8_t r = 0; r < block.rowCount && !standalone; ++r) {
                const std::uint8_t kind = block.Cell(r, 0).kind;
                EXPECT_TRUE(kind != CellKind::kLine && kind != CellKind::kLineVertical)
                    << LadderRowText(texts.Sys(), block, r);
            }
            EXPECT_EQ(std::set<int>(connectorsOut.begin(), connectorsOut.end()).size(), connectorsOut.size());
            for (std::uint16_t l = block.firstLine; l <= block.lastLine; ++l) {
                const std::uint16_t cls = lines.GetLine(l)->classCode;
                // NOP, ANB, ORB and the stack instructions have no cell to look for. The stack
                // test takes a range of class codes, so it relies on those classes being numbered
                // in a row from kStackPush to kStackPop.
                const bool drawn = cls != inssys::InsClass::kNop && cls != inssys::InsClass::kAndBlock &&
                                   cls != inssys::InsClass::kOrBlock &&
                                   (cls < inssys::InsClass::kStackPush || cls > inssys::InsClass::kStackPop);
                if (drawn) {
                    EXPECT_TRUE(shown.count(lines.GetLine(l)) == 1)
                        << lines.Sys().BuildLineText(*lines.GetLine(l));
                }
            }
        }
    }
    // The 300 END blocks count as built too, so the figure must exceed 300 to prove that rungs
    // also went through the checks and were not all passed over as error blocks.
    EXPECT_GT(built, 300);
}

// The document rebuilds the ladder whenever the program asks for it.
class RebuildingDocument : public UserProHost {
public:
    explicit RebuildingDocument(CLadderModel& model) : model_(model) {}
    BlocksResult BuildLadderBlocks(CUserPro& program) override
    {
        LadderRebuild rebuild(program);
        return rebuild.BuildBlocks(model_);
    }

private:
    CLadderModel& model_;
};

TEST(LadderRebuildHookTest, ProgramEditsRebuildTheLadder)
{
    LadderTestProgram program({"LD X0", "OUT Y0", "END"});
    CLadderModel model;
    RebuildingDocument document(model);
    // From here on the program has a host to call. Reset leaves the three lines in place, as the
    // build after it still finds the rung and END.
    program.Program().Reset(&document);
    EXPECT_EQ(program.Program().BuildBlocks(), BlocksResult::kBuilt);
    EXPECT_EQ(model.GetBlockCount(), 2);

    std::vector<std::unique_ptr<InsLine>> lines;
    for (const char* text : {"LD X1", "OUT Y1"}) {
        lines.push_back(std::make_unique<InsLine>());
        ASSERT_EQ(program.Sys().ParseInsLine(text, *lines.back(), true), inssys::LineResult::kParsed);
    }
    // Inserted before END with the last argument true: that makes the edit ask the host for a
    // rebuild, and the test calls no build itself. The line objects pass to the program.
    ASSERT_TRUE(program.Program().InsertLines(2, std::move(lines), true));
    ASSERT_EQ(model.GetBlockCount(), 3);
    EXPECT_EQ(LadderPicture(program.Sys(), model.GetBlock(1)),
              (Picture{". [LD X001] - - - - - - - - - - [OUT Y001]"}));
}

// --- the generated database ---------------------------------------------------------

// A line text for instruction n: for each operand the first operand kind the
// controller type has, at the lowest number both the kind and its elements
// take. Empty when an operand has no kind left.
std::string SampleText(const InsSys& sys, std::uint16_t n)
{
    // The name is written only if GetInsValid gives 1. Otherwise the text is made of the operands
    // alone, and stays empty for an instruction without any.
    std::string text = sys.GetInsValid(n) == 1 ? sys.GetInsName(n) + " " : "";
    for (std::uint8_t p = 0; p < sys.GetInsOperandCount(n); ++p) {
        // 0xFFFF means no kind for this controller type; the search passes over such entries and
        // stops at the first other one.
        std::uint16_t kind = 0xFFFF;
        for (std::uint8_t a = 0; a < sys.GetInsOpKindCount(n, p) && kind == 0xFFFF; ++a) {
            kind = sys.GetInsOpKind(n, p, a);
        }
        if (kind == 0xFFFF) {
            return {};
        }
        for (std::uint8_t e = 0; e < sys.GetOpKindElemCount(kind); ++e) {
            const std::uint16_t elem = sys.GetOpKindElem(kind, e);
            // Kind and element both have a lower bound and the higher one holds: with 0 for the
            // kind and 8 for the element, the number would be 8.
            const std::int32_t value = std::max(sys.GetOpKindMin(kind, e), sys.GetElemMin(elem));
            text += sys.GetElemName(elem) +
                    InsSys::FormatDeviceNumber(value, sys.GetOpKindWidth(kind), sys.GetElemRadix(elem));
        }
        text += " ";
    }
    return text;
}

TEST(LadderRebuildDatabaseTest, EveryInstructionBuildsInARungOfItsKind)
{
    for (const shipped::ControllerType t : shipped::kControllerTypes) {
        SCOPED_TRACE(t.Name());
        InsSys sys;
        ASSERT_EQ(shipped::Load(sys, t), inssys::LoadResult::kLoaded);
        const std::string load = SampleText(sys, sys.FindInsByClass(inssys::InsClass::kLoad));
        const std::string coil = SampleText(sys, sys.FindInsByClass(inssys::InsClass::kCoil));
        // The load and the coil complete the rungs below; if either text were empty, those rungs
        // would lack a part, so the test stops here.
        ASSERT_FALSE(load.empty());
        ASSERT_FALSE(coil.empty());

        std::vector<std::string> texts;
        std::uint16_t rungs = 0;
        for (std::uint16_t n = 0; n < sys.GetInsCount(); ++n) {
            const std::string text = SampleText(sys, n);
            const std::uint16_t cls = sys.GetInsClass(n);
            std::vector<std::string> rung;
            // END is added once behind all rungs and would be a block too many here. NOPs make no
            // block of their own, and stack instructions need a matching pair with outputs around
            // them.
            if (text.empty() || cls == inssys::InsClass::kNop || cls == inssys::InsClass::kEnd ||
                (cls >= inssys::InsClass::kStackPush && cls <= inssys::InsClass::kStackPop)) {
                continue;
            }
            if (cls == inssys::InsClass::kAndBlock || cls == inssys::InsClass::kOrBlock) {
                // A block connection needs two open branches, so two loads come before it; with a
                // single load it would be a branch mismatch.
                rung = {load, load, text, coil};
            } else {
                // A load lacks an output, a contact lacks both ends, an output lacks a contact, a
                // bus output lacks nothing and a label needs a whole rung behind it. Each way one
                // block results, which the count below depends on.
                switch (sys.GetInsConnKind(n)) {
                case inssys::ConnKind::kLoad:
                    rung = {text, coil};
                    break;
                case inssys::ConnKind::kSeries:
                case inssys::ConnKind::kParallel:
                    rung = {load, text, coil};
                    break;
                case inssys::ConnKind::kOutput:
                    rung = {load, text};
                    break;
                case inssys::ConnKind::kBusOutput:
                    rung = {text};
                    break;
                case inssys::ConnKind::kLabel:
                    rung = {text, load, coil};
                    break;
                default:
                    ADD_FAILURE() << sys.GetInsName(n) << " has no connection kind";
                    // Inside the switch, continue goes on with the next instruction of the loop,
                    // so rungs is not raised and the block count still fits.
                    continue;
                }
            }
            texts.insert(texts.end(), rung.begin(), rung.end());
            ++rungs;
        }
        texts.push_back("END");

        CUserPro program(sys);
        std::vector<std::unique_ptr<InsLine>> lines;
        for (const std::string& text : texts) {
            auto line = std::make_unique<InsLine>();
            const std::uint8_t result = sys.ParseInsLine(text, *line, true);
            ASSERT_TRUE(result == 0 || result == 4) << text;
            lines.push_back(std::move(line));
        }
        ASSERT_TRUE(program.InsertLines(0, std::move(lines), false));
        CLadderModel model;
        LadderRebuild rebuild(program);
        ASSERT_EQ(rebuild.BuildBlocks(model), BlocksResult::kBuilt);
        // One block per rung and one for END. A rung that fell apart or merged with its neighbour
        // would change the count; one that failed to build would not, so error blocks are looked
        // for separately.
        EXPECT_EQ(model.GetBlockCount(), rungs + 1);
        std::uint16_t errorLine = 0;
        EXPECT_FALSE(model.FindErrorBlock(&errorLine))
            << program.Sys().BuildLineText(*program.GetLine(errorLine));
    }
}

} // namespace

} // namespace model
