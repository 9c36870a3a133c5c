// Vyra driven through its windows: the real start-up, the main window, the
// canvas under the mouse and the keyboard, the dialogs, the project
// commands and closing.

#include "screeneditor/ElementRecord.h"
#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/CopyScreenDlg.h"
#include "screeneditor/gui/PanelSetDlg.h"
#include "screeneditor/gui/tests/VyraGuiHarness.h"

#include "platform/ProfileFile.h"
#include "testsupport/wx/GtkWidgets.h"
#include "testsupport/wx/ShownCursor.h"
#include "testsupport/wx/XKeyboard.h"

#include <wx/aui/auibar.h>
#include <wx/choice.h>
#include <wx/dnd.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <fstream>
#include <ostream>
#include <vector>

namespace vyra::gui::guitest {
namespace {

class Vyra : public VyraGuiTest {
protected:
    // Clicks the dialog's button `id` and waits until the dialog ends; one
    // that stays is ended all the same, so that no modal loop is left
    // behind. True when the click ended it.
    static bool CloseWithButton(wxDialog& dialog, int id)
    {
        wxWindow* button = dialog.FindWindow(id);
        EXPECT_NE(button, nullptr) << "no button " << id;
        if (button != nullptr) {
            Click(*button);
            if (PumpUntil([&dialog] { return !dialog.IsModal(); }))
                return true;
        }
        dialog.EndModal(id);
        return false;
    }
    // A band dragged with the mouse on the canvas: the button goes down at
    // `from` and up at `to`; the band starts at `via`, the first point the
    // pointer moves to with the button down.
    static void DragBand(wxPoint from, wxPoint via, wxPoint to)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(OnCanvas(from.x, from.y));
        Pump(30ms);
        sim.MouseDown();
        Pump(30ms);
        for (const wxPoint& at : {via, to}) {
            sim.MouseMove(OnCanvas(at.x, at.y));
            Pump(30ms);
        }
        sim.MouseUp();
    }
};

TEST_F(Vyra, StartsWithItsSettingsAndNothingOpen)
{
    EXPECT_EQ(Title(), "Vyra");
    EXPECT_TRUE(std::filesystem::exists(Dir() + "Vyra.INI"));
    EXPECT_TRUE(std::filesystem::exists(Dir() + "Vyra.reg"));
    EXPECT_FALSE(Editor().Ready());
    EXPECT_FALSE(Enabled(cmd::kSaveAs));
    EXPECT_FALSE(Enabled(cmd::kToolStatic));
    EXPECT_TRUE(Enabled(cmd::kNewProject));
    EXPECT_FALSE(Frame()->View().NewScreenButton()->IsEnabled());
    EXPECT_EQ(Pane(3), texts::kCanvasOffPane);
}

TEST_F(Vyra, NewProjectOnEachModel)
{
    // The panel settings dialog lists every display model of the library.
    int models = 0;
    hook_->whileShown = [&models](wxDialog& dialog) {
        auto& panel = dynamic_cast<CPanelSetDlg&>(dialog);
        models = static_cast<int>(panel.DisplayList()->GetCount());
        Press(dialog, wxID_CANCEL);
    };
    Command(cmd::kNewProject);
    ASSERT_GT(models, 0);
    EXPECT_FALSE(Editor().Ready()) << "Cancel makes no project";
    for (int model = 0; model < models; ++model) {
        SCOPED_TRACE(model);
        hook_->answers.push_back(wxID_NO);
        hook_->whileShown = [model](wxDialog& dialog) {
            auto& panel = dynamic_cast<CPanelSetDlg&>(dialog);
            panel.DisplayList()->SetSelection(model);
            Press(dialog, wxID_OK);
        };
        Command(cmd::kNewProject);
        ASSERT_TRUE(PumpUntil([] { return Editor().Ready(); }));
        EXPECT_EQ(Doc().DisplayIndex(), model);
        EXPECT_EQ(Canvas().GetSize(), wxSize(Store().Display().canvasWidth, Store().Display().canvasHeight));
        EXPECT_EQ(Title(), std::string("Vyra") + texts::kUntitled);
        EXPECT_EQ(Pane(1), texts::kDisplayModelPane + Store().Display().name);
        EXPECT_TRUE(Frame()->View().NewScreenButton()->IsEnabled());
        ASSERT_TRUE(PumpUntil(
            [] { return !testsupport::WxTestApp::IsBlank(testsupport::WxTestApp::Grab(Canvas())); }));
    }
    hook_->whileShown = nullptr;
}

TEST_F(Vyra, PanelSettingsDialogScreenshot)
{
    NewProject();
    std::string shot;
    hook_->whileShown = [&shot](wxDialog& dialog) {
        shot = Screenshot(dialog, "vyra-panel-settings");
        Press(dialog, wxID_CANCEL);
    };
    Command(cmd::kPanelSettings);
    EXPECT_FALSE(shot.empty());
    hook_->whileShown = nullptr;
}

// The panel settings open with the keyboard on a drop-down list: Enter
// right away presses 确定 rather than opening the list.
TEST_F(Vyra, EnterRightAfterOpeningConfirmsThePanelSettings)
{
    NewProject();
    bool ended = false;
    int returned = 0;
    hook_->whileShown = [&](wxDialog& dialog) {
        Activate(dialog);
        EXPECT_TRUE(PumpUntil([&] { return testsupport::KeyboardOnAList(dialog); }))
            << "the keyboard starts on a list";
        ended = EnterEnds(dialog);
        returned = dialog.GetReturnCode();
    };
    Command(cmd::kPanelSettings);
    hook_->whileShown = nullptr;
    EXPECT_TRUE(ended) << "Enter did not end the dialog";
    EXPECT_EQ(returned, wxID_OK);
}

// Every baud rate and every other entry of the panel settings shows whole,
// also greyed for an integrated device, where the rate stored can only be
// read.
TEST_F(Vyra, PanelSettingsShowEveryEntryWhole)
{
    NewProject();
    std::string shot;
    hook_->whileShown = [&](wxDialog& dialog) {
        auto& panel = dynamic_cast<CPanelSetDlg&>(dialog);
        EXPECT_FALSE(panel.SerialUnlocked()) << "the first device is an integrated one";
        panel.BaudList()->SetSelection(static_cast<int>(panel.BaudList()->GetCount()) - 1);
        Pump(100ms);
        ExpectListsShowWhole(dialog);
        shot = Screenshot(dialog, "vyra-panel-settings-fastest-rate");
        Press(dialog, wxID_CANCEL);
    };
    Command(cmd::kPanelSettings);
    hook_->whileShown = nullptr;
    EXPECT_FALSE(shot.empty());
}

TEST_F(Vyra, ToolsPlaceElementsWhereTheMouseClicks)
{
    NewProject();
    wxUIActionSimulator sim;
    const int tools[] = {0, 1, 2, 3, 4};
    int y = 10;
    for (int kind : tools) {
        SCOPED_TRACE(kind);
        const int before = Store().ElementCount();
        sim.MouseMove(OnCanvas(20, y));
        Pump(30ms);
        Command(ElementToolCommands()[static_cast<std::size_t>(kind)]);
        EXPECT_EQ(Editor().ActiveTool(), kind);
        sim.MouseClick();
        ASSERT_TRUE(PumpUntil([&] { return Store().ElementCount() == before + 1; }));
        EXPECT_EQ(static_cast<int>(ElementKindOf(Store().Element(Store().ElementCount()))), kind);
        EXPECT_EQ(Editor().ActiveTool(), CanvasEditor::kNoTool);
        y += 0;
        // Move the element away so the next click lands on empty canvas.
        Editor().OnKeyDown(CanvasEditor::Key::kRight, 0, false, false);
        for (int i = 0; i < 3 * (kind + 1) && kind < 4; ++i)
            Editor().OnKeyDown(CanvasEditor::Key::kDown, 0, false, false);
    }
    EXPECT_FALSE(Enabled(cmd::kToolBarGraph)) << "bar graphs are never placed from a tool";
    EXPECT_FALSE(Enabled(cmd::kToolTrend));
    EXPECT_EQ(Frame()->View().ElementList()->GetItemCount(), 5);
}

TEST_F(Vyra, CanvasShowsTheCursorOfWhatTheMouseDoes)
{
    // The cursor the canvas sets for the pointer at (x, y); not Ok when it
    // leaves the window its usual one.
    const auto cursorAt = [](int x, int y) {
        wxSetCursorEvent event(x, y);
        event.SetEventObject(&Canvas());
        Canvas().GetEventHandler()->ProcessEvent(event);
        return event.GetCursor();
    };
    NewProject();
    const CanvasCursors& cursors = Canvas().Cursors();
    EXPECT_TRUE(cursorAt(10, 10).IsSameAs(cursors.Cursor(CanvasEditor::kCursorPlain)));
    for (int kind = 0; kind < CanvasEditor::kNoTool; ++kind) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(Editor().SelectTool(kind, 10, 10));
        EXPECT_TRUE(cursorAt(10, 10).IsSameAs(cursors.Cursor(kind)));
        EXPECT_FALSE(cursorAt(Store().Display().canvasWidth, 10).IsOk()) << "past the canvas's right edge";
        Editor().OnRightDown(10, 10); // gives the tool up
    }
    Show({Text(0, 0, "abcd")});
    Editor().OnLeftDown(5, 5);
    EXPECT_TRUE(cursorAt(5, 5).IsSameAs(cursors.Cursor(CanvasEditor::kCursorOne)));
    Editor().OnLeftUp();
    EXPECT_TRUE(cursorAt(5, 5).IsSameAs(cursors.Cursor(CanvasEditor::kCursorPlain)));
}

