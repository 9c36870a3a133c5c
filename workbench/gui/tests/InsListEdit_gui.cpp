// The instruction list's edits as a user makes them in Ladix: a key typed
// on a line opens the input dialog, in which the line is typed key by key
// and replaces the line, whose assistant takes Escape and left Ctrl+F
// first and whose pick list takes the mouse's clicks; step find moves the
// cursor to the step typed in its dialog; a copy goes through the system
// clipboard into another project; a device comment is written through its
// dialog; "查找下一个" and "全部替换" run in their dialogs' own loops.
// Screenshots of the input dialog, the step find dialog and the replace
// dialog go to the test output folder.

#include "model/LadixDoc.h"
#include "platform/wx/WxText.h"
#include "testsupport/wx/XKeyboard.h"
#include "workbench/CommandTable.h"
#include "workbench/EditTexts.h"
#include "workbench/gui/CommentInputDlg.h"
#include "workbench/gui/CommentRowSetDlg.h"
#include "workbench/gui/InsFindDlg.h"
#include "workbench/gui/InsListInsInputDlg.h"
#include "workbench/gui/InsListView.h"
#include "workbench/gui/InsReplaceDlg.h"
#include "workbench/gui/OpReplaceDlg.h"
#include "workbench/gui/StepFindDlg.h"
#include "workbench/gui/tests/LadixGuiHarness.h"
#include "workbench/gui/tests/PickListMouse.h"
#include "workbench/gui/tests/ViewWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <gtk/gtk.h>

#include <wx/choice.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace workbench::gui {
namespace {

namespace fs = std::filesystem;

class InsListEditGuiTest : public guitest::LadixGuiTest {
protected:
    static void SetUpTestSuite() { StartLadix({}); }
    static void TearDownTestSuite() { EndLadix(); }

    // A new project with the lines, shown in the instruction list.
    CInsListView* OpenList(const std::vector<std::string>& texts)
    {
        hook_->messages.clear();
        Command(cmd::kNewProject);
        model::CLadixDoc* doc = Frame()->ActiveDoc();
        EXPECT_NE(doc, nullptr);
        if (doc == nullptr)
            return nullptr;
        std::vector<std::unique_ptr<model::InsLine>> lines;
        for (const std::string& text : texts) {
            auto line = std::make_unique<model::InsLine>();
            EXPECT_EQ(doc->GetInsSys().ParseInsLine(text, *line, true), model::inssys::LineResult::kParsed);
            lines.push_back(std::move(line));
        }
        EXPECT_TRUE(doc->GetProgram().InsertLines(0, std::move(lines), true));
        Frame()->SetSize(1000, 650);
        Command(cmd::kInsListView);
        auto* view = guitest::FindViewWindow<CInsListView>(*Frame());
        EXPECT_NE(view, nullptr);
        if (view != nullptr) {
            view->Editor().UpdateLayout();
            view->Editor().ShowLine(0);
            Pump(std::chrono::milliseconds(200));
        }
        return view;
    }
    static std::string Text(int line)
    {
        model::CLadixDoc* doc = Frame()->ActiveDoc();
        return doc->GetInsSys().BuildLineText(*doc->GetProgram().GetLine(static_cast<std::uint16_t>(line)));
    }
    // Closes the project without saving it.
    static void CloseProject()
    {
        hook_->whileShown = nullptr;
        hook_->answers.clear();
        if (model::CLadixDoc* doc = Frame()->ActiveDoc())
            doc->GetCommandStates().SetModified(false);
        hook_->answers.push_back(wxID_YES); // close it
        Command(cmd::kCloseProject);
        hook_->answers.clear();
        hook_->messages.clear();
    }
    void TearDown() override { CloseProject(); }

    // Runs `act` inside each input dialog that opens; any other dialog is
    // cancelled.
    static void InEachInputDialog(const std::function<void(CInsListInsInputDlg*)>& act)
    {
        hook_->whileShown = [act](wxDialog* dialog) {
            if (auto* input = dynamic_cast<CInsListInsInputDlg*>(dialog))
                act(input);
            else
                dialog->EndModal(wxID_CANCEL);
        };
    }

