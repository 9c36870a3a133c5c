// Where the step find dialog opens under a window manager, which gives it a
// title bar and a frame: with the ladder's cursor on the last rows of the
// view, the dialog opens above the cursor row and leaves it to be read.
// The step find is the first dialog of this program, as it may be the first
// of a user's session: before any dialog has shown, the toolkit does not
// know how tall the window manager's title bar is. Pictures of the view
// with the dialog over it are saved. The ladder's comment dialogs open
// just below the cursor cell, block comments above it counted.
//
// Where the typing assistant's pick list opens, in both input dialogs:
// always just under the edit box, also when the keys came before the
// dialog placed it (the test holds back the dialog's ticks and moves, as
// a machine busy elsewhere does), each time it shows again after it was
// closed, and after the dialog was dragged by its title bar, whether the
// list was closed or showing then.

#include "model/tests/ParsedLines.h"
#include "platform/wx/WxText.h"
#include "testsupport/wx/XKeyboard.h"
#include "workbench/CommandTable.h"
#include "workbench/gui/CommentInputDlg.h"
#include "workbench/gui/InsListInsInputDlg.h"
#include "workbench/gui/InsListView.h"
#include "workbench/gui/LadderInsInputDlg.h"
#include "workbench/gui/LadixView.h"
#include "workbench/gui/StepFindDlg.h"
#include "workbench/gui/tests/LadixGuiHarness.h"
#include "workbench/gui/tests/ViewWindows.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/eventfilter.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

namespace workbench::gui {
namespace {

using namespace std::chrono_literals;
using testsupport::XKeyboard;

constexpr unsigned long kBackSpace = 0xFF08;

// An input dialog as these tests look at it, whichever of the two it is.
struct InputDialog {
    wxDialog* dialog = nullptr;
    wxTextCtrl* edit = nullptr;
    InsAssistPopups* popups = nullptr;
};

InputDialog InputDialogOf(wxWindow* window)
{
    if (auto* list = dynamic_cast<CInsListInsInputDlg*>(window))
        return {list, list->Edit(), &list->Popups()};
    if (auto* ladder = dynamic_cast<CLadderInsInputDlg*>(window))
        return {ladder, &ladder->Edit(), &ladder->Popups()};
    return {};
}

// Holds back, while `held` is set, the ticks of the input dialogs' timers
// and the moves that tell them where they stand, so that keys typed on a
// view come into the dialog they open before it has placed anything from
// its edit box, as on a machine busy elsewhere whose window manager is
// late to answer the dialog's showing.
class InputPlacingHeld : public wxEventFilter {
public:
    InputPlacingHeld() { wxEvtHandler::AddFilter(this); }
    ~InputPlacingHeld() override { wxEvtHandler::RemoveFilter(this); }
    InputPlacingHeld(const InputPlacingHeld&) = delete;
    InputPlacingHeld& operator=(const InputPlacingHeld&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (!held)
            return Event_Skip;
        wxObject* owner = nullptr;
        if (event.GetEventType() == wxEVT_TIMER)
            owner = static_cast<wxTimerEvent&>(event).GetTimer().GetOwner();
        else if (event.GetEventType() == wxEVT_MOVE)
            owner = event.GetEventObject();
        if (InputDialogOf(dynamic_cast<wxWindow*>(owner)).dialog != nullptr)
            return Event_Ignore;
        return Event_Skip;
    }

