// Rebuilding the ladder of a full 16000-step program, and the memory the
// block store holds for it, for a program of END alone and for an empty
// store. A fixed table of 16000 blocks of 48 x 13 cells would hold
// 16000 x 48 x 13 x sizeof(LadderCell) bytes whatever the program.

#include "model/InsSys.h"
#include "model/LadderModel.h"
#include "model/LadderRebuild.h"
#include "model/UserPro.h"
#include "model/bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace model {

namespace {

using bench::Database;

// Rungs of the usual shapes: series and parallel contacts, stack branches
// with a comparison and a box, block connections with a timer coil, edges.
const std::vector<std::vector<std::string>>& Rungs()
{
    static const std::vector<std::vector<std::string>> rungs = {
        {"LD X0", "AND X1", "OR M10", "ANI M11", "OUT Y0"},
        {"LD X2", "MPS", "AND X3", "OUT Y1", "MRD", "AND= D5 K10", "OUT Y2", "MPP", "MOV K10 D0"},
        {"LD X4", "OR X5", "LD X6", "OR X7", "ANB", "OUT T5 K100"},
        {"LDP X10", "SET M9"},
    };
    return rungs;
}

// The most blocks a 16000-step program can have: two-step rungs.
const std::vector<std::vector<std::string>>& ShortRungs()
{
    static const std::vector<std::vector<std::string>> rungs = {{"LD X0", "OUT Y0"}};
    return rungs;
}

// Whole rungs up to the step limit, then END.
std::unique_ptr<CUserPro> MakeProgram(unsigned stepLimit,
                                      const std::vector<std::vector<std::string>>& rungs = Rungs())
{
    const InsSys& sys = Database();
    auto program = std::make_unique<CUserPro>(sys);
    program->SetCapacity(16000);
    std::vector<std::unique_ptr<InsLine>> lines;
    unsigned steps = 0;
    for (std::size_t r = 0;; ++r) {
        std::vector<std::unique_ptr<InsLine>> rung;
        unsigned rungSteps = 0;
        for (const std::string& text : rungs[r % rungs.size()]) {
            auto line = std::make_unique<InsLine>();
            sys.ParseInsLine(text, *line, true);
            rungSteps += sys.GetInsSteps(line->insIndex);
            rung.push_back(std::move(line));
        }
        if (steps + rungSteps > stepLimit) {
            break;
        }
        steps += rungSteps;
        for (auto& line : rung) {
            lines.push_back(std::move(line));
        }
    }
    auto end = std::make_unique<InsLine>();
    sys.ParseInsLine("END", *end, true);
    lines.push_back(std::move(end));
    program->InsertLines(0, std::move(lines), false);
    return program;
}

void ReportStore(benchmark::State& state, const CLadderModel& model, const CUserPro& program)
{
    state.counters["lines"] = program.GetLineCount();
    state.counters["steps"] = program.GetUsedSteps();
    state.counters["blocks"] = model.GetBlockCount();
    state.counters["store_bytes"] = static_cast<double>(model.StoreBytes());
    state.counters["fixed_table_bytes"] = static_cast<double>(ladder::kMaxBlocks) * ladder::kMaxRows *
                                          (ladder::kColumns + 1) * sizeof(LadderCell);
}

// Rebuilds the ladder of a program of whole rungs up to the step limit.
void BM_RebuildLadder(benchmark::State& state, unsigned stepLimit,
                      const std::vector<std::vector<std::string>>& rungs)
{
    auto program = MakeProgram(stepLimit, rungs);
    CLadderModel model;
    model.Reset(nullptr);
    for (auto _ : state) {
        LadderRebuild rebuild(*program);
        benchmark::DoNotOptimize(rebuild.BuildBlocks(model));
    }
    ReportStore(state, model, *program);
}
BENCHMARK_CAPTURE(BM_RebuildLadder, 16000Steps, 15999, Rungs())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RebuildLadder, 16000StepsShortRungs, 15999, ShortRungs())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RebuildLadder, EndOnly, 0, Rungs())->Unit(benchmark::kMicrosecond);

void BM_EmptyStore(benchmark::State& state)
{
    auto program = MakeProgram(0);
    for (auto _ : state) {
        CLadderModel model;
        model.Reset(nullptr);
        benchmark::DoNotOptimize(model.StoreBytes());
    }
    CLadderModel model;
    model.Reset(nullptr);
    state.counters["store_bytes"] = static_cast<double>(model.StoreBytes());
}
BENCHMARK(BM_EmptyStore);

} // namespace

} // namespace model
