// Vyra's settings dialogs opened as a user opens them and walked with the
// real Tab and Shift+Tab keys: the keyboard starts on the dialog's first
// control, the keys visit every control that takes them and leave every
// list, and never stop on a style preview, which the mouse drags. Enter,
// Escape and the close box end each dialog as its buttons do; the toolbox,
// which has no confirming button, stays open on Enter.

#include "screeneditor/gui/AlarmSetDlg.h"
#include "screeneditor/gui/CopyScreenDlg.h"
#include "screeneditor/gui/ElementToolboxDlg.h"
#include "screeneditor/gui/PanelRecipeDlg.h"
#include "screeneditor/gui/PanelSetDlg.h"
#include "screeneditor/gui/SelectStyleDlg.h"
#include "screeneditor/gui/SetStyleDlg.h"
#include "screeneditor/gui/StyleListCtrl.h"
#include "screeneditor/gui/StylePreviewCtrl.h"
#include "screeneditor/gui/tests/KeyboardWalkHarness.h"

#include <wx/textctrl.h>

namespace vyra::gui::guitest {
namespace {

TEST_F(VyraKeyboardWalk, EachSettingsDialogIsWalkedAndEndedWithTheKeys)
{
    NewProject();
    Show({Text(0, 0, "ab"), Text(40, 16, "cd")});
    using E = Ends;
    const WindowCase cases[] = {
        {"关于 Vyra",
         ByMenu(cmd::kAbout),
         {},
         FirstIsId(wxID_OK),
         E::kConfirmed,
         nullptr,
         E::kConfirmed,
         E::kConfirmed},
        {"字符屏设置",
         ByMenu(cmd::kPanelSettings),
         {},
         FirstIs(&CPanelSetDlg::DisplayList),
         E::kConfirmed,
         nullptr,
         E::kCancelled,
         E::kCancelled},
        {"报警设置",
         ByTool(cmd::kAlarmList),
         {},
         FirstIs(&CAlarmSetDlg::ResourceList),
         E::kConfirmed,
         nullptr,
         E::kCancelled,
         E::kCancelled},
        {"样式选择",
         ByTool(cmd::kAlarmList),
         {ByButton(CAlarmSetDlg::kAddBitmapId)},
         FirstIs(&CSelectStyleDlg::List),
         E::kConfirmed,
         nullptr,
         E::kCancelled,
         E::kCancelled,
         PreviewPane<CSelectStyleDlg>()},
        {"画面复制",
         ByTool(cmd::kCopyScreen),
         {},
         FirstIs(&CCopyScreenDlg::TargetField),
         E::kConfirmed,
         nullptr,
         E::kCancelled,
         E::kCancelled},
        {"元件工具箱",
         ByCtrl('t'),
         {},
         FirstIs(&CElementToolboxDlg::List),
         E::kOpen,
         nullptr,
         E::kCancelled,
         E::kCancelled,
         PreviewPane<CElementToolboxDlg>()},
        {"添加样式",
         ByCtrl('t'),
         {ByButton(CElementToolboxDlg::kAddId)},
         FirstIsId(CSetStyleDlg::kChooseBitmapId),
         E::kOpensAnother,
         nullptr,
         E::kCancelled,
         E::kCancelled,
         PreviewPane<CSetStyleDlg>()},
        {"工程设置",
         ByTool(cmd::kProjectSettings),
         {},
         FirstOfClass<wxTextCtrl>(),
         E::kConfirmed,
         nullptr,
         E::kCancelled,
         E::kCancelled},
        {"配方设置",
         ByTool(cmd::kRecipeSettings),
         {},
         FirstIs(&CPanelRecipeDlg::LinkList),
         E::kConfirmed,
         nullptr,
         E::kCancelled,
         E::kCancelled},
    };
    WalkEach(cases);
}

} // namespace
} // namespace vyra::gui::guitest
