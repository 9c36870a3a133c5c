// Ladix's online and tools windows walked with the keyboard as a person
// walks them: each opened through its own menu item, toolbar button or
// button, under a window manager, over the controller emulator on a
// pseudo-terminal and the fake simulator. In each window the keyboard starts
// on the control its dialog names; Tab and Shift+Tab visit every control
// that takes keys and can leave every grid; each page of a window with pages
// is walked too; then Enter, Escape and the close box end the window, or
// leave it open, as the window's own rules say. A failure names the window
// and the control the keys did not reach or could not leave. Each window is
// saved as a picture after its walk.

#include "model/LadixDoc.h"
#include "online/BlockLinkBinding.h"
#include "online/gui/BatchResMonitorView.h"
#include "online/gui/ChangeResValueDlg.h"
#include "online/gui/CommProgressDlg.h"
#include "online/gui/PLCDownlaodSetDlg.h"
#include "online/gui/ResLoginDlg.h"
#include "online/gui/ResMonitorView.h"
#include "online/gui/SimDisableInsDlg.h"
#include "online/gui/SimDlg.h"
#include "online/gui/StatusCommDlg.h"
#include "online/gui/VerifyReportDlg.h"
#include "seriallink/LinkConstants.h"
#include "seriallink/tests/SeriesProgram.h"
#include "testsupport/ControllerEmulator.h"
#include "testsupport/PtyHarness.h"
#include "testsupport/wx/GtkWidgets.h"
#include "testsupport/wx/KeyboardWalk.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/XKeyboard.h"
#include "tools/FuncLadderCatalogue.h"
#include "tools/gui/FuncLadderDlg.h"
#include "tools/gui/FuncLadderSetADlg.h"
#include "tools/gui/FuncLadderSetDlg.h"
#include "tools/gui/PageSetupDlg.h"
#include "tools/gui/ProParaDlg.h"
#include "tools/gui/ProPrintDlg.h"
#include "tools/gui/RecipeDataSetDlg.h"
#include "tools/gui/RecipeDlg.h"
#include "tools/gui/RecipeSetDlg.h"
#include "workbench/CommandTable.h"
#include "workbench/LadderViewState.h"
#include "workbench/gui/CommSetDlg.h"
#include "workbench/gui/LadixView.h"
#include "workbench/gui/OpFindDlg.h"
#include "workbench/gui/tests/OnlineRigHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtk/gtk.h>

#include <wx/aui/auibar.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/listbook.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/printdlg.h>
#include <wx/prntbase.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