    // A key as the keyboard sends it, to the window under the pointer;
    // capitals with Shift.
    static void Key(wxWindow& window, int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator sim;
        const wxRect r = window.GetScreenRect();
        sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
        Pump(std::chrono::milliseconds(30));
        if (key >= 'A' && key <= 'Z' && modifiers == wxMOD_NONE)
            modifiers = wxMOD_SHIFT;
        sim.Char(key, modifiers);
        Pump(std::chrono::milliseconds(80));
    }
};

TEST_F(InsListEditGuiTest, ALineTypedKeyByKeyReplacesTheLine)
{
    CInsListView* view = OpenList({"LD X1", "OUT Y1", "LD X2", "OUT Y2"});
    ASSERT_NE(view, nullptr);
    view->Editor().ShowLine(2);
    Pump(std::chrono::milliseconds(100));

    bool shown = false;
    std::string firstText;
    InEachInputDialog([&](CInsListInsInputDlg* input) {
        shown = true;
        firstText = platform::WxToGbk(input->Edit()->GetValue());
        // The key typed in the list opens the assistant's pick list on the
        // dialog's first tick.
        EXPECT_TRUE(PumpUntil([&] { return input->Popups().ListPopup().IsShown(); },
                              std::chrono::milliseconds(2000)));
        // The rest of the line typed one key at a time: each key adds to
        // the text, with the caret after it and nothing selected.
        std::string typed = firstText;
        for (const char key : std::string("D M7")) {
            Key(*input->Edit(), key);
            typed += key;
            EXPECT_TRUE(PumpUntil([&] { return platform::WxToGbk(input->Edit()->GetValue()) == typed; },
                                  std::chrono::milliseconds(2000)))
                << "after '" << key << "' the box shows " << input->Edit()->GetValue().utf8_str();
            long from = 0;
            long to = 0;
            input->Edit()->GetSelection(&from, &to);
            EXPECT_EQ(from, to) << "after '" << key << "' text is selected";
            EXPECT_EQ(input->Edit()->GetInsertionPoint(), static_cast<long>(typed.size())) << key;
        }
        // Past the mnemonic the assistant shows the operand tip.
        EXPECT_TRUE(input->Logic().Assistant().Popups().opTipShown);
        EXPECT_GT(fs::file_size(Screenshot(*input, "InsListInputDialog.png")), 500u);
        Key(*input->Edit(), WXK_RETURN);
        if (input->IsModal())
            input->EndModal(wxID_CANCEL);
    });
    Key(*view, 'L');
    PumpUntil([&] { return Text(2) == "LD M7 "; }, std::chrono::milliseconds(8000));
    hook_->whileShown = nullptr;
    EXPECT_TRUE(shown);
    EXPECT_EQ(firstText, "L");
    EXPECT_EQ(Text(2), "LD M7 ");
    EXPECT_EQ(view->ListLayout().CursorLine(), 3);
    EXPECT_TRUE(Frame()->ActiveDoc()->GetCommandStates().IsModified());
}

TEST_F(InsListEditGuiTest, EscapeAndLeftCtrlFGoToTheAssistantBeforeTheDialog)
{
    CInsListView* view = OpenList({"LD X1", "OUT Y1", "LD X2", "OUT Y2"});
    ASSERT_NE(view, nullptr);
    view->Editor().ShowLine(1);
    Frame()->ActiveDoc()->GetCommandStates().SetModified(false);
    Pump(std::chrono::milliseconds(100));

    struct Seen {
        bool listClosedByEscape = false;
        std::string textAfterEscape;
        bool modalAfterEscape = false;
        bool rightCtrlHeld = false; // by the X server's key map, the left one up
        std::string textAfterRightCtrlF;
        std::size_t rightCtrlStep = 99;
        std::size_t leftCtrlStep = 99;
        bool tipClosedByEscape = false;
        bool modalAfterSecondEscape = false;
        bool cancelled = false;
    } seen;
    InEachInputDialog([&](CInsListInsInputDlg* input) {
        TypingAssistant& assistant = input->Logic().Assistant();
        const auto step = [&assistant] {
            const auto& all = assistant.Alternatives();
            return static_cast<std::size_t>(std::find(all.begin(), all.end(), assistant.Chosen()) -
                                            all.begin());
        };
        EXPECT_TRUE(PumpUntil([&] { return input->Popups().ListPopup().IsShown(); },
                              std::chrono::milliseconds(2000)));
        // Escape with the pick list up closes the list only.
        Key(*input->Edit(), WXK_ESCAPE);
        seen.listClosedByEscape = !input->Popups().ListPopup().IsShown();
        seen.textAfterEscape = platform::WxToGbk(input->Edit()->GetValue());
        seen.modalAfterEscape = input->IsModal();
        if (!input->IsModal())
            return;
        for (const char key : std::string("UT "))
            Key(*input->Edit(), key);
        EXPECT_TRUE(
            PumpUntil([&] { return input->Popups().OpTip().IsShown(); }, std::chrono::milliseconds(2000)));
        // Ctrl+F with the right Ctrl key is the edit box's; with the left
        // one it steps to the next definition of the name.
        testsupport::XKeyboard keyboard;
        keyboard.Press(testsupport::XKeyboard::kControlR);
        Pump(std::chrono::milliseconds(50));
        seen.rightCtrlHeld = keyboard.IsDown(testsupport::XKeyboard::kControlR) &&
                             !keyboard.IsDown(testsupport::XKeyboard::kControlL);
        Key(*input->Edit(), 'f');
        seen.rightCtrlHeld = seen.rightCtrlHeld && keyboard.IsDown(testsupport::XKeyboard::kControlR);
        keyboard.Release(testsupport::XKeyboard::kControlR);
        Pump(std::chrono::milliseconds(50));
        seen.textAfterRightCtrlF = platform::WxToGbk(input->Edit()->GetValue());
        seen.rightCtrlStep = step();
        Key(*input->Edit(), 'F', wxMOD_CONTROL);
        seen.leftCtrlStep = step();
        // Escape with the operand tip up closes the tip; the next one
        // cancels the dialog.
        Key(*input->Edit(), WXK_ESCAPE);
        seen.tipClosedByEscape = !input->Popups().OpTip().IsShown();
        seen.modalAfterSecondEscape = input->IsModal();
        if (input->IsModal())
            Key(*input->Edit(), WXK_ESCAPE);
        seen.cancelled = !input->IsModal();
        if (input->IsModal())
            input->EndModal(wxID_CANCEL);
    });
    Key(*view, 'O');
    hook_->whileShown = nullptr;
    EXPECT_TRUE(seen.listClosedByEscape);
    EXPECT_EQ(seen.textAfterEscape, "O");
    EXPECT_TRUE(seen.modalAfterEscape);
    // The step is judged only with the right Ctrl key really held: the f
    // went to the edit box as a Ctrl key, not as a letter.
    ASSERT_TRUE(seen.rightCtrlHeld);
    EXPECT_EQ(seen.textAfterRightCtrlF, "OUT ");
    EXPECT_EQ(seen.rightCtrlStep, 0u);
    EXPECT_EQ(seen.leftCtrlStep, 1u);
    EXPECT_TRUE(seen.tipClosedByEscape);
    EXPECT_TRUE(seen.modalAfterSecondEscape);
    EXPECT_TRUE(seen.cancelled);
    // The cancelled dialog changed nothing.
    EXPECT_EQ(Text(1), "OUT Y001 ");
    EXPECT_FALSE(Frame()->ActiveDoc()->GetCommandStates().IsModified());
}

// The pick list's keys in the input dialog, pressed in turn with the list
// up: Down and Up move its selection and keep the dialog and the text;
// Enter takes the name selected into the box and closes the list, the
// dialog staying; Enter with the operand tip alone takes the line.
TEST_F(InsListEditGuiTest, ThePickListsKeysMoveItsSelectionAndEnterTakesTheName)
{
    CInsListView* view = OpenList({"LD X1", "OUT Y1", "LD X2", "OUT Y2"});
    ASSERT_NE(view, nullptr);
    view->Editor().ShowLine(1);
    Pump(std::chrono::milliseconds(100));
    struct Row {
        const char* name;
        int key;
        int selection;          // the pick list's selection afterwards, -1: the list is down
        bool takesName;         // the box holds the name selected before the key
        bool dialogEnds;        // the dialog took its line
        const char* typed = ""; // typed before the key
    };
    const Row rows[] = {
        {"Down", WXK_DOWN, 1, false, false},
        {"Down again", WXK_DOWN, 2, false, false},
        {"Up", WXK_UP, 1, false, false},
        {"Enter with the list up", WXK_RETURN, -1, true, false},
        {"Enter with the tip alone", WXK_RETURN, -1, false, true, " X3"},
    };
    struct Seen {
        int selection = -99;
        bool listShown = false;
        std::string text;
        bool modal = true;
    };
    std::vector<Seen> seen;
    std::vector<std::string> names;
    InEachInputDialog([&](CInsListInsInputDlg* input) {
        const AssistantPopups& popups = input->Logic().Assistant().Popups();
        if (!PumpUntil([&] { return input->Popups().ListPopup().IsShown(); },
                       std::chrono::milliseconds(2000))) {
            input->EndModal(wxID_CANCEL);
            return;
        }
        names = popups.names;
        for (const Row& row : rows) {
            if (!input->IsModal())
                break;
            for (const char* c = row.typed; *c != '\0'; ++c)
                Key(*input->Edit(), *c);
            const int before = popups.selection;
            Key(*input->Edit(), row.key);
            PumpUntil([&] { return popups.selection != before || !popups.listShown || !input->IsModal(); },
                      std::chrono::milliseconds(500));
            seen.push_back({popups.listShown ? popups.selection : -1, input->Popups().ListPopup().IsShown(),
                            platform::WxToGbk(input->Edit()->GetValue()), input->IsModal()});
        }
        if (input->IsModal())
            input->EndModal(wxID_CANCEL);
    });
    Key(*view, 'O');
    hook_->whileShown = nullptr;
    ASSERT_GE(names.size(), 3u) << "the pick list showed too few names to walk";
    ASSERT_EQ(seen.size(), std::size(rows));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(seen[i].selection, row.selection);
        EXPECT_EQ(seen[i].listShown, row.selection >= 0);
        EXPECT_EQ(seen[i].modal, !row.dialogEnds);
        if (row.takesName) {
            EXPECT_EQ(seen[i].text.substr(0, names[1].size()), names[1]);
        } else if (!row.dialogEnds) {
            EXPECT_EQ(seen[i].text, "O");
        }
    }
    // The line taken is the name chosen with the keys.
    EXPECT_EQ(Text(1), names[1] + " X003 ");
}

