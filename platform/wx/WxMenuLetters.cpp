#include "platform/wx/WxMenuLetters.h"

#include <wx/menu.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace platform {

#ifdef __WXGTK__
namespace {

// The underlined letter of a menu item's text, none for a separator.
guint LetterOf(GtkWidget* item)
{
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(item));
    if (label == nullptr || !GTK_IS_LABEL(label))
        return GDK_KEY_VoidSymbol;
    return gdk_keyval_to_lower(gtk_label_get_mnemonic_keyval(GTK_LABEL(label)));
}

gboolean OnMenuKey(GtkWidget* widget, GdkEventKey* event, gpointer)
{
    GtkMenuShell* menu = GTK_MENU_SHELL(widget);
    const guint held = event->state & gtk_accelerator_get_default_mod_mask() & ~GDK_SHIFT_MASK;
    if (gtk_menu_shell_get_selected_item(menu) != nullptr || held != 0)
        return FALSE;
    const guint key = gdk_keyval_to_lower(event->keyval);
    GtkWidget* found = nullptr;
    GList* items = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* at = items; at != nullptr && found == nullptr; at = at->next) {
        auto* item = static_cast<GtkWidget*>(at->data);
        if (gtk_widget_is_visible(item) && gtk_widget_is_sensitive(item) && LetterOf(item) == key)
            found = item;
    }
    g_list_free(items);
    // With one of its items lit the menu answers the key itself, through
    // its own letters (cycling between items that share one); the key is
    // left for that.
    if (found != nullptr)
        gtk_menu_shell_select_item(menu, found);
    return FALSE;
}

} // namespace
#endif

void OpenMenusTakeTheirLetters(wxMenuBar& bar)
{
#ifdef __WXGTK__
    for (std::size_t i = 0; i < bar.GetMenuCount(); ++i) {
        if (GtkWidget* widget = bar.GetMenu(i)->m_menu)
            g_signal_connect(widget, "key-press-event", G_CALLBACK(OnMenuKey), nullptr);
    }
#else
    (void)bar;
#endif
}

} // namespace platform
