#include "platform/wx/WxWindowGroup.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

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

#ifdef GDK_WINDOWING_X11
namespace {

constexpr char kAnchorKey[] = "ladix-stands-apart-anchor";

// The window, never shown, that the top-level window is said to belong to.
GdkWindow* AnchorOf(GtkWidget* window)
{
    auto* anchor = static_cast<GdkWindow*>(g_object_get_data(G_OBJECT(window), kAnchorKey));
    if (anchor == nullptr) {
        GdkWindowAttr attributes{};
        attributes.window_type = GDK_WINDOW_TOPLEVEL;
        attributes.wclass = GDK_INPUT_OUTPUT;
        attributes.width = 1;
        attributes.height = 1;
        anchor = gdk_window_new(nullptr, &attributes, 0);
        g_object_set_data_full(G_OBJECT(window), kAnchorKey, anchor,
                               [](gpointer data) { gdk_window_destroy(GDK_WINDOW(data)); });
    }
    return anchor;
}

} // namespace
#endif

void SetStandsApart(wxWindow& window, bool apart)
{
#ifdef GDK_WINDOWING_X11
    GtkWidget* widget = window.GetHandle();
    GdkWindow* shown = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    if (shown == nullptr || !GDK_IS_X11_WINDOW(shown))
        return;
    // The owner is written as the window manager reads it: the toolkit
    // takes only windows of its own for an owner.
    const GdkAtom owner = gdk_atom_intern_static_string("WM_TRANSIENT_FOR");
    if (apart) {
        const long anchor = static_cast<long>(gdk_x11_window_get_xid(AnchorOf(widget)));
        gdk_property_change(shown, owner, gdk_atom_intern_static_string("WINDOW"), 32, GDK_PROP_MODE_REPLACE,
                            reinterpret_cast<const guchar*>(&anchor), 1);
    } else {
        gdk_property_delete(shown, owner);
    }
#else
    (void)window;
    (void)apart;
#endif
}

} // namespace platform
