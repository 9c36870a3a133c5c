// The online windows through the main frame with the controller emulator on
// the settings' port: closing a batch monitor's project frame stops the
// list it read through, and so does closing the ladder's frame while it
// monitors; RUN and STOP through the run/stop dialog each log
// one line, a port that cannot be opened logs nothing; Escape typed on the
// display's keyboard ends a request the controller holds up, and a program
// write's wait for the servo; a project whose series has no address-range
// file sends nothing to the controller and says why. The device monitor's
// keys and template menus, a right click on a batch row, and the monitors'
// selected rows read under their dialogs.

#include "model/LadixDoc.h"
#include "model/LadixDocTexts.h"
#include "online/CommProgressTexts.h"
#include "online/Monitor.h"
#include "online/OnlineTexts.h"
#include "online/RunStopSession.h"
#include "online/gui/BatchResMonitorView.h"
#include "online/gui/ChangeResValueDlg.h"
#include "online/gui/CommProgressDlg.h"
#include "online/gui/PLCDownlaodSetDlg.h"
#include "online/gui/ResLoginDlg.h"
#include "online/gui/ResMonitorView.h"
#include "online/gui/SimDisableInsDlg.h"
#include "online/gui/StatusCommDlg.h"
#include "platform/DynamicLibrary.h"
#include "seriallink/GeneralLinkApi.h"
#include "seriallink/LinkConstants.h"
#include "testsupport/ControllerEmulator.h"
#include "testsupport/PtyHarness.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/wx/GtkWidgets.h"
#include "testsupport/wx/Poll.h"
#include "testsupport/wx/ShownCell.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/WindowManager.h"
#include "testsupport/wx/XKeyboard.h"
#include "tools/gui/FuncLadderDlg.h"
#include "tools/gui/ProParaDlg.h"
#include "workbench/CommandTable.h"
#include "workbench/gui/LadixDocument.h"
#include "workbench/gui/LadixView.h"
#include "workbench/gui/ResRemarkListView.h"
#include "workbench/gui/ResUsedListDlg.h"
#include "workbench/gui/tests/LadixGuiHarness.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

namespace workbench::gui {
namespace {

using namespace std::chrono_literals;

class OnlineFramesGui : public guitest::LadixGuiTest {
protected:
    static void SetUpTestSuite() { StartLadix({}, guitest::ProgramFiles::kAll); }

    void SetUp() override
    {
        hook_->messages.clear();
        hook_->answers.clear();
        // Dialogs other than message boxes run on their own until they end.
        hook_->whileShown = [](wxDialog*) {};
        pty.MapAsCom(app_->Settings().GetPort(0));
        ASSERT_TRUE(plc.Start(pty));
    }

    // A new project with its monitor engine and its ladder view.
    struct LadderProject {
        model::CLadixDoc* doc = nullptr;
        online::CMonitor* engine = nullptr;
        CLadixView* ladder = nullptr;
    };
    // Fails the test at once when the project, its engine or its ladder
    // view is missing (call it through ASSERT_NO_FATAL_FAILURE).
    static void OpenLadderProject(LadderProject& project)
    {
        model::CLadixDoc* doc = NewProject();
        ASSERT_NE(doc, nullptr);
        project = {doc, dynamic_cast<online::CMonitor*>(&doc->GetMonitor()), FindView<CLadixView>(Frame())};
        ASSERT_NE(project.engine, nullptr);
        ASSERT_NE(project.ladder, nullptr);
    }
    void TearDown() override
    {
        hook_->whileShown = {};
        plc.Stop();
    }

    // A new project of series 1, controller type 10.
    static model::CLadixDoc* NewProject()
    {
        model::CLadixDoc* doc = NewProjectOf(1, "LX1-32MR");
        if (doc != nullptr) {
            EXPECT_EQ(doc->GetInsSys().GetPlcType(), 10);
        }
        return doc;
    }

    // How often the operation log holds `entry`.
    static int LogCount(const char* entry)
    {
        std::ifstream in(app_->Settings().GetLogPath(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        int count = 0;
        for (auto at = text.find(entry); at != std::string::npos; at = text.find(entry, at + 1))
            ++count;
        return count;
    }

    // What one run/stop dialog showed before the script closed it.
    struct RunStopSeen {
        std::vector<std::uint8_t> codes; // each display code once, in order
        std::vector<int> icons;
        std::string text; // GBK
        bool closeWasEnabled = false;
        bool closed = false;
    };

    // Answers the run/stop dialog as a person does: waits, with the dialog's
    // own loop running, until the request has ended and "关闭" is enabled,
    // then presses it. A dialog that never gets there is closed with Escape
    // after the limit, which the test reports.
    void ScriptRunStopDialog(std::vector<RunStopSeen>& seen, const std::string& screenshot)
    {
        hook_->whileShown = [this, &seen, screenshot](wxDialog* dialog) {
            auto* runStop = dynamic_cast<online::CStatusCommDlg*>(dialog);
            if (runStop == nullptr) {
                ADD_FAILURE() << "another dialog than the run/stop dialog";
                dialog->EndModal(wxID_CANCEL);
                return;
            }
            RunStopSeen& now = seen.emplace_back();
            auto note = [&] {
                const std::uint8_t code = runStop->Session().DisplayCode();
                if (now.codes.empty() || now.codes.back() != code)
                    now.codes.push_back(code);
                if (now.icons.empty() || now.icons.back() != runStop->IconShown())
                    now.icons.push_back(runStop->IconShown());
                return runStop->Session().CloseEnabled();
            };
            now.closeWasEnabled = PumpUntil(note, 15000ms);
            now.text = platform::WxToGbk(runStop->FindWindow(online::CStatusCommDlg::kTextId)->GetLabel());
            if (!screenshot.empty())
                Screenshot(*runStop, screenshot);
            if (now.closeWasEnabled && runStop->CloseButton()->IsEnabled()) {
                wxCommandEvent click(wxEVT_BUTTON, runStop->CloseButton()->GetId());
                click.SetEventObject(runStop->CloseButton());
                runStop->CloseButton()->GetEventHandler()->ProcessEvent(click);
            } else {
                TypeOn(*runStop, testsupport::XKeyboard::kEscape);
                if (!PumpUntil([&] { return !runStop->IsModal(); })) {
                    ADD_FAILURE() << "Escape did not close the run/stop dialog";
                    runStop->Close(true);
                }
            }
            now.closed = true;
        };
    }

    // Sends the command and runs the loop until its dialog was shown and
    // closed; the frame's handling after the dialog has run by then, as it
    // runs in the same timer event.
    static void RunStopCommand(int id, std::vector<RunStopSeen>& seen)
    {
        const std::size_t before = seen.size();
        Command(id);
        EXPECT_TRUE(PumpUntil([&] { return seen.size() > before && seen.back().closed; }, 20000ms))
            << "the run/stop dialog was not shown or not closed";
    }

    // Keys as the keyboard sends them: to the window under the pointer, and
    // there to its focused control.
    static void Keys(wxWindow& window, const std::function<void(wxUIActionSimulator&)>& press)
    {
        wxUIActionSimulator sim;
        const wxRect r = window.GetScreenRect();
        sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
        Pump(30ms);
        press(sim);
        Pump(60ms);
    }
    // A key of the display's keyboard with the pointer over the window:
    // without a window manager the key goes to the window under the
    // pointer, with one to the window it activated; there it goes to the
    // focused control, if any.
    void TypeOn(wxWindow& window, unsigned long keysym)
    {
        wxUIActionSimulator pointer;
        const wxRect r = window.GetScreenRect();
        pointer.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
        testsupport::WxTestApp::DispatchDisplayEvents();
        keyboard.TapKey(keysym);
    }

    // Where a person clicks a window: its middle, or a point of its client
    // area; on the screen.
    static wxPoint ScreenPoint(wxWindow& window, std::optional<wxPoint> at = std::nullopt)
    {
        return window.ClientToScreen(
            at ? *at : wxPoint(window.GetClientSize().x / 2, window.GetClientSize().y / 2));
    }
    // A click of the mouse's left button there.
    static void ClickOn(wxWindow& window, std::optional<wxPoint> at = std::nullopt)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(ScreenPoint(window, at));
        Pump(30ms);
        sim.MouseClick();
        Pump(60ms);
    }
    // A click on a cell of the grid.
    static void ClickCell(wxGrid& grid, int row, int col)
    {
        testsupport::ClickCell(grid, row, col);
        Pump(60ms);
    }
    // Clicks a button of the window that pops a menu up, and runs `inMenu`
    // once the menu is on the screen, from inside the menu's own loop.
    static void ClickMenuButton(wxWindow& owner, int id, const std::function<void(wxMenu&)>& inMenu)
    {
        bool opened = false;
        const auto onOpen = [&opened, inMenu](wxMenuEvent& event) {
            event.Skip();
            if (opened)
                return;
            opened = true;
            // The menu runs a loop of its own until it closes: what the user
            // does there is done from inside it.
            wxMenu* menu = event.GetMenu();
            wxTheApp->CallAfter([menu, inMenu] { inMenu(*menu); });
        };
        owner.Bind(wxEVT_MENU_OPEN, onOpen);
        ClickOn(*owner.FindWindow(id));
        EXPECT_TRUE(PumpUntil([&opened] { return opened; })) << "no menu opened";
        owner.Unbind(wxEVT_MENU_OPEN, onOpen);
        Pump(60ms);
    }
    // The same, answering the menu with the keys.
    static void ClickMenuButton(wxWindow& owner, int id, const std::vector<int>& keys)
    {
        ClickMenuButton(owner, id, [keys](wxMenu&) {
            wxUIActionSimulator sim;
            for (int key : keys)
                sim.Char(key);
        });
    }

    // The keys that choose a pop-up menu's first item.
    static inline const std::vector<int> kFirstItem = {WXK_DOWN, WXK_RETURN};

    // A new project with its monitor engine and its device monitor view.
    struct DeviceMonitorProject {
        model::CLadixDoc* doc = nullptr;
        online::CMonitor* engine = nullptr;
        online::CResMonitorView* view = nullptr;
    };
    // Fails the test at once when the project, its engine or the view is
    // missing (call it through ASSERT_NO_FATAL_FAILURE).
    static void OpenDeviceMonitor(DeviceMonitorProject& project)
    {
        model::CLadixDoc* doc = NewProject();
        ASSERT_NE(doc, nullptr);
        project.doc = doc;
        project.engine = dynamic_cast<online::CMonitor*>(&doc->GetMonitor());
        ASSERT_NE(project.engine, nullptr);
        Command(cmd::kDeviceMonitor);
        project.view = FindView<online::CResMonitorView>(Frame());
        ASSERT_NE(project.view, nullptr);
    }
    // What the registration dialog held when a key opened it.
    struct Registration {
        bool shown = false;
        std::string name; // GBK
        long caret = -1;
    };
    // Runs `type`, whose key should open the registration dialog; there
    // types `rest` and Enter, or cancels the dialog when `rest` is null.
    static Registration RegistrationBy(const std::function<void()>& type, const char* rest = nullptr)
    {
        Registration seen;
        hook_->whileShown = [&seen, rest](wxDialog* dialog) {
            auto* login = Expected<online::CResLoginDlg>(dialog);
            if (login == nullptr)
                return;
            seen.shown = true;
            seen.name = platform::WxToGbk(login->NameEdit()->GetValue());
            seen.caret = login->NameEdit()->GetInsertionPoint();
            if (rest == nullptr) {
                login->EndModal(wxID_CANCEL);
                return;
            }
            Keys(*login, [rest](wxUIActionSimulator& sim) {
                sim.Text(rest);
                sim.Char(WXK_RETURN);
            });
            Ended(login);
        };
        type();
        PumpUntil([&seen] { return seen.shown; });
        hook_->whileShown = [](wxDialog*) {};
        return seen;
    }

    // A new project's batch monitor view, just opened; null when it did not
    // open.
    static online::CBatchResMonitorView* OpenBatchView()
    {
        if (NewProject() == nullptr)
            return nullptr;
        Command(cmd::kBatchMonitor);
        return FindView<online::CBatchResMonitorView>(Frame());
    }
    // Types the name over the batch view's name edit, where the keyboard is,
    // and starts it with Enter.
    static void StartBatch(online::CBatchResMonitorView& view, const char* name)
    {
        Keys(*view.NameEdit(), [name](wxUIActionSimulator& sim) {
            // The text is selected from its end.
            sim.Char(WXK_END);
            sim.Char(WXK_HOME, wxMOD_SHIFT);
            sim.Text(name);
            sim.Char(WXK_RETURN);
        });
    }
    // The data rows the batch grid shows, whole or in part: first and count.
    static std::pair<int, int> RowsShown(online::CBatchResMonitorView& view)
    {
        const int rowHeight = view.Grid()->GetDefaultRowSize();
        const int height = view.Grid()->GetGridWindow()->GetClientSize().y;
        return {static_cast<int>(view.FirstRowInView()), (height + rowHeight - 1) / rowHeight};
    }

    // The descriptors this process holds open on the line's terminal: the
    // harness keeps one of its own, a library that opened the port another.
    int PortHandles() const
    {
        namespace fs = std::filesystem;
        int count = 0;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator("/proc/self/fd", error)) {
            std::error_code unreadable;
            if (fs::read_symlink(entry.path(), unreadable) == pty.SlavePath())
                ++count;
        }
        return count;
    }
    // Whether the run/stop library of series 1 is mapped into the process.
    static bool RunStopLibraryLoaded()
    {
        std::ifstream maps("/proc/self/maps");
        std::string line;
        while (std::getline(maps, line)) {
            if (line.find("/Serlo12.") != std::string::npos)
                return true;
        }
        return false;
    }

