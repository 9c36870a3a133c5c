// Reading 2000 registers from the controller emulator through the built
// dll/Serlo11.so over a pseudo-terminal, polled every 60 ms as the main
// dialog polls, with the line paced at 9600 and 115200 baud. Beside it the
// two floors: the wire time of every request and reply frame, and the
// polling floor (each of the 100 requests costs at least one 60 ms tick).
//
// Also loading a file of 8000 registers and building four curves from it,
// beside the plainest reading of the same file (one strtol a line).

#include "curve/BlockReader.h"
#include "curve/CurveDisplay.h"
#include "curve/CurveSettings.h"
#include "curve/LoadedGeneralLink.h"
#include "testsupport/ControllerEmulator.h"
#include "testsupport/PtyHarness.h"
#include "testsupport/TempFolder.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace curve {

namespace {

using testsupport::TempFolder;

constexpr int kRegisters = 2000;
constexpr std::uint8_t kPort = 9;
// STX, "E00", four address and two length digits, ETX, two checksum digits.
constexpr std::size_t kRequestBytes = 13;

void BM_ReadBlockPolled60ms(benchmark::State& state)
{
    const auto baud = static_cast<std::int32_t>(state.range(0));
    testsupport::PtyHarness pty;
    pty.MapAsCom(kPort);
    testsupport::ControllerEmulator plc;
    plc.SetPacing(baud);
    if (!plc.Start(pty)) {
        state.SkipWithError("emulator");
        return;
    }
    auto link = BindGeneralLink(std::string(LADIX_PROGRAM_DIR) + "/", 1);
    if (!link) {
        state.SkipWithError("Serlo11.so");
        return;
    }
    const std::string relate = std::string(LADIX_PROGRAM_DIR) + "/relate/";
    link->SetPath(relate.c_str());
    link->InsSysSelect(1);
    link->SetTimeouts(10000);
    std::array<std::uint16_t, kRegisterCount> samples{};
    int requests = 0;
    for (auto _ : state) {
        if (link->OpenUartPort(kPort, baud, 2, 7, 1) == 0) {
            state.SkipWithError("port");
            break;
        }
        BlockReader reader;
        reader.Start(*link, 0x1000, 0, kRegisters, samples);
        requests = 1;
        BlockReader::State s = BlockReader::State::kWaiting;
        while (reader.Running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            s = reader.Poll();
            requests += s == BlockReader::State::kNextChunk ? 1 : 0;
        }
        link->CloseUartPort();
        if (s != BlockReader::State::kDone) {
            state.SkipWithError("read failed");
            break;
        }
    }
    const std::size_t replyBytes = 2 * 2 * BlockReader::kChunkRegisters + 4;
    const auto wire = testsupport::ControllerEmulator::WireTime(
        static_cast<std::size_t>(requests) * (kRequestBytes + replyBytes), baud);
    state.counters["requests"] = requests;
    state.counters["wire_ms"] = std::chrono::duration<double, std::milli>(wire).count();
    state.counters["poll_floor_ms"] = 60.0 * requests;
    plc.Stop();
}
BENCHMARK(BM_ReadBlockPolled60ms)
    ->Arg(9600)
    ->Arg(115200)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

std::string FullFile()
{
    std::vector<std::uint16_t> words(kRegisterCount);
    for (std::size_t i = 0; i < words.size(); ++i) {
        words[i] = static_cast<std::uint16_t>(i * 7919);
    }
    return CurveFile::Format(0, words, false, false);
}

void BM_LoadFileAndBuildFourCurves(benchmark::State& state)
{
    TempFolder dir;
    dir.Write("full.txt", FullFile());
    const std::string path = dir.File("full.txt");
    for (auto _ : state) {
        CurveDisplay d;
        d.Load(path);
        d.SetPlotSize(640, 538);
        CurveSettings s(d);
        s.SetCurveCount(4);
        s.Apply(d);
        d.BuildCurves();
        benchmark::DoNotOptimize(d.CurveAt(3).samples.data());
    }
}
BENCHMARK(BM_LoadFileAndBuildFourCurves)->Unit(benchmark::kMillisecond);

// The floor: the same file read line by line into an array, nothing else.
void BM_PlainFileRead(benchmark::State& state)
{
    TempFolder dir;
    dir.Write("full.txt", FullFile());
    const std::string path = dir.File("full.txt");
    std::array<std::uint16_t, kRegisterCount> values{};
    for (auto _ : state) {
        std::ifstream in(path);
        std::string line;
        for (int i = 0; i < 4; ++i) {
            std::getline(in, line);
        }
        for (auto& v : values) {
            std::getline(in, line);
            v = static_cast<std::uint16_t>(std::strtol(line.c_str(), nullptr, 10));
        }
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_PlainFileRead)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace curve
