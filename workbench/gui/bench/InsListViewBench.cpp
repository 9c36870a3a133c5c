// Repaint cost of the instruction-list view: a full page of a 16000-step
// program drawn into the back buffer at 100 % and 50 %, and the same
// program scrolled from top to bottom one page at a time. The floor is the
// same page drawn the plainest way: the row texts already made, only
// filled and drawn, no layout, no index, no comments. Run under xvfb-run.

#include "workbench/InsListLayout.h"
#include "workbench/gui/InsListView.h"
#include "workbench/tests/InsListProgram.h"

#include "testsupport/wx/WxTestApp.h"

#include <benchmark/benchmark.h>

#include <wx/dcmemory.h>

#include <stdexcept>

namespace workbench::gui {
namespace {

using testing::InsListProgram;

constexpr int kWidth = 1200;
constexpr int kHeight = 900;

// A 16000-step program with device comments on every data register used,
// block comments every 20 lines and all comment rows shown.
// The toolkit is started once, as the program starts it, before anything
// is drawn.
void StartToolkit()
{
    static const bool started = testsupport::WxTestApp::Start(nullptr, "InsListViewBench");
    if (!started)
        throw std::runtime_error("no display");
}

InsListProgram& Program()
{
    StartToolkit();
    static InsListProgram* program = [] {
        std::vector<std::string> texts;
        for (int i = 0; texts.size() < 3199; ++i) {
            texts.push_back("LD X" + std::to_string(i % 8));
            texts.push_back("MOV D" + std::to_string(i % 500) + " D" + std::to_string(500 + i % 500));
        }
        texts.push_back("END");
        auto* p = new InsListProgram(texts);
        for (int n = 0; n < 1000; n += 3)
            p->Comment("D", n, "Register " + std::to_string(n));
        for (int i = 0; i < p->program->GetLineCount(); i += 20) {
            p->program->SetBlockMark(static_cast<std::uint16_t>(i), 1);
            p->program->GetLine(static_cast<std::uint16_t>(i))->SetBlockComment("Block " + std::to_string(i));
        }
        for (int flag : {2, 3, 4})
            p->comments.SetDisplayFlag(flag, 1);
        return p;
    }();
    return *program;
}

struct Painter {
    InsListLayout layout;
    wxBitmap buffer;
    wxFont font;
    TextLayoutCache texts; // kept between repaints, as the view keeps it
    explicit Painter(float zoom)
    {
        layout.Relayout(*Program().program, Program().comments, zoom, kWidth, kHeight);
        buffer = wxBitmap(layout.ScrollWidth(), kHeight + layout.RowHeight());
        font = CInsListView::ListFont(static_cast<int>(16 * zoom), layout.CharWidth());
    }
    // What the paint timer does: refresh the index, plan, draw.
    void Paint()
    {
        layout.Refresh(*Program().program, Program().comments);
        const auto plan = layout.Plan(*Program().program, Program().comments, {0, 0xFF0000, 0xFFFFFF, 0xFF});
        wxMemoryDC dc(buffer);
        CInsListView::DrawPlan(dc, plan, font, &texts);
    }
};

void BM_PaintPage(benchmark::State& state)
{
    Painter painter(static_cast<float>(state.range(0)) / 100.0f);
    painter.layout.ScrollVertical(InsListLayout::VScroll::kThumbTrack, 1000 * painter.layout.RowHeight());
    for (auto _ : state)
        painter.Paint();
    state.counters["rows"] = painter.layout.RowsPerPage();
}
BENCHMARK(BM_PaintPage)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

// The layout's share of a repaint: the row index rebuilt and the page
// planned, nothing drawn.
void BM_PlanPage(benchmark::State& state)
{
    Painter painter(static_cast<float>(state.range(0)) / 100.0f);
    painter.layout.ScrollVertical(InsListLayout::VScroll::kThumbTrack, 1000 * painter.layout.RowHeight());
    for (auto _ : state) {
        painter.layout.Refresh(*Program().program, Program().comments);
        benchmark::DoNotOptimize(
            painter.layout.Plan(*Program().program, Program().comments, {0, 0xFF0000, 0xFFFFFF, 0xFF}));
    }
}
BENCHMARK(BM_PlanPage)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

// Page down from the top to the end, one repaint per page.
void BM_ScrollToEnd(benchmark::State& state)
{
    Painter painter(static_cast<float>(state.range(0)) / 100.0f);
    std::int64_t pages = 0;
    for (auto _ : state) {
        painter.layout.GoTop();
        painter.Paint();
        while (painter.layout.TopLine() < painter.layout.LineCount() - 1) {
            painter.layout.ScrollVertical(InsListLayout::VScroll::kPageDown);
            painter.Paint();
            ++pages;
        }
    }
    // Repaints per pass; the time per repaint is the pass time over this.
    state.counters["repaints"] =
        benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScrollToEnd)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

// The floor: the page's texts made once, then only filled and drawn.
void BM_FloorPlainPage(benchmark::State& state)
{
    const float zoom = static_cast<float>(state.range(0)) / 100.0f;
    Painter painter(zoom);
    painter.layout.ScrollVertical(InsListLayout::VScroll::kThumbTrack, 1000 * painter.layout.RowHeight());
    const auto plan =
        painter.layout.Plan(*Program().program, Program().comments, {0, 0xFF0000, 0xFFFFFF, 0xFF});
    std::vector<wxString> texts;
    for (const auto& t : plan.texts)
        texts.push_back(wxString::FromAscii(t.text.substr(0, t.text.find_last_not_of(' ') + 1).c_str()));
    for (auto _ : state) {
        wxMemoryDC dc(painter.buffer);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetFont(painter.font);
        for (std::size_t i = 0; i < texts.size(); ++i)
            dc.DrawText(texts[i], plan.texts[i].x, plan.texts[i].rowTop);
    }
}
BENCHMARK(BM_FloorPlainPage)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace workbench::gui
