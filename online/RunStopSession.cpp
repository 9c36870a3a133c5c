/*
 * Drives one run or stop request from binding to release. Start sends the request and starts the
 * timer, OnTimer turns each polled status into a display code, and Show ends the polling on a
 * final one. Close must come last, as it settles whether a stop was taken before it frees the
 * library.
 */
#include "online/RunStopSession.h"

#include "online/OnlineTexts.h"
#include "seriallink/LinkConstants.h"

namespace online {

const char* RunStopSession::TextOf(std::uint8_t code)
{
    switch (code) {
    case RunStopDisplay::kRunDone:
        return texts::kRunDone;
    case RunStopDisplay::kStopDone:
        return texts::kStopDone;
    case RunStopDisplay::kNotBound:
        return texts::kRunStopNoPort;
    case RunStopDisplay::kNoConnection:
        return texts::kRunStopNoConnect;
    case RunStopDisplay::kTypeMismatch:
        return texts::kRunStopTypeMismatch;
    case RunStopDisplay::kServoCheck:
        return texts::kRunStopServo;
    case RunStopDisplay::kBlocked:
        return texts::kRunStopBlocked;
    default:
        return "";
    }
}

int RunStopSession::IconOf(std::uint8_t code)
{
    switch (code) {
    case RunStopDisplay::kRunDone:
    case RunStopDisplay::kStopDone:
        return RunStopIcon::kSuccess;
    case RunStopDisplay::kServoCheck:
    case RunStopDisplay::kNone:
        return RunStopIcon::kWorking;
    // Unlisted codes get the failure icon, while TextOf gives them an empty text.
    default:
        return RunStopIcon::kFailure;
    }
}

void RunStopSession::Start(bool run, std::uint16_t series, const LinkPortSettings& port,
                           std::int32_t timeoutMs)
{
    run_ = run;
    display_ = RunStopDisplay::kNone;
    stopTaken_ = false;
    ui_.SetCaption(run ? texts::kRunCaption : texts::kStopCaption);
    ui_.SetMessage(run ? texts::kRunWorking : texts::kStopWorking, RunStopIcon::kWorking);
    // A failed bind is not shown here; the timer still starts, and its first tick reports it as
    // the final result.
    bindFailed_ = !link_.Bind(series, port, timeoutMs);
    if (!bindFailed_) {
        link_.SetPlcRun(run ? 1 : 0);
        closeEnabled_ = false;
        ui_.EnableClose(false);
    }
    timerRunning_ = true;
    ui_.StartTimer();
}

void RunStopSession::Show(std::uint8_t code, bool final)
{
    display_ = code;
    ui_.SetMessage(TextOf(code), IconOf(code));
    // A code that is not final changes only the message: polling goes on and the close button
    // keeps its state.
    if (final) {
        timerRunning_ = false;
        ui_.StopTimer();
        closeEnabled_ = true;
        ui_.EnableClose(true);
        ui_.FocusClose();
    }
}

void RunStopSession::OnTimer()
{
    // Ignores a tick that arrives after a final result or Close, so the link is not polled again.
    if (!timerRunning_) {
        return;
    }
    if (bindFailed_) {
        Show(RunStopDisplay::kNotBound, true);
        return;
    }
    namespace status = seriallink::status;
    switch (link_.GetCommStatus()) {
    case status::kDone:
        Show(run_ ? RunStopDisplay::kRunDone : RunStopDisplay::kStopDone, true);
        break;
    case status::kServoCheck:
        // The controller waits for its servo block to stop freely.
        Show(RunStopDisplay::kServoCheck, false);
        break;
    case status::kNoAcknowledge:
    case status::kChecksumError:
    case status::kCommError:
        Show(RunStopDisplay::kBlocked, true);
        break;
    case status::kTimeout:
        Show(RunStopDisplay::kNoConnection, true);
        break;
    case status::kControllerRun:
        Show(RunStopDisplay::kTypeMismatch, true);
        break;
    // Other statuses leave the message as it is, and the next tick asks again.
    default:
        break;
    }
}

void RunStopSession::Close()
{
    // Polling stops first, so no later tick reaches the link once it is released.
    timerRunning_ = false;
    ui_.StopTimer();
    if (link_.IsBound()) {
        // Asked before the library goes: a stop the controller acknowledged
        // happened, whether its servo wait ended or was given up, unless the
        // controller then reported that it still runs.
        stopTaken_ = !run_ && link_.GetPlcStopped() != 0 &&
                     link_.GetCommStatus() != seriallink::status::kControllerRun;
        link_.ClosePort();
        // The wait lies between closing the port and freeing the library, giving the close time to
        // take effect.
        ui_.WaitMs(kFreeWaitMs);
        link_.Release();
    }
    ui_.EndDialog();
}

} // namespace online
