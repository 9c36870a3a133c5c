// Every window of Ladix's editing side walked with the keyboard as a user
// walks it, under a window manager: each is opened through its own command
// (a menu clicked open, an accelerator, a key typed in a view, the tab row's
// list), the keyboard starts on the control it should, Tab and Shift+Tab
// reach every control that takes keys and can leave every one of them (a
// view that keeps Tab for its own cursor with Ctrl+Tab), and Enter, Escape
// and the close box end the window, or leave it up, as its command says.
// The views' Menu key opens their context menu below their cursor.

#include "model/tests/ParsedLines.h"
#include "platform/wx/WxText.h"
#include "testsupport/wx/GtkWidgets.h"
#include "testsupport/wx/KeyboardWalk.h"
#include "testsupport/wx/XKeyboard.h"
#include "tools/gui/WxModelessWindow.h"
#include "workbench/CommandTable.h"
#include "workbench/DocumentToolTexts.h"
#include "workbench/EditTexts.h"
#include "workbench/WorkbenchTexts.h"
#include "workbench/gui/CommentBlockDlg.h"
#include "workbench/gui/CommentInputDlg.h"
#include "workbench/gui/CommentRowSetDlg.h"
#include "workbench/gui/FileView.h"
#include "workbench/gui/InsFindDlg.h"
#include "workbench/gui/InsListInsInputDlg.h"
#include "workbench/gui/InsListView.h"
#include "workbench/gui/InsReplaceDlg.h"
#include "workbench/gui/LadderInsInputDlg.h"
#include "workbench/gui/LadixView.h"
#include "workbench/gui/MainFrame.h"
#include "workbench/gui/NewProDlg.h"
#include "workbench/gui/OpFindDlg.h"
#include "workbench/gui/OpReplaceDlg.h"
#include "workbench/gui/ProCheckDlg.h"
#include "workbench/gui/ResRemarkListView.h"
#include "workbench/gui/ResUsedListDlg.h"
#include "workbench/gui/ShowScaleDlg.h"
#include "workbench/gui/StepFindDlg.h"
#include "workbench/gui/WindowListDlg.h"
#include "workbench/gui/tests/LadixGuiHarness.h"
#include "workbench/gui/tests/ViewWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/aui/auibook.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

