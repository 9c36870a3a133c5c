// The canvas's costs against the 10 ms paint tick, each beside a floor:
// - a repaint of 255 mixed elements with the glyph cache cold and warm,
//   floor: clearing the back buffer and copying it into the window's bitmap;
// - one mouse move of a 50-element drag up to the repainted canvas, floor:
//   the repaint alone;
// - opening a project of 255 screens of 255 elements up to its painted
//   canvas, floor: reading the project alone.
// Counters: the process's peak resident memory. Run under xvfb-run: the
// bitmaps are the toolkit's.

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/CanvasEditor.h"
#include "screeneditor/CanvasPainter.h"
#include "screeneditor/ElementRecord.h"
#include "screeneditor/PanelSettings.h"
#include "screeneditor/PixelCanvas.h"
#include "screeneditor/gui/bench/QuietCanvasWindow.h"

#include "testsupport/TempFolder.h"
#include "testsupport/wx/WxTestApp.h"

#include <benchmark/benchmark.h>

#include <wx/bitmap.h>
#include <wx/image.h>

#include <filesystem>
#include <string>
#include <sys/resource.h>

namespace {

using namespace vyra;

double PeakMegabytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The bitmaps are the toolkit's: it is started once, on its display.
bool ToolkitStarted()
{
    static const bool started = testsupport::WxTestApp::Start(nullptr, "CanvasBench");
    return started;
}

// A program folder with the seed libraries and a new project on the first
// models, shown by an editor.
struct Rig {
    testsupport::TempFolder temp;
    std::string dir = temp.Path() + "/";
    bench::QuietCanvasWindow window;
    CanvasEditor editor{window};
    std::unique_ptr<CVyraDoc> doc;
    CanvasGlyphs glyphs;
    PixelCanvas pixels{432, 144};

