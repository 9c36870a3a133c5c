// The simulation panel ends with the simulation, through the main frame and
// the fake simulator: a communication error of the simulated ladder
// monitoring, the toggle, a new or opened project, closing the project and
// leaving the program. Each time the panel is gone before any message is
// shown, and no panel polls a simulator any more (a panel left polling
// calls into the unloaded simulator while the message box is up). The
// panel's own buttons, clicked on the display: STOP saves the device data as
// the setting is when it is pressed, and the list of unsupported lines opens
// in front of the panel, whole; so do the dialogs and message boxes opened
// from the main window while the panel is up.

#include "model/LadixDoc.h"
#include "online/OnlineTexts.h"
#include "online/gui/SimDisableInsDlg.h"
#include "online/gui/SimDlg.h"
#include "platform/DynamicLibrary.h"
#include "testsupport/FakeDevice.h"
#include "testsupport/wx/EnterOnShownBox.h"
#include "testsupport/wx/GtkWidgets.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/WindowManager.h"
#include "testsupport/wx/XKeyboard.h"
#include "tools/gui/FuncLadderDlg.h"
#include "tools/gui/ProPrintDlg.h"
#include "workbench/CommandTable.h"
#include "workbench/EditTexts.h"
#include "workbench/gui/LadixView.h"
#include "workbench/gui/ProCheckDlg.h"
#include "workbench/gui/ResUsedListDlg.h"
#include "workbench/gui/tests/LadixGuiHarness.h"
#include "workbench/gui/tests/ViewWindows.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <wx/display.h>
#include <wx/grid.h>
#include <wx/printdlg.h>
#include <wx/prntbase.h>
#include <wx/radiobut.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

namespace workbench::gui {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr char kCommError[] = "\xcd\xa8\xd0\xc5\xb4\xed\xce\xf3\xa1\xa3";   // 通信错误。
constexpr char kCommTimeout[] = "\xcd\xa8\xd0\xc5\xb3\xac\xca\xb1\xa1\xa3"; // 通信超时。

// Ladix over the fake link library and the fake simulator of series 1.
class SimulationGui : public guitest::LadixGuiTest {
protected:
    static void SetUpTestSuite()
    {
        StartLadix({}, guitest::ProgramFiles::kCatalogOnly, [](const std::string& dir) {
            fs::create_directories(dir + "dll");
            const std::string doubles = std::string(LADIX_TEST_DOUBLES_DIR) + "/fakelink/dll/";
            for (const char* name : {"Serlo11.so", "Qentor1.so"})
                fs::copy_file(doubles + name, dir + "dll/" + name);
            // The functional-ladder catalogue the program folder comes with.
            fs::create_directories(dir + "relate");
            fs::copy_file(std::string(LADIX_PROGRAM_DIR) + "/relate/LadderBlock.lb",
                          dir + "relate/LadderBlock.lb");
        });
        // The very library the engine binds: the test's handle keeps its
        // device alive between simulations.
        simulator_ = new platform::DynamicLibrary;
        ASSERT_EQ(simulator_->Load(Dir() + "dll/Qentor1.so"), platform::DynamicLibrary::Result::Ok);
        sim_ = simulator_->Function<testsupport::FakeDeviceControlFn>("FakeDeviceControl")();
        ASSERT_NE(sim_, nullptr);
        savedPath_ = Dir() + "sim.ldx";
        ASSERT_NE(NewProjectOf(1, "LX1-32MR"), nullptr);
        hook_->paths = {savedPath_};
        Command(cmd::kSaveProject);
        ASSERT_TRUE(fs::exists(savedPath_));
    }
    static void TearDownTestSuite()
    {
        EndLadix();
        delete simulator_;
    }
    void SetUp() override
    {
        hook_->messages.clear();
        hook_->answers.clear();
        hook_->whileMessage = {};
    }