TEST_F(InsListEditGuiTest, TheAssistantsPopupsOpenOnTheScreenAgainstTheEditBox)
{
    CInsListView* view = OpenList({"LD X1", "OUT Y1", "LD X2", "OUT Y2"});
    ASSERT_NE(view, nullptr);
    view->Editor().ShowLine(1);
    Pump(std::chrono::milliseconds(100));

    struct Seen {
        wxRect screen;
        wxRect dialog;
        wxRect edit;
        wxRect list; // with the instruction tip beside it
        wxRect insTip;
        wxRect opTip; // after a mnemonic and a blank, alone
    } seen;
    InEachInputDialog([&](CInsListInsInputDlg* input) {
        InsAssistPopups& popups = input->Popups();
        seen.screen =
            wxDisplay(static_cast<unsigned>(std::max(wxDisplay::GetFromWindow(input), 0))).GetGeometry();
        seen.dialog = input->GetScreenRect();
        seen.edit = input->Edit()->GetScreenRect();
        if (PumpUntil([&] { return popups.ListPopup().IsShown() && popups.InsTip().IsShown(); },
                      std::chrono::milliseconds(2000))) {
            seen.list = popups.ListPopup().GetScreenRect();
            seen.insTip = popups.InsTip().GetScreenRect();
            ScreenshotTogether({input, &popups.ListPopup(), &popups.InsTip()}, "InsListInputPickList");
        }
        for (const char key : std::string("UT "))
            Key(*input->Edit(), key);
        if (PumpUntil([&] { return popups.OpTip().IsShown(); }, std::chrono::milliseconds(2000))) {
            seen.opTip = popups.OpTip().GetScreenRect();
            ScreenshotTogether({input, &popups.OpTip()}, "InsListInputOperandTip");
        }
        input->EndModal(wxID_CANCEL);
    });
    Key(*view, 'O');
    hook_->whileShown = nullptr;
    ASSERT_FALSE(seen.dialog.IsEmpty());
    // The dialog stands below the view's top, so the operand tip above it
    // has room on the screen.
    ASSERT_GT(seen.dialog.y, TypingAssistant::kTipHeight);
    // The pick list hangs from the edit box's lower edge, the instruction
    // tip beside it; the operand tip sits over the dialog at the edit box's
    // left edge; all of them on the screen.
    for (const wxRect& popup : {seen.list, seen.insTip, seen.opTip}) {
        EXPECT_FALSE(popup.IsEmpty());
        EXPECT_TRUE(seen.screen.Contains(popup)) << popup.x << "," << popup.y;
    }
    EXPECT_EQ(seen.list.x, seen.edit.x);
    EXPECT_EQ(seen.list.y, seen.edit.GetBottom() + 2);
    EXPECT_EQ(seen.insTip.x, seen.list.GetRight() + 2);
    EXPECT_EQ(seen.opTip.x, seen.edit.x);
    EXPECT_EQ(seen.opTip.GetBottom(), seen.dialog.y - 2);
}

