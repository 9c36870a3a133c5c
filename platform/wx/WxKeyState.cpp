#include "platform/wx/WxKeyState.h"

#include "platform/wx/GtkFunction.h"

namespace platform {

bool CapsLockOn()
{
    using DisplayGet = void* (*)();
    using KeymapFor = void* (*)(void*);
    using CapsState = int (*)(void*);
    const auto display = GtkFunction<DisplayGet>("gdk_display_get_default");
    const auto keymapFor = GtkFunction<KeymapFor>("gdk_keymap_get_for_display");
    const auto caps = GtkFunction<CapsState>("gdk_keymap_get_caps_lock_state");
    if (display == nullptr || keymapFor == nullptr || caps == nullptr || display() == nullptr) {
        return false;
    }
    void* keymap = keymapFor(display());
    return keymap != nullptr && caps(keymap) != 0;
}

} // namespace platform