TEST_F(Vyra, TheDisplayShowsTheCursorOfAPressHeldOnTheCanvas)
{
    // The button pressed on an element and held, still and while it drags
    // the element, with one element and with two selected: the display
    // shows the cursor of one or of several elements held until the
    // release, then the plain one again.
    struct Case {
        const char* name;
        const char* shot;
        bool twoSelected;
        bool drag;
        int held;
    };
    const Case cases[] = {
        {"one selected, held still", "one", false, false, CanvasEditor::kCursorOne},
        {"one selected, dragged", "one-dragged", false, true, CanvasEditor::kCursorOne},
        {"two selected, held still", "two", true, false, CanvasEditor::kCursorSeveral},
        {"two selected, dragged", "two-dragged", true, true, CanvasEditor::kCursorSeveral},
    };
    const CanvasCursors& cursors = Canvas().Cursors();
    const auto shows = [&](int mode) {
        return PumpUntil([&] { return testsupport::ShownCursor::Now().Shows(cursors.Picture(mode)); });
    };
    NewProject();
    wxUIActionSimulator sim;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show({Text(0, 0, "ab"), Text(40, 16, "cd")}); // element 2 at 90, 36 pixels
        if (c.twoSelected) {
            DragBand({300, 100}, {290, 90}, {5, 5}); // over both
            ASSERT_TRUE(PumpUntil([] { return !Editor().ButtonDown() && Store().SelectedCount() == 2; }));
        }
        sim.MouseMove(OnCanvas(10, 10));
        ASSERT_TRUE(shows(CanvasEditor::kCursorPlain)) << "the cursor over the canvas is not read";
        sim.MouseDown();
        ASSERT_TRUE(PumpUntil([] { return Editor().ButtonDown(); }));
        EXPECT_TRUE(shows(c.held)) << "with the button down";
        testsupport::WxTestApp::SaveImage(testsupport::ShownCursor::Now().Picture().Scale(96, 96),
                                          std::string("vyra-cursor-held-") + c.shot);
        if (c.drag) {
            for (int x = 15; x <= 50; x += 5) {
                sim.MouseMove(OnCanvas(x, 10));
                Pump(20ms);
            }
            ASSERT_TRUE(PumpUntil([] { return Editor().Dragging(); }));
            EXPECT_TRUE(shows(c.held)) << "while dragging";
        }
        sim.MouseUp();
        ASSERT_TRUE(PumpUntil([] { return !Editor().ButtonDown(); }));
        EXPECT_TRUE(shows(CanvasEditor::kCursorPlain)) << "after the release";
    }
}

