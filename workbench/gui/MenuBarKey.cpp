#include "workbench/gui/MenuBarKey.h"

#include "platform/wx/GtkFunction.h"

namespace workbench::gui {

bool DisableMenuBarKey()
{
    using SettingsGet = void* (*)();
    using ObjectSet = void (*)(void*, const char*, ...);
    const auto settingsGet = platform::GtkFunction<SettingsGet>("gtk_settings_get_default");
    const auto objectSet = platform::GtkFunction<ObjectSet>("g_object_set");
    if (settingsGet == nullptr || objectSet == nullptr)
        return false;
    void* settings = settingsGet();
    if (settings == nullptr)
        return false;
    // An empty key is no key: the menu bar is then reached by mouse and by
    // its mnemonics only.
    objectSet(settings, "gtk-menu-bar-accel", "", static_cast<const char*>(nullptr));
    return true;
}

} // namespace workbench::gui
