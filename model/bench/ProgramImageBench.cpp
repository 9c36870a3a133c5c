// Encoding and decoding a full 16000-step program into and from the project
// image. Two programs: a mix of contacts, coils and word instructions, and
// 16000 one-step lines (the most records a project can hold).

#include "model/InsSys.h"
#include "model/UserPro.h"
#include "model/bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace model {

namespace {

using bench::Database;
using bench::PeakKib;

// A program that fills the 16000-step capacity exactly.
std::unique_ptr<CUserPro> MakeProgram(bool oneStepLines)
{
    const InsSys& sys = Database();
    auto program = std::make_unique<CUserPro>(sys);
    program->SetCapacity(16000);
    const std::vector<std::string> mix = {
        "LD X17",         "AND M100",           "OR= D5 K10",     "OUT Y7",      "LD X1",
        "MOV K-300 D100", "DMOV K100000 HC201", "MOV K4Y10 D0Z1", "OUT T5 K100", "SET M9"};
    std::vector<std::unique_ptr<InsLine>> lines;
    unsigned steps = 0;
    for (std::size_t i = 0;; ++i) {
        auto line = std::make_unique<InsLine>();
        const std::string& text =
            oneStepLines ? (i % 2 ? std::string("AND M1") : std::string("LD X2")) : mix[i % mix.size()];
        sys.ParseInsLine(text, *line, true);
        if (steps + sys.GetInsSteps(line->insIndex) > 15999) {
            break;
        }
        steps += sys.GetInsSteps(line->insIndex);
        lines.push_back(std::move(line));
    }
    while (steps < 15999) { // pad with NOPs up to one step before the end
        auto nop = std::make_unique<InsLine>();
        sys.ParseInsLine("NOP", *nop, true);
        lines.push_back(std::move(nop));
        ++steps;
    }
    auto end = std::make_unique<InsLine>();
    sys.ParseInsLine("END", *end, true);
    lines.push_back(std::move(end));
    program->InsertLines(0, std::move(lines), false);
    return program;
}

void ReportMemory(benchmark::State& state)
{
    state.counters["peak_rss_kib"] = static_cast<double>(PeakKib());
}

void BM_EncodeProgram(benchmark::State& state)
{
    const auto program = MakeProgram(state.range(0) != 0);
    std::vector<std::uint8_t> image(CUserPro::kImageSize, 0xFF);
    for (auto _ : state) {
        const bool ok = program->EncodeProgram(image);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(image.data());
    }
    state.counters["lines"] = program->GetLineCount();
    state.counters["steps"] = program->GetUsedSteps();
    ReportMemory(state);
}

void BM_DecodeProgram(benchmark::State& state)
{
    const auto program = MakeProgram(state.range(0) != 0);
    std::vector<std::uint8_t> image(CUserPro::kImageSize, 0xFF);
    program->EncodeProgram(image);
    std::vector<std::uint8_t> copy = image;
    CUserPro decoded(Database());
    for (auto _ : state) {
        copy = image; // decoding writes remapped codes back: decode a fresh copy
        const DecodeResult result = decoded.DecodeProgram(copy);
        benchmark::DoNotOptimize(result);
    }
    state.counters["lines"] = decoded.GetLineCount();
    ReportMemory(state);
}

BENCHMARK(BM_EncodeProgram)->Arg(0)->Arg(1)->ArgName("one_step_lines")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeProgram)->Arg(0)->Arg(1)->ArgName("one_step_lines")->Unit(benchmark::kMillisecond);

} // namespace

} // namespace model