TEST_F(Vyra, ARightClickThatGivesAToolUpShowsThePlainCursorAtOnce)
{
    // Each tool that places elements, chosen with a click on the element
    // bar, shows its cursor over the canvas; a right click there gives the
    // tool up, and the display shows the plain cursor at once, with the
    // pointer held still. The canvas was clicked before, as it is in use.
    const CanvasCursors& cursors = Canvas().Cursors();
    const auto shown = [&](int mode) { return testsupport::ShownCursor::Now().Shows(cursors.Picture(mode)); };
    NewProject();
    wxAuiToolBar& bar = *Frame()->ElementBar();
    wxUIActionSimulator sim;
    sim.MouseMove(OnCanvas(200, 60));
    Pump(30ms);
    sim.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return shown(CanvasEditor::kCursorPlain); }));
    // A tool as the bar names it: its tip, else its label.
    const auto nameOf = [&bar](int command) {
        const wxAuiToolBarItem* item = bar.FindTool(CommandMenus::ToWxId(command));
        if (item == nullptr)
            return "command " + std::to_string(command) + ", not on the bar";
        const wxString help = item->GetShortHelp().empty() ? item->GetLabel() : item->GetShortHelp();
        return std::string(help.utf8_str());
    };
    std::vector<std::string> greyed;
    int givenUp = 0;
    for (int kind = 0; kind < CanvasEditor::kNoTool; ++kind) {
        const int command = ElementToolCommands()[static_cast<std::size_t>(kind)];
        const int id = CommandMenus::ToWxId(command);
        if (!Enabled(command)) {
            greyed.push_back(nameOf(command));
            continue;
        }
        SCOPED_TRACE("the tool " + nameOf(command));
        ASSERT_TRUE(PumpUntil([&] { return bar.GetToolEnabled(id); })) << "the tool stays greyed";
        const wxRect tool = bar.GetToolRect(id);
        testsupport::ClickAt(bar, tool.GetPosition() + wxPoint(tool.width / 2, tool.height / 2));
        ASSERT_TRUE(PumpUntil([kind] { return Editor().ActiveTool() == kind; }));
        sim.MouseMove(OnCanvas(200, 60));
        ASSERT_TRUE(PumpUntil([&] { return shown(kind); })) << "the tool's cursor over the canvas";
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        ASSERT_TRUE(PumpUntil([] { return Editor().ActiveTool() == CanvasEditor::kNoTool; }));
        // The click has been handled; what it showed has reached the display.
        testsupport::WxTestApp::DispatchDisplayEvents();
        EXPECT_TRUE(shown(CanvasEditor::kCursorPlain)) << "the tool's cursor stays";
        if (kind == 0)
            testsupport::WxTestApp::SaveImage(testsupport::ShownCursor::Now().Picture().Scale(96, 96),
                                              "vyra-cursor-after-a-right-click-gives-the-tool-up");
        EXPECT_EQ(Store().ElementCount(), 0) << "nothing was placed";
        ++givenUp;
    }
    // Bar graphs and trends are never placed from a tool; every other tool
    // was taken and given up.
    EXPECT_EQ(greyed, (std::vector<std::string>{nameOf(cmd::kToolBarGraph), nameOf(cmd::kToolTrend)}));
    EXPECT_EQ(givenUp, CanvasEditor::kNoTool - 2);
}