    // What one run/stop dialog showed while the controller held its request
    // up, and what Enter and Escape did then.
    struct HeldUpSeen {
        bool heldUp = false;    // the request reached the controller and was waiting
        bool outlasted = true;  // still waiting, as shown, once `outlast` had passed
        bool linkInUse = false; // meanwhile: the port open, the library loaded
        std::string text;       // GBK
        int icon = 0;
        bool openAfterEnter = false;
        bool closedByEscape = false;
        std::uint8_t codeAtClose = 0;
        bool closeEnabledAtClose = true;
        bool ended = false;
    };

    // Sends the run or stop command; in its dialog waits until the request
    // has reached the controller and the dialog shows `waiting`, presses
    // Enter, then Escape. A dialog Escape leaves open is closed as its
    // window is.
    HeldUpSeen EscapeWhileHeldUp(int id, std::uint8_t waiting, const std::string& screenshot,
                                 std::chrono::milliseconds outlast = 0ms)
    {
        HeldUpSeen seen;
        const int portsBefore = PortHandles();
        const std::size_t framesBefore = plc.FramesReceived();
        hook_->whileShown = [&](wxDialog* dialog) {
            auto* runStop = Expected<online::CStatusCommDlg>(dialog);
            if (runStop == nullptr) {
                seen.ended = true;
                return;
            }
            seen.heldUp = PumpUntil([&] {
                return plc.FramesReceived() > framesBefore && runStop->Session().DisplayCode() == waiting;
            });
            seen.linkInUse = PortHandles() == portsBefore + 1 && RunStopLibraryLoaded();
            if (outlast > 0ms) {
                Pump(outlast);
                seen.outlasted = runStop->IsModal() && runStop->Session().DisplayCode() == waiting;
            }
            seen.text = platform::WxToGbk(runStop->FindWindow(online::CStatusCommDlg::kTextId)->GetLabel());
            seen.icon = runStop->IconShown();
            Screenshot(*runStop, screenshot);
            TypeOn(*runStop, testsupport::XKeyboard::kReturn);
            testsupport::WxTestApp::DispatchDisplayEvents();
            seen.openAfterEnter = runStop->IsModal();
            TypeOn(*runStop, testsupport::XKeyboard::kEscape);
            seen.closedByEscape = PumpUntil([&] { return !runStop->IsModal(); });
            seen.codeAtClose = runStop->Session().DisplayCode();
            seen.closeEnabledAtClose = runStop->Session().CloseEnabled();
            if (runStop->IsModal())
                runStop->Close(true);
            seen.ended = true;
        };
        Command(id);
        EXPECT_TRUE(PumpUntil([&] { return seen.ended; })) << "the run/stop dialog was not shown";
        hook_->whileShown = [](wxDialog*) {};
        return seen;
    }

    // The dialog shown as the class the test waits for; any other is a
    // failure and ends with Cancel.
    template <class Dialog>
    static Dialog* Expected(wxDialog* dialog)
    {
        auto* expected = dynamic_cast<Dialog*>(dialog);
        if (expected == nullptr) {
            ADD_FAILURE() << "another dialog than the one expected";
            dialog->EndModal(wxID_CANCEL);
        }
        return expected;
    }
    // The status of the very link library the engine binds, the series 1
    // general link (255 while it waits for an answer).
    static std::uint8_t LinkStatus()
    {
        platform::DynamicLibrary link;
        if (link.Load(Dir() + "dll/Serlo11.so") != platform::DynamicLibrary::Result::Ok)
            return 0;
        const auto status = link.Function<seriallink::api::GetCommStatusFn>("GetCommStatus");
        return status != nullptr ? status() : 0;
    }
    // Runs the loop until no frame to the controller can be on its way, so
    // that a frame the controller counts afterwards was sent afterwards: no
    // tick works on the lists, the link library sends nothing more (it has
    // had the answer to its last request, or its port is closed), and the
    // controller has taken everything on the line.
    void WaitUntilNoFrameInFlight(online::CMonitor& engine)
    {
        engine.WaitTickIdle();
        EXPECT_TRUE(PumpUntil([this] {
            return LinkStatus() != seriallink::status::kBusy || !pty.SlaveHeld();
        })) << "the link library still waits for an answer on its open port";
        ASSERT_TRUE(plc.TakeTheLineUpToHere(pty, testsupport::WxTestApp::Limit(20s)));
    }
    // The frames of the program's the controller has taken once it has taken
    // the line up to here: a frame sent before the call is among them, even
    // one still on its way along a slow line. The test's own frames, which
    // take the line, are not counted.
    std::size_t ProgramFramesTaken()
    {
        EXPECT_TRUE(plc.TakeTheLineUpToHere(pty, testsupport::WxTestApp::Limit(20s)))
            << "the controller did not take the line";
        return plc.FramesReceived() - plc.BadFrames();
    }
    // A slow line, and a request on its way along it: the link library has
    // sent it and waits for its answer, and the controller has not taken it
    // whole yet (it has answered every frame it counted).
    void RequestOnItsWayAlongASlowLine()
    {
        plc.SetPacing(kSlowLineBaud);
        ASSERT_TRUE(plc.WaitForReplies(plc.RepliesSent() + 1, 5s)) << "the engine does not read";
        ASSERT_TRUE(PumpUntil([this] {
            const std::size_t frames = plc.FramesReceived();
            const bool waiting = LinkStatus() == seriallink::status::kBusy;
            return waiting && plc.RepliesSent() == frames && plc.FramesReceived() == frames;
        })) << "no request was seen on its way";
    }
    static constexpr std::int32_t kSlowLineBaud = 600;

    // Runs the loop until the modal dialog ended; a dialog still open after
    // the limit is ended with Cancel, and false is returned.
    static bool Ended(wxDialog* dialog, std::chrono::milliseconds limit = 2000ms)
    {
        if (PumpUntil([dialog] { return !dialog->IsModal(); }, limit))
            return true;
        dialog->EndModal(wxID_CANCEL);
        return false;
    }

