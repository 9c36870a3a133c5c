// Monitoring throughput and idle cost of the engine.
//
// Passes: the engine on its own 1 ms timer, bound to the built Serlo11,
// monitors D registers (contiguous or scattered) or bits of the controller
// emulator, which paces its line at the given baud rate (7E1, 10 bits a
// byte). The floor is the wire time of one pass: every request frame and its
// reply, back to back. Reported: passes per second, the floor's passes per
// second and their ratio.
//
// Idle: 1 and 8 engines with nothing to do; the CPU time their timer
// threads take, in percent of one core, beside the same engines ticking with
// an active but empty list (what an engine costs while it wakes every
// millisecond).

#include "model/CommentTable.h"
#include "model/InsSys.h"
#include "model/UserPro.h"
#include "online/Monitor.h"
#include "seriallink/GeneralLinkBinder.h"
#include "seriallink/LinkConstants.h"
#include "seriallink/LinkFrame.h"
#include "testsupport/ControllerEmulator.h"
#include "testsupport/PtyHarness.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace online {
namespace {

using Clock = std::chrono::steady_clock;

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
    void SetLadderRepaint() override
    {
        passes.fetch_add(1);
        const auto now = Clock::now().time_since_epoch().count();
        if (passes.load() == 1) {
            first = now;
        }
        last = now;
    }
    void LadderStopMonitor() override {}
    void UpdateCommandStates() override {}
    std::span<const std::uint8_t> EncodeProjectImage() override { return {}; }
    bool RefreshView(MonitorView) override { return true; }
    bool StopViewMonitor(MonitorView) override { return true; }
    void LogDeviceValueChange(std::uint8_t, const std::string&, const std::string&) override {}

    std::uint16_t Elem(const char* name) const
    {
        for (std::uint16_t i = 0; i < sys.GetElemCount(); ++i) {
            if (sys.GetElemName(i) == name) {
                return i;
            }
        }
        return kNone;
    }

    model::InsSys sys;
    model::CUserPro program;
    model::CCommentTable comments;
    bool ok = false;
    std::atomic<int> passes{0};
    std::atomic<Clock::rep> first{0};
    std::atomic<Clock::rep> last{0};
};

class BenchApp final : public MonitorApp {
public:
    std::string GetProgramFolder() const override { return std::string(LADIX_PROGRAM_DIR) + "/"; }
    LinkPortSettings GetLinkPortSettings() const override { return {kPort, baud, 2, 7, 1}; }
    std::int32_t GetCommTimeout() const override { return 3000; }
    static constexpr std::uint8_t kPort = 11;
    std::int32_t baud = 9600;
};

class BenchUi final : public MonitorUi {
public:
    bool HasMainWindow() const override { return false; }
    void Post(std::function<void()>) override {}
    void ShowInfo(const std::string&) override {}
};

enum Layout {
    kContiguous = 0,
    kScattered = 1,
    kBits = 2
};

// Wire time of one read request and its reply at the baud rate.
std::chrono::nanoseconds WireTime(const MonitorRequest& r, std::int32_t baud)
{
    const std::size_t bytes =
        seriallink::LinkFrame::Read(seriallink::kCmdRead, seriallink::kSpaceData, r.address, r.count).size() +
        static_cast<std::size_t>(seriallink::LinkFrame::DataReplyLength(r.count));
    return testsupport::ControllerEmulator::WireTime(bytes, baud);
}

// Fills list 0 with the reads of one case, merged as the engine merges them,
// and returns them: D registers one after the other or every other one, or
// one bit device in each byte (M0, M8, ...).
std::vector<MonitorRequest> FillList(CMonitor& engine, const BenchDocument& doc, int devices, Layout layout)
{
    const std::uint16_t d = doc.Elem("D");
    const std::uint16_t m = doc.Elem("M");
    for (int k = 0; k < devices; ++k) {
        if (layout == kBits) {
            const std::uint16_t byte = doc.sys.GetDeviceAddress(m, static_cast<std::uint16_t>(8 * k));
            engine.AddRequest(0, model::MonitorEngine::kReadBits, m, static_cast<std::uint16_t>(byte * 8), 1,
                              0);
        } else {
            const int number = layout == kContiguous ? k : 2 * k;
            engine.AddRequest(0, model::MonitorEngine::kReadBytes, d,
                              doc.sys.GetDeviceAddress(d, static_cast<std::uint16_t>(number)), 2, 0);
        }
    }
    std::vector<MonitorRequest> requests;
    for (std::uint16_t k = 0; k < engine.GetRequestCount(0); ++k) {
        requests.push_back(engine.GetRequest(0, k));
    }
    return requests;
}

// The controller emulator on a pseudo-terminal mapped as the benchmark's
// port, pacing its line at the baud rate.
struct PacedLine {
    explicit PacedLine(std::int32_t baud)
    {
        pty.MapAsCom(BenchApp::kPort);
        plc.SetPacing(baud);
        started = plc.Start(pty);
    }
    testsupport::PtyHarness pty;
    testsupport::ControllerEmulator plc;
    bool started = false;
};

void Report(benchmark::State& state, std::size_t requests, double passesPerSecond,
            std::chrono::nanoseconds wire)
{
    const double floor = 1.0 / std::chrono::duration<double>(wire).count();
    state.counters["requests"] = static_cast<double>(requests);
    state.counters["passes_per_s"] = passesPerSecond;
    state.counters["floor_per_s"] = floor;
    state.counters["ratio"] = passesPerSecond / floor;
}

