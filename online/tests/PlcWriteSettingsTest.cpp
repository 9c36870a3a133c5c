// The write settings without their window, over a real project document
// with the model's fake monitor: range checks, the question when END is
// left out, widening to whole instructions, the verify setting saved at
// once, and the monitor released and bound again around the transfer.

#include "online/PlcWriteSettings.h"
#include "model/LadixDoc.h"
#include "model/tests/LadixDocFakes.h"
#include "online/OnlineTexts.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace online {
namespace {

using Field = PlcWriteUi::Field;

// Keeps the settings in plain fields and writes waits, transfers and focus changes into one list,
// so a test can check their order as well as their content.
class FakeWriteHost final : public PlcWriteHost {
public:
    int GetVerify() const override { return verifySetting; }
    void SaveVerify(int v) override
    {
        verifySetting = v;
        // Counts calls, not changes, so a needless save of the same value would show.
        ++saves;
    }
    std::uint16_t GetRememberedFirst() const override { return first; }
    std::uint16_t GetRememberedLast() const override { return last; }
    void RememberRange(std::uint16_t f, std::uint16_t l) override
    {
        first = f;
        last = l;
    }
    void WaitMs(int ms) override { calls.push_back("wait " + std::to_string(ms)); }
    void RunTransfer(CommProgress::Mode mode, std::uint16_t f, std::uint16_t l, bool verify) override
    {
        // The mode appears as its number: a kWriteRange request for steps 1 to 5 with verify reads
        // "transfer 3 1 5 verify".
        calls.push_back("transfer " + std::to_string(static_cast<int>(mode)) + " " + std::to_string(f) + " " +
                        std::to_string(l) + (verify ? " verify" : ""));
    }
    void FocusMainWindow() override { calls.push_back("focus main"); }

    int verifySetting = 1;
    int saves = 0;
    std::uint16_t first = 0;
    std::uint16_t last = 0;
    std::vector<std::string> calls;
};

class FakeWriteUi final : public PlcWriteUi {
public:
    void ShowInfo(const std::string& text) override { infos.push_back(text); }
    bool AskYesNo(const std::string& text) override
    {
        questions.push_back(text);
        return answer;
    }
    void Focus(Field field, bool) override { focused = field; }
    void CloseDialog() override { ++closed; }

    std::vector<std::string> infos;
    std::vector<std::string> questions;
    // Says no unless a test sets it, so a range without END is declined by default.
    bool answer = false;
    Field focused = Field::kFirst;
    int closed = 0;
};

class PlcWrite : public ::testing::Test {
protected:
    // Also called in the middle of a test, after TearDown and a rebuild of the rig, so it must set
    // up everything the fixture needs each time.
    void SetUp() override
    {
        platform::SetProgramFolder(LADIX_PROGRAM_DIR);
        rig.doc->InitNewDocument();
        ASSERT_EQ(rig.doc->NewProject(1, 10), model::CLadixDoc::NewResult::kCreated);
        model::SetActiveDocumentProvider([this] { return rig.doc.get(); });
        // LD X0 at steps 0..1, MOV D0 D1 at steps 2..6, END at 7.
        model::CUserPro& program = rig.doc->GetProgram();
        std::vector<std::unique_ptr<model::InsLine>> lines;
        for (const char* text : {"LD X0", "MOV D0 D1"}) {
            auto line = std::make_unique<model::InsLine>();
            ASSERT_EQ(rig.doc->GetInsSys().ParseInsLine(text, *line, true), 0) << text;
            lines.push_back(std::move(line));
        }
        ASSERT_TRUE(program.InsertLines(0, std::move(lines), false));
        // The range tests count on this layout: LD takes two steps and MOV five, so END lands on 2
        // + 5 = 7.
        ASSERT_EQ(program.GetLineStep(1), 2);
        ASSERT_EQ(program.GetLineStep(2), 7);
        // Made last, because the constructor takes the verify setting and the remembered range
        // from the host and keeps working on this document.
        settings = std::make_unique<PlcWriteSettings>(*rig.doc, host, ui);
    }
    void TearDown() override
    {
        model::SetActiveDocumentProvider({});
        platform::SetProgramFolder({});
    }

    // Fills in the fields as a user would and presses start; an empty result means that the dialog
    // refused or the user declined.
    std::optional<PlcWriteSettings::Request> Range(const std::string& first, const std::string& last)
    {
        settings->rangeChoice = 1;
        settings->firstText = first;
        settings->lastText = last;
        return settings->Start();
    }