namespace workbench::gui {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::NameOf;
using testsupport::NamesOf;
using testsupport::XKeyboard;

// What a key, or the close box, does to the window.
enum class Ends {
    kOk,      // it ends as its OK or default button ends it
    kCancel,  // it ends as cancelled
    kCloses,  // it ends (it has one way of ending)
    kOpens,   // it stays, and another dialog opens over it
    kNothing, // it stays
};

const char* NameOf(Ends ends)
{
    switch (ends) {
    case Ends::kOk:
        return "ends as OK";
    case Ends::kCancel:
        return "ends as cancelled";
    case Ends::kCloses:
        return "closes";
    case Ends::kOpens:
        return "opens another dialog";
    default:
        return "leaves it open";
    }
}

// A page of a window brought forward with keys or a click, walked as the
// window is; `leave` takes it back where Enter should act.
struct Page {
    const char* name;
    std::function<void(wxTopLevelWindow&)> show;
    std::function<void(wxTopLevelWindow&)> leave;
};

struct Row {
    const char* id;   // for the pictures
    const char* name; // as the window calls itself
    // The window's own command, as a person gives it.
    std::function<void()> open;
    // The window of the row when it is open, else null.
    std::function<wxTopLevelWindow*()> shown;
    // The control the keyboard starts on.
    std::function<wxWindow*(wxTopLevelWindow&)> first;
    std::vector<Page> pages = {};
    // A view of the main window: only its own controls are the row's.
    std::function<wxWindow*(wxTopLevelWindow&)> within = {};
    // What the keys and the close box do; none for a view.
    std::optional<Ends> enter = std::nullopt;
    std::optional<Ends> escape = std::nullopt;
    std::optional<Ends> closeBox = std::nullopt;
    // What a person types before Enter confirms.
    std::function<void()> beforeEnter = {};
    // A dialog on the way to the row's window (which opens from it), worked
    // there; `done` tells when the row's window has come and gone.
    std::function<void(wxDialog&, const std::function<bool()>& done)> onTheWay = {};
    // Gives a window opened without the keyboard the display's keyboard, as
    // a person does.
    std::function<void(wxTopLevelWindow&)> activate = {};
    // Ends the window where its keys leave it open; null: the test ends it.
    std::function<void(wxTopLevelWindow&)> end = {};
    // Makes the project the window needs, before it is opened.
    std::function<void()> before = {};
    // Undoes what an opening left behind.
    std::function<void()> after = {};
};

using guitest::ShownWindow;

template <class Window>
std::function<wxTopLevelWindow*()> Shown()
{
    return [] { return ShownWindow<Window>(); };
}

std::function<wxWindow*(wxTopLevelWindow&)> ById(int id)
{
    return [id](wxTopLevelWindow& window) { return window.FindWindow(id); };
}

// Ladix with the series' program-transfer library, the fake link library and
// the fake simulator, the sample ladder-block plug-in and its catalogue,
// and the controller emulator on the port of the settings.
class KeyboardWalkOnlineGui : public guitest::OnlineLadixGuiTest {
protected:
    static void SetUpTestSuite()
    {
        StartOnline([](const std::string& dir) {
            const std::string doubles = std::string(LADIX_TEST_DOUBLES_DIR) + "/";
            fs::create_directories(dir + "dll/LadderBlock");
            fs::copy_file(doubles + "ladderblock/dll/LadderBlock/Sample.so",
                          dir + "dll/LadderBlock/Sample.so");
            const auto bytes = tools::FuncLadderCatalogue::Build(
                {{"Sample timer", "Sample.dll", "a timer started by a trigger", {10, 11, 12, 1}}});
            std::ofstream(dir + "relate/LadderBlock.lb", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        });
    }
    void TearDown() override
    {
        hook_->whileShown = {};
        hook_->whenEnded = {};
        if (model::CLadixDoc* doc = Frame()->ActiveDoc())
            doc->GetCommandStates().SetModified(false);
    }

    // The controller holds a program of the project's series and type, and
    // the project is that program read back with its first line gone, so a
    // verify finds differences.
    static void ProjectDifferingFromTheController()
    {
        const auto program = seriallink::testing::EveryInstructionProgram(1, 10, 8000);
        ASSERT_TRUE(program.has_value());
        {
            online::BlockLinkBinding writer;
            ASSERT_TRUE(writer.Bind(1, {app_->Settings().GetPort(0), 115200, 2, 7, 1}, 3000));
            writer.WriteM2ToPlc(program->image.data(), program->image.data() + 32, 0, program->usedSteps - 1,
                                0);
            namespace status = seriallink::status;
            std::uint8_t s = status::kBusy;
            for (int i = 0; i < 30000; ++i) {
                s = writer.GetCommStatus();
                if (s != status::kBusy && s != status::kMakingPermanent && s != status::kServoCheck &&
                    s >= status::kDone)
                    break;
                std::this_thread::sleep_for(2ms);
            }
            ASSERT_EQ(s, status::kDone);
        }
        if (model::CLadixDoc* doc = Frame()->ActiveDoc())
            doc->GetCommandStates().SetModified(false);
        // The read's transfer dialog runs as it does for a user.
        hook_->whileShown = [](wxDialog*) {};
        Command(cmd::kPlcRead);
        hook_->whileShown = {};
        model::CLadixDoc* doc = Frame()->ActiveDoc();
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->GetProgram().GetLineCount(), program->lines);
        ASSERT_TRUE(doc->GetProgram().DeleteLines(0, 1, true));
        doc->GetCommandStates().SetModified(false);
    }

    // The command chosen from its menu with two clicks.
    static std::function<void()> Menu(int command)
    {
        return [command] {
            ASSERT_TRUE(ChooseFromMenu(command)) << "the menu of command " << command << " did not open";
        };
    }
    // The command's toolbar button clicked.
    static std::function<void()> ToolButton(int command)
    {
        return [command] {
            if (!ClickToolButton(command))
                ADD_FAILURE() << "no toolbar button of command " << command;
        };
    }
    // A button of a window clicked, once the window stands where it stays.
    static void ClickButton(wxWindow& window, int id)
    {
        wxWindow* button = window.FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(testsupport::WxTestApp::WaitUntilPlaced(window));
        testsupport::Click(*button);
    }
    // The window given the display's keyboard with a click on its title bar,
    // as a person brings a window forward without touching its controls.
    static void ClickTitleBar(wxTopLevelWindow& window)
    {
        ASSERT_TRUE(testsupport::WxTestApp::WaitUntilPlaced(window));
        const wxPoint client = window.ClientToScreen(wxPoint(0, 0));
        wxUIActionSimulator mouse;
        mouse.MouseMove(client + wxPoint(window.GetClientSize().x / 2, -8));
        testsupport::WxTestApp::Pump(50ms);
        mouse.MouseClick();
        testsupport::WxTestApp::PumpUntil([&window] { return window.IsActive(); });
    }
    void Key(unsigned long keysym)
    {
        keyboard_.TapKey(keysym);
        testsupport::WxTestApp::DispatchDisplayEvents();
        Pump(150ms);
    }

