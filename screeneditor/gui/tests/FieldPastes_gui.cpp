// Text pasted with the real Ctrl+V into the fields of Vyra's dialogs that
// keep their text to a rule as it changes (a byte limit, the characters a
// field takes, how the lines of the communication convention end): lines
// copied from a source that ends them with CR LF, a text past the field's
// limit and a mix of both, copied in the program itself or in another
// program. The program lives on, the field shows what its rule keeps, the
// toolkit stays quiet, and a key typed next lands where the paste left the
// caret.

#include "screeneditor/VariableForm.h"
#include "screeneditor/gui/CopyScreenDlg.h"
#include "screeneditor/gui/DeviceParaDlg.h"
#include "screeneditor/gui/DisplayKeyDlg.h"
#include "screeneditor/gui/DisplayParaDlg.h"
#include "screeneditor/gui/ElementToolboxDlg.h"
#include "screeneditor/gui/StyleListCtrl.h"
#include "screeneditor/gui/VariableDlg.h"
#include "screeneditor/gui/tests/KeyboardWalkHarness.h"
#include "testsupport/wx/FieldPasteRows.h"

#include <wx/textctrl.h>

namespace vyra::gui::guitest {
namespace {

using testsupport::FieldPaste;
using Place = testsupport::PastePlace;
using Copied = testsupport::PasteFrom;

// Lines of nine digits each ended as `end`.
std::string Lines(int count, const std::string& end)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "123456789" + end;
    return text;
}

struct PasteCase {
    const char* name;
    std::function<void()> open; // in the main window
    std::vector<std::function<void(wxDialog&)>> through;
    std::function<wxTextCtrl*(wxDialog&)> field;
    FieldPaste paste;
    // What the user does in the dialog before going to the field.
    std::function<void(wxDialog&)> prepare = nullptr;
};

class FieldPastes : public KeyboardWalkTest {
protected:
    static void Paste(wxDialog& dialog, const PasteCase& c)
    {
        testsupport::PasteIntoField(
            dialog, [&] { return c.field(dialog); }, c.paste, Keys(), std::string("field-paste ") + c.name,
            c.prepare ? std::function<void()>([&] { c.prepare(dialog); }) : nullptr);
    }
};

TEST_F(FieldPastes, EachKeptFieldTakesAPasteAsItsRuleKeepsIt)
{
    NewProject();
    const auto devices = ByPassword(true);
    const auto displays = ByPassword(false);
    const auto modify = ByModifyingTheFirstRow();
    const std::vector<std::function<void(wxDialog&)>> device = {devices, modify};
    const std::vector<std::function<void(wxDialog&)>> bitVariable = {devices, modify,
                                                                     ByButton(CDeviceParaDlg::kAddBitId)};
    const std::vector<std::function<void(wxDialog&)>> display = {displays, modify};
    const std::vector<std::function<void(wxDialog&)>> displayKey = {displays, modify,
                                                                    ByButton(CDisplayParaDlg::kAddKeyId)};
    const auto convention = FirstIs(&CDeviceParaDlg::ConventionField);
    const auto deviceName = FirstIs(&CDeviceParaDlg::NameField);
    const auto variable = [](VariableForm::Field which) {
        return [which](wxDialog& dialog) { return dynamic_cast<CVariableDlg&>(dialog).Field(which); };
    };
    const auto displayField = [](int id) {
        return [id](wxDialog& dialog) { return dynamic_cast<CDisplayParaDlg&>(dialog).Field(id); };
    };
    const auto keyName = FirstIs(&CDisplayKeyDlg::NameField);
    const auto devicesOpen = ByCtrl('m');
    const auto description = FirstIs(&CElementToolboxDlg::DescriptionField);
    const auto target = FirstIs(&CCopyScreenDlg::TargetField);
    // A style of the toolbox's list made current, whose description the
    // field edits.
    const auto firstStyle = [](wxDialog& dialog) {
        auto& toolbox = dynamic_cast<CElementToolboxDlg&>(dialog);
        ASSERT_GT(toolbox.List()->GetItemCount(), 0) << "no style to describe";
        ClickFirstRow(*toolbox.List());
        wxWindow* remove = dialog.FindWindow(CElementToolboxDlg::kDeleteId);
        ASSERT_TRUE(PumpUntil([&] { return remove->IsEnabled(); })) << "no style is current";
    };
    // The copy goes after the last of the project's screens at most.
    ASSERT_EQ(Store().ScreenCount(), 1);
    const auto asWindow = [](auto accessor) {
        return [accessor](wxDialog& dialog) -> wxTextCtrl* {
            return static_cast<wxTextCtrl*>(accessor(dialog));
        };
    };

    const std::string crlf = "L1 abc\r\nL2 def\r\nL3 ghi\r\n";
    const std::string lf = "L1 abc\nL2 def\nL3 ghi\n";
    // The convention holds 65535 bytes as stored, each line end two of
    // them: 5957 lines of eleven and eight digits of the next.
    const std::string pastLimit = Lines(6000, "\r\n");
    const std::string atLimit = Lines(5957, "\n") + "12345678";
    std::string letters70;
    for (int i = 0; i < 70; ++i)
        letters70 += static_cast<char>('a' + i % 26);

    const PasteCase cases[] = {
        {"设备通讯约定: CR LF lines on a new last line",
         devicesOpen,
         device,
         asWindow(convention),
         {"ab", Place::kOnANewLine, crlf, "ab\n" + lf, 'Z', "ab\n" + lf + "Z", Copied::kHere}},
        {"设备通讯约定: CR LF lines before the text",
         devicesOpen,
         device,
         asWindow(convention),
         {"ab", Place::kAtStart, crlf, lf + "ab", 'Z', lf + "Zab", Copied::kHere}},
        {"设备通讯约定: past the limit",
         devicesOpen,
         device,
         asWindow(convention),
         {"ab", Place::kOverAll, pastLimit, atLimit, 'Z', atLimit}},
        {"设备通讯约定: Chinese, CR LF, LF and a tab before the text",
         devicesOpen,
         device,
         asWindow(convention),
         {"ab", Place::kAtStart, "设备\r\n约定\n\t第三行 A", "设备\n约定\n\t第三行 Aab", 'Z',
          "设备\n约定\n\t第三行 AZab", Copied::kHere}},
        {"设备名称: past 16 bytes, CR LF",
         devicesOpen,
         device,
         asWindow(deviceName),
         {"ab", Place::kOverAll, "ABCDEFGHIJKLMNOPQR\r\nS", "ABCDEFGHIJKLMNOP", 'Z', "ABCDEFGHIJKLMNOP"}},
        {"设备名称: Chinese, CR LF",
         devicesOpen,
         device,
         asWindow(deviceName),
         {"ab", Place::kOverAll, "设备名称甲乙丙X\r\nY", "设备名称甲乙丙X", 'Z', "设备名称甲乙丙XZ"}},
        {"位变量 名称: past two bytes, CR LF",
         devicesOpen,
         bitVariable,
         variable(VariableForm::Field::kName),
         {"", Place::kOverAll, "MXY\r\nN", "MX", 'Z', "MX"}},
        {"位变量 起始地址: past four digits, CR LF",
         devicesOpen,
         bitVariable,
         variable(VariableForm::Field::kStart),
         {"", Place::kOverAll, "12345\r\n6", "1234", '5', "1234"}},
        {"位变量 起始地址: a letter among the digits",
         devicesOpen,
         bitVariable,
         variable(VariableForm::Field::kStart),
         {"12", Place::kAtEnd, "3a", "12", '3', "123"}},
        {"位变量 编码地址: hex past four, CR LF",
         devicesOpen,
         bitVariable,
         variable(VariableForm::Field::kCode),
         {"", Place::kOverAll, "aB12c\r\n", "aB12", 'F', "aB12"}},
        {"显示器 起始地址: past four, CR LF",
         devicesOpen,
         display,
         displayField(CDisplayParaDlg::kStartId),
         {"", Place::kOverAll, "12345\r\n", "1234", 'F', "1234"}},
        {"显示器按键 名称: past 65 bytes, CR LF",
         devicesOpen,
         displayKey,
         asWindow(keyName),
         {"", Place::kOverAll, letters70 + "\r\nx", letters70.substr(0, 65), 'Z', letters70.substr(0, 65)}},
        {"元件工具箱 描述: past 65 bytes, CR LF",
         ByCtrl('t'),
         {},
         asWindow(description),
         {"", Place::kOverAll, letters70 + "\r\nx", letters70.substr(0, 65), 'Z', letters70.substr(0, 65)},
         firstStyle},
        {"画面复制 目标: past the last screen, CR LF",
         ByTool(cmd::kCopyScreen),
         {},
         asWindow(target),
         {std::nullopt, Place::kOverAll, "9\r\n1", "2", '7', "2"}},
        {"画面复制 目标: a letter among the digits",
         ByTool(cmd::kCopyScreen),
         {},
         asWindow(target),
         {std::nullopt, Place::kOverAll, "1a", "2", '7', "2"}},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::deque<std::function<void(wxDialog&)>> works = {[&c](wxDialog& dialog) { Paste(dialog, c); }};
        InWindow(c.open, c.through, works);
    }
}

} // namespace
} // namespace vyra::gui::guitest