    // A panel whose poll timer still runs (one destroyed but not yet
    // deleted counts as well).
    static bool AnyPanelPolls()
    {
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* panel = dynamic_cast<online::CSimDlg*>(window); panel != nullptr && panel->IsPolling())
                return true;
        }
        return false;
    }

    // The open project (the saved one when none is open), simulating with
    // its panel polling.
    static model::CLadixDoc* StartSimulation()
    {
        if (Frame()->ActiveDoc() == nullptr) {
            hook_->paths = {savedPath_};
            Command(cmd::kOpenProject);
        }
        model::CLadixDoc* doc = Frame()->ActiveDoc();
        if (doc == nullptr)
            return nullptr;
        doc->GetCommandStates().SetModified(false);
        sim_->Reset();
        Command(cmd::kSimToggle);
        EXPECT_TRUE(doc->IsSimulationRunning());
        EXPECT_NE(doc->GetSimDlg(), nullptr);
        EXPECT_TRUE(AnyPanelPolls());
        // The panel polls and the ladder monitors the simulator for a while.
        EXPECT_TRUE(PumpUntil([] { return sim_->RequestCount() >= 2; }, 5000ms));
        return doc;
    }

    // The panel of the running simulation, or null.
    static online::CSimDlg* PollingPanel()
    {
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* panel = dynamic_cast<online::CSimDlg*>(window); panel != nullptr && panel->IsPolling())
                return panel;
        }
        return nullptr;
    }

    // The "停止时保存软元件数据" setting, ticked or not through its command.
    static void SetStopSave(bool on)
    {
        if ((app_->Settings().GetSimStopSave() != 0) != on)
            Command(cmd::kSimStopSave);
        EXPECT_EQ(app_->Settings().GetSimStopSave() != 0, on);
    }

    // A click of the pointer on the display, in the middle of the control.
    static void ClickOn(wxWindow& control) { testsupport::Click(control); }

    // Sends the command as the menu does, without running the loop after it.
    static void Send(int id)
    {
        wxCommandEvent event(wxEVT_MENU, CMainFrame::WxIdOf(id));
        event.SetEventObject(Frame());
        Frame()->GetEventHandler()->ProcessEvent(event);
    }

    // Whether the window stands in front of every window over its area, as
    // the display shows it once the window manager has dealt with all the
    // program asked of it: a window it is about to restack may lie in front
    // for a moment before.
    static bool InFrontOnceStill(wxWindow& window, std::optional<wxRect> area = std::nullopt)
    {
        testsupport::WxTestApp::DispatchDisplayEvents();
        EXPECT_TRUE(testsupport::WindowManager::WaitUntilHandled()) << "the window manager does not answer";
        return area ? !testsupport::WxTestApp::IsCovered(window, *area)
                    : !testsupport::WxTestApp::IsCovered(window);
    }

    // A click on the window's title bar outside `avoid` (the window in front
    // of it), as a user brings a window to the front; false when the title
    // bar lies wholly under `avoid`.
    static bool ClickTitleBar(wxTopLevelWindow& window, const wxRect& avoid)
    {
        GdkRectangle outer{};
        gdk_window_get_frame_extents(gtk_widget_get_window(window.GetHandle()), &outer);
        const wxRect frame(outer.x, outer.y, outer.width, outer.height);
        const int bar = window.ClientToScreen(wxPoint(0, 0)).y;
        EXPECT_GT(bar - frame.y, 4) << "the window has no title bar";
        const int y = (frame.y + bar) / 2;
        // Past the window menu's icon at the left end, short of the buttons
        // at the right one.
        for (int x = frame.x + 40; x < frame.GetRight() - 80; x += 10) {
            if (!avoid.Contains(x, y)) {
                wxUIActionSimulator mouse;
                mouse.MouseMove(x, y);
                Pump(50ms);
                mouse.MouseClick();
                return true;
            }
        }
        return false;
    }

    // What the user asks the window manager to do with a window, through
    // the buttons of its title bar or a task bar.
    enum class Ask {
        kMinimise,
        kRestore,
        kClose,
        kMaximise
    };
    static bool AskTheManager(wxWindow& window, Ask ask)
    {
        Display* display = GDK_WINDOW_XDISPLAY(gtk_widget_get_window(window.GetHandle()));
        const auto atom = [display](const char* name) {
            return static_cast<long>(XInternAtom(display, name, False));
        };
        constexpr long kFromTheUser = 2;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = GDK_WINDOW_XID(gtk_widget_get_window(window.GetHandle()));
        event.xclient.format = 32;
        switch (ask) {
        case Ask::kMinimise:
            event.xclient.message_type = atom("WM_CHANGE_STATE");
            event.xclient.data.l[0] = IconicState;
            break;
        case Ask::kRestore:
            event.xclient.message_type = atom("_NET_ACTIVE_WINDOW");
            event.xclient.data.l[0] = kFromTheUser;
            event.xclient.data.l[1] = CurrentTime;
            break;
        case Ask::kClose:
            event.xclient.message_type = atom("_NET_CLOSE_WINDOW");
            event.xclient.data.l[0] = CurrentTime;
            event.xclient.data.l[1] = kFromTheUser;
            break;
        case Ask::kMaximise:
            event.xclient.message_type = atom("_NET_WM_STATE");
            event.xclient.data.l[0] = 1; // add
            event.xclient.data.l[1] = atom("_NET_WM_STATE_MAXIMIZED_VERT");
            event.xclient.data.l[2] = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
            event.xclient.data.l[3] = kFromTheUser;
            break;
        }
        const bool sent = XSendEvent(display, DefaultRootWindow(display), False,
                                     SubstructureRedirectMask | SubstructureNotifyMask, &event) != 0;
        XFlush(display);
        return sent;
    }

    static inline platform::DynamicLibrary* simulator_ = nullptr;
    static inline testsupport::FakeDeviceControl* sim_ = nullptr;
    static inline std::string savedPath_;
};

