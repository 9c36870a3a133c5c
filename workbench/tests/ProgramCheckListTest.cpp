// The program check dialog without its window: the grid of a run, the
// question about unconverted ladder edits, and where a double-click on an
// error puts the cursor.

#include "workbench/ProgramCheckList.h"

#include "workbench/tests/DocumentToolRig.h"

#include <gtest/gtest.h>

namespace workbench {
namespace {

using testing::DocumentToolRig;
using testing::Utf8;

// Two coils on Y0: the second is an error.
const std::vector<std::string> kDoubleCoil = {"LD X0", "OUT Y0", "LD X1", "OUT Y0", "LD X2", "OUT Y1"};

// One contact followed by the given number of coils on the same output. Each coil after the first
// repeats Y0, so n coils stand for n - 1 errors.
std::vector<std::string> ManyDoubleCoils(int coils)
{
    std::vector<std::string> program = {"LD X0"};
    for (int i = 0; i < coils; ++i)
        program.push_back("OUT Y0");
    return program;
}

TEST(ProgramCheckListTest, TheGridShowsTwelveRowsOrOneMoreThanTheErrors)
{
    // The header takes a row, so the grid needs errors + 1 rows and never has fewer than 12: 11
    // errors still fit, 12 need 13 rows. The last case has 39 repeated coils but stops at 32
    // errors, which gives 33 rows.
    const struct {
        int coils;
        int errors;
        int rows;
    } cases[] = {{2, 1, 12}, {12, 11, 12}, {13, 12, 13}, {40, 32, 33}};
    for (const auto& c : cases) {
        DocumentToolRig rig(ManyDoubleCoils(c.coils));
        ProgramCheckList list(*rig.doc, rig.host, rig.ui);
        EXPECT_EQ(list.RowCount(), 12);
        ASSERT_TRUE(list.Run());
        EXPECT_EQ(list.ErrorCount(), c.errors) << c.coils;
        EXPECT_EQ(list.RowCount(), c.rows) << c.coils;
        // Row 0 is the header, so the row with the number of errors holds the last error.
        EXPECT_EQ(list.CellText(c.errors, 1), "OUT");
        EXPECT_EQ(Utf8(list.CellText(c.errors, 2)), "二重线圈错误");
    }
}

TEST(ProgramCheckListTest, TheRowsNameStepInstructionAndReason)
{
    DocumentToolRig rig(kDoubleCoil);
    ProgramCheckList list(*rig.doc, rig.host, rig.ui);
    ASSERT_TRUE(list.Run());
    ASSERT_EQ(list.ErrorCount(), 1);
    EXPECT_EQ(Utf8(list.CellText(0, 0) + "|" + list.CellText(0, 1) + "|" + list.CellText(0, 2)),
              "出错步数|出错指令|出错原因");
    // The second OUT Y0 is entry 3, counted from 0. The first column shows the step at which that
    // entry starts, not its line number.
    EXPECT_EQ(list.CellText(1, 0), std::to_string(rig.doc->GetProgram().GetEntry(3).startStep));
    EXPECT_EQ(list.CellText(1, 1), "OUT");
    EXPECT_EQ(list.CellText(2, 2), "");

    // Without the double-use check nothing is found.
    list.Switches().doubleUse = false;
    // A second run replaces the result of the first: row 1, which held the error, now carries the
    // message in the reason column and no step.
    ASSERT_TRUE(list.Run());
    EXPECT_EQ(list.ErrorCount(), 0);
    EXPECT_EQ(Utf8(list.CellText(1, 2)), "没有错误");
    EXPECT_EQ(list.CellText(1, 0), "");
}

// An empty reason in row 1 keeps a list that has not been run apart from a run that found nothing.
TEST(ProgramCheckListTest, BeforeTheFirstRunNoRowSaysThereAreNoErrors)
{
    DocumentToolRig rig(kDoubleCoil);
    ProgramCheckList list(*rig.doc, rig.host, rig.ui);
    EXPECT_FALSE(list.HasRun());
    EXPECT_EQ(list.CellText(1, 2), "");
}

TEST(ProgramCheckListTest, UnconvertedLadderEditsAreDroppedOnlyWhenTheUserAgrees)
{
    DocumentToolRig rig(kDoubleCoil);
    ProgramCheckList list(*rig.doc, rig.host, rig.ui);
    rig.doc->SetConverted(false);
    // One refusal is scripted. The second Run below finds no scripted answer left and is expected
    // to go through.
    rig.host.answers = {false};
    EXPECT_FALSE(list.Run());
    EXPECT_EQ(rig.host.Shown(), std::vector<std::string>{"ask 是否放弃编辑中的梯形图,回到转换前的状态?"});
    // A refused run counts as no run at all, and the pending edits stay as they were.
    EXPECT_FALSE(list.HasRun());
    EXPECT_EQ(list.ErrorCount(), 0);
    EXPECT_FALSE(rig.doc->IsConverted());

    EXPECT_TRUE(list.Run());
    EXPECT_TRUE(rig.doc->IsConverted());
    EXPECT_EQ(list.ErrorCount(), 1);
}

TEST(ProgramCheckListTest, ADoubleClickPutsTheCursorOfTheActiveViewOnTheErrorsLine)
{
    DocumentToolRig rig(kDoubleCoil);
    ProgramCheckList list(*rig.doc, rig.host, rig.ui);
    ASSERT_TRUE(list.Run());

    rig.log->clear();
    EXPECT_EQ(list.GoToError(1), ProgramCheckList::GoResult::kLadder);
    EXPECT_EQ(*rig.log, (model::CallLog{"SetCursorToIns 3", "ShowCursor"}));

    // The list view shows the line itself; any other view switches to the
    // list first, which then shows it.
    const std::string toList = "switch " + std::to_string(static_cast<int>(Window::kInsListView));
    // The expected host calls are complete lists: the list view needs no switch, the comment list
    // needs exactly one.
    const struct {
        std::uint8_t kind;
        std::vector<std::string> hostCalls;
    } toListCases[] = {{model::ViewKind::kInsList, {}}, {model::ViewKind::kCommentList, {toList}}};
    for (const auto& c : toListCases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        rig.host.activeView = c.kind;
        rig.host.calls.clear();
        rig.log->clear();
        EXPECT_EQ(list.GoToError(1), ProgramCheckList::GoResult::kInsList);
        EXPECT_EQ(rig.host.calls, c.hostCalls);
        EXPECT_EQ(*rig.log, (model::CallLog{"ShowLine 3"}));
    }

    // The header, rows without an error and no project frame do nothing.
    rig.host.activeView = model::ViewKind::kLadder;
    // The log is cleared once and checked after all three calls, so none of them may move a
    // cursor. Row 2 lies past the single error.
    rig.log->clear();
    EXPECT_EQ(list.GoToError(0), ProgramCheckList::GoResult::kNothing);
    EXPECT_EQ(list.GoToError(2), ProgramCheckList::GoResult::kNothing);
    rig.host.activeView = model::ViewKind::kOther;
    EXPECT_EQ(list.GoToError(1), ProgramCheckList::GoResult::kNothing);
    EXPECT_TRUE(rig.log->empty());
}

TEST(ProgramCheckListTest, ALineThatNoLongerExistsLeadsToTheLastLine)
{
    DocumentToolRig rig(kDoubleCoil);
    ProgramCheckList list(*rig.doc, rig.host, rig.ui);
    ASSERT_TRUE(list.Run());
    ASSERT_TRUE(rig.doc->GetProgram().DeleteLines(0, 5, true)); // line 3 is gone
    const int lines = rig.doc->GetProgram().GetLineCount();
    ASSERT_LT(lines, 4);
    EXPECT_EQ(list.TargetLine(1), lines - 1);
    rig.log->clear();
    EXPECT_EQ(list.GoToError(1), ProgramCheckList::GoResult::kLadder);
    EXPECT_EQ(*rig.log, (model::CallLog{"SetCursorToIns " + std::to_string(lines - 1), "ShowCursor"}));
}

TEST(ProgramCheckListTest, ADoubleClickWithUnconvertedEditsAsksFirst)
{
    DocumentToolRig rig(kDoubleCoil);
    ProgramCheckList list(*rig.doc, rig.host, rig.ui);
    ASSERT_TRUE(list.Run());
    rig.doc->SetConverted(false);
    rig.host.answers = {false};
    rig.log->clear();
    // A refusal has a result of its own, distinct from a row that leads nowhere, and the cursor
    // does not move. The same call then succeeds once the question is no longer refused.
    EXPECT_EQ(list.GoToError(1), ProgramCheckList::GoResult::kDeclined);
    EXPECT_TRUE(rig.log->empty());
    EXPECT_EQ(list.GoToError(1), ProgramCheckList::GoResult::kLadder);
    EXPECT_TRUE(rig.doc->IsConverted());
}

} // namespace
} // namespace workbench