    bool held = true;
};

// Where the display shows the window and how big: asked of the X server,
// not taken from the toolkit's note of what it last asked for.
wxRect OnScreen(wxWindow& window)
{
    GdkWindow* shown = gtk_widget_get_window(static_cast<GtkWidget*>(window.GetHandle()));
    gint x = 0;
    gint y = 0;
    gdk_window_get_origin(shown, &x, &y);
    return {x, y, gdk_window_get_width(shown), gdk_window_get_height(shown)};
}

std::string Describe(const char* what, const wxRect& r)
{
    std::ostringstream out;
    out << what << " " << r.width << "x" << r.height << " at " << r.x << "," << r.y;
    return out.str();
}

// Empty while the pick list stands whole just under the edit box, and the
// instruction tip whole beside it (or while they are hidden); else where
// they stand.
std::string PopupsFault(const InputDialog& input)
{
    const wxRect edit = input.edit->GetScreenRect();
    std::string fault;
    wxWindow& list = input.popups->ListPopup();
    if (!list.IsShown())
        return {};
    const wxRect listShown = OnScreen(list);
    if (listShown !=
        wxRect(edit.x, edit.GetBottom() + 2, AssistantPopups::kListWidth, AssistantPopups::kListHeight))
        fault += Describe("the list stands", listShown);
    AssistTipPopup& tip = input.popups->InsTip();
    const wxRect tipShown = tip.IsShown() ? OnScreen(tip) : wxRect();
    if (tip.IsShown() && (tipShown.x != edit.x + AssistantPopups::kListWidth + 1 ||
                          tipShown.GetSize() != tip.Picture().GetSize()))
        fault += Describe(" the tip stands", tipShown) + " for a picture of " +
                 std::to_string(tip.Picture().GetWidth()) + "x" + std::to_string(tip.Picture().GetHeight());
    if (!fault.empty())
        fault += ", the edit box's bottom left is at " + std::to_string(edit.x) + "," +
                 std::to_string(edit.GetBottom() + 1);
    return fault;
}

// The two views whose keys open an input dialog.
enum class ViewKind {
    kLadder,
    kInsList
};
constexpr ViewKind kViewKinds[] = {ViewKind::kLadder, ViewKind::kInsList};
const char* NameOf(ViewKind kind)
{
    return kind == ViewKind::kLadder ? "ladder" : "instruction list";
}

class CursorDialogPlaceGui : public guitest::ManagedLadixGuiTest {
protected:
    void TearDown() override
    {
        hook_->whileShown = {};
        if (model::CLadixDoc* doc = Frame()->ActiveDoc())
            doc->GetCommandStates().SetModified(false);
    }

    // A new project whose ladder is longer than the view, with the view
    // given the keyboard by a click on its first row.
    static CLadixView* LongLadder()
    {
        model::CLadixDoc* doc = NewProjectOf(1, "LX1-32MR");
        if (doc == nullptr)
            return nullptr;
        std::vector<std::string> texts;
        for (int i = 0; i < 60; ++i) {
            texts.push_back("LD X" + std::to_string(i % 8));
            texts.push_back("OUT Y" + std::to_string(i % 8));
        }
        EXPECT_TRUE(doc->GetProgram().InsertLines(0, model::ParseLines(doc->GetInsSys(), texts), true));
        doc->RefreshLadderView(true);
        doc->GetCommandStates().SetModified(false);
        Pump(200ms);
        auto* view = guitest::FindViewWindow<CLadixView>(*Frame());
        if (view == nullptr)
            return nullptr;
        EXPECT_TRUE(PumpUntil([view] { return view->IsShownOnScreen() && Frame()->IsActive(); }));
        wxUIActionSimulator mouse;
        const wxRect r = view->GetScreenRect();
        mouse.MouseMove(r.x + 80, r.y + 20);
        Pump(50ms);
        mouse.MouseClick();
        EXPECT_TRUE(PumpUntil([view] { return wxWindow::FindFocus() == view; }));
        return view;
    }

    // A new project's instruction list, given the keyboard by a click on
    // its second line.
    static CInsListView* InsList()
    {
        model::CLadixDoc* doc = NewProjectOf(1, "LX1-32MR");
        if (doc == nullptr)
            return nullptr;
        EXPECT_TRUE(doc->GetProgram().InsertLines(
            0, model::ParseLines(doc->GetInsSys(), {"LD X1", "OUT Y1", "LD X2", "OUT Y2"}), true));
        doc->GetCommandStates().SetModified(false);
        Command(cmd::kInsListView);
        auto* view = guitest::FindViewWindow<CInsListView>(*Frame());
        if (view == nullptr)
            return nullptr;
        EXPECT_TRUE(PumpUntil([view] { return view->IsShownOnScreen() && Frame()->IsActive(); }));
        const int rowHeight = view->ListLayout().RowHeight();
        wxUIActionSimulator mouse;
        const wxRect r = view->GetScreenRect();
        mouse.MouseMove(r.x + 60, r.y + rowHeight + rowHeight / 2);
        Pump(50ms);
        mouse.MouseClick();
        EXPECT_TRUE(PumpUntil([view] { return wxWindow::FindFocus() == view; }));
        Pump(100ms);
        return view;
    }
    static wxWindow* ViewOf(ViewKind kind)
    {
        if (kind == ViewKind::kLadder)
            return LongLadder();
        return InsList();
    }

