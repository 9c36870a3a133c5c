// The main frame's online commands as a person uses them, through the real
// event loop: the communication settings dialog opened from the menu, a
// change stored into "Ladix.INI" and the network page shown for the network
// link; the program read from the controller emulator over a
// pseudo-terminal into a new project, and the save question that stops a
// read of a modified project, and the verify's report of the steps that
// differ. Screenshots of the dialogs are saved.

#include "model/LadixDoc.h"
#include "online/BlockLinkBinding.h"
#include "online/gui/CommProgressDlg.h"
#include "online/gui/VerifyReportDlg.h"
#include "platform/ProgramFolder.h"
#include "platform/wx/WxText.h"
#include "seriallink/LinkConstants.h"
#include "seriallink/tests/SeriesProgram.h"
#include "testsupport/ControllerEmulator.h"
#include "testsupport/PtyHarness.h"
#include "testsupport/TempFolder.h"
#include "workbench/CommandTable.h"
#include "workbench/WorkbenchTexts.h"
#include "workbench/gui/CommSetDlg.h"
#include "workbench/gui/CommSetDtuDlg.h"
#include "workbench/gui/CommSetUartDlg.h"
#include "workbench/gui/LadixApp.h"
#include "workbench/gui/MainFrame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

namespace workbench::gui {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Saves what a window shows as a PNG in the test output folder.
bool SaveScreenshot(wxWindow* window, const std::string& name)
{
    window->Update();
    wxClientDC client(window);
    const wxSize size = window->GetClientSize();
    wxBitmap shot(size);
    {
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
    }
    fs::create_directories(LADIX_TEST_OUTPUT_DIR);
    const std::string file = std::string(LADIX_TEST_OUTPUT_DIR) + "/" + name;
    return shot.SaveFile(platform::PathToWx(file), wxBITMAP_TYPE_PNG) && fs::file_size(file) > 500;
}

// Lets the communication and transfer dialogs run their own modal loops,
// where a test's action works on them; answers message boxes from a script.
class DialogScript : public wxModalDialogHook {
public:
    std::deque<int> answers; // message boxes, in order (default OK)
    std::vector<std::string> messages;
    std::function<void(wxDialog*)> onDialog; // run once the dialog's loop runs

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            messages.push_back(platform::WxToGbk(box->GetMessage()));
            if (answers.empty())
                return wxID_OK;
            const int a = answers.front();
            answers.pop_front();
            return a;
        }
        if (onDialog)
            dialog->CallAfter([this, dialog] { onDialog(dialog); });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

class OnlineCommandsGui : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A fresh program folder: the built program's files, no settings.
        folder_ = new testsupport::TempFolder;
        const std::string dir = folder_->Path() + "/";
        for (const auto& entry : fs::directory_iterator(LADIX_PROGRAM_DIR)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("Ladix.", 0) != 0)
                fs::create_symlink(entry.path(), dir + name);
        }
        fs::create_directories(dir + "home");
        ::setenv("HOME", (dir + "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (dir + "home/.config").c_str(), 1);
        platform::SetProgramFolder(dir);

        static int argc = 1;
        static char name[] = "Ladix";
        static char* argv[] = {name, nullptr};
        app_ = new CLadixApp;
        wxApp::SetInstance(app_);
        ASSERT_TRUE(wxEntryStart(argc, argv));
        loop_ = new wxGUIEventLoop;
        wxEventLoopBase::SetActive(loop_);
        ASSERT_TRUE(wxTheApp->CallOnInit());
        script_ = new DialogScript;
        script_->Register();
        Pump(200ms);
    }
    static void TearDownTestSuite()
    {
        script_->Unregister();
        delete script_;
        if (app_->MainFrame() != nullptr)
            app_->MainFrame()->Destroy();
        Pump(100ms);
        wxTheApp->OnExit();
        wxEventLoopBase::SetActive(nullptr);
        delete loop_;
        wxEntryCleanup();
        platform::SetProgramFolder({});
        delete folder_;
    }
    void SetUp() override
    {
        script_->messages.clear();
        script_->answers.clear();
        script_->onDialog = {};
    }

    static void Pump(std::chrono::milliseconds duration)
    {
        const auto end = std::chrono::steady_clock::now() + duration;
        do {
            while (loop_->Pending())
                loop_->Dispatch();
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
            std::this_thread::sleep_for(5ms);
        } while (std::chrono::steady_clock::now() < end);
    }
    // Sends a command as the menu does; a modal dialog it opens runs here.
    static void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, CMainFrame::WxIdOf(id));
        event.SetEventObject(Frame());
        Frame()->GetEventHandler()->ProcessEvent(event);
        Pump(50ms);
    }
    static CMainFrame* Frame() { return app_->MainFrame(); }
    static bool UpdateEnabled(int id)
    {
        wxUpdateUIEvent event(CMainFrame::WxIdOf(id));
        event.SetEventObject(Frame());
        Frame()->GetEventHandler()->ProcessEvent(event);
        return event.GetEnabled();
    }
    static std::string IniText()
    {
        std::ifstream in(folder_->Path() + "/Ladix.INI", std::ios::binary);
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

    static testsupport::TempFolder* folder_;
    static CLadixApp* app_;
    static DialogScript* script_;
    static wxGUIEventLoop* loop_;
};

testsupport::TempFolder* OnlineCommandsGui::folder_ = nullptr;
CLadixApp* OnlineCommandsGui::app_ = nullptr;
DialogScript* OnlineCommandsGui::script_ = nullptr;
wxGUIEventLoop* OnlineCommandsGui::loop_ = nullptr;