    // Walks the window as it stands (a page of it) and checks the walk.
    void CheckWalk(const Row& row, wxTopLevelWindow& window, const char* page)
    {
        SCOPED_TRACE(page);
        const testsupport::KeyboardWalk walk = testsupport::WalkKeyboard(window, keyboard_);
        ASSERT_TRUE(walk.active) << row.name << " never had the keyboard";
        wxWindow* part = row.within ? row.within(window) : nullptr;
        const auto ours = [part](const std::vector<wxWindow*>& controls) {
            std::vector<wxWindow*> kept;
            for (wxWindow* c : controls) {
                for (wxWindow* up = c; up != nullptr; up = up->GetParent()) {
                    if (part == nullptr || up == part) {
                        kept.push_back(c);
                        break;
                    }
                }
            }
            return kept;
        };
        // Controls outside the part walked are not this row's to judge.
        testsupport::KeyboardWalk judged = walk;
        judged.expected = ours(walk.expected);
        judged.leftWithCtrlTab = ours(walk.leftWithCtrlTab);
        testsupport::ExpectWalkVerdicts(judged, row.name);
    }

    // What the window did after a key or the close box: ended (as OK or as
    // cancelled), opened another dialog, or nothing.
    // A modal dialog is still there: the test runs inside its loop. A key
    // that changes nothing is given a while, as a person waits to see.
    Ends Outcome(wxWeakRef<wxTopLevelWindow>& window, bool modal, int before)
    {
        auto* dialog = modal ? dynamic_cast<wxDialog*>(window.get()) : nullptr;
        const auto changed = [&] {
            if (opened_ > before)
                return true;
            if (modal)
                return dialog == nullptr || !dialog->IsModal();
            return window.get() == nullptr || !window->IsShown();
        };
        testsupport::WxTestApp::DispatchDisplayEvents();
        for (int i = 0; i < 20 && !changed(); ++i)
            Pump(100ms);
        if (opened_ > before)
            return Ends::kOpens;
        if (modal) {
            if (dialog == nullptr || dialog->IsModal())
                return Ends::kNothing;
            return dialog->GetReturnCode() == wxID_CANCEL ? Ends::kCancel : Ends::kOk;
        }
        return changed() ? Ends::kCloses : Ends::kNothing;
    }

    // Presses the key (Return, Escape, or none for the close box) on the
    // open window and tells what it did.
    Ends Press(const Row& row, wxTopLevelWindow& window, std::optional<unsigned long> key)
    {
        wxWeakRef<wxTopLevelWindow> ref(&window);
        const bool modal =
            dynamic_cast<wxDialog*>(&window) != nullptr && static_cast<wxDialog&>(window).IsModal();
        const int before = opened_;
        if (key == XKeyboard::kReturn && row.beforeEnter)
            row.beforeEnter();
        pressing_ = true;
        if (key)
            keyboard_.TapKey(*key);
        else
            testsupport::PressCloseBox(window);
        const Ends got = Outcome(ref, modal, before);
        pressing_ = false;
        return got;
    }

    // Opens the row's window, runs `inside` while it is open, and closes it
    // when `inside` left it open.
    bool WhileOpen(const Row& row, const std::function<void(wxTopLevelWindow&)>& inside)
    {
        bool seen = false;
        hook_->whileShown = [&](wxDialog* dialog) {
            if (!seen && row.shown() == dialog) {
                seen = true;
                inside(*dialog);
                if (dialog->IsModal())
                    dialog->EndModal(wxID_CANCEL);
                return;
            }
            if (pressing_) {
                // A dialog a key of the row opened: a person cancels it.
                ++opened_;
                if (dialog->IsModal())
                    dialog->EndModal(wxID_CANCEL);
                return;
            }
            // A transfer on the way runs as it does for a user.
            if (row.onTheWay)
                row.onTheWay(*dialog, [&] { return seen && row.shown() == nullptr; });
        };
        row.open();
        const bool opened = PumpUntil([&] { return seen || row.shown() != nullptr; });
        if (!seen && opened) {
            seen = true;
            wxTopLevelWindow* window = row.shown();
            wxWeakRef<wxTopLevelWindow> ref(window);
            inside(*window);
            if (ref.get() != nullptr && ref->IsShown() && !row.within) {
                if (row.end)
                    row.end(*ref);
                else
                    ref->Close(true);
            }
        }
        Pump(100ms);
        hook_->whileShown = {};
        if (seen && !row.within) {
            EXPECT_NE(testsupport::KeyboardBackInAControl(), nullptr)
                << row.name << " has closed and no control holds the keyboard";
        }
        EXPECT_TRUE(seen) << row.name << " did not open"
                          << (hook_->messages.empty()
                                  ? ""
                                  : ", the last message: " +
                                        std::string(platform::GbkToWx(hook_->messages.back()).utf8_str()));
        if (row.after)
            row.after();
        return seen;
    }

