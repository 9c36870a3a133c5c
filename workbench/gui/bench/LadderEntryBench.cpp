// Typed entry in the ladder view, timed as the user feels it: from the key
// press to the input dialog showing its pick list, and from the dialog's
// OK to the element painted in the view. Each goal sits beside its floor:
// the headless part of the same work (the dialog's logic and placement, or
// the element's placement) plus one full repaint of that screen.
//
// Draws through wx: run under xvfb-run.

#include "workbench/LadderInsInput.h"
#include "workbench/bench/LadderBenchDoc.h"
#include "workbench/gui/LadderInsInputDlg.h"
#include "workbench/gui/LadixView.h"

#include "testsupport/wx/WxTestApp.h"

#include <benchmark/benchmark.h>

#include <chrono>

#include <wx/evtloop.h>
#include <wx/frame.h>

namespace workbench::gui {
namespace {

using Clock = std::chrono::steady_clock;

void InitWx()
{
    // The library's start makes its event loop the active one, which Run
    // dispatches.
    [[maybe_unused]] static const bool started = testsupport::WxTestApp::Start(nullptr, "LadderEntryBench");
}

// A 16000-step project shown in a ladder view of 1400 x 900 pixels.
struct Screen {
    Screen()
    {
        InitWx();
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1420, 960));
        view = new CLadixView(frame, *doc.doc, doc.host.settings, doc.host);
        frame->Show();
        Run([&] { return view->Editor().State().laidOut; });
        edit = std::make_unique<bench::MemoryEditWindow>(doc.doc->GetInsSys());
        // The suite ships no help library: its message has been told once
        // this run already, as after the first dialog a user opens.
        const model::InsSys& sys = doc.doc->GetInsSys();
        notices.Report(HalvoLibrary::BindResult::kNotFound, sys.GetSysCode(), sys.GetPlcType(),
                       [](const std::string&) {});
    }
    // Runs the event loop until done (timers and paints included).
    template <class Done>
    void Run(Done done)
    {
        const auto limit = Clock::now() + std::chrono::seconds(5);
        while (!done() && Clock::now() < limit) {
            wxEventLoopBase::GetActive()->DispatchTimeout(1);
        }
    }
    CursorPlace Place() const
    {
        const wxRect r = view->GetScreenRect();
        return {{r.x, r.y, r.width, r.height}, 89, 67, 66};
    }

    bench::LadderBenchDoc doc{16000};
    wxFrame* frame = nullptr;
    CLadixView* view = nullptr;
    std::unique_ptr<bench::MemoryEditWindow> edit;
    HalvoNotices notices;
    int continuous = 0;
};

Screen& TheScreen()
{
    static Screen screen;
    return screen;
}

void BM_KeyToPickList(benchmark::State& state)
{
    Screen& s = TheScreen();
    for (auto _ : state) {
        const auto start = Clock::now();
        CLadderInsInputDlg dialog(s.view, s.doc.doc->GetInsSys(), s.notices, s.continuous, 0, s.Place(), "L");
        dialog.Show();
        s.Run([&] { return dialog.Popups().ListPopup().IsShown(); });
        const auto end = Clock::now();
        if (!dialog.Popups().ListPopup().IsShown())
            state.SkipWithError("the pick list did not show");
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        dialog.Hide();
    }
}
BENCHMARK(BM_KeyToPickList)->Unit(benchmark::kMillisecond)->UseManualTime();

// The floor: the dialog's logic with its assistant and placement, and one
// full repaint of the view.
class NoWindow : public LadderInsInputUi, public TypingAssistantUi {
public:
    std::string EditText() const override { return "L"; }
    int CaretIndex() const override { return 1; }
    void SetEditText(const std::string&) override {}
    void FocusEdit(int) override {}
    void FocusOkButton() override {}
    void ShowInfo(const std::string&) override {}
    void ShowNotice(const std::string&) override {}
    void ShowPopups(const AssistantPopups& popups) override { benchmark::DoNotOptimize(popups.names.data()); }
    int FirstVisibleEntry() const override { return 0; }
    int ScreenHeight() const override { return 1024; }
};

void BM_KeyFloor(benchmark::State& state)
{
    Screen& s = TheScreen();
    NoWindow window;
    for (auto _ : state) {
        LadderInsInput input(s.doc.doc->GetInsSys(), s.notices, window, window, 0, "L");
        const CursorPlace place = s.Place();
        benchmark::DoNotOptimize(
            PlaceBelowCursor(place.view, place.x, place.y, place.rowHeight, {390, 26}, {1280, 1024}));
        input.Tick(true, true);
        s.view->PaintBackBuffer();
    }
}
BENCHMARK(BM_KeyFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OkToPainted(benchmark::State& state)
{
    Screen& s = TheScreen();
    LadderEditor& editor = s.view->Editor();
    editor.AttachEditWindow(s.edit.get());
    for (auto _ : state) {
        state.PauseTiming();
        s.doc.doc->RevertUnconvertedLadder();
        editor.SetViewPosition({0, 0, 2, 0, 0});
        editor.UpdateLayout();
        s.view->PaintBackBuffer();
        state.ResumeTiming();
        editor.EnterElement(1);
        s.view->PaintBackBuffer();
    }
    if (s.doc.doc->IsConverted())
        state.SkipWithError("nothing was placed");
    editor.AttachEditWindow(nullptr);
}
BENCHMARK(BM_OkToPainted)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OkFloor(benchmark::State& state)
{
    Screen& s = TheScreen();
    const model::InsSys& sys = s.doc.doc->GetInsSys();
    for (auto _ : state) {
        model::InsLine line;
        sys.ParseInsLine("LD X0", line, true);
        benchmark::DoNotOptimize(s.doc.doc->GetLadderModel().CanPlaceIns(0, 0, 2, line));
        s.view->PaintBackBuffer();
    }
}
BENCHMARK(BM_OkFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace workbench::gui
