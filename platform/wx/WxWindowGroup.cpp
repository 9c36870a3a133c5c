#include "platform/wx/WxWindowGroup.h"

#include <gtk/gtk.h>

#include <wx/window.h>

namespace platform {

void GiveOwnWindowGroup(wxWindow& popup)
{
    if (popup.GetHandle() == nullptr)
        return;
    GtkWindow* window = GTK_WINDOW(popup.GetHandle());
    gtk_window_set_transient_for(window, nullptr);
    GtkWindowGroup* group = gtk_window_group_new();
    gtk_window_group_add_window(group, window);
    // The window holds the group from here.
    g_object_unref(group);
}

void SetWindowOwner(wxWindow& window, wxWindow* owner)
{
    if (window.GetHandle() == nullptr || (owner != nullptr && owner->GetHandle() == nullptr))
        return;
    gtk_window_set_transient_for(GTK_WINDOW(window.GetHandle()),
                                 owner != nullptr ? GTK_WINDOW(owner->GetHandle()) : nullptr);
}

} // namespace platform
