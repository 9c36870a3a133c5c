#include "screeneditor/gui/DisplayCommands.h"

#include "screeneditor/CommandRegistry.h"
#include "screeneditor/gui/DisplayManageDlg.h"
#include "screeneditor/gui/MainFrame.h"

namespace vyra::gui {

void DisplayCommands::Register(CommandRegistry& registry, CMainFrame& frame)
{
    // Not on a menu: only the password dialog reaches it, so it is always
    // enabled.
    registry.Add(cmd::kDisplayManager, [&frame](CommandCall&) {
        CDisplayManageDlg dialog(&frame, frame.Doc(), frame.Styles());
        dialog.ShowModal();
    });
}

} // namespace vyra::gui
