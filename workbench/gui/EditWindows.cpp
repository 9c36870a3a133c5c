/*
 * Registers the factory that runs the comment rows dialog modally on the application's settings.
 * It returns true only when the dialog ended with OK.
 */
#include "workbench/gui/EditWindows.h"

#include "workbench/gui/CommentRowSetDlg.h"
#include "workbench/gui/LadixApp.h"
#include "workbench/gui/MainFrame.h"
#include "workbench/gui/WindowRegistry.h"

namespace workbench::gui {

void EditWindows::Register(WindowRegistry& registry)
{
    registry.AddDialog(Window::kCommentRows, [](const WindowContext& context) {
        CCommentRowSetDlg dialog(&context.frame, context.app.Settings());
        return dialog.ShowModal() == wxID_OK;
    });
}

} // namespace workbench::gui
