/*
 * Connects user actions and a periodic poll to the simulator's functions. Actions such as run,
 * stop, continue and step go straight to the simulator, and the lamps follow when a later OnTimer
 * reads a changed state. OnTimer compares the fresh state with lastState_, so lamp changes and the
 * error step are handled once per change, while the debug controls are refreshed at each poll.
 * Open sets the starting state that this comparison relies on.
 */
#include "online/SimPanel.h"

#include "model/InsSys.h"
#include "model/UserPro.h"
#include "online/OnlineTexts.h"

#include <algorithm>
#include <utility>

namespace online {

SimPanel::SimPanel(const simapi::SimulatorExports& sim, const model::CUserPro& program, SimPanelUi& ui,
                   std::function<bool()> stopSave)
    : sim_(sim), program_(program), ui_(ui), stopSave_(std::move(stopSave))
{}

void SimPanel::Open()
{
    // Assumes a running simulator, so a first poll that reads kRunning counts as no change;
    // repaint_ below still forces one redraw.
    lastState_ = SimState::kRunning;
    SetLamps(lastState_);
    switchRun_ = true;
    breakStepText = "0";
    breakEnabled = false;
    // While the line count fits 16 bits, IsLine never accepts 0xFFFF, so the first break after
    // opening moves the cursor.
    lastLine_ = 0xFFFF;
    ui_.EnableDebugButtons(false);
    repaint_ = true;
}

bool SimPanel::IsLine(std::uint16_t line) const
{
    return line < program_.GetLineCount();
}

void SimPanel::SetLamps(std::uint8_t state)
{
    switch (state) {
    case SimState::kStopped:
        runLamp_ = false;
        errorLamp_ = false;
        break;
    case SimState::kRunning:
    case SimState::kBreak:
        runLamp_ = true;
        errorLamp_ = false;
        break;
    case SimState::kError:
        runLamp_ = true;
        errorLamp_ = true;
        break;
    default:
        break; // a state we do not know leaves the lamps as they are
    }
}

void SimPanel::UpdateDebugControls(std::uint8_t state)
{
    if (state != SimState::kBreak) {
        ui_.EnableDebugButtons(false);
        // The stored text tells whether the label still shows something, so leaving a break clears
        // it once and not at every poll.
        if (!instructionText_.empty()) {
            instructionText_.clear();
            ui_.SetInstructionText({});
        }
        return;
    }
    // Enabled before the line is checked: continue and step stay usable even when the reported
    // line is outside the program.
    ui_.EnableDebugButtons(true);
    const std::uint16_t line = sim_.SimGetNowInsNo();
    if (!IsLine(line)) {
        return;
    }
    if (line != lastLine_) {
        lastLine_ = line;
        ui_.MoveLadderCursor(line);
    }
    const model::InsLine* ins = program_.GetLine(line);
    const std::string name = ins != nullptr ? program_.Sys().GetInsName(ins->insIndex) : std::string();
    const std::string text = std::string(texts::kExecuting) + name;
    // The poll repeats during a break, so the label is set only when its text changes.
    if (text != instructionText_) {
        instructionText_ = text;
        ui_.SetInstructionText(text);
    }
}

void SimPanel::OnTimer()
{
    // Read once, so the debug controls and the lamps work from the same state.
    const std::uint8_t state = sim_.SimGetPlcRunSta();
    UpdateDebugControls(state);
    if (state != lastState_) {
        SetLamps(state);
        // Runs only on entering the error state. The simulator reports a line but takes a step, so
        // the line is converted to its start step.
        if (state == SimState::kError) {
            const std::uint16_t line = sim_.SimGetNowInsNo();
            if (IsLine(line)) {
                sim_.SimSetErrStep(program_.GetLineStep(line));
            }
        }
        repaint_ = true;
    }
    lastState_ = state;
    if (repaint_) {
        repaint_ = false;
        ui_.RedrawLamps();
    }
}

void SimPanel::OnStop()
{
    switchRun_ = false;
    sim_.SimPlcStop();
    // lastState_ is the state of the last poll, taken before this stop, so a STOP on a simulator
    // already seen stopped does not save again. An empty stopSave_ is tested first because calling
    // one would throw.
    if (lastState_ != SimState::kStopped && stopSave_ && stopSave_()) {
        ui_.WaitMs(kStopSaveWaitMs);
        sim_.SimSaveRes();
    }
}

void SimPanel::OnRun()
{
    switchRun_ = true;
    sim_.SimPlcRun();
}

void SimPanel::OnContinue()
{
    sim_.SimContinue();
}

void SimPanel::OnStep()
{
    sim_.SimStep();
}

bool SimPanel::AcceptsStepText(const std::string& text)
{
    // Empty text passes too, so the field can be cleared while typing; OnStepEditLostFocus then
    // puts "0" back.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void SimPanel::OnBreakEnableClicked(bool enabled)
{
    breakEnabled = enabled;
    SetBreakpoint();
}

void SimPanel::OnStepEditLostFocus()
{
    if (breakStepText.empty()) {
        breakStepText = "0";
    }
    SetBreakpoint();
}

std::uint16_t SimPanel::BreakLineOf(const std::string& stepText) const
{
    // Digits until the first other one; a step past 16 bits is past every
    // program, never a small step after cutting.
    long step = 0;
    for (char c : stepText) {
        if (c < '0' || c > '9') {
            break;
        }
        // Capping after each digit keeps the next product near ten million, which fits even a
        // 32-bit long.
        step = std::min(step * 10 + (c - '0'), 1000000L);
    }
    const std::uint16_t lines = program_.GetLineCount();
    // Without this, lines - 1 below would wrap to 65535 for an empty program.
    if (lines == 0) {
        return 0;
    }
    if (step >= program_.GetUsedSteps()) {
        return static_cast<std::uint16_t>(lines - 1);
    }
    std::uint16_t line = 0;
    for (std::uint16_t i = 0; i < lines && program_.GetLineStep(i) <= step; ++i) {
        line = i;
    }
    return line;
}

void SimPanel::SetBreakpoint()
{
    if (!breakEnabled) {
        sim_.SimSetBreak(0, 0);
        return;
    }
    // The user types a step, but the simulator breaks on a line. The text is converted on each
    // call, so an edit takes effect when the field loses focus or the box is clicked.
    sim_.SimSetBreak(1, BreakLineOf(breakStepText));
}

void SimPanel::Transfer(bool save)
{
    const char* done = save ? texts::kDataSaved : texts::kDataLoaded;
    auto act = [&] {
        if (save) {
            sim_.SimSaveRes();
        } else {
            sim_.SimLoadRes();
        }
    };
    // Asks the simulator directly, as lastState_ may be one poll old. An already stopped simulator
    // is left stopped afterwards.
    if (sim_.SimGetPlcRunSta() == SimState::kStopped) {
        act();
        ui_.ShowInfo(done);
        return;
    }
    // Error and break count as not stopped as well. A refusal returns before anything is touched;
    // consent leads to stop, wait, transfer and run, in that order.
    if (!ui_.AskYesNo(save ? texts::kAskStopToSave : texts::kAskStopToLoad)) {
        return;
    }
    sim_.SimPlcStop();
    ui_.WaitMs(kStopSaveWaitMs);
    act();
    ui_.ShowInfo(done);
    sim_.SimPlcRun();
}

void SimPanel::SaveData()
{
    Transfer(true);
}

void SimPanel::LoadData()
{
    Transfer(false);
}

std::vector<SimUnsupportedRow> SimPanel::UnsupportedRows(const std::vector<std::uint16_t>& lines,
                                                         const model::CUserPro& program)
{
    std::vector<SimUnsupportedRow> rows;
    for (std::uint16_t line : lines) {
        if (line >= program.GetLineCount()) {
            continue;
        }
        const model::InsLine* ins = program.GetLine(line);
        rows.push_back({std::to_string(program.GetLineStep(line)),
                        ins != nullptr ? program.Sys().BuildLineText(*ins) : std::string()});
    }
    // Tested after the filtering, so a list holding only lines past the program also gets this
    // row.
    if (rows.empty()) {
        rows.push_back({{}, texts::kNothing});
    }
    constexpr std::size_t kMinRows = 11;
    if (rows.size() < kMinRows) {
        rows.resize(kMinRows);
    }
    return rows;
}

} // namespace online
