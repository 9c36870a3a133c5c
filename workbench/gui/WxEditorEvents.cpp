#include "workbench/gui/WxEditorEvents.h"

#include <stdexcept>

namespace workbench::gui {

ScrollCode ScrollCodeOf(wxEventType type)
{
    if (type == wxEVT_SCROLLWIN_LINEUP)
        return ScrollCode::kLineUp;
    if (type == wxEVT_SCROLLWIN_LINEDOWN)
        return ScrollCode::kLineDown;
    if (type == wxEVT_SCROLLWIN_PAGEUP)
        return ScrollCode::kPageUp;
    if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        return ScrollCode::kPageDown;
    if (type == wxEVT_SCROLLWIN_THUMBTRACK)
        return ScrollCode::kThumbTrack;
    if (type == wxEVT_SCROLLWIN_THUMBRELEASE)
        return ScrollCode::kThumbRelease;
    if (type == wxEVT_SCROLLWIN_TOP)
        return ScrollCode::kTop;
    if (type == wxEVT_SCROLLWIN_BOTTOM)
        return ScrollCode::kBottom;
    throw std::logic_error("not a scroll event the editor views bind");
}

ScrollBarKind ScrollBarOf(const wxScrollWinEvent& event)
{
    return event.GetOrientation() == wxVERTICAL ? ScrollBarKind::kVertical : ScrollBarKind::kHorizontal;
}

ClientSize ClientAreaOf(const wxWindow& window)
{
    const wxSize client = window.GetClientSize();
    return {client.x, client.y};
}

void SetScrollBarOf(wxWindow& window, ScrollBarKind kind, const ScrollBar& bar)
{
    window.SetScrollbar(kind == ScrollBarKind::kVertical ? wxVERTICAL : wxHORIZONTAL, bar.position, bar.thumb,
                        bar.range);
}

} // namespace workbench::gui
