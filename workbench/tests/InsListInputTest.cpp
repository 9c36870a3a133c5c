// The instruction-list input dialog without its window: what "确定" and
// the help button do with each kind of typed text.

#include "workbench/InsListInput.h"

#include "model/InsLine.h"
#include "model/InsSys.h"
#include "workbench/EditTexts.h"
#include "workbench/InsHelpLink.h"
#include "workbench/tests/EditorTestRig.h"

#include <gtest/gtest.h>

namespace workbench {
namespace {

class FakeHelp : public InsHelpLink {
public:
    std::vector<std::string> opened;
    std::string answer = "LD X1";
    void Open(const std::string& text) override { opened.push_back(text); }
    std::string ChosenText() override { return answer; }
};

TEST(InsListInputTest, OkParsesTheLineOrSaysWhyNot)
{
    model::InsSys sys;
    ASSERT_EQ(sys.LoadFile(std::string(LADIX_PROGRAM_DIR) + "/InsSys.tql", 1, 10),
              model::inssys::LoadResult::kLoaded);
    struct Case {
        const char* text;
        InsListInput::Outcome outcome;
        const char* message; // null: none
    };
    const std::vector<Case> cases{
        {"ld x1", InsListInput::Outcome::kAccepted, nullptr},
        {"LD Q1", InsListInput::Outcome::kRefused, edittexts::kBadDevice},
        {"LD M5000", InsListInput::Outcome::kRefused, edittexts::kBadDeviceNumber},
        {"END", InsListInput::Outcome::kRefused, edittexts::kNoEditThisIns},
        {"NOSUCH X1", InsListInput::Outcome::kRefused, edittexts::kNoHalvo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testing::RecordingHost host;
        InsListInput input(sys, host, nullptr);
        EXPECT_EQ(input.Ok(c.text), c.outcome);
        std::unique_ptr<model::InsLine> line = input.TakeLine();
        EXPECT_EQ(line != nullptr, c.outcome == InsListInput::Outcome::kAccepted);
        if (line) {
            EXPECT_EQ(sys.BuildLineText(*line), "LD X001 ");
        }
        if (c.message == nullptr)
            EXPECT_TRUE(host.calls.empty());
        else
            EXPECT_EQ(host.calls, (std::vector<std::string>{std::string("info ") + c.message}));
    }
}

TEST(InsListInputTest, AnUnknownMnemonicOpensTheHelpAndTakesItsAnswer)
{
    model::InsSys sys;
    ASSERT_EQ(sys.LoadFile(std::string(LADIX_PROGRAM_DIR) + "/InsSys.tql", 1, 10),
              model::inssys::LoadResult::kLoaded);
    testing::RecordingHost host;
    FakeHelp help;
    InsListInput input(sys, host, &help);
    EXPECT_EQ(input.Ok("LOAD X1"), InsListInput::Outcome::kHelped);
    EXPECT_EQ(help.opened, (std::vector<std::string>{"LOAD X1"}));
    EXPECT_EQ(input.HelpedText(), "LD X1");
    EXPECT_EQ(input.TakeLine(), nullptr);
    help.answer = "OUT Y2";
    EXPECT_EQ(input.Help("OUT"), InsListInput::Outcome::kHelped);
    EXPECT_EQ(input.HelpedText(), "OUT Y2");
    EXPECT_TRUE(host.calls.empty());
}

} // namespace
} // namespace workbench