    Rig()
    {
        ToolkitStarted();
        for (const char* name :
             {"screen.lib", "device.lib", "lamp.lib", "funckey.lib", "user.lib", "style.lib"})
            std::filesystem::copy_file(std::string(LADIX_PROGRAM_DIR) + "/" + name, dir + name);
        doc = std::make_unique<CVyraDoc>(dir, &editor);
        editor.Attach(*doc);
        PanelSettings settings;
        settings.Load(*doc);
        doc->SetNewProjectPending(true);
        settings.Apply(*doc, settings.Initial(*doc));
        doc->SetNewProjectPending(false);
        editor.ResetDefaultSizes();
        editor.SetReady();
    }
    // 255 elements of all seven kinds over the canvas, texts with Chinese
    // characters and pictures of lamps and keys.
    void MixedScreen()
    {
        CScreenStore& store = doc->Store();
        for (int i = 0; i < CScreenStore::kMaxElements; ++i) {
            const int kind = i % kElementKinds;
            const float x = static_cast<float>((i * 37) % 400);
            const float y = static_cast<float>((i * 23) % 110);
            if (kind == 3 || kind == 4) {
                // The styles a placed key or lamp brings.
                for (const auto& [name, lib, entry] :
                     {std::tuple{"L0000", 0, 0}, std::tuple{"L0001", 0, 1}, std::tuple{"H0000", 1, 0}}) {
                    if (doc->Bitmaps().Find(name) < 0)
                        doc->Bitmaps().Add(name, doc->ReadStyleEntry(lib, entry));
                }
            }
            doc->AddElement(kind, x, y);
            if (kind == 0) {
                StaticTextRecord text;
                text.Decode(store.Element(store.ElementCount()));
                text.text = "\xbb\xad\xc3\xe6 A" + std::to_string(i); // 画面 A<n>
                store.Element(store.ElementCount()) = text.Encode();
            }
        }
    }
    void Render()
    {
        CanvasPainter(glyphs).Paint(*doc, editor.Marks(), pixels);
        wxImage image(pixels.Width(), pixels.Height(), pixels.Data(), true);
        wxBitmap bitmap(image);
        benchmark::DoNotOptimize(bitmap.IsOk());
    }
};

void BM_RepaintMixedWarm(benchmark::State& state)
{
    Rig rig;
    rig.MixedScreen();
    rig.Render();
    for (auto _ : state)
        rig.Render();
    state.counters["peak_MB"] = PeakMegabytes();
    state.counters["glyphs"] = static_cast<double>(rig.glyphs.CachedCount());
}
BENCHMARK(BM_RepaintMixedWarm)->Unit(benchmark::kMillisecond);

void BM_RepaintMixedCold(benchmark::State& state)
{
    Rig rig;
    rig.MixedScreen();
    for (auto _ : state) {
        rig.glyphs.Clear();
        rig.Render();
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_RepaintMixedCold)->Unit(benchmark::kMillisecond);

void BM_FloorClearAndCopy(benchmark::State& state)
{
    ToolkitStarted();
    PixelCanvas pixels(432, 144);
    for (auto _ : state) {
        pixels.FillRect(0, 0, 432, 144, kWhite);
        wxImage image(432, 144, pixels.Data(), true);
        wxBitmap bitmap(image);
        benchmark::DoNotOptimize(bitmap.IsOk());
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_FloorClearAndCopy)->Unit(benchmark::kMillisecond);

// 50 selected static texts, dragged by the first one.
struct DragRig : Rig {
    DragRig()
    {
        for (int i = 0; i < 50; ++i)
            doc->AddElement(0, static_cast<float>((i % 5) * 80), static_cast<float>((i / 5) * 10));
        doc->SelectAll();
        editor.OnLeftDown(2, 2);
        editor.OnMouseMove(3, 3);
    }
};

void BM_DragMoveOf50(benchmark::State& state)
{
    DragRig rig;
    int step = 0;
    for (auto _ : state) {
        rig.editor.OnMouseMove(3 + (step++ % 2) * 20, 3);
        rig.Render();
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_DragMoveOf50)->Unit(benchmark::kMillisecond);

void BM_FloorRepaintOf50(benchmark::State& state)
{
    DragRig rig;
    for (auto _ : state)
        rig.Render();
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_FloorRepaintOf50)->Unit(benchmark::kMillisecond);

// 255 screens of 255 data displays, written once.
const std::string& FullProject(Rig& rig)
{
    static std::string path;
    if (!path.empty())
        return path;
    CScreenStore& store = rig.doc->Store();
    for (int s = 0; s < CScreenStore::kMaxScreens; ++s) {
        if (s > 0)
            rig.doc->NewScreen();
        for (int i = 0; i < CScreenStore::kMaxElements; ++i)
            rig.doc->AddElement(2, static_cast<float>((i * 9) % 300), static_cast<float>((i * 9) % 100));
    }
    rig.doc->CommitCurrentScreen();
    static testsupport::TempFolder keep;
    path = keep.Path() + "/full.vyra";
    if (!rig.doc->WriteProjectTo(path) || store.ScreenCount() != CScreenStore::kMaxScreens)
        path.clear();
    return path;
}

void BM_OpenFullProjectToPaintedCanvas(benchmark::State& state)
{
    Rig rig;
    const std::string path = FullProject(rig);
    if (path.empty()) {
        state.SkipWithError("the project could not be written");
        return;
    }
    for (auto _ : state) {
        rig.doc->OpenProjectPath(path);
        rig.editor.SetReady();
        rig.Render();
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_OpenFullProjectToPaintedCanvas)->Unit(benchmark::kMillisecond);

void BM_FloorReadProject(benchmark::State& state)
{
    Rig rig;
    const std::string path = FullProject(rig);
    if (path.empty()) {
        state.SkipWithError("the project could not be written");
        return;
    }
    // The full project was written by an earlier rig: this one opens it once,
    // so that the loop reads that file, and a read that fails measures nothing.
    if (!rig.doc->OpenProjectPath(path)) {
        state.SkipWithError("the project could not be opened");
        return;
    }
    for (auto _ : state) {
        if (!rig.doc->ReadProject()) {
            state.SkipWithError("the project could not be read");
            break;
        }
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_FloorReadProject)->Unit(benchmark::kMillisecond);

} // namespace