    testsupport::PtyHarness pty;
    testsupport::ControllerEmulator plc;
    testsupport::XKeyboard keyboard;
};

TEST_F(OnlineFramesGui, ClosingTheBatchMonitorsFrameStopsItsList)
{
    model::CLadixDoc* doc = NewProject();
    ASSERT_NE(doc, nullptr);
    auto* engine = dynamic_cast<online::CMonitor*>(&doc->GetMonitor());
    ASSERT_NE(engine, nullptr);
    plc.SetWord(testsupport::EmulatorSpace::Data, 0x4000, 4321); // D0

    Command(cmd::kBatchMonitor);
    auto* view = FindView<online::CBatchResMonitorView>(Frame());
    ASSERT_NE(view, nullptr);
    view->NameEdit()->SetValue("D0");
    wxCommandEvent start(wxEVT_BUTTON, online::CBatchResMonitorView::kStartId);
    start.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(start);
    ASSERT_TRUE(PumpUntil([&] { return view->Grid()->GetCellValue(0, 2) == "4321"; }))
        << "the batch view never showed the controller's value";
    ASSERT_TRUE(engine->IsListActive(online::BatchMonitorEditor::kList));
    Screenshot(*Frame(), "Ladix-batch-monitor-before-close");

    ASSERT_NO_FATAL_FAILURE(RequestOnItsWayAlongASlowLine());
    Frame()->CloseFrameOf(view);
    // The frame goes once the button's event has ended.
    PumpUntil([&] { return Frame()->FindBatchMonitorView() == nullptr; });
    EXPECT_FALSE(engine->IsListActive(online::BatchMonitorEditor::kList));
    EXPECT_EQ(Frame()->FindBatchMonitorView(), nullptr);
    EXPECT_EQ(FindView<online::CBatchResMonitorView>(Frame()), nullptr);
    // Nothing is read for the closed view any more.
    ASSERT_NO_FATAL_FAILURE(WaitUntilNoFrameInFlight(*engine));
    const std::size_t frames = plc.FramesReceived() - plc.BadFrames();
    Pump(300ms);
    EXPECT_EQ(ProgramFramesTaken(), frames) << "the engine still reads for the closed batch view";
}

TEST_F(OnlineFramesGui, ClosingTheLadderFrameWhileMonitoringStopsItsList)
{
    LadderProject project;
    ASSERT_NO_FATAL_FAILURE(OpenLadderProject(project));
    model::CLadixDoc* doc = project.doc;
    online::CMonitor* engine = project.engine;
    CLadixView* ladder = project.ladder;
    Command(cmd::kStartMonitor);
    ASSERT_TRUE(engine->IsListActive(model::MonitorEngine::kLadderList));
    ASSERT_TRUE(PumpUntil([&] { return plc.FramesReceived() > 0; })) << "the ladder monitor never read";
    // A second view keeps the project open when the ladder's frame goes.
    ASSERT_TRUE(Frame()->Has(Window::kInsListView));
    Frame()->SwitchView(Window::kInsListView);
    ASSERT_EQ(Frame()->CountViews(), 2);

    ASSERT_NO_FATAL_FAILURE(RequestOnItsWayAlongASlowLine());
    Frame()->CloseFrameOf(ladder);
    ASSERT_TRUE(PumpUntil([&] { return FindView<CLadixView>(Frame()) == nullptr; }));
    EXPECT_EQ(Frame()->ActiveDoc(), doc);
    EXPECT_FALSE(engine->IsListActive(model::MonitorEngine::kLadderList));
    ASSERT_NO_FATAL_FAILURE(WaitUntilNoFrameInFlight(*engine));
    const std::size_t frames = plc.FramesReceived() - plc.BadFrames();
    Pump(300ms);
    EXPECT_EQ(ProgramFramesTaken(), frames) << "the engine still reads for the closed ladder view";
}

TEST_F(OnlineFramesGui, RunAndStopThroughTheFrameLogOnlyAConfirmedSwitch)
{
    model::CLadixDoc* doc = NewProject();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(LogCount(model::texts::kLogPlcRun), 0);
    ASSERT_EQ(LogCount(model::texts::kLogPlcStop), 0);
    std::vector<RunStopSeen> seen;

    ScriptRunStopDialog(seen, "Ladix-run-done");
    RunStopCommand(cmd::kPlcRun, seen);
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_TRUE(seen[0].closeWasEnabled) << "the run request never ended";
    EXPECT_EQ(seen[0].codes.back(), online::RunStopDisplay::kRunDone);
    EXPECT_EQ(seen[0].icons.back(), online::RunStopIcon::kSuccess);
    EXPECT_EQ(seen[0].text, online::texts::kRunDone);
    EXPECT_TRUE(plc.IsControllerRunning());
    EXPECT_EQ(LogCount(model::texts::kLogPlcRun), 1);
    EXPECT_EQ(LogCount(model::texts::kLogPlcStop), 0);

    // The controller waits for its servo block before it reports the stop.
    plc.SetServoReadsUntilFreeStop(3);
    ScriptRunStopDialog(seen, "Ladix-stop-done");
    RunStopCommand(cmd::kPlcStop, seen);
    ASSERT_EQ(seen.size(), 2U);
    EXPECT_TRUE(seen[1].closeWasEnabled) << "the stop request never ended";
    EXPECT_NE(std::find(seen[1].codes.begin(), seen[1].codes.end(), online::RunStopDisplay::kServoCheck),
              seen[1].codes.end())
        << "the servo wait was shown meanwhile";
    EXPECT_NE(std::find(seen[1].icons.begin(), seen[1].icons.end(), online::RunStopIcon::kWorking),
              seen[1].icons.end());
    EXPECT_EQ(seen[1].codes.back(), online::RunStopDisplay::kStopDone);
    EXPECT_EQ(seen[1].text, online::texts::kStopDone);
    EXPECT_FALSE(plc.IsControllerRunning());
    EXPECT_EQ(LogCount(model::texts::kLogPlcRun), 1);
    EXPECT_EQ(LogCount(model::texts::kLogPlcStop), 1);

    // A port that cannot be opened: the dialog says so, the log is unchanged.
    {
        const testsupport::ScopedEnv nowhere("COM" + std::to_string(app_->Settings().GetPort(0)),
                                             Dir() + "no-such-port");
        ScriptRunStopDialog(seen, "Ladix-run-no-port");
        RunStopCommand(cmd::kPlcRun, seen);
    }
    ASSERT_EQ(seen.size(), 3U);
    EXPECT_EQ(seen[2].codes.back(), online::RunStopDisplay::kNotBound);
    EXPECT_EQ(seen[2].icons.back(), online::RunStopIcon::kFailure);
    EXPECT_EQ(seen[2].text, online::texts::kRunStopNoPort);
    EXPECT_FALSE(plc.IsControllerRunning());
    EXPECT_EQ(LogCount(model::texts::kLogPlcRun), 1);
    EXPECT_EQ(LogCount(model::texts::kLogPlcStop), 1);
}

// A request the controller holds up (a STOP while its servo block never
// stops freely, a RUN on a line that stays silent) keeps "关闭" disabled and
// Enter does nothing; Escape typed on the keyboard ends it at once, as the
// window's close does: the port is closed and the library freed before the
// dialog goes. The stop the controller took before its servo wait is
// logged; the run that never reached it is not. So with and without a
// window manager.
TEST_F(OnlineFramesGui, EscapeEndsARunOrStopRequestTheControllerHoldsUp)
{
    ASSERT_TRUE(keyboard.Ready()) << "the X server's test extension is needed by this test";
    ASSERT_NE(NewProject(), nullptr);
    struct Case {
        const char* name;
        int command;
        std::uint8_t waiting; // the display code meanwhile
        const char* text;
        std::function<void(testsupport::ControllerEmulator&)> holdUp;
        // Still waiting after this long: an axis that coasts keeps the
        // servo text up past any time-out.
        std::chrono::milliseconds outlast;
        int stopsLogged;
    };
    const Case cases[] = {
        {"stop-servo", cmd::kPlcStop, online::RunStopDisplay::kServoCheck, online::texts::kRunStopServo,
         [](testsupport::ControllerEmulator& peer) {
             peer.SetRunning(true);
             peer.SetServoReadsUntilFreeStop(-1);
         },
         6500ms, 1},
        {"run-silent", cmd::kPlcRun, online::RunStopDisplay::kNone, online::texts::kRunWorking,
         [](testsupport::ControllerEmulator& peer) {
             testsupport::EmulatorFaults cut;
             cut.silent = true;
             peer.SetFaults(cut);
         },
         0ms, 0},
    };
    const int timeout = app_->Settings().GetCommTimeout();
    const int ports = PortHandles();
    const int runLogs = LogCount(model::texts::kLogPlcRun);

    for (const bool managed : {false, true}) {
        std::optional<testsupport::WindowManager> manager;
        if (managed) {
            manager.emplace();
            ASSERT_TRUE(manager->Started()) << testsupport::WindowManager::kNeeded;
        }
        for (const Case& c : cases) {
            const std::string name = std::string(c.name) + (managed ? "-managed" : "");
            SCOPED_TRACE(name);
            const int stopLogs = LogCount(model::texts::kLogPlcStop);
            c.holdUp(plc);
            // Three time-outs fit into a wait the servo outlasts. Two
            // seconds each, not the least the setting takes: every servo
            // read must be answered within one, and on a loaded machine a
            // reply handed over byte by byte can take a second.
            app_->Settings().SetCommTimeout(c.outlast > 0ms ? 2000 : timeout);
            const HeldUpSeen seen =
                EscapeWhileHeldUp(c.command, c.waiting, "Ladix-escape-" + name, c.outlast);
            EXPECT_TRUE(seen.heldUp) << "the request was never held up";
            EXPECT_TRUE(seen.outlasted) << "the wait ended before the user ended it";
            EXPECT_TRUE(seen.linkInUse) << "the port or the library was not in use meanwhile";
            EXPECT_EQ(seen.text, c.text);
            EXPECT_EQ(seen.icon, online::RunStopIcon::kWorking);
            EXPECT_TRUE(seen.openAfterEnter) << "Enter closed the dialog while the request ran";
            EXPECT_TRUE(seen.closedByEscape) << "Escape did not close the dialog";
            EXPECT_EQ(seen.codeAtClose, c.waiting) << "the dialog closed only after the request ended";
            EXPECT_FALSE(seen.closeEnabledAtClose);
            EXPECT_EQ(PortHandles(), ports) << "the port was left open";
            EXPECT_FALSE(RunStopLibraryLoaded()) << "the library was not freed";
            EXPECT_EQ(LogCount(model::texts::kLogPlcRun), runLogs);
            EXPECT_EQ(LogCount(model::texts::kLogPlcStop), stopLogs + c.stopsLogged);
            plc.SetFaults({});
            plc.SetServoReadsUntilFreeStop(0);
        }
    }
    app_->Settings().SetCommTimeout(timeout);
}

// A program write to a running controller whose servo keeps moving: after
// Yes to the stop the write waits with the servo text and "中断" enabled
// again, and Escape typed on the keyboard presses it, before any of the
// program goes. The stop the controller took is logged all the same. So
// with and without a window manager.
TEST_F(OnlineFramesGui, EscapeGivesUpAWritesWaitForTheServo)
{
    ASSERT_TRUE(keyboard.Ready()) << "the X server's test extension is needed by this test";
    ASSERT_NE(NewProject(), nullptr);
    const std::string writeLog = "[PLC] \xd0\xb4\xc8\xeb"; // [PLC] 写入
    const auto limit =
        testsupport::WxTestApp::Limit(std::chrono::milliseconds(testsupport::WxTestApp::kLeastLimitMs));

    for (const bool managed : {false, true}) {
        std::optional<testsupport::WindowManager> manager;
        if (managed) {
            manager.emplace();
            ASSERT_TRUE(manager->Started()) << testsupport::WindowManager::kNeeded;
        }
        const std::string name = managed ? "managed" : "unmanaged";
        SCOPED_TRACE(name);
        plc.SetRunning(true);
        plc.SetServoReadsUntilFreeStop(-1);
        const std::vector<std::uint8_t> headBefore = plc.ProgramHead();
        const int stopLogs = LogCount(model::texts::kLogPlcStop);
        const int writeLogs = LogCount(writeLog.c_str());
        hook_->messages.clear();

        // "开始写入" clicked in the write settings; the transfer dialog runs
        // on its own, worked by the steps below.
        bool started = false;
        wxWeakRef<online::CCommProgressDlg> transfer;
        hook_->whileShown = [&](wxDialog* dialog) {
            if (auto* settings = dynamic_cast<online::CPLCDownlaodSetDlg*>(dialog)) {
                PumpUntil([settings] { return settings->IsShownOnScreen(); });
                ClickOn(*settings->FindWindow(wxID_OK));
                started = PumpUntil([settings] { return !settings->IsModal(); });
                if (settings->IsModal())
                    settings->EndModal(wxID_CANCEL);
                return;
            }
            transfer = Expected<online::CCommProgressDlg>(dialog);
        };

        // The question to stop the controller shows as it does for a user
        // and is answered with a click on Yes once it stands still; a click
        // the box was not ready for yet is given again a moment later. A box
        // still up after the wait limit, or any other box, is ended without
        // a click (a failure), so that the run goes on.
        hook_->messagesShow = true;
        wxDialog* box = nullptr;
        wxRect lastPlace;
        int clicks = 0;
        bool forced = false;
        std::chrono::steady_clock::time_point shownAt;
        std::chrono::steady_clock::time_point clickedAt;
        testsupport::Poll answer([&] {
            const auto now = std::chrono::steady_clock::now();
            if (hook_->shownBox != box) {
                box = hook_->shownBox;
                lastPlace = {};
                clicks = 0;
                shownAt = now;
            }
            if (box == nullptr)
                return false;
            GtkDialog* gtkBox = GTK_DIALOG(box->GetHandle());
            const bool question =
                !hook_->messages.empty() && hook_->messages.back() == online::texts::kAskStopForWrite;
            GtkWidget* boxWidget = box->GetHandle();
            const wxRect place =
                testsupport::GtkIsMapped(boxWidget) ? testsupport::GtkScreenRect(boxWidget) : wxRect();
            // Placed: the same place on two ticks in a row.
            if (question && !place.IsEmpty() && place == lastPlace && (clicks == 0 || now - clickedAt > 1s)) {
                const wxRect yes =
                    testsupport::GtkScreenRect(gtk_dialog_get_widget_for_response(gtkBox, GTK_RESPONSE_YES));
                wxUIActionSimulator mouse;
                mouse.MouseMove(yes.x + yes.width / 2, yes.y + yes.height / 2);
                testsupport::WxTestApp::DispatchDisplayEvents();
                mouse.MouseClick();
                ++clicks;
                clickedAt = now;
            }
            lastPlace = place;
            if (now - shownAt > limit) {
                gtk_dialog_response(gtkBox, question ? GTK_RESPONSE_YES : GTK_RESPONSE_OK);
                forced = true;
                shownAt = now;
            }
            return false;
        });

        // Once the write waits for the servo with "中断" enabled, Escape on
        // the keyboard. A dialog Escape left open is ended after the wait
        // limit (a failure), and so is one that never got there.
        bool waiting = false;
        bool escaped = false;
        bool endedByTest = false;
        bool busy = false;
        std::chrono::steady_clock::time_point since;
        testsupport::Poll escape([&] {
            if (busy || transfer == nullptr || hook_->shownBox != nullptr)
                return false;
            const auto now = std::chrono::steady_clock::now();
            if (since == std::chrono::steady_clock::time_point())
                since = now;
            busy = true;
            if (!escaped) {
                waiting =
                    platform::WxToGbk(transfer->FindWindow(online::CCommProgressDlg::kTextId)->GetLabel()) ==
                        online::texts::kServoCheck &&
                    transfer->FindWindow(wxID_CANCEL)->IsEnabled() && plc.ServoReads() >= 3;
                if (waiting) {
                    Screenshot(*transfer, "Ladix-write-servo-wait-" + name);
                    TypeOn(*transfer, testsupport::XKeyboard::kEscape);
                    escaped = true;
                    since = now;
                }
            }
            if (transfer != nullptr && now - since > limit) {
                endedByTest = true;
                transfer->Close(true);
                if (transfer != nullptr && transfer->IsModal())
                    transfer->EndModal(wxID_CANCEL);
            }
            busy = false;
            return false;
        });

        Command(cmd::kPlcWrite);
        hook_->whileShown = [](wxDialog*) {};
        hook_->messagesShow = false;

        EXPECT_TRUE(started) << "开始写入 did not start the write";
        EXPECT_EQ(hook_->messages, std::vector<std::string>{online::texts::kAskStopForWrite});
        EXPECT_FALSE(forced) << "a message box was ended without a click";
        EXPECT_TRUE(waiting) << "the write did not wait for the servo with 中断 enabled";
        EXPECT_TRUE(escaped && !endedByTest) << "Escape did not give the write up";
        EXPECT_FALSE(plc.IsControllerRunning());
        EXPECT_EQ(plc.ProgramHead(), headBefore) << "part of the program was written";
        EXPECT_EQ(plc.PermanentWrites(), 0u);
        EXPECT_EQ(LogCount(model::texts::kLogPlcStop), stopLogs + 1);
        EXPECT_EQ(LogCount(writeLog.c_str()), writeLogs) << "a write given up was logged";
        plc.SetServoReadsUntilFreeStop(0);
    }
}

// F3 in the ladder monitors it; the status bar then shows the run state and
// the scan time that the ladder read, and both go when monitoring stops.
TEST_F(OnlineFramesGui, LadderMonitoringShowsRunStateAndScanTimeInTheStatusBar)
{
    LadderProject project;
    ASSERT_NO_FATAL_FAILURE(OpenLadderProject(project));
    model::CLadixDoc* doc = project.doc;
    online::CMonitor* engine = project.engine;
    CLadixView* ladder = project.ladder;
    plc.SetRunning(true);
    plc.SetScanTime(120);
    Pump(300ms);
    EXPECT_EQ(Pane(4), "");
    EXPECT_EQ(Pane(5), "");

    Keys(*ladder, [](wxUIActionSimulator& sim) { sim.Char(WXK_F3); });
    ASSERT_TRUE(PumpUntil([&] { return engine->IsListActive(model::MonitorEngine::kLadderList); }, 3000ms))
        << "F3 started no monitoring";
    // What the ladder read of the run bit and the scan-time register.
    const model::InsSys& sys = doc->GetInsSys();
    const std::uint16_t runElem = sys.GetOpKindElem(sys.GetStatusRelayOpKind(), 0);
    const std::uint16_t scanElem = sys.GetOpKindElem(sys.GetStatusRegOpKind(), 0);
    std::vector<std::int32_t> run(1), scan(1);
    ASSERT_TRUE(PumpUntil(
        [&] {
            return engine->GetValues(0, runElem, static_cast<std::uint16_t>(sys.GetElemMin(runElem)), run) !=
                       0 &&
                   engine->GetValues(0, scanElem, static_cast<std::uint16_t>(sys.GetElemMin(scanElem) + 10),
                                     scan) != 0;
        },
        5000ms))
        << "the run state was never read";
    EXPECT_NE(run[0], 0);
    EXPECT_EQ(scan[0], 120);
    // The register counts 0.1 ms.
    EXPECT_TRUE(PumpUntil(
        [&] { return Pane(4) == std::string(online::texts::kRunning) && Pane(5) == "12MS"; }, 3000ms))
        << "panes \"" << Pane(4) << "\" \"" << Pane(5) << "\", read " << run[0] << " " << scan[0];
    Screenshot(*Frame()->GetStatusBar(), "Ladix-status-bar-monitoring");

    Keys(*ladder, [](wxUIActionSimulator& sim) { sim.Char(WXK_F3, wxMOD_SHIFT); });
    ASSERT_TRUE(PumpUntil([&] { return !engine->IsListActive(model::MonitorEngine::kLadderList); }, 3000ms))
        << "Shift+F3 did not stop the monitoring";
    EXPECT_TRUE(PumpUntil([] { return Pane(4).empty() && Pane(5).empty(); }, 3000ms))
        << "panes \"" << Pane(4) << "\" \"" << Pane(5) << "\"";
    plc.SetRunning(false);
}

// The keys of the two dialogs of the device monitor view: Enter in the
// registration dialog presses "确定"; in the device value dialog Enter in the
// bit device field forces the device on with the caret at the field's end,
// and Escape closes it.
TEST_F(OnlineFramesGui, TheDeviceDialogsOfTheMonitorViewAnswerEnterAndEscape)
{
    DeviceMonitorProject project;
    ASSERT_NO_FATAL_FAILURE(OpenDeviceMonitor(project));
    online::CMonitor* engine = project.engine;
    online::CResMonitorView* view = project.view;
    const auto press = [view](int id) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(view->FindWindow(id));
        view->FindWindow(id)->GetEventHandler()->ProcessEvent(click);
    };