    // The row walked and ended: one opening walks every page and presses
    // Enter; further openings try Escape and the close box where a key
    // before them ended the window.
    void Check(const Row& row)
    {
        SCOPED_TRACE(row.name);
        if (row.before) {
            row.before();
            if (HasFatalFailure())
                return;
        }
        std::vector<std::pair<std::optional<unsigned long>, std::optional<Ends>>> keys = {
            {XKeyboard::kReturn, row.enter}, {XKeyboard::kEscape, row.escape}, {std::nullopt, row.closeBox}};
        std::size_t next = 0;
        const auto pressRemaining = [&](wxTopLevelWindow& window) {
            while (next < keys.size()) {
                const auto [key, expected] = keys[next++];
                if (!expected)
                    continue;
                const char* what = !key ? "the close box" : *key == XKeyboard::kReturn ? "Enter" : "Escape";
                Ends got = Press(row, window, key);
                if (*expected == Ends::kCloses && (got == Ends::kOk || got == Ends::kCancel))
                    got = Ends::kCloses;
                EXPECT_EQ(got, *expected)
                    << row.name << ": " << what << " " << NameOf(got) << ", not " << NameOf(*expected);
                if (got != Ends::kNothing && got != Ends::kOpens)
                    return;
            }
        };
        const bool opened = WhileOpen(row, [&](wxTopLevelWindow& window) {
            ASSERT_TRUE(testsupport::WxTestApp::WaitUntilPlaced(window));
            if (row.activate)
                row.activate(window);
            testsupport::WxTestApp::PumpUntil(
                [&] { return testsupport::HoldingTheKeyboard(window) != nullptr; });
            wxWindow* first = testsupport::HoldingTheKeyboard(window);
            EXPECT_EQ(first, row.first(window)) << row.name << " opened with the keyboard on "
                                                << NameOf(first) << ", not on " << NameOf(row.first(window));
            CheckWalk(row, window, "as it opens");
            Screenshot(window, std::string("KeyboardWalkOnline-") + row.id);
            for (const Page& page : row.pages) {
                page.show(window);
                CheckWalk(row, window, page.name);
                Screenshot(window, std::string("KeyboardWalkOnline-") + row.id + "-" + page.name);
                if (page.leave)
                    page.leave(window);
            }
            pressRemaining(window);
        });
        while (opened && next < keys.size()) {
            if (!keys[next].second) {
                ++next;
                continue;
            }
            if (!WhileOpen(row, [&](wxTopLevelWindow& window) {
                    ASSERT_TRUE(testsupport::WxTestApp::WaitUntilPlaced(window));
                    if (row.activate)
                        row.activate(window);
                    testsupport::WxTestApp::PumpUntil(
                        [&] { return testsupport::HoldingTheKeyboard(window) != nullptr; });
                    pressRemaining(window);
                }))
                return;
        }
    }

