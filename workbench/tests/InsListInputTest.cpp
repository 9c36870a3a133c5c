// The instruction-list input dialog without its window: what "确定" and
// the help button do with each kind of typed text, with the help library's
// stand-in and without it, and the assistant opening for a typed key.

#include "workbench/InsListInput.h"

#include "model/InsLine.h"
#include "platform/DynamicLibrary.h"
#include "platform/ProgramFolder.h"
#include "workbench/EditTexts.h"
#include "workbench/tests/InsInputFixture.h"

#include <gtest/gtest.h>

namespace workbench {
namespace {

class InsListInputTest : public testing::InsInputFixture {};

TEST_F(InsListInputTest, OkParsesTheLineOrSaysWhyNot)
{
    platform::SetProgramFolder(LADIX_TEST_DOUBLES_DIR "/no-halvo");
    struct Case {
        const char* text;
        InsListInput::Outcome outcome;
        const char* message; // null: none
        // The keyboard goes back to the edit box, its caret where it stood,
        // so that the text is mended where the user typed it.
        bool backToTheCaret;
    };
    const std::vector<Case> cases{
        {"ld x1", InsListInput::Outcome::kAccepted, nullptr, false},
        {"LD Q1", InsListInput::Outcome::kRefused, edittexts::kBadDevice, true},
        {"LD M5000", InsListInput::Outcome::kRefused, edittexts::kBadDeviceNumber, true},
        {"END", InsListInput::Outcome::kRefused, edittexts::kNoEditThisIns, true},
        {"NOSUCH X1", InsListInput::Outcome::kRefused, edittexts::kNoHalvo, false},
    };
    InsListInput input(sys, notices, window, window, "L");
    EXPECT_EQ(input.InitialCaret(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        window.calls.clear();
        EXPECT_EQ(input.Ok(c.text), c.outcome);
        std::unique_ptr<model::InsLine> line = input.TakeLine();
        EXPECT_EQ(line != nullptr, c.outcome == InsListInput::Outcome::kAccepted);
        if (line) {
            EXPECT_EQ(sys.BuildLineText(*line), "LD X001 ");
        }
        if (c.message != nullptr) {
            ASSERT_FALSE(window.calls.empty());
            EXPECT_EQ(window.calls[0], std::string("info ") + c.message);
        }
        if (c.backToTheCaret) {
            EXPECT_EQ(window.calls, (std::vector<std::string>{
                                        std::string("info ") + c.message,
                                        "focus edit " + std::to_string(LadderInsInputUi::kWhereItWas)}));
        }
    }
    EXPECT_EQ(InsListInput(sys, notices, window, window, "LD X1").InitialCaret(),
              LadderInsInputUi::kSelectAll);
}

TEST_F(InsListInputTest, AMissingHelpLibraryIsANoticeToldOnceForAllDialogsOfTheRun)
{
    platform::SetProgramFolder(LADIX_TEST_DOUBLES_DIR "/no-halvo");
    for (int i = 0; i < 3; ++i)
        InsListInput(sys, notices, window, window, "L");
    // A notice, which leaves the keys to the dialog, not a message box.
    EXPECT_EQ(window.calls, std::vector<std::string>{std::string("notice ") + edittexts::kNoHalvo});
}

TEST_F(InsListInputTest, AnUnknownMnemonicOpensTheHelpAndTakesItsAnswer)
{
    const std::string folder = LADIX_TEST_DOUBLES_DIR "/halvo";
    platform::DynamicLibrary halvo;
    ASSERT_EQ(halvo.Load(folder + "/dll/Halvo.so"), platform::DynamicLibrary::Result::Ok);
    halvo.Function<void (*)(int, const char*)>("HalvoDoubleSet")(1, "LD X2");
    platform::SetProgramFolder(folder);
    InsListInput input(sys, notices, window, window, "");
    window.calls.clear();
    EXPECT_EQ(input.Ok("LOAD X1"), InsListInput::Outcome::kHelped);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"text LD X2", "focus ok"}));
    EXPECT_EQ(input.TakeLine(), nullptr);
    EXPECT_EQ(input.Ok(window.text), InsListInput::Outcome::kAccepted);
}

TEST_F(InsListInputTest, AKeyTypedInTheListOpensThePickListOnTheFirstTick)
{
    platform::SetProgramFolder(LADIX_TEST_DOUBLES_DIR "/no-halvo");
    window.text = "L";
    window.caret = 1;
    InsListInput input(sys, notices, window, window, "L");
    input.Tick(false, true);
    EXPECT_FALSE(window.popups.listShown);
    // On that tick the dialog first tells where its edit box stands.
    input.Moved({300, 400, 240, 22}, {296, 396, 400, 30});
    input.Tick(true, true);
    EXPECT_TRUE(window.popups.listShown);
    ASSERT_FALSE(window.popups.names.empty());
    EXPECT_EQ(window.popups.names.front().substr(0, 1), "L");
}

} // namespace
} // namespace workbench