    bool registered = false;
    hook_->whileShown = [&](wxDialog* dialog) {
        auto* login = Expected<online::CResLoginDlg>(dialog);
        if (login == nullptr)
            return;
        auto* name = dynamic_cast<wxTextCtrl*>(login->FindWindow(online::CResLoginDlg::kNameId));
        EXPECT_EQ(wxWindow::FindFocus(), name);
        Keys(*login, [](wxUIActionSimulator& sim) { sim.Text("M10"); });
        EXPECT_EQ(name->GetValue(), "M10");
        Keys(*login, [](wxUIActionSimulator& sim) { sim.Char(WXK_RETURN); });
        registered = Ended(login);
    };
    press(online::CResMonitorView::kRegisterId);
    EXPECT_TRUE(registered) << "Enter did not press \"确定\"";
    ASSERT_GE(engine->GetRowCount(), 1u);
    EXPECT_EQ(engine->Row(0).deviceText, "M10");

    auto* grid = dynamic_cast<wxGrid*>(view->FindWindow(online::CResMonitorView::kGridId));
    ASSERT_NE(grid, nullptr);
    // The user picks the registered row with the mouse.
    const wxRect cell = grid->CellToRect(0, 1);
    int x = 0;
    int y = 0;
    grid->CalcScrolledPosition(cell.x + cell.width / 2, cell.y + cell.height / 2, &x, &y);
    const wxPoint at = grid->GetGridWindow()->ClientToScreen(wxPoint(x, y));
    Keys(*view, [at](wxUIActionSimulator& sim) {
        sim.MouseMove(at);
        sim.MouseClick();
    });
    Pump(250ms); // the view's timer takes the selected row
    bool forced = false;
    bool caretAtEnd = false;
    bool closed = false;
    hook_->whileShown = [&](wxDialog* dialog) {
        auto* values = Expected<online::CChangeResValueDlg>(dialog);
        if (values == nullptr)
            return;
        auto* bit = dynamic_cast<wxTextCtrl*>(values->FindWindow(online::CChangeResValueDlg::kBitEditId));
        EXPECT_EQ(bit->GetValue(), "M10");
        long from = 0;
        long to = 0;
        bit->GetSelection(&from, &to);
        EXPECT_EQ(to - from, 3) << "opened with the device selected";
        const std::size_t before = values->Editor().History().Count();
        Keys(*values, [](wxUIActionSimulator& sim) { sim.Char(WXK_RETURN); });
        // The controller acknowledged the force: it went into the history.
        forced = PumpUntil([&] { return values->Editor().History().Count() == before + 1; }, 3000ms);
        EXPECT_EQ(values->Editor().History().DeviceCell(0), "M10");
        EXPECT_EQ(values->Editor().History().StateCell(0), online::texts::kForceOn);
        bit->GetSelection(&from, &to);
        caretAtEnd = wxWindow::FindFocus() == bit && from == to && bit->GetInsertionPoint() == 3;
        Screenshot(*values, "Ladix-device-value-after-enter");
        Keys(*values, [](wxUIActionSimulator& sim) { sim.Char(WXK_ESCAPE); });
        closed = Ended(values);
    };
    press(online::CResMonitorView::kSettingId);
    hook_->whileShown = [](wxDialog*) {};
    EXPECT_TRUE(forced) << "Enter in the bit device field forced nothing";
    EXPECT_TRUE(caretAtEnd) << "the bit device field lost the focus or kept its selection";
    EXPECT_TRUE(closed) << "Escape did not close the device value dialog";
}

// The program folder's "relate" without the address-range file of series 1
// for the object's life: every other file stays where it was.
class AddressRangeFileRemoved {
public:
    explicit AddressRangeFileRemoved(const std::string& programFolder) : relate_(programFolder + "relate")
    {
        namespace fs = std::filesystem;
        target_ = fs::read_symlink(relate_);
        fs::remove(relate_);
        fs::create_directory(relate_);
        for (const auto& entry : fs::directory_iterator(target_)) {
            if (entry.path().filename() != "InsSys1.tp")
                fs::create_symlink(entry.path(), relate_ / entry.path().filename());
        }
    }
    ~AddressRangeFileRemoved()
    {
        namespace fs = std::filesystem;
        fs::remove_all(relate_);
        fs::create_directory_symlink(target_, relate_);
    }
    AddressRangeFileRemoved(const AddressRangeFileRemoved&) = delete;
    AddressRangeFileRemoved& operator=(const AddressRangeFileRemoved&) = delete;

private:
    std::filesystem::path relate_;
    std::filesystem::path target_;
};

// Without the address-range file every device would map to the controller's
// address 0: monitoring would show what lies there under every name, and a
// value written to D100 would land in the bit devices. Nothing is sent, and
// each attempt says why.
TEST_F(OnlineFramesGui, WithoutTheAddressRangeFileNothingReachesTheControllerAndTheUserIsToldWhy)
{
    const std::vector<std::uint8_t> atZero = {0x34, 0x12, 0x00, 0x00};
    plc.SetBytes(testsupport::EmulatorSpace::Data, 0, atZero);
    LadderProject project;
    {
        const AddressRangeFileRemoved removed(Dir());
        ASSERT_NO_FATAL_FAILURE(OpenLadderProject(project));
    }
    EXPECT_EQ(hook_->messages, std::vector<std::string>{model::texts::kNoTopology});
    hook_->messages.clear();
    // Frames of the program's: the line is taken up to the end below with a
    // bad frame of the test's own.
    const auto framesSent = [this] { return plc.FramesReceived() - plc.BadFrames(); };
    const std::size_t frames = framesSent();

    // F3 in the ladder.
    Keys(*project.ladder, [](wxUIActionSimulator& sim) { sim.Char(WXK_F3); });
    EXPECT_TRUE(PumpUntil([] { return !hook_->messages.empty(); }, 3000ms)) << "F3 said nothing";
    EXPECT_FALSE(project.engine->IsListActive(model::MonitorEngine::kLadderList));

    // The device monitor view's start button.
    Command(cmd::kDeviceMonitor);
    auto* view = FindView<online::CResMonitorView>(Frame());
    ASSERT_NE(view, nullptr);
    Keys(*view->FindWindow(online::CResMonitorView::kStartId),
         [](wxUIActionSimulator& sim) { sim.MouseClick(); });
    EXPECT_TRUE(PumpUntil([] { return hook_->messages.size() >= 2; }, 3000ms)) << "start said nothing";
    EXPECT_FALSE(project.engine->IsListActive(model::MonitorEngine::kDeviceMonitorList));

    // D100 := 4660 in the device value dialog, typed and clicked.
    std::size_t historyAfter = 1;
    bool closed = false;
    hook_->whileShown = [&](wxDialog* dialog) {
        auto* values = Expected<online::CChangeResValueDlg>(dialog);
        if (values == nullptr)
            return;
        const auto typeInto = [&](int id, const char* text) {
            auto* field = dynamic_cast<wxTextCtrl*>(values->FindWindow(id));
            ASSERT_NE(field, nullptr);
            EXPECT_TRUE(field->IsEmpty()) << "opened without a device, the field is empty";
            Keys(*field, [](wxUIActionSimulator& sim) { sim.MouseClick(); });
            Keys(*field, [text](wxUIActionSimulator& sim) { sim.Text(text); });
            EXPECT_EQ(field->GetValue(), text);
        };
        typeInto(online::CChangeResValueDlg::kWordEditId, "D100");
        typeInto(online::CChangeResValueDlg::kValueEditId, "4660");
        Keys(*values->FindWindow(online::CChangeResValueDlg::kWriteId),
             [](wxUIActionSimulator& sim) { sim.MouseClick(); });
        EXPECT_TRUE(PumpUntil([] { return hook_->messages.size() >= 3; }, 3000ms))
            << "the write said nothing";
        Pump(300ms); // a write let through would have gone out by now
        historyAfter = values->Editor().History().Count();
        Keys(*values, [](wxUIActionSimulator& sim) { sim.Char(WXK_ESCAPE); });
        closed = Ended(values);
    };
    Keys(*view->FindWindow(online::CResMonitorView::kSettingId),
         [](wxUIActionSimulator& sim) { sim.MouseClick(); });
    EXPECT_TRUE(PumpUntil([&] { return closed; })) << "the device value dialog was not shown or not closed";
    hook_->whileShown = [](wxDialog*) {};

    EXPECT_EQ(hook_->messages, std::vector<std::string>(3, model::texts::kNoTopology));
    EXPECT_EQ(historyAfter, 0u) << "the write was reported as done";
    ASSERT_NO_FATAL_FAILURE(WaitUntilNoFrameInFlight(*project.engine));
    EXPECT_EQ(framesSent(), frames) << "something was sent to the controller";
    EXPECT_EQ(plc.GetBytes(testsupport::EmulatorSpace::Data, 0, atZero.size()), atZero);
}

// The device monitor's grid takes the keys again after each button that
// changes its rows or its monitoring: a letter typed then opens the
// registration with it, without a click in the grid first.
TEST_F(OnlineFramesGui, AfterTheDeviceMonitorsButtonsTheGridTakesTheKeys)
{
    DeviceMonitorProject project;
    ASSERT_NO_FATAL_FAILURE(OpenDeviceMonitor(project));
    online::CMonitor* engine = project.engine;
    online::CResMonitorView* view = project.view;
    // The name the registration opened with after an "x" typed on the
    // keyboard, empty when none opened; the registration is cancelled.
    const auto typeX = [view] {
        return RegistrationBy([view] { Keys(*view, [](wxUIActionSimulator& sim) { sim.Char('x'); }); }).name;
    };

    RegistrationBy([view] { ClickOn(*view->FindWindow(online::CResMonitorView::kRegisterId)); }, "D100");
    ASSERT_EQ(engine->GetRowCount(), 1u);
    ASSERT_TRUE(engine->IsListActive(online::DeviceMonitorEditor::kList));
    EXPECT_EQ(typeX(), "x") << "after a registration";

    auto* stop = dynamic_cast<wxButton*>(view->FindWindow(online::CResMonitorView::kStopId));
    ASSERT_TRUE(PumpUntil([stop] { return stop->IsEnabled(); }));
    ClickOn(*stop);
    ASSERT_FALSE(engine->IsListActive(online::DeviceMonitorEditor::kList));
    // The button, now disabled, must not keep the keyboard.
    ASSERT_TRUE(PumpUntil([stop] { return !stop->IsEnabled(); }));
    EXPECT_EQ(typeX(), "x") << "after a stop";

    // Template 1, the menu's first item, holds the row.
    hook_->messages.clear();
    ClickMenuButton(*view, online::CResMonitorView::kSaveId, kFirstItem);
    ASSERT_EQ(hook_->messages.size(), 1u) << "nothing saved";
    EXPECT_EQ(typeX(), "x") << "after saving a template";
    ClickOn(*view->FindWindow(online::CResMonitorView::kDeleteAllId));
    ASSERT_EQ(engine->GetRowCount(), 0u);
    EXPECT_EQ(typeX(), "x") << "after deleting every row";

    ClickMenuButton(*view, online::CResMonitorView::kLoadId, kFirstItem);
    ASSERT_EQ(engine->GetRowCount(), 1u);
    EXPECT_EQ(typeX(), "x") << "after loading a template";
    Screenshot(*Frame(), "Ladix-device-monitor-after-load");
}

// A template menu closed without a choice leaves the rows and every saved
// template as they were, and says nothing; so does a menu command of
// another origin that reaches the view while the menu is up, bearing the
// number of the menu's first item: only the menu's own item is a choice.
TEST_F(OnlineFramesGui, ATemplateMenuClosedWithoutAChoiceDoesNothing)
{
    DeviceMonitorProject project;
    ASSERT_NO_FATAL_FAILURE(OpenDeviceMonitor(project));
    online::CMonitor* engine = project.engine;
    online::CResMonitorView* view = project.view;
    const auto rows = [engine] {
        std::vector<std::string> texts;
        for (std::size_t r = 0; r < engine->GetRowCount(); ++r)
            texts.push_back(engine->Row(r).deviceText);
        return texts;
    };
    const auto templateFile = [engine] {
        std::ifstream in(engine->TemplatePath(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };

    RegistrationBy([view] { ClickOn(*view->FindWindow(online::CResMonitorView::kRegisterId)); }, "D100");
    ASSERT_EQ(rows(), std::vector<std::string>{"D100"});
    hook_->messages.clear();
    ClickMenuButton(*view, online::CResMonitorView::kSaveId, kFirstItem);
    ASSERT_EQ(hook_->messages.size(), 1u) << "template 1 was not saved";
    // The file as the program wrote it holds template 1 with the row shown.
    const std::string saved = templateFile();
    engine->ReadTemplateFile(engine->TemplatePath());
    ASSERT_EQ(engine->Template(0).count, 1);
    ASSERT_EQ(engine->Template(0).entries[0].number, 100);
    const std::vector<std::string> shown = {"D100", "M5"};

    struct Case {
        const char* name;
        std::function<void(wxMenu&)> inMenu;
    };
    const Case cases[] = {
        {"Escape", [](wxMenu&) { wxUIActionSimulator().Char(WXK_ESCAPE); }},
        {"a command of another origin, then Escape",
         [view](wxMenu& menu) {
             // It comes through the grid, as a child window's command would.
             wxCommandEvent other(wxEVT_MENU, menu.FindItemByPosition(0)->GetId());
             other.SetEventObject(view->Grid());
             view->Grid()->GetEventHandler()->ProcessEvent(other);
             wxUIActionSimulator().Char(WXK_ESCAPE);
         }},
    };
    for (const Case& c : cases) {
        for (const int id : {online::CResMonitorView::kLoadId, online::CResMonitorView::kSaveId}) {
            SCOPED_TRACE(std::string(id == online::CResMonitorView::kSaveId ? "save, " : "load, ") + c.name);
            // Each case starts with template 1 as the program saved it and
            // rows that differ from it, so that a menu taken for template 1
            // shows in the rows (load) or in the file (save).
            ASSERT_EQ(templateFile(), saved) << "template 1 is not as the program saved it";
            engine->SetRowCount(0);
            for (std::size_t r = 0; r < shown.size(); ++r) {
                ASSERT_EQ(online::DeviceRegistration::Register(*engine, *Frame()->MonitorDocument(), r,
                                                               {shown[r], "1"})
                              .rowsWritten,
                          1u);
            }
            view->Editor().Refresh();
            ASSERT_EQ(rows(), shown);

            hook_->messages.clear();
            ClickMenuButton(*view, id, c.inMenu);
            Pump(200ms);
            EXPECT_EQ(rows(), shown) << "a template was loaded";
            EXPECT_EQ(templateFile(), saved) << "a template was overwritten";
            EXPECT_EQ(hook_->messages, std::vector<std::string>{});
        }
    }
}

// After a template menu closed with Escape, without a choice, the grid has
// the keyboard, as after a choice: a device name
// typed opens the registration with it, and Enter does not open the menu
// again.
TEST_F(OnlineFramesGui, ATemplateMenuClosedWithoutAChoiceGivesTheKeyboardBackToTheGrid)
{
    ASSERT_TRUE(keyboard.Ready()) << "the X server's test extension is needed by this test";
    DeviceMonitorProject project;
    ASSERT_NO_FATAL_FAILURE(OpenDeviceMonitor(project));
    online::CResMonitorView* view = project.view;
    // A menu that opens after the one the test closed is counted and closed.
    int reopened = 0;
    const auto onOpen = [this, &reopened](wxMenuEvent& event) {
        event.Skip();
        ++reopened;
        wxTheApp->CallAfter([this] { keyboard.TapKey(testsupport::XKeyboard::kEscape); });
    };
    for (const int id : {online::CResMonitorView::kSaveId, online::CResMonitorView::kLoadId}) {
        SCOPED_TRACE(id == online::CResMonitorView::kSaveId ? "save" : "load");
        ClickMenuButton(*view, id, [this](wxMenu&) { keyboard.TapKey(testsupport::XKeyboard::kEscape); });
        Pump(200ms);
        const Registration seen = RegistrationBy([this] { keyboard.Tap('x'); });
        EXPECT_TRUE(seen.shown) << "the typed name opened nothing";
        EXPECT_EQ(seen.name, "x");

        reopened = 0;
        view->Bind(wxEVT_MENU_OPEN, onOpen);
        keyboard.TapKey(testsupport::XKeyboard::kReturn);
        Pump(500ms);
        view->Unbind(wxEVT_MENU_OPEN, onOpen);
        EXPECT_EQ(reopened, 0) << "Enter opened the menu again";
        // Enter in the grid started monitoring; the next case begins
        // without it.
        project.view->Editor().StopMonitor();
    }
    Screenshot(*Frame(), "Ladix-device-monitor-after-a-template-menu-closed");
}

// The selected row of the device monitor's grid stays readable while the
// device value dialog holds the keyboard.
TEST_F(OnlineFramesGui, TheDeviceMonitorsSelectedRowIsReadableUnderItsDeviceSetting)
{
    DeviceMonitorProject project;
    ASSERT_NO_FATAL_FAILURE(OpenDeviceMonitor(project));
    ASSERT_NE(Frame()->MonitorDocument(), nullptr);
    ASSERT_EQ(
        online::DeviceRegistration::Register(*project.engine, *Frame()->MonitorDocument(), 0, {"D0", "3"})
            .rowsWritten,
        3u);
    project.view->Editor().Refresh();
    wxGrid& grid = *project.view->Grid();
    ClickCell(grid, 1, 0);
    ASSERT_TRUE(grid.IsInSelection(1, 0));
    bool shown = false;
    hook_->whileShown = [&](wxDialog* dialog) {
        auto* values = Expected<online::CChangeResValueDlg>(dialog);
        if (values == nullptr)
            return;
        shown = true;
        PumpUntil([values] { return values->IsShownOnScreen(); });
        testsupport::MoveAside(*values, testsupport::CellOnScreen(grid, 1, 0));
        testsupport::Activate(*values);
        EXPECT_NE(wxWindow::FindFocus(), grid.GetGridWindow());
        EXPECT_TRUE(grid.IsInSelection(1, 0));
        EXPECT_GE(testsupport::ShowCell(grid, 1, 0).Contrast(), testsupport::kReadableContrast);
        Screenshot(*project.view, "Ladix-device-monitor-under-device-setting");
        values->EndModal(wxID_CANCEL);
    };
    Pump(250ms); // the view's timer takes the selected row
    ClickOn(*project.view->FindWindow(online::CResMonitorView::kSettingId));
    EXPECT_TRUE(PumpUntil([&shown] { return shown; })) << "no device value dialog";
    hook_->whileShown = [](wxDialog*) {};
}

// A key typed in the device monitor's grid opens the registration holding
// the character it types, capitals included, with the caret after it, so
// that the name goes on in the dialog.
TEST_F(OnlineFramesGui, KeysTypedInTheDeviceMonitorsGridBeginTheNameAsTyped)
{
    ASSERT_TRUE(keyboard.Ready()) << "the X server's test extension is needed by this test";
    DeviceMonitorProject project;
    ASSERT_NO_FATAL_FAILURE(OpenDeviceMonitor(project));
    online::CMonitor* engine = project.engine;
    struct Case {
        char key; // a capital is typed with Shift
        const char* opened;
        const char* rest; // typed on in the dialog, then Enter; null: cancelled
        const char* registered;
    };
    const Case cases[] = {
        {'D', "D", "100", "D100"},
        {'x', "x", nullptr, nullptr},
        {'M', "M", "7", "M7"},
        {'5', "5", nullptr, nullptr},
    };
    int column = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.key));
        const std::size_t rows = engine->GetRowCount();
        const Registration seen = RegistrationBy(
            [&] {
                // A click on the cell clicked last would make a double click,
                // which opens the registration itself.
                ClickCell(*project.view->Grid(), static_cast<int>(rows), column++);
                keyboard.Tap(c.key);
            },
            c.rest);
        EXPECT_TRUE(seen.shown) << "no registration opened";
        EXPECT_EQ(seen.name, c.opened);
        EXPECT_EQ(seen.caret, 1);
        if (c.registered != nullptr) {
            ASSERT_EQ(engine->GetRowCount(), rows + 1);
            EXPECT_EQ(engine->Row(rows).deviceText, c.registered);
        } else {
            EXPECT_EQ(engine->GetRowCount(), rows);
        }
    }
    // Space begins no name.
    bool shown = false;
    hook_->whileShown = [&shown](wxDialog* dialog) {
        shown = true;
        dialog->EndModal(wxID_CANCEL);
    };
    ClickCell(*project.view->Grid(), static_cast<int>(engine->GetRowCount()), column);
    keyboard.Tap(' ');
    Pump(1s);
    hook_->whileShown = [](wxDialog*) {};
    EXPECT_FALSE(shown) << "Space opened a dialog";
}

