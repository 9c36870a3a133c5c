#pragma once
// The run and stop dialog ("PLC状态设置") without the window: binds the
// program-transfer library, sends the run or stop request, polls the status
// every 60 ms and turns it into a display code with its text and icon. The
// caller logs a run only for its success code, and a stop once the
// controller took it (StopTaken), however the dialog ended.

#include "online/RunStopLink.h"

#include <cstdint>
#include <string>

namespace online {

// Display codes (the numbers are the dialog's own).
namespace RunStopDisplay {
inline constexpr std::uint8_t kNone = 0;
inline constexpr std::uint8_t kRunDone = 1;
inline constexpr std::uint8_t kStopDone = 2;
inline constexpr std::uint8_t kNotBound = 240;
inline constexpr std::uint8_t kNoConnection = 241;
inline constexpr std::uint8_t kTypeMismatch = 242;
inline constexpr std::uint8_t kServoCheck = 243;
inline constexpr std::uint8_t kBlocked = 255;
} // namespace RunStopDisplay

// Icon resources of the dialog.
namespace RunStopIcon {
inline constexpr int kSuccess = 375;
inline constexpr int kWorking = 376;
inline constexpr int kFailure = 378;
} // namespace RunStopIcon

class RunStopUi {
public:
    virtual ~RunStopUi() = default;

    virtual void SetCaption(const std::string& text) = 0;
    virtual void SetMessage(const std::string& text, int icon) = 0;
    virtual void EnableClose(bool enable) = 0;
    virtual void FocusClose() = 0;
    virtual void StartTimer() = 0;
    virtual void StopTimer() = 0;
    virtual void WaitMs(int ms) = 0;
    virtual void EndDialog() = 0;
};

class RunStopSession {
public:
    static constexpr int kPollMs = 60;
    static constexpr int kFreeWaitMs = 50;

    RunStopSession(RunStopLink& link, RunStopUi& ui) : link_(link), ui_(ui) {}

    // Binds the series' library and sends the request.
    void Start(bool run, std::uint16_t series, const LinkPortSettings& port, std::int32_t timeoutMs);
    // Timer 1.
    void OnTimer();
    // "关闭", Escape, or Enter while "关闭" is enabled: port closed, library freed.
    void Close();
    // Enter closes only once the request has ended.
    bool CloseEnabled() const { return closeEnabled_; }
    std::uint8_t DisplayCode() const { return display_; }
    // After Close: a stop request the controller took, its run bit forced off
    // and acknowledged, and no report after it that the controller still
    // runs; so also when the dialog was closed during the servo wait.
    bool StopTaken() const { return stopTaken_; }

    static const char* TextOf(std::uint8_t code);
    static int IconOf(std::uint8_t code);

private:
    void Show(std::uint8_t code, bool final);

    RunStopLink& link_;
    RunStopUi& ui_;
    bool run_ = true;
    bool bindFailed_ = false;
    bool closeEnabled_ = false;
    bool timerRunning_ = false;
    bool stopTaken_ = false;
    std::uint8_t display_ = RunStopDisplay::kNone;
};

} // namespace online
