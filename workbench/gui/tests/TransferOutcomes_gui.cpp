// How a program transfer ends for the user, against the controller
// emulator on a pseudo-terminal: the read, the verify and the write (from
// its settings dialog) run in the "PLC交互" dialog, and whatever ends them,
// a refused head, a controller that stops answering, a line that goes dead
// in the middle, a verify that finds differences, a running controller that
// refuses a write, is told once, by one message or the verify report, after
// the transfer's windows are gone.
// The main window runs under a window manager, as on a user's desktop;
// the messages show and are answered with Return, the report with a click
// on its button. Screenshots of the screen as each outcome shows are saved.

#include "model/LadixDoc.h"
#include "online/CommProgressTexts.h"
#include "online/gui/CommProgressDlg.h"
#include "online/gui/PLCDownlaodSetDlg.h"
#include "online/gui/VerifyReportDlg.h"
#include "online/tests/ControllerProgram.h"
#include "seriallink/tests/SeriesProgram.h"
#include "testsupport/ControllerEmulator.h"
#include "testsupport/PtyHarness.h"
#include "testsupport/wx/GtkWidgets.h"
#include "testsupport/wx/Poll.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/WindowManager.h"
#include "testsupport/wx/XKeyboard.h"
#include "workbench/CommandTable.h"
#include "workbench/gui/tests/LadixGuiHarness.h"

#include <chrono>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtk/gtk.h>

#include <wx/modalhook.h>
#include <wx/msgdlg.h>

namespace workbench::gui {
namespace {

using namespace std::chrono_literals;

// The titles of the program's windows the display shows as each message
// box or report is about to show, but the main window's: the windows the
// user would see it over; and the transfer dialogs that ran. Registered
// after the test's script, so it looks before the script answers.
class WindowsUnderTheOutcome : public wxModalDialogHook {
public:
    explicit WindowsUnderTheOutcome(wxWindow& main) : main_(main) { Register(); }
    ~WindowsUnderTheOutcome() override { Unregister(); }
    WindowsUnderTheOutcome(const WindowsUnderTheOutcome&) = delete;
    WindowsUnderTheOutcome& operator=(const WindowsUnderTheOutcome&) = delete;

