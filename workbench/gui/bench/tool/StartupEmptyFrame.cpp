// The start-up benchmark's floor: an empty wx frame started as Ladix is
// (same size, maximised, shown from OnInit) with one window filling it. Its
// first paint ends the process through the start-up probe
// (LADIX_STARTUP_PROBE, see workbench/gui/StartupProbe.h).

#include "workbench/gui/StartupProbe.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/window.h>

namespace workbench::gui::bench {

class EmptyApp : public wxApp {
public:
    bool OnInit() override
    {
        workbench::gui::startup_probe::Mark("init");
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Ladix", wxDefaultPosition, wxSize(1200, 800));
        auto* view = new wxWindow(frame, wxID_ANY);
        view->Bind(wxEVT_PAINT, [view](wxPaintEvent&) {
            wxPaintDC dc(view);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            workbench::gui::startup_probe::Painted();
        });
        SetTopWindow(frame);
        frame->Maximize();
        frame->Show();
        workbench::gui::startup_probe::Mark("shown");
        return true;
    }
};

} // namespace workbench::gui::bench

wxIMPLEMENT_APP(workbench::gui::bench::EmptyApp);
