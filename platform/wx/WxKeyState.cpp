/*
 * Asks GDK's keymap for the Caps Lock state, answering false without a default display or a
 * keymap.
 */
#include "platform/wx/WxKeyState.h"

#include <gtk/gtk.h>

namespace platform {

bool CapsLockOn()
{
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr) {
        return false;
    }
    GdkKeymap* keymap = gdk_keymap_get_for_display(display);
    return keymap != nullptr && gdk_keymap_get_caps_lock_state(keymap) != FALSE;
}

} // namespace platform