// The pick list as the mouse works it: a click selects a name while the
// keys still go to the edit box; a double click takes the name into the
// edit box as Enter does.
TEST_F(InsListEditGuiTest, APickListClickSelectsAndADoubleClickTakesTheName)
{
    CInsListView* view = OpenList({"LD X1", "OUT Y1"});
    ASSERT_NE(view, nullptr);
    Pump(std::chrono::milliseconds(100));

    bool worked = false;
    InEachInputDialog([&](CInsListInsInputDlg* input) {
        worked = true;
        guitest::WorkThePickListWithTheMouse(*input, *input->Edit(), input->Popups(),
                                             input->Logic().Assistant(),
                                             [input](int key) { Key(*input->Edit(), key); });
        if (input->IsModal())
            input->EndModal(wxID_CANCEL);
    });
    Key(*view, 'L');
    hook_->whileShown = nullptr;
    EXPECT_TRUE(worked);
}

// Lines deleted at the end of the list come back with the undo, and so do
// the cursor and the top line the view had before the deletion.
TEST_F(InsListEditGuiTest, UndoingADeletionAtTheEndBringsTheCursorBack)
{
    CInsListView* view = OpenList({"LD X1", "OUT Y1", "LD X2", "OUT Y2"});
    ASSERT_NE(view, nullptr);
    Frame()->ActiveDoc()->GetCommandStates().SetModified(false);
    const int rh = view->ListLayout().RowHeight();
    ASSERT_GT(rh, 0);
    // Lines 2 and 3 dragged over with the mouse, the cursor on line 3.
    wxUIActionSimulator sim;
    const wxPoint at = view->GetScreenPosition();
    sim.MouseMove(at.x + 60, at.y + 2 * rh + rh / 2);
    sim.MouseDown();
    Pump(std::chrono::milliseconds(50));
    sim.MouseMove(at.x + 60, at.y + 3 * rh + rh / 2);
    Pump(std::chrono::milliseconds(50));
    sim.MouseUp();
    ASSERT_TRUE(
        PumpUntil([&] { return view->ListLayout().CursorLine() == 3 && !view->ListLayout().IsDragging(); },
                  std::chrono::milliseconds(3000)));
    ASSERT_EQ(view->ListLayout().SelectionAnchor(), 2);
    Pump(std::chrono::milliseconds(100)); // the selection painted, so the key is taken
    Key(*view, WXK_DELETE);
    ASSERT_TRUE(PumpUntil([] { return Frame()->ActiveDoc()->GetProgram().GetLineCount() == 3; },
                          std::chrono::milliseconds(3000)));
    EXPECT_EQ(Text(2), "END ");
    Pump(std::chrono::milliseconds(100));
    Key(*view, 'z', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([] { return Frame()->ActiveDoc()->GetProgram().GetLineCount() == 5; },
                          std::chrono::milliseconds(3000)));
    Pump(std::chrono::milliseconds(100));
    EXPECT_EQ(Text(2), "LD X002 ");
    EXPECT_EQ(Text(3), "OUT Y002 ");
    EXPECT_EQ(view->ListLayout().CursorLine(), 3);
    EXPECT_EQ(view->ListLayout().TopLine(), 0);
}

