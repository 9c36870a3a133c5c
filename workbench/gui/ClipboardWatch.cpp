#include "workbench/gui/ClipboardWatch.h"

#include <gtk/gtk.h>

#include <utility>

namespace workbench::gui {

ClipboardWatch::ClipboardWatch(std::function<void()> changed) : changed_(std::move(changed))
{
    GdkDisplay* display = gdk_display_get_default();
    // Without the display's selection notification the signal never comes.
    if (display == nullptr || gdk_display_supports_selection_notification(display) == FALSE)
        return;
    // The CLIPBOARD selection: the one copy and paste use, and wx's clipboard.
    clipboard_ = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    if (clipboard_ != nullptr)
        handler_ =
            g_signal_connect(clipboard_, "owner-change", G_CALLBACK(&ClipboardWatch::OnOwnerChange), this);
}

ClipboardWatch::~ClipboardWatch()
{
    if (handler_ != 0)
        g_signal_handler_disconnect(clipboard_, handler_);
}

void ClipboardWatch::OnOwnerChange(GtkClipboard*, GdkEventOwnerChange*, void* self)
{
    static_cast<ClipboardWatch*>(self)->changed_();
}

} // namespace workbench::gui
