/*
 * Registers the factory for the print setup, which runs it through the application with the frame
 * as parent and returns its result.
 */
#include "workbench/gui/FileWindows.h"

#include "workbench/gui/LadixApp.h"
#include "workbench/gui/MainFrame.h"
#include "workbench/gui/WindowRegistry.h"

namespace workbench::gui {

void FileWindows::Register(WindowRegistry& registry)
{
    registry.AddDialog(Window::kPrintSetup, [](const WindowContext& context) {
        return context.app.RunPrintSetup(&context.frame);
    });
}

} // namespace workbench::gui
