#include "platform/wx/WxMenuKeys.h"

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

// The items of a menu that have a letter, as far as it matters to a key.
enum class Lettered {
    kNone,    // no shown item has it
    kGreyed,  // only greyed items have it
    kEnabled, // an enabled item has it (given back)
};

// Which items of the menu have that letter; the first enabled one goes to
// `enabled`.
Lettered ItemWithLetter(GtkWidget* menu, guint key, GtkWidget*& enabled)
{
    Lettered found = Lettered::kNone;
    enabled = nullptr;
    GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
    for (GList* at = items; at != nullptr && found != Lettered::kEnabled; at = at->next) {
        auto* item = static_cast<GtkWidget*>(at->data);
        if (!gtk_widget_is_visible(item) || LetterOf(item) != key)
            continue;
        if (gtk_widget_is_sensitive(item)) {
            enabled = item;
            found = Lettered::kEnabled;
        } else {
            found = Lettered::kGreyed;
        }
    }
    g_list_free(items);
    return found;
}

// The menu bar or the menu this menu hangs from, null for a pop-up menu.
GtkWidget* ShellAbove(GtkWidget* menu)
{
    GtkWidget* item = gtk_menu_get_attach_widget(GTK_MENU(menu));
    if (item == nullptr || !GTK_IS_MENU_ITEM(item))
        return nullptr;
    GtkWidget* shell = gtk_widget_get_parent(item);
    return shell != nullptr && GTK_IS_MENU_SHELL(shell) ? shell : nullptr;
}

gboolean OnMenuKey(GtkWidget* widget, GdkEventKey* event, gpointer)
{
    // With one of its items lit the menu answers every key itself (its
    // letters cycle between items that share one).
    if (gtk_menu_shell_get_selected_item(GTK_MENU_SHELL(widget)) != nullptr)
        return FALSE;
    GtkWidget* above = ShellAbove(widget);
    if (above == nullptr)
        return FALSE;
    const guint held = event->state & gtk_accelerator_get_default_mod_mask() & ~GDK_SHIFT_MASK;
    if (held == 0) {
        GtkWidget* item = nullptr;
        switch (ItemWithLetter(widget, gdk_keyval_to_lower(event->keyval), item)) {
        case Lettered::kEnabled:
            // Lit, the item is chosen by the menu's own answer to its letter.
            gtk_menu_shell_select_item(GTK_MENU_SHELL(widget), item);
            return FALSE;
        case Lettered::kGreyed:
            // The letter is this menu's even while its item is greyed: it
            // does nothing, where the menu above would choose its own item
            // with that letter.
            return TRUE;
        case Lettered::kNone:
            break;
        }
        switch (event->keyval) {
        case GDK_KEY_Down:
        case GDK_KEY_KP_Down:
            g_signal_emit_by_name(widget, "move-current", GTK_MENU_DIR_NEXT);
            return TRUE;
        case GDK_KEY_Up:
        case GDK_KEY_KP_Up:
            g_signal_emit_by_name(widget, "move-current", GTK_MENU_DIR_PREV);
            return TRUE;
        default:
            break;
        }
    }
    // Down and Up with none lit go into the open menu, as in a pop-up menu;
    // any other key goes to the menu above as a menu key only: the signal's
    // other handlers (wx's, on the bar) would take it for a key of the
    // window under the menus.
    if (auto answer = GTK_WIDGET_GET_CLASS(above)->key_press_event)
        answer(above, event);
    return TRUE;
}

void KeepKeysInMenu(wxMenu& menu)
{
    if (GtkWidget* widget = menu.m_menu)
        g_signal_connect(widget, "key-press-event", G_CALLBACK(OnMenuKey), nullptr);
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (wxMenu* sub = item->GetSubMenu())
            KeepKeysInMenu(*sub);
    }
}

} // namespace
#endif

void KeepKeysInOpenMenus(wxMenuBar& bar)
{
#ifdef __WXGTK__
    for (std::size_t i = 0; i < bar.GetMenuCount(); ++i)
        KeepKeysInMenu(*bar.GetMenu(i));
#else
    (void)bar;
#endif
}

void KeepKeysInOpenMenus(wxMenu& popup)
{
#ifdef __WXGTK__
    KeepKeysInMenu(popup);
#else
    (void)popup;
#endif
}

} // namespace platform