// The replace dialog's fields are reached with Tab row by row: the old
// instruction's name and text, then the new one's.
TEST_F(InsListEditGuiTest, TabWalksTheReplaceDialogsFieldsRowByRow)
{
    CInsListView* view = OpenList({"LD X1", "OUT Y1"});
    ASSERT_NE(view, nullptr);
    std::vector<std::string> order;
    hook_->whileShown = [&](wxDialog* dialog) {
        auto* replace = dynamic_cast<CInsReplaceDlg*>(dialog);
        if (replace == nullptr) {
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        PumpUntil([replace] { return replace->IsShownOnScreen(); });
        // No window manager runs here to give the new dialog the keyboard:
        // inside a window that is not the active one, Tab stops moving once
        // a drop-down list's button has it.
        testsupport::Activate(*replace);
        EXPECT_TRUE(PumpUntil([replace] { return replace->IsActive(); })) << "the dialog got the keyboard";
        Pump(std::chrono::milliseconds(100));
        const std::vector<std::pair<wxWindow*, std::string>> names = {{replace->OldSymbol(), "old name"},
                                                                      {replace->OldText(), "old text"},
                                                                      {replace->NewSymbol(), "new name"},
                                                                      {replace->NewText(), "new text"}};
        // The field GTK gives the keyboard to: a drop-down list holds it in
        // a button of its own inside it, which wx does not report.
        const auto focused = [&] {
            GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(replace->GetHandle()));
            for (const auto& [window, name] : names)
                if (focus != nullptr &&
                    (focus == window->GetHandle() || gtk_widget_is_ancestor(focus, window->GetHandle())))
                    return name;
            return std::string("elsewhere");
        };
        order.push_back(focused());
        for (int i = 0; i < 2; ++i) {
            const std::string before = focused();
            Key(*replace->OldText(), WXK_TAB);
            PumpUntil([&] { return focused() != before; }, std::chrono::milliseconds(2000));
            order.push_back(focused());
        }
        for (int i = 0; i < 3; ++i) {
            const std::string before = focused();
            Key(*replace->OldText(), WXK_TAB, wxMOD_SHIFT);
            PumpUntil([&] { return focused() != before; }, std::chrono::milliseconds(2000));
            order.push_back(focused());
        }
        replace->EndModal(wxID_CANCEL);
    };
    Command(cmd::kReplaceIns);
    hook_->whileShown = nullptr;
    EXPECT_EQ(order, (std::vector<std::string>{"old text", "new name", "new text", "new name", "old text",
                                               "old name"}));
}

