// Text pasted with the real Ctrl+V into the digit fields of Ladix's online
// windows, over the controller emulator on a pseudo-terminal and the fake
// simulator: the write settings' first and last step, the count of 元件登陆
// and the simulator's breakpoint step. Each takes decimal digits only and
// puts its last text back on any other, with the caret where it stood
// before the refused text came in. The rows are the lines copied with
// CR LF ends, a number longer than any step, digits mixed with letters,
// copied in Ladix itself or in another program.

#include "online/gui/PLCDownlaodSetDlg.h"
#include "online/gui/ResLoginDlg.h"
#include "online/gui/ResMonitorView.h"
#include "online/gui/SimDlg.h"
#include "testsupport/ControllerEmulator.h"
#include "testsupport/PtyHarness.h"
#include "testsupport/wx/FieldPasteRows.h"
#include "testsupport/wx/GtkWidgets.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/XKeyboard.h"
#include "workbench/CommandTable.h"
#include "workbench/gui/tests/DigitFieldPastes.h"
#include "workbench/gui/tests/OnlineRigHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <wx/aui/auibar.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace workbench::gui {
namespace {

using namespace std::chrono_literals;

class OnlineFieldPastes : public guitest::OnlineLadixGuiTest {
protected:
    void TearDown() override { hook_->whileShown = {}; }

    static void Menu(int command) { EXPECT_TRUE(ChooseFromMenu(command)) << "the menu did not open"; }
    static void ToolButton(int command)
    {
        if (!ClickToolButton(command))
            ADD_FAILURE() << "no toolbar button of command " << command;
    }

    void PasteRows(wxWindow& window, const char* fieldName, const std::function<wxTextCtrl*()>& field,
                   const std::string& afterRefusedBefore = "312")
    {
        guitest::PasteDigitFieldRows(window, fieldName, field, keyboard_, afterRefusedBefore);
    }
};

TEST_F(OnlineFieldPastes, EachDigitFieldTakesAPasteAsItsRuleKeepsIt)
{
    ASSERT_NE(NewProjectOf(1, "LX1-32MR"), nullptr);
    Frame()->Raise();
    ASSERT_TRUE(PumpUntil([] { return Frame()->IsActive(); }));

    // PLC写入设置: the step range chosen makes its fields take keys.
    for (const int id : {online::CPLCDownlaodSetDlg::kFirstId, online::CPLCDownlaodSetDlg::kLastId}) {
        const bool opened =
            InDialog([] { Menu(cmd::kPlcWrite); },
                     [&](wxDialog& dialog) {
                         auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
                         ASSERT_NE(field, nullptr);
                         testsupport::Click(*dialog.FindWindow(online::CPLCDownlaodSetDlg::kRangeId));
                         ASSERT_TRUE(PumpUntil([&] { return field->IsEnabled(); }))
                             << "the step field stays greyed";
                         PasteRows(dialog,
                                   id == online::CPLCDownlaodSetDlg::kFirstId ? "PLC写入设置 first step"
                                                                              : "PLC写入设置 last step",
                                   [field] { return field; });
                     });
        EXPECT_TRUE(opened) << "PLC写入设置 did not open";
    }

    // 元件登陆, from the device monitor's register button.
    const bool loginOpened = InDialog(
        [] {
            Menu(cmd::kDeviceMonitor);
            online::CResMonitorView* monitor = nullptr;
            ASSERT_TRUE(PumpUntil([&] {
                monitor = FindView<online::CResMonitorView>(Frame());
                return monitor != nullptr && monitor->IsShownOnScreen();
            }));
            testsupport::Click(*monitor->FindWindow(online::CResMonitorView::kRegisterId));
        },
        [&](wxDialog& dialog) {
            PasteRows(dialog, "元件登陆 count",
                      [&dialog] { return dynamic_cast<online::CResLoginDlg&>(dialog).CountEdit(); });
        });
    EXPECT_TRUE(loginOpened) << "元件登陆 did not open";

    // The simulator's panel, which stays beside the main window.
    ToolButton(cmd::kSimToggle);
    online::CSimDlg* panel = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (panel = guitest::ShownWindow<online::CSimDlg>()) != nullptr; }))
        << "the simulator's panel did not open";
    ASSERT_TRUE(testsupport::WxTestApp::WaitUntilPlaced(*panel));
    // The panel's step keeps the caret where it stood in the refused text:
    // after the pasted "9a", past the end of the number put back.
    PasteRows(
        *panel, "Ladix Simulator breakpoint step",
        [panel] { return dynamic_cast<wxTextCtrl*>(panel->FindWindow(online::CSimDlg::kBreakStepId)); },
        "123");
    if (model::CLadixDoc* doc = Frame()->ActiveDoc(); doc != nullptr && doc->IsSimulationRunning())
        Command(cmd::kSimToggle);
    Pump(200ms);
}

} // namespace
} // namespace workbench::gui
