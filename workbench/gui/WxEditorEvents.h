#pragma once
// The wx scroll events the editor views bind, and their translation into the
// editors' scroll codes.

#include "workbench/EditorWindow.h"

#include <array>

#include <wx/event.h>

namespace workbench::gui {

inline const std::array<wxEventTypeTag<wxScrollWinEvent>, 8> kScrollEventTypes = {
    wxEVT_SCROLLWIN_TOP,        wxEVT_SCROLLWIN_BOTTOM,       wxEVT_SCROLLWIN_LINEUP,
    wxEVT_SCROLLWIN_LINEDOWN,   wxEVT_SCROLLWIN_PAGEUP,       wxEVT_SCROLLWIN_PAGEDOWN,
    wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE,
};

// One of kScrollEventTypes as the editors' code.
ScrollCode ScrollCodeOf(wxEventType type);

} // namespace workbench::gui
