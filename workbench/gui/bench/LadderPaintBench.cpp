// Repaint time of the ladder view's back buffer: a full screen of a
// 16000-step program at 100 % and 50 %, and the program scrolled from top to
// bottom one page at a time. Each repaint counts as the view's timer does
// it: the display copy checked against the program, the back buffer painted
// and the visible part copied to a window-sized surface. The floor is the
// copy alone plus clearing the part of the back buffer that is shown: what
// any repaint must do before a single cell is drawn.
//
// Draws through wx: run under xvfb-run.

#include "model/CommentTable.h"
#include "model/LadderRebuild.h"
#include "model/tests/ShippedInsSys.h"
#include "workbench/LadderPainter.h"
#include "workbench/gui/WxLadderCanvas.h"

#include "testsupport/wx/WxTestApp.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

namespace workbench::gui {
namespace {

constexpr int kClientWidth = 1400;
constexpr int kClientHeight = 900;

// wx, once for the whole run.
void InitWx()
{
    [[maybe_unused]] static const bool started = testsupport::WxTestApp::Start(nullptr, "LadderPaintBench");
}

// The document as the block store and the painter see it: block comments
// shown, nothing else.
class BenchHost : public model::LadderModelHost {
public:
    const model::CUserPro* program = nullptr;
    const model::CUserPro* GetUserPro() const override { return program; }
    bool GetCommentDisplayFlag(int flag) const override { return flag == 4; }
};

// A 16000-step program of varied rungs over the shipped database: contacts
// in series and parallel, coils, boxes with operands and a comment on every
// twentieth block.
struct BenchProgram {
    BenchProgram() : program(sys)
    {
        if (model::shipped::Load(sys, model::shipped::kControllerTypes[0]) !=
            model::inssys::LoadResult::kLoaded) {
            std::fprintf(stderr, "the shipped database did not load\n");
            std::abort();
        }
        std::vector<std::string> texts;
        std::uint32_t lines = 0;
        for (int rung = 0; lines < 15000; ++rung) {
            const std::string n = std::to_string(rung % 8);
            switch (rung % 4) {
            case 0:
                texts.insert(texts.end(), {"LD X" + n, "AND X1", "ANI X2", "OUT Y" + n});
                break;
            case 1:
                texts.insert(texts.end(), {"LD X" + n, "OR X3", "ANDP X4", "OUT M" + n, "OUT Y1"});
                break;
            case 2:
                texts.insert(texts.end(), {"LD M" + n, "MOV K" + n + " D" + n});
                break;
            default:
                texts.insert(texts.end(), {"LDI X" + n, "OUT Y2"});
                break;
            }
            lines = static_cast<std::uint32_t>(texts.size());
        }
        std::vector<std::unique_ptr<model::InsLine>> parsed;
        for (const std::string& text : texts) {
            auto line = std::make_unique<model::InsLine>();
            const std::uint8_t result = sys.ParseInsLine(text, *line, true);
            if (result != 0 && result != 4) {
                std::fprintf(stderr, "\"%s\" does not parse (%d)\n", text.c_str(), result);
                std::abort();
            }
            parsed.push_back(std::move(line));
        }
        program.InsertLines(0, std::move(parsed), false);
        for (std::uint16_t i = 0; i + 1 < program.GetLineCount(); i = static_cast<std::uint16_t>(i + 60)) {
            program.GetLine(i)->SetBlockComment("Rung group " + std::to_string(i));
        }
        host.program = &program;
        ladder.Reset(&host);
        comments.Reset(&sys, &program);
        comments.SetDisplayFlag(4, 1);
        model::LadderRebuild rebuild(program);
        rebuild.BuildBlocks(ladder);
    }

    model::InsSys sys;
    model::CUserPro program;
    BenchHost host;
    model::CLadderModel ladder;
    model::CCommentTable comments;
};

BenchProgram& Program()
{
    static BenchProgram program;
    return program;
}

class Repaint {
public:
    explicit Repaint(float zoom) : p_(Program())
    {
        state_.Reset();
        state_.SetClientSize(kClientWidth, kClientHeight);
        state_.Layout(p_.ladder, zoom);
        backBuffer_ = wxBitmap(state_.backBufferWidth, state_.backBufferHeight, 24);
        window_ = wxBitmap(kClientWidth, kClientHeight + 50, 24);
    }

    LadderViewState& State() { return state_; }

    void Paint()
    {
        state_.RevalidateForPaint(p_.ladder);
        const LadderPaintSource source{p_.ladder, p_.sys, p_.program, p_.comments, nullptr,
                                       true,      3,      4,          kColours};
        wxMemoryDC memory(backBuffer_);
        {
            WxLadderCanvas canvas(memory, &texts_);
            LadderPainter painter(state_, source, canvas);
            painter.PaintBackBuffer(backBuffer_.GetWidth(), state_.ShownHeight(p_.ladder));
        }
        Show(memory);
    }
    void Floor()
    {
        wxMemoryDC memory(backBuffer_);
        WxLadderCanvas canvas(memory);
        canvas.FillRect(0, 0, kClientWidth, state_.BackBufferSourceY(p_.ladder) + kClientHeight + 50,
                        kColours.background);
        Show(memory);
    }

private:
    void Show(wxMemoryDC& memory)
    {
        wxMemoryDC window(window_);
        window.Blit(0, 0, kClientWidth, kClientHeight + 50, &memory, 0, state_.BackBufferSourceY(p_.ladder));
    }

    static constexpr LadderColours kColours{0x000000, 0x00FF00, 0xFF0000, 0xFFFFFF,
                                            0xC0C0C0, 0x00FFFF, 0x0000FF};
    BenchProgram& p_;
    LadderViewState state_;
    wxBitmap backBuffer_;
    wxBitmap window_;
    TextLayoutCache texts_; // kept between repaints, as the view keeps it
};

float ZoomOf(const benchmark::State& state)
{
    return static_cast<float>(state.range(0)) / 100.0f;
}

void BM_PaintFullScreen(benchmark::State& state)
{
    InitWx();
    Repaint repaint(ZoomOf(state));
    repaint.State().topRow = static_cast<std::uint16_t>(repaint.State().totalRows / 2);
    repaint.State().RefreshDisplayBlocks(Program().ladder);
    for (auto _ : state) {
        repaint.Paint();
    }
}
BENCHMARK(BM_PaintFullScreen)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_FloorClearAndCopy(benchmark::State& state)
{
    InitWx();
    Repaint repaint(ZoomOf(state));
    for (auto _ : state) {
        repaint.Floor();
    }
}
BENCHMARK(BM_FloorClearAndCopy)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

// One repaint per page from the top of the program to its end.
void BM_ScrollTopToBottomByPage(benchmark::State& state)
{
    InitWx();
    Repaint repaint(ZoomOf(state));
    LadderViewState& view = repaint.State();
    const int page = std::max(view.visibleLines / view.geometry.rowLines, 1);
    std::int64_t repaints = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int top = 0; top < view.totalRows; top += page) {
            view.topRow = static_cast<std::uint16_t>(top);
            view.RefreshDisplayBlocks(Program().ladder);
            repaint.Paint();
            ++repaints;
        }
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["repaints"] = static_cast<double>(repaints);
    state.counters["ms_per_repaint"] =
        elapsed.count() / static_cast<double>(std::max<std::int64_t>(repaints, 1));
}
BENCHMARK(BM_ScrollTopToBottomByPage)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace workbench::gui