TEST_F(InsListEditGuiTest, StepFindTypedInItsDialogMovesTheCursorToTheLineHoldingTheStep)
{
    CInsListView* view = OpenList({"LD X1", "OUT Y1", "MOV D100 D101", "LD X2", "OUT Y2"});
    ASSERT_NE(view, nullptr);
    const model::CUserPro& program = Frame()->ActiveDoc()->GetProgram();
    const int end = program.GetLineCount() - 1;
    ASSERT_GT(program.GetLineStep(3) - program.GetLineStep(2), 2);
    struct Case {
        std::string typed;
        int line;
    };
    const std::vector<Case> cases = {
        {"0", 0},
        {std::to_string(program.GetLineStep(2) + 1), 2}, // inside the MOV
        {std::to_string(program.GetLineStep(static_cast<std::uint16_t>(end))), end},
        {"70000", end},
    };
    EXPECT_TRUE(UpdateOf(cmd::kFindStep).GetEnabled());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        view->Editor().ShowLine(1);
        Pump(std::chrono::milliseconds(100));
        const DialogAnchor at = view->Editor().CursorAnchor();
        bool shown = false;
        bool closedByEnter = false;
        wxPoint place;
        hook_->whileShown = [&](wxDialog* dialog) {
            auto* find = dynamic_cast<CStepFindDlg*>(dialog);
            if (find == nullptr) {
                dialog->EndModal(wxID_CANCEL);
                return;
            }
            shown = true;
            place = find->GetScreenPosition();
            for (const char key : c.typed)
                Key(find->Field(), key);
            if (c.line == 2)
                Screenshot(*find, "InsListStepFind.png");
            // Enter in the field is OK.
            Key(find->Field(), WXK_RETURN);
            closedByEnter = !find->IsModal();
            if (find->IsModal())
                find->EndModal(wxID_CANCEL);
        };
        Command(cmd::kFindStep);
        hook_->whileShown = nullptr;
        EXPECT_TRUE(shown);
        EXPECT_TRUE(closedByEnter);
        // Placed as the typed entry's dialog: at the view's left, just
        // below the cursor line.
        const wxRect screen = view->GetScreenRect();
        EXPECT_EQ(place.x, screen.x);
        EXPECT_EQ(place.y, screen.y + at.y + 1);
        EXPECT_EQ(view->ListLayout().CursorLine(), c.line);
    }
}

TEST_F(InsListEditGuiTest, CopiedLinesArePastedIntoAnotherProjectThroughTheClipboard)
{
    CInsListView* view = OpenList({"LD X3", "OUT Y3", "LD X4", "OUT Y4"});
    ASSERT_NE(view, nullptr);
    view->Editor().ShowLine(0);
    const_cast<InsListLayout&>(view->ListLayout()).Select(0, 1);
    Command(cmd::kCopy);
    EXPECT_TRUE(UpdateOf(cmd::kPaste).GetEnabled());
    CloseProject();
    EXPECT_EQ(Frame()->ActiveDoc(), nullptr);

    view = OpenList({"LD M0", "OUT M1"});
    ASSERT_NE(view, nullptr);
    view->Editor().ShowLine(1);
    Command(cmd::kPaste);
    EXPECT_EQ(Text(0), "LD M0 ");
    EXPECT_EQ(Text(1), "LD X003 ");
    EXPECT_EQ(Text(2), "OUT Y003 ");
    EXPECT_EQ(Text(3), "OUT M1 ");
}