    std::vector<std::vector<std::string>> seen; // one list per outcome, in order
    int transfers = 0;                          // "PLC交互" dialogs run

protected:
    int Enter(wxDialog* dialog) override
    {
        if (dynamic_cast<online::CCommProgressDlg*>(dialog) != nullptr)
            ++transfers;
        if (dynamic_cast<wxMessageDialog*>(dialog) == nullptr &&
            dynamic_cast<online::CVerifyReportDlg*>(dialog) == nullptr)
            return wxID_NONE;
        std::vector<std::string>& under = seen.emplace_back();
        for (wxWindow* window : wxTopLevelWindows) {
            if (window != &main_ && window != dialog && testsupport::WxTestApp::IsShownByTheDisplay(*window))
                under.push_back(std::string(window->GetLabel().utf8_str()));
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    wxWindow& main_;
};

// Ladix with its link libraries, under a window manager.
class TransferOutcomesGui : public guitest::LadixGuiTest {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(testsupport::WindowManager::StartForSuite()) << testsupport::WindowManager::kNeeded;
        StartLadix({}, guitest::ProgramFiles::kAll);
    }
    static void TearDownTestSuite()
    {
        EndLadix();
        testsupport::WindowManager::EndForSuite();
    }
    void SetUp() override
    {
        ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
        hook_->messages.clear();
        hook_->answers.clear();
        // A controller that stops answering is given up after a second.
        app_->Settings().SetCommTimeout(1000);
    }
    void TearDown() override
    {
        hook_->whileShown = {};
        hook_->messagesShow = false;
        if (model::CLadixDoc* doc = Frame()->ActiveDoc())
            doc->GetCommandStates().SetModified(false);
    }

    // What the screen shows now over the main window and the window `over`,
    // saved as <test output>/<name>.png; the file's path.
    static std::string ScreenWith(GtkWidget* over, const std::string& name)
    {
        wxRect area = Frame()->GetScreenRect();
        area.Union(testsupport::GtkScreenRect(over));
        area.Intersect(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
        return testsupport::WxTestApp::SaveImage(testsupport::GdkPicture(gdk_get_default_root_window(), area),
                                                 name);
    }

    testsupport::XKeyboard keyboard_;
};

// What ends the transfer, and what the user is then told: a message, or
// the verify report when `message` is null.
struct Outcome {
    const char* name;
    int command;
    bool programInController;
    bool silent;
    // Frames after the program is in the controller at which the line
    // goes dead (0: it stays up).
    std::size_t hangUpAt;
    const char* message;
    // The project's controller type, and whether the controller runs.
    const char* type = "LX1-32MR";
    bool running = false;
};

// A controller type of series 1 that cannot be stopped from the program.
constexpr char kTypeWithoutRunStop[] = "LX1-24MT \xbc\xf2\xd2\xd7\xd0\xcd"; // LX1-24MT 简易型

TEST_F(TransferOutcomesGui, TheOutcomeIsToldOnceAfterTheTransferWindowsHaveGone)
{
    const Outcome outcomes[] = {
        {"verify-bad-head", cmd::kPlcVerify, false, false, 0, online::texts::kBadHead},
        {"read-time-out", cmd::kPlcRead, false, true, 0, online::texts::kCommTimeout},
        {"read-line-hung-up", cmd::kPlcRead, true, false, 6, online::texts::kCommTimeout},
        {"verify-differences", cmd::kPlcVerify, true, false, 0, nullptr},
        {"write-time-out", cmd::kPlcWrite, false, true, 0, online::texts::kCommTimeout},
        {"write-refused-while-running", cmd::kPlcWrite, false, false, 0, online::texts::kNoWriteWhileRunning,
         kTypeWithoutRunStop, true},
    };
    const std::uint8_t port = app_->Settings().GetPort(0);
    for (const Outcome& c : outcomes) {
        SCOPED_TRACE(c.name);
        model::CLadixDoc* doc = NewProjectOf(1, c.type);
        ASSERT_NE(doc, nullptr);
        // Nothing to save before a read replaces the program.
        doc->GetCommandStates().SetModified(false);
        hook_->messages.clear();
        testsupport::PtyHarness pty;
        pty.MapAsCom(port);
        testsupport::ControllerEmulator plc;
        ASSERT_TRUE(plc.Start(pty));
        if (c.programInController) {
            const auto program =
                seriallink::testing::EveryInstructionProgram(1, 10, doc->GetProgram().GetCapacity());
            ASSERT_TRUE(program.has_value());
            ASSERT_TRUE(online::testing::WriteIntoController(*program, {port, 115200, 2, 7, 1}, 3000));
        }
        if (c.hangUpAt != 0) {
            plc.Stop();
            plc.HangUpAt(plc.FramesReceived() + c.hangUpAt, [&pty] { pty.HangUp(); });
            ASSERT_TRUE(plc.Start(pty));
        }
        plc.SetRunning(c.running);
        if (c.silent) {
            testsupport::EmulatorFaults faults;
            faults.silent = true;
            plc.SetFaults(faults);
        }
        const std::size_t framesBefore = plc.FramesReceived();

        // The dialogs work on their own; "开始写入" is clicked in the write
        // settings, and the report is looked at and closed with its button.
        bool started = false;
        bool reportClosed = false;
        std::string shot;
        hook_->whileShown = [&](wxDialog* dialog) {
            if (dynamic_cast<online::CCommProgressDlg*>(dialog) != nullptr) {
                return; // it runs on its own
            } else if (auto* settings = dynamic_cast<online::CPLCDownlaodSetDlg*>(dialog)) {
                ASSERT_TRUE(testsupport::WxTestApp::WaitUntilPlaced(*settings));
                testsupport::Click(*settings->FindWindow(wxID_OK));
                started = PumpUntil([settings] { return !settings->IsModal(); });
                if (settings->IsModal())
                    settings->EndModal(wxID_CANCEL);
            } else if (auto* report = dynamic_cast<online::CVerifyReportDlg*>(dialog)) {
                if (testsupport::WxTestApp::WaitUntilPlaced(*report)) {
                    Pump(300ms);
                    shot = ScreenWith(report->GetHandle(), std::string("Ladix-transfer-outcome-") + c.name);
                }
                testsupport::Click(*report->FindWindow(wxID_CANCEL));
                reportClosed = PumpUntil([report] { return !report->IsModal(); });
                if (report->IsModal())
                    report->EndModal(wxID_CANCEL);
            } else {
                ADD_FAILURE() << "an unexpected dialog: " << typeid(*dialog).name() << " \""
                              << dialog->GetTitle().utf8_str() << "\"";
                dialog->EndModal(wxID_CANCEL);
            }
        };
        // Each message shows as it does for a user; once it stands on the
        // screen it is taken in a picture and answered with one Return, once
        // it has the keyboard (a second press, on a busy machine, could find
        // the box gone and the keyboard back on the ladder). One the key does
        // not reach is ended after the wait limit (a failure).
        hook_->messagesShow = true;
        wxDialog* box = nullptr;
        std::chrono::steady_clock::time_point shownAt;
        bool pressed = false;
        bool forced = false;
        testsupport::Poll answer([&] {
            const auto now = std::chrono::steady_clock::now();
            if (hook_->shownBox != box) {
                box = hook_->shownBox;
                shownAt = now;
                pressed = false;
            }
            if (box == nullptr || !testsupport::WxTestApp::IsShownByTheDisplay(*box))
                return false;
            if (shot.empty() && now - shownAt > 500ms)
                shot = ScreenWith(box->GetHandle(), std::string("Ladix-transfer-outcome-") + c.name);
            if (!shot.empty() && !pressed && testsupport::KeyboardOn(*box)) {
                keyboard_.TapKey(testsupport::XKeyboard::kReturn);
                pressed = true;
            }
            if (now - shownAt > testsupport::WxTestApp::Limit(20000ms)) {
                gtk_dialog_response(GTK_DIALOG(box->GetHandle()), GTK_RESPONSE_OK);
                forced = true;
                shownAt = now;
            }
            return false;
        });
        WindowsUnderTheOutcome under(*Frame());
        Command(c.command);
        hook_->messagesShow = false;
        hook_->whileShown = {};

        if (c.command == cmd::kPlcWrite) {
            EXPECT_TRUE(started) << "开始写入 did not start the write";
        }
        EXPECT_EQ(under.transfers, 1) << "the transfer did not run in its dialog";
        EXPECT_GT(plc.FramesReceived(), framesBefore) << "nothing reached the controller";
        if (c.message != nullptr) {
            EXPECT_EQ(hook_->messages, std::vector<std::string>{c.message});
            EXPECT_FALSE(forced) << "Return did not reach the message";
        } else {
            EXPECT_TRUE(hook_->messages.empty()) << hook_->messages.front();
            EXPECT_TRUE(reportClosed) << "the report's button did not close it";
        }
        ASSERT_EQ(under.seen.size(), 1u) << "outcomes shown";
        std::string titles;
        for (const std::string& title : under.seen[0])
            titles += (titles.empty() ? "\"" : ", \"") + title + "\"";
        EXPECT_TRUE(under.seen[0].empty()) << "windows still shown under the outcome: " << titles;
        EXPECT_FALSE(shot.empty()) << "no picture of the outcome";
        plc.Stop();
    }
}

} // namespace
} // namespace workbench::gui
