// The simulation panel without its window, on the fake simulator bound by
// the monitor engine: lamps per state, the error step and the ladder
// cursor once per change, breakpoints, stop with saving, device data, and
// the unsupported list with lines the simulator made up.

#include "online/SimPanel.h"
#include "online/OnlineTexts.h"
#include "online/tests/MonitorFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace online::testing {
namespace {

// Checks a SimPanel from both sides: what it passes to the simulator and what it shows through
// SimPanelUi. The fixture builds a program of three lines, has the engine load the fake simulator
// and sets it running. A test then opens a panel, changes the simulator's state or current line
// through Sim(), and calls OnTimer so that the panel notices. The fake counts or lists the calls
// it gets, as RecordingPanelUi does for cursor moves, redraws, questions and infos, which lets a
// test tell one call per change from one per poll.
class RecordingPanelUi final : public SimPanelUi {
public:
    void EnableDebugButtons(bool enable) override { debugEnabled = enable; }
    void SetInstructionText(const std::string& text) override { instruction = text; }
    void RedrawLamps() override { ++redraws; }
    void MoveLadderCursor(std::uint16_t line) override { cursorMoves.push_back(line); }
    void ShowInfo(const std::string& text) override { infos.push_back(text); }
    bool AskYesNo(const std::string& text) override
    {
        questions.push_back(text);
        return answer;
    }
    void WaitMs(int ms) override { waits.push_back(ms); }

    // This value and the instruction text below start as something other than the false and empty
    // text expected outside a break, so those checks cannot pass unless the panel made the calls.
    bool debugEnabled = true;
    std::string instruction = "unset";
    int redraws = 0;
    std::vector<std::uint16_t> cursorMoves;
    std::vector<std::string> infos;
    std::vector<std::string> questions;
    std::vector<int> waits;
    // Questions are answered with No unless a test sets this.
    bool answer = false;
};

class SimPanelTest : public MonitorTest {
protected:
    void SetUp() override
    {
        MonitorTest::SetUp();
        // The fake is opened and reset before the engine loads it, so the reset cannot undo
        // anything the load sets up.
        sim = std::make_unique<FakeControl>(folder.Path() + "dll/Qentor1.so");
        ASSERT_TRUE(*sim);
        (*sim)->Reset();
        // LD X0 at step 0, OUT T0 K10 at steps 1..3, END after it.
        doc.AddLine("LD X0");
        doc.AddLine("OUT T0 K10");
        auto end = std::make_unique<model::InsLine>();
        // END parses to its own result, kEnd. It goes in at index 2, behind the two lines above,
        // so the valid line indexes are 0 to 2.
        ASSERT_EQ(doc.sys.ParseInsLine("END", *end, true), model::inssys::LineResult::kEnd);
        std::vector<std::unique_ptr<model::InsLine>> lines;
        lines.push_back(std::move(end));
        ASSERT_TRUE(doc.program.InsertLines(2, std::move(lines), false));
        ASSERT_EQ(engine->LoadSimulator(), model::SimulatorResult::kLoaded);
        Sim().SetSimState(SimState::kRunning);
    }

    // stopSave: the setting as the panel finds it at each STOP.
    std::unique_ptr<SimPanel> Panel(const bool& stopSave = kNoSave)
    {
        // The lambda holds a reference to the caller's bool, which must therefore live as long as
        // the panel.
        auto panel = std::make_unique<SimPanel>(engine->Simulator(), doc.program, panelUi,
                                                [&stopSave] { return stopSave; });
        panel->Open();
        return panel;
    }

    testsupport::FakeDeviceControl& Sim() { return *sim->operator->(); }

    // Named objects rather than literals: Panel(false) would bind its reference to a temporary
    // that is gone when Panel returns, while the panel reads the setting later.
    static constexpr bool kNoSave = false;
    static constexpr bool kSave = true;

