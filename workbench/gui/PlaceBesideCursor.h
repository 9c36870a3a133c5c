#pragma once
// Where a small dialog that opens beside a view's cursor stands. Its place
// is worked out from its whole size, title bar and frame included, which
// the window manager tells only once the dialog shows: before the first
// dialog of a run has shown, its size is its client area alone, and a
// dialog lifted above the cursor row by that height would still cover the
// row by the height of its title bar.

#include <functional>

#include <wx/gdicmn.h>

class wxDialog;

namespace workbench::gui {

// The dialog's place (its frame's top left on the screen) from its whole
// size and the screen's size.
using DialogPlacer = std::function<wxPoint(const wxSize& dialog, const wxSize& screen)>;

// Places the dialog now, from the size known so far, and again when it
// shows and when its whole size becomes known.
void PlaceBesideCursor(wxDialog& dialog, DialogPlacer place);

} // namespace workbench::gui
