// The main frame's online commands as a person uses them, through the real
// event loop: the communication settings dialog opened from the menu, a
// change stored into "Ladix.INI" and the network page shown for the network
// link; the program read from the controller emulator over a
// pseudo-terminal into a new project, and the save question that stops a
// read of a modified project, and the verify's report of the steps that
// differ. Screenshots of the dialogs are saved. The network page, chosen
// with a click and the keyboard, shows its address fields whole and the
// toolkit has nothing to complain about.

#include "model/CommandStateTable.h"
#include "model/LadixDoc.h"
#include "model/LadixDocUi.h"
#include "online/gui/CommProgressDlg.h"
#include "online/gui/VerifyReportDlg.h"
#include "online/tests/ControllerProgram.h"
#include "platform/wx/WxText.h"
#include "seriallink/tests/SeriesProgram.h"
#include "testsupport/ControllerEmulator.h"
#include "testsupport/PtyHarness.h"
#include "testsupport/wx/XKeyboard.h"
#include "workbench/CommandTable.h"
#include "workbench/WorkbenchTexts.h"
#include "workbench/gui/CommSetDlg.h"
#include "workbench/gui/CommSetDtuDlg.h"
#include "workbench/gui/CommSetUartDlg.h"
#include "workbench/gui/tests/LadixGuiHarness.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