namespace workbench::gui {
namespace {

using namespace std::chrono_literals;
using testsupport::NameOf;
using testsupport::NamesOf;
using testsupport::XKeyboard;

// What a key or the close box did to the window.
enum class End {
    kOk,     // the modal dialog ended with OK
    kCancel, // the modal dialog ended with Cancel
    kHidden, // the modeless window was hidden
    kStays,  // the window stays up
};

const char* EndName(End end)
{
    switch (end) {
    case End::kOk:
        return "ends with OK";
    case End::kCancel:
        return "ends with Cancel";
    case End::kHidden:
        return "hides the window";
    case End::kStays:
        return "leaves the window up";
    }
    return "";
}

// How the window is opened: its command's menu item clicked, an accelerator
// typed on the main window, a key typed in one of the program views (its
// cursor on the first line, "LD X0"), or the window entry of the tab row's
// list.
enum class Way {
    kStarted, // the main window as the program starts, without a project
    kMenu,
    kCtrlKey,
    kKeyInLadder,
    kKeyInList,
    kTabRowList,
};

enum class Kind {
    kModal,
    kModeless,
    kMain, // the main window, with the view the command brings to the front
};

// The ways out of a window.
enum class Out {
    kEnter,
    kEscape,
    kCloseBox,
};

const char* OutName(Out out)
{
    switch (out) {
    case Out::kEnter:
        return "Enter";
    case Out::kEscape:
        return "Escape";
    case Out::kCloseBox:
        return "the close box";
    }
    return "";
}

using Seen = std::vector<std::string>;

// One way out tried, and what it does.
struct Step {
    Out out;
    End end;
    // What shows that a way leaving the window up did its work (a message
    // box, a window opened, a state of the window); null when nothing shows,
    // and the key is given a while to act before the window is looked at.
    bool (*shows)(wxTopLevelWindow& window, const Seen& seen) = nullptr;
    // What must hold before the way is tried (the typing assistant's pick
    // list is up); null for nothing.
    bool (*needs)(wxTopLevelWindow& window) = nullptr;
};

struct Row {
    const char* name;
    Kind kind;
    Way way;
    int command;       // kMenu, and kMain's view
    unsigned long key; // kCtrlKey (a letter), kKeyInLadder and kKeyInList (a key symbol)
    // The control the keyboard starts on.
    wxWindow* (*first)(wxTopLevelWindow& window);
    // Tried in order, each where the window puts the keyboard as its command
    // opens it; once one ends the window, the next is tried on a new opening.
    std::vector<Step> ways;
    // The walk moves the keyboard off the field whose typing the ways rely
    // on: they start on a new opening.
    bool waysAfterAnotherOpening = false;
    // How the window's questions, and its command's, are answered.
    int answer = wxID_NO;
    // The control the keyboard starts on keeps Tab as a key of its own (a
    // program view moves its cursor, or types): Ctrl+Tab leaves it.
    bool firstKeepsTab = false;
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

template <class Dialog>
Dialog& As(wxTopLevelWindow& window)
{
    return dynamic_cast<Dialog&>(window);
}

wxWindow* ById(wxTopLevelWindow& window, int id)
{
    return window.FindWindow(id);
}

CMainFrame& Main(wxTopLevelWindow& window)
{
    return As<CMainFrame>(window);
}

// Whether a message box shown held the text, or a window of that class
// opened.
template <const char* Text>
bool Saw(wxTopLevelWindow&, const Seen& seen)
{
    return std::any_of(seen.begin(), seen.end(),
                       [](const std::string& shown) { return shown.find(Text) != std::string::npos; });
}

constexpr char kColourChooser[] = "wxColourDialog";

// The program check ran: its list tells the result.
bool CheckRan(wxTopLevelWindow& window, const Seen&)
{
    wxGrid* grid = As<CProCheckDlg>(window).Grid();
    return platform::WxToGbk(grid->GetCellValue(0, 2)) == texts::kCheckNoErrors;
}

// The typing assistant's pick list of either input dialog.
wxWindow& PickList(wxTopLevelWindow& window)
{
    if (auto* ladder = dynamic_cast<CLadderInsInputDlg*>(&window))
        return ladder->Popups().ListPopup();
    return As<CInsListInsInputDlg>(window).Popups().ListPopup();
}

wxTextCtrl& InputField(wxTopLevelWindow& window)
{
    if (auto* ladder = dynamic_cast<CLadderInsInputDlg*>(&window))
        return ladder->Edit();
    return *As<CInsListInsInputDlg>(window).Edit();
}

bool PickListUp(wxTopLevelWindow& window)
{
    return PickList(window).IsShown();
}

bool PickListClosed(wxTopLevelWindow& window, const Seen&)
{
    return !PickList(window).IsShown();
}

// The pick list's name took the place of the letter typed.
bool NameChosen(wxTopLevelWindow& window, const Seen&)
{
    return InputField(window).GetValue().length() > 1;
}

// Message texts (GBK) as a failure shows them.
std::string Shown(const std::vector<std::string>& texts)
{
    std::string shown;
    for (const std::string& text : texts)
        shown += (shown.empty() ? "" : " / ") + std::string(platform::GbkToWx(text).utf8_str());
    return shown;
}

// The usual ways out of a dialog: Enter does `enter`, Escape and the close
// box cancel.
std::vector<Step> Dialog(End enter, bool (*shows)(wxTopLevelWindow&, const Seen&) = nullptr)
{
    return {{Out::kEnter, enter, shows}, {Out::kEscape, End::kCancel}, {Out::kCloseBox, End::kCancel}};
}

// The ways out of an input dialog with the typing assistant's pick list up:
// Escape closes the list and leaves the dialog up, then cancels it; Enter
// takes the list's name into the field.
const std::vector<Step> kWithThePickList = {
    {Out::kEscape, End::kStays, PickListClosed, PickListUp},
    {Out::kEscape, End::kCancel},
    {Out::kEnter, End::kStays, NameChosen, PickListUp},
    {Out::kCloseBox, End::kCancel},
};

wxWindow* LadderInputField(wxTopLevelWindow& w)
{
    return &As<CLadderInsInputDlg>(w).Edit();
}

wxWindow* ListInputField(wxTopLevelWindow& w)
{
    return As<CInsListInsInputDlg>(w).Edit();
}

const Row kRows[] = {
    {"MainWindowAsTheProgramStarts",
     Kind::kMain,
     Way::kStarted,
     0,
     0,
     [](wxTopLevelWindow& w) -> wxWindow* { return Main(w).TreePane()->Tree(); },
     {}},
    {"NewProject", Kind::kModal, Way::kCtrlKey, 0, 'n',
     [](wxTopLevelWindow& w) -> wxWindow* { return As<CNewProDlg>(w).SeriesBox(); }, Dialog(End::kOk)},
    {"Zoom", Kind::kModal, Way::kMenu, cmd::kZoom, 0,
     [](wxTopLevelWindow& w) -> wxWindow* {
         auto& zoom = As<CShowScaleDlg>(w);
         return zoom.Radio(zoom.Selection());
     },
     Dialog(End::kOk)},
    // Enter presses the colour's button the keyboard starts on.
    {"Colours", Kind::kModal, Way::kMenu, cmd::kColours, 0, [](wxTopLevelWindow& w) { return ById(w, 1046); },
     Dialog(End::kStays, Saw<kColourChooser>)},
    {"UsageList",
     Kind::kModeless,
     Way::kMenu,
     cmd::kResUsedList,
     0,
     [](wxTopLevelWindow& w) -> wxWindow* { return As<CResUsedListDlg>(w).DeviceEdit(); },
     {{Out::kEnter, End::kStays, Saw<texts::kBadDevice>},
      {Out::kEscape, End::kHidden},
      {Out::kCloseBox, End::kHidden}}},
    // Enter on the list of frames does nothing: 激活 is a Tab away.
    {"WindowList", Kind::kModal, Way::kTabRowList, 0, 0,
     [](wxTopLevelWindow& w) -> wxWindow* { return As<WindowListDlg>(w).FrameList(); }, Dialog(End::kStays)},
    // The box has one button: every way out is its OK.
    {"About",
     Kind::kModal,
     Way::kMenu,
     cmd::kAbout,
     0,
     [](wxTopLevelWindow& w) { return ById(w, wxID_OK); },
     {{Out::kEnter, End::kOk}, {Out::kEscape, End::kOk}, {Out::kCloseBox, End::kOk}}},
    {"ProgramCheck",
     Kind::kModeless,
     Way::kMenu,
     cmd::kProgramCheck,
     0,
     [](wxTopLevelWindow& w) { return ById(w, wxID_OK); },
     {{Out::kEnter, End::kStays, CheckRan}, {Out::kEscape, End::kHidden}, {Out::kCloseBox, End::kHidden}}},
    {"CommentRows", Kind::kModal, Way::kMenu, cmd::kCommentRows, 0,
     [](wxTopLevelWindow& w) -> wxWindow* {
         for (int id = CCommentRowSetDlg::kFirstDeviceRadio;; ++id) {
             auto* radio = dynamic_cast<wxRadioButton*>(ById(w, id));
             if (radio == nullptr || radio->GetValue())
                 return radio;
         }
     },
     Dialog(End::kOk)},
    // Enter presses 添加到工程, where the keyboard starts; its question is
    // answered No.
    {"CommentBlocks", Kind::kModal, Way::kMenu, cmd::kCommentBlocks, 0,
     [](wxTopLevelWindow& w) { return ById(w, CCommentBlockDlg::kAddId); },
     Dialog(End::kStays, Saw<texts::kBlocksAddQuestion>)},
    {"InsFind", Kind::kModal, Way::kMenu, cmd::kFindIns, 0,
     [](wxTopLevelWindow& w) -> wxWindow* { return As<CInsFindDlg>(w).Text(); },
     Dialog(End::kStays, Saw<edittexts::kBadInsInput>)},
    {"OpFind", Kind::kModal, Way::kCtrlKey, 0, 'f',
     [](wxTopLevelWindow& w) -> wxWindow* { return As<COpFindDlg>(w).Device(); }, Dialog(End::kStays)},
    {"OpReplace", Kind::kModal, Way::kMenu, cmd::kReplaceDevice, 0,
     [](wxTopLevelWindow& w) -> wxWindow* { return As<COpReplaceDlg>(w).OldDevice(); },
     Dialog(End::kStays, Saw<edittexts::kBadNewOp>)},
    // Enter with no step typed does nothing.
    {"StepFind", Kind::kModal, Way::kMenu, cmd::kFindStep, 0,
     [](wxTopLevelWindow& w) -> wxWindow* { return &As<CStepFindDlg>(w).Field(); }, Dialog(End::kStays)},
    {"InsReplace", Kind::kModal, Way::kMenu, cmd::kReplaceIns, 0,
     [](wxTopLevelWindow& w) -> wxWindow* { return As<CInsReplaceDlg>(w).OldText(); },
     Dialog(End::kStays, Saw<edittexts::kBadNewIns>)},
    {"CommentInput", Kind::kModal, Way::kCtrlKey, 0, 'r',
     [](wxTopLevelWindow& w) -> wxWindow* { return As<CCommentInputDlg>(w).Edit(); }, Dialog(End::kOk)},
    {"ListInputOnALine", Kind::kModal, Way::kKeyInList, 0, XKeyboard::kReturn, ListInputField,
     Dialog(End::kOk)},
    {"ListInputWithThePickList", Kind::kModal, Way::kKeyInList, 0, 'l', ListInputField, kWithThePickList,
     true},
    {"LadderInputOnAnElement", Kind::kModal, Way::kKeyInLadder, 0, XKeyboard::kReturn, LadderInputField,
     Dialog(End::kOk)},
    {"LadderInputWithThePickList", Kind::kModal, Way::kKeyInLadder, 0, 'l', LadderInputField,
     kWithThePickList, true},
    // The close box asks first, and the question is answered No.
    {"MainWindowWithTheLadder",
     Kind::kMain,
     Way::kMenu,
     cmd::kLadderView,
     0,
     [](wxTopLevelWindow& w) -> wxWindow* { return guitest::FindViewWindow<CLadixView>(Main(w)); },
     {{Out::kCloseBox, End::kStays, Saw<texts::kAskClose>}},
     false,
     wxID_NO,
     true},
    {"MainWindowWithTheList",
     Kind::kMain,
     Way::kMenu,
     cmd::kInsListView,
     0,
     [](wxTopLevelWindow& w) -> wxWindow* { return guitest::FindViewWindow<CInsListView>(Main(w)); },
     {},
     false,
     wxID_NO,
     true},
    {"MainWindowWithTheCommentList",
     Kind::kMain,
     Way::kMenu,
     cmd::kCommentList,
     0,
     [](wxTopLevelWindow& w) -> wxWindow* {
         CResRemarkListView* view = guitest::FindViewWindow<CResRemarkListView>(Main(w));
         return view != nullptr ? view->DeviceEdit() : nullptr;
     },
     {}},
    {"MainWindowWithoutAProject",
     Kind::kMain,
     Way::kMenu,
     cmd::kCloseProject,
     0,
     [](wxTopLevelWindow& w) -> wxWindow* { return Main(w).TreePane()->Tree(); },
     {},
     false,
     wxID_YES},
};

class LadixWindowsGui : public guitest::ManagedLadixGuiTest {
protected:
    // With every program file, so that 辅助元件注释 has its tables.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(testsupport::WindowManager::StartForSuite()) << testsupport::WindowManager::kNeeded;
        StartLadix({}, guitest::ProgramFiles::kAll);
    }
    void SetUp() override
    {
        ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
        // A project of two lines before its END (the new-project dialog's
        // OK makes an empty one).
        if (WantsAProject()) {
            ASSERT_NO_FATAL_FAILURE(KeepATwoLineProject());
        }
        // Each window is opened from the main window, as a user opens it.
        Frame()->Raise();
        ASSERT_TRUE(PumpUntil([] { return Frame()->IsActive(); }));
    }
    virtual bool WantsAProject() const { return true; }
    void TearDown() override
    {
        hook_->whileShown = {};
        hook_->answers.clear();
        model::CLadixDoc* doc = Frame()->ActiveDoc();
        if (doc != nullptr) {
            // An element entered again in the ladder waits for conversion:
            // the next window's command would first ask to drop it.
            if (!doc->IsConverted())
                doc->RevertUnconvertedLadder();
            doc->GetCommandStates().SetModified(false);
        }
    }