// One Enter in the device monitor's grid starts monitoring, the next stops
// it; the grid's row stays where it was.
TEST_F(OnlineFramesGui, EnterInTheDeviceMonitorsGridStartsAndStops)
{
    DeviceMonitorProject project;
    ASSERT_NO_FATAL_FAILURE(OpenDeviceMonitor(project));
    online::CMonitor* engine = project.engine;
    online::CResMonitorView* view = project.view;
    ASSERT_NE(Frame()->MonitorDocument(), nullptr);
    ASSERT_EQ(online::DeviceRegistration::Register(*engine, *Frame()->MonitorDocument(), 0, {"D0", "3"})
                  .rowsWritten,
              3u);
    view->Editor().Refresh();
    wxGrid& grid = *view->Grid();
    ClickCell(grid, 1, 0);
    ASSERT_EQ(grid.GetGridCursorRow(), 1);
    for (const bool monitoring : {true, false, true}) {
        SCOPED_TRACE(monitoring ? "start" : "stop");
        // The buttons follow the state first, as they have for a user.
        auto* start = view->FindWindow(online::CResMonitorView::kStartId);
        ASSERT_TRUE(PumpUntil([start, monitoring] { return start->IsEnabled() == monitoring; }));
        Keys(*view, [](wxUIActionSimulator& sim) { sim.Char(WXK_RETURN); });
        EXPECT_TRUE(PumpUntil(
            [&] { return engine->IsListActive(online::DeviceMonitorEditor::kList) == monitoring; }));
        EXPECT_EQ(grid.GetGridCursorRow(), 1);
    }
    ASSERT_TRUE(PumpUntil([&] { return !grid.GetCellValue(1, 1).empty(); })) << "no value read";
    EXPECT_EQ(platform::WxToGbk(grid.GetCellValue(1, 0)), "D1");
}