TEST_F(Vyra, DragBandAndNudgeWithMouseAndKeys)
{
    NewProject();
    Show({Text(0, 0, "ab"), Text(40, 16, "cd")}); // element 2 at 90, 36 pixels
    wxUIActionSimulator sim;
    // Drag element 1 by 40 pixels.
    sim.MouseMove(OnCanvas(10, 10));
    Pump(30ms);
    sim.MouseDown();
    Pump(30ms);
    for (int x = 15; x <= 50; x += 5) {
        sim.MouseMove(OnCanvas(x, 10));
        Pump(20ms);
    }
    sim.MouseUp();
    ASSERT_TRUE(PumpUntil([] { return !Editor().ButtonDown(); }));
    ElementHead head;
    head.Decode(Store().Element(1));
    EXPECT_GT(head.x, 0);
    EXPECT_EQ(head.x % 4, 0);
    EXPECT_TRUE(Doc().Modified());
    // A band over element 2 only.
    DragBand({400, 140}, {300, 100}, {100, 40});
    ASSERT_TRUE(PumpUntil([] { return !Editor().Banding(); }));
    EXPECT_TRUE(Store().Element(2).starts_with('1'));
    EXPECT_FALSE(Store().Element(1).starts_with('1'));
    // Arrow keys nudge the selection by one spacing.
    Canvas().SetFocus();
    head.Decode(Store().Element(2));
    const int x = head.x;
    sim.Char(WXK_RIGHT);
    ASSERT_TRUE(PumpUntil([&] {
        ElementHead h;
        h.Decode(Store().Element(2));
        return h.x == x + 4;
    }));
    // From the element list too.
    Frame()->View().ElementList()->SetFocus();
    Pump(30ms);
    sim.Char(WXK_RIGHT);
    ASSERT_TRUE(PumpUntil([&] {
        ElementHead h;
        h.Decode(Store().Element(2));
        return h.x == x + 8;
    }));
}

TEST_F(Vyra, LeftCtrlShortcutsRightCtrlNothing)
{
    NewProject();
    Show({Text(0, 0, "ab"), Text(40, 16, "cd")});
    Canvas().SetFocus();
    Pump(30ms);
    wxUIActionSimulator sim;
    sim.Char('A', wxMOD_CONTROL); // the simulator's Ctrl is the left one
    ASSERT_TRUE(PumpUntil([] { return Store().SelectedCount() == 2; }));
    sim.Char('D', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([] { return Store().SelectedCount() == 0; }));

    // The right Ctrl key held, then A, on the display's keyboard; then the
    // left one.
    testsupport::XKeyboard keyboard;
    ASSERT_TRUE(keyboard.Ready()) << "the X server's test extension is needed by this test";
    const auto ctrlA = [&](unsigned long ctrl) {
        keyboard.Press(ctrl);
        keyboard.TapKey('a');
        keyboard.Release(ctrl);
    };
    ctrlA(testsupport::XKeyboard::kControlR);
    Pump(300ms);
    EXPECT_EQ(Store().SelectedCount(), 0) << "the right Ctrl key with A selected";
    ctrlA(testsupport::XKeyboard::kControlL);
    EXPECT_TRUE(PumpUntil([] { return Store().SelectedCount() == 2; }))
        << "the left Ctrl key with A selected nothing";
    // Delete removes what is selected.
    sim.Char(WXK_DELETE);
    ASSERT_TRUE(PumpUntil([] { return Store().ElementCount() == 0; }));
}

