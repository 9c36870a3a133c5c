// What the online windows cost on a real display, each beside its floor.
//
// Refresh: the batch monitor view reading 32 rows of D registers. A pass of
// the list brings new values for some of the rows (range(0) of them: all 32,
// one, or none); one refresh is what the view does when the engine says the
// pass ended, timed until the grid has painted (none: until the call and
// the pending events are done). The floor builds the same cell texts
// (device names and values, as wx strings) without a grid.
//
// Scroll: the batch view follows a jump of the grid to rows far away until
// the new rows show values just put into the controller emulator, which
// paces its line at the baud rate. The floor is the wire time of one pass of
// the rows read after the jump: every request frame and its reply.
//
// Write: a whole 16000-step program written and verified through the
// "PLC交互" dialog's modal loop, beside the same transfer polled every
// 60 ms with no window at all. The difference is reported in polls.
//
// Run under `xvfb-run -a -s "-screen 0 1280x1600x24"`: the refresh needs a
// grid tall enough for 32 rows.

#include "model/LadixDoc.h"
#include "model/ProgramImageLayout.h"
#include "model/tests/LadixDocFakes.h"
#include "online/CommProgress.h"
#include "online/Monitor.h"
#include "online/gui/BatchResMonitorView.h"
#include "online/gui/CommProgressDlg.h"
#include "online/gui/WxMonitorUi.h"
#include "platform/ProgramFolder.h"
#include "platform/wx/WxText.h"
#include "seriallink/LinkConstants.h"
#include "seriallink/LinkFrame.h"
#include "seriallink/tests/SeriesProgram.h"
#include "testsupport/ControllerEmulator.h"
#include "testsupport/PtyHarness.h"
#include "testsupport/TempFolder.h"
#include "testsupport/wx/WxTestApp.h"

#include <benchmark/benchmark.h>

#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace online {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using testsupport::EmulatorSpace;
using testsupport::WxTestApp;

constexpr std::uint8_t kPort = 11;
constexpr std::uint16_t kWriteSteps = 16000;

// wx is started once for the whole program; the benchmark library owns main.
bool StartWx()
{
    static const bool started = WxTestApp::Start(nullptr, "OnlineWindowsBench");
    return started;
}

class BenchDocument final : public MonitorHost {
public:
    BenchDocument() : program(sys)
    {
        sys.SetProgramDir(LADIX_PROGRAM_DIR);
        ok = sys.Load(1, 10) == model::inssys::LoadResult::kLoaded;
        comments.Reset(&sys, &program);
    }
    const model::InsSys& GetInsSys() const override { return sys; }
    const model::CUserPro& GetUserPro() const override { return program; }
    const model::CCommentTable& GetCommentTable() const override { return comments; }
    bool IsSimulating() const override { return false; }
    void SetSimulating(bool) override {}
    void SetLadderRepaint() override {}
    void LadderStopMonitor() override {}
    void UpdateCommandStates() override {}
    std::span<const std::uint8_t> EncodeProjectImage() override { return {}; }
    bool RefreshView(MonitorView view) override
    {
        if (view != MonitorView::kBatchMonitor || !refreshBatch)
            return false;
        refreshBatch();
        return true;
    }
    bool StopViewMonitor(MonitorView) override { return false; }
    void LogDeviceValueChange(std::uint8_t, const std::string&, const std::string&) override {}

    std::uint16_t Elem(const char* name) const
    {
        for (std::uint16_t i = 0; i < sys.GetElemCount(); ++i) {
            if (sys.GetElemName(i) == name)
                return i;
        }
        return kNone;
    }

    model::InsSys sys;
    model::CUserPro program;
    model::CCommentTable comments;
    bool ok = false;
    std::function<void()> refreshBatch;
};

class BenchApp final : public MonitorApp {
public:
    std::string GetProgramFolder() const override { return std::string(LADIX_PROGRAM_DIR) + "/"; }
    LinkPortSettings GetLinkPortSettings() const override { return {kPort, baud, 2, 7, 1}; }
    std::int32_t GetCommTimeout() const override { return 3000; }
    std::int32_t baud = 9600;
};