    // Runs `inside` with the row's window up, opened through its command;
    // afterwards the window is closed when `inside` left it up. Whether it
    // opened.
    bool WithWindowUp(const Row& row, const std::function<void(wxTopLevelWindow&)>& inside)
    {
        Prepare(row);
        switch (row.kind) {
        case Kind::kModal:
            return WithModalUp(row, inside);
        case Kind::kModeless: {
            Trigger(row);
            wxTopLevelWindow* window = nullptr;
            if (!PumpUntil([&] { return (window = ModelessWindow(row)) != nullptr && window->IsShown(); }))
                return false;
            inside(*window);
            if (window->IsShown())
                window->Hide();
            return true;
        }
        case Kind::kMain:
            Trigger(row);
            Pump(300ms);
            inside(*Frame());
            return true;
        }
        return false;
    }

    // What one way out did to the window up now. A way expected to end
    // the window is given until it does; one expected to leave it up, until
    // what it does shows, or a while.
    End TakeWayOut(wxTopLevelWindow& window, const Step& step, const Row& row)
    {
        const auto ended = [&] {
            if (row.kind == Kind::kModal)
                return !As<wxDialog>(window).IsModal();
            return row.kind == Kind::kModeless && !window.IsShown();
        };
        if (step.needs != nullptr) {
            EXPECT_TRUE(PumpUntil([&] { return step.needs(window); }))
                << "the window is not ready for the key";
        }
        switch (step.out) {
        case Out::kEnter:
            keyboard_.TapKey(XKeyboard::kReturn);
            break;
        case Out::kEscape:
            keyboard_.TapKey(XKeyboard::kEscape);
            break;
        case Out::kCloseBox:
            testsupport::PressCloseBox(window);
            break;
        }
        if (step.end != End::kStays) {
            PumpUntil(ended);
        } else if (step.shows != nullptr) {
            PumpUntil([&] { return ended() || step.shows(window, SeenNow()); });
        } else {
            // A button pressed from the keyboard acts a moment after the
            // key, as the toolkit lets the button show itself pressed.
            const auto until =
                std::chrono::steady_clock::now() +
                std::chrono::milliseconds(static_cast<int>(1000 * testsupport::WxTestApp::TimeScale()));
            PumpUntil([&] { return ended() || std::chrono::steady_clock::now() > until; });
        }
        testsupport::WxTestApp::DispatchDisplayEvents();
        if (row.kind == Kind::kModal && ended())
            return As<wxDialog>(window).GetReturnCode() == wxID_OK ? End::kOk : End::kCancel;
        if (row.kind == Kind::kModeless && ended())
            return End::kHidden;
        return End::kStays;
    }

