#include "screeneditor/gui/DisplayCommands.h"

#include "screeneditor/gui/CommandTable.h"
#include "screeneditor/gui/DisplayManageDlg.h"
#include "screeneditor/gui/MainFrame.h"
#include "screeneditor/gui/VyraCommands.h"

namespace vyra::gui {

void DisplayCommands::Register(CommandTable& table)
{
    // Not on a menu: only the password dialog reaches it, so it is always
    // enabled.
    table.Add(
        cmd::kDisplayManager, [](const CMainFrame&) { return true; },
        [](CMainFrame& frame) {
            CDisplayManageDlg dialog(&frame, frame.Doc(), frame.Styles());
            dialog.ShowModal();
        });
}

} // namespace vyra::gui
