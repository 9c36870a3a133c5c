#include "workbench/gui/MenuBarKey.h"

#include <gtk/gtk.h>

namespace workbench::gui {

bool DisableMenuBarKey()
{
    GtkSettings* settings = gtk_settings_get_default();
    if (settings == nullptr)
        return false;
    // An empty key is no key: the menu bar is then reached by mouse and by
    // its mnemonics only.
    g_object_set(settings, "gtk-menu-bar-accel", "", nullptr);
    return true;
}

} // namespace workbench::gui