    // The texts of the message boxes and the classes of the dialogs shown
    // while the row's window was up.
    Seen SeenNow() const
    {
        Seen seen = hook_->messages;
        seen.insert(seen.end(), seen_.begin(), seen_.end());
        return seen;
    }

    // The walk's findings, each naming the controls concerned.
    void CheckWalk(wxTopLevelWindow& window, const Row& row)
    {
        const testsupport::KeyboardWalk walk = testsupport::WalkKeyboard(window, keyboard_);
        ASSERT_TRUE(walk.active) << "the window never had the keyboard";
        wxWindow* first = row.first(window);
        EXPECT_EQ(walk.first, first) << "the keyboard starts on " << NameOf(walk.first) << ", not on "
                                     << NameOf(first);
        // A control keeping Tab for its own is left with Ctrl+Tab.
        testsupport::KeyboardWalk judged = walk;
        if (row.firstKeepsTab) {
            EXPECT_EQ(walk.leftWithCtrlTab, std::vector<wxWindow*>{first})
                << "Tab is a key of " << NameOf(first)
                << "'s own, and Ctrl+Tab leaves it; left so: " << NamesOf(walk.leftWithCtrlTab);
            judged.leftWithCtrlTab.clear();
        }
        // The row's name stands in the trace already.
        testsupport::ExpectWalkVerdicts(judged, "");
        Screenshot(window, std::string("KeyboardWalk_") + row.name);
    }

