// Adding a generated block of 2000 lines to a program of 14000 steps: the
// generated texts parsed, the lines inserted in the middle of the program and
// the ladder rebuilt, as the sheet's add does. The floor is a plain rebuild
// of the resulting program, which the add cannot avoid.

#include "tools/GeneratedLadder.h"

#include "model/LadixDoc.h"
#include "model/tests/LadixDocFakes.h"
#include "platform/ProgramFolder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tools {

namespace {

constexpr int kProgramLines = 7000; // two-step rungs: 14000 steps
constexpr int kBlockLines = 2000;
constexpr std::uint16_t kInsertIndex = kProgramLines / 2;

// A project of series 1, type 10 with 16000 steps of room, its program made
// of two-step rungs.
struct Project {
    model::DocumentRig rig;

    explicit Project(int lines)
    {
        platform::SetProgramFolder(LADIX_PROGRAM_DIR);
        rig.Rebuild();
        if (rig.doc->NewProject(1, 10) != model::CLadixDoc::NewResult::kCreated)
            throw std::runtime_error("no database in " LADIX_PROGRAM_DIR);
        model::CUserPro& program = rig.doc->GetProgram();
        program.SetCapacity(16000);
        std::vector<GeneratedLine> texts;
        for (int i = 0; i < lines; ++i)
            texts.push_back({i % 2 == 0 ? "LD X0" : "OUT Y0", "", 0});
        GeneratedLadder::Lines parsed;
        GeneratedLadder::MakeLines(rig.doc->GetInsSys(), texts, false, parsed);
        program.InsertLines(0, std::move(parsed), true);
    }
    model::CUserPro& Program() { return rig.doc->GetProgram(); }
};

std::vector<GeneratedLine> Block()
{
    std::vector<GeneratedLine> block;
    for (int i = 0; i < kBlockLines; ++i)
        block.push_back({i % 2 == 0 ? "LDP M100" : "OUT T5 K100", i % 2 == 0 ? "start" : "", 1});
    return block;
}

void BM_AddBlock(benchmark::State& state)
{
    Project project(kProgramLines);
    const std::vector<GeneratedLine> block = Block();
    const model::InsSys& sys = project.rig.doc->GetInsSys();
    for (auto _ : state) {
        GeneratedLadder::Lines lines;
        if (!GeneratedLadder::MakeLines(sys, block, true, lines))
            state.SkipWithError("the block does not parse");
        project.Program().InsertLines(kInsertIndex, std::move(lines), true);
        state.PauseTiming();
        project.Program().DeleteLines(kInsertIndex, kBlockLines, false);
        state.ResumeTiming();
    }
    state.counters["lines"] = kProgramLines + kBlockLines;
}
BENCHMARK(BM_AddBlock)->Unit(benchmark::kMillisecond);

void BM_RebuildResult(benchmark::State& state)
{
    Project project(kProgramLines);
    GeneratedLadder::Lines lines;
    GeneratedLadder::MakeLines(project.rig.doc->GetInsSys(), Block(), true, lines);
    project.Program().InsertLines(kInsertIndex, std::move(lines), true);
    for (auto _ : state)
        project.Program().RebuildLadder();
    state.counters["lines"] = project.Program().GetLineCount();
    state.counters["steps"] = project.Program().GetUsedSteps();
}
BENCHMARK(BM_RebuildResult)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace tools