// Delete in the device monitor's grid deletes the rows chosen there with a
// click and a Shift click and keeps the others in their order, whether
// monitoring runs or not; monitoring goes on as it was with the rows left.
TEST_F(OnlineFramesGui, DeleteInTheDeviceMonitorsGridDeletesTheChosenRows)
{
    ASSERT_TRUE(keyboard.Ready()) << "the X server's test extension is needed by this test";
    DeviceMonitorProject project;
    ASSERT_NO_FATAL_FAILURE(OpenDeviceMonitor(project));
    online::CMonitor* engine = project.engine;
    online::CResMonitorView* view = project.view;
    wxGrid& grid = *view->Grid();
    const auto monitoringNow = [engine] { return engine->IsListActive(online::DeviceMonitorEditor::kList); };
    for (const bool monitoring : {false, true}) {
        SCOPED_TRACE(monitoring ? "monitoring" : "idle");
        if (engine->GetRowCount() > 0)
            ClickOn(*view->FindWindow(online::CResMonitorView::kDeleteAllId));
        ASSERT_TRUE(PumpUntil([engine] { return engine->GetRowCount() == 0; }));
        ASSERT_EQ(online::DeviceRegistration::Register(*engine, *Frame()->MonitorDocument(), 0, {"D0", "4"})
                      .rowsWritten,
                  4u);
        view->Editor().Refresh();
        ClickCell(grid, 1, 0);
        ASSERT_TRUE(PumpUntil([&grid] { return grid.GetGridCursorRow() == 1; }));
        if (monitoring != monitoringNow()) {
            keyboard.TapKey(testsupport::XKeyboard::kReturn);
            ASSERT_TRUE(PumpUntil([&] { return monitoringNow() == monitoring; }));
        }
        const wxRect third = testsupport::CellOnScreen(grid, 2, 0);
        testsupport::ClickHolding(third.GetPosition() + wxPoint(third.width / 2, third.height / 2), keyboard,
                                  testsupport::XKeyboard::kShiftL);
        ASSERT_TRUE(PumpUntil([&grid] { return grid.IsInSelection(1, 0) && grid.IsInSelection(2, 0); }))
            << "the click and the Shift click chose other rows";
        keyboard.TapKey(testsupport::XKeyboard::kDelete);
        ASSERT_TRUE(PumpUntil([engine] { return engine->GetRowCount() == 2; }))
            << engine->GetRowCount() << " rows left";
        EXPECT_EQ(engine->Row(0).deviceText, "D0");
        EXPECT_EQ(engine->Row(1).deviceText, "D3");
        EXPECT_EQ(monitoringNow(), monitoring);
        EXPECT_TRUE(PumpUntil([&grid] { return platform::WxToGbk(grid.GetCellValue(1, 0)) == "D3"; }));
        EXPECT_TRUE(hook_->messages.empty()) << hook_->messages.front();
    }
    if (monitoringNow())
        ClickOn(*view->FindWindow(online::CResMonitorView::kStopId));
    EXPECT_TRUE(PumpUntil([&] { return !monitoringNow(); }));
}

// A device named in a batch view just opened is centred: its row stands in
// the middle of the rows shown.
TEST_F(OnlineFramesGui, ADeviceNamedInAFreshBatchViewIsCentred)
{
    online::CBatchResMonitorView* view = OpenBatchView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(PumpUntil([view] { return wxWindow::FindFocus() == view->NameEdit(); }))
        << "the name edit does not have the keyboard";
    StartBatch(*view, "d100");
    ASSERT_TRUE(PumpUntil([view] { return view->Editor().IsMonitoring(); })) << "Enter started nothing";
    EXPECT_EQ(platform::WxToGbk(view->NameEdit()->GetValue()), "D100");
    EXPECT_EQ(view->Editor().SelectedRow(), 100u);
    const auto [first, shown] = RowsShown(*view);
    ASSERT_GT(shown, 10);
    EXPECT_NEAR(100 - first, shown / 2, 1) << first << " is the first of " << shown << " rows shown";
    Screenshot(*Frame(), "Ladix-batch-monitor-centred");
}