    // A click on the program's first element (the list's first line) puts
    // the view's cursor there and gives the view the keyboard. The view.
    wxWindow* ClickTheFirstElement(bool list)
    {
        Command(list ? cmd::kInsListView : cmd::kLadderView);
        Command(cmd::kGoTop);
        wxWindow* view = list ? static_cast<wxWindow*>(guitest::FindViewWindow<CInsListView>(*Frame()))
                              : guitest::FindViewWindow<CLadixView>(*Frame());
        EXPECT_NE(view, nullptr);
        if (view == nullptr)
            return nullptr;
        wxPoint at(40, 8);
        if (!list) {
            const LadderViewState& state = static_cast<CLadixView*>(view)->Editor().State();
            EXPECT_TRUE(PumpUntil([&] { return state.laidOut; }));
            at = wxPoint(state.geometry.cellWidth + state.geometry.cellWidth / 2 - state.horizontalOffset,
                         state.geometry.rowHeight / 2);
        }
        testsupport::ClickAt(*view, at);
        EXPECT_TRUE(PumpUntil([view] { return Frame()->IsActive() && wxWindow::FindFocus() == view; }));
        Pump(100ms);
        return view;
    }

    testsupport::XKeyboard keyboard_;
    // The classes of the dialogs the row's window opened.
    std::vector<std::string> seen_;

private:
    // The view the row's keys are typed in has the keyboard, its cursor on
    // the program's first element.
    void Prepare(const Row& row)
    {
        const bool list = row.way == Way::kKeyInList;
        if (list || row.way == Way::kKeyInLadder || (row.way == Way::kCtrlKey && row.key == 'r'))
            ClickTheFirstElement(list);
    }

