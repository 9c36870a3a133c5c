/*
 * Translates between wx and the editors' own terms: scroll events, client size, scroll bars,
 * keypad keys and the wheel axis. The functions are free and keep no state, so each call depends
 * on its arguments alone.
 */
#include "workbench/gui/WxEditorEvents.h"

#include <stdexcept>

namespace workbench::gui {

ScrollCode ScrollCodeOf(wxEventType type)
{
    // wx event types are numbers handed out at run time, not constants, so they cannot be the
    // cases of a switch.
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
    // The eight tests above match kScrollEventTypes; a type added there needs a test here, or its
    // first event throws.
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
    // wx takes the position, then the thumb size, then the range.
    window.SetScrollbar(kind == ScrollBarKind::kVertical ? wxVERTICAL : wxHORIZONTAL, bar.position, bar.thumb,
                        bar.range);
}

int MainKeyOf(int code)
{
    switch (code) {
    case WXK_NUMPAD_UP:
        return WXK_UP;
    case WXK_NUMPAD_DOWN:
        return WXK_DOWN;
    case WXK_NUMPAD_LEFT:
        return WXK_LEFT;
    case WXK_NUMPAD_RIGHT:
        return WXK_RIGHT;
    case WXK_NUMPAD_PAGEUP:
        return WXK_PAGEUP;
    case WXK_NUMPAD_PAGEDOWN:
        return WXK_PAGEDOWN;
    case WXK_NUMPAD_HOME:
        return WXK_HOME;
    case WXK_NUMPAD_END:
        return WXK_END;
    case WXK_NUMPAD_DELETE:
        return WXK_DELETE;
    // Keypad digits, typed with Num Lock on, have codes of their own and pass through unchanged.
    default:
        return code;
    }
}

bool IsVerticalWheel(const wxMouseEvent& event)
{
    return event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL;
}

} // namespace workbench::gui