    std::unique_ptr<FakeControl> sim;
    RecordingPanelUi panelUi;
};

TEST_F(SimPanelTest, LampsFollowTheStateAndRedrawOnlyOnAChange)
{
    auto panel = Panel();
    struct Step {
        std::uint8_t state;
        bool run;
        bool error;
        int redraws;
    };
    // One panel goes through all rows, so their order matters and redraws is the running total.
    // The unknown state 7 keeps the lamps of the break before it: run on, error off.
    const Step steps[] = {
        {SimState::kRunning, true, false, 1}, // the first poll draws what Open set
        {SimState::kRunning, true, false, 1},
        {SimState::kStopped, false, false, 2},
        {SimState::kError, true, true, 3},
        {SimState::kBreak, true, false, 4},
        {7, true, false, 5}, // unknown: lamps stay, the change is still drawn
    };
    for (const Step& s : steps) {
        Sim().SetSimState(s.state);
        panel->OnTimer();
        EXPECT_EQ(panel->RunLamp(), s.run) << int(s.state);
        EXPECT_EQ(panel->ErrorLamp(), s.error) << int(s.state);
        EXPECT_EQ(panelUi.redraws, s.redraws) << int(s.state);
    }
}

TEST_F(SimPanelTest, TheErrorStepIsToldOncePerChange)
{
    auto panel = Panel();
    Sim().SetNowLine(1);
    Sim().SetSimState(SimState::kError);
    panel->OnTimer();
    panel->OnTimer();
    panel->OnTimer();
    EXPECT_EQ(Sim().SimDebug().errorSteps, std::vector<std::uint16_t>{1}) << "the start step of OUT";
    // Leaving the error state makes the next error a new change, so the silence after it can only
    // come from the line number.
    Sim().SetSimState(SimState::kRunning);
    panel->OnTimer();
    Sim().SetNowLine(40000); // past the program: names nothing
    Sim().SetSimState(SimState::kError);
    panel->OnTimer();
    EXPECT_EQ(Sim().SimDebug().errorSteps.size(), 1u);
}

TEST_F(SimPanelTest, ABreakMovesTheCursorOncePerLine)
{
    auto panel = Panel();
    Sim().SetSimState(SimState::kBreak);
    Sim().SetNowLine(1);
    panel->OnTimer();
    // A second poll at the same line must not move the cursor again, or it would be pulled back on
    // each poll while the user looks elsewhere.
    panel->OnTimer();
    EXPECT_TRUE(panelUi.debugEnabled);
    EXPECT_EQ(panelUi.cursorMoves, std::vector<std::uint16_t>{1});
    EXPECT_EQ(panelUi.instruction, std::string(texts::kExecuting) + "OUT");
    // The state stays at break and only the line changes, which is enough to move the cursor.
    Sim().SetNowLine(0);
    panel->OnTimer();
    EXPECT_EQ(panelUi.cursorMoves, (std::vector<std::uint16_t>{1, 0}));
    Sim().SetNowLine(3); // the line count: no such line
    panel->OnTimer();
    EXPECT_EQ(panelUi.cursorMoves.size(), 2u);
    Sim().SetSimState(SimState::kRunning);
    panel->OnTimer();
    EXPECT_FALSE(panelUi.debugEnabled);
    EXPECT_EQ(panelUi.instruction, "");

    // The simulator is running again and the debug buttons are off, yet both calls reach it: the
    // handlers pass them on whatever the buttons show.
    panel->OnContinue();
    panel->OnStep();
    EXPECT_EQ(Sim().SimDebug().continues, 1);
    EXPECT_EQ(Sim().SimDebug().steps, 1);
}

TEST_F(SimPanelTest, BreakpointStepsMapToLines)
{
    auto panel = Panel();
    const std::uint16_t used = doc.program.GetUsedSteps();
    struct Case {
        std::string step;
        std::uint16_t line;
    };
    const Case cases[] = {
        {"0", 0},
        {"1", 1},
        {"3", 1}, // inside OUT
        {std::to_string(used), 2},
        {"70000", 2}, // past 16 bits: past the program, not step 4464
        {"", 0},
    };
    panel->OnBreakEnableClicked(true);
    for (const Case& c : cases) {
        panel->breakStepText = c.step;
        panel->OnStepEditLostFocus();
        EXPECT_EQ(Sim().SimDebug().breaks.back(), std::make_pair(1, c.line)) << c.step;
    }
    // The empty text was the last row of the table, so its replacement is still in the edit.
    EXPECT_EQ(panel->breakStepText, "0") << "an empty step becomes 0";
    panel->OnBreakEnableClicked(false);
    EXPECT_EQ(Sim().SimDebug().breaks.back(), std::make_pair(0, std::uint16_t{0}));
    EXPECT_FALSE(SimPanel::AcceptsStepText("1a"));
    EXPECT_TRUE(SimPanel::AcceptsStepText("12"));
}

TEST_F(SimPanelTest, StopSavesOnlyWhenRunningAndAsked)
{
    auto panel = Panel(kSave);
    // This poll lets the panel see the running state before STOP; the one further down lets it see
    // the stopped state.
    panel->OnTimer();
    panel->OnStop();
    EXPECT_EQ(Sim().RunState(), SimState::kStopped);
    EXPECT_EQ(panelUi.waits, std::vector<int>{100});
    EXPECT_EQ(Sim().SimDebug().saves, 1);
    panel->OnTimer();
    panel->OnStop();
    EXPECT_EQ(Sim().SimDebug().saves, 1) << "stopping a stopped simulator saves nothing";
    panel->OnRun();
    EXPECT_EQ(Sim().RunState(), SimState::kRunning);
    EXPECT_TRUE(panel->SwitchRun());

    // A second panel on the same simulator, which OnRun left running. The save count can only stay
    // at 1 because of the setting.
    auto quiet = Panel(kNoSave);
    quiet->OnTimer();
    quiet->OnStop();
    EXPECT_EQ(Sim().SimDebug().saves, 1);
}

TEST_F(SimPanelTest, StopFollowsTheSaveSettingAsItIsAtTheStop)
{
    struct Case {
        const char* what;
        bool atStart;
        bool atStop;
        int saves;
    } cases[] = {
        {"unticked while running", true, false, 0},
        {"ticked while running", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fake keeps counting from row to row, so each row looks at the difference: the first
        // adds 0 saves, the second adds 1.
        const int before = Sim().SimDebug().saves;
        Sim().SetSimState(SimState::kRunning);
        // Declared before the panel that refers to it, so it is destroyed after it.
        bool setting = c.atStart;
        auto panel = Panel(setting);
        panel->OnTimer();
        // A panel that copied the setting when it opened would save in the first row and not in
        // the second.
        setting = c.atStop;
        panel->OnStop();
        EXPECT_EQ(Sim().SimDebug().saves - before, c.saves);
    }
}

TEST_F(SimPanelTest, DeviceDataWhileRunningAsksToStopFirst)
{
    auto panel = Panel();
    panel->SaveData();
    EXPECT_EQ(panelUi.questions, std::vector<std::string>{texts::kAskStopToSave});
    EXPECT_EQ(Sim().SimDebug().saves, 0) << "No ends it";
    panelUi.answer = true;
    panel->LoadData();
    EXPECT_EQ(panelUi.questions.back(), texts::kAskStopToLoad);
    EXPECT_EQ(Sim().SimDebug().loads, 1);
    EXPECT_EQ(panelUi.infos, std::vector<std::string>{texts::kDataLoaded});
    EXPECT_EQ(Sim().RunState(), SimState::kRunning) << "back to the state before";
    // Already stopped, so the save goes ahead without a question and the count of questions stays
    // at 2.
    Sim().SetSimState(SimState::kStopped);
    panel->SaveData();
    EXPECT_EQ(Sim().SimDebug().saves, 1);
    EXPECT_EQ(panelUi.infos.back(), texts::kDataSaved);
    EXPECT_EQ(panelUi.questions.size(), 2u);
}

TEST_F(SimPanelTest, UnsupportedRowsLeaveOutLinesPastTheProgram)
{
    Sim().SetUnsupportedLines({1, 3, 65535, 0});
    const auto rows = SimPanel::UnsupportedRows(engine->GetSimUnsupportedLines(), doc.program);
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0].step, "1");
    EXPECT_EQ(rows[0].text, doc.sys.BuildLineText(*doc.program.GetLine(1)));
    EXPECT_EQ(rows[1].step, "0");
    EXPECT_EQ(rows[2].step, "");

    // With nothing to report the list still has 11 rows, and the first one carries the text for
    // none with no step.
    Sim().SetUnsupportedLines({});
    const auto none = SimPanel::UnsupportedRows(engine->GetSimUnsupportedLines(), doc.program);
    ASSERT_EQ(none.size(), 11u);
    EXPECT_EQ(none[0].text, texts::kNothing);
    EXPECT_EQ(none[0].step, "");

    // Twenty entries for the same line give twenty rows: repeats are not merged, and 11 is a
    // minimum and not a limit.
    std::vector<std::uint16_t> many(20, 2);
    EXPECT_EQ(SimPanel::UnsupportedRows(many, doc.program).size(), 20u);
}

} // namespace
} // namespace online::testing