// What a key on the canvas could change: the elements, the selection, the
// clipboard, the undo ring, the keyboard, the fields' texts and the windows.
struct CanvasState {
    std::vector<std::string> elements;
    int selected = 0;
    int current = 0;
    std::vector<std::string> clips;
    bool canUndo = false;
    bool canRedo = false;
    bool modified = false;
    const wxWindow* focus = nullptr;
    std::vector<wxString> fields;
    int windows = 0;
    bool operator==(const CanvasState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const CanvasState& s)
{
    out << s.elements.size() << " elements, " << s.selected << " selected (current " << s.current << "), "
        << s.clips.size() << " clipped, undo " << s.canUndo << " redo " << s.canRedo << ", modified "
        << s.modified << ", " << s.windows << " windows, keyboard on "
        << wxString(s.focus != nullptr ? s.focus->GetClassInfo()->GetClassName() : L"nothing") << ", fields:";
    for (const wxString& text : s.fields)
        out << " [" << text << "]";
    return out;
}

void CollectFields(const wxWindow& window, std::vector<wxString>& texts)
{
    for (const wxWindow* child : window.GetChildren()) {
        if (const auto* field = dynamic_cast<const wxTextCtrl*>(child))
            texts.push_back(field->GetValue());
        CollectFields(*child, texts);
    }
}

// The seven letter keys typed plainly, with Shift and with the right Ctrl
// key: rows that must change nothing at all.
struct UntouchedRow {
    std::string name;
    unsigned long held; // 0: none
    unsigned long key;
};

std::vector<UntouchedRow> Untouched(const std::string& letters)
{
    using testsupport::XKeyboard;
    const std::pair<unsigned long, const char*> ways[] = {
        {0, "plain "}, {XKeyboard::kShiftL, "Shift+"}, {XKeyboard::kControlR, "right Ctrl+"}};
    std::vector<UntouchedRow> rows;
    for (char letter : letters) {
        for (const auto& [held, how] : ways)
            rows.push_back({how + std::string(1, static_cast<char>(letter - 'a' + 'A')), held,
                            static_cast<unsigned long>(letter)});
    }
    return rows;
}

// The canvas's keys on the element clicked, pressed in turn on the
// display's keyboard, a row per key: Up and Down move it a spacing; the
// left Ctrl key with C, V, X, Z and Y copies, pastes, cuts, undoes and
// redoes, each key one undo step; with the right Ctrl key A selects nothing.
// A, C, D, V, X, Y and Z typed plainly, with Shift or with the right Ctrl
// key change nothing, nor does a field get the letter: C where a copy
// would fill the empty clipboard, all seven where each command would
// change the screen (a step to redo, one element of three selected).
TEST_F(Vyra, EachKeyOfTheCanvasActsOnTheSelection)
{
    NewProject();
    Show({Text(0, 0, "ab"), Text(40, 16, "cd")});
    const auto yOf1 = [] {
        ElementHead head;
        head.Decode(Store().Element(1));
        return head.y;
    };
    const auto stepTaken = [] { return !Store().KeyMovePending() && !Store().ChangePending(); };
    const auto now = [] {
        CanvasState s;
        for (int i = 1; i <= Store().ElementCount(); ++i)
            s.elements.push_back(Store().Element(i));
        s.selected = Store().SelectedCount();
        s.current = Store().CurrentElement();
        for (int i = 0; i < Store().ClipboardCount(); ++i)
            s.clips.push_back(Store().Clip(i));
        s.canUndo = Store().CanUndo();
        s.canRedo = Store().CanRedo();
        s.modified = Doc().Modified();
        s.focus = wxWindow::FindFocus();
        CollectFields(*Frame(), s.fields);
        for (const wxWindow* top : wxTopLevelWindows)
            s.windows += top->IsShown() ? 1 : 0;
        s.windows += hook_->dialogsShown + static_cast<int>(hook_->messages.size());
        return s;
    };
    testsupport::XKeyboard keyboard;
    ASSERT_TRUE(keyboard.Ready()) << "the X server's test extension is needed by this test";
    wxUIActionSimulator sim;
    sim.MouseMove(OnCanvas(10, 10));
    Pump(30ms);
    sim.MouseClick();
    ASSERT_TRUE(PumpUntil([] { return Store().SelectedCount() == 1 && Store().CurrentElement() == 1; }));
    const int y = yOf1();
    using testsupport::XKeyboard;
    struct Row {
        std::string name;
        unsigned long held; // 0: none
        unsigned long key;
        int elements;           // afterwards
        int y;                  // element 1's, afterwards
        int selected;           // afterwards
        bool untouched = false; // the key changes nothing at all
    };
    std::vector<Row> rows = {{"Down", 0, XKeyboard::kDown, 2, y + 4, 1}};
    for (const UntouchedRow& r : Untouched("c"))
        rows.push_back({r.name, r.held, r.key, 0, 0, 0, true});
    rows.insert(rows.end(), {
                                {"Up", 0, XKeyboard::kUp, 2, y, 1},
                                {"right Ctrl+A", XKeyboard::kControlR, 'a', 2, y, 1},
                                {"Ctrl+C", XKeyboard::kControlL, 'c', 2, y, 1},
                                {"Ctrl+V", XKeyboard::kControlL, 'v', 3, y, 1},
                                {"Ctrl+X", XKeyboard::kControlL, 'x', 2, y, 0},
                                {"Ctrl+Z", XKeyboard::kControlL, 'z', 3, y, 1},
                            });
    for (const UntouchedRow& r : Untouched("acdvxyz"))
        rows.push_back({r.name, r.held, r.key, 0, 0, 0, true});
    rows.push_back({"Ctrl+Y", XKeyboard::kControlL, 'y', 2, y, 0});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(PumpUntil(stepTaken));
        const CanvasState before = now();
        if (row.held != 0)
            keyboard.Press(row.held);
        keyboard.TapKey(row.key);
        if (row.held != 0)
            keyboard.Release(row.held);
        if (row.untouched) {
            Pump(300ms);
            EXPECT_TRUE(PumpUntil(stepTaken));
            EXPECT_EQ(now(), before);
            continue;
        }
        EXPECT_TRUE(PumpUntil([&] {
            return Store().ElementCount() == row.elements && yOf1() == row.y &&
                   Store().SelectedCount() == row.selected;
        })) << Store().ElementCount()
            << " elements, element 1 at y " << yOf1() << ", " << Store().SelectedCount() << " selected";
        Pump(100ms);
        EXPECT_EQ(Store().ElementCount(), row.elements) << "and stays so";
    }
}

TEST_F(Vyra, AfterAnUndoAPlainClickInTheElementListSelectsItsRowOnly)
{
    NewProject();
    Show({Text(0, 0, "ab"), Text(0, 30, "cd")}); // element 2 at 0, 67 pixels
    wxUIActionSimulator sim;
    const auto x2 = [] {
        ElementHead head;
        head.Decode(Store().Element(2));
        return head.x;
    };
    // Element 2 clicked on the canvas, moved right and back with the keys;
    // each move is an undo step of its own once the tick has taken it.
    sim.MouseMove(OnCanvas(10, 75));
    Pump(30ms);
    sim.MouseClick();
    ASSERT_TRUE(PumpUntil([] { return Store().SelectedCount() == 1 && Store().CurrentElement() == 2; }));
    const auto stepTaken = [] { return !Store().KeyMovePending() && !Store().ChangePending(); };
    sim.Char(WXK_RIGHT);
    ASSERT_TRUE(PumpUntil([&] { return x2() == 4 && stepTaken(); }));
    sim.Char(WXK_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return x2() == 0 && stepTaken(); }));
    // Nothing selected, then Ctrl+Z brings element 2 back selected.
    sim.MouseMove(OnCanvas(300, 120));
    Pump(30ms);
    sim.MouseClick();
    ASSERT_TRUE(PumpUntil([] { return Store().SelectedCount() == 0; }));
    sim.Char('Z', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return Store().Element(2).starts_with('1') && x2() == 4; }));
    CSortListCtrl& list = *Frame()->View().ElementList();
    ASSERT_NE(list.GetItemState(1, wxLIST_STATE_SELECTED), 0);
    // A plain click on row 1 selects element 1 alone.
    wxRect row;
    ASSERT_TRUE(list.GetItemRect(0, row));
    sim.MouseMove(list.ClientToScreen(row.GetPosition() + wxPoint(20, row.height / 2)));
    Pump(30ms);
    sim.MouseClick();
    ASSERT_TRUE(PumpUntil([] { return Store().Element(1).starts_with('1'); }));
    EXPECT_FALSE(Store().Element(2).starts_with('1'));
    EXPECT_EQ(Store().SelectedCount(), 1);
    EXPECT_EQ(list.GetItemState(1, wxLIST_STATE_SELECTED), 0);
    EXPECT_EQ(Editor().PanelKind(), static_cast<int>(ElementKind::kStaticText))
        << "the panel shows element 1";
    Screenshot(Frame()->View(), "vyra-list-click-after-undo");
}

