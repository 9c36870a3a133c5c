// The project parameter dialog's capacity rule and table texts.

#include "tools/ProjectParameters.h"
#include "tools/ToolTexts.h"
#include "tools/tests/FuncLadderFakes.h"

#include <gtest/gtest.h>

namespace tools {

namespace {

// Checks the rules behind the project parameter dialog: which capacities a program accepts and
// what the device and instruction tables show. ApplyCapacity changes the program itself but hands
// the default capacity back in Applied for the caller to keep. The table functions read the
// instruction database alone, with row 0 as the heading. UseSteps brings a program to a known size
// for the capacity tests: LD and OUT lines alternate at two steps each, and END adds one more.
void UseSteps(ProjectRig& project, int lines)
{
    std::vector<std::string> texts;
    for (int i = 0; i < lines; ++i)
        texts.push_back(i % 2 == 0 ? "LD X0" : "OUT Y0");
    project.Type(texts);
}

TEST(ProjectParametersTest, TheCapacityMustHoldTheUsedSteps)
{
    ProjectRig project;
    model::CUserPro& program = project.Doc().GetProgram();
    UseSteps(project, 1500); // 3001 steps with END
    ASSERT_GT(program.GetUsedSteps(), 3000);
    struct Case {
        int choice;
        ProjectParameters::ApplyResult result;
        std::uint16_t capacity;
    };
    // Choices 0, 1 and 3 stand for 2000, 4000 and 16000 steps. The cases share one program, so
    // their order counts: 2000 is too small for 3001 steps and must leave the initial 8000 in
    // place, which can be seen only before an accepted choice replaces it.
    for (const Case c : {Case{0, ProjectParameters::ApplyResult::kTooSmall, 8000},
                         Case{1, ProjectParameters::ApplyResult::kApplied, 4000},
                         Case{3, ProjectParameters::ApplyResult::kApplied, 16000}}) {
        // A fresh result each round, so that a default left by an earlier case cannot hide that a
        // refusal set none.
        ProjectParameters::Applied applied;
        EXPECT_EQ(ProjectParameters::ApplyCapacity(program, 8000, c.choice, 2, applied), c.result)
            << c.choice;
        EXPECT_EQ(program.GetCapacity(), c.capacity) << c.choice;
        EXPECT_EQ(applied.defaultCapacity.has_value(), c.result == ProjectParameters::ApplyResult::kApplied);
    }
}

TEST(ProjectParametersTest, UsedStepsEqualToTheCapacityAreAccepted)
{
    ProjectRig project;
    model::CUserPro& program = project.Doc().GetProgram();
    // 999 lines make 1998 steps; NOP and END bring them to exactly 2000, the largest program that
    // choice 0 may accept.
    UseSteps(project, 999);
    project.Type({"NOP"});
    ASSERT_EQ(program.GetUsedSteps(), 2000);
    ProjectParameters::Applied applied;
    EXPECT_EQ(ProjectParameters::ApplyCapacity(program, 8000, 0, 0, applied),
              ProjectParameters::ApplyResult::kApplied);
    EXPECT_EQ(program.GetCapacity(), 2000);
}

TEST(ProjectParametersTest, TheSameCapacityChangesNothingButTheDefaultIsStillSaved)
{
    ProjectRig project;
    model::CUserPro& program = project.Doc().GetProgram();
    ProjectParameters::Applied applied;
    // The choice that matches the program's present capacity, so applying it is accepted without a
    // change.
    const int same = ProjectParameters::ChoiceOf(program.GetCapacity());
    EXPECT_EQ(ProjectParameters::ApplyCapacity(program, 8000, same, same, applied),
              ProjectParameters::ApplyResult::kApplied);
    EXPECT_FALSE(applied.capacityChanged);
    EXPECT_EQ(applied.defaultCapacity, std::optional<std::uint16_t>(8000));
    // No selection keeps each value.
    EXPECT_EQ(ProjectParameters::ApplyCapacity(program, 4000, ProjectParameters::kNoChoice,
                                               ProjectParameters::kNoChoice, applied),
              ProjectParameters::ApplyResult::kApplied);
    EXPECT_FALSE(applied.capacityChanged);
    // With nothing selected the default passed in, now 4000, comes back and replaces the 8000 of
    // the first call.
    EXPECT_EQ(applied.defaultCapacity, std::optional<std::uint16_t>(4000));
    EXPECT_EQ(ProjectParameters::ChoiceOf(3000), ProjectParameters::kNoChoice);
}

TEST(ProjectParametersTest, TablesShowTheDatabaseWithFifteenRowsAtLeast)
{
    ProjectRig project;
    const model::InsSys& sys = project.Doc().GetInsSys();
    EXPECT_EQ(ProjectParameters::DeviceRows(sys), std::max(15, sys.GetOpKindCount() + 1));
    EXPECT_EQ(ProjectParameters::DeviceCell(sys, 0, 0), texts::para::kDeviceName);
    // Operand kind n stands in row n + 1, below the heading. The row after the last kind reads as
    // empty text.
    EXPECT_EQ(ProjectParameters::DeviceCell(sys, 1, 0), sys.GetOpKindElemText(0));
    EXPECT_EQ(ProjectParameters::DeviceCell(sys, 1, 2), sys.GetOpKindName(0));
    EXPECT_EQ(ProjectParameters::DeviceCell(sys, sys.GetOpKindCount() + 1, 0), "");
    const std::uint16_t end = sys.FindInsByClass(model::inssys::InsClass::kEnd);
    // The same shift by one holds for instructions: index end is shown in row end + 1.
    EXPECT_EQ(ProjectParameters::InstructionCell(sys, end + 1, 0), "END");
    EXPECT_EQ(ProjectParameters::InstructionCell(sys, end + 1, 1), "1");
    EXPECT_EQ(ProjectParameters::InstructionCell(sys, end + 1, 2), "0");
    EXPECT_EQ(ProjectParameters::InstructionRows(sys), sys.GetInsCount() + 1);
    EXPECT_EQ(ProjectParameters::SystemText(sys), texts::para::kSystemPrefix + sys.GetSystemName());
}

TEST(ProjectParametersTest, WidthWordsAndTheSmallDatabase)
{
    struct Case {
        std::uint8_t width;
        std::string word;
    };
    for (const Case& c :
         {Case{0, texts::para::kWidthBit}, Case{1, texts::para::kWidthByte}, Case{2, texts::para::kWidthWord},
          Case{3, texts::para::kWidthDWord}, Case{4, ""}, Case{255, ""}})
        EXPECT_EQ(ProjectParameters::WidthWord(c.width), c.word) << int(c.width);
    // A database of 10 operand kinds still shows 15 rows.
    model::InsSys small;
    // Heading and 10 kinds fill rows 0..10. Row 14 is the last one shown and has no kind behind
    // it, so its cells must come out empty instead of indexing the database.
    EXPECT_EQ(ProjectParameters::DeviceRows(small), 15);
    EXPECT_EQ(ProjectParameters::InstructionRows(small), 15);
    EXPECT_EQ(ProjectParameters::DeviceCell(small, 14, 1), "");
}

} // namespace

} // namespace tools
