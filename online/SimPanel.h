#pragma once
// The simulation panel ("Ladix Simulator") without its window: polls the
// simulator every 60 ms for its state, keeps the RUN and ERROR lamps, the
// debug controls and the ladder cursor at a break, sets the breakpoint and
// saves and reads the simulator's device data. Also the rows of the list
// of lines the simulator cannot run.
//
// Lines and counts that the simulator reports are outside input: a line at
// or past the program's line count names nothing and is skipped.

#include "online/SimulatorApi.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace model {
class CUserPro;
class InsSys;
} // namespace model

namespace online {

// Simulator states (SimGetPlcRunSta).
namespace SimState {
inline constexpr std::uint8_t kStopped = 0;
inline constexpr std::uint8_t kRunning = 1;
inline constexpr std::uint8_t kError = 2;
inline constexpr std::uint8_t kBreak = 3;
} // namespace SimState

class SimPanelUi {
public:
    virtual ~SimPanelUi() = default;

    // "继续" and "单步执行".
    virtual void EnableDebugButtons(bool enable) = 0;
    // Label 1147.
    virtual void SetInstructionText(const std::string& text) = 0;
    virtual void RedrawLamps() = 0;
    // Puts the ladder view's cursor on the line and scrolls it into view
    // (nothing when the project has no ladder view).
    virtual void MoveLadderCursor(std::uint16_t line) = 0;
    virtual void ShowInfo(const std::string& text) = 0;
    virtual bool AskYesNo(const std::string& text) = 0;
    virtual void WaitMs(int ms) = 0;
};

// Where the lamps and their labels stand in the lamp picture.
struct SimLampLayout {
    static constexpr int kTextHeight = 12;
    static constexpr int kLampHeight = 6;
    static constexpr int kLampWidth = 14;
    static constexpr int kLampX = 10;
    static constexpr int kLabelX = 40;

    static int RowHeight(int pictureHeight) { return (pictureHeight - 24) / 3; }
    static int LampTop(int k, int rowHeight)
    {
        return (rowHeight - kLampHeight) / 2 + 6 + k * (rowHeight + 6);
    }
    static int LabelTop(int k, int rowHeight)
    {
        return (rowHeight - kTextHeight) / 2 + 6 + k * (rowHeight + 6);
    }
};

struct SimUnsupportedRow {
    std::string step; // "%d" of the line's start step
    std::string text; // the line's instruction text
};

class SimPanel {
public:
    static constexpr int kPollMs = 60;
    static constexpr int kStopSaveWaitMs = 100;

    // stopSave answers whether a STOP saves the device data: asked at each
    // STOP, as the user may change the setting while the simulation runs.
    SimPanel(const simapi::SimulatorExports& sim, const model::CUserPro& program, SimPanelUi& ui,
             std::function<bool()> stopSave);

    // The panel opens: RUN lamp on, switch on RUN, breakpoint 0 and off.
    void Open();
    void OnTimer();

    bool RunLamp() const { return runLamp_; }
    bool ErrorLamp() const { return errorLamp_; }
    bool SwitchRun() const { return switchRun_; }

    // The switch.
    void OnStop();
    void OnRun();
    void OnContinue();
    void OnStep();

    std::string breakStepText = "0";
    bool breakEnabled = false;
    static bool AcceptsStepText(const std::string& text);
    void OnBreakEnableClicked(bool enabled);
    void OnStepEditLostFocus();
    // The line of a breakpoint step.
    std::uint16_t BreakLineOf(const std::string& stepText) const;
    void SetBreakpoint();

    void SaveData();
    void LoadData();

    // The unsupported list's body rows: max(11, count) rows, "无" alone when
    // nothing is listed; lines past the program are left out.
    static std::vector<SimUnsupportedRow> UnsupportedRows(const std::vector<std::uint16_t>& lines,
                                                          const model::CUserPro& program);

private:
    void SetLamps(std::uint8_t state);
    void UpdateDebugControls(std::uint8_t state);
    bool IsLine(std::uint16_t line) const;
    void Transfer(bool save);

    const simapi::SimulatorExports& sim_;
    const model::CUserPro& program_;
    SimPanelUi& ui_;
    std::function<bool()> stopSave_;
    bool runLamp_ = true;
    bool errorLamp_ = false;
    bool switchRun_ = true;
    bool repaint_ = true;
    std::uint8_t lastState_ = SimState::kRunning;
    std::uint16_t lastLine_ = 0xFFFF;
    std::string instructionText_;
};

} // namespace online
