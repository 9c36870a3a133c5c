#include "screeneditor/gui/AlarmCommands.h"

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/gui/AlarmSetDlg.h"
#include "screeneditor/gui/CommandTable.h"
#include "screeneditor/gui/MainFrame.h"
#include "screeneditor/gui/VyraCommands.h"

namespace vyra::gui {

void AlarmCommands::Register(CommandTable& table)
{
    table.Add(
        cmd::kAlarmList, [](const CMainFrame& frame) { return frame.Doc().commands.alarmList; },
        [](CMainFrame& frame) {
            CAlarmSetDlg dialog(&frame, frame.Doc(), frame.Styles());
            dialog.ShowModal();
        });
}

} // namespace vyra::gui