// The controller emulator on a pseudo-terminal mapped as the port, pacing
// its line at the baud rate.
struct PacedLine {
    explicit PacedLine(std::int32_t baud)
    {
        pty.MapAsCom(kPort);
        plc.SetPacing(baud);
        started = plc.Start(pty);
    }
    ~PacedLine() { plc.Stop(); }
    testsupport::PtyHarness pty;
    testsupport::ControllerEmulator plc;
    bool started = false;
};

// A batch view in a frame of its own, monitoring D registers over the
// built Serlo11 and the emulator.
class BatchRig {
public:
    BatchRig(std::int32_t baud, wxSize frameSize) : line(baud)
    {
        app.baud = baud;
        frame = new wxFrame(nullptr, wxID_ANY, "Ladix", wxDefaultPosition, frameSize);
        ui.SetMainWindow(frame);
        engine = std::make_unique<CMonitor>(doc, app, ui);
        view = new CBatchResMonitorView(frame, *engine, doc, {});
        doc.refreshBatch = [this] { view->Editor().RefreshView(); };
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(view, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Layout();
        frame->Show();
        WxTestApp::Pump(200ms);
        engine->ReloadLink();
        d = doc.Elem("D");
    }
    ~BatchRig()
    {
        engine->StopAll();
        doc.refreshBatch = nullptr;
        ui.SetMainWindow(nullptr);
        frame->Destroy();
        WxTestApp::Pump(50ms);
        engine.reset();
    }
    BatchRig(const BatchRig&) = delete;
    BatchRig& operator=(const BatchRig&) = delete;

    // D registers of the shipped series 1 start at controller address 0x4000.
    void PutValue(std::int32_t number, std::uint16_t value)
    {
        line.plc.SetWord(EmulatorSpace::Data, static_cast<std::uint16_t>(0x4000 + 2 * number), value);
    }
    // Starts list 2 at the named device and waits until a row shows `value`:
    // empty when it did, else what went wrong.
    std::string StartAt(const char* name, std::size_t row, const std::string& value)
    {
        if (!line.started || !doc.ok || !engine->IsLinkLoaded() || d == kNone)
            return "binding";
        view->NameEdit()->SetValue(name);
        view->Editor().StartMonitor(name);
        if (!view->Editor().IsMonitoring())
            return "list 2 did not start";
        const int r = static_cast<int>(row);
        if (!WxTestApp::PumpUntil([&] { return view->Grid()->GetCellValue(r, 2) == value; }, 20000ms))
            return "row " + std::to_string(row) + " shows \"" +
                   view->Grid()->GetCellValue(r, 2).ToStdString() + "\", not " + value;
        return {};
    }
    // Wire time of one pass of list 2 as it stands.
    std::chrono::nanoseconds PassWireTime() const
    {
        std::chrono::nanoseconds wire{0};
        const std::uint8_t list = BatchMonitorEditor::kList;
        for (std::uint16_t k = 0; k < engine->GetRequestCount(list); ++k) {
            const MonitorRequest r = engine->GetRequest(list, k);
            const std::size_t bytes =
                seriallink::LinkFrame::Read(seriallink::kCmdRead, seriallink::kSpaceData, r.address, r.count)
                    .size() +
                static_cast<std::size_t>(seriallink::LinkFrame::DataReplyLength(r.count));
            wire += testsupport::ControllerEmulator::WireTime(bytes, app.baud);
        }
        return wire;
    }

    PacedLine line;
    BenchDocument doc;
    BenchApp app;
    WxMonitorUi ui;
    std::unique_ptr<CMonitor> engine;
    wxFrame* frame = nullptr;
    CBatchResMonitorView* view = nullptr;
    std::uint16_t d = kNone;
};

// Counts the paints of the grid's cell window.
class PaintCount : public wxEvtHandler {
public:
    explicit PaintCount(wxWindow& window) : window_(window)
    {
        window_.Bind(wxEVT_PAINT, &PaintCount::OnPaint, this);
    }
    ~PaintCount() override { window_.Unbind(wxEVT_PAINT, &PaintCount::OnPaint, this); }
    PaintCount(const PaintCount&) = delete;
    PaintCount& operator=(const PaintCount&) = delete;
    int Count() const { return count_; }

private:
    void OnPaint(wxPaintEvent& event)
    {
        ++count_;
        event.Skip();
    }
    wxWindow& window_;
    int count_ = 0;
};

const wxSize kTallFrame(1000, 880);

void BM_BatchRefresh(benchmark::State& state)
{
    if (!StartWx()) {
        state.SkipWithError("no display");
        return;
    }
    const auto changed = static_cast<std::int32_t>(state.range(0));
    // The line speed only shortens the wait for a pass, which is not timed.
    BatchRig rig(115200, kTallFrame);
    for (int n = 0; n < 40; ++n)
        rig.PutValue(n, static_cast<std::uint16_t>(1000 + n));
    if (const std::string error = rig.StartAt("D0", 31, "1031"); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The engine's refreshes are held back while a pass brings the new
    // values; the timed part is the one the view gets afterwards.
    bool passEnded = false;
    rig.doc.refreshBatch = [&passEnded] { passEnded = true; };
    WxTestApp::Pump(200ms);
    wxGrid* grid = rig.view->Grid();
    wxWindow* cells = grid->GetGridWindow();
    const int visible = cells->GetClientSize().GetHeight() / std::max(1, grid->GetDefaultRowSize());
    const BatchMonitorEditor& editor = rig.view->Editor();
    // Rows 15.. when a few change, so the changed ones sit inside the page.
    const std::int32_t firstChanged = changed >= 32 ? 0 : 15;
    PaintCount paints(*cells);
    std::vector<double> latencies;
    int totalPaints = 0;
    int pass = 0;
    bool failed = false;
    for (auto _ : state) {
        ++pass;
        for (std::int32_t k = 0; k < changed; ++k)
            rig.PutValue(firstChanged + k,
                         static_cast<std::uint16_t>(1000 * (1 + pass % 2) + firstChanged + k));
        const std::int32_t lastRow = changed > 0 ? firstChanged + changed - 1 : 31;
        const std::int32_t expected = changed > 0 ? 1000 * (1 + pass % 2) + lastRow : 1000 + lastRow;
        passEnded = false;
        if (!WxTestApp::PumpUntil(
                [&] {
                    std::array<std::int32_t, 1> value{};
                    return passEnded &&
                           rig.engine->GetValues(BatchMonitorEditor::kList, rig.d,
                                                 static_cast<std::uint16_t>(lastRow), value) != 0 &&
                           value[0] == expected;
                },
                20000ms)) {
            failed = true;
            break;
        }
        const int before = paints.Count();
        const auto start = Clock::now();
        rig.view->Editor().RefreshView();
        cells->Update();
        if (changed > 0) {
            while (paints.Count() == before)
                WxTestApp::PumpOnce();
        } else {
            WxTestApp::PumpOnce();
        }
        const auto latency = Clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(latency).count());
        latencies.push_back(std::chrono::duration<double, std::micro>(latency).count());
        totalPaints += paints.Count() - before;
    }
    rig.doc.refreshBatch = nullptr;
    if (failed || latencies.empty()) {
        state.SkipWithError("the new values never arrived");
        return;
    }
    std::sort(latencies.begin(), latencies.end());
    state.counters["median_us"] = latencies[latencies.size() / 2];
    state.counters["paints_per_refresh"] =
        static_cast<double>(totalPaints) / static_cast<double>(latencies.size());
    state.counters["rows_read"] = static_cast<double>(editor.BatchRowCount());
    state.counters["rows_visible"] = visible;
}
BENCHMARK(BM_BatchRefresh)
    ->Arg(32)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(41)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The floor: every text of the rows in view, made as the grid's table makes
// it, with nothing drawn.
void BM_BatchCellTexts(benchmark::State& state)
{
    if (!StartWx()) {
        state.SkipWithError("no display");
        return;
    }
    BatchRig rig(9600, kTallFrame);
    for (int n = 0; n < 40; ++n)
        rig.PutValue(n, static_cast<std::uint16_t>(1000 + n));
    if (const std::string error = rig.StartAt("D0", 31, "1031"); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const BatchMonitorEditor& editor = rig.view->Editor();
    const std::size_t columns = editor.Columns().size();
    const std::size_t rows = editor.BatchRowCount();
    std::size_t characters = 0;
    for (auto _ : state) {
        for (std::size_t r = 0; r < rows; ++r) {
            const std::size_t row = editor.FirstRowInView() + r;
            characters += platform::GbkToWx(editor.DeviceCell(row)).size();
            for (std::size_t c = 1; c < columns; ++c)
                characters += platform::GbkToWx(editor.ValueCell(row, c)).size();
        }
        benchmark::DoNotOptimize(characters);
    }
    state.counters["rows_read"] = static_cast<double>(rows);
}
BENCHMARK(BM_BatchCellTexts)->Unit(benchmark::kMicrosecond)->UseRealTime();

// range(0): baud. Each jump alternates between two far rows, puts a new
// value there first, and ends when the grid shows it.
void BM_BatchScrollToFreshValues(benchmark::State& state)
{
    if (!StartWx()) {
        state.SkipWithError("no display");
        return;
    }
    const auto baud = static_cast<std::int32_t>(state.range(0));
    BatchRig rig(baud, wxSize(900, 640));
    rig.PutValue(0, 1);
    if (const std::string error = rig.StartAt("D0", 0, "1"); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    wxGrid* grid = rig.view->Grid();
    int ppuX = 0;
    int ppuY = 0;
    grid->GetScrollPixelsPerUnit(&ppuX, &ppuY);
    const int rowHeight = std::max(1, grid->GetDefaultRowSize());
    constexpr std::int32_t kTargets[] = {2000, 6000};
    std::uint16_t value = 100;
    int jump = 0;
    std::vector<double> latencies;
    std::chrono::nanoseconds wire{0};
    bool failed = false;
    for (auto _ : state) {
        const std::int32_t target = kTargets[jump++ % 2];
        // A row a little below the top, so it is read whatever the rounding.
        const int row = target + 2;
        const std::string expected = std::to_string(++value);
        rig.PutValue(row, value);
        const auto start = Clock::now();
        grid->Scroll(0, target * rowHeight / std::max(1, ppuY));
        const bool shown =
            WxTestApp::PumpUntil([&] { return grid->GetCellValue(row, 2) == expected; }, 20000ms);
        const auto latency = Clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(latency).count());
        if (!shown) {
            failed = true;
            break;
        }
        latencies.push_back(std::chrono::duration<double, std::milli>(latency).count());
        wire = rig.PassWireTime();
    }
    if (failed) {
        state.SkipWithError("fresh value never shown");
        return;
    }
    std::sort(latencies.begin(), latencies.end());
    const double median = latencies[latencies.size() / 2];
    const double wireMs = std::chrono::duration<double, std::milli>(wire).count();
    state.counters["median_ms"] = median;
    state.counters["wire_ms"] = wireMs;
    state.counters["ratio"] = median / wireMs;
    state.counters["polls_over_wire"] = (median - wireMs) / CBatchResMonitorView::kTimerMs;
}
BENCHMARK(BM_BatchScrollToFreshValues)
    ->Arg(9600)
    ->Arg(115200)
    ->Iterations(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The transfer's user interface when no window is shown.
class SilentUi final : public CommProgressUi {
public:
    void ShowInfo(const std::string&) override { ++infos; }
    bool AskYesNo(const std::string&) override { return false; }
    void WaitMs(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void SetStatusText(const std::string&) override {}
    void SetProgressRange(int, int) override {}
    void SetProgressPosition(int) override {}
    void EnableAbort(bool) override {}
    void FocusAbort() override {}
    void CloseDialog() override {}
    void ShowVerifyReport(const std::vector<VerifyMismatch>&) override { ++reports; }
    int infos = 0;
    int reports = 0;
};

class BenchContext final : public TransferContext {
public:
    explicit BenchContext(model::DocumentRig& rig) : rig_(rig) {}
    LinkPortSettings GetLinkPortSettings() const override { return {kPort, 115200, 2, 7, 1}; }
    std::int32_t GetCommTimeout() const override { return 3000; }
    TransferDefaults GetTransferDefaults() const override { return {1, 10, kWriteSteps}; }
    model::CLadixDoc* ActiveDocument() override { return rig_.doc.get(); }
    model::CLadixDoc* CreateDocument() override { return rig_.doc.get(); }
    void DiscardDocument() override {}
    void ShowLadderView() override {}
    void ShowInsListLine(std::uint16_t) override {}

private:
    model::DocumentRig& rig_;
};

// An open project of 16000 steps and a controller holding a program of the
// same layout, at 115200 baud.
class WriteRig {
public:
    WriteRig() : line(115200), context(rig)
    {
        platform::SetProgramFolder(LADIX_PROGRAM_DIR);
        rig.app.logPath = logFolder.File("Ladix.LOG");
        const auto built = seriallink::testing::EveryInstructionProgram(1, 10, kWriteSteps);
        if (!built)
            return;
        rig.PutImage(built->image);
        if (rig.doc->LoadProjectImage() == model::CLadixDoc::LoadResult::kFailed)
            return;
        const std::span<const std::uint8_t> head(built->image.data(), model::image::kHeaderSize);
        line.plc.SetBytes(EmulatorSpace::Data, seriallink::kProgramHeadAddress, head);
        ok = line.started && rig.doc->GetProgram().GetCapacity() == kWriteSteps;
    }
    ~WriteRig() { platform::SetProgramFolder({}); }
    WriteRig(const WriteRig&) = delete;
    WriteRig& operator=(const WriteRig&) = delete;

    PacedLine line;
    testsupport::TempFolder logFolder;
    model::DocumentRig rig;
    BenchContext context;
    bool ok = false;
};

void ReportWrite(benchmark::State& state, const WriteRig& w, std::size_t writesBefore)
{
    state.counters["steps"] = kWriteSteps;
    state.counters["permanent_writes"] = static_cast<double>(w.line.plc.PermanentWrites() - writesBefore);
}

// The dialog's own path: DoTransfer runs the modal loop and its 60 ms timer.
void BM_WriteVerifyThroughDialog(benchmark::State& state)
{
    if (!StartWx()) {
        state.SkipWithError("no display");
        return;
    }
    WriteRig w;
    if (!w.ok) {
        state.SkipWithError("project");
        return;
    }
    auto* parent = new wxFrame(nullptr, wxID_ANY, "Ladix");
    parent->Show();
    const std::size_t writesBefore = w.line.plc.PermanentWrites();
    int result = wxID_OK;
    for (auto _ : state) {
        CCommProgressDlg dialog(parent, w.context);
        result = dialog.DoTransfer(CommProgress::Mode::kWriteAll, 0, 0, true);
        if (result != wxID_OK)
            break;
    }
    parent->Destroy();
    WxTestApp::Pump(50ms);
    if (result != wxID_OK) {
        state.SkipWithError("transfer");
        return;
    }
    ReportWrite(state, w, writesBefore);
}
BENCHMARK(BM_WriteVerifyThroughDialog)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the transfer alone, polled every 60 ms with no window.
void BM_WriteVerifyTransferAlone(benchmark::State& state)
{
    WriteRig w;
    if (!w.ok) {
        state.SkipWithError("project");
        return;
    }
    SilentUi ui;
    const std::size_t writesBefore = w.line.plc.PermanentWrites();
    for (auto _ : state) {
        CommProgress transfer(ui, w.context);
        if (!transfer.Start(CommProgress::Mode::kWriteAll, 0, 0, true))
            break;
        do {
            std::this_thread::sleep_for(std::chrono::milliseconds(CommProgress::kPollMs));
        } while (transfer.Poll());
    }
    if (ui.infos != 0 || ui.reports != 0) {
        state.SkipWithError("transfer reported a failure or a difference");
        return;
    }
    ReportWrite(state, w, writesBefore);
}
BENCHMARK(BM_WriteVerifyTransferAlone)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace online
