/*
 * Registers the about box's factory, which calls the application's OnAppAbout and then returns
 * true in every case.
 */
#include "workbench/gui/HelpWindows.h"

#include "workbench/gui/LadixApp.h"
#include "workbench/gui/MainFrame.h"
#include "workbench/gui/WindowRegistry.h"

namespace workbench::gui {

void HelpWindows::Register(WindowRegistry& registry)
{
    registry.AddDialog(Window::kAbout, [](const WindowContext& context) {
        context.app.OnAppAbout();
        return true;
    });
}

} // namespace workbench::gui
