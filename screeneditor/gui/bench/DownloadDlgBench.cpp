// The download dialog's download beside the download session's own: the
// 16,384-byte image sent to the panel emulator paced at 9600 baud over a
// pseudo-terminal.
// - DialogDownloadFullImage: "编译下载" pressed in the dialog, its two wx
//   timers run by the toolkit's event loop as the program runs them; timed
//   from the download's start to its end.
// - SessionDownloadFullImage: the floor, the same download driven by the
//   session's plain driver without a window.
// Counters: the download in seconds, the wire time of every frame and
// reply at 10 bits a byte, and their ratio. Run under xvfb-run.

#include "screeneditor/gui/DownloadDlg.h"

#include "screeneditor/tests/CompilerProject.h"
#include "screeneditor/tests/SessionDriver.h"
#include "testsupport/PanelEmulator.h"
#include "testsupport/PtyHarness.h"
#include "testsupport/wx/WxTestApp.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>

#include <chrono>
#include <string>

namespace vyra {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint8_t kPort = 7;
// Frames and replies: 129 page writes (135 + 8 bytes), 129 read-backs
// (7 + 135) and the burn (12 + 8), 10 bits a byte.
constexpr double kWireSeconds = (129.0 * 143 + 129.0 * 142 + 20) * 10 / 9600;

bool ToolkitStarted()
{
    static const bool started = testsupport::WxTestApp::Start(nullptr, "DownloadDlgBench");
    return started;
}

// The pseudo-terminal refuses the port's RTS setting, which the dialog
// reports in a box: nobody is there to close it.
class AnswerEveryBox : public wxModalDialogHook {
protected:
    int Enter(wxDialog*) override { return wxID_OK; }
    void Exit(wxDialog*) override {}
};

// Runs the active loop as the program's own does, blocking until an event
// comes, until done() holds; false when `limit` ran out first.
bool RunLoopUntil(const std::function<bool()>& done, std::chrono::seconds limit)
{
    const auto end = Clock::now() + limit;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (!done()) {
        if (Clock::now() > end)
            return false;
        loop->DispatchTimeout(50);
        wxTheApp->ProcessPendingEvents();
    }
    return true;
}

void Report(benchmark::State& state, double seconds, const testsupport::PanelEmulator& panel)
{
    state.counters["download_s"] = seconds;
    state.counters["wire_s"] = kWireSeconds;
    state.counters["ratio"] = seconds / kWireSeconds;
    state.counters["burnt"] = static_cast<double>(panel.Burns());
}

void DialogDownloadFullImage(benchmark::State& state)
{
    if (!ToolkitStarted()) {
        state.SkipWithError("the toolkit did not start (no display?)");
        return;
    }
    AnswerEveryBox boxes;
    boxes.Register();
    testing::CompilerProject project;
    project.FillImage();
    testsupport::PtyHarness pty;
    pty.MapAsCom(kPort);
    testsupport::PanelEmulator panel;
    panel.SetBaudRate(9600);
    panel.Start(pty);
    {
        auto* dialog = new gui::CDownloadDlg(nullptr, project.doc);
        dialog->Session().SelectPort(kPort - 1);
        dialog->Show();
        CDownloadSession& session = dialog->Session();
        double seconds = 0;
        for (auto _ : state) {
            wxCommandEvent press(wxEVT_BUTTON, gui::CDownloadDlg::kCompileButton);
            press.SetEventObject(dialog->FindWindow(gui::CDownloadDlg::kCompileButton));
            dialog->GetEventHandler()->ProcessEvent(press);
            // The compile is timed by the compiler's benchmarks; here only
            // the download.
            if (!RunLoopUntil([&] { return session.DownloadTimerRunning(); }, std::chrono::seconds(60))) {
                state.SkipWithError("the download did not start");
                break;
            }
            const auto start = Clock::now();
            if (!RunLoopUntil([&] { return !session.DownloadTimerRunning(); }, std::chrono::seconds(300))) {
                state.SkipWithError("the download did not end");
                break;
            }
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            state.SetIterationTime(seconds);
        }
        Report(state, seconds, panel);
        dialog->Destroy();
        testsupport::WxTestApp::Pump(std::chrono::milliseconds(50));
    }
    boxes.Unregister();
}

void SessionDownloadFullImage(benchmark::State& state)
{
    testing::CompilerProject project;
    project.FillImage();
    testsupport::PtyHarness pty;
    pty.MapAsCom(kPort);
    testsupport::PanelEmulator panel;
    panel.SetBaudRate(9600);
    panel.Start(pty);
    CDownloadSession session(project.doc);
    session.Open();
    session.SelectPort(kPort - 1);
    double seconds = 0;
    for (auto _ : state) {
        session.OnCompile();
        while (session.CompileTimerRunning())
            session.OnCompileTick();
        const auto start = Clock::now();
        testing::RunSession(session, std::chrono::minutes(5));
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
    }
    Report(state, seconds, panel);
}

BENCHMARK(DialogDownloadFullImage)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);
BENCHMARK(SessionDownloadFullImage)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

} // namespace
} // namespace vyra