namespace workbench::gui {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What the process writes to its standard error while the object lives,
// where the toolkit reports what it finds wrong.
class StderrCapture {
public:
    explicit StderrCapture(const std::string& path) : path_(path)
    {
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (saved_ >= 0 && file >= 0)
            ::dup2(file, 2);
        if (file >= 0)
            ::close(file);
    }
    ~StderrCapture() { Stop(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Ends the capture; what was written.
    std::string Stop()
    {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, 2);
            ::close(saved_);
            saved_ = -1;
        }
        std::ifstream in(path_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string path_;
    int saved_ = -1;
};

// Ladix with every built program file (the series' link libraries too), so
// that transfers reach the controller.
class OnlineCommandsGui : public guitest::LadixGuiTest {
protected:
    static void SetUpTestSuite() { StartLadix({}, guitest::ProgramFiles::kAll); }

    void SetUp() override
    {
        hook_->messages.clear();
        hook_->answers.clear();
        hook_->whileShown = {};
    }

    // Saves what a dialog shows; true when a picture with content was written.
    static bool SaveScreenshot(wxWindow* window, const std::string& name)
    {
        return fs::file_size(Screenshot(*window, name)) > 500;
    }
    static std::string IniText()
    {
        std::ifstream in(Dir() + "Ladix.INI", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Choose(wxChoice* list, int entry)
    {
        list->SetSelection(entry);
        wxCommandEvent e(wxEVT_CHOICE, list->GetId());
        e.SetInt(entry);
        e.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(e);
    }
    static void Press(wxDialog* dialog, int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(dialog->FindWindow(id));
        dialog->FindWindow(id)->GetEventHandler()->ProcessEvent(click);
    }
};

TEST_F(OnlineCommandsGui, CommunicationSettingsChangedInTheDialogAreSavedToTheSettingsFile)
{
    EXPECT_NE(IniText().find("TIMEOUT=10000"), std::string::npos); // the defaults of a fresh folder
    bool seen = false;
    hook_->whileShown = [&](wxDialog* dialog) {
        auto* comm = dynamic_cast<CCommSetDlg*>(dialog);
        ASSERT_NE(comm, nullptr);
        seen = true;
        EXPECT_TRUE(comm->SerialPage()->IsShown());
        EXPECT_FALSE(comm->NetworkPage()->IsShown());
        auto* timeout = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(CCommSetDlg::kTimeoutId));
        ASSERT_NE(timeout, nullptr);
        EXPECT_EQ(timeout->GetValue(), "10000");
        timeout->SetValue("200000"); // above the limit
        Choose(dynamic_cast<wxChoice*>(dialog->FindWindow(CCommSetUartDlg::kPortId)), 2);
        Choose(dynamic_cast<wxChoice*>(dialog->FindWindow(CCommSetUartDlg::kBaudId)), 6);
        Choose(dynamic_cast<wxChoice*>(dialog->FindWindow(CCommSetUartDlg::kDataBitsId)), 1);
        EXPECT_TRUE(SaveScreenshot(dialog, "Ladix-comm-settings-serial"));
        testsupport::WxTestApp::ExpectSideMargins(*dialog);
        Press(dialog, wxID_OK);
    };
    Command(cmd::kCommSettings);
    ASSERT_TRUE(seen);
    const std::string ini = IniText();
    EXPECT_NE(ini.find("TIMEOUT=100000"), std::string::npos) << ini;
    EXPECT_NE(ini.find("PORT=3"), std::string::npos) << ini;
    EXPECT_NE(ini.find("BAUDRATE=115200"), std::string::npos) << ini;
    EXPECT_NE(ini.find("DATABIT=8"), std::string::npos) << ini;
    EXPECT_EQ(app_->Settings().GetCommTimeout(), 100000);
}

TEST_F(OnlineCommandsGui, TheNetworkLinkShowsItsPageAndCancelChangesNothing)
{
    const std::string before = IniText();
    const auto port = app_->Settings().GetPort(0);
    bool seen = false;
    wxTimer later;
    hook_->whileShown = [&](wxDialog* dialog) {
        auto* comm = dynamic_cast<CCommSetDlg*>(dialog);
        ASSERT_NE(comm, nullptr);
        seen = true;
        Choose(dynamic_cast<wxChoice*>(dialog->FindWindow(CCommSetDlg::kLinkTypeId)), 1);
        EXPECT_FALSE(comm->SerialPage()->IsShown());
        EXPECT_TRUE(comm->NetworkPage()->IsShown());
        Choose(dynamic_cast<wxChoice*>(dialog->FindWindow(CCommSetUartDlg::kPortId)), 9);
        // The page is painted by the dialog's own loop before it is taken.
        later.Bind(wxEVT_TIMER, [dialog](wxTimerEvent&) {
            EXPECT_TRUE(SaveScreenshot(dialog, "Ladix-comm-settings-network"));
            testsupport::WxTestApp::ExpectSideMargins(*dialog);
            Press(dialog, wxID_CANCEL);
        });
        later.StartOnce(300);
    };
    Command(cmd::kCommSettings);
    ASSERT_TRUE(seen);
    EXPECT_EQ(IniText(), before);
    EXPECT_EQ(app_->Settings().GetPort(0), port);
    EXPECT_EQ(app_->Settings().GetCommType(), 0);
}

TEST_F(OnlineCommandsGui, TheNetworkPageShowsItsAddressFieldsWholeAndTheToolkitDoesNotComplain)
{
    testsupport::XKeyboard keyboard;
    ASSERT_TRUE(keyboard.Ready()) << "the X server's test extension is needed by this test";
    StderrCapture errors(Dir() + "comm-settings-stderr.txt");
    bool seen = false;
    hook_->whileShown = [&](wxDialog* dialog) {
        auto* comm = dynamic_cast<CCommSetDlg*>(dialog);
        ASSERT_NE(comm, nullptr);
        seen = true;
        PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
        // The link type list opened with a click; the entry below, the
        // network link, taken with the keyboard.
        wxWindow* linkType = dialog->FindWindow(CCommSetDlg::kLinkTypeId);
        wxUIActionSimulator mouse;
        const wxRect r = linkType->GetScreenRect();
        mouse.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
        Pump(50ms);
        mouse.MouseClick();
        Pump(500ms);
        keyboard.TapKey(0xFF54); // Down
        Pump(200ms);
        keyboard.TapKey(testsupport::XKeyboard::kReturn);
        PumpUntil([comm] { return comm->NetworkPage()->IsShownOnScreen(); });
        Pump(300ms);
        EXPECT_TRUE(comm->NetworkPage()->IsShownOnScreen());
        for (int i = 0; i < 4; ++i) {
            auto* field = dynamic_cast<wxSpinCtrl*>(dialog->FindWindow(CCommSetDtuDlg::kAddressId + i * 10));
            ASSERT_NE(field, nullptr);
            EXPECT_GE(field->GetSize().x, field->GetBestSize().x) << "address field " << i;
            EXPECT_TRUE(field->IsShownOnScreen());
        }
        EXPECT_TRUE(SaveScreenshot(dialog, "Ladix-comm-settings-network-fields"));
        Press(dialog, wxID_CANCEL);
    };
    Command(cmd::kCommSettings);
    hook_->whileShown = {};
    const std::string written = errors.Stop();
    ASSERT_TRUE(seen);
    EXPECT_EQ(written.find("Gtk-CRITICAL"), std::string::npos) << written;
    EXPECT_EQ(written.find("Gtk-WARNING"), std::string::npos) << written;
}

TEST_F(OnlineCommandsGui, PortEntriesNameTheDeviceTheyReachWhenItIsThere)
{
    const std::string device = Dir() + "ttyUSB-adapter";
    std::ofstream(device).put('\n');
    // A link named in Chinese (串口1): the entry shows its name in GBK.
    const std::string named = Dir() + "\xE4\xB8\xB2\xE5\x8F\xA3" + "1";
    const std::string namedGbk = Dir() + "\xB4\xAE\xBF\xDA" + "1";
    std::ofstream(named).put('\n');
    struct Case {
        std::uint8_t port;
        std::string mapped; // the COM<n> variable, empty for none
        std::string label;
    };
    const Case cases[] = {
        {18, device, "COM18  (" + device + ")"},
        {19, Dir() + "no-such-device", "COM19"},
        {20, named, "COM20  (" + namedGbk + ")"},
    };
    for (const Case& c : cases) {
        const std::string name = "COM" + std::to_string(c.port);
        ::setenv(name.c_str(), c.mapped.c_str(), 1);
        EXPECT_EQ(CCommSetUartDlg::PortLabel(c.port), c.label);
        ::unsetenv(name.c_str());
    }
}

TEST_F(OnlineCommandsGui, AProgramIsReadIntoANewProjectThenVerifiedAgainstIt)
{
    // The controller on the port of the settings (the fresh default COM1
    // unless the test above changed it), holding a program.
    testsupport::PtyHarness pty;
    const std::uint8_t port = app_->Settings().GetPort(0);
    pty.MapAsCom(port);
    testsupport::ControllerEmulator plc;
    ASSERT_TRUE(plc.Start(pty));
    const auto program = seriallink::testing::EveryInstructionProgram(1, 10, 8000);
    ASSERT_TRUE(program.has_value());
    ASSERT_TRUE(online::testing::WriteIntoController(*program, {port, 115200, 2, 7, 1}, 3000));
    plc.SetPacing(115200); // long enough to see the dialog at work

    // Without a project the read uses the series last chosen (a fresh
    // folder's series 0 has no program-transfer library of its own).
    app_->Settings().SetInsSysCode(1);
    app_->Settings().SetPlcType(10);
    ASSERT_EQ(Frame()->ActiveDoc(), nullptr);
    bool shot = false;
    wxTimer snapshot;
    hook_->whileShown = [&](wxDialog* dialog) {
        ASSERT_NE(dynamic_cast<online::CCommProgressDlg*>(dialog), nullptr);
        snapshot.Bind(wxEVT_TIMER, [&, dialog](wxTimerEvent&) {
            shot = SaveScreenshot(dialog, "Ladix-plc-read-progress");
        });
        snapshot.StartOnce(600);
    };
    Command(cmd::kPlcRead);
    EXPECT_TRUE(shot);
    EXPECT_TRUE(hook_->messages.empty()) << hook_->messages.front();
    model::CLadixDoc* doc = Frame()->ActiveDoc();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetProgram().GetLineCount(), program->lines);
    EXPECT_EQ(doc->GetInsSys().GetPlcType(), 10);
    EXPECT_TRUE(doc->IsModelReady());

    // A modified project: the read asks to save it first; Cancel stops it.
    doc->GetCommandStates().SetModified(true);
    const auto frames = plc.FramesReceived();
    hook_->answers = {wxID_CANCEL};
    hook_->whileShown = [](wxDialog* dialog) {
        ADD_FAILURE() << "no transfer after Cancel";
        dialog->EndModal(wxID_CANCEL);
    };
    Command(cmd::kPlcRead);
    ASSERT_FALSE(hook_->messages.empty());
    EXPECT_EQ(hook_->messages.front(), texts::kAskSave);
    EXPECT_EQ(plc.FramesReceived(), frames);
    EXPECT_EQ(Frame()->ActiveDoc(), doc);

    // The verify of the project after its first line went: the report
    // lists the steps that differ.
    doc->GetCommandStates().SetModified(false);
    ASSERT_TRUE(doc->GetProgram().DeleteLines(0, 1, true));
    ASSERT_TRUE(UpdateOf(cmd::kPlcVerify).GetEnabled());
    int reportEntries = -1;
    bool reportShot = false;
    int jumpLine = -1;
    hook_->whileShown = [&](wxDialog* dialog) {
        if (auto* report = dynamic_cast<online::CVerifyReportDlg*>(dialog)) {
            auto* list = dynamic_cast<wxListBox*>(report->FindWindow(online::CVerifyReportDlg::kListId));
            reportEntries = static_cast<int>(list->GetCount());
            reportShot = SaveScreenshot(report, "Ladix-verify-report");
            testsupport::WxTestApp::ExpectSideMargins(*report);
            // A double-click on the second entry goes to its line in the
            // instruction list.
            ASSERT_GE(report->Mismatches().size(), 2u);
            jumpLine = report->Mismatches()[1].line;
            list->SetSelection(1);
            wxCommandEvent twice(wxEVT_LISTBOX_DCLICK, list->GetId());
            twice.SetInt(1);
            twice.SetEventObject(list);
            list->GetEventHandler()->ProcessEvent(twice);
            Press(report, wxID_CANCEL);
        }
    };
    Command(cmd::kPlcVerify);
    EXPECT_EQ(reportEntries, 32);
    EXPECT_TRUE(reportShot);
    ASSERT_GT(jumpLine, 0);
    EXPECT_EQ(Frame()->GetActiveViewKind(), model::ViewKind::kInsList);
    model::InsListViewOps* list = Frame()->FindInsListView();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetViewPosition().cursorLine, jumpLine);
    EXPECT_EQ(list->GetViewPosition().topLine, jumpLine);
    plc.Stop();
}

} // namespace
} // namespace workbench::gui
