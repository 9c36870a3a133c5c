// Copying every block but END of a 16000-step program to the clipboard and
// pasting it into an empty project, as the ladder editor's copy and paste
// commands do them (selection, block, undo record, insertion with the
// ladder rebuilt). The floor is the clipboard codec writing and reading the
// same lines: what any copy and paste must do.

#include "model/ClipCodec.h"
#include "workbench/bench/LadderBenchDoc.h"

#include <benchmark/benchmark.h>

namespace workbench::bench {
namespace {

constexpr int kSteps = 16000;

LadderBenchDoc& Source()
{
    static LadderBenchDoc source(kSteps);
    return source;
}

// Every block but the END block, selected as whole blocks.
void SelectAllButEnd(LadderBenchDoc& d)
{
    d.editor->SelectAll();
    d.editor->State().currentBlock = static_cast<std::uint16_t>(d.doc->GetLadderModel().GetBlockCount() - 2);
}

void BM_CopyAllBlocks(benchmark::State& state)
{
    LadderBenchDoc& d = Source();
    for (auto _ : state) {
        SelectAllButEnd(d);
        if (!d.editor->CopySelection())
            state.SkipWithError("copy refused");
    }
    state.counters["bytes"] = static_cast<double>(d.edit->clip->size());
}
BENCHMARK(BM_CopyAllBlocks)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PasteAllBlocks(benchmark::State& state)
{
    LadderBenchDoc& source = Source();
    SelectAllButEnd(source);
    source.editor->CopySelection();
    LadderBenchDoc target(1);
    target.edit->clip = source.edit->clip;
    const std::uint16_t expected = source.doc->GetProgram().GetLineCount();
    for (auto _ : state) {
        target.editor->PasteSelection();
        state.PauseTiming();
        model::CUserPro& program = target.doc->GetProgram();
        if (program.GetLineCount() != expected)
            state.SkipWithError("the paste did not take every line");
        program.DeleteLines(0, static_cast<std::uint16_t>(program.GetLineCount() - 1), true);
        target.doc->ClearUndoBuffer();
        target.editor->UpdateLayout();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasteAllBlocks)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CodecFloor(benchmark::State& state)
{
    LadderBenchDoc& d = Source();
    const model::ClipCodec codec = d.doc->GetClipCodec();
    const auto count = static_cast<std::uint16_t>(d.doc->GetProgram().GetLineCount() - 1);
    for (auto _ : state) {
        const std::vector<std::uint8_t> block = codec.WriteLadderInsClip(count, 0);
        std::vector<std::unique_ptr<model::InsLine>> lines;
        benchmark::DoNotOptimize(codec.ReadLadderInsClip(block, lines));
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_CodecFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace workbench::bench