    void Trigger(const Row& row)
    {
        switch (row.way) {
        case Way::kStarted:
            break;
        case Way::kMenu:
            EXPECT_TRUE(testsupport::ChooseMenuItemWithClicks(*Frame()->GetMenuBar(),
                                                              CMainFrame::WxIdOf(row.command)))
                << "the menu did not open";
            break;
        case Way::kCtrlKey:
            keyboard_.Press(XKeyboard::kControlL);
            keyboard_.Tap(static_cast<char>(row.key));
            keyboard_.Release(XKeyboard::kControlL);
            break;
        case Way::kKeyInLadder:
        case Way::kKeyInList:
            keyboard_.TapKey(row.key);
            break;
        case Way::kTabRowList:
            ChooseWindowListFromTheTabRow();
            break;
        }
    }

    bool WithModalUp(const Row& row, const std::function<void(wxTopLevelWindow&)>& inside)
    {
        bool shown = false;
        bool ended = false;
        wxDialog* rowDialog = nullptr;
        hook_->newProjectShows = true;
        hook_->whileShown = [&](wxDialog* dialog) {
            if (rowDialog != nullptr) {
                // A dialog the row's window opened: noted and closed.
                seen_.push_back(std::string(wxString(dialog->GetClassInfo()->GetClassName()).utf8_str()));
                PumpUntil([dialog] { return testsupport::GtkIsMapped(dialog->GetHandle()); });
                if (GTK_IS_DIALOG(dialog->GetHandle()))
                    gtk_dialog_response(GTK_DIALOG(dialog->GetHandle()), GTK_RESPONSE_CANCEL);
                else
                    dialog->EndModal(wxID_CANCEL);
                return;
            }
            rowDialog = dialog;
            shown = true;
            inside(*dialog);
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
            ended = true;
        };
        Trigger(row);
        PumpUntil([&] { return ended; });
        hook_->whileShown = {};
        hook_->newProjectShows = false;
        Pump(200ms);
        return shown;
    }

    wxTopLevelWindow* ModelessWindow(const Row& row)
    {
        model::CLadixDoc* doc = Frame()->ActiveDoc();
        model::ModelessWindow* held =
            row.command == cmd::kResUsedList ? doc->GetResUsedListDlg() : doc->GetProCheckDlg();
        auto* window = dynamic_cast<tools::gui::WxModelessWindow*>(held);
        return window != nullptr ? dynamic_cast<wxTopLevelWindow*>(window->Window()) : nullptr;
    }