TEST_F(Vyra, ScreenCommandsAndTheScreenList)
{
    NewProject();
    Command(cmd::kNewScreen);
    Command(cmd::kNewScreen);
    EXPECT_EQ(Store().ScreenCount(), 3);
    EXPECT_EQ(Frame()->View().ScreenList()->GetItemCount(), 3);
    EXPECT_TRUE(Frame()->View().DeleteScreenButton()->IsEnabled());
    hook_->answers.push_back(wxID_YES);
    Command(cmd::kDeleteScreen);
    EXPECT_EQ(Store().ScreenCount(), 2);
    EXPECT_EQ(hook_->messages.back(), texts::kDeleteScreenAsk);
    // Choosing a row of the screen list switches the screen.
    Frame()->View().ScreenList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    ASSERT_TRUE(PumpUntil([] { return Store().CurrentScreen() == 1; }));

    std::string shot;
    hook_->whileShown = [&shot](wxDialog& dialog) {
        auto& copy = dynamic_cast<CCopyScreenDlg&>(dialog);
        EXPECT_EQ(copy.TargetField()->GetValue(), "3");
        shot = Screenshot(dialog, "vyra-copy-screen");
        copy.TargetField()->SetValue("1"); // the current screen: refused
        EXPECT_EQ(copy.TargetField()->GetValue(), "3");
        copy.TargetField()->SetValue("2");
        EXPECT_TRUE(copy.OverwriteButton()->IsEnabled());
        copy.OverwriteButton()->SetValue(true);
        Press(dialog, wxID_OK);
    };
    Command(cmd::kCopyScreen);
    hook_->whileShown = nullptr;
    EXPECT_FALSE(shot.empty());
    EXPECT_EQ(Store().ScreenCount(), 2) << "copied over screen 2";
    EXPECT_EQ(Store().CurrentScreen(), 2);
}

// Watches the element menu: it counts the menus opened, and leaves each
// with Escape, as a user would, once the program has handled everything the
// display sent before; whether the menu was still open then is kept.
class ElementMenuWatch {
public:
    explicit ElementMenuWatch(wxWindow& frame) : frame_(frame)
    {
        frame_.Bind(wxEVT_MENU_OPEN, &ElementMenuWatch::OnOpen, this);
        frame_.Bind(wxEVT_MENU_CLOSE, &ElementMenuWatch::OnClose, this);
    }
    ~ElementMenuWatch()
    {
        frame_.Unbind(wxEVT_MENU_OPEN, &ElementMenuWatch::OnOpen, this);
        frame_.Unbind(wxEVT_MENU_CLOSE, &ElementMenuWatch::OnClose, this);
    }
    ElementMenuWatch(const ElementMenuWatch&) = delete;
    ElementMenuWatch& operator=(const ElementMenuWatch&) = delete;

    int opened = 0;
    bool shown = false;
    // The menu was still open when Escape was to be pressed.
    bool waitedForEscape = false;

private:
    void OnOpen(wxMenuEvent& event)
    {
        if (event.IsPopup()) {
            ++opened;
            shown = true;
            frame_.CallAfter([this] {
                testsupport::WxTestApp::DispatchDisplayEvents();
                waitedForEscape = shown;
                if (shown)
                    wxUIActionSimulator().Char(WXK_ESCAPE);
            });
        }
        event.Skip();
    }
    void OnClose(wxMenuEvent& event)
    {
        if (event.IsPopup())
            shown = false;
        event.Skip();
    }

    wxWindow& frame_;
};

