#include "platform/wx/WxScrollBars.h"

#include <gtk/gtk.h>

#include <wx/window.h>

namespace platform {

void ScrollBarsBesideTheContent(wxWindow& window)
{
    // A window with scroll bars of its own is a scrolled window in GTK.
    if (GtkWidget* widget = window.GetHandle(); widget != nullptr && GTK_IS_SCROLLED_WINDOW(widget))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
}

} // namespace platform
