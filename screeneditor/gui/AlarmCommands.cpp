/*
 * Opens a fresh alarm settings dialog for each call of the command; the handler holds the frame by
 * reference, so the frame must outlive it.
 */
#include "screeneditor/gui/AlarmCommands.h"

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/CommandRegistry.h"
#include "screeneditor/gui/AlarmSetDlg.h"
#include "screeneditor/gui/MainFrame.h"

namespace vyra::gui {

void AlarmCommands::Register(CommandRegistry& registry, CMainFrame& frame)
{
    registry.Add(cmd::kAlarmList, [&frame](CommandCall&) {
        CAlarmSetDlg dialog(&frame, frame.Doc(), frame.Styles());
        dialog.ShowModal();
    });
}

} // namespace vyra::gui
