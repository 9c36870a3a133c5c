// Compile and download times of the screen editor.
//
// - CompileFullTables: 255 screens, 255 texts of 30 double-byte characters
//   in 16 sizes, about 4000 glyphs: every table near its limit; the image
//   does not fit, so the compile ends in the memory check.
// - CompileFullImage: a project whose image is exactly 16,384 bytes,
//   compiled, built and listed.
// - ReadEveryRecord: the floor, one plain pass that copies every text the
//   compiler reads.
// - DownloadFullImage: the 16,384-byte image downloaded to the panel
//   emulator paced at 9600 baud over a pseudo-terminal; the counter
//   wire_s is the wire time of every frame and reply at 10 bits a byte.

#include "screeneditor/DownloadSession.h"

#include "platform/GbkText.h"

#include "screeneditor/tests/CompilerProject.h"
#include "screeneditor/tests/SessionDriver.h"
#include "testsupport/PanelEmulator.h"
#include "testsupport/PtyHarness.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <string>

namespace vyra {
namespace {

double PeakMegabytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Compile(CPanelCompiler& compiler)
{
    compiler.log.clear();
    compiler.BeginCompile();
    compiler.CheckDisplayRange();
    if (compiler.errorCount == 0)
        compiler.CheckBitmapAddressing();
    if (compiler.errorCount == 0)
        compiler.CheckParameters();
}

void CompileFullTables(benchmark::State& state)
{
    testing::CompilerProject project;
    project.FillTables();
    CPanelCompiler compiler(project.doc);
    compiler.LoadStyleSizes();
    for (auto _ : state) {
        Compile(compiler);
        benchmark::DoNotOptimize(compiler.ImageLength());
    }
    state.counters["glyphs"] = static_cast<double>(compiler.GlyphList().size());
    state.counters["strings"] = static_cast<double>(compiler.Strings().size());
    state.counters["used_bytes"] = compiler.ImageLength();
    state.counters["errors"] = compiler.errorCount;
    state.counters["peak_MB"] = PeakMegabytes();
}

void CompileFullImage(benchmark::State& state)
{
    testing::CompilerProject project;
    project.FillImage();
    CPanelCompiler compiler(project.doc);
    compiler.LoadStyleSizes();
    for (auto _ : state) {
        Compile(compiler);
        if (compiler.errorCount != 0) {
            state.SkipWithError(
                ("the full-image project does not compile: " + platform::GbkToUtf8(compiler.log).text)
                    .c_str());
            return;
        }
        compiler.BuildImage();
        compiler.CountPages();
        benchmark::DoNotOptimize(compiler.WriteListing().size());
    }
    state.counters["image_bytes"] = compiler.ImageLength();
    state.counters["pages"] = compiler.PageCount();
    state.counters["peak_MB"] = PeakMegabytes();
}

void ReadEveryRecord(benchmark::State& state)
{
    testing::CompilerProject project;
    project.FillTables();
    const CScreenStore& store = project.doc.Store();
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (int s = 0; s < store.ScreenCount(); ++s) {
            for (int t = 0; t <= store.HeaderElementCount(s); ++t) {
                std::string copy = store.Text(s, t);
                bytes += copy.size();
                benchmark::DoNotOptimize(copy.data());
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
}

void DownloadFullImage(benchmark::State& state)
{
    testing::CompilerProject project;
    project.FillImage();
    testsupport::PtyHarness pty;
    pty.MapAsCom(7);
    testsupport::PanelEmulator panel;
    panel.SetBaudRate(9600);
    panel.Start(pty);
    CDownloadSession session(project.doc);
    session.Open();
    session.SelectPort(6);
    // Frames and replies: 129 page writes (135 + 8 bytes), 129 read-backs
    // (7 + 135) and the burn (12 + 8), 10 bits a byte.
    const double wireSeconds = (129.0 * 143 + 129.0 * 142 + 20) * 10 / 9600;
    for (auto _ : state) {
        session.OnCompile();
        while (session.CompileTimerRunning())
            session.OnCompileTick(); // the compile is timed above; here only the download
        const auto start = std::chrono::steady_clock::now();
        testing::RunSession(session, std::chrono::minutes(5));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        state.counters["download_s"] = seconds;
    }
    state.counters["wire_s"] = wireSeconds;
    state.counters["ratio"] = state.counters["download_s"] / wireSeconds;
    state.counters["burnt"] = static_cast<double>(panel.Burns());
    state.counters["peak_MB"] = PeakMegabytes();
}

BENCHMARK(CompileFullTables)->Unit(benchmark::kMillisecond);
BENCHMARK(CompileFullImage)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadEveryRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(DownloadFullImage)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

} // namespace
} // namespace vyra