    // Drags the dialog by its title bar with the mouse, until the window
    // manager has let go of the keyboard it holds while it moves a window.
    static void DragByTheTitleBar(wxDialog& dialog, const wxPoint& by, XKeyboard& keyboard)
    {
        const wxRect frame = dialog.GetScreenRect();
        const wxPoint client = dialog.ClientToScreen(wxPoint(0, 0));
        ASSERT_GT(client.y - frame.y, 8) << "the dialog has no title bar";
        const wxPoint grip(frame.x + frame.width / 3, (frame.y + client.y) / 2);
        wxUIActionSimulator mouse;
        mouse.MouseMove(grip);
        Pump(50ms);
        mouse.MouseDown();
        Pump(50ms);
        for (int step = 1; step <= 4; ++step) {
            mouse.MouseMove(grip + wxPoint(by.x * step / 4, by.y * step / 4));
            Pump(50ms);
        }
        mouse.MouseUp();
        EXPECT_TRUE(PumpUntil([&keyboard] { return !keyboard.IsHeldElsewhere(); }))
            << "the window manager keeps the keyboard";
    }
    // Types the keys on the view that has the keyboard and runs `act`
    // inside the input dialog they open (any other dialog is cancelled);
    // expects what `act` noted of the popups to be empty.
    static void
    InTheInputDialog(const std::function<void()>& keys,
                     const std::function<void(const InputDialog&, std::vector<std::string>&)>& act)
    {
        std::vector<std::string> faults;
        bool seen = false;
        hook_->whileShown = [&](wxDialog* dialog) {
            const InputDialog input = InputDialogOf(dialog);
            if (input.dialog == nullptr) {
                dialog->EndModal(wxID_CANCEL);
                return;
            }
            seen = true;
            act(input, faults);
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        };
        keys();
        EXPECT_TRUE(PumpUntil([&seen] { return seen; })) << "no input dialog opened";
        hook_->whileShown = {};
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
    // Runs `act`, told the view's kind, in the input dialog that "q" opens on
    // each kind of view: "q" names no instruction, so the dialog opens
    // without a list.
    static void InEachViewsDialogWithoutAList(
        XKeyboard& keyboard,
        const std::function<void(ViewKind, const InputDialog&, std::vector<std::string>&)>& act)
    {
        for (const ViewKind kind : kViewKinds) {
            SCOPED_TRACE(NameOf(kind));
            ASSERT_NE(ViewOf(kind), nullptr);
            InTheInputDialog([&keyboard] { keyboard.Tap('q'); },
                             [&](const InputDialog& input, std::vector<std::string>& faults) {
                                 act(kind, input, faults);
                             });
        }
    }
    // Notes where the popups stand when they are not where they belong.
    static void Look(const InputDialog& input, std::vector<std::string>& faults, const std::string& when)
    {
        if (const std::string fault = PopupsFault(input); !fault.empty())
            faults.push_back(when + ": " + fault);
    }
    static std::string TextOf(const InputDialog& input) { return platform::WxToGbk(input.edit->GetValue()); }
    // Waits until the dialog opened by "q" (no instruction: no list)
    // shows, and empties its box with Backspace.
    static void EmptyTheBox(XKeyboard& keyboard, const InputDialog& input)
    {
        EXPECT_TRUE(PumpUntil([&] { return input.dialog->IsShownOnScreen(); }));
        Pump(300ms);
        EXPECT_FALSE(input.popups->ListPopup().IsShown());
        keyboard.TapKey(kBackSpace);
        EXPECT_TRUE(PumpUntil([&] { return TextOf(input).empty(); })) << "the dialog shows " << TextOf(input);
    }
    // The box emptied with Ctrl+A and Backspace, and a letter typed that
    // opens the list again.
    static void TypeOverWith(XKeyboard& keyboard, const InputDialog& input, char letter)
    {
        keyboard.Press(XKeyboard::kControlL);
        keyboard.Tap('a');
        keyboard.Release(XKeyboard::kControlL);
        keyboard.TapKey(kBackSpace);
        keyboard.Tap(letter);
        const std::string typed(1, letter);
        ASSERT_TRUE(PumpUntil([&] { return TextOf(input) == typed && input.popups->ListPopup().IsShown(); }))
            << "the dialog shows " << TextOf(input);
        Pump(200ms);
    }
    // A picture of the dialog with its list and tip.
    static void ScreenshotOf(const InputDialog& input, const std::string& name, ViewKind kind)
    {
        ScreenshotTogether({input.dialog, &input.popups->ListPopup(), &input.popups->InsTip()},
                           name + (kind == ViewKind::kLadder ? "-ladder" : "-list"));
    }

    // The dialog's client area on the screen once the dialog shows and
    // stands still: the same place on two looks in a row.
    static wxRect PlacedClientArea(wxDialog& dialog)
    {
        PumpUntil([&dialog] { return dialog.IsShownOnScreen(); });
        wxPoint last(-1, -1);
        PumpUntil([&] {
            const wxPoint now = dialog.ClientToScreen(wxPoint(0, 0));
            const bool same = now == last;
            last = now;
            Pump(100ms);
            return same;
        });
        return {dialog.ClientToScreen(wxPoint(0, 0)), dialog.GetClientSize()};
    }

    // A click on the view's last whole row puts the cursor there.
    static void CursorToTheLastRow(CLadixView& view)
    {
        const int rowHeight = view.Editor().PlaceOfCursor().rowHeight;
        ASSERT_GT(rowHeight, 0);
        const wxRect r = view.GetScreenRect();
        // The rows start below the header line; the one whose bottom is
        // the lowest inside the view.
        const int first = view.Editor().PlaceOfCursor().y - rowHeight;
        const int rows = (r.height - first) / rowHeight;
        wxUIActionSimulator mouse;
        mouse.MouseMove(r.x + 80, r.y + first + (rows - 1) * rowHeight + rowHeight / 2);
        Pump(50ms);
        mouse.MouseClick();
        ASSERT_TRUE(PumpUntil([&] {
            const CursorPlace place = view.Editor().PlaceOfCursor();
            return place.y + place.rowHeight > place.view.height;
        })) << "the cursor is not on the view's last row";
    }
};

TEST_F(CursorDialogPlaceGui, StepFindOnTheLastRowOpensAboveTheCursorRow)
{
    CLadixView* view = LongLadder();
    ASSERT_NE(view, nullptr);
    CursorToTheLastRow(*view);
    const CursorPlace place = view->Editor().PlaceOfCursor();
    // The cursor row on the screen: its bottom is one above place.y.
    const int rowTop = place.view.y + place.y - 1 - place.rowHeight;
    bool seen = false;
    wxRect client;
    hook_->whileShown = [&](wxDialog* dialog) {
        ASSERT_NE(dynamic_cast<CStepFindDlg*>(dialog), nullptr);
        seen = true;
        client = PlacedClientArea(*dialog);
        wxRect both = dialog->GetScreenRect();
        both.Union(wxRect(place.view.x, rowTop - place.rowHeight, place.view.width, 3 * place.rowHeight));
        testsupport::WxTestApp::SaveImage(testsupport::WxTestApp::GrabScreen(both),
                                          "StepFind-above-last-row");
        dialog->EndModal(wxID_CANCEL);
    };
    Command(cmd::kFindStep);
    ASSERT_TRUE(seen);
    // Above the row, the row left to be read: at most a few pixels of its
    // top under the dialog's bottom edge.
    EXPECT_LT(client.y, rowTop);
    EXPECT_LE(client.GetBottom() + 1, rowTop + place.rowHeight / 4)
        << "the dialog's client area ends at " << client.GetBottom() + 1 << ", the cursor row spans "
        << rowTop << " to " << rowTop + place.rowHeight;
}

// The ladder's comment dialogs open just below the cursor cell, also with
// block comments shown above the cursor's row: each comment line shown
// from the top row down to it moves the cell one line lower. The cell is
// clicked and the dialog opened by its key, as a user does.
TEST_F(CursorDialogPlaceGui, TheLaddersCommentDialogsOpenJustBelowTheCursorCellUnderBlockComments)
{
    XKeyboard keyboard;
    ASSERT_TRUE(keyboard.Ready()) << "the X server's test extension is needed by this test";
    struct Dialog {
        const char* name;
        char key; // with Ctrl
    };
    for (const Dialog& opened : {Dialog{"device comment", 'r'}, Dialog{"block comment", 'b'}}) {
        SCOPED_TRACE(opened.name);
        CLadixView* view = LongLadder();
        ASSERT_NE(view, nullptr);
        model::CLadixDoc* doc = Frame()->ActiveDoc();
        // Blocks 0 to 4, one rung each, carry a comment: five comment lines
        // stand above the fifth rung, its own included.
        constexpr int kRow = 4;
        for (int block = 0; block <= kRow; ++block)
            doc->GetProgram()
                .GetLine(static_cast<std::uint16_t>(2 * block))
                ->SetBlockComment("BLOCK " + std::to_string(block));
        if (doc->GetCommentTable().GetDisplayFlag(4) == 0)
            Command(cmd::kShowBlockComments);
        doc->RefreshLadderView(false);
        const LadderViewState& state = view->Editor().State();
        ASSERT_TRUE(PumpUntil([&] { return state.laidOut && state.topRow == 0; }));
        const int rowHeight = state.geometry.rowHeight;
        const int line = state.geometry.lineHeight;
        const wxRect r = view->GetScreenRect();
        const int cellTop = r.y + kRow * rowHeight + (kRow + 1) * line;
        const int cellBottom = cellTop + rowHeight;
        wxUIActionSimulator mouse;
        mouse.MouseMove(r.x + state.geometry.cellWidth + state.geometry.cellWidth / 2 -
                            state.horizontalOffset,
                        cellTop + rowHeight / 2);
        Pump(50ms);
        mouse.MouseClick();
        ASSERT_TRUE(PumpUntil([&] { return state.cursorRow == kRow && state.cursorColumn == 1; }))
            << "the click put the cursor on row " << state.cursorRow << ", column " << state.cursorColumn;

        bool seen = false;
        wxRect client;
        hook_->whileShown = [&](wxDialog* dialog) {
            ASSERT_NE(dynamic_cast<CCommentInputDlg*>(dialog), nullptr);
            seen = true;
            client = PlacedClientArea(*dialog);
            wxRect both = dialog->GetScreenRect();
            both.Union(wxRect(r.x, cellTop - rowHeight, r.width, 3 * rowHeight));
            testsupport::WxTestApp::SaveImage(testsupport::WxTestApp::GrabScreen(both),
                                              std::string("Comment-below-cell-") + opened.key);
            dialog->EndModal(wxID_CANCEL);
        };
        keyboard.Press(XKeyboard::kControlL);
        keyboard.Tap(opened.key);
        keyboard.Release(XKeyboard::kControlL);
        EXPECT_TRUE(PumpUntil([&seen] { return seen; })) << "no comment dialog opened";
        hook_->whileShown = {};
        // Below the cell, the cell left to be read, and not a row lower.
        EXPECT_GE(client.y, cellBottom) << "the dialog's client area starts at " << client.y
                                        << ", the cursor cell spans " << cellTop << " to " << cellBottom;
        EXPECT_LT(client.y, cellBottom + rowHeight) << "the dialog's client area starts at " << client.y
                                                    << ", the cursor cell ends at " << cellBottom;
    }
}

// The keys that open the dialog and go on into it come before the dialog
// has placed the popups from its edit box, neither on its first tick nor
// on a move. The list then shows under the edit box all the same, and
// again after the keys have closed it.
TEST_F(CursorDialogPlaceGui, ThePickListOpensUnderTheEditBoxWhenTheKeysComeBeforeTheDialogIsPlaced)
{
    XKeyboard keyboard;
    ASSERT_TRUE(keyboard.Ready()) << "the X server's test extension is needed by this test";
    for (const ViewKind kind : kViewKinds) {
        SCOPED_TRACE(NameOf(kind));
        ASSERT_NE(ViewOf(kind), nullptr);
        InputPlacingHeld placing;
        const auto keys = [&keyboard] {
            keyboard.Tap('l');
            keyboard.Tap('d');
        };
        const auto act = [&](const InputDialog& input, std::vector<std::string>& faults) {
            EXPECT_TRUE(PumpUntil([&] { return TextOf(input) == "ld"; }))
                << "the dialog shows " << TextOf(input);
            Pump(100ms);
            Look(input, faults, "before the dialog is placed");
            placing.held = false;
            EXPECT_TRUE(PumpUntil([&] { return input.popups->ListPopup().IsShown(); }, 3000ms));
            Pump(200ms);
            Look(input, faults, "once placed");
            // Past the mnemonic the list closes; emptied, the box opens it
            // again for the next letter.
            for (const char key : std::string(" m5000"))
                keyboard.Tap(key);
            EXPECT_TRUE(PumpUntil([&] { return TextOf(input) == "ld m5000"; }))
                << "the dialog shows " << TextOf(input);
            Pump(300ms);
            ASSERT_NO_FATAL_FAILURE(TypeOverWith(keyboard, input, 'o'));
            Look(input, faults, "shown again");
            ScreenshotOf(input, "PickList-keys-before-first-tick", kind);
        };
        InTheInputDialog(keys, act);
    }
}

// The dialog places itself again when the window manager tells the size of
// its frame, which may come just as the list opens; the test moves it then.
// The list and its tip go along under the edit box at its new place.
TEST_F(CursorDialogPlaceGui, ThePickListGoesAlongWhenTheDialogIsPlacedAgainAsTheListOpens)
{
    XKeyboard keyboard;
    ASSERT_TRUE(keyboard.Ready()) << "the X server's test extension is needed by this test";
    InEachViewsDialogWithoutAList(keyboard, [&](ViewKind kind, const InputDialog& input,
                                                std::vector<std::string>& faults) {
        wxDialog& dialog = *input.dialog;
        wxWindow& list = input.popups->ListPopup();
        EmptyTheBox(keyboard, input);
        const wxPoint before = dialog.ClientToScreen(wxPoint(0, 0));
        bool moved = false;
        list.Bind(wxEVT_SHOW, [&](wxShowEvent& event) {
            event.Skip();
            if (event.IsShown() && !moved) {
                moved = true;
                dialog.Move(dialog.GetPosition() + wxPoint(60, 90));
            }
        });
        keyboard.Tap('l');
        EXPECT_TRUE(PumpUntil([&] { return moved && list.IsShown(); }, 3000ms)) << "the list did not open";
        EXPECT_TRUE(PumpUntil([&] { return dialog.ClientToScreen(wxPoint(0, 0)).y > before.y + 60; }))
            << "the dialog did not move";
        PumpUntil([&] { return PopupsFault(input).empty(); }, 2000ms);
        Look(input, faults, "placed again as the list opened");
        ScreenshotOf(input, "PickList-placed-again", kind);
    });
}

// The dialog dragged to another place while its list is closed, and again
// while it shows. The list had shown only for a moment before: the key
// that closed it came before the display had answered its showing. It
// shows under the edit box at the dialog's new place, and goes along with
// the dialog.
TEST_F(CursorDialogPlaceGui, ThePickListOpensUnderTheEditBoxOfADraggedDialog)
{
    XKeyboard keyboard;
    ASSERT_TRUE(keyboard.Ready()) << "the X server's test extension is needed by this test";
    InEachViewsDialogWithoutAList(keyboard, [&](ViewKind kind, const InputDialog& input,
                                                std::vector<std::string>& faults) {
        wxDialog& dialog = *input.dialog;
        wxWindow& list = input.popups->ListPopup();
        const auto drag = [&] {
            const wxPoint before = dialog.ClientToScreen(wxPoint(0, 0));
            DragByTheTitleBar(dialog, wxPoint(120, 80), keyboard);
            EXPECT_TRUE(PumpUntil([&] { return dialog.ClientToScreen(wxPoint(0, 0)) != before; }))
                << "the drag did not move the dialog";
        };
        EmptyTheBox(keyboard, input);
        // Both keys are at the program before it runs its loop again.
        keyboard.Tap('l');
        keyboard.Tap(' ');
        EXPECT_TRUE(PumpUntil([&] { return TextOf(input) == "l "; })) << "the dialog shows " << TextOf(input);
        Pump(200ms);
        EXPECT_FALSE(list.IsShown());
        drag();
        ASSERT_NO_FATAL_FAILURE(TypeOverWith(keyboard, input, 'o'));
        Look(input, faults, "shown after the drag");
        drag();
        PumpUntil([&] { return PopupsFault(input).empty(); }, 2000ms);
        Look(input, faults, "dragged while shown");
        ScreenshotOf(input, "PickList-dragged-dialog", kind);
    });
}

} // namespace
} // namespace workbench::gui