TEST_F(Vyra, RightClickOpensTheElementMenu)
{
    // A right click on "cd"; in the second case the timer's tick comes after
    // the button is let go but before the program has handled the release,
    // as on a busy machine: the menu waits for the release instead of taking
    // it for a click of its own.
    struct Case {
        const char* name;
        bool tickBeforeRelease;
    };
    for (const Case& c : {Case{"release handled first", false}, Case{"tick before the release", true}}) {
        SCOPED_TRACE(c.name);
        NewProject();
        Show({Text(0, 0, "ab"), Text(40, 16, "cd")});
        ElementMenuWatch menu(*Frame());
        wxUIActionSimulator sim;
        sim.MouseMove(OnCanvas(100, 50));
        Pump(30ms);
        if (c.tickBeforeRelease) {
            sim.MouseDown(wxMOUSE_BTN_RIGHT);
            ASSERT_TRUE(PumpUntil([] { return Editor().ContextMenuState() == 1; })) << "the press is handled";
            sim.MouseUp(wxMOUSE_BTN_RIGHT);
            CSortListCtrl& list = *Frame()->View().ElementList();
            std::vector<bool> rows;
            for (long i = 0; i < list.GetItemCount(); ++i)
                rows.push_back(list.GetItemState(i, wxLIST_STATE_SELECTED) != 0);
            Editor().OnTick(rows);
        } else {
            sim.MouseClick(wxMOUSE_BTN_RIGHT);
        }
        ASSERT_TRUE(PumpUntil([&] { return menu.opened == 1 && Editor().ContextMenuState() == 0; }));
        EXPECT_TRUE(menu.waitedForEscape) << "the menu stays open until it is left";
        EXPECT_TRUE(Store().Element(2).starts_with('1')) << "the click selected what it hit";
        EXPECT_EQ(Store().SelectedCount(), 1);
        EXPECT_EQ(Store().ElementCount(), 2) << "no item of the menu ran";
    }
}

std::string Graph(ElementKind kind, int x, int y)
{
    BarGraphRecord g;
    g.head.kind = kind;
    g.head.x = x;
    g.head.y = y;
    if (kind == ElementKind::kBarGraph)
        return g.Encode();
    TrendGraphRecord t;
    t.graph = g;
    t.graph.width = 64;
    t.graph.height = 32;
    return t.Encode();
}

TEST_F(Vyra, MainWindowShowsAllSevenKinds)
{
    NewProject();
    wxUIActionSimulator sim;
    const std::pair<int, int> places[] = {{10, 10}, {10, 50}, {10, 95}, {170, 10}, {220, 10}};
    for (int kind = 0; kind < 5; ++kind) {
        sim.MouseMove(OnCanvas(places[kind].first, places[kind].second));
        Pump(30ms);
        Command(ElementToolCommands()[static_cast<std::size_t>(kind)]);
        sim.MouseClick();
        ASSERT_TRUE(PumpUntil([&] { return Store().ElementCount() == kind + 1; }));
    }
    // Bar and trend graphs come with projects; the tools never place them.
    Store().Element(6) = Graph(ElementKind::kBarGraph, 120, 0);
    Store().Element(7) = Graph(ElementKind::kTrendGraph, 128, 24);
    Store().SetElementCount(7);
    Editor().FillElementList();
    Editor().MarkCanvas();
    // Select the static text with a click.
    sim.MouseMove(OnCanvas(12, 12));
    Pump(30ms);
    sim.MouseClick();
    ASSERT_TRUE(
        PumpUntil([] { return Store().SelectedCount() == 1 && Store().Element(1).starts_with('1'); }));
    Pump(100ms);
    const wxImage canvas = testsupport::WxTestApp::Grab(Canvas());
    EXPECT_FALSE(testsupport::WxTestApp::IsBlank(canvas));
    EXPECT_EQ(canvas.GetRed(413, 17), 128) << "grid point";
    EXPECT_EQ(Frame()->View().ElementList()->GetItemCount(), 7);
    Screenshot(*Frame(), "vyra-main-window");
}

TEST_F(Vyra, SaveRecentDropAndADamagedFile)
{
    NewProject();
    wxUIActionSimulator sim;
    sim.MouseMove(OnCanvas(20, 20));
    Pump(30ms);
    Command(cmd::kToolStatic);
    sim.MouseClick();
    ASSERT_TRUE(PumpUntil([] { return Store().ElementCount() == 1; }));
    paths_.push_back(Dir() + "first");
    Command(cmd::kSaveProject);
    const std::string first = Dir() + "first.vyra";
    ASSERT_TRUE(std::filesystem::exists(first));
    EXPECT_EQ(Title(), "Vyra - " + first);
    EXPECT_FALSE(Doc().Modified());

    // Open it by the open dialog and through the recent list after a new
    // project.
    NewProject();
    EXPECT_TRUE(Doc().Modified()) << "a new project is a change";
    paths_.push_back(first);
    hook_->answers.push_back(wxID_NO);
    Command(cmd::kOpenProject);
    ASSERT_EQ(Doc().ProjectPath(), first);
    NewProject();
    hook_->answers.push_back(wxID_NO);
    Command(cmd::kRecentFirst);
    EXPECT_EQ(Doc().ProjectPath(), first);
    EXPECT_EQ(Store().ElementCount(), 1);

    // A drop through the window's drop target.
    std::filesystem::copy_file(first, Dir() + "dropped.VYRA");
    wxArrayString names;
    names.Add(platform::PathToWx(Dir() + "notes.txt"));
    names.Add(platform::PathToWx(Dir() + "dropped.VYRA"));
    hook_->answers.clear();
    ASSERT_TRUE(static_cast<wxFileDropTarget*>(Frame()->View().GetDropTarget())->OnDropFiles(0, 0, names));
    ASSERT_TRUE(PumpUntil([] { return Doc().ProjectPath() == Dir() + "dropped.VYRA"; }));

    // A damaged file is refused; the open project stays.
    std::ofstream(Dir() + "broken.vyra") << "broken";
    paths_.push_back(Dir() + "broken.vyra");
    Command(cmd::kOpenProject);
    EXPECT_EQ(hook_->messages.back(), texts::kOpenFailed);
    EXPECT_EQ(Doc().ProjectPath(), Dir() + "dropped.VYRA");
    EXPECT_EQ(Store().ElementCount(), 1);
    platform::ProfileFile ini;
    ASSERT_TRUE(ini.Load(Dir() + "Vyra.INI"));
    EXPECT_EQ(ini.GetString("Vyra.INI", "1", ""), Dir() + "dropped.VYRA");
}