    int opened_ = 0;
    bool pressing_ = false;
};

TEST_F(KeyboardWalkOnlineGui, EveryWindowStartsOnItsControlLetsTheKeysThroughAndEndsAsItsKeysSay)
{
    ASSERT_NE(NewProjectOf(1, "LX1-32MR"), nullptr);
    // The printer is chosen once for the run, as the print command asks
    // before its first dialog (the toolkit's own page setup).
    hook_->onOther = [](wxDialog& dialog) {
        return dynamic_cast<wxPageSetupDialogBase*>(&dialog) != nullptr ? wxID_OK : wxID_CANCEL;
    };
    Command(cmd::kPrintSetup);
    hook_->onOther = nullptr;

    const auto tabsPage = [this](const char* name, unsigned long key) {
        return Page{name, [this, key](wxTopLevelWindow&) { Key(key); }, {}};
    };
    const auto view = [](auto* (*find)()) {
        return [find]() -> wxTopLevelWindow* {
            auto* v = find();
            return v != nullptr && v->IsShownOnScreen() ? Frame() : nullptr;
        };
    };
    static constexpr auto resMonitor = [] { return FindView<online::CResMonitorView>(Frame()); };
    static constexpr auto batchMonitor = [] { return FindView<online::CBatchResMonitorView>(Frame()); };
    const auto inView = [](auto* (*find)(), int id) {
        return [find, id](wxTopLevelWindow&) -> wxWindow* {
            auto* v = find();
            return v != nullptr ? v->FindWindow(id) : nullptr;
        };
    };
    const auto viewPart = [](auto* (*find)()) {
        return [find](wxTopLevelWindow&) -> wxWindow* { return find(); };
    };
    const auto simulating = [] {
        model::CLadixDoc* doc = Frame()->ActiveDoc();
        return doc != nullptr && doc->IsSimulationRunning();
    };
    const auto endSimulation = [simulating] {
        if (simulating())
            Command(cmd::kSimToggle);
    };
    const auto closeSheet = [] {
        if (model::CLadixDoc* doc = Frame()->ActiveDoc()) {
            model::FuncLadderSheet* sheet = doc->GetFuncLadderSheet();
            if (sheet != nullptr && sheet->HasWindow())
                sheet->CloseSheet();
        }
        Pump(100ms);
    };
    // The print dialog's button clicked; the dialog is cancelled once the
    // row's window it opened has come and gone.
    const auto fromPrintDialog = [](int button, bool waits) {
        return [button, waits](wxDialog& dialog, const std::function<bool()>& done) {
            auto* print = dynamic_cast<tools::gui::CProPrintDlg*>(&dialog);
            if (print == nullptr)
                return;
            ClickButton(*print, button);
            if (waits) {
                PumpUntil(done);
                if (print->IsModal())
                    print->EndModal(wxID_CANCEL);
            }
        };
    };
    const auto fromRecipeDialog = [](wxButton* tools::gui::CRecipeDlg::*button) {
        return [button](wxDialog& dialog, const std::function<bool()>& done) {
            auto* recipes = dynamic_cast<tools::gui::CRecipeDlg*>(&dialog);
            if (recipes == nullptr)
                return;
            ASSERT_TRUE(testsupport::WxTestApp::WaitUntilPlaced(*recipes));
            testsupport::Click(*(recipes->*button));
            PumpUntil(done);
            if (recipes->IsModal())
                recipes->EndModal(wxID_CANCEL);
        };
    };

    std::vector<Row> rows;
    rows.push_back(
        {"para",
         "工程参数",
         Menu(cmd::kProjectParameters),
         Shown<tools::gui::CProParaDlg>(),
         [](wxTopLevelWindow& w) -> wxWindow* { return static_cast<tools::gui::CProParaDlg&>(w).Tabs(); },
         {tabsPage("devices", XKeyboard::kRight), tabsPage("instructions", XKeyboard::kRight)},
         {},
         Ends::kOk,
         Ends::kCancel,
         Ends::kCancel});
    rows.push_back({"comm",
                    "通信设置",
                    Menu(cmd::kCommSettings),
                    Shown<CCommSetDlg>(),
                    ById(CCommSetDlg::kLinkTypeId),
                    {Page{"network", [this](wxTopLevelWindow&) { Key(XKeyboard::kDown); },
                          [this](wxTopLevelWindow&) { Key(XKeyboard::kUp); }}},
                    {},
                    Ends::kOk,
                    Ends::kCancel,
                    Ends::kCancel});
    rows.push_back({"value",
                    "元件设置",
                    Menu(cmd::kSetDevice),
                    Shown<online::CChangeResValueDlg>(),
                    ById(online::CChangeResValueDlg::kWordEditId),
                    {},
                    {},
                    Ends::kNothing,
                    Ends::kCancel,
                    Ends::kCancel});
    rows.push_back({"monitor",
                    "元件监控",
                    Menu(cmd::kDeviceMonitor),
                    view(+resMonitor),
                    inView(+resMonitor, online::CResMonitorView::kGridId),
                    {},
                    viewPart(+resMonitor)});
    Row login{"login", "元件登陆",
              [] {
                  Menu(cmd::kDeviceMonitor)();
                  ASSERT_TRUE(PumpUntil([] {
                      auto* v = resMonitor();
                      return v != nullptr && v->IsShownOnScreen();
                  }));
                  ClickButton(*resMonitor(), online::CResMonitorView::kRegisterId);
              },
              Shown<online::CResLoginDlg>(), ById(online::CResLoginDlg::kNameId)};
    login.enter = Ends::kOk;
    login.escape = Ends::kCancel;
    login.closeBox = Ends::kCancel;
    login.beforeEnter = [this] { keyboard_.Type("D0"); };
    // The registration starts the monitor; the transfers and the
    // simulation after want it stopped, as a user stops it.
    login.after = [] {
        auto* v = resMonitor();
        wxWindow* stopButton = v != nullptr ? v->FindWindow(online::CResMonitorView::kStopId) : nullptr;
        if (stopButton != nullptr && stopButton->IsEnabled()) {
            testsupport::Click(*stopButton);
            PumpUntil([stopButton] { return !stopButton->IsEnabled(); });
        }
    };
    rows.push_back(login);
    Row report{"report", "与当前工程不符", Menu(cmd::kPlcVerify), Shown<online::CVerifyReportDlg>(),
               ById(online::CVerifyReportDlg::kListId)};
    report.enter = Ends::kNothing;
    report.escape = report.closeBox = Ends::kCancel;
    report.onTheWay = [](wxDialog&, const std::function<bool()>&) {};
    // The program read back holds blocks the simulation refuses: the row
    // comes last.
    report.before = [] { ASSERT_NO_FATAL_FAILURE(ProjectDifferingFromTheController()); };
    Row write{"write", "PLC写入设置", Menu(cmd::kPlcWrite), Shown<online::CPLCDownlaodSetDlg>(),
              ById(online::CPLCDownlaodSetDlg::kWholeId)};
    write.enter = Ends::kOk;
    write.escape = write.closeBox = Ends::kCancel;
    write.onTheWay = [](wxDialog&, const std::function<bool()>&) {};
    rows.push_back(write);
    // The read stays in its dialog while the controller does not answer,
    // until the line's time-out, set long for the row. The abort button is
    // the one control and the dialog's default: Enter presses it as Escape
    // and the close box do, and the read ends as aborted.
    Row transfer{"transfer", "PLC交互",
                 [] {
                     if (model::CLadixDoc* doc = Frame()->ActiveDoc())
                         doc->GetCommandStates().SetModified(false);
                     app_->Settings().SetCommTimeout(60000);
                     testsupport::EmulatorFaults faults;
                     faults.silent = true;
                     plc_->SetFaults(faults);
                     Menu(cmd::kPlcRead)();
                 },
                 Shown<online::CCommProgressDlg>(), ById(wxID_CANCEL)};
    transfer.enter = transfer.escape = transfer.closeBox = Ends::kCancel;
    transfer.after = [timeout = app_->Settings().GetCommTimeout()] {
        plc_->SetFaults({});
        app_->Settings().SetCommTimeout(timeout);
    };
    rows.push_back(transfer);
    Row stop{"stop", "设置PLC停止", Menu(cmd::kPlcStop), Shown<online::CStatusCommDlg>(), ById(wxID_OK)};
    stop.enter = stop.escape = stop.closeBox = Ends::kCloses;
    rows.push_back(stop);
    rows.push_back({"batch",
                    "批量元件监控",
                    Menu(cmd::kBatchMonitor),
                    view(+batchMonitor),
                    inView(+batchMonitor, online::CBatchResMonitorView::kNameId),
                    {},
                    viewPart(+batchMonitor)});
    Row panel{"simulator", "Ladix Simulator",
              [simulating] {
                  if (!simulating())
                      ToolButton(cmd::kSimToggle)();
              },
              Shown<online::CSimDlg>(), ById(online::CSimDlg::kRunId)};
    panel.enter = panel.escape = panel.closeBox = Ends::kNothing;
    panel.activate = [](wxTopLevelWindow& w) { ClickTitleBar(w); };
    panel.end = [endSimulation](wxTopLevelWindow&) { endSimulation(); };
    panel.after = endSimulation;
    rows.push_back(panel);
    Row unsupported{"unsupported", "未支持模拟的指令显示",
                    [simulating] {
                        if (!simulating())
                            ToolButton(cmd::kSimToggle)();
                        ASSERT_TRUE(PumpUntil([] { return ShownWindow<online::CSimDlg>() != nullptr; }));
                        ClickButton(*ShownWindow<online::CSimDlg>(), online::CSimDlg::kUnsupportedId);
                    },
                    Shown<online::CSimDisableInsDlg>(), ById(online::CSimDisableInsDlg::kGridId)};
    unsupported.enter = Ends::kNothing;
    unsupported.escape = unsupported.closeBox = Ends::kCancel;
    unsupported.after = endSimulation;
    rows.push_back(unsupported);
    Row funcList{"funclist", "功能梯形图", Menu(cmd::kFuncLadder), Shown<tools::gui::CFuncLadderDlg>(),
                 ById(tools::gui::CFuncLadderDlg::kTakeId)};
    funcList.enter = funcList.escape = funcList.closeBox = Ends::kCloses;
    funcList.after = closeSheet;
    rows.push_back(funcList);
    Row sheet{
        "funcsheet",
        "功能梯形图设置",
        [] {
            Menu(cmd::kFuncLadder)();
            ASSERT_TRUE(PumpUntil([] { return ShownWindow<tools::gui::CFuncLadderDlg>() != nullptr; }));
            ClickButton(*ShownWindow<tools::gui::CFuncLadderDlg>(), tools::gui::CFuncLadderDlg::kTakeId);
        },
        Shown<tools::gui::CFuncLadderSetDlg>(),
        [](wxTopLevelWindow& w) {
            return static_cast<tools::gui::CFuncLadderSetDlg&>(w).LadderPage()->FindWindow(
                tools::gui::CFuncLadderSetADlg::kPreviewId);
        },
        {Page{"function",
              [](wxTopLevelWindow& w) {
                  wxListView* list = static_cast<tools::gui::CFuncLadderSetDlg&>(w).Book()->GetListView();
                  wxRect item;
                  list->GetItemRect(1, item);
                  testsupport::ClickAt(*list, item.GetPosition() + wxPoint(item.width / 2, item.height / 2));
                  Pump(300ms);
              },
              {}}}};
    sheet.enter = sheet.escape = Ends::kNothing;
    sheet.closeBox = Ends::kCloses;
    sheet.after = closeSheet;
    rows.push_back(sheet);
    Row print{
        "print",
        "工程打印",
        Menu(cmd::kPrint),
        Shown<tools::gui::CProPrintDlg>(),
        [](wxTopLevelWindow& w) -> wxWindow* { return &static_cast<tools::gui::CProPrintDlg&>(w).Tabs(); },
        {tabsPage("list", XKeyboard::kRight)}};
    print.enter = Ends::kOk;
    print.escape = Ends::kCancel;
    print.closeBox = Ends::kOk;
    rows.push_back(print);
    Row pageSetup{"pagesetup", "页面设置", Menu(cmd::kPrint), Shown<tools::gui::PageSetupDlg>(),
                  ById(tools::gui::PageSetupDlg::kPaperId)};
    pageSetup.enter = Ends::kOk;
    pageSetup.escape = pageSetup.closeBox = Ends::kCancel;
    pageSetup.onTheWay = fromPrintDialog(tools::gui::print_id::kPageSetup, true);
    rows.push_back(pageSetup);
    // The preview opens as the print dialog closes, after the rows above
    // used that dialog and its page setup, and takes the keyboard to its
    // print button. Enter there opens the toolkit's own print dialog, which
    // the test cannot end: Enter is not pressed.
    Row preview{"preview", "打印预览", Menu(cmd::kPrint), Shown<wxPreviewFrame>(), ById(wxID_PREVIEW_PRINT)};
    preview.escape = preview.closeBox = Ends::kCloses; // kept: Enter prints
    preview.onTheWay = fromPrintDialog(tools::gui::print_id::kPreview, false);
    rows.push_back(preview);
    Row recipes{
        "recipes", "PLC配方", Menu(cmd::kRecipe), Shown<tools::gui::CRecipeDlg>(),
        [](wxTopLevelWindow& w) -> wxWindow* { return static_cast<tools::gui::CRecipeDlg&>(w).editRecipe; }};
    recipes.enter = Ends::kOpens;
    recipes.escape = recipes.closeBox = Ends::kCancel;
    rows.push_back(recipes);
    Row recipeSet{
        "recipeset", "编辑配方", Menu(cmd::kRecipe), Shown<tools::gui::CRecipeSetDlg>(),
        [](wxTopLevelWindow& w) -> wxWindow* { return static_cast<tools::gui::CRecipeSetDlg&>(w).nameEdit; }};
    recipeSet.enter = Ends::kOk;
    recipeSet.escape = recipeSet.closeBox = Ends::kCancel;
    recipeSet.onTheWay = fromRecipeDialog(&tools::gui::CRecipeDlg::editRecipe);
    rows.push_back(recipeSet);
    Row field{"field", "新建域名", Menu(cmd::kRecipe), Shown<tools::gui::CRecipeDataSetDlg>(),
              [](wxTopLevelWindow& w) -> wxWindow* {
                  return static_cast<tools::gui::CRecipeDataSetDlg&>(w).nameEdit;
              }};
    field.enter = Ends::kOk;
    field.escape = field.closeBox = Ends::kCancel;
    field.onTheWay = fromRecipeDialog(&tools::gui::CRecipeDlg::editField);
    rows.push_back(field);
    rows.push_back(report);

    const char* only = std::getenv("KEYBOARD_WALK_ROW");
    for (const Row& row : rows) {
        if (only == nullptr ||
            ("," + std::string(only) + ",").find("," + std::string(row.id) + ",") != std::string::npos)
            Check(row);
    }
}

// The keys of the monitor views, each pressed where a person presses it,
// a row per key: Enter in 元件监控's grid, and in 批量元件监控 outside the
// name field, runs 开始监控 when that is offered and 停止监控 when it is; in
// the name field it starts monitoring the device typed. In the ladder while
// it monitors, Enter opens 元件查找 on the cursor's device, and a letter or
// a digit, which in editing opens the instruction's input, does nothing:
// the program stays as it was. The keyboard stays in a control of the view.
TEST_F(KeyboardWalkOnlineGui, TheMonitorViewsKeysStartAndStopMonitoring)
{
    model::CLadixDoc* doc = NewProjectOf(1, "LX1-32MR");
    ASSERT_NE(doc, nullptr);
    static constexpr auto resMonitor = [] {
        return static_cast<wxWindow*>(FindView<online::CResMonitorView>(Frame()));
    };
    static constexpr auto batchMonitor = [] {
        return static_cast<wxWindow*>(FindView<online::CBatchResMonitorView>(Frame()));
    };
    static constexpr auto ladder = [] { return static_cast<wxWindow*>(FindView<CLadixView>(Frame())); };
    // Whether the view monitors: its stop button offered; the ladder in its
    // monitor mode.
    static constexpr auto stopOffered = [](wxWindow& view) {
        wxWindow* stop = view.FindWindow(online::CResMonitorView::kStopId);
        return stop != nullptr && stop->IsEnabled();
    };
    static constexpr auto ladderMonitors = [](wxWindow& view) {
        return static_cast<CLadixView&>(view).Editor().State().mode == LadderViewState::kModeMonitor;
    };
    // A view as the rows open it: its menu command, then the view found,
    // and the command that starts its monitoring where the rows take it as
    // started (0: none).
    struct Monitor {
        int command;
        wxWindow* (*view)();
        bool (*monitors)(wxWindow&);
        int start = 0;
    };
    static constexpr Monitor single{cmd::kDeviceMonitor, +resMonitor, +stopOffered};
    static constexpr Monitor batch{cmd::kBatchMonitor, +batchMonitor, +stopOffered};
    static constexpr Monitor ladderView{cmd::kLadderView, +ladder, +ladderMonitors, cmd::kStartMonitor};
    constexpr int singleGrid = online::CResMonitorView::kGridId;
    constexpr int batchGrid = online::CBatchResMonitorView::kGridId;
    constexpr int batchName = online::CBatchResMonitorView::kNameId;
    constexpr int itself = wxID_ANY; // the view itself
    struct KeyRow {
        const char* name;
        Monitor monitor;
        int at;                 // the control clicked first
        const char* typed;      // typed there before the key
        bool monitoring;        // whether the view monitors after the key
        bool enter = true;      // Enter pressed after the text typed
        bool findOpens = false; // 元件查找 opens
    };
    const KeyRow rows[] = {
        {"元件监控: Enter in the grid starts", single, singleGrid, "", true},
        {"元件监控: Enter in the grid stops", single, singleGrid, "", false},
        {"批量元件监控: Enter in the name field starts", batch, batchName, "D0", true},
        {"批量元件监控: Enter in the grid stops", batch, batchGrid, "", false},
        {"批量元件监控: Enter in the grid starts", batch, batchGrid, "", true},
        {"批量元件监控: Enter in the grid stops again", batch, batchGrid, "", false},
        {"梯形图 monitoring: Enter opens 元件查找", ladderView, itself, "", true, true, true},
        {"梯形图 monitoring: a letter does nothing", ladderView, itself, "X", true, false},
        {"梯形图 monitoring: a digit does nothing", ladderView, itself, "1", true, false},
    };
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.name);
        Menu(row.monitor.command)();
        ASSERT_TRUE(PumpUntil(
            [&] { return row.monitor.view() != nullptr && row.monitor.view()->IsShownOnScreen(); }));
        wxWindow& view = *row.monitor.view();
        wxWindow* at = row.at == itself ? &view : view.FindWindow(row.at);
        ASSERT_NE(at, nullptr);
        ASSERT_TRUE(testsupport::WxTestApp::WaitUntilPlaced(view));
        if (row.monitor.start != 0 && !row.monitor.monitors(view)) {
            Menu(row.monitor.start)();
            ASSERT_TRUE(PumpUntil([&] { return row.monitor.monitors(view); })) << "monitoring did not start";
        }
        if (auto* grid = dynamic_cast<wxGrid*>(at))
            testsupport::ClickAt(*grid->GetGridWindow(), wxPoint(20, 5));
        else if (at == &view && row.at == itself)
            testsupport::ClickAt(view, wxPoint(20, 5));
        else
            testsupport::Click(*at);
        ASSERT_TRUE(PumpUntil([&] { return testsupport::HoldingTheKeyboard(*Frame()) == at; }))
            << "the click left the keyboard on " << NameOf(testsupport::HoldingTheKeyboard(*Frame()));
        const int lines = doc->GetProgram().GetLineCount();
        hook_->messages.clear();
        // The dialogs the key opened: 元件查找, or another.
        std::vector<std::string> opened;
        hook_->whileShown = [&opened](wxDialog* dialog) {
            opened.push_back(dynamic_cast<COpFindDlg*>(dialog) != nullptr ? "find" : NameOf(dialog));
            testsupport::WxTestApp::WaitUntilPlaced(*dialog);
            dialog->EndModal(wxID_CANCEL);
        };
        if (*row.typed != '\0')
            keyboard_.Type(row.typed);
        if (row.enter)
            Key(XKeyboard::kReturn);
        if (row.findOpens)
            PumpUntil([&opened] { return !opened.empty(); });
        else
            Pump(300ms);
        hook_->whileShown = {};
        EXPECT_TRUE(PumpUntil([&] { return row.monitor.monitors(view) == row.monitoring; }))
            << (row.monitoring ? "monitoring did not start" : "monitoring did not stop");
        EXPECT_EQ(opened, row.findOpens ? std::vector<std::string>{"find"} : std::vector<std::string>{})
            << "the dialogs the key opened";
        EXPECT_TRUE(hook_->messages.empty()) << hook_->messages.front();
        EXPECT_EQ(doc->GetProgram().GetLineCount(), lines) << "the program changed";
        EXPECT_TRUE(doc->IsConverted()) << "the ladder waits for a conversion";
        wxWindow* holder = testsupport::HoldingTheKeyboard(*Frame());
        EXPECT_TRUE(holder != nullptr && (holder == &view || view.IsDescendant(holder)) &&
                    holder->IsEnabled())
            << "the key left the keyboard on " << NameOf(holder);
    }
    if (wxWindow* view = ladder(); view != nullptr && ladderMonitors(*view)) {
        Menu(cmd::kLadderView)();
        Menu(cmd::kStopMonitor)();
    }
    for (auto* find : {+resMonitor, +batchMonitor}) {
        wxWindow* stop = find() != nullptr ? find()->FindWindow(online::CResMonitorView::kStopId) : nullptr;
        if (stop != nullptr && stop->IsEnabled()) {
            testsupport::Click(*stop);
            PumpUntil([stop] { return !stop->IsEnabled(); });
        }
    }
}

} // namespace
} // namespace workbench::gui