    model::DocumentRig rig;
    FakeWriteHost host;
    FakeWriteUi ui;
    // Declared after the rig, the host and the ui it works with, so it is destroyed before them.
    std::unique_ptr<PlcWriteSettings> settings;
};

TEST_F(PlcWrite, RangeChecksKeepTheDialogOpenOnTheFaultyField)
{
    const std::uint16_t capacity = rig.doc->GetProgram().GetCapacity();
    struct Case {
        std::string first;
        std::string last;
        std::string message;
        Field focus;
    };
    // Steps count from 0, so the capacity itself is already one too far. 65537 cut to 16 bits
    // would pass as step 1, which is why the check has to use the full number. With 10 and 9 both
    // steps are valid and only their order is wrong.
    const Case cases[] = {
        {std::to_string(capacity), std::to_string(capacity), texts::kFirstBeyondCapacity, Field::kFirst},
        {"0", std::to_string(capacity), texts::kLastBeyondCapacity, Field::kLast},
        // Read as 16 bits this would be step 0, and step 0 alone would go.
        {"0", "65536", texts::kLastBeyondCapacity, Field::kLast},
        {"65537", "65537", texts::kFirstBeyondCapacity, Field::kFirst},
        {"10", "9", texts::kLastBeforeFirst, Field::kLast},
    };
    for (const Case& c : cases) {
        ui.infos.clear();
        EXPECT_FALSE(Range(c.first, c.last).has_value()) << c.first << ".." << c.last;
        EXPECT_EQ(ui.infos, std::vector<std::string>{c.message}) << c.first << ".." << c.last;
        EXPECT_EQ(ui.focused, c.focus);
    }
    EXPECT_EQ(ui.closed, 0);
    EXPECT_TRUE(ui.questions.empty());
}

TEST_F(PlcWrite, ARangeThatLeavesOutEndAsksOnce)
{
    // END sits at step 7, so 0 to 5 leaves it out, also after widening to 6. The fake answers no,
    // and the dialog stays open with the last step focused.
    EXPECT_FALSE(Range("0", "5").has_value());
    EXPECT_EQ(ui.questions, std::vector<std::string>{texts::kAskRangeWithoutEnd});
    EXPECT_EQ(ui.focused, Field::kLast);
    EXPECT_EQ(ui.closed, 0);

    ui.answer = true;
    const auto request = Range("0", "5");
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->mode, CommProgress::Mode::kWriteRange);
    EXPECT_EQ(ui.closed, 1);

    ui.questions.clear();
    const std::uint16_t capacity = rig.doc->GetProgram().GetCapacity();
    // The last valid step is the capacity less one. The answer is still yes here, so only the
    // empty question list shows that nothing was asked.
    ASSERT_TRUE(Range("0", std::to_string(capacity - 1)).has_value());
    EXPECT_TRUE(ui.questions.empty()) << "the whole capacity holds END";
}

TEST_F(PlcWrite, ARangeIsWidenedToWholeInstructionsAndRemembered)
{
    ui.answer = true;
    // Step 4 lies inside MOV, which covers 2 to 6, so one typed step grows to the whole
    // instruction at both ends.
    const auto request = Range("4", "4");
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->first, 2) << "back to the start of MOV";
    EXPECT_EQ(request->last, 6) << "on to MOV's last step";
    EXPECT_EQ(host.first, 4) << "the typed range is remembered";
    EXPECT_EQ(host.last, 4);
    // A new dialog starts with what was typed, not with the widened 2 to 6.
    PlcWriteSettings again(*rig.doc, host, ui);
    EXPECT_EQ(again.firstText, "4");
    EXPECT_EQ(again.lastText, "4");
}

TEST_F(PlcWrite, TheWholeProgramIsEncodedWithItsEncryptionFlag)
{
    // The image is zeroed first, so the bytes checked below can only come from the encoding that
    // Start does.
    std::fill(rig.doc->GetProjectImage().begin(), rig.doc->GetProjectImage().end(), std::uint8_t{0});
    settings->encrypt = true;
    settings->verify = true;
    const auto request = settings->Start();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->mode, CommProgress::Mode::kWriteAll);
    EXPECT_TRUE(request->verify);
    EXPECT_EQ(rig.doc->GetProgram().GetEncryptFlag(), 1);
    EXPECT_EQ(rig.doc->GetProjectImage()[0], 0x11);
    EXPECT_EQ(rig.doc->GetProjectImage()[4], 0x55);
}

