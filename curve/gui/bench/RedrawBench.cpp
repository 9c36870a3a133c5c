// One redraw of the plot with four curves of 8000 samples each into the
// display's back buffer, as the 60 ms timer does it; run on a display
// (xvfb-run -a -s "-screen 0 1280x1024x24"). Beside it the floor of the
// same bitmap only cleared, and the plainest drawing of the same polylines
// with the points already computed.

#include "curve/CurveSettings.h"
#include "curve/gui/CurveDisplayDlg.h"

#include "testsupport/wx/WxTestApp.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <utility>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/graphics.h>

namespace curve {

namespace {

constexpr int kW = 640;
constexpr int kH = 538;

// A block holds at most 8000 registers, so four curves of 8000 samples
// each are set up directly: sample i of every curve stands on register i.
CurveDisplay& FourCurves()
{
    static CurveDisplay d = [] {
        std::vector<std::uint16_t> words(8000, 0);
        CurveDisplay display;
        display.LoadText(CurveFile::Format(0, words, false, false));
        display.SetPlotSize(kW, kH);
        display.SetLayout(4, method::kPointByPoint);
        for (int k = 0; k < 4; ++k) {
            std::vector<CurveSample> samples(8000);
            for (int i = 0; i < 8000; ++i) {
                const double v = 1000.0 * std::sin(i * (k + 1) * 0.00079);
                samples[static_cast<std::size_t>(i)] = {static_cast<std::int16_t>(std::lround(v)),
                                                        static_cast<std::uint16_t>(i)};
            }
            display.SetSamples(k, std::move(samples));
        }
        display.ResetViews();
        return display;
    }();
    return d;
}

bool StartWx()
{
    static const bool started = testsupport::WxTestApp::Start(nullptr, "RedrawBench");
    return started;
}

void BM_RedrawFourCurvesOf8000(benchmark::State& state)
{
    if (!StartWx()) {
        state.SkipWithError("no display");
        return;
    }
    CurveDisplay& d = FourCurves();
    wxBitmap back(kW + 2, kH + 2, 24);
    for (auto _ : state) {
        wxMemoryDC dc(back);
        CCurveDisplayDlg::DrawPlot(dc, d);
    }
}
BENCHMARK(BM_RedrawFourCurvesOf8000)->Unit(benchmark::kMillisecond);

void BM_FloorClearOnly(benchmark::State& state)
{
    if (!StartWx()) {
        state.SkipWithError("no display");
        return;
    }
    wxBitmap back(kW + 2, kH + 2, 24);
    for (auto _ : state) {
        wxMemoryDC dc(back);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
    }
}
BENCHMARK(BM_FloorClearOnly)->Unit(benchmark::kMillisecond);

void BM_FloorPlainPolylines(benchmark::State& state)
{
    if (!StartWx()) {
        state.SkipWithError("no display");
        return;
    }
    CurveDisplay& d = FourCurves();
    std::vector<std::vector<wxPoint>> lines;
    for (int k = 0; k < 4; ++k) {
        std::vector<wxPoint> line;
        for (const PlotPoint& p : d.CurvePoints(k)) {
            line.emplace_back(p.x, p.y);
        }
        lines.push_back(std::move(line));
    }
    wxBitmap back(kW + 2, kH + 2, 24);
    for (auto _ : state) {
        wxMemoryDC dc(back);
        if (wxGraphicsContext* gc = dc.GetGraphicsContext()) {
            gc->SetAntialiasMode(wxANTIALIAS_NONE);
        }
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        for (const auto& line : lines) {
            dc.SetPen(*wxWHITE_PEN);
            dc.DrawLines(static_cast<int>(line.size()), line.data());
        }
    }
}
BENCHMARK(BM_FloorPlainPolylines)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace curve