void BM_MonitorPasses(benchmark::State& state)
{
    const auto baud = static_cast<std::int32_t>(state.range(0));
    PacedLine line(baud);
    BenchDocument doc;
    BenchApp app;
    app.baud = baud;
    BenchUi ui;
    CMonitor engine(doc, app, ui);
    if (!line.started || !doc.ok || engine.ReloadLink() != 1 || engine.OpenPort(app.GetCommTimeout()) != 1) {
        state.SkipWithError("binding");
        return;
    }
    const std::vector<MonitorRequest> requests =
        FillList(engine, doc, static_cast<int>(state.range(1)), static_cast<Layout>(state.range(2)));
    std::chrono::nanoseconds wire{0};
    for (const MonitorRequest& r : requests) {
        wire += WireTime(r, baud);
    }
    const int wantedPasses = wire > std::chrono::seconds(2) ? 3 : 20;
    for (auto _ : state) {
        doc.passes = 0;
        engine.SetListActive(0, true);
        const auto limit = Clock::now() + std::chrono::seconds(60);
        while (doc.passes.load() < wantedPasses + 1 && Clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        engine.SetListActive(0, false);
        engine.WaitTickIdle();
    }
    // From the end of the first pass to the end of the last.
    const int passes = doc.passes.load() - 1;
    const double seconds =
        std::chrono::duration<double>(Clock::duration(doc.last.load() - doc.first.load())).count();
    Report(state, requests.size(), passes > 0 && seconds > 0 ? passes / seconds : 0, wire);
    state.counters["missed_ticks"] = static_cast<double>(engine.MissedTicks());
    engine.StopAll();
    line.plc.Stop();
}

// The same requests done the plainest way, without the engine: the caller
// sends each read and polls the status byte every 50 us until it is final.
// Shows what the link library and the line leave for the engine.
void BM_DirectPasses(benchmark::State& state)
{
    const auto baud = static_cast<std::int32_t>(state.range(0));
    PacedLine line(baud);
    BenchDocument doc;
    BenchApp app;
    BenchUi ui;
    CMonitor lists(doc, app, ui, CMonitor::TickSource::kManual); // only merges the reads
    const std::vector<MonitorRequest> requests =
        FillList(lists, doc, static_cast<int>(state.range(1)), static_cast<Layout>(state.range(2)));
    seriallink::GeneralLinkBinder link;
    if (!line.started || !doc.ok || !link.Bind(app.GetProgramFolder(), 1) ||
        !link.HasAll(seriallink::GeneralLinkBinder::kAllExports)) {
        state.SkipWithError("binding");
        return;
    }
    const seriallink::GeneralLinkExports& fn = link.Exports();
    const std::string relate = app.GetProgramFolder() + "relate/";
    fn.SetPath(relate.c_str());
    if (fn.InsSysSelect(1) != 1 || fn.OpenUartPort(BenchApp::kPort, baud, 2, 7, 1) != 1) {
        state.SkipWithError("port");
        return;
    }
    fn.SetTimeouts(3000);
    std::chrono::nanoseconds wire{0};
    for (const MonitorRequest& r : requests) {
        wire += WireTime(r, baud);
    }
    const int passes = wire > std::chrono::seconds(2) ? 2 : 10;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int p = 0; p < passes; ++p) {
            for (const MonitorRequest& r : requests) {
                fn.ComToPlc(r.type, r.address, r.count, nullptr);
                while (fn.GetCommStatus() == seriallink::status::kBusy) {
                    std::this_thread::sleep_for(std::chrono::microseconds(50));
                }
            }
        }
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    Report(state, requests.size(), passes / seconds, wire);
    fn.CloseUartPort();
    line.plc.Stop();
}

void MonitorCases(benchmark::internal::Benchmark* b)
{
    for (const std::int64_t baud : {9600, 115200}) {
        for (const std::int64_t layout : {kContiguous, kScattered}) {
            for (const std::int64_t n : {8, 64, 512}) {
                b->Args({baud, n, layout});
            }
        }
        b->Args({baud, 64, kBits});
    }
}
BENCHMARK(BM_MonitorPasses)->Apply(MonitorCases)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DirectPasses)->Apply(MonitorCases)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// range(0): engines; range(1): 1 with an active empty list (ticking), 0 idle.
void BM_MonitorIdleCpu(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    const bool ticking = state.range(1) != 0;
    std::vector<std::unique_ptr<BenchDocument>> docs;
    std::vector<std::unique_ptr<CMonitor>> engines;
    BenchApp app;
    BenchUi ui;
    for (std::size_t i = 0; i < count; ++i) {
        docs.push_back(std::make_unique<BenchDocument>());
        engines.push_back(std::make_unique<CMonitor>(*docs.back(), app, ui));
        if (ticking) {
            engines.back()->LoadLink(); // bound, no port: every tick reads the status byte
            engines.back()->SetListActive(0, true);
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        const double c0 = CpuSeconds();
        const auto t0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        cpu = CpuSeconds() - c0;
        wall = std::chrono::duration<double>(Clock::now() - t0).count();
    }
    state.counters["cpu_percent_of_core"] = 100.0 * cpu / wall;
    engines.clear();
}
BENCHMARK(BM_MonitorIdleCpu)
    ->Args({1, 0})
    ->Args({8, 0})
    ->Args({1, 1})
    ->Args({8, 1})
    ->Iterations(1)
    ->UseRealTime();

} // namespace
} // namespace online
