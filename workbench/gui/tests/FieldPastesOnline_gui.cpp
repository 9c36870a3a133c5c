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
#include "workbench/gui/tests/LadixGuiHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <wx/aui/auibar.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace workbench::gui {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::FieldPaste;
using testsupport::XKeyboard;
using Place = testsupport::PastePlace;
using Copied = testsupport::PasteFrom;

template <class Window>
Window* ShownWindow()
{
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* w = dynamic_cast<Window*>(window); w != nullptr && w->IsShown())
            return w;
    }
    return nullptr;
}

class OnlineFieldPastes : public guitest::LadixGuiTest {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(testsupport::WindowManager::StartForSuite()) << testsupport::WindowManager::kNeeded;
        StartLadix({}, guitest::ProgramFiles::kCatalogOnly, [](const std::string& dir) {
            fs::create_directories(dir + "dll");
            fs::create_directories(dir + "relate");
            const std::string program = std::string(LADIX_PROGRAM_DIR) + "/";
            const std::string doubles = std::string(LADIX_TEST_DOUBLES_DIR) + "/";
            fs::copy_file(program + "dll/Serlo12.so", dir + "dll/Serlo12.so");
            for (const char* name : {"Serlo11.so", "Qentor1.so"})
                fs::copy_file(doubles + "fakelink/dll/" + name, dir + "dll/" + name);
            for (const char* name : {"InsSys0.tp", "InsSys1.tp"})
                fs::copy_file(program + "relate/" + name, dir + "relate/" + name);
        });
        pty_ = new testsupport::PtyHarness;
        pty_->MapAsCom(app_->Settings().GetPort(0));
        plc_ = new testsupport::ControllerEmulator;
        ASSERT_TRUE(plc_->Start(*pty_));
    }
    static void TearDownTestSuite()
    {
        plc_->Stop();
        delete plc_;
        delete pty_;
        EndLadix();
        testsupport::WindowManager::EndForSuite();
    }
    void SetUp() override
    {
        ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
        hook_->answers.clear();
        hook_->messages.clear();
    }
    void TearDown() override { hook_->whileShown = {}; }

    static void Menu(int command)
    {
        EXPECT_TRUE(
            testsupport::ChooseMenuItemWithClicks(*Frame()->GetMenuBar(), CMainFrame::WxIdOf(command)))
            << "the menu did not open";
    }
    static void ToolButton(int command)
    {
        for (int index = 0; index < static_cast<int>(AllToolbars().size()); ++index) {
            wxAuiToolBar* bar = Frame()->Toolbar(index);
            const wxRect button = bar != nullptr ? bar->GetToolRect(CMainFrame::WxIdOf(command)) : wxRect();
            if (button.IsEmpty())
                continue;
            testsupport::ClickAt(*bar, button.GetPosition() + wxPoint(button.width / 2, button.height / 2));
            return;
        }
        ADD_FAILURE() << "no toolbar button of command " << command;
    }

    // Runs `inside` in the modal dialog `open` brings up; the dialog is
    // cancelled afterwards. Whether it opened.
    bool InDialog(const std::function<void()>& open, const std::function<void(wxDialog&)>& inside)
    {
        bool ended = false;
        bool shown = false;
        hook_->whileShown = [&](wxDialog* dialog) {
            shown = true;
            if (testsupport::WxTestApp::WaitUntilPlaced(*dialog))
                inside(*dialog);
            else
                ADD_FAILURE() << "the dialog never stood still: " << dialog->GetClassInfo()->GetClassName();
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
            ended = true;
        };
        open();
        PumpUntil([&] { return ended; });
        hook_->whileShown = {};
        Pump(200ms);
        return shown;
    }

    // The rows for one field, done in the window. A refused paste before
    // the number leaves the caret where the field's rule puts it: the key
    // typed next ends up as in afterRefusedBefore.
    void PasteRows(wxWindow& window, const char* fieldName, const std::function<wxTextCtrl*()>& field,
                   const std::string& afterRefusedBefore = "312")
    {
        struct Row {
            const char* name;
            FieldPaste paste;
        };
        const std::string longNumber = "1234567890123456789012345678901234567890";
        // Only the first line reaches a one-line field.
        const Row rows[] = {
            {"CR LF lines of text after the number",
             {"12", Place::kAtEnd, "L1 abc\r\nL2 def\r\n", "12", '3', "123"}},
            {"CR LF lines of digits over the number",
             {"5", Place::kOverAll, "12\r\n34\r\n", "12", '7', "127"}},
            {"a number past any step over the number",
             {"5", Place::kOverAll, longNumber, longNumber, '7', longNumber + "7"}},
            {"digits and a letter before the number",
             {"12", Place::kAtStart, "9a", "12", '3', afterRefusedBefore}},
            {"digits and a letter after the number", {"12", Place::kAtEnd, "3a4", "12", '5', "125"}},
            {"digits before the number", {"12", Place::kAtStart, "90", "9012", '3', "90312"}},
        };
        for (const Row& row : rows) {
            for (const Copied from : {Copied::kElsewhere, Copied::kHere}) {
                const std::string name = std::string(fieldName) + ": " + row.name +
                                         (from == Copied::kHere ? ", copied in Ladix" : ", copied elsewhere");
                SCOPED_TRACE(name);
                FieldPaste paste = row.paste;
                paste.from = from;
                testsupport::PasteIntoField(window, field, paste, keyboard_, "ladix field-paste " + name);
            }
        }
    }

    XKeyboard keyboard_;
    static inline testsupport::PtyHarness* pty_ = nullptr;
    static inline testsupport::ControllerEmulator* plc_ = nullptr;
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
    ASSERT_TRUE(PumpUntil([&] { return (panel = ShownWindow<online::CSimDlg>()) != nullptr; }))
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