// A bit device shares its row with the devices before it: starting on it
// keeps the name as typed, not the first device of its row.
TEST_F(OnlineFramesGui, ABitDeviceNamedInTheBatchViewKeepsItsName)
{
    online::CBatchResMonitorView* view = OpenBatchView();
    ASSERT_NE(view, nullptr);
    StartBatch(*view, "m200");
    ASSERT_TRUE(PumpUntil([view] { return view->Editor().IsMonitoring(); })) << "Enter started nothing";
    Pump(300ms);
    EXPECT_EQ(platform::WxToGbk(view->NameEdit()->GetValue()), "M200");
    EXPECT_EQ(view->Editor().CurrentNumber(), 200);
}

// After a start the batch grid has the keyboard: Page Down and the arrows
// scroll it at once.
TEST_F(OnlineFramesGui, AfterAStartTheBatchGridTakesTheScrollKeys)
{
    online::CBatchResMonitorView* view = OpenBatchView();
    ASSERT_NE(view, nullptr);
    StartBatch(*view, "D100");
    ASSERT_TRUE(PumpUntil([view] { return view->Editor().IsMonitoring(); }));
    const std::size_t before = view->FirstRowInView();
    Keys(*view, [](wxUIActionSimulator& sim) { sim.Char(WXK_PAGEDOWN); });
    EXPECT_TRUE(PumpUntil([&] { return view->FirstRowInView() > before; })) << "Page Down did not scroll";
    // The rows read follow the scrolling.
    EXPECT_TRUE(
        PumpUntil([&] { return view->Editor().Row(0).first == static_cast<int>(view->FirstRowInView()); }));
    const int row = view->Grid()->GetGridCursorRow();
    Keys(*view, [](wxUIActionSimulator& sim) { sim.Char(WXK_DOWN); });
    EXPECT_TRUE(PumpUntil([&] { return view->Grid()->GetGridCursorRow() == row + 1; }))
        << "Down did not move";
}

// A name the batch view refuses stays in the edit as typed, selected, so
// that the typo is mended in place; the monitoring goes on as it was.
TEST_F(OnlineFramesGui, ANameTheBatchViewRefusesStaysAsTyped)
{
    online::CBatchResMonitorView* view = OpenBatchView();
    ASSERT_NE(view, nullptr);
    StartBatch(*view, "D100");
    ASSERT_TRUE(PumpUntil([view] { return view->Editor().IsMonitoring(); }));
    hook_->messages.clear();
    ClickOn(*view->NameEdit());
    StartBatch(*view, "D121t0");
    ASSERT_TRUE(PumpUntil([] { return !hook_->messages.empty(); })) << "no refusal";
    EXPECT_EQ(hook_->messages, std::vector<std::string>{online::texts::kBadDevice});
    EXPECT_TRUE(PumpUntil([view] { return wxWindow::FindFocus() == view->NameEdit(); }));
    EXPECT_EQ(platform::WxToGbk(view->NameEdit()->GetValue()), "D121t0");
    long from = 0;
    long to = 0;
    view->NameEdit()->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 6);
    EXPECT_TRUE(view->Editor().IsMonitoring());
    EXPECT_EQ(view->Editor().CurrentNumber(), 100);
    Screenshot(*Frame(), "Ladix-batch-monitor-refused-name");
}

// A right click on a batch row makes it the selected row, highlighted in the
// grid and named in the edit, before the device value dialog opens for it;
// under the dialog the row reads clearly, and "元件设置" then acts on the
// same row.
TEST_F(OnlineFramesGui, ARightClickOnABatchRowSelectsItBeforeItsDeviceSetting)
{
    online::CBatchResMonitorView* view = OpenBatchView();
    ASSERT_NE(view, nullptr);
    StartBatch(*view, "D100");
    ASSERT_TRUE(PumpUntil([view] { return view->Editor().IsMonitoring(); })) << "Enter started nothing";
    wxGrid& grid = *view->Grid();
    ASSERT_TRUE(PumpUntil([&grid] { return grid.IsInSelection(100, 0); }));

    // The device each device value dialog opened with, and what the grid
    // showed meanwhile.
    struct Seen {
        std::string device; // GBK
        std::vector<int> selectedRows;
        double contrast = 0;
    };
    std::vector<Seen> seen;
    hook_->whileShown = [&](wxDialog* dialog) {
        auto* values = Expected<online::CChangeResValueDlg>(dialog);
        if (values == nullptr)
            return;
        PumpUntil([values] { return values->IsShownOnScreen(); });
        Seen& now = seen.emplace_back();
        now.device = platform::WxToGbk(
            dynamic_cast<wxTextCtrl*>(values->FindWindow(online::CChangeResValueDlg::kWordEditId))
                ->GetValue());
        for (const int row : grid.GetSelectedRows())
            now.selectedRows.push_back(row);
        if (seen.size() == 1) {
            testsupport::MoveAside(*values, testsupport::CellOnScreen(grid, 102, 0));
            testsupport::Activate(*values);
            now.contrast = testsupport::ShowCell(grid, 102, 0).Contrast();
            Screenshot(*view, "Ladix-batch-monitor-right-click");
        }
        values->EndModal(wxID_CANCEL);
    };
    const wxRect cell = grid.CellToRect(102, 1);
    int x = 0;
    int y = 0;
    grid.CalcScrolledPosition(cell.x + cell.width / 2, cell.y + cell.height / 2, &x, &y);
    {
        wxUIActionSimulator sim;
        sim.MouseMove(grid.GetGridWindow()->ClientToScreen(wxPoint(x, y)));
        Pump(30ms);
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
    }
    ASSERT_TRUE(PumpUntil([&seen] { return seen.size() == 1; })) << "no device value dialog";
    EXPECT_EQ(seen[0].device, "D102");
    EXPECT_EQ(seen[0].selectedRows, std::vector<int>{102}) << "the highlight stayed on the old row";
    EXPECT_GE(seen[0].contrast, testsupport::kReadableContrast);
    EXPECT_EQ(platform::WxToGbk(view->NameEdit()->GetValue()), "D102");

    ClickOn(*view->FindWindow(online::CBatchResMonitorView::kSettingId));
    ASSERT_TRUE(PumpUntil([&seen] { return seen.size() == 2; })) << "no device value dialog";
    hook_->whileShown = [](wxDialog*) {};
    EXPECT_EQ(seen[1].device, "D102");
    EXPECT_EQ(seen[1].selectedRows, std::vector<int>{102});
}

// However tall the batch view, every row it shows gets its value: it shows
// no more rows than a pass reads.
TEST_F(OnlineFramesGui, ATallBatchViewShowsOnlyRowsThatGetValues)
{
    const wxRect before = Frame()->GetRect();
    struct Restore {
        wxRect rect;
        ~Restore() { Frame()->SetSize(rect); }
    } restore{before};
    Frame()->SetSize(wxGetClientDisplayRect());
    Pump(200ms);
    online::CBatchResMonitorView* view = OpenBatchView();
    ASSERT_NE(view, nullptr);
    for (int n = 80; n < 130; ++n)
        plc.SetWord(testsupport::EmulatorSpace::Data, static_cast<std::uint16_t>(0x4000 + 2 * n),
                    static_cast<std::uint16_t>(1000 + n));
    StartBatch(*view, "D100");
    ASSERT_TRUE(PumpUntil([view] { return view->Editor().IsMonitoring(); }));
    // Rows shown without their value.
    const auto blank = [view] {
        std::vector<int> rows;
        const auto [first, shown] = RowsShown(*view);
        for (int r = first; r < first + shown && r < view->Grid()->GetNumberRows(); ++r)
            if (view->Grid()->GetCellValue(r, 2).empty())
                rows.push_back(r);
        return rows;
    };
    EXPECT_TRUE(PumpUntil([&] { return blank().empty(); }));
    const std::vector<int> left = blank();
    EXPECT_TRUE(left.empty()) << left.size() << " rows shown stay blank, from row "
                              << (left.empty() ? -1 : left.front());
    EXPECT_EQ(RowsShown(*view).second, static_cast<int>(online::BatchMonitorEditor::kBatchRows))
        << "the view is tall enough for every row read";
    Screenshot(*Frame(), "Ladix-batch-monitor-tall");
}

// In the main window at its smallest, the batch view scrolls to its
// controls: clicks at the ends of its scroll bars bring the close button and
// the lowest control into view, whole, and a click on the close button
// closes the view.
TEST_F(OnlineFramesGui, TheBatchViewInTheSmallestMainWindowScrollsToItsControls)
{
    const wxRect before = Frame()->GetRect();
    struct Restore {
        wxRect rect;
        ~Restore() { Frame()->SetSize(rect); }
    } restore{before};
    Frame()->SetSize(wxRect(before.GetTopLeft(), Frame()->GetMinSize()));
    Pump(200ms);
    online::CBatchResMonitorView* view = OpenBatchView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(PumpUntil([view] { return view->IsShownOnScreen(); }));
    Pump(300ms);

    // Whether the control stands whole in the part of the view shown, as
    // large as it needs to be.
    const auto whole = [view](wxWindow& control) {
        const wxRect shown(view->ClientToScreen(wxPoint()), view->GetClientSize());
        const wxSize size = control.GetSize();
        const wxSize needed = control.GetBestSize();
        return shown.Contains(control.GetScreenRect()) && size.x >= needed.x && size.y >= needed.y;
    };
    wxWindow& close = *view->FindWindow(online::CBatchResMonitorView::kCloseId);
    wxWindow& last = *view->FindWindow(1042); // "16进制", the lowest of the controls
    ASSERT_FALSE(whole(close) && whole(last)) << "the main window is large enough for the whole view";
    // Clicks at an end of one of the view's scroll bars, until the control
    // stands whole.
    GtkWidget* scrolled = view->GetHandle();
    ASSERT_TRUE(GTK_IS_SCROLLED_WINDOW(scrolled)) << "the view has no scroll bars";
    const auto scrollTo = [&](wxWindow& control, bool vertical, bool farEnd) {
        GtkWidget* bar = vertical ? gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(scrolled))
                                  : gtk_scrolled_window_get_hscrollbar(GTK_SCROLLED_WINDOW(scrolled));
        for (int click = 0; click < 10 && !whole(control) && bar != nullptr && gtk_widget_get_mapped(bar);
             ++click) {
            const wxRect at = testsupport::GtkScreenRect(bar);
            wxUIActionSimulator mouse;
            mouse.MouseMove(vertical ? wxPoint(at.x + at.width / 2, farEnd ? at.GetBottom() - 3 : at.y + 3)
                                     : wxPoint(farEnd ? at.GetRight() - 3 : at.x + 3, at.y + at.height / 2));
            Pump(50ms);
            mouse.MouseClick();
            Pump(150ms);
        }
        return whole(control);
    };
    EXPECT_TRUE(scrollTo(close, false, true)) << "the scroll bar did not bring the close button into view";
    EXPECT_TRUE(scrollTo(last, true, true)) << "the scroll bar did not bring the lowest control into view";
    EXPECT_TRUE(scrollTo(close, true, false)) << "the scroll bar did not bring the close button back";
    Screenshot(*Frame(), "Ladix-batch-monitor-smallest");
    ClickOn(close);
    EXPECT_TRUE(PumpUntil([] { return FindView<online::CBatchResMonitorView>(Frame()) == nullptr; }))
        << "the click did not close the view";
}