TEST_F(PlcWrite, AProgramThatCannotBeEncodedIsSaidSoAndTheDialogStays)
{
    struct Case {
        const char* name;
        // Takes the program as a parameter because each case runs on a rebuilt document, whose
        // program does not exist yet when the table is made.
        std::function<void(model::CUserPro&)> spoil;
        std::string message;
    };
    const Case cases[] = {
        {"more steps used than the capacity holds",
         [this](model::CUserPro& program) {
             ASSERT_TRUE(program.SetCapacity(2000));
             std::vector<std::unique_ptr<model::InsLine>> lines;
             // A thousand LD lines of two steps each fill the 2000 steps by themselves, and the
             // fixture's own lines come on top.
             for (int i = 0; i < 1000; ++i) {
                 auto line = std::make_unique<model::InsLine>();
                 ASSERT_EQ(rig.doc->GetInsSys().ParseInsLine("LD X1", *line, true), 0);
                 lines.push_back(std::move(line));
             }
             ASSERT_TRUE(program.InsertLines(0, std::move(lines), false));
             ASSERT_GT(program.GetUsedSteps(), program.GetCapacity());
         },
         texts::kCapacityBelowUsed},
        {"a line whose operand kind is unknown",
         [this](model::CUserPro& program) {
             auto line = std::make_unique<model::InsLine>();
             ASSERT_EQ(rig.doc->GetInsSys().ParseInsLine("LD X1", *line, true), 0);
             // Changed after the parser has accepted the line, so the text is valid and only the
             // encoding can fail.
             line->opKinds[0] = 0xFFFF;
             std::vector<std::unique_ptr<model::InsLine>> lines;
             lines.push_back(std::move(line));
             ASSERT_TRUE(program.InsertLines(0, std::move(lines), false));
         },
         texts::kProgramNotEncodable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case on a fresh document, so that the damage of one does not carry into the
        // next. TearDown takes the provider away before the rebuild, and SetUp replaces the
        // settings, which still refer to the old document.
        TearDown();
        rig.Rebuild();
        SetUp();
        c.spoil(rig.doc->GetProgram());
        // Choice 0 writes the whole program and 1 a range. Both must be refused, even for the
        // short range of steps 0 to 1.
        for (int choice : {0, 1}) {
            ui.infos.clear();
            ui.closed = 0;
            settings->rangeChoice = choice;
            settings->firstText = "0";
            settings->lastText = "1";
            ui.answer = true; // the range leaves END out: go on
            EXPECT_FALSE(settings->Start().has_value());
            EXPECT_EQ(ui.infos, std::vector<std::string>{c.message}) << "range choice " << choice;
            EXPECT_EQ(ui.closed, 0) << "the dialog stays open";
        }
    }
}

TEST_F(PlcWrite, TheVerifyBoxIsSavedAtOnce)
{
    EXPECT_TRUE(settings->verify) << "from the setting";
    settings->OnVerifyClicked(false);
    EXPECT_EQ(host.verifySetting, 0);
    EXPECT_EQ(host.saves, 1);
    settings->OnVerifyClicked(false);
    // A click that leaves the box as it was does not reach the host.
    EXPECT_EQ(host.saves, 1) << "no change, no save";
}

TEST_F(PlcWrite, StepTextsTakeDigitsOnly)
{
    EXPECT_TRUE(PlcWriteSettings::AcceptsStepText("0123"));
    // Empty text passes, so the field can be cleared while typing; a sign is refused, so no
    // negative step can be entered.
    EXPECT_TRUE(PlcWriteSettings::AcceptsStepText(""));
    EXPECT_FALSE(PlcWriteSettings::AcceptsStepText("12a"));
    EXPECT_FALSE(PlcWriteSettings::AcceptsStepText("-1"));
}

TEST_F(PlcWrite, TheMonitorIsReleasedAroundTheTransferAndBoundAgain)
{
    rig.log->clear();
    PlcWriteSettings::Execute(*rig.doc, host, {CommProgress::Mode::kWriteRange, 1, 5, true});
    // The whole list is compared, so the wait must come before the transfer and the main window
    // gets the focus after it, with nothing in between.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"wait 150", "transfer 3 1 5 verify", "focus main"}));
    EXPECT_TRUE(rig.monitor->Called("StopAll"));
    EXPECT_TRUE(rig.monitor->Called("ReloadLink"));
}

} // namespace
} // namespace online