TEST_F(InsListEditGuiTest, ADeviceCommentIsWrittenThroughItsDialogAndFindNextMovesTheCursor)
{
    CInsListView* view = OpenList({"LD X1", "OUT Y1", "LD X2", "OUT Y1"});
    ASSERT_NE(view, nullptr);
    view->Editor().ShowLine(1);
    hook_->whileShown = [&](wxDialog* dialog) {
        if (auto* comment = dynamic_cast<CCommentInputDlg*>(dialog)) {
            comment->Edit()->ChangeValue(platform::GbkToWx("\xd6\xb8\xca\xbe\xb5\xc6")); // 指示灯
            comment->Ok();
            return;
        }
        if (auto* find = dynamic_cast<CInsFindDlg*>(dialog)) {
            find->Symbols()->SetSelection(3); // the coil
            find->Text()->SetValue("Y1");
            find->FindNext();
            find->FindNext();
            find->EndModal(wxID_CANCEL);
            return;
        }
        dialog->EndModal(wxID_CANCEL);
    };
    Command(cmd::kEditDeviceComment);
    model::CLadixDoc* doc = Frame()->ActiveDoc();
    EXPECT_EQ(doc->GetCommentTable().GetComment("Y", 1), "\xd6\xb8\xca\xbe\xb5\xc6");
    EXPECT_EQ(doc->GetCommentTable().GetDisplayFlag(model::CCommentTable::kShowDeviceComments), 1);
    // The comment row shows below each OUT Y1.
    EXPECT_EQ(view->ListLayout().Rows().RowsOf(1), 2);

    view->Editor().ShowLine(0);
    Command(cmd::kFindIns);
    // The first press found line 1, the second line 3.
    EXPECT_EQ(view->ListLayout().CursorLine(), 3);
    Pump(std::chrono::milliseconds(150));
    EXPECT_GT(fs::file_size(Screenshot(*view, "InsListCommentAndFind.png")), 1000u);
}