// The columns of the grids that fill their width reach the grid's edge, or
// a scroll bar standing beside the cells: the batch view's, which share the
// width whatever columns the user's choices bring, and the last column of
// the device usage list, the comment list, the project parameters' device
// and instruction lists and the list of the lines the simulator does not
// run, the main window maximised or not as they open. The batch view's
// headers stand left over the cells, and a batch view just opened has its
// first row selected.
TEST_F(OnlineFramesGui, TheColumnsOfAGridThatFillsItsWidthReachItsEdge)
{
    // Pixels of the grid's width that no column covers (negative: the
    // columns are wider than the grid): of the room the toolkit gives the
    // cells, up to the grid's edge or up to a scroll bar beside them, not of
    // the part wx counts as the client area. As the grid stands once its
    // layout has settled (the same on looks a moment apart), not in passing
    // while the columns are laid out again.
    const auto uncovered = [](wxGrid& grid) {
        const auto now = [&grid] {
            int width = grid.GetRowLabelSize();
            for (int c = 0; c < grid.GetNumberCols(); ++c)
                width += grid.GetColSize(c);
            return gtk_widget_get_allocated_width(gtk_bin_get_child(GTK_BIN(grid.GetHandle()))) - width;
        };
        std::optional<int> last;
        PumpUntil([&] {
            const int looked = now();
            const bool still = last == looked;
            last = looked;
            if (!still)
                Pump(100ms);
            return still;
        });
        return *last;
    };
    // The grid holds more rows than it shows: a vertical scroll bar is up.
    const auto scrolls = [](wxGrid& grid) {
        return grid.GetNumberRows() * grid.GetDefaultRowSize() > grid.GetGridWindow()->GetClientSize().y;
    };

    online::CBatchResMonitorView* view = OpenBatchView();
    ASSERT_NE(view, nullptr);
    wxGrid& grid = *view->Grid();
    EXPECT_TRUE(scrolls(grid));
    EXPECT_EQ(uncovered(grid), 0) << "pixels uncovered in a batch view just opened";
    EXPECT_EQ(grid.GetSelectedRows(), wxArrayInt(1, 0)) << "the first row is not selected";
    int horizontal = 0;
    int vertical = 0;
    grid.GetColLabelAlignment(&horizontal, &vertical);
    EXPECT_EQ(horizontal, wxALIGN_LEFT);
    Screenshot(*Frame(), "Ladix-batch-monitor-fresh");

    StartBatch(*view, "D100");
    ASSERT_TRUE(PumpUntil([view] { return view->Editor().IsMonitoring(); })) << "Enter started nothing";
    EXPECT_EQ(uncovered(grid), 0) << "pixels uncovered once the rows of D are listed";
    // Each format brings its own columns: 3 for the bits, 9 for the words.
    for (const int radio : {1044, 1045}) {
        ClickOn(*view->FindWindow(radio));
        EXPECT_TRUE(PumpUntil([&] { return grid.GetNumberCols() == (radio == 1044 ? 3 : 9); }))
            << "the click on " << radio << " changed nothing";
        EXPECT_EQ(uncovered(grid), 0) << "pixels uncovered after the click on " << radio;
    }
    Screenshot(*Frame(), "Ladix-batch-monitor-multiword");
    // A timer brings the columns of its contact, coil, set and current value.
    ClickOn(*view->FindWindow(online::CBatchResMonitorView::kStopId));
    ASSERT_TRUE(PumpUntil([view] { return !view->Editor().IsMonitoring(); })) << "the monitor did not stop";
    ClickOn(*view->NameEdit());
    StartBatch(*view, "T0");
    ASSERT_TRUE(PumpUntil([&] { return view->Editor().IsTimerCounterMode(); })) << "no timer columns";
    EXPECT_EQ(uncovered(grid), 0) << "pixels uncovered in the timer mode";
    Screenshot(*Frame(), "Ladix-batch-monitor-timers");

    // Each grid that fills its width, opened in a main window of its own
    // size and in a maximised one (a window manager's, as a user's desktop
    // has it): its columns reach its edge. `look` is given the grid, the
    // window to picture and whether the grid holds more rows than it shows.
    using Look = std::function<void(wxGrid&, wxWindow&, bool)>;
    struct Row {
        const char* name;
        std::function<void(const Look&)> open;
        // Its scroll bar stands beside the cells.
        bool barBeside = true;
    };
    const auto shownOf = [](auto* kind) {
        using Kind = std::remove_pointer_t<decltype(kind)>;
        Kind* found = nullptr;
        PumpUntil([&] {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* candidate = dynamic_cast<Kind*>(window);
                    candidate != nullptr && candidate->IsShownOnScreen())
                    found = candidate;
            return found != nullptr;
        });
        return found;
    };
    const Row rows[] = {
        {"batch view",
         [](const Look& look) {
             online::CBatchResMonitorView* batch = OpenBatchView();
             ASSERT_NE(batch, nullptr);
             look(*batch->Grid(), *Frame(), true);
         }},
        // With the registers of D listed.
        {"device usage list",
         [&](const Look& look) {
             Command(cmd::kResUsedList);
             auto* usage = shownOf(static_cast<CResUsedListDlg*>(nullptr));
             ASSERT_NE(usage, nullptr) << "the usage list did not open";
             wxWindow* device = usage->FindWindow(CResUsedListDlg::kDeviceEditId);
             testsupport::Activate(*usage);
             ClickOn(*device);
             ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == device; }))
                 << "the click missed the field";
             Keys(*device, [](wxUIActionSimulator& sim) { sim.Text("D0"); });
             ClickOn(*usage->FindWindow(wxID_OK));
             ASSERT_TRUE(PumpUntil([&] { return usage->Grid()->GetNumberRows() > 1000; }))
                 << "D was not listed";
             look(*usage->Grid(), *usage, true);
             ClickOn(*usage->FindWindow(wxID_CANCEL));
             EXPECT_TRUE(PumpUntil([&] { return !usage->IsShown(); })) << "the usage list did not close";
         }},
        {"comment list",
         [](const Look& look) {
             Command(cmd::kCommentList);
             auto* comments = FindView<CResRemarkListView>(Frame());
             ASSERT_NE(comments, nullptr);
             ASSERT_TRUE(PumpUntil([&] { return comments->IsShownOnScreen(); }));
             look(*comments->Grid(), *Frame(), true);
         }},
        // The project parameters' device and instruction lists, each on its
        // tab.
        {"project parameters",
         [](const Look& look) {
             bool closed = false;
             hook_->whileShown = [&](wxDialog* dialog) {
                 auto* parameters = dynamic_cast<tools::gui::CProParaDlg*>(dialog);
                 if (parameters == nullptr) {
                     ADD_FAILURE() << "another dialog than the project parameters";
                     dialog->EndModal(wxID_CANCEL);
                     return;
                 }
                 ASSERT_TRUE(PumpUntil([&] { return parameters->IsShownOnScreen(); }));
                 ASSERT_TRUE(testsupport::WxTestApp::WaitUntilPlaced(*parameters));
                 GtkNotebook* tabs = GTK_NOTEBOOK(parameters->Tabs()->GetHandle());
                 for (wxGrid* list : {parameters->DeviceGrid(), parameters->InstructionGrid()}) {
                     const int page = parameters->Tabs()->FindPage(list->GetParent());
                     ASSERT_NE(page, wxNOT_FOUND);
                     SCOPED_TRACE("tab " + std::to_string(page));
                     const wxRect tab = testsupport::GtkScreenRect(
                         gtk_notebook_get_tab_label(tabs, gtk_notebook_get_nth_page(tabs, page)));
                     wxUIActionSimulator mouse;
                     mouse.MouseMove(tab.x + tab.width / 2, tab.y + tab.height / 2);
                     Pump(30ms);
                     mouse.MouseClick();
                     // A click that comes before the window manager activated
                     // the dialog may only activate it, and the user clicks
                     // again.
                     if (!PumpUntil([&] { return list->IsShownOnScreen(); }, 3000ms))
                         mouse.MouseClick();
                     ASSERT_TRUE(PumpUntil([&] { return list->IsShownOnScreen(); }))
                         << "the click on the tab";
                     look(*list, *parameters, true);
                 }
                 ClickOn(*parameters->FindWindow(wxID_CANCEL));
                 closed = Ended(parameters);
             };
             Command(cmd::kProjectParameters);
             hook_->whileShown = [](wxDialog*) {};
             EXPECT_TRUE(closed) << "the project parameters were not shown or not closed";
         }},
        {"functional-ladder list",
         [&](const Look& look) {
             Command(cmd::kFuncLadder);
             auto* blocks = shownOf(static_cast<tools::gui::CFuncLadderDlg*>(nullptr));
             ASSERT_NE(blocks, nullptr) << "the list did not open";
             look(*blocks->Grid(), *blocks, false);
             ClickOn(*blocks->FindWindow(wxID_CANCEL));
             EXPECT_TRUE(PumpUntil([&] { return !blocks->IsShown(); })) << "the list did not close";
         }},
        // The lines the simulator does not run, as the simulation panel's
        // button lists them: none here.
        {"unsupported lines",
         [](const Look& look) {
             auto* dialog = new online::CSimDisableInsDlg(Frame(), {}, Frame()->ActiveDoc()->GetProgram());
             dialog->Show();
             if (testsupport::WxTestApp::WaitUntilPlaced(*dialog))
                 look(*dialog->Grid(), *dialog, false);
             else
                 ADD_FAILURE() << "the list never stood still";
             dialog->Destroy();
             Pump(100ms);
         }},
    };
    const wxRect before = Frame()->GetRect();
    testsupport::WindowManager manager;
    ASSERT_TRUE(manager.Started()) << testsupport::WindowManager::kNeeded;
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "in a maximised main window" : "in a main window of its own size");
        Frame()->Maximize(maximised);
        ASSERT_TRUE(PumpUntil([&] { return Frame()->IsMaximized() == maximised; })) << "the window manager";
        ASSERT_TRUE(testsupport::WxTestApp::WaitUntilPlaced(*Frame()));
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            // The project's windows are opened anew.
            ASSERT_NE(NewProject(), nullptr);
            row.open([&](wxGrid& list, wxWindow& picture, bool more) {
                if (more) {
                    EXPECT_TRUE(scrolls(list)) << "the list holds no more rows than it shows";
                }
                EXPECT_EQ(uncovered(list), 0) << "pixels uncovered";
                // A scroll bar up stands beside the cells, not over the
                // last column's right end.
                GtkWidget* bar = gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(list.GetHandle()));
                if (row.barBeside && bar != nullptr && gtk_widget_get_mapped(bar)) {
                    GtkAllocation cells{};
                    GtkAllocation beside{};
                    gtk_widget_get_allocation(gtk_bin_get_child(GTK_BIN(list.GetHandle())), &cells);
                    gtk_widget_get_allocation(bar, &beside);
                    EXPECT_LE(cells.x + cells.width, beside.x) << "the scroll bar lies over the last column";
                }
                std::string shot =
                    std::string("Ladix-grid-filled-") + row.name + (maximised ? "-maximised" : "");
                std::replace(shot.begin(), shot.end(), ' ', '-');
                Screenshot(picture, shot);
            });
        }
    }
    Frame()->Maximize(false);
    PumpUntil([] { return !Frame()->IsMaximized(); });
    Frame()->SetSize(before);
}

} // namespace
} // namespace workbench::gui
