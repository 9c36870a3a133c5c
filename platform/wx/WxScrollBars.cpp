#include "platform/wx/WxScrollBars.h"

#include <stdexcept>

#include <gtk/gtk.h>

#include <wx/event.h>
#include <wx/window.h>

namespace platform {

namespace {

// A window with scroll bars of its own is a scrolled window in GTK; the
// bars go with it. Null for any other window.
GtkScrolledWindow* ScrolledWindowOf(wxWindow& window)
{
    GtkWidget* widget = window.GetHandle();
    return widget != nullptr && GTK_IS_SCROLLED_WINDOW(widget) ? GTK_SCROLLED_WINDOW(widget) : nullptr;
}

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

void ScrollBarsBesideTheContent(wxWindow& window)
{
    if (GtkScrolledWindow* scrolled = ScrolledWindowOf(window))
        gtk_scrolled_window_set_overlay_scrolling(scrolled, FALSE);
}

void PageOnTroughClicks(wxWindow& window)
{
    GtkScrolledWindow* scrolled = ScrolledWindowOf(window);
    if (scrolled == nullptr)
        throw std::logic_error("the window has no scroll bars of its own");
    for (GtkWidget* bar :
         {gtk_scrolled_window_get_hscrollbar(scrolled), gtk_scrolled_window_get_vscrollbar(scrolled)})
        if (bar != nullptr)
            g_signal_connect(bar, "button-press-event", G_CALLBACK(PageOnTroughPress), &window);
}

} // namespace platform
