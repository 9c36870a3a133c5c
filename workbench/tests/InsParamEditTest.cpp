// An instruction's parameters edited through its outside parameter library:
// the library's stand-in answers what the test sets, and the line is
// replaced only by a whole instruction that fits.

#include "workbench/InsParamEdit.h"

#include "platform/DynamicLibrary.h"
#include "platform/ProgramFolder.h"
#include "workbench/EditTexts.h"
#include "workbench/tests/EditorTestRig.h"

#include <gtest/gtest.h>

namespace workbench {
namespace {

using testing::EditorRig;

// Root of the test folders; each folder below it that the tests name is laid out as a program
// folder of its own.
const std::string kDoubles = LADIX_TEST_DOUBLES_DIR;

class InsParamEditTest : public ::testing::Test {
protected:
    InsParamEditTest() : rig({"LD X1", "RAMPSCALE D0 D1 D2 D3", "LD X2", "OUT Y1"})
    {
        rig.listWindow.client = {900, 440};
        rig.doc->RefreshInsListView(true);
        // Cleared after the setup, so that a later Modified() reports only what the parameter edit
        // did.
        rig.doc->GetCommandStates().SetModified(false);
        rig.doc->GetProgram().GetLine(1)->SetOutputComment("scale");
        // The library's stand-in stays loaded, so the answer set here is the
        // one the command's own load finds.
        EXPECT_EQ(double_.Load(kDoubles + "/brimel/dll/Brimel/Brimel2.so"),
                  platform::DynamicLibrary::Result::Ok);
        platform::SetProgramFolder(kDoubles + "/brimel");
        rig.list->ShowLine(1);
    }
    // The program folder is set through a free function and outlives the fixture, so it is put
    // back to empty for the tests that follow.
    ~InsParamEditTest() override { platform::SetProgramFolder({}); }

    // Sets what the library will answer to the next dialog. With null set, it gives no text at
    // all, which is a different case from an unchanged line.
    void Answer(const char* text, bool null = false)
    {
        double_.Function<void (*)(const char*, int)>("BrimelDoubleSet")(text, null ? 1 : 0);
    }
    // Looks up an exported function by name and copies its text at once, so the result does not
    // depend on the library's buffer afterwards.
    std::string Asked(const char* what) { return double_.Function<const char* (*)()>(what)(); }
    std::string Text(int line)
    {
        return rig.doc->GetInsSys().BuildLineText(
            *rig.doc->GetProgram().GetLine(static_cast<std::uint16_t>(line)));
    }
    // Reads the modified state through the Save command, which is enabled only while there is
    // something to save.
    bool Modified() { return rig.doc->GetCommandStates().Get(model::Cmd::kSave) != 0; }

    EditorRig rig;
    platform::DynamicLibrary double_;
};

TEST_F(InsParamEditTest, TheLibraryGetsItsFolderAndTheLineAndItsAnswerReplacesTheLine)
{
    Answer("PIDC D0 D1 D2 D3 D4");
    rig.list->OpenParamDialog();
    EXPECT_EQ(Asked("BrimelDoubleOrder"), "PSOG");
    EXPECT_EQ(Asked("BrimelDoublePath"), kDoubles + "/brimel/relate/");
    EXPECT_EQ(Asked("BrimelDoubleLine"), "RAMPSCALE D0 D1 D2 D3 ");
    EXPECT_EQ(Text(1), "PIDC D0 D1 D2 D3 D4 ");
    // The answer holds nothing but the instruction, so the output comment has to be carried over
    // from the old line.
    EXPECT_EQ(rig.doc->GetProgram().GetLine(1)->OutputComment(), "scale");
    // Two steps more: the later lines start two steps later.
    EXPECT_EQ(rig.doc->GetProgram().GetLineStep(2), 2 + 11);
    EXPECT_TRUE(Modified());
    // The replacement is a change to be saved, but it leaves no undo step.
    EXPECT_EQ(rig.doc->GetCommandStates().Get(model::Cmd::kUndo), 0);
    EXPECT_TRUE(rig.host.calls.empty());
}

TEST_F(InsParamEditTest, AnAnswerTheLineCannotTakeLeavesItWhole)
{
    struct Case {
        const char* name;
        const char* answer;
        bool null;
        const char* message; // null: none
    };
    // The first two answers mean there is nothing to do and pass silently. The third does not
    // parse; the fourth is a valid instruction, but a contact cannot stand where RAMPSCALE stood,
    // so both bring a message.
    const std::vector<Case> cases{
        {"unchanged", "RAMPSCALE D0 D1 D2 D3 ", false, nullptr},
        {"no answer at all", "", true, nullptr},
        {"not an instruction", "RAMPSCALE D0 Q1", false, edittexts::kCannotReplace},
        {"another connection form", "LD X5", false, edittexts::kCannotReplace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host keeps collecting messages, so they are cleared for each case to be judged
        // alone.
        rig.host.calls.clear();
        Answer(c.answer, c.null);
        rig.list->OpenParamDialog();
        EXPECT_EQ(Text(1), "RAMPSCALE D0 D1 D2 D3 ");
        EXPECT_FALSE(Modified());
        if (c.message == nullptr)
            EXPECT_TRUE(rig.host.calls.empty());
        else
            EXPECT_EQ(rig.host.calls, (std::vector<std::string>{std::string("info ") + c.message}));
    }
}

TEST_F(InsParamEditTest, AnAnswerPastTheCapacityIsRefused)
{
    model::CUserPro& program = rig.doc->GetProgram();
    std::vector<std::string> fill(992, "LD X0"); // 2000 steps in all
    ASSERT_TRUE(program.InsertLines(0, model::ParseLines(rig.doc->GetInsSys(), fill), true));
    // The capacity is set to exactly the steps in use. The replacement needs two more, 2002 in
    // all, so it must be refused although it parses and fits the place.
    ASSERT_TRUE(program.SetCapacity(2000));
    ASSERT_EQ(program.GetUsedSteps(), 2000);
    rig.list->ShowLine(993);
    Answer("PIDC D0 D1 D2 D3 D4");
    rig.list->OpenParamDialog();
    EXPECT_EQ(rig.host.calls, (std::vector<std::string>{std::string("info ") + edittexts::kNoCapacity}));
    EXPECT_EQ(Text(993), "RAMPSCALE D0 D1 D2 D3 ");
}

TEST_F(InsParamEditTest, MissingLibrariesAndLinesWithoutOneAreReported)
{
    struct Case {
        const char* name;
        std::string folder;
        int line;
        const char* message;
    };
    const std::vector<Case> cases{
        {"an instruction without a library", kDoubles + "/brimel", 0, edittexts::kNoParamLib},
        {"no library file", kDoubles + "/dtu", 1, edittexts::kNoParamProgram},
        {"a library without GetInsStr", kDoubles + "/brimel-noget", 1, edittexts::kNoParamProgram},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SetProgramFolder(c.folder);
        rig.host.calls.clear();
        rig.list->ShowLine(static_cast<std::uint16_t>(c.line));
        rig.list->OpenParamDialog();
        EXPECT_EQ(rig.host.calls, (std::vector<std::string>{std::string("info ") + c.message}));
    }
    EXPECT_EQ(Text(1), "RAMPSCALE D0 D1 D2 D3 ");
}

} // namespace
} // namespace workbench
