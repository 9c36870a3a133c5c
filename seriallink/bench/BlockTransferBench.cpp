// Writing a whole program into the controller through the built Serlo12,
// against the controller emulator pacing its line at the wire time of the
// suite's line format (7 data bits, even parity, 1 stop bit: 10 bits a
// byte). The floor is the wire time of every frame and reply the write
// sequence must exchange; the counters give the transfer time, that floor
// and their ratio.

#include "platform/ByteWriter.h"
#include "platform/DynamicLibrary.h"
#include "seriallink/BlockLinkApi.h"
#include "seriallink/LinkConstants.h"
#include "seriallink/tests/SeriesProgram.h"
#include "testsupport/ControllerEmulator.h"
#include "testsupport/PtyHarness.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

namespace image = model::image;
using seriallink::api::CloseUartPortFn;
using seriallink::api::GetCommStatusFn;
using seriallink::api::OpenUartPortFn;
using seriallink::api::SetPathFn;
using seriallink::api::SetTimeoutsFn;
using seriallink::api::WriteM2ToPlcFn;
using Clock = std::chrono::steady_clock;

constexpr std::uint8_t kPort = 21;

// Bytes on the line for each frame kind and its reply.
constexpr std::size_t kReadFrame = 13; // STX, 'E', 2 digits, address, length, ETX, sum
constexpr std::size_t WriteFrame(std::size_t n)
{
    return kReadFrame + 2 * n;
}
constexpr std::size_t kForceFrame = 10; // STX, 'E', digit, bit address, ETX, sum
constexpr std::size_t DataReply(std::size_t n)
{
    return 2 * n + 4;
}
constexpr std::size_t kAckReply = 1;

// Every frame and reply of a write of `steps` step words, the servo at rest.
std::size_t WriteSequenceBytes(std::size_t steps)
{
    std::size_t bytes = kReadFrame + DataReply(1);       // run state
    bytes += WriteFrame(2) + kAckReply;                  // guard word
    bytes += kForceFrame + kAckReply;                    // run command bit off
    bytes += kReadFrame + DataReply(12);                 // servo block
    bytes += WriteFrame(image::kHeaderSize) + kAckReply; // head
    for (std::size_t left = 2 * steps; left > 0;) {
        const std::size_t n = std::min<std::size_t>(32, left);
        bytes += WriteFrame(n) + kAckReply; // program words
        left -= n;
    }
    bytes += WriteFrame(2) + kAckReply; // make permanent
    bytes += kForceFrame + kAckReply;   // run command bit off
    return bytes;
}

// The every-instruction program cut to `capacity` steps: its first
// instructions, then NOPs up to the capacity.
std::optional<std::vector<std::uint8_t>> ProgramOf(std::uint16_t capacity)
{
    const auto full = seriallink::testing::EveryInstructionProgram(1, 10, 16000);
    if (!full)
        return std::nullopt;
    std::vector<std::uint8_t> out(full->image.begin(), full->image.begin() + image::kHeaderSize);
    platform::ByteWriter head(out);
    head.Seek(image::head::kCapacity);
    head.U16BE(capacity);
    const auto record = [&](std::size_t i) {
        return full->image.begin() + static_cast<std::ptrdiff_t>(image::kHeaderSize + i * image::kRecordSize);
    };
    std::size_t steps = 0;
    std::size_t i = 0;
    // Instructions before END, as many as fit.
    for (; i + 1 < full->lines; ++i) {
        const std::size_t next = full->lineSteps[i + 1];
        if (next > capacity)
            break;
        out.insert(out.end(), record(i), record(i + 1));
        steps = next;
    }
    for (; steps < capacity; ++steps) // the records after END are NOPs
        out.insert(out.end(), record(full->lines), record(full->lines + 1));
    return out;
}

void BM_WriteProgram(benchmark::State& state)
{
    const auto steps = static_cast<std::uint16_t>(state.range(0));
    const auto baud = static_cast<std::int32_t>(state.range(1));
    const auto program = ProgramOf(steps);
    if (!program) {
        state.SkipWithError("the shipped database could not be encoded");
        return;
    }
    testsupport::PtyHarness pty;
    pty.MapAsCom(kPort);
    testsupport::ControllerEmulator plc;
    plc.SetPacing(baud);
    plc.Start(pty);
    platform::DynamicLibrary library;
    if (library.Load(std::string(LADIX_PROGRAM_DIR) + "/dll/Serlo12.so") !=
        platform::DynamicLibrary::Result::Ok) {
        state.SkipWithError("dll/Serlo12.so could not be loaded");
        return;
    }
    const std::string relate = std::string(LADIX_PROGRAM_DIR) + "/relate/";
    library.Function<SetPathFn>("SetPath")(relate.c_str());
    library.Function<OpenUartPortFn>("OpenUartPort")(kPort, baud, 2, 7, 1);
    library.Function<SetTimeoutsFn>("SetTimeouts")(5000);
    const auto write = library.Function<WriteM2ToPlcFn>("WriteM2ToPlc");
    const auto status = library.Function<GetCommStatusFn>("GetCommStatus");

    const double wire = std::chrono::duration<double>(
                            testsupport::ControllerEmulator::WireTime(WriteSequenceBytes(steps), baud))
                            .count();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        write(program->data(), program->data() + image::kHeaderSize, 0, steps - 1, 0);
        std::uint8_t s = status();
        while (s == seriallink::status::kBusy || s == seriallink::status::kMakingPermanent ||
               s == seriallink::status::kServoCheck) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            s = status();
        }
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        if (s != seriallink::status::kDone) {
            state.SkipWithError(("write ended with status " + std::to_string(s)).c_str());
            break;
        }
    }
    state.counters["transfer_s"] = seconds;
    state.counters["wire_s"] = wire;
    state.counters["ratio"] = seconds / wire;
    // The whole process: emulator, library and the program image.
    rusage usage{};
    if (::getrusage(RUSAGE_SELF, &usage) == 0)
        state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    library.Function<CloseUartPortFn>("CloseUartPort")();
    plc.Stop();
}

BENCHMARK(BM_WriteProgram)
    ->ArgNames({"steps", "baud"})
    ->Args({2000, 115200})
    ->Args({16000, 115200})
    ->Args({2000, 9600})
    ->Args({16000, 9600})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