TEST_F(InsListEditGuiTest, AReplaceAllInItsDialogRewritesTheDeviceAndReports)
{
    CInsListView* view = OpenList({"LD M1", "OR SM1", "OUT M1", "MOV K4M1 D0"});
    ASSERT_NE(view, nullptr);
    hook_->answers.push_back(wxID_YES); // the confirmation
    hook_->messages.clear();
    hook_->whileShown = [&](wxDialog* dialog) {
        auto* replace = dynamic_cast<COpReplaceDlg*>(dialog);
        if (replace == nullptr) {
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        EXPECT_EQ(platform::WxToGbk(replace->OldDevice()->GetValue()), "M1"); // the cursor line's operand
        replace->NewDevice()->SetValue("M9");
        EXPECT_GT(fs::file_size(Screenshot(*replace, "OpReplaceDialog.png")), 500u);
        replace->Press(COpReplaceDlg::kReplaceAllId);
        replace->EndModal(wxID_CANCEL);
    };
    Command(cmd::kReplaceDevice);
    EXPECT_EQ(Text(0), "LD M9 ");
    EXPECT_EQ(Text(1), "OR SM1 ");
    EXPECT_EQ(Text(2), "OUT M9 ");
    EXPECT_EQ(Text(3), "MOV K4M9 D0 ");
    ASSERT_GE(hook_->messages.size(), 2u);
    EXPECT_EQ(hook_->messages[0], edittexts::kOpAllFromStart);
    EXPECT_EQ(hook_->messages[1], edittexts::WithNumber(edittexts::kReplacedCount, 3));
    // The frame drops the undo record after a replace.
    EXPECT_FALSE(UpdateOf(cmd::kUndo).GetEnabled());
}

TEST_F(InsListEditGuiTest, TheContextMenusEntriesRunTheFramesCommands)
{
    CInsListView* view = OpenList({"LD X1", "OUT Y1"});
    ASSERT_NE(view, nullptr);
    std::unique_ptr<wxMenu> menu(CInsListView::MakeContextMenu());
    EXPECT_EQ(platform::WxToGbk(menu->GetTitle()), edittexts::kMenuTitle);
    // Each entry is one of the frame's commands.
    for (const int command :
         {cmd::kUndo, cmd::kCut, cmd::kCopy, cmd::kPaste, cmd::kInsertRow, cmd::kDeleteRow,
          cmd::kEditDeviceComment, cmd::kEditOutputComment, cmd::kEditBlockComment, cmd::kFindDevice,
          cmd::kFindIns, cmd::kFindStep, cmd::kResUsedList, cmd::kInsParam})
        EXPECT_NE(menu->FindItem(CMainFrame::WxIdOf(command)), nullptr) << command;
    // "行插入" as the menu sends it from the view: a NOP before the cursor line.
    view->Editor().ShowLine(1);
    Pump(std::chrono::milliseconds(100));
    const wxMenuItem* insert = menu->FindItem(CMainFrame::WxIdOf(cmd::kInsertRow));
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(platform::WxToGbk(insert->GetItemLabel()), edittexts::kMenuInsert);
    wxCommandEvent event(wxEVT_MENU, insert->GetId());
    event.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(event);
    Pump(std::chrono::milliseconds(50));
    EXPECT_EQ(Text(1), "NOP ");
    EXPECT_EQ(Text(2), "OUT Y001 ");
}

// The keyboard's menu key opens the list's context menu, under the cursor
// line rather than where the mouse happens to rest.
TEST_F(InsListEditGuiTest, TheMenuKeyOpensTheContextMenuUnderTheCursorLine)
{
    CInsListView* view = OpenList({"LD X1", "OUT Y1", "LD X2", "OUT Y2"});
    ASSERT_NE(view, nullptr);
    testsupport::XKeyboard keyboard;
    ASSERT_TRUE(keyboard.Ready()) << "the X server's test extension is needed by this test";
    // A click on line 1 gives the view the keyboard; the pointer then rests
    // at the far corner of the view.
    const int rowHeight = view->ListLayout().RowHeight();
    const wxRect area = view->GetScreenRect();
    wxUIActionSimulator sim;
    sim.MouseMove(area.x + 40, area.y + rowHeight + rowHeight / 2);
    Pump(std::chrono::milliseconds(30));
    sim.MouseClick();
    ASSERT_TRUE(PumpUntil([view] { return view->ListLayout().CursorLine() == 1; }));
    sim.MouseMove(area.GetRight() - 20, area.GetBottom() - 20);
    Pump(std::chrono::milliseconds(100));

    std::string title;
    wxPoint menuAt = wxDefaultPosition;
    const auto onOpen = [&](wxMenuEvent& event) {
        event.Skip();
        wxMenu* menu = event.GetMenu();
        if (menu == nullptr || !title.empty())
            return;
        title = platform::WxToGbk(menu->GetTitle());
        // The menu runs a loop of its own until it closes: it is looked at
        // and closed from inside that loop.
        wxTheApp->CallAfter([&, menu] {
            GtkWidget* shown = gtk_widget_get_toplevel(menu->m_menu);
            if (PumpUntil([shown] { return gtk_widget_get_mapped(shown); })) {
                gdk_window_get_origin(gtk_widget_get_window(shown), &menuAt.x, &menuAt.y);
                // The view with the menu over it, as the display shows them.
                testsupport::WxTestApp::SaveImage(testsupport::WxTestApp::GrabScreen(area),
                                                  "InsListMenuKeyMenu");
            }
            keyboard.TapKey(testsupport::XKeyboard::kEscape);
        });
    };
    view->Bind(wxEVT_MENU_OPEN, onOpen);
    constexpr unsigned long kMenuKey = 0xFF67;
    keyboard.TapKey(kMenuKey);
    const bool opened =
        PumpUntil([&] { return menuAt != wxDefaultPosition; }, std::chrono::milliseconds(3000));
    view->Unbind(wxEVT_MENU_OPEN, onOpen);
    Pump(std::chrono::milliseconds(100));
    EXPECT_TRUE(opened) << "the menu key opened no menu";
    EXPECT_EQ(title, edittexts::kMenuTitle);
    // Its top left corner stands at the view's left edge, at the bottom of
    // the cursor line.
    const int cursorBottom = area.y + 2 * rowHeight;
    EXPECT_NEAR(menuAt.x, area.x, 8) << "menu at " << menuAt.x << "," << menuAt.y;
    EXPECT_NEAR(menuAt.y, cursorBottom, rowHeight) << "menu at " << menuAt.x << "," << menuAt.y;
}

TEST_F(InsListEditGuiTest, TheCommentRowsDialogStoresItsChoice)
{
    ASSERT_NE(OpenList({"LD X0"}), nullptr);
    hook_->whileShown = [&](wxDialog* dialog) {
        auto* rows = dynamic_cast<CCommentRowSetDlg*>(dialog);
        if (rows == nullptr) {
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        rows->DeviceRows(3)->SetValue(true);
        rows->OutputRows(4)->SetValue(true);
        rows->Store();
        rows->EndModal(wxID_OK);
    };
    EXPECT_TRUE(UpdateOf(cmd::kCommentRows).GetEnabled());
    Command(cmd::kCommentRows);
    EXPECT_EQ(app_->Settings().GetDeviceCommentRows(), 3);
    EXPECT_EQ(app_->Settings().GetOutputCommentRows(), 4);
}

} // namespace
} // namespace workbench::gui
