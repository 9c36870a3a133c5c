/*
 * Registers a factory that builds the colour dialog on the stack, runs it modally and returns true
 * only when it ended with OK.
 */
#include "workbench/gui/ToolWindows.h"

#include "workbench/gui/ColorSetDlg.h"
#include "workbench/gui/LadixApp.h"
#include "workbench/gui/MainFrame.h"
#include "workbench/gui/WindowRegistry.h"

namespace workbench::gui {

void ToolWindows::Register(WindowRegistry& registry)
{
    registry.AddDialog(Window::kColours, [](const WindowContext& context) {
        CColorSetDlg dialog(&context.frame, context.app.Settings());
        return dialog.ShowModal() == wxID_OK;
    });
}

} // namespace workbench::gui
