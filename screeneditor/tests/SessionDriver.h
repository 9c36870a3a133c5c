#pragma once
// Runs a download session on real time the way the dialog's two timers do:
// a compile tick every 100 ms while the compile runs, a download tick every
// 150 ms from the download's start, and received bytes handed over as they
// come.

#include "screeneditor/DownloadSession.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace vyra::testing {

// False when the session still runs after `limit`.
inline bool RunSession(CDownloadSession& session, std::chrono::milliseconds limit)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + limit;
    auto nextCompile = Clock::now() + std::chrono::milliseconds(CDownloadSession::kCompileTickMs);
    auto nextDownload = Clock::time_point::max();
    bool downloading = false;
    while (session.CompileTimerRunning() || session.DownloadTimerRunning()) {
        const auto now = Clock::now();
        if (now > deadline)
            return false;
        session.PumpBytes();
        if (session.CompileTimerRunning() && now >= nextCompile) {
            session.OnCompileTick();
            nextCompile += std::chrono::milliseconds(CDownloadSession::kCompileTickMs);
        }
        if (session.DownloadTimerRunning() && !downloading) {
            downloading = true;
            nextDownload = Clock::now() + std::chrono::milliseconds(CDownloadSession::kDownloadTickMs);
        }
        if (session.DownloadTimerRunning() && Clock::now() >= nextDownload) {
            session.OnDownloadTick();
            nextDownload += std::chrono::milliseconds(CDownloadSession::kDownloadTickMs);
        }
        const auto wake = std::min(session.CompileTimerRunning() ? nextCompile : Clock::time_point::max(),
                                   session.DownloadTimerRunning() ? nextDownload : Clock::time_point::max());
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(wake - Clock::now());
        if (wait.count() > 0) {
            if (CDownloadPort* port = session.Port())
                port->WaitForBytes(std::min(wait, std::chrono::milliseconds(50)));
            else
                std::this_thread::sleep_for(std::min(wait, std::chrono::milliseconds(50)));
        }
    }
    session.PumpBytes();
    return true;
}

} // namespace vyra::testing
