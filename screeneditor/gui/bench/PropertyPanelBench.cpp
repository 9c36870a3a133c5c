// The property panel's costs against the editor's 100 ms tick, each beside
// the repaint alone:
// - a switch of the panel between two element kinds (the real controls
//   hidden, placed, filled and laid out by the toolkit) up to the
//   repainted canvas;
// - a keystroke in the X field and Enter, which moves the element, up to
//   the repainted canvas.
// The screen holds 255 elements of all kinds. Run under xvfb-run: the
// controls and bitmaps are the toolkit's.

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/CanvasEditor.h"
#include "screeneditor/CanvasPainter.h"
#include "screeneditor/ElementRecord.h"
#include "screeneditor/PanelSettings.h"
#include "screeneditor/PixelCanvas.h"
#include "screeneditor/PropertyPanel.h"
#include "screeneditor/gui/PropertyPanelControls.h"
#include "screeneditor/gui/bench/QuietCanvasWindow.h"
#include "screeneditor/tests/QueuedStyleChooser.h"

#include "testsupport/TempFolder.h"
#include "testsupport/wx/WxTestApp.h"

#include <benchmark/benchmark.h>

#include <wx/bitmap.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <string>
#include <tuple>

namespace {

using namespace vyra;

bool ToolkitStarted()
{
    // The library's start makes its event loop the active one.
    static const bool started = testsupport::WxTestApp::Start(nullptr, "PropertyPanelBench");
    return started;
}

// A shown window holding the panel's real controls over a new project on
// the seed libraries' first models, with a screen of 255 mixed elements.
struct Rig {
    bool started = ToolkitStarted(); // before any window below
    testsupport::TempFolder temp;
    std::string dir = temp.Path() + "/";
    bench::QuietCanvasWindow window;
    vyra::testing::QueuedStyleChooser styles; // nothing queued: every pick is cancelled
    CanvasEditor editor{window};
    wxFrame* frame = nullptr;
    std::unique_ptr<gui::PropertyPanelControls> controls;
    std::unique_ptr<PropertyPanel> panel;
    std::unique_ptr<CVyraDoc> doc;
    CanvasGlyphs glyphs;
    PixelCanvas pixels{432, 144};

    Rig()
    {
        for (const char* name :
             {"screen.lib", "device.lib", "lamp.lib", "funckey.lib", "user.lib", "style.lib"})
            std::filesystem::copy_file(std::string(LADIX_PROGRAM_DIR) + "/" + name, dir + name);
        frame = new wxFrame(nullptr, wxID_ANY, "panel", wxDefaultPosition, wxSize(700, 300));
        auto* area = new wxPanel(frame);
        auto* group = new wxStaticBox(area, wxID_ANY, "", wxPoint(10, 10), wxSize(438, 240));
        controls = std::make_unique<gui::PropertyPanelControls>(area, group);
        panel = std::make_unique<PropertyPanel>(editor, *controls);
        controls->Bind(*panel);
        controls->SetOrigin(wxPoint(10, 10));
        doc = std::make_unique<CVyraDoc>(dir, &editor);
        editor.Attach(*doc);
        panel->Attach(*doc, styles);
        editor.SetPropertyPanel(panel.get());
        PanelSettings settings;
        settings.Load(*doc);
        doc->SetNewProjectPending(true);
        settings.Apply(*doc, settings.Initial(*doc));
        doc->SetNewProjectPending(false);
        editor.ResetDefaultSizes();
        editor.SetReady();
        MixedScreen();
        frame->Show();
        Settle();
    }
    ~Rig()
    {
        editor.SetPropertyPanel(nullptr);
        frame->Destroy();
        Settle();
    }
    void MixedScreen()
    {
        for (int i = 0; i < CScreenStore::kMaxElements; ++i) {
            const int kind = i % kElementKinds;
            if (kind == 3 || kind == 4) {
                for (const auto& [name, lib, entry] :
                     {std::tuple{"L0000", 0, 0}, std::tuple{"L0001", 0, 1}, std::tuple{"H0000", 1, 0}}) {
                    if (doc->Bitmaps().Find(name) < 0)
                        doc->Bitmaps().Add(name, doc->ReadStyleEntry(lib, entry));
                }
            }
            doc->AddElement(kind, static_cast<float>((i * 37) % 400), static_cast<float>((i * 23) % 110));
        }
        doc->SelectNone();
    }
    // The toolkit lays out and draws what changed, as the event loop would
    // before the user sees it.
    void Settle() { wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL); }
    // Makes element n (1-based) the one selected, as a click does.
    void Select(int n)
    {
        CScreenStore& store = doc->Store();
        for (int i = 1; i <= store.ElementCount(); ++i)
            store.Element(i)[0] = i == n ? '1' : '0';
        store.SetSelectedCount(1);
        store.SetCurrentElement(n);
        editor.ShowPropertyPanel(editor.PanelKind(), static_cast<int>(ElementKindOf(store.Element(n))));
        editor.MarkCanvas();
    }
    void Render()
    {
        if (!editor.TakePaint())
            editor.MarkCanvas();
        CanvasPainter(glyphs).Paint(*doc, editor.Marks(), pixels);
        wxImage image(pixels.Width(), pixels.Height(), pixels.Data(), true);
        wxBitmap bitmap(image);
        benchmark::DoNotOptimize(bitmap.IsOk());
    }
};

void BM_PanelSwitchToRepaintedCanvas(benchmark::State& state)
{
    Rig rig;
    rig.Select(1);
    rig.Render();
    int step = 0;
    for (auto _ : state) {
        // Static text and data display in turn: most controls change.
        rig.Select((step++ % 2) == 0 ? 3 : 1);
        rig.Settle();
        rig.Render();
    }
}
BENCHMARK(BM_PanelSwitchToRepaintedCanvas)->Unit(benchmark::kMillisecond);

void BM_KeystrokeInXToRepaintedCanvas(benchmark::State& state)
{
    Rig rig;
    rig.Select(1);
    rig.Render();
    auto* x = dynamic_cast<wxTextCtrl*>(rig.controls->Control(ctl::kX));
    int step = 0;
    for (auto _ : state) {
        rig.panel->OnFocus(ctl::kX);
        x->SetValue((step++ % 2) == 0 ? "40" : "44");
        rig.panel->OnEnter(ctl::kX);
        rig.Settle();
        rig.Render();
    }
}
BENCHMARK(BM_KeystrokeInXToRepaintedCanvas)->Unit(benchmark::kMillisecond);

void BM_FloorRepaintAlone(benchmark::State& state)
{
    Rig rig;
    rig.Select(1);
    rig.Render();
    for (auto _ : state)
        rig.Render();
}
BENCHMARK(BM_FloorRepaintAlone)->Unit(benchmark::kMillisecond);

} // namespace
