// 系统管理 and the device and display managers behind its password, with
// the dialogs they open, walked with the real Tab and Shift+Tab keys: the
// keyboard starts on the dialog's first control, the keys visit every
// control that takes them in the order they stand and leave every list.
// Enter, Escape and the close box end each dialog as its buttons do; a
// manager, which has no confirming button, stays open on Enter, and Enter
// on an empty name tells what is missing.

#include "screeneditor/gui/DeviceParaDlg.h"
#include "screeneditor/gui/DisplayKeyDlg.h"
#include "screeneditor/gui/DisplayParaDlg.h"
#include "screeneditor/gui/tests/KeyboardWalkHarness.h"

#include <wx/textctrl.h>

namespace vyra::gui::guitest {
namespace {

TEST_F(VyraKeyboardWalk, EachManagementDialogIsWalkedAndEndedWithTheKeys)
{
    NewProject();
    Show({Text(0, 0, "ab"), Text(40, 16, "cd")});
    const auto devices = ByPassword(true);
    const auto displays = ByPassword(false);
    const auto modify = ByModifyingTheFirstRow();
    using E = Ends;
    const WindowCase cases[] = {
        {"系统管理",
         ByCtrl('m'),
         {},
         FirstIs(&CSysManageDlg::PasswordField),
         E::kOpen,
         "请输入正确的管理口令!",
         E::kCancelled,
         E::kCancelled},
        {"通讯设备管理",
         ByCtrl('m'),
         {devices},
         FirstIs(&CDeviceManageDlg::List),
         E::kOpen,
         nullptr,
         E::kCancelled,
         E::kCancelled},
        {"通讯设备参数",
         ByCtrl('m'),
         {devices, modify},
         FirstIs(&CDeviceParaDlg::NameField),
         E::kConfirmed,
         nullptr,
         E::kCancelled,
         E::kCancelled},
        {"添加位变量",
         ByCtrl('m'),
         {devices, modify, ByButton(CDeviceParaDlg::kAddBitId)},
         FirstOfClass<wxTextCtrl>(),
         E::kOpen,
         "变量名为空!",
         E::kCancelled,
         E::kCancelled},
        {"添加字节变量",
         ByCtrl('m'),
         {devices, modify, ByButton(CDeviceParaDlg::kAddByteId)},
         FirstOfClass<wxTextCtrl>(),
         E::kOpen,
         "变量名为空!",
         E::kCancelled,
         E::kCancelled},
        {"显示器管理",
         ByCtrl('m'),
         {displays},
         FirstIs(&CDisplayManageDlg::List),
         E::kOpen,
         nullptr,
         E::kCancelled,
         E::kCancelled},
        {"显示器参数",
         ByCtrl('m'),
         {displays, modify},
         FirstIsId(CDisplayParaDlg::kNameId),
         E::kConfirmed,
         nullptr,
         E::kCancelled,
         E::kCancelled,
         nullptr,
         nullptr,
         nullptr,
         {CDisplayParaDlg::kHeightId, CDisplayParaDlg::kRatioId, CDisplayParaDlg::kSpacingId}},
        {"添加显示器按键",
         ByCtrl('m'),
         {displays, modify, ByButton(CDisplayParaDlg::kAddKeyId)},
         FirstIs(&CDisplayKeyDlg::NameField),
         E::kOpen,
         "按键名称为空!",
         E::kCancelled,
         E::kCancelled},
    };
    WalkEach(cases);
}

} // namespace
} // namespace vyra::gui::guitest
