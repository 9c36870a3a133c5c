#include "workbench/gui/PlaceBesideCursor.h"

#include <memory>

#include <wx/dialog.h>
#include <wx/display.h>

namespace workbench::gui {

void PlaceBesideCursor(wxDialog& dialog, DialogPlacer place)
{
    // The whole size the dialog was last placed for.
    auto placedFor = std::make_shared<wxSize>();
    const auto apply = [&dialog, place = std::move(place), placedFor] {
        wxWindow* parent = dialog.GetParent();
        const int display = wxDisplay::GetFromWindow(parent != nullptr ? parent : &dialog);
        const wxRect screen =
            wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetGeometry();
        *placedFor = dialog.GetSize();
        dialog.Move(place(*placedFor, screen.GetSize()));
    };
    apply();
    // The window manager's title bar and frame are added to the size once
    // it has told their extent, after the dialog has shown.
    dialog.Bind(wxEVT_SHOW, [apply](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
            apply();
    });
    dialog.Bind(wxEVT_SIZE, [&dialog, apply, placedFor](wxSizeEvent& event) {
        event.Skip();
        if (dialog.IsShown() && dialog.GetSize() != *placedFor)
            apply();
    });
}

} // namespace workbench::gui