// 工程下载 writes the screen back first and leaves nothing selected: not
// while the dialog is open, nor once it is closed, in the records, the
// element list or the edit commands.
TEST_F(Vyra, DownloadLeavesNothingSelected)
{
    NewProject();
    Show({Text(0, 0, "ab")});
    Doc().SelectAll();
    ASSERT_TRUE(PumpUntil([] { return Frame()->CommandEnabled(cmd::kCopy); }));
    ASSERT_EQ(Editor().PanelKind(), 0) << "the static text's fields are offered";
    const auto nothingSelected = [] {
        int flagged = 0;
        for (int i = 1; i <= Store().ElementCount(); ++i)
            flagged += Store().Element(i)[0] == '1' ? 1 : 0;
        return flagged == 0 && Store().SelectedCount() == 0 &&
               Frame()->View().ElementList()->GetSelectedItemCount() == 0;
    };
    bool shown = false;
    bool clearWhileOpen = false;
    hook_->whileShown = [&](wxDialog& dialog) {
        shown = true;
        // The view's ticks go on while the dialog is up.
        Pump(300ms);
        clearWhileOpen = nothingSelected();
        CloseWithButton(dialog, wxID_CANCEL);
    };
    ASSERT_TRUE(
        testsupport::ChooseMenuItemWithClicks(*Frame()->GetMenuBar(), CommandMenus::ToWxId(cmd::kDownload)));
    EXPECT_TRUE(PumpUntil([&] { return shown; }));
    hook_->whileShown = nullptr;
    EXPECT_TRUE(clearWhileOpen) << "elements were selected while the download dialog was open";
    Pump(300ms);
    EXPECT_TRUE(nothingSelected()) << "elements are selected again after the download dialog";
    EXPECT_FALSE(Frame()->CommandEnabled(cmd::kCopy));
    EXPECT_EQ(Editor().PanelKind(), panel::kScreen) << "an element's fields are still offered";
}

// 关于 Vyra, chosen with clicks: the about box shows the program's icon
// beside its texts, and its button 关闭 closes it.
TEST_F(Vyra, AboutBoxShowsTheProgramIconAndClosesWithItsButton)
{
    bool shown = false;
    bool closed = false;
    hook_->whileShown = [&](wxDialog& dialog) {
        shown = true;
        EXPECT_EQ(platform::WxToGbk(dialog.GetTitle()), texts::kAboutTitle);
        wxStaticBitmap* icon = nullptr;
        for (wxWindow* child : dialog.GetChildren()) {
            if (auto* picture = dynamic_cast<wxStaticBitmap*>(child))
                icon = picture;
        }
        EXPECT_NE(icon, nullptr) << "the about box shows no icon";
        if (icon != nullptr && PumpUntil([icon] { return icon->IsShownOnScreen(); })) {
            Pump(100ms);
            EXPECT_GE(icon->GetSize().x, 32);
            EXPECT_GE(icon->GetSize().y, 32);
            EXPECT_FALSE(
                testsupport::WxTestApp::IsBlank(testsupport::WxTestApp::GrabScreen(icon->GetScreenRect())))
                << "the icon is not drawn";
        }
        Screenshot(dialog, "Vyra_about");
        if (wxWindow* close = dialog.FindWindow(wxID_OK)) {
            EXPECT_EQ(platform::WxToGbk(close->GetLabel()), texts::kClose);
        }
        closed = CloseWithButton(dialog, wxID_OK);
    };
    ASSERT_TRUE(
        testsupport::ChooseMenuItemWithClicks(*Frame()->GetMenuBar(), CommandMenus::ToWxId(cmd::kAbout)));
    EXPECT_TRUE(PumpUntil([&] { return shown; }));
    hook_->whileShown = nullptr;
    EXPECT_TRUE(closed) << "关闭 did not close the about box";
}

TEST_F(Vyra, CloseKeepsTheWindowOnCancelAndOnACancelledSave)
{
    NewProject();
    Show({Text(0, 0, "ab")});
    Doc().MarkModified();
    hook_->answers.push_back(wxID_CANCEL);
    EXPECT_FALSE(Frame()->Close());
    Pump(50ms);
    ASSERT_NE(app_->MainFrame(), nullptr);
    EXPECT_TRUE(Frame()->IsShown());
    hook_->answers.push_back(wxID_YES);
    paths_.push_back(std::nullopt); // the save dialog is cancelled
    EXPECT_FALSE(Frame()->Close());
    Pump(50ms);
    EXPECT_TRUE(Frame()->IsShown());
    EXPECT_TRUE(Doc().Modified());
    EXPECT_EQ(Store().ElementCount(), 1);
    EXPECT_EQ(hook_->messages.back(), texts::kSaveBeforeClose);
}

// Last: the window goes.
TEST_F(Vyra, CloseWithYesSavesAndCloses)
{
    Doc().MarkModified();
    hook_->answers.push_back(wxID_YES);
    paths_.push_back(Dir() + "last");
    const bool closed = Frame()->Close();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(std::filesystem::exists(Dir() + "last.vyra"));
    Pump(100ms);
}

} // namespace
} // namespace vyra::gui::guitest