TEST_F(OnlineCommandsGui, CommunicationSettingsChangedInTheDialogAreSavedToTheSettingsFile)
{
    EXPECT_NE(IniText().find("TIMEOUT=10000"), std::string::npos); // the defaults of a fresh folder
    bool seen = false;
    script_->onDialog = [&](wxDialog* dialog) {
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
        EXPECT_TRUE(SaveScreenshot(dialog, "Ladix-comm-settings-serial.png"));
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
    script_->onDialog = [&](wxDialog* dialog) {
        auto* comm = dynamic_cast<CCommSetDlg*>(dialog);
        ASSERT_NE(comm, nullptr);
        seen = true;
        Choose(dynamic_cast<wxChoice*>(dialog->FindWindow(CCommSetDlg::kLinkTypeId)), 1);
        EXPECT_FALSE(comm->SerialPage()->IsShown());
        EXPECT_TRUE(comm->NetworkPage()->IsShown());
        Choose(dynamic_cast<wxChoice*>(dialog->FindWindow(CCommSetUartDlg::kPortId)), 9);
        // The page is painted by the dialog's own loop before it is taken.
        later.Bind(wxEVT_TIMER, [dialog](wxTimerEvent&) {
            EXPECT_TRUE(SaveScreenshot(dialog, "Ladix-comm-settings-network.png"));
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

TEST_F(OnlineCommandsGui, PortEntriesNameTheDeviceTheyReachWhenItIsThere)
{
    const std::string device = folder_->Path() + "/ttyUSB-adapter";
    std::ofstream(device).put('\n');
    struct Case {
        std::uint8_t port;
        std::string mapped; // the COM<n> variable, empty for none
        std::string label;
    };
    const Case cases[] = {
        {18, device, "COM18  (" + device + ")"},
        {19, folder_->Path() + "/no-such-device", "COM19"},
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
    {
        online::BlockLinkBinding writer;
        ASSERT_TRUE(writer.Bind(1, {port, 115200, 2, 7, 1}, 3000));
        writer.WriteM2ToPlc(program->image.data(), program->image.data() + 32, 0, program->usedSteps - 1, 0);
        std::uint8_t s = seriallink::status::kBusy;
        namespace status = seriallink::status;
        for (int i = 0; i < 30000; ++i) {
            s = writer.GetCommStatus();
            if (s != status::kBusy && s != status::kMakingPermanent && s != status::kServoCheck &&
                s >= status::kDone)
                break;
            std::this_thread::sleep_for(2ms);
        }
        ASSERT_EQ(s, seriallink::status::kDone);
    }
    plc.SetPacing(115200); // long enough to see the dialog at work

    // Without a project the read uses the series last chosen (a fresh
    // folder's series 0 has no program-transfer library of its own).
    app_->Settings().SetInsSysCode(1);
    app_->Settings().SetPlcType(10);
    ASSERT_EQ(Frame()->ActiveDoc(), nullptr);
    bool shot = false;
    wxTimer snapshot;
    script_->onDialog = [&](wxDialog* dialog) {
        ASSERT_NE(dynamic_cast<online::CCommProgressDlg*>(dialog), nullptr);
        snapshot.Bind(wxEVT_TIMER, [&, dialog](wxTimerEvent&) {
            shot = SaveScreenshot(dialog, "Ladix-plc-read-progress.png");
        });
        snapshot.StartOnce(600);
    };
    Command(cmd::kPlcRead);
    EXPECT_TRUE(shot);
    EXPECT_TRUE(script_->messages.empty()) << script_->messages.front();
    model::CLadixDoc* doc = Frame()->ActiveDoc();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetProgram().GetLineCount(), program->lines);
    EXPECT_EQ(doc->GetInsSys().GetPlcType(), 10);
    EXPECT_TRUE(doc->IsModelReady());

    // A modified project: the read asks to save it first; Cancel stops it.
    doc->GetCommandStates().SetModified(true);
    const auto frames = plc.FramesReceived();
    script_->answers = {wxID_CANCEL};
    script_->onDialog = [](wxDialog* dialog) {
        ADD_FAILURE() << "no transfer after Cancel";
        dialog->EndModal(wxID_CANCEL);
    };
    Command(cmd::kPlcRead);
    ASSERT_FALSE(script_->messages.empty());
    EXPECT_EQ(script_->messages.front(), texts::kAskSave);
    EXPECT_EQ(plc.FramesReceived(), frames);
    EXPECT_EQ(Frame()->ActiveDoc(), doc);

    // The verify of the project after its first line went: the report
    // lists the steps that differ.
    doc->GetCommandStates().SetModified(false);
    ASSERT_TRUE(doc->GetProgram().DeleteLines(0, 1, true));
    ASSERT_TRUE(UpdateEnabled(cmd::kPlcVerify));
    int reportEntries = -1;
    bool reportShot = false;
    script_->onDialog = [&](wxDialog* dialog) {
        if (auto* report = dynamic_cast<online::CVerifyReportDlg*>(dialog)) {
            reportEntries = static_cast<int>(
                dynamic_cast<wxListBox*>(report->FindWindow(online::CVerifyReportDlg::kListId))->GetCount());
            reportShot = SaveScreenshot(report, "Ladix-verify-report.png");
            Press(report, wxID_CANCEL);
        }
    };
    Command(cmd::kPlcVerify);
    EXPECT_EQ(reportEntries, 32);
    EXPECT_TRUE(reportShot);
    plc.Stop();
}

} // namespace
} // namespace workbench::gui