    // The tab row's list button clicked, and its window entry (the last)
    // chosen with Up and Return.
    void ChooseWindowListFromTheTabRow()
    {
        wxAuiTabCtrl* tabs = Frame()->Frames()->GetActiveTabCtrl();
        ASSERT_NE(tabs, nullptr);
        const wxRect button = guitest::TabRowListButton(*tabs);
        ASSERT_FALSE(button.IsEmpty()) << "no list button on the tab row";
        bool opened = false;
        const auto onOpen = [&](wxMenuEvent& event) {
            event.Skip();
            if (opened || event.GetMenu() == nullptr)
                return;
            opened = true;
            // The list runs a loop of its own: the keys are typed once it is
            // on the screen.
            wxTheApp->CallAfter([this] {
                keyboard_.TapKey(XKeyboard::kUp);
                keyboard_.TapKey(XKeyboard::kReturn);
            });
        };
        tabs->Bind(wxEVT_MENU_OPEN, onOpen);
        testsupport::ClickAt(*tabs, button.GetPosition() + wxSize(button.width / 2, button.height / 2));
        EXPECT_TRUE(PumpUntil([&] { return opened; })) << "the tab row's list did not open";
        tabs->Unbind(wxEVT_MENU_OPEN, onOpen);
    }
};

// The window's walk on its first opening, then Enter, Escape and the close
// box, each on the window as its command opens it: once a way ends the
// window, the next is tried on a new opening.
class KeyboardWalkGui : public LadixWindowsGui, public ::testing::WithParamInterface<Row> {
protected:
    bool WantsAProject() const override { return GetParam().way != Way::kStarted; }
};

TEST_P(KeyboardWalkGui, EveryControlIsReachedAndLeftAndTheWindowEndsAsItsCommandSays)
{
    const Row& row = GetParam();
    bool walked = false;
    std::size_t next = 0;
    while (!walked || next < row.ways.size()) {
        const std::size_t before = next;
        const bool walking = !walked;
        seen_.clear();
        hook_->messages.clear();
        hook_->answers.assign(4, row.answer);
        const bool opened = WithWindowUp(row, [&](wxTopLevelWindow& window) {
            if (walking) {
                walked = true;
                CheckWalk(window, row);
                // The ways out are tried where the window puts the keyboard:
                // a walk that did not bring it back there leaves them to the
                // next opening.
                if (row.waysAfterAnotherOpening ||
                    testsupport::HoldingTheKeyboard(window) != row.first(window))
                    return;
            }
            while (next < row.ways.size()) {
                const Step& step = row.ways[next++];
                const End got = TakeWayOut(window, step, row);
                EXPECT_EQ(got, step.end)
                    << OutName(step.out) << " " << EndName(got) << ", not " << EndName(step.end);
                if (got == End::kStays && step.shows != nullptr) {
                    EXPECT_TRUE(step.shows(window, SeenNow()))
                        << OutName(step.out)
                        << " showed nothing of its work (messages shown: " << Shown(hook_->messages) << ")";
                }
                if (got != End::kStays)
                    break;
            }
        });
        ASSERT_TRUE(opened) << "the window did not open (messages shown: " << Shown(hook_->messages) << ")";
        if (row.kind != Kind::kMain) {
            EXPECT_NE(testsupport::KeyboardBackInAControl(), nullptr)
                << "the window has gone and no control holds the keyboard";
        }
        ASSERT_TRUE(next > before || walking) << "no way out was tried";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, KeyboardWalkGui, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& param) {
                             return std::string(param.param.name);
                         });

using WindowKeysGui = LadixWindowsGui;

// The usage list's Enter, a row per place a person presses it: in the
// device field and in the list it runs 执行, which lists the typed device's
// element with that device's row chosen and gives the field the keyboard.
TEST_F(WindowKeysGui, EnterInTheUsageListRunsExecuteFromTheFieldAndFromTheList)
{
    struct KeyRow {
        const char* name;
        bool inList;       // else in the device field
        const char* typed; // into the field first
    };
    const KeyRow rows[] = {
        {"in the device field", false, "D5"},
        {"in the list, on another row", true, ""},
    };
    Command(cmd::kResUsedList);
    auto* held = dynamic_cast<tools::gui::WxModelessWindow*>(Frame()->ActiveDoc()->GetResUsedListDlg());
    auto* usage = held != nullptr ? dynamic_cast<CResUsedListDlg*>(held->Window()) : nullptr;
    ASSERT_NE(usage, nullptr);
    ASSERT_TRUE(testsupport::WxTestApp::WaitUntilPlaced(*usage));
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.inList) {
            wxGrid& grid = *usage->Grid();
            const wxRect cell = grid.CellToRect(grid.GetGridCursorRow() + 3, 0);
            testsupport::ClickAt(*grid.GetGridWindow(), grid.CalcScrolledPosition(cell.GetPosition()) +
                                                            wxPoint(10, cell.height / 2));
        } else {
            testsupport::Click(*usage->DeviceEdit());
        }
        wxWindow* at = row.inList ? static_cast<wxWindow*>(usage->Grid()) : usage->DeviceEdit();
        ASSERT_TRUE(PumpUntil([&] { return testsupport::HoldingTheKeyboard(*usage) == at; }))
            << "the click left the keyboard on " << NameOf(testsupport::HoldingTheKeyboard(*usage));
        keyboard_.Type(row.typed);
        keyboard_.TapKey(XKeyboard::kReturn);
        EXPECT_TRUE(PumpUntil([&] {
            return testsupport::HoldingTheKeyboard(*usage) == usage->DeviceEdit() &&
                   usage->Grid()->IsInSelection(5, 0);
        })) << "Enter left the keyboard on "
            << NameOf(testsupport::HoldingTheKeyboard(*usage)) << " with row "
            << usage->Grid()->GetGridCursorRow() << " current";
        EXPECT_EQ(usage->DeviceEdit()->GetValue(), "D5");
    }
    usage->Hide();
}