TEST_F(SimulationGui, WhateverEndsTheSimulationTheDocumentDestroysThePanelFirst)
{
    struct Case {
        const char* name;
        std::function<void()> end;
        const char* message; // shown by the end, when any
    };
    const auto statusOnce = [](std::uint8_t status) { return [status] { sim_->QueueStatus(status); }; };
    const Case cases[] = {
        {"no acknowledge (160)", statusOnce(160), kCommError},
        {"communication error (163)", statusOnce(163), kCommError},
        {"controller runs (176)", statusOnce(176), kCommError},
        {"time-out twice (162)",
         [] {
             sim_->QueueStatus(162);
             sim_->QueueStatus(162);
         },
         kCommTimeout},
        {"the toggle", [] { Send(cmd::kSimToggle); }, nullptr},
        {"a new project",
         [] {
             hook_->onNewProject = [](CNewProDlg&) {};
             Send(cmd::kNewProject);
             hook_->onNewProject = {};
         },
         nullptr},
        {"an opened project",
         [] {
             hook_->paths = {savedPath_};
             Send(cmd::kOpenProject);
         },
         nullptr},
        {"closing the project",
         [] {
             hook_->answers = {wxID_YES}; // "是否关闭工程?"
             Send(cmd::kCloseProject);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hook_->messages.clear();
        model::CLadixDoc* doc = StartSimulation();
        ASSERT_NE(doc, nullptr);
        bool panelAtMessage = true;
        bool pollingAtMessage = true;
        hook_->whileMessage = [&] {
            model::CLadixDoc* now = Frame()->ActiveDoc();
            panelAtMessage = now != nullptr && now->GetSimDlg() != nullptr;
            pollingAtMessage = AnyPanelPolls();
            // The user reads the message; the loop runs on meanwhile.
            Pump(300ms);
        };
        c.end();
        if (c.message == nullptr) {
            // Nothing was shown: right after the command no panel polls.
            EXPECT_FALSE(AnyPanelPolls());
        } else {
            ASSERT_TRUE(PumpUntil([] { return !hook_->messages.empty(); }, 5000ms)) << "no message";
            EXPECT_EQ(hook_->messages.front(), c.message);
            EXPECT_FALSE(panelAtMessage) << "the panel was still there when the message was shown";
            EXPECT_FALSE(pollingAtMessage) << "a panel still polled while the message was shown";
        }
        hook_->whileMessage = {};
        Pump(200ms);
        EXPECT_FALSE(AnyPanelPolls());
        if (model::CLadixDoc* now = Frame()->ActiveDoc()) {
            EXPECT_FALSE(now->IsSimulationRunning());
            EXPECT_EQ(now->GetSimDlg(), nullptr);
        }
    }
}

// The ladder monitors the simulator: the scan time it reports is marked as
// simulated in the status bar.
TEST_F(SimulationGui, TheStatusBarMarksTheScanTimeAsSimulated)
{
    model::CLadixDoc* doc = StartSimulation();
    ASSERT_NE(doc, nullptr);
    const model::InsSys& sys = doc->GetInsSys();
    const std::uint16_t scanElem = sys.GetOpKindElem(sys.GetStatusRegOpKind(), 0);
    // The scan-time register counts 0.1 ms: 120 is 12 ms.
    const std::uint8_t scanTime[] = {120, 0};
    sim_->SetBytes(sys.GetDeviceAddress(scanElem, 10), scanTime);
    const std::string expected = std::string("12MS") + online::texts::kSimulatingSuffix;
    EXPECT_TRUE(PumpUntil([&] { return Pane(5) == expected; }, 5000ms)) << "pane 5 \"" << Pane(5) << "\"";
    Screenshot(*Frame()->GetStatusBar(), "Ladix-status-bar-simulating");
    Send(cmd::kSimToggle);
    EXPECT_TRUE(PumpUntil([] { return Pane(5).empty(); }, 5000ms)) << "pane 5 \"" << Pane(5) << "\"";
}

TEST_F(SimulationGui, StopSavesTheDeviceDataAsTheSettingIsWhenItIsPressed)
{
    struct Case {
        const char* name;
        bool atStart;
        bool atStop;
        int saves;
    };
    const Case cases[] = {
        {"unticked while running", true, false, 0},
        {"ticked while running", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStopSave(c.atStart);
        model::CLadixDoc* doc = StartSimulation();
        ASSERT_NE(doc, nullptr);
        sim_->SetSimState(online::SimState::kRunning);
        online::CSimDlg* panel = PollingPanel();
        ASSERT_NE(panel, nullptr);
        SetStopSave(c.atStop);
        const int before = sim_->SimDebug().saves;
        auto* stop = dynamic_cast<wxRadioButton*>(panel->FindWindow(online::CSimDlg::kStopId));
        ASSERT_NE(stop, nullptr);
        // The user brings the panel to the front and clicks STOP.
        panel->Raise();
        ASSERT_TRUE(PumpUntil([&] { return !testsupport::WxTestApp::IsCovered(*panel); }));
        ClickOn(*stop);
        EXPECT_TRUE(PumpUntil([] { return sim_->RunState() == online::SimState::kStopped; }))
            << "STOP did not reach the simulator";
        Pump(300ms); // the save follows the stop after a short wait
        EXPECT_EQ(sim_->SimDebug().saves - before, c.saves);
        Send(cmd::kSimToggle);
        Pump(200ms);
    }
    SetStopSave(false);
}

TEST_F(SimulationGui, TheUnsupportedListOpensInFrontOfThePanelWhole)
{
    for (const bool managed : {false, true}) {
        SCOPED_TRACE(managed ? "under a window manager" : "without a window manager");
        std::optional<testsupport::WindowManager> manager;
        if (managed) {
            manager.emplace();
            ASSERT_TRUE(manager->Started()) << testsupport::WindowManager::kNeeded;
        }
        model::CLadixDoc* doc = StartSimulation();
        ASSERT_NE(doc, nullptr);
        sim_->SetUnsupportedLines({0});
        online::CSimDlg* panel = PollingPanel();
        ASSERT_NE(panel, nullptr);
        wxWindow* button = panel->FindWindow(online::CSimDlg::kUnsupportedId);
        ASSERT_NE(button, nullptr);
        struct Seen {
            bool shown = false;
            bool inFront = false;
            bool onTheDisplay = false;
            bool stepColumnShown = false;
            bool closed = false;
        } seen;
        hook_->whileShown = [&](wxDialog* dialog) {
            auto* list = dynamic_cast<online::CSimDisableInsDlg*>(dialog);
            if (list == nullptr) {
                ADD_FAILURE() << "another dialog than the unsupported list";
                dialog->EndModal(wxID_CANCEL);
                return;
            }
            seen.shown = PumpUntil([&] { return list->IsShownOnScreen(); });
            // The window manager places the list when it maps it: give it
            // the moment it takes, then look at the display as it is.
            seen.inFront = PumpUntil([&] { return !testsupport::WxTestApp::IsCovered(*list); }, 3000ms);
            const wxRect area = wxDisplay(wxDisplay::GetFromWindow(list) == wxNOT_FOUND
                                              ? 0u
                                              : static_cast<unsigned>(wxDisplay::GetFromWindow(list)))
                                    .GetGeometry();
            seen.onTheDisplay = area.Contains(list->GetScreenRect());
            wxGrid* grid = list->Grid();
            const wxRect stepHeader(grid->GetGridColLabelWindow()->ClientToScreen(wxPoint(0, 0)),
                                    wxSize(grid->GetColSize(0), grid->GetColLabelSize()));
            seen.stepColumnShown = grid->IsColShown(0) && grid->GetColSize(0) > 0 &&
                                   grid->GetColLabelValue(0) == platform::GbkToWx(online::texts::kColStep) &&
                                   list->GetScreenRect().Contains(stepHeader);
            Screenshot(*list, managed ? "Ladix-sim-unsupported-managed" : "Ladix-sim-unsupported");
            ClickOn(*list->FindWindow(wxID_CANCEL));
            seen.closed = PumpUntil([&] { return !list->IsModal(); });
            if (list->IsModal())
                list->EndModal(wxID_CANCEL);
        };
        // The user brings the panel to the front and clicks "未支持指令".
        panel->Raise();
        ASSERT_TRUE(PumpUntil([&] { return !testsupport::WxTestApp::IsCovered(*panel); }));
        // A window manager activates the panel as it raises it; a click that
        // comes before may only activate it, and the user clicks again.
        if (managed)
            PumpUntil([&] { return panel->IsActive(); }, 3000ms);
        ClickOn(*button);
        if (!PumpUntil([&] { return seen.closed; }, 3000ms))
            ClickOn(*button);
        EXPECT_TRUE(PumpUntil([&] { return seen.closed; })) << "the list was not shown or not closed";
        hook_->whileShown = {};
        EXPECT_TRUE(seen.shown);
        EXPECT_TRUE(seen.inFront) << "the list opened behind another window";
        EXPECT_TRUE(seen.onTheDisplay) << "part of the list lies off the display";
        EXPECT_TRUE(seen.stepColumnShown) << "the step column is not shown";
        Send(cmd::kSimToggle);
        Pump(200ms);
    }
}

// Under a window manager, the dialogs and message boxes the user opens from
// the main window while the panel is up open in front of the panel, whole,
// and take the keyboard; once they are gone the panel is still in front of
// the main window and takes clicks. With the panel minimised, such a window
// opens and closes with the main window on the display and the panel left
// minimised; restored, the panel has its size and still polls.
TEST_F(SimulationGui, DialogsOpenedFromTheMainWindowStandInFrontOfThePanel)
{
    testsupport::WindowManager manager;
    ASSERT_TRUE(manager.Started()) << testsupport::WindowManager::kNeeded;
    testsupport::XKeyboard keyboard;
    ASSERT_TRUE(keyboard.Ready()) << "the X server's test extension is needed by this test";
    model::CLadixDoc* doc = StartSimulation();
    ASSERT_NE(doc, nullptr);
    sim_->SetSimState(online::SimState::kRunning);
    online::CSimDlg* panel = PollingPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(PumpUntil([&] {
        return panel->IsShownOnScreen() && !testsupport::WxTestApp::IsCovered(*panel);
    })) << "the panel did not come in front of the main window";
    auto* ladder = guitest::FindViewWindow<CLadixView>(*Frame());
    ASSERT_NE(ladder, nullptr);

    // A key pressed on the ladder, in the active main window.
    const auto keyOnLadder = [&](char key) {
        return [&, key] {
            Frame()->Raise();
            ladder->SetFocus();
            EXPECT_TRUE(PumpUntil([&] { return Frame()->IsActive() && wxWindow::FindFocus() == ladder; }));
            Pump(100ms);
            wxUIActionSimulator keys;
            keys.Char(key, wxMOD_CONTROL);
        };
    };
    struct Case {
        const char* name;
        std::function<void()> open;
        bool box;                    // a message box, else a dialog
        bool panelMinimised = false; // by the user, before it opens
    };
    const Case cases[] = {
        {"device find (Ctrl+F)", keyOnLadder('f'), false},
        {"device setting (Ctrl+E)", keyOnLadder('e'), false},
        {"the box asking to end the simulation before editing", [] { Send(cmd::kInsParam); }, true},
        {"device setting (Ctrl+E), the panel minimised", keyOnLadder('e'), false, true},
        {"the box asking to end the simulation, the panel minimised", [] { Send(cmd::kInsParam); }, true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct Seen {
            bool shown = false;
            bool inFront = false;
            bool keyboard = false;
            bool mainShown = false;
            bool panelShown = false;
        } seen;
        const wxSize panelSize = panel->GetSize();
        if (c.panelMinimised) {
            ASSERT_TRUE(AskTheManager(*panel, Ask::kMinimise));
            ASSERT_TRUE(PumpUntil([&] { return !testsupport::WxTestApp::IsShownByTheDisplay(*panel); }))
                << "the panel was not minimised";
            EXPECT_TRUE(testsupport::WindowManager::WaitUntilHandled())
                << "the window manager does not answer";
        }
        // The window up now, seen whole or not, pictured with the panel. A
        // message box is the toolkit's own: its place is the toolkit's.
        const auto look = [&](wxDialog& window) {
            const auto area = [&] {
                return c.box ? testsupport::GtkScreenRect(window.GetHandle()) : window.GetScreenRect();
            };
            seen.shown = PumpUntil([&] {
                return c.box ? testsupport::GtkIsMapped(window.GetHandle()) : window.IsShownOnScreen();
            });
            // The stacking the user sees once the window manager has dealt
            // with the window mapped: it lies in front of the panel for a
            // moment before the manager stacks the panel's kind again.
            seen.inFront = InFrontOnceStill(window, area());
            seen.keyboard = PumpUntil([&] { return testsupport::KeyboardOn(window); });
            seen.mainShown = testsupport::WxTestApp::IsShownByTheDisplay(*Frame());
            seen.panelShown = testsupport::WxTestApp::IsShownByTheDisplay(*panel);
            // The display as the user sees it, once the window has drawn itself.
            Pump(300ms);
            wxRect both = area();
            both.Union(panel->GetScreenRect());
            testsupport::WxTestApp::SaveImage(testsupport::GdkPicture(gdk_get_default_root_window(), both),
                                              "Ladix-sim-panel-with-" + std::to_string(&c - cases));
        };
        hook_->messages.clear();
        std::unique_ptr<testsupport::EnterOnShownBox> answer;
        bool looked = false;
        if (c.box) {
            // The box shows; it is looked at, then answered with Enter.
            hook_->messagesShow = true;
            answer = std::make_unique<testsupport::EnterOnShownBox>(
                [&]() -> wxDialog* {
                    if (hook_->shownBox != nullptr && !looked) {
                        looked = true;
                        look(*hook_->shownBox);
                    }
                    return hook_->shownBox;
                },
                keyboard);
        } else {
            hook_->whileShown = [&](wxDialog* dialog) {
                look(*dialog);
                looked = true;
                keyboard.TapKey(testsupport::XKeyboard::kEscape);
                if (!PumpUntil([&] { return !dialog->IsModal(); }, 3000ms))
                    dialog->EndModal(wxID_CANCEL);
            };
        }
        c.open();
        EXPECT_TRUE(PumpUntil([&] { return looked && (answer == nullptr || answer->Done()); }))
            << "nothing was shown";
        hook_->whileShown = {};
        hook_->messagesShow = false;
        const bool forced = answer != nullptr && answer->Forced();
        answer.reset();
        EXPECT_TRUE(seen.shown);
        EXPECT_TRUE(seen.inFront) << "the panel covers part of what was opened";
        EXPECT_TRUE(seen.keyboard) << "the keys do not reach what was opened";
        EXPECT_TRUE(seen.mainShown) << "the main window left the display";
        EXPECT_EQ(seen.panelShown, !c.panelMinimised);
        if (c.box) {
            EXPECT_EQ(hook_->messages, std::vector<std::string>{edittexts::kLadderStopSim});
            EXPECT_FALSE(forced) << "Enter did not reach the box";
        }
        if (c.panelMinimised) {
            testsupport::WxTestApp::DispatchDisplayEvents();
            EXPECT_TRUE(testsupport::WindowManager::WaitUntilHandled())
                << "the window manager does not answer";
            EXPECT_FALSE(testsupport::WxTestApp::IsShownByTheDisplay(*panel))
                << "the panel came back while minimised";
            EXPECT_TRUE(testsupport::WxTestApp::IsShownByTheDisplay(*Frame()))
                << "the main window left the display";
            ASSERT_TRUE(AskTheManager(*panel, Ask::kRestore));
            EXPECT_TRUE(PumpUntil([&] { return testsupport::WxTestApp::IsShownByTheDisplay(*panel); }))
                << "the panel did not come back";
            EXPECT_EQ(panel->GetSize(), panelSize) << "the panel changed its size";
            EXPECT_EQ(PollingPanel(), panel) << "the panel stopped polling";
            const std::size_t requests = sim_->RequestCount();
            EXPECT_TRUE(PumpUntil([&] { return sim_->RequestCount() >= requests + 2; }, 5000ms))
                << "the simulator is asked nothing more";
        }
        // The panel stands in front of the main window again, and takes the
        // user's clicks.
        EXPECT_TRUE(InFrontOnceStill(*panel)) << "the panel went behind another window";
    }
    // A click that comes before the window manager activated the panel may
    // only activate it, and the user clicks again.
    auto* stop = dynamic_cast<wxRadioButton*>(panel->FindWindow(online::CSimDlg::kStopId));
    ASSERT_NE(stop, nullptr);
    ClickOn(*stop);
    if (!PumpUntil([] { return sim_->RunState() == online::SimState::kStopped; }, 3000ms))
        ClickOn(*stop);
    EXPECT_TRUE(PumpUntil([] { return sim_->RunState() == online::SimState::kStopped; }))
        << "STOP did not reach the simulator";
    Send(cmd::kSimToggle);
    Pump(200ms);
}

// Under a window manager, the windows the user opens from the main window
// while the panel is up and leaves open beside it (the device usage list,
// the program check, the functional-ladder list, the print preview) stand in
// front of the panel as they open; the panel, clicked, comes in front of
// them, and they, clicked again, in front of the panel. Whatever the user
// asks the window manager to do with the panel meanwhile (minimise it,
// restore it, close or maximise it) the panel alone answers: the main window
// and the window left open stay as they are. Once they are closed the panel
// stands in front of the main window again, and is minimised on its own.
TEST_F(SimulationGui, WindowsLeftOpenFromTheMainWindowStandInFrontOfThePanelWhenOpenedOrClicked)
{
    testsupport::WindowManager manager;
    ASSERT_TRUE(manager.Started()) << testsupport::WindowManager::kNeeded;
    // The printer is chosen once for the run; the print dialog's preview
    // button then opens the preview.
    hook_->onOther = [](wxDialog& dialog) {
        return dynamic_cast<wxPageSetupDialogBase*>(&dialog) != nullptr ? wxID_OK : wxID_CANCEL;
    };
    Command(cmd::kPrintSetup);
    hook_->onOther = nullptr;
    model::CLadixDoc* doc = StartSimulation();
    ASSERT_NE(doc, nullptr);
    online::CSimDlg* panel = PollingPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(testsupport::WxTestApp::WaitUntilPlaced(*panel));
    ASSERT_TRUE(InFrontOnceStill(*panel)) << "the panel did not come in front of the main window";

    // The top-level window of the kind shown now, or null.
    const auto shown = [](auto* kind) -> wxTopLevelWindow* {
        using Kind = std::remove_pointer_t<decltype(kind)>;
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* found = dynamic_cast<Kind*>(window); found != nullptr && found->IsShown())
                return found;
        }
        return nullptr;
    };
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<wxTopLevelWindow*()> window;
        int closeId;
        // It leaves part of the panel's title bar to click: all but the
        // preview, which covers the whole panel.
        bool panelClickable = true;
    };
    const auto fromTheMenu = [](int command) {
        return [command] {
            EXPECT_TRUE(UpdateOf(command).GetEnabled()) << "the command is not open to the user";
            EXPECT_TRUE(
                testsupport::ChooseMenuItemWithClicks(*Frame()->GetMenuBar(), CMainFrame::WxIdOf(command)))
                << "its menu did not open";
        };
    };
    const Case cases[] = {
        {"device usage list", fromTheMenu(cmd::kResUsedList),
         [&] { return shown(static_cast<CResUsedListDlg*>(nullptr)); }, wxID_CANCEL},
        {"program check", fromTheMenu(cmd::kProgramCheck),
         [&] { return shown(static_cast<CProCheckDlg*>(nullptr)); }, wxID_CANCEL},
        {"functional-ladder list", fromTheMenu(cmd::kFuncLadder),
         [&] { return shown(static_cast<tools::gui::CFuncLadderDlg*>(nullptr)); }, wxID_CANCEL},
        {"print preview",
         [&] {
             hook_->whileShown = [](wxDialog* dialog) {
                 ASSERT_TRUE(PumpUntil([dialog] { return dialog->IsShownOnScreen(); }));
                 testsupport::Click(*dialog->FindWindow(tools::gui::print_id::kPreview));
                 if (!PumpUntil([dialog] { return !dialog->IsModal(); }))
                     dialog->EndModal(wxID_CANCEL);
             };
             fromTheMenu(cmd::kPrint)();
         },
         [&] { return shown(static_cast<wxPreviewFrame*>(nullptr)); }, wxID_PREVIEW_CLOSE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What the program writes to its standard error while the window
        // opens: the toolkit's warnings of controls it cannot draw.
        std::FILE* written = std::tmpfile();
        ASSERT_NE(written, nullptr);
        std::fflush(stderr);
        const int standardError = ::dup(STDERR_FILENO);
        ::dup2(::fileno(written), STDERR_FILENO);
        c.open();
        const bool opened = PumpUntil([&] { return c.window() != nullptr; });
        hook_->whileShown = {};
        const bool placed = opened && testsupport::WxTestApp::WaitUntilPlaced(*c.window());
        Pump(300ms);
        std::fflush(stderr);
        ::dup2(standardError, STDERR_FILENO);
        ::close(standardError);
        std::string errors(static_cast<std::size_t>(std::ftell(written)), '\0');
        std::rewind(written);
        errors.resize(std::fread(errors.data(), 1, errors.size(), written));
        std::fclose(written);
        std::fputs(errors.c_str(), stderr);
        ASSERT_TRUE(opened) << "it did not open";
        ASSERT_TRUE(placed);
        EXPECT_EQ(errors.find("Gtk-"), std::string::npos) << "the toolkit warned as it opened";
        wxTopLevelWindow& window = *c.window();
        ASSERT_TRUE(window.GetScreenRect().Intersects(panel->GetScreenRect()))
            << "it opened beside the panel: neither can cover the other";
        EXPECT_TRUE(InFrontOnceStill(window)) << "it opened behind the panel";
        // The display as the user sees it, once the windows have drawn.
        Pump(500ms);
        testsupport::WxTestApp::SaveImage(
            testsupport::GdkPicture(gdk_get_default_root_window(),
                                    window.GetScreenRect().Union(panel->GetScreenRect())),
            std::string("Ladix-sim-panel-beside-") + std::to_string(&c - cases));

        // A window over the whole panel (the preview) leaves none of it to
        // click.
        const bool panelClicked = ClickTitleBar(*panel, window.GetScreenRect());
        EXPECT_EQ(panelClicked, c.panelClickable)
            << (c.panelClickable ? "it covered the whole of the panel's title bar"
                                 : "it left part of the panel's title bar uncovered");
        if (panelClicked) {
            EXPECT_TRUE(InFrontOnceStill(*panel)) << "the panel, clicked, stayed behind it";
            Pump(300ms);
            testsupport::WxTestApp::SaveImage(
                testsupport::GdkPicture(gdk_get_default_root_window(),
                                        window.GetScreenRect().Union(panel->GetScreenRect())),
                std::string("Ladix-sim-panel-clicked-") + std::to_string(&c - cases));
            EXPECT_TRUE(ClickTitleBar(window, panel->GetScreenRect()));
            EXPECT_TRUE(InFrontOnceStill(window)) << "clicked, it stayed behind the panel";
        }

        struct Action {
            const char* name;
            Ask ask;
            bool panelShown; // after the action
        };
        const Action actions[] = {
            {"minimised", Ask::kMinimise, false},
            {"restored", Ask::kRestore, true},
            {"its close box", Ask::kClose, true},
            {"maximised", Ask::kMaximise, true},
        };
        for (const Action& a : actions) {
            SCOPED_TRACE(a.name);
            const wxSize size = panel->GetSize();
            ASSERT_TRUE(AskTheManager(*panel, a.ask));
            EXPECT_TRUE(PumpUntil(
                [&] { return testsupport::WxTestApp::IsShownByTheDisplay(*panel) == a.panelShown; }));
            EXPECT_TRUE(testsupport::WindowManager::WaitUntilHandled())
                << "the window manager does not answer";
            testsupport::WxTestApp::DispatchDisplayEvents();
            EXPECT_EQ(testsupport::WxTestApp::IsShownByTheDisplay(*panel), a.panelShown);
            EXPECT_TRUE(testsupport::WxTestApp::IsShownByTheDisplay(*Frame()))
                << "the main window went with the panel";
            EXPECT_TRUE(testsupport::WxTestApp::IsShownByTheDisplay(window))
                << "the window left open went with the panel";
            EXPECT_EQ(PollingPanel(), panel) << "the panel is gone";
            EXPECT_TRUE(doc->IsSimulationRunning());
            EXPECT_EQ(panel->GetSize(), size) << "the panel changed its size";
            if (a.panelShown) {
                EXPECT_TRUE(InFrontOnceStill(*panel)) << "the panel went behind another window";
            }
        }
        // The window, clicked, in front again to be closed.
        EXPECT_TRUE(ClickTitleBar(window, panel->GetScreenRect()));
        EXPECT_TRUE(InFrontOnceStill(window)) << "clicked, it stayed behind the panel";

        testsupport::Click(*window.FindWindow(c.closeId));
        ASSERT_TRUE(PumpUntil([&] { return c.window() == nullptr; })) << "it did not close";
        EXPECT_TRUE(InFrontOnceStill(*panel)) << "the panel went behind the main window";
        // Minimised as a window manager's task bar does it, the panel goes
        // alone; shown again, it is back in front.
        ASSERT_TRUE(AskTheManager(*panel, Ask::kMinimise));
        EXPECT_TRUE(PumpUntil([&] { return !testsupport::WxTestApp::IsShownByTheDisplay(*panel); }))
            << "the panel was not minimised";
        testsupport::WindowManager::WaitUntilHandled();
        EXPECT_TRUE(testsupport::WxTestApp::IsShownByTheDisplay(*Frame()))
            << "the main window went with the panel";
        panel->Iconize(false);
        ASSERT_TRUE(PumpUntil([&] { return testsupport::WxTestApp::IsShownByTheDisplay(*panel); }));
        EXPECT_TRUE(InFrontOnceStill(*panel)) << "the panel came back behind the main window";
    }
    Send(cmd::kSimToggle);
    Pump(200ms);
}

// Last: the program ends here.
TEST_F(SimulationGui, LeavingTheProgramWhileSimulatingStopsThePanelFirst)
{
    ASSERT_NE(StartSimulation(), nullptr);
    bool pollingAtQuestion = true;
    hook_->whileMessage = [&] { pollingAtQuestion = AnyPanelPolls(); };
    hook_->answers = {wxID_YES}; // "是否关闭工程?"
    Send(cmd::kExit);
    EXPECT_TRUE(pollingAtQuestion) << "the question comes before the simulation ends";
    EXPECT_FALSE(AnyPanelPolls());
    EXPECT_EQ(Frame()->ActiveDoc(), nullptr);
}

} // namespace
} // namespace workbench::gui
