// Converting the ladder back into instruction lines: one pending block of
// 48 rows, and the round trip of a whole 16000-step program (every block
// opened for edit unchanged, converted, committed with its rebuild, the
// lines compared with the original). Beside them the floor: copying the
// same lines. Peak resident memory is reported as peak_kib.

#include "model/InsSys.h"
#include "model/LadderModel.h"
#include "model/LadderModelHost.h"
#include "model/LadderRebuild.h"
#include "model/RungConverter.h"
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

// The document as conversion sees it: the program, and its rebuild landing
// in the ladder model.
class BenchDocument : public LadderModelHost, public UserProHost {
public:
    explicit BenchDocument(std::vector<std::string> texts) : program_(Database())
    {
        program_.SetCapacity(16000);
        std::vector<std::unique_ptr<InsLine>> lines;
        for (const std::string& text : texts) {
            auto line = std::make_unique<InsLine>();
            Database().ParseInsLine(text, *line, true);
            lines.push_back(std::move(line));
        }
        program_.InsertLines(0, std::move(lines), false);
        ladder_.Reset(this);
        program_.Reset(this);
        program_.RebuildLadder();
    }

    const CUserPro* GetUserPro() const override { return &program_; }
    CUserPro* GetEditableUserPro() override { return &program_; }
    bool IsConverted() const override { return converted_; }
    void SetConverted(bool converted) override { converted_ = converted; }
    BlocksResult BuildLadderBlocks(CUserPro& program) override
    {
        LadderRebuild rebuild(program);
        return rebuild.BuildBlocks(ladder_);
    }

    CUserPro& Program() { return program_; }
    CLadderModel& Ladder() { return ladder_; }

private:
    CUserPro program_;
    CLadderModel ladder_;
    bool converted_ = true;
};

// One rung of 48 rows: a run of eleven contacts with 47 lower branches of
// two contacts each, then a coil.
std::vector<std::string> TallRung()
{
    std::vector<std::string> texts{"LD X0"};
    for (int i = 1; i <= 10; ++i) {
        texts.push_back("AND X" + std::to_string((i / 8) * 10 + i % 8));
    }
    for (int b = 0; b < 47; ++b) {
        texts.push_back("LD M" + std::to_string(2 * b));
        texts.push_back("AND M" + std::to_string(2 * b + 1));
        texts.push_back("ORB");
    }
    texts.push_back("OUT Y0");
    texts.push_back("END");
    return texts;
}

// Rungs of the usual shapes up to 16000 steps, then END.
std::vector<std::string> FullProgram()
{
    const std::vector<std::vector<std::string>> rungs = {
        {"LD X0", "AND X1", "OR M10", "ANI M11", "OUT Y0"},
        {"LD X2", "MPS", "AND X3", "OUT Y1", "MRD", "AND= D5 K10", "OUT Y2", "MPP", "AND X4", "MOV K10 D0"},
        {"LD X4", "OR X5", "LD X6", "OR X7", "ANB", "OUT T5 K100"},
        {"LDP X10", "SET M9"},
    };
    std::vector<std::string> texts;
    unsigned steps = 0;
    for (std::size_t r = 0;; ++r) {
        unsigned rungSteps = 0;
        for (const std::string& text : rungs[r % rungs.size()]) {
            InsLine line;
            Database().ParseInsLine(text, line, true);
            rungSteps += Database().GetInsSteps(line.insIndex);
        }
        if (steps + rungSteps > 15999) {
            break;
        }
        steps += rungSteps;
        texts.insert(texts.end(), rungs[r % rungs.size()].begin(), rungs[r % rungs.size()].end());
    }
    texts.push_back("END");
    return texts;
}

// The floor: copying every line of the program once per iteration.
void CopyLines(benchmark::State& state, const std::vector<std::string>& texts)
{
    BenchDocument doc(texts);
    const CUserPro& program = doc.Program();
    for (auto _ : state) {
        std::vector<std::unique_ptr<InsLine>> copies;
        for (std::uint16_t i = 0; i < program.GetLineCount(); ++i) {
            copies.push_back(std::make_unique<InsLine>(*program.GetLine(i)));
        }
        benchmark::DoNotOptimize(copies.data());
    }
}

void BM_Convert48RowBlock(benchmark::State& state)
{
    BenchDocument doc(TallRung());
    CLadderModel& ladder = doc.Ladder();
    if (ladder.GetBlock(0).rowCount != 48 || !ladder.OpenEditBlock(0, 0)) {
        state.SkipWithError("the tall rung is not a 48-row block");
        return;
    }
    std::size_t lines = 0;
    for (auto _ : state) {
        std::uint16_t row = 0;
        std::uint8_t cell = 0;
        if (ladder.ConvertEditBlock(0, row, cell) != 0) {
            state.SkipWithError("the block does not convert");
            return;
        }
        lines = ladder.GetGeneratedLines(0, 0).size();
        ladder.FreeConvertedLines(1);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["peak_kib"] = static_cast<double>(PeakKib());
}
BENCHMARK(BM_Convert48RowBlock)->Unit(benchmark::kMicrosecond);

// The floor of one block: copying its lines.
void BM_Copy48RowBlockLines(benchmark::State& state)
{
    CopyLines(state, TallRung());
}
BENCHMARK(BM_Copy48RowBlockLines)->Unit(benchmark::kMicrosecond);

// Opens every block unchanged (eight ranges of up to 48 rows at a time),
// converts and commits each batch, then compares every line.
void BM_RoundTrip16000Steps(benchmark::State& state)
{
    const std::vector<std::string> texts = FullProgram();
    std::size_t converts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<BenchDocument>(texts);
        std::vector<InsLine> original;
        for (std::uint16_t i = 0; i < doc->Program().GetLineCount(); ++i) {
            original.push_back(*doc->Program().GetLine(i));
        }
        state.ResumeTiming();

        CLadderModel& ladder = doc->Ladder();
        converts = 0;
        std::uint16_t next = 0;
        while (next < ladder.GetBlockCount()) {
            for (std::uint8_t p = 0; p < ladder::kMaxPending && next < ladder.GetBlockCount(); ++p) {
                std::uint16_t last = next;
                unsigned rows = ladder.GetBlock(next).rowCount;
                while (last + 1 < ladder.GetBlockCount() && rows + ladder.GetBlock(last + 1).rowCount <= 48) {
                    rows += ladder.GetBlock(++last).rowCount;
                }
                ladder.OpenEditBlock(next, last);
                next = static_cast<std::uint16_t>(last + 1);
            }
            std::uint16_t row = 0;
            std::uint16_t column = 0;
            if (ladder.Convert(row, column) != model::ladder::ConvertResult::kConverted) {
                state.SkipWithError("a block does not convert");
                return;
            }
            ++converts;
        }
        const CUserPro& program = doc->Program();
        bool same = program.GetLineCount() == original.size();
        for (std::uint16_t i = 0; same && i < program.GetLineCount(); ++i) {
            same = *program.GetLine(i) == original[i];
        }
        if (!same) {
            state.SkipWithError("the lines came back changed");
            return;
        }
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["converts"] = static_cast<double>(converts);
    state.counters["lines"] = static_cast<double>(texts.size());
    state.counters["peak_kib"] = static_cast<double>(PeakKib());
}
BENCHMARK(BM_RoundTrip16000Steps)->Unit(benchmark::kMillisecond);

// The floor of the round trip: copying every line of the program once.
void BM_Copy16000StepLines(benchmark::State& state)
{
    CopyLines(state, FullProgram());
}
BENCHMARK(BM_Copy16000StepLines)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace model
