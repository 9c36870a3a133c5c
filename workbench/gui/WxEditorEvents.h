#pragma once
// What the editor views share at the wx edge: the scroll events they bind
// and their translation into the editors' scroll codes, and the client
// area and scroll bars of their windows in the editors' terms.

#include "workbench/EditorWindow.h"

#include <array>

#include <wx/event.h>
#include <wx/window.h>

namespace workbench::gui {

inline const std::array<wxEventTypeTag<wxScrollWinEvent>, 8> kScrollEventTypes = {
    wxEVT_SCROLLWIN_TOP,        wxEVT_SCROLLWIN_BOTTOM,       wxEVT_SCROLLWIN_LINEUP,
    wxEVT_SCROLLWIN_LINEDOWN,   wxEVT_SCROLLWIN_PAGEUP,       wxEVT_SCROLLWIN_PAGEDOWN,
    wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE,
};

// One of kScrollEventTypes as the editors' code.
ScrollCode ScrollCodeOf(wxEventType type);
// The bar a scroll event came from.
ScrollBarKind ScrollBarOf(const wxScrollWinEvent& event);

ClientSize ClientAreaOf(const wxWindow& window);
void SetScrollBarOf(wxWindow& window, ScrollBarKind kind, const ScrollBar& bar);

// A key of the keypad's cursor block (Num Lock off) as the main key of the
// same name, so both blocks move and delete alike; any other code as it is.
int MainKeyOf(int code);
// Whether a wheel event turns the wheel up or down: a sideways wheel or a
// touchpad swipe to the side must not scroll the views up or down.
bool IsVerticalWheel(const wxMouseEvent& event);

} // namespace workbench::gui
