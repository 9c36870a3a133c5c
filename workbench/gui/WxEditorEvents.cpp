#include "workbench/gui/WxEditorEvents.h"

#include <stdexcept>

#include <gtk/gtk.h>

namespace workbench::gui {

namespace {

// A press of the first button in a bar's trough, beside the thumb, pages
// towards the pointer and is kept from the toolkit; a press on the thumb
// (a drag), with a modifier or with another button is the toolkit's.
gboolean PageOnTroughPress(GtkWidget* bar, GdkEventButton* press, gpointer data)
{
    if (press->type != GDK_BUTTON_PRESS || press->button != GDK_BUTTON_PRIMARY ||
        (press->state & gtk_accelerator_get_default_mod_mask()) != 0)
        return FALSE;
    const bool vertical = gtk_orientable_get_orientation(GTK_ORIENTABLE(bar)) == GTK_ORIENTATION_VERTICAL;
    int thumbStart = 0;
    int thumbEnd = 0;
    gtk_range_get_slider_range(GTK_RANGE(bar), &thumbStart, &thumbEnd);
    const double at = vertical ? press->y : press->x;
    if (at >= thumbStart && at < thumbEnd)
        return FALSE;
    auto* window = static_cast<wxWindow*>(data);
    const int orient = vertical ? wxVERTICAL : wxHORIZONTAL;
    wxScrollWinEvent page(at >= thumbEnd ? wxEVT_SCROLLWIN_PAGEDOWN : wxEVT_SCROLLWIN_PAGEUP,
                          window->GetScrollPos(orient), orient);
    page.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(page);
    return TRUE;
}

} // namespace

void PageOnTroughClicks(wxWindow& window)
{
    // A window with scroll bars of its own is a scrolled window in GTK; the
    // bars go with it, and the handlers with them.
    GtkWidget* widget = window.GetHandle();
    if (widget == nullptr || !GTK_IS_SCROLLED_WINDOW(widget))
        throw std::logic_error("the window has no scroll bars of its own");
    GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(widget);
    for (GtkWidget* bar :
         {gtk_scrolled_window_get_hscrollbar(scrolled), gtk_scrolled_window_get_vscrollbar(scrolled)})
        if (bar != nullptr)
            g_signal_connect(bar, "button-press-event", G_CALLBACK(PageOnTroughPress), &window);
}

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
    default:
        return code;
    }
}

bool IsVerticalWheel(const wxMouseEvent& event)
{
    return event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL;
}

} // namespace workbench::gui