using ViewMenuKeyGui = LadixWindowsGui;

// The keyboard's Menu key opens a program view's context menu below its
// cursor, rather than where the mouse happens to rest: the ladder's Shift+F10
// is a command of its own, so the key is the keyboard's only way to the menu.
TEST_F(ViewMenuKeyGui, TheMenuKeyOpensTheContextMenuBelowTheCursor)
{
    struct MenuRow {
        const char* name;
        bool list;
    };
    for (const MenuRow& menuRow : {MenuRow{"ladder", false}, MenuRow{"instruction list", true}}) {
        SCOPED_TRACE(menuRow.name);
        wxWindow* view = ClickTheFirstElement(menuRow.list);
        ASSERT_NE(view, nullptr);
        // The pointer rests at the far corner of the view.
        const wxRect area = view->GetScreenRect();
        wxUIActionSimulator().MouseMove(area.GetRight() - 20, area.GetBottom() - 20);
        Pump(100ms);
        wxPoint expected;
        std::unique_ptr<wxMenu> menuOfTheView;
        if (menuRow.list) {
            auto* list = static_cast<CInsListView*>(view);
            expected = view->ClientToScreen(wxPoint(0, list->Editor().CursorAnchor().y));
            menuOfTheView.reset(CInsListView::MakeContextMenu());
        } else {
            const CursorPlace place = static_cast<CLadixView*>(view)->Editor().PlaceOfCursor();
            expected = view->ClientToScreen(wxPoint(place.x, place.y));
            menuOfTheView = CLadixView::MakeContextMenu(CLadixView::kEditMenu);
        }

        std::vector<wxString> items;
        wxPoint menuAt = wxDefaultPosition;
        const auto onOpen = [&](wxMenuEvent& event) {
            event.Skip();
            wxMenu* menu = event.GetMenu();
            if (menu == nullptr || !items.empty())
                return;
            for (const wxMenuItem* item : menu->GetMenuItems())
                items.push_back(item->GetItemLabel());
            // The menu runs a loop of its own until it closes: it is looked
            // at and closed from inside that loop.
            wxTheApp->CallAfter([&, menu] {
                GtkWidget* shown = gtk_widget_get_toplevel(menu->m_menu);
                if (PumpUntil([shown] { return gtk_widget_get_mapped(shown) != FALSE; })) {
                    Pump(200ms);
                    gdk_window_get_origin(gtk_widget_get_window(shown), &menuAt.x, &menuAt.y);
                    // The view with the menu over it, as the display shows them.
                    testsupport::WxTestApp::SaveImage(testsupport::WxTestApp::GrabScreen(area),
                                                      std::string("MenuKey_") +
                                                          (menuRow.list ? "list" : "ladder"));
                }
                keyboard_.TapKey(XKeyboard::kEscape);
            });
        };
        view->Bind(wxEVT_MENU_OPEN, onOpen);
        keyboard_.TapKey(XKeyboard::kMenu);
        const bool opened = PumpUntil([&] { return menuAt != wxDefaultPosition; });
        view->Unbind(wxEVT_MENU_OPEN, onOpen);
        Pump(200ms);
        ASSERT_TRUE(opened) << "the Menu key opened no menu";
        std::vector<wxString> expectedItems;
        for (const wxMenuItem* item : menuOfTheView->GetMenuItems())
            expectedItems.push_back(item->GetItemLabel());
        EXPECT_EQ(items, expectedItems) << "not the view's own context menu";
        const int rowHeight = menuRow.list
                                  ? static_cast<CInsListView*>(view)->ListLayout().RowHeight()
                                  : static_cast<CLadixView*>(view)->Editor().State().geometry.rowHeight;
        EXPECT_NEAR(menuAt.x, expected.x, 8) << "menu at " << menuAt.x << "," << menuAt.y;
        EXPECT_NEAR(menuAt.y, expected.y, rowHeight) << "menu at " << menuAt.x << "," << menuAt.y;
    }
}

} // namespace
} // namespace workbench::gui
