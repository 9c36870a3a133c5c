// Every program check on a full 16000-step program whose 60 subroutines call
// each other in five layers of twelve (each subroutine calls all twelve of
// the next layer, so a search of every call chain from every call would
// follow 12^4 chains per call of the main program). The program is free of
// faults, so no check stops early at the 32-error limit.
//
// Floor: one plain walk over the program that reads what the checks read of
// every line (its class and the number of its first operand).

#include "model/InsSys.h"
#include "model/LadderModel.h"
#include "model/LadderRebuild.h"
#include "model/ProgramCheck.h"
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

constexpr int kLayers = 5;
constexpr int kPerLayer = 12;
constexpr unsigned kCapacity = 16000;

class ProgramBuilder {
public:
    explicit ProgramBuilder(const InsSys& sys) : sys_(sys) {}

    void Add(const std::string& text)
    {
        auto line = std::make_unique<InsLine>();
        sys_.ParseInsLine(text, *line, true);
        steps_ += sys_.GetInsSteps(line->insIndex);
        lines_.push_back(std::move(line));
    }
    // Moves the lines of another builder to the end of this one.
    void Take(ProgramBuilder& other)
    {
        for (auto& line : other.lines_) {
            lines_.push_back(std::move(line));
        }
        steps_ += other.steps_;
        other.lines_.clear();
        other.steps_ = 0;
    }
    unsigned Steps() const { return steps_; }
    std::vector<std::unique_ptr<InsLine>>& Lines() { return lines_; }

private:
    const InsSys& sys_;
    unsigned steps_ = 0;
    std::vector<std::unique_ptr<InsLine>> lines_;
};

std::string Label(int layer, int index)
{
    return "P" + std::to_string(layer * kPerLayer + index);
}

// The subroutines after the main program end: layer l calls every
// subroutine of layer l + 1, so the longest chain from the main program is
// five calls, the most allowed.
void AddSubroutines(ProgramBuilder& b)
{
    for (int layer = 0; layer < kLayers; ++layer) {
        for (int s = 0; s < kPerLayer; ++s) {
            b.Add(Label(layer, s));
            if (layer + 1 < kLayers) {
                for (int next = 0; next < kPerLayer; ++next) {
                    b.Add("LD M" + std::to_string(next));
                    b.Add("CALL " + Label(layer + 1, next));
                }
            } else {
                b.Add("LD M1");
                b.Add("MOV K" + std::to_string(s) + " D" + std::to_string(7000 + s));
            }
            b.Add("SRET");
        }
    }
}

// Main program rungs of the usual shapes up to the capacity (less what the
// subroutines take), every tenth one a call of the first layer; then FEND,
// the subroutines and END.
std::unique_ptr<CUserPro> MakeProgram()
{
    const InsSys& sys = Database();
    ProgramBuilder subroutines(sys);
    AddSubroutines(subroutines);

    ProgramBuilder b(sys);
    const unsigned mainSteps = kCapacity - subroutines.Steps() - 2; // FEND and END
    for (int rung = 0;; ++rung) {
        ProgramBuilder r(sys);
        if (rung % 10 == 0) {
            r.Add("LD M2");
            r.Add("CALL " + Label(0, rung / 10 % kPerLayer));
        } else if (rung < 1024) {
            r.Add("LD M" + std::to_string(rung % 1024));
            r.Add("AND M" + std::to_string((rung + 7) % 1024));
            r.Add("OR M" + std::to_string((rung + 3) % 1024));
            r.Add("OUT M" + std::to_string(rung));
        } else {
            r.Add("LD M" + std::to_string(rung % 1024));
            r.Add("AND= D" + std::to_string(rung % 8000) + " K5");
            r.Add("MOV K" + std::to_string(rung) + " D" + std::to_string(rung % 7000));
        }
        if (b.Steps() + r.Steps() > mainSteps) {
            break;
        }
        b.Take(r);
    }
    b.Add("FEND");
    b.Take(subroutines);
    b.Add("END");

    auto program = std::make_unique<CUserPro>(sys);
    program->SetCapacity(kCapacity);
    program->InsertLines(0, std::move(b.Lines()), false);
    return program;
}

void BM_ProgramCheckAll(benchmark::State& state)
{
    auto program = MakeProgram();
    CLadderModel model;
    model.Reset(nullptr);
    LadderRebuild(*program).BuildBlocks(model);
    ProgramCheck checker(*program, model);
    for (auto _ : state) {
        checker.Run(check::CheckSwitches{});
        benchmark::DoNotOptimize(checker.GetErrors().data());
    }
    state.counters["steps"] = program->GetUsedSteps();
    state.counters["lines"] = program->GetLineCount();
    state.counters["blocks"] = model.GetBlockCount();
    state.counters["errors"] = static_cast<double>(checker.GetErrors().size());
    state.counters["peak_rss_kib"] = static_cast<double>(PeakKib());
}
BENCHMARK(BM_ProgramCheckAll)->Unit(benchmark::kMillisecond);

// The floor: one walk reading each line's class and first operand number.
void BM_PlainWalkFloor(benchmark::State& state)
{
    auto program = MakeProgram();
    const InsSys& sys = program->Sys();
    for (auto _ : state) {
        long sum = 0;
        for (std::uint16_t i = 0; i < program->GetLineCount(); ++i) {
            const InsLine* line = program->GetLine(i);
            sum += sys.GetInsClass(line->insIndex) + line->operands[0].numbers[0];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["lines"] = program->GetLineCount();
}
BENCHMARK(BM_PlainWalkFloor)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace model
