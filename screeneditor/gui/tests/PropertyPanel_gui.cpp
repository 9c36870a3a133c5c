// The property panel through its controls in the running program: each
// element kind and the screen show their set under the canvas, and fields
// edited in the controls reach the records and the repainted canvas.

#include "screeneditor/ElementRecord.h"
#include "screeneditor/PropertyPanelLayout.h"
#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/CEditListCtrl.h"
#include "screeneditor/gui/PanelSetDlg.h"
#include "screeneditor/gui/PropertyPanelControls.h"
#include "screeneditor/gui/SelectStyleDlg.h"
#include "screeneditor/gui/StyleListCtrl.h"
#include "screeneditor/gui/tests/VyraGuiHarness.h"

#include "platform/wx/GtkFunction.h"
#include "testsupport/StderrCapture.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include <unistd.h>

namespace vyra::gui::guitest {
namespace {

// A point of the first display's canvas (432 x 144 pixels) that the tests'
// elements leave empty.
const wxPoint kEmptyCanvas(300, 120);

// A dynamic text at a place in dots showing `text` in state 0.
std::string Dynamic(int xDots, int yDots, const std::string& text)
{
    DynamicTextRecord d;
    d.head.kind = ElementKind::kDynamicText;
    d.head.x = xDots;
    d.head.y = yDots;
    d.states[0] = text;
    return d.Encode();
}

std::string StateText(const std::string& record)
{
    DynamicTextRecord d;
    d.Decode(record);
    return d.states[0];
}

// The window has the keyboard, itself or through the child a list draws its
// rows in.
bool HasKeys(wxWindow& window)
{
    const wxWindow* focus = wxWindow::FindFocus();
    return focus != nullptr && (focus == &window || focus->GetParent() == &window);
}

class Panel : public VyraGuiTest {
protected:
    static PropertyPanelControls& Controls() { return Frame()->View().PanelControls(); }
    static wxWindow& Control(int id)
    {
        wxWindow* w = Controls().Control(id);
        EXPECT_NE(w, nullptr) << id;
        return *w;
    }
    static wxTextCtrl& Edit(int id) { return dynamic_cast<wxTextCtrl&>(Control(id)); }
    static std::string Value(int id) { return platform::WxToGbk(Edit(id).GetValue()); }

    // A showcase screen: one element of each kind, placed apart.
    static void Showcase()
    {
        const std::pair<float, float> places[] = {{0, 0},   {0, 45},  {0, 90},  {180, 0},
                                                  {225, 0}, {270, 0}, {315, 45}};
        for (int kind = 0; kind < kElementKinds; ++kind) {
            if (kind == 3 || kind == 4) {
                // The styles a placed key or lamp brings.
                for (const auto& [name, lib, entry] :
                     {std::tuple{"L0000", 0, 0}, std::tuple{"L0001", 0, 1}, std::tuple{"H0000", 1, 0}}) {
                    if (Doc().Bitmaps().Find(name) < 0)
                        Doc().Bitmaps().Add(name, Doc().ReadStyleEntry(lib, entry));
                }
            }
            Doc().AddElement(kind, places[kind].first, places[kind].second);
        }
        Doc().SelectNone();
        Pump(150ms);
    }
    // Selects element n (1-based) alone through the element list, as a
    // click on its row does, and waits for the panel to follow.
    static void Pick(int n)
    {
        CSortListCtrl& list = *Frame()->View().ElementList();
        for (long i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, i == n - 1 ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
        const int kind = static_cast<int>(ElementKindOf(Store().Element(n)));
        ASSERT_TRUE(PumpUntil([&] { return Editor().PanelKind() == kind && Store().CurrentElement() == n; }));
        Pump(50ms);
    }
    // Shows the panel of each element of the showcase in turn, and of a
    // function key each function's fields, and hands each to `visit` with
    // its name.
    static void EachPanel(const std::function<void(const char*)>& visit)
    {
        const char* names[] = {"static", "dynamic", "data", "key", "lamp", "bar", "trend"};
        for (int kind = 0; kind < kElementKinds; ++kind) {
            Pick(kind + 1);
            visit(names[kind]);
            if (kind == 3) {
                for (int radio = ctl::kFunction; radio < ctl::kFunction + 4; ++radio) {
                    Click(radio);
                    Pump(50ms);
                    visit("key function");
                }
            }
        }
    }
    static void SelectNothing()
    {
        CSortListCtrl& list = *Frame()->View().ElementList();
        for (long i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, 0, wxLIST_STATE_SELECTED);
        ASSERT_TRUE(PumpUntil([] { return Editor().PanelKind() == panel::kScreen; }));
    }
    static wxImage CanvasNow()
    {
        Pump(50ms);
        return testsupport::WxTestApp::Grab(Canvas());
    }
    static bool Differ(const wxImage& a, const wxImage& b)
    {
        return a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() ||
               std::memcmp(a.GetData(), b.GetData(),
                           static_cast<std::size_t>(a.GetWidth() * a.GetHeight() * 3)) != 0;
    }
    // Types into a field that commits when left: the field takes the
    // focus, gets the text, and the focus goes to the canvas.
    static void TypeAndLeave(int id, const std::string& text)
    {
        Edit(id).SetFocus();
        Pump(30ms);
        Edit(id).SetValue(platform::GbkToWx(text));
        Pump(30ms);
        Canvas().SetFocus();
        Pump(50ms);
    }
    static void Choose(int id, int selection)
    {
        auto& list = dynamic_cast<wxChoice&>(Control(id));
        list.SetSelection(selection);
        wxCommandEvent event(wxEVT_CHOICE, id);
        event.SetInt(selection);
        event.SetEventObject(&list);
        list.ProcessWindowEvent(event);
        Pump(30ms);
    }
    static void Tick(int id, bool on)
    {
        auto& box = dynamic_cast<wxCheckBox&>(Control(id));
        box.SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetInt(on ? 1 : 0);
        event.SetEventObject(&box);
        box.ProcessWindowEvent(event);
        Pump(30ms);
    }
    // A real click of the mouse at a point of a window.
    static void ClickAt(wxWindow& window, const wxPoint& at)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(window.ClientToScreen(at));
        Pump(50ms);
        sim.MouseClick();
    }
    // Clicks into an edit with the mouse and puts the caret at its end with
    // the End key, as a user does before typing on.
    static void ClickToEnd(int id)
    {
        wxTextCtrl& edit = Edit(id);
        ClickAt(edit, wxPoint(edit.GetSize().x - 4, edit.GetSize().y / 2));
        ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == &edit; })) << id;
        wxUIActionSimulator().Char(WXK_END);
        ASSERT_TRUE(PumpUntil([&] { return edit.GetInsertionPoint() == edit.GetLastPosition(); })) << id;
    }
    // Opens the in-place editor on row 0 of the state-text list and types
    // `typed` in place of the cell's text, as a user does: a click on the
    // cell, and a second, slow one when the first only selected it (a cell
    // still current from an earlier edit opens at once). Each click is seen
    // to take effect before the next step.
    static void TypeStateText(const std::string& typed)
    {
        CEditListCtrl& states = *Controls().StateList();
        wxRect cell;
        ASSERT_TRUE(states.GetCellRect(0, 1, cell));
        wxUIActionSimulator sim;
        sim.MouseMove(states.ClientToScreen(cell.GetPosition() + wxPoint(20, cell.height / 2)));
        Pump(50ms);
        const auto editing = [&] { return states.Editing() && testsupport::KeyboardOn(*states.Editor()); };
        sim.MouseClick();
        testsupport::WxTestApp::DispatchDisplayEvents();
        ASSERT_TRUE(PumpUntil([&] { return editing() || (states.GetCurrentRow() == 0 && HasKeys(states)); }))
            << "the click selects the cell";
        if (!editing()) {
            Pump(300ms);
            sim.MouseClick();
            testsupport::WxTestApp::DispatchDisplayEvents();
            ASSERT_TRUE(PumpUntil(editing)) << "the second click opens the cell's editor";
        }
        // The cell's text goes key by key, as a user takes it away.
        sim.Char(WXK_END);
        for (long i = states.Editor()->GetLastPosition(); i > 0; --i)
            sim.Char(WXK_BACK);
        sim.Text(typed.c_str());
        ASSERT_TRUE(PumpUntil([&] {
            return states.Editing() && platform::WxToGbk(states.Editor()->GetValue()) == typed;
        })) << "the keys reach the cell's editor";
    }

    // What the save and screen tests type for A.
    static constexpr const char* kTyped = "typed for a";
    // The two screens of the save and screen tests: screen 1 holds A,
    // screen 2 B, both dynamic texts; screen 1 is shown and A selected.
    static void TwoScreens()
    {
        NewProject();
        Command(cmd::kNewScreen);
        ASSERT_EQ(Store().CurrentScreen(), 2);
        Show({Dynamic(0, 0, "B0")});
        Editor().OnScreenRowSelected(0);
        ASSERT_EQ(Store().CurrentScreen(), 1);
        Show({Dynamic(0, 0, "A0")});
        Pick(1);
    }
    // Saves the shown project under `path` (no text being typed), so that
    // it is unchanged when the typing starts, and picks A again.
    static void SaveAs(const std::string& path)
    {
        paths_.push_back(path);
        Command(cmd::kSaveAs);
        ASSERT_TRUE(PumpUntil([] { return !Doc().Modified(); }));
        paths_.clear();
        Pick(1);
    }
    // The panel shows the fields of the one selected element, else the
    // screen's: no element's fields are offered for nothing selected.
    static bool PanelFollowsSelection()
    {
        const int count = Store().SelectedCount();
        const int kind = count == 1 ? KindNumber(ElementKindOf(Store().Element(Store().CurrentElement())))
                                    : panel::kScreen;
        return Editor().PanelKind() == kind &&
               Controls().StateList()->IsShown() == (kind == KindNumber(ElementKind::kDynamicText));
    }
    // State 0 of element 1 of a screen (0-based) of a project file.
    static std::string SavedStateText(const std::string& path, int screen)
    {
        CVyraDoc saved(Dir(), nullptr);
        if (!saved.OpenProjectPath(path))
            return "(not readable: " + path + ")";
        return StateText(saved.Store().Text(screen, 1));
    }
    // A real click at the middle of a rectangle of a window.
    static void ClickMiddle(wxWindow& window, const wxRect& r)
    {
        ClickAt(window, r.GetPosition() + wxPoint(r.width / 2, r.height / 2));
    }
    static void ClickTool(int command)
    {
        wxAuiToolBar& bar = *Frame()->MainBar();
        ClickMiddle(bar, bar.GetToolRect(CommandMenus::ToWxId(command)));
    }
    static bool Saved(const std::string& path) { return std::filesystem::exists(path) && !Doc().Modified(); }
    // Element 1 of the current screen is picked, and the ticks that hand a
    // finished edit over have run.
    static void PickFirstAndTick()
    {
        Pick(1);
        Pump(300ms);
    }
    // Opens a menu of the bar with Alt and its letter and presses `keys`
    // there, as a user does: an item's letter runs it, or moves to it when
    // another item has the same letter (Enter then runs it).
    static void ChooseFromMenu(char menu, std::initializer_list<int> keys)
    {
        bool opened = false;
        const auto open = [&opened](wxMenuEvent& e) {
            opened = true;
            e.Skip();
        };
        Frame()->Bind(wxEVT_MENU_OPEN, open);
        wxUIActionSimulator sim;
        sim.Char(menu, wxMOD_ALT);
        const bool shown = PumpUntil([&] { return opened; });
        Frame()->Unbind(wxEVT_MENU_OPEN, open);
        ASSERT_TRUE(shown) << "the menu opens";
        for (int key : keys)
            sim.Char(key);
    }
    static void Click(int id)
    {
        auto& radio = dynamic_cast<wxRadioButton&>(Control(id));
        radio.SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, id);
        event.SetInt(1);
        event.SetEventObject(&radio);
        radio.ProcessWindowEvent(event);
        Pump(30ms);
    }
};

TEST_F(Panel, EachKindShowsItsSetAndTheScreenItsFields)
{
    NewProject();
    Showcase();
    ASSERT_EQ(Store().ElementCount(), kElementKinds);
    const char* names[] = {"static", "dynamic", "data", "key", "lamp", "bar", "trend"};
    for (int kind = 0; kind < kElementKinds; ++kind) {
        SCOPED_TRACE(kind);
        Pick(kind + 1);
        const PropertyPanel& model = Frame()->View().Panel();
        EXPECT_EQ(model.Caption(), PropertyPanelLayout::Caption(kind));
        for (const PanelControl& c : PropertyPanelLayout::Controls())
            EXPECT_EQ(Control(c.id).IsShown(), model.Shown(c.id)) << c.id;
        EXPECT_TRUE(Control(ctl::kX).IsShown());
        const wxPoint origin = Frame()->View().Panel().ShownControls().count(ctl::kX) != 0
                                   ? Control(ctl::kX).GetPosition() - wxPoint(43, 37)
                                   : wxPoint();
        EXPECT_EQ(origin.y, Store().Display().canvasHeight + 30) << "the panel origin is under the canvas";
        ElementHead head;
        head.Decode(Store().Element(kind + 1));
        EXPECT_EQ(Value(ctl::kX), std::to_string(head.x));
        Screenshot(Frame()->View(), std::string("vyra-panel-") + names[kind]);
    }
    SelectNothing();
    EXPECT_FALSE(Control(ctl::kX).IsShown());
    EXPECT_TRUE(Control(ctl::kDescription).IsShown());
    EXPECT_EQ(Value(ctl::kDescription), "\xbb\xad\xc3\xe6\xc3\xe8\xca\xf6");
    Screenshot(Frame()->View(), "vyra-panel-screen");
}

using testsupport::StderrCapture;

// The width GTK leaves an entry for its text.
int TextAreaWidth(wxTextCtrl& edit)
{
    struct Rect {
        int x, y, width, height;
    };
    using TextArea = void (*)(void*, Rect*);
    const auto area = platform::GtkFunction<TextArea>("gtk_entry_get_text_area");
    Rect r{0, 0, -1, -1};
    if (area != nullptr)
        area(edit.GetHandle(), &r);
    return r.width;
}

TEST_F(Panel, LargestValuesReadWholeAndGtkStaysQuiet)
{
    NewProject();
    // The largest value each numeric field can hold.
    const std::map<int, const char*> largest = {{ctl::kX, "999"},
                                                {ctl::kY, "999"},
                                                {ctl::kWidth, "999"},
                                                {ctl::kHeight, "999"},
                                                {ctl::kAddress, "7999"},
                                                {ctl::kDigits, "8"},
                                                {ctl::kDecimals, "8"},
                                                {ctl::kInputUpper, "-2147483648"},
                                                {ctl::kInputLower, "-2147483648"},
                                                {ctl::kScaleUpper, "-2147483648"},
                                                {ctl::kScaleLower, "-2147483648"},
                                                {ctl::kSamples, "999"},
                                                {ctl::kInterval, "9999"},
                                                {ctl::kUpScreen, "255"},
                                                {ctl::kDownScreen, "255"},
                                                {ctl::kValue, "9999"},
                                                {ctl::kJumpScreen, "255"}};
    std::set<int> measured;
    const auto measure = [&](const char* where) {
        SCOPED_TRACE(where);
        for (const auto& [id, text] : largest) {
            if (!Control(id).IsShown())
                continue;
            measured.insert(id);
            wxTextCtrl& edit = Edit(id);
            const int needed = edit.GetTextExtent(text).x;
            EXPECT_LE(needed, TextAreaWidth(edit)) << id << " cannot show " << text << " whole";
        }
    };
    StderrCapture capture;
    Showcase();
    EachPanel(measure);
    SelectNothing();
    Pump(50ms);
    measure("screen");
    Screenshot(Frame()->View(), "vyra-panel-compact");
    const std::string written = capture.Stop();
    EXPECT_EQ(written.find("Gtk-"), std::string::npos) << written;
    EXPECT_EQ(measured.size(), largest.size()) << "every numeric field was shown once at least";
}

TEST_F(Panel, FieldsEditedInTheControlsReachRecordsAndCanvas)
{
    NewProject();
    Showcase();

    // Static text: position, text, face, reverse.
    Pick(1);
    wxImage before = CanvasNow();
    TypeAndLeave(ctl::kX, "13");
    ElementHead head;
    head.Decode(Store().Element(1));
    EXPECT_EQ(head.x, 12) << "rounded down to the spacing";
    EXPECT_EQ(Value(ctl::kX), "12");
    EXPECT_TRUE(PumpUntil([&] { return Differ(before, CanvasNow()); })) << "the moved text is repainted";
    before = CanvasNow();
    Edit(ctl::kText).SetValue("ABC");
    Pump(30ms);
    StaticTextRecord text;
    text.Decode(Store().Element(1));
    EXPECT_EQ(text.text, "ABC");
    EXPECT_TRUE(PumpUntil([&] { return Differ(before, CanvasNow()); }));
    Choose(ctl::kFace, 1);
    EXPECT_EQ(Store().Element(1).substr(12, 2), "01");
    Tick(ctl::kReverse, true);
    EXPECT_EQ(Store().Element(1)[11], '1');
    Tick(ctl::kVector, true);
    EXPECT_EQ(Store().Element(1)[11], '9');
    EXPECT_FALSE(Control(ctl::kCharWidth).IsEnabled());
    EXPECT_TRUE(Control(ctl::kVectorSetup).IsEnabled());
    EXPECT_TRUE(Doc().Modified());

    // A typed letter in X is refused at once.
    Edit(ctl::kY).SetFocus();
    Edit(ctl::kY).SetValue("4x");
    Pump(30ms);
    EXPECT_EQ(Value(ctl::kY), "0");
    Canvas().SetFocus();
    Pump(30ms);

    // Function key: the function radios switch the sub-panel.
    Pick(4);
    EXPECT_TRUE(Control(1096).IsShown());
    Click(1091);
    EXPECT_EQ(Store().Element(4)[17], '2');
    EXPECT_FALSE(Control(1096).IsShown());
    EXPECT_TRUE(Control(ctl::kJumpScreen).IsShown());
    Screenshot(Frame()->View(), "vyra-panel-key-jump");

    // Bar graph: width against the smallest size.
    Pick(6);
    before = CanvasNow();
    TypeAndLeave(ctl::kWidth, "12");
    EXPECT_EQ(Value(ctl::kWidth), "16") << "27 pixels are too narrow";
    TypeAndLeave(ctl::kWidth, "32");
    BarGraphRecord bar;
    bar.Decode(Store().Element(6));
    EXPECT_EQ(bar.width, 32);
    EXPECT_TRUE(PumpUntil([&] { return Differ(before, CanvasNow()); }));

    // Enter commits at once.
    Edit(ctl::kHeight).SetFocus();
    Pump(30ms);
    Edit(ctl::kHeight).SetValue("24");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, ctl::kHeight);
    enter.SetEventObject(&Edit(ctl::kHeight));
    Edit(ctl::kHeight).ProcessWindowEvent(enter);
    bar.Decode(Store().Element(6));
    EXPECT_EQ(bar.height, 24);
    Canvas().SetFocus();
    Pump(30ms);

    // The screen's own fields.
    SelectNothing();
    Edit(ctl::kDescription).SetValue("Main");
    Pump(30ms);
    EXPECT_EQ(Store().Header().substr(6), "04Main");
    EXPECT_EQ(Frame()->View().ScreenList()->CellText(0, 1), " Main");
    Edit(ctl::kUpScreen).SetValue("65");
    Pump(30ms);
    EXPECT_EQ(Value(ctl::kUpScreen), "64");
    EXPECT_EQ(Store().Header().substr(0, 2), "40");
}

std::string StaticTextOf(const std::string& record)
{
    StaticTextRecord t;
    t.Decode(record);
    return t.text;
}

TEST_F(Panel, StateTextTypedForOneElementStaysInItWhenAnotherIsClicked)
{
    NewProject();
    // A and B, dynamic, one above the other; C, a static text, beside B.
    const auto dynamic = &Dynamic;
    StaticTextRecord c;
    c.head.x = 100;
    c.head.y = 20;
    c.text = "C0";
    Store().Element(1) = dynamic(0, 0, "A0");
    Store().Element(2) = dynamic(0, 20, "B0");
    Store().Element(3) = c.Encode();
    Store().SetElementCount(3);
    Editor().FillElementList();
    Editor().MarkCanvas();
    Pump(150ms);
    CEditListCtrl& states = *Controls().StateList();
    const float s = Store().Display().scale;
    struct Case {
        const char* name;
        int target;
        const char* typed;
    };
    for (const Case& k :
         {Case{"onto dynamic B", 2, "typed for a"}, Case{"onto static C", 3, "again for a"}}) {
        SCOPED_TRACE(k.name);
        const std::string target = Store().Element(k.target).substr(1);
        Pick(1);
        TypeStateText(k.typed);
        wxUIActionSimulator sim;
        ElementHead head;
        head.Decode(Store().Element(k.target));
        sim.MouseMove(OnCanvas(static_cast<int>(static_cast<float>(head.x) * s) + 10,
                               static_cast<int>(static_cast<float>(head.y) * s) + 10));
        Pump(50ms);
        sim.MouseClick();
        ASSERT_TRUE(PumpUntil([&] { return Store().CurrentElement() == k.target && !states.Editing(); }));
        Pump(300ms); // the ticks that used to write the text into the new element
        DynamicTextRecord a;
        a.Decode(Store().Element(1));
        EXPECT_EQ(a.states[0], k.typed);
        EXPECT_EQ(Store().Element(k.target).substr(1), target);
        Screenshot(Frame()->View(), std::string("vyra-state-text-") + (k.target == 2 ? "b" : "c"));
    }
}

TEST_F(Panel, StateTextTypedBeforeAToolbarEditStaysInItsElement)
{
    // A (dynamic) and B (static); the cell editor is open on A's state 0
    // when a command of the toolbar renumbers the elements.
    NewProject();
    const std::string a0 = Dynamic(0, 0, "A0");
    const std::string b = Text(0, 20, "B0");
    CEditListCtrl& states = *Controls().StateList();
    const std::string typed = "typed for a";

    // To the front: A becomes element 2 and takes the text.
    Show({a0, b});
    Pick(1);
    TypeStateText(typed);
    Command(cmd::kBringToFront);
    ASSERT_TRUE(PumpUntil([&] { return !states.Editing() && Store().Element(1).substr(1) == b.substr(1); }));
    Pump(300ms); // the ticks that hand a finished edit over
    EXPECT_EQ(StateText(Store().Element(2)), typed);
    EXPECT_EQ(platform::WxToGbk(states.GetItemText(0, 1)), typed);
    Screenshot(Frame()->View(), "vyra-state-text-restack");

    // Paste: A is no longer selected, its copy is; A keeps the text, the
    // copy made before the typing does not have it.
    Show({a0, b});
    Pick(1);
    Command(cmd::kCopy);
    TypeStateText(typed);
    Command(cmd::kPaste);
    ASSERT_TRUE(PumpUntil([&] { return !states.Editing() && Store().ElementCount() == 3; }));
    Pump(300ms);
    EXPECT_EQ(StateText(Store().Element(1)), typed);
    EXPECT_EQ(StateText(Store().Element(3)), "A0");

    // Undo: the typed text is an undo step of its own, so Undo takes it
    // back (A stays element 2) and Redo brings it again.
    Show({a0, b});
    Pick(1);
    Command(cmd::kBringToFront);
    Pump(300ms); // the restack's undo step
    ASSERT_EQ(Store().Element(2).substr(1), a0.substr(1));
    TypeStateText(typed);
    Command(cmd::kUndo);
    ASSERT_TRUE(PumpUntil([&] { return !states.Editing(); }));
    Pump(300ms);
    EXPECT_EQ(Store().Element(2).substr(1), a0.substr(1));
    EXPECT_EQ(platform::WxToGbk(states.GetItemText(0, 1)), "A0") << "the cell shows what A holds";
    Command(cmd::kRedo);
    Pump(300ms);
    EXPECT_EQ(StateText(Store().Element(2)), typed);
    EXPECT_EQ(Store().Element(1).substr(1), b.substr(1));
}

TEST_F(Panel, StateTextTypedBeforeASaveOrAScreenChangeReachesItsElement)
{
    // The cell editor is open on A's state 0 when the user saves, leaves
    // or copies the screen, compiles, or gives the project another device.
    wxUIActionSimulator sim;
    std::string compiled; // what A holds when the download dialog opens
    struct Flow {
        const char* name;
        std::string savedAs;        // the project is saved there before the typing
        std::function<void()> act;  // the user's keys or clicks
        std::function<bool()> done; // the flow has ended
        std::vector<int> typedIn;   // screens (0-based) whose element 1 holds the text afterwards
        int screenOfB;              // 0-based; -1 gone
        std::string file;           // a project file that holds the text afterwards
    };
    const std::string ctrlS = Dir() + "ctrl-s.vyra";
    const std::string toolbar = Dir() + "toolbar.vyra";
    const std::string first = Dir() + "first.vyra";
    const std::string saveAs = Dir() + "save-as.vyra";
    const std::string ctrlN = Dir() + "ctrl-n.vyra";
    const std::string ctrlO = Dir() + "ctrl-o.vyra";
    const Flow flows[] = {
        {"ctrl-s",
         "",
         [&] {
             paths_.push_back(ctrlS.substr(0, ctrlS.size() - 5));
             sim.Char('S', wxMOD_CONTROL);
         },
         [&] { return Saved(ctrlS); },
         {0},
         1,
         ctrlS},
        {"toolbar-save",
         "",
         [&] {
             paths_.push_back(toolbar);
             ClickTool(cmd::kSaveProject);
         },
         [&] { return Saved(toolbar); },
         {0},
         1,
         toolbar},
        {"menu-save-as",
         first,
         [&] {
             paths_.push_back(saveAs);
             ChooseFromMenu('P', {'A', WXK_RETURN});
         },
         [&] { return Saved(saveAs); },
         {0},
         1,
         saveAs},
        {"new-screen",
         "",
         [] { ClickAt(*Frame()->View().NewScreenButton(), wxPoint(10, 8)); },
         [] { return Store().ScreenCount() == 3; },
         {0},
         1,
         ""},
        {"screen-list",
         "",
         [] {
             CSortListCtrl& list = *Frame()->View().ScreenList();
             wxRect row;
             list.GetItemRect(1, row);
             ClickMiddle(list, row);
         },
         [] { return Store().CurrentScreen() == 2; },
         {0},
         1,
         ""},
        {"delete-screen-no",
         "",
         [] {
             hook_->answers.push_back(wxID_NO);
             ClickAt(*Frame()->View().DeleteScreenButton(), wxPoint(10, 8));
         },
         [] { return !hook_->messages.empty() && hook_->answers.empty(); },
         {0},
         1,
         ""},
        {"delete-screen-yes",
         "",
         [] {
             hook_->answers.push_back(wxID_YES);
             ClickTool(cmd::kDeleteScreen);
         },
         [] { return Store().ScreenCount() == 1; },
         {},
         0,
         ""},
        {"copy-screen",
         "",
         [] { ClickTool(cmd::kCopyScreen); },
         [] { return Store().ScreenCount() == 3; },
         {0, 2},
         1,
         ""},
        {"download",
         "",
         [&] {
             hook_->whileShown = [&](wxDialog& dialog) {
                 compiled = StateText(Store().Text(0, 1));
                 Press(dialog, wxID_CANCEL);
             };
             ClickTool(cmd::kDownload);
         },
         [&] { return !compiled.empty() && wxTopLevelWindows.size() == 1; },
         {0},
         1,
         ""},
        {"panel-settings-device",
         "",
         [] {
             hook_->whileShown = [](wxDialog& dialog) {
                 auto& panel = dynamic_cast<CPanelSetDlg&>(dialog);
                 ASSERT_GT(panel.DeviceList()->GetCount(), 1u);
                 panel.DeviceList()->SetSelection(1);
                 Press(dialog, wxID_OK);
             };
             ChooseFromMenu('P', {'Z'});
         },
         [] { return Doc().DeviceIndex() == 1; },
         {0},
         1,
         ""},
        {"ctrl-n-save-yes",
         ctrlN,
         [&] {
             hook_->answers.push_back(wxID_YES);
             sim.Char('N', wxMOD_CONTROL);
         },
         [] {
             return Store().ScreenCount() == 1 && !Doc().NewProjectPending() && Doc().ProjectPath().empty();
         },
         {},
         -1,
         ctrlN},
        {"ctrl-o-save-yes",
         ctrlO,
         [&] {
             paths_.push_back(ctrlO);
             hook_->answers.push_back(wxID_YES);
             sim.Char('O', wxMOD_CONTROL);
         },
         [] { return hook_->answers.empty() && paths_.empty() && !Doc().Modified(); },
         {0},
         1,
         ctrlO},
    };
    for (const Flow& f : flows) {
        SCOPED_TRACE(f.name);
        TwoScreens();
        if (!f.savedAs.empty())
            SaveAs(f.savedAs);
        hook_->messages.clear();
        compiled.clear();
        TypeStateText(kTyped);
        f.act();
        EXPECT_TRUE(PumpUntil(f.done, 5000ms));
        hook_->whileShown = nullptr;
        hook_->answers.clear();
        paths_.clear();
        EXPECT_TRUE(PumpUntil(PanelFollowsSelection)) << Editor().PanelKind();
        // The text reaches A (and a copy of its screen) at once or with the
        // next tick.
        std::string texts;
        EXPECT_TRUE(PumpUntil([&] {
            texts.clear();
            for (int screen : f.typedIn)
                texts += StateText(Store().Text(screen, 1)) + ";";
            return std::all_of(f.typedIn.begin(), f.typedIn.end(),
                               [](int screen) { return StateText(Store().Text(screen, 1)) == kTyped; });
        })) << texts;
        Screenshot(Frame()->View(), std::string("vyra-state-text-") + f.name);
        if (!f.file.empty()) {
            EXPECT_EQ(SavedStateText(f.file, 0), kTyped);
        }
        if (!compiled.empty()) {
            EXPECT_EQ(compiled, kTyped) << "the compile reads A's text";
        }
        if (f.screenOfB < 0)
            continue;
        // B never takes the text, not even once it is selected.
        if (Store().CurrentScreen() != f.screenOfB + 1)
            Editor().OnScreenRowSelected(f.screenOfB);
        PickFirstAndTick();
        EXPECT_EQ(StateText(Store().Text(f.screenOfB, 1)), "B0");
    }
}

TEST_F(Panel, ScreenDescriptionKeepsTheKeysTypedIntoIt)
{
    NewProject();
    wxUIActionSimulator sim;
    std::string expected = "\xbb\xad\xc3\xe6\xc3\xe8\xca\xf6"; // 画面描述
    for (const bool selected : {true, false}) {
        SCOPED_TRACE(selected ? "two elements selected" : "no element selected");
        Show({Text(0, 0, "ab"), Text(0, 30, "cd")});
        if (selected) {
            ASSERT_TRUE(PumpUntil([] { return Enabled(cmd::kSelectAll); }));
            Command(cmd::kSelectAll);
            ASSERT_EQ(Store().SelectedCount(), 2);
        }
        ASSERT_EQ(Editor().PanelKind(), panel::kScreen);
        ASSERT_TRUE(Control(ctl::kDescription).IsShown());
        ClickToEnd(ctl::kDescription);
        // The last key shows that the Delete before it was handled.
        sim.Text("xyz");
        sim.Char(WXK_DELETE);
        sim.Text("w");
        expected += "xyzw";
        EXPECT_TRUE(PumpUntil([&] { return Value(ctl::kDescription) == expected; }))
            << Value(ctl::kDescription);
        EXPECT_EQ(Doc().CurrentScreenHeader().description, expected);
        EXPECT_EQ(Frame()->View().ScreenList()->CellText(0, 1), " " + expected);
        EXPECT_EQ(wxWindow::FindFocus(), &Control(ctl::kDescription)) << "the field keeps the keyboard";
        EXPECT_EQ(Store().ElementCount(), 2) << "Delete stayed in the field";
        EXPECT_EQ(Store().SelectedCount(), selected ? 2 : 0);
        Screenshot(Frame()->View(), selected ? "vyra-description-selected" : "vyra-description");
        Canvas().SetFocus();
        Pump(30ms);
    }
}

TEST_F(Panel, TypingPastALimitKeepsTheTextAndTheCaret)
{
    NewProject();
    const std::string info = "\xd0\xc5\xcf\xa2\xc9\xe8\xb6\xa8";        // 信息设定
    const std::string description = "\xbb\xad\xc3\xe6\xc3\xe8\xca\xf6"; // 画面描述
    std::string letters;
    for (int i = 0; i < 150; ++i)
        letters += static_cast<char>('a' + i % 26);
    struct Case {
        const char* name;
        bool element; // the field of a selected static text, or the screen's
        int id;
        std::string before;
        std::size_t limit; // bytes
    };
    for (const Case& c : {Case{"static text", true, ctl::kText, info, 128},
                          Case{"screen description", false, ctl::kDescription, description, 65}}) {
        SCOPED_TRACE(c.name);
        Show({Text(0, 0, info)});
        ClickAt(Canvas(), c.element ? wxPoint(10, 10) : kEmptyCanvas);
        ASSERT_TRUE(PumpUntil([&] { return Control(c.id).IsShown(); }));
        ClickToEnd(c.id);
        wxUIActionSimulator sim;
        sim.Text(letters.c_str());
        // One key more takes the last kept letter away: the keys are all
        // handled once it has, and the caret was still at the end.
        sim.Char(WXK_BACK);
        const std::string kept = c.before + letters.substr(0, c.limit - c.before.size());
        const std::string shown = kept.substr(0, kept.size() - 1);
        EXPECT_TRUE(PumpUntil([&] { return Value(c.id) == shown; })) << Value(c.id);
        const std::string stored =
            c.element ? StaticTextOf(Store().Element(1)) : Doc().CurrentScreenHeader().description;
        EXPECT_EQ(stored, shown);
        Screenshot(Frame()->View(), std::string("vyra-limit-") + (c.element ? "text" : "description"));
        Canvas().SetFocus();
        Pump(30ms);
    }
}

TEST_F(Panel, CaptionsOfChecksRadiosAndLabelsFitTheirPlaces)
{
    NewProject();
    Showcase();
    std::set<int> measured;
    const auto measure = [&](const char* where) {
        SCOPED_TRACE(where);
        for (const PanelControl& c : PropertyPanelLayout::Controls()) {
            wxWindow& w = Control(c.id);
            const bool captioned = c.type == ControlType::kCheck || c.type == ControlType::kRadio ||
                                   c.type == ControlType::kLabel;
            if (!captioned || !w.IsShown())
                continue;
            measured.insert(c.id);
            EXPECT_LE(w.GetBestSize().x, w.GetSize().x) << c.id << " cuts its caption";
        }
    };
    EachPanel(measure);
    EXPECT_EQ(measured.count(ctl::kVector), 1u);
    Pick(1);
    Screenshot(Frame()->View(), "vyra-panel-vector-caption");
}

// The font the toolkit's font dialog shows selected ("Family [Weight] Size",
// the size in points); empty when it shows none of its fonts selected.
std::string ChooserFont(wxDialog& dialog)
{
    using GetFont = char* (*)(void*);
    using Free = void (*)(void*);
    const auto get = platform::GtkFunction<GetFont>("gtk_font_chooser_get_font");
    const auto release = platform::GtkFunction<Free>("g_free");
    if (get == nullptr || release == nullptr)
        return {};
    char* font = get(dialog.GetHandle());
    const std::string text = font != nullptr ? font : "";
    release(font);
    return text;
}

// Chooses a font in the toolkit's font dialog and confirms it as OK does.
void ChooseInDialog(wxDialog& dialog, const char* font)
{
    using SetFont = void (*)(void*, const char*);
    using Respond = void (*)(void*, int);
    constexpr int kResponseOk = -5;
    const auto set = platform::GtkFunction<SetFont>("gtk_font_chooser_set_font");
    const auto respond = platform::GtkFunction<Respond>("gtk_dialog_response");
    ASSERT_NE(set, nullptr);
    ASSERT_NE(respond, nullptr);
    set(dialog.GetHandle(), font);
    respond(dialog.GetHandle(), kResponseOk);
}

TEST_F(Panel, VectorFontDialogStartsAtTheElementsFontAndTheListsFollowIt)
{
    NewProject();
    struct Case {
        int face;
        int height; // dots
        const char* opened;
    };
    // The faces by the fonts that stand in for them, the size in points.
    for (const Case& c : {Case{0, 16, "AR PL SungtiL GB 12"}, Case{1, 24, "WenQuanYi Zen Hei Medium 18"},
                          Case{3, 32, "AR PL KaitiM GB 24"}}) {
        SCOPED_TRACE(c.opened);
        StaticTextRecord text;
        text.font.face = c.face;
        text.font.attribute = 8; // vector
        text.font.charWidth = c.height / 2;
        text.font.charHeight = c.height;
        text.text = "ab";
        const std::string before = text.Encode();
        Show({before});
        ClickAt(Canvas(), wxPoint(10, 10));
        ASSERT_TRUE(PumpUntil([] { return Control(ctl::kVectorSetup).IsShown(); }));
        ASSERT_TRUE(Control(ctl::kVectorSetup).IsEnabled());
        std::string opened;
        hook_->whileShown = [&opened](wxDialog& dialog) {
            opened = ChooserFont(dialog);
            ChooseInDialog(dialog, "AR PL SungtiL GB 15"); // 20 pixels
        };
        const int shown = hook_->dialogsShown;
        auto& setup = dynamic_cast<wxButton&>(Control(ctl::kVectorSetup));
        ClickAt(setup, wxPoint(setup.GetSize().x / 2, setup.GetSize().y / 2));
        ASSERT_TRUE(PumpUntil([&] { return hook_->dialogsShown > shown && Store().Element(1) != before; }));
        hook_->whileShown = nullptr;
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(Store().Element(1).substr(14, 4), "0a14") << "10 dots wide, 20 high";
        EXPECT_EQ(dynamic_cast<wxChoice&>(Control(ctl::kCharWidth)).GetStringSelection().ToStdString(), "8");
        EXPECT_EQ(dynamic_cast<wxChoice&>(Control(ctl::kCharHeight)).GetStringSelection().ToStdString(),
                  "20");
    }
    Screenshot(Frame()->View(), "vyra-vector-font-chosen");
}

class ScriptedStyles : public StyleChooser {
public:
    explicit ScriptedStyles(std::string answer) : answer_(std::move(answer)) {}
    std::string ChooseStyle(StyleKind) override { return answer_; }

private:
    std::string answer_;
};

TEST_F(Panel, ValueFieldsAndStylePicksThroughTheControls)
{
    NewProject();
    Showcase();

    // Data display: switches, digits and a limit left in its field.
    Pick(3);
    wxImage before = CanvasNow();
    Tick(ctl::kSettable, true);
    Tick(ctl::kLimits, true);
    EXPECT_EQ(Store().Element(3)[28], '1');
    EXPECT_EQ(Store().Element(3)[30], '1');
    EXPECT_TRUE(Control(ctl::kInputUpper).IsEnabled());
    Edit(ctl::kDigits).SetValue("3");
    Pump(30ms);
    EXPECT_EQ(Store().Element(3)[24], '3');
    EXPECT_TRUE(PumpUntil([&] { return Differ(before, CanvasNow()); })) << "fewer digits are drawn";
    TypeAndLeave(ctl::kInputUpper, "99999999999");
    const long upper = std::stol(Value(ctl::kInputUpper));
    EXPECT_LT(upper, 99999999999L) << "clamped into the variable's range";
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(static_cast<std::int32_t>(upper)));
    EXPECT_EQ(Store().Element(3).substr(32, 8), hex);

    // Lamp: the state-1 style from the style dialog.
    Pick(5);
    Frame()->SetStyleChooser(std::make_unique<ScriptedStyles>("L0001"));
    before = CanvasNow();
    wxCommandEvent press(wxEVT_BUTTON, ctl::kOffStyleButton);
    press.SetEventObject(&Control(ctl::kOffStyleButton));
    Control(ctl::kOffStyleButton).ProcessWindowEvent(press);
    Pump(30ms);
    EXPECT_EQ(Value(ctl::kOffStyle), "L0001");
    EXPECT_EQ(Store().Element(5).substr(16, 4), "0001");
    EXPECT_TRUE(PumpUntil([&] { return Differ(before, CanvasNow()); })) << "the lamp shows its new picture";

    // Function key: the display key list.
    Pick(4);
    if (dynamic_cast<wxChoice&>(Control(ctl::kKeys)).GetCount() > 1) {
        Choose(ctl::kKeys, 1);
        EXPECT_EQ(Store().Element(4).substr(11, 4), "0001");
    }

    // Bar graph: turning it sideways swaps its size.
    Pick(6);
    BarGraphRecord bar;
    bar.Decode(Store().Element(6));
    Choose(ctl::kDirection, 2);
    BarGraphRecord turned;
    turned.Decode(Store().Element(6));
    EXPECT_EQ(turned.direction, 2);
    EXPECT_EQ(turned.width, bar.height);
    EXPECT_EQ(Value(ctl::kWidth), std::to_string(bar.height));
    Screenshot(Frame()->View(), "vyra-panel-bar-turned");
}

TEST_F(Panel, ArrowKeysMoveTheSelectionOnceAStateTextEditHasEnded)
{
    // A dynamic text A and a static text B. State 0 of A is typed in the
    // list's cell editor and the edit ends; then Right is pressed with the
    // keyboard where the edit left it, or after a click on B on the canvas,
    // or after that and a click on B's row of the element list.
    NewProject();
    CEditListCtrl& states = *Controls().StateList();
    CSortListCtrl& elements = *Frame()->View().ElementList();
    const float s = Store().Display().scale;
    const wxPoint onA(10, 10);
    const wxPoint onB(static_cast<int>(40 * s) + 6, static_cast<int>(24 * s) + 6);
    wxUIActionSimulator sim;
    enum class End {
        kReturn,
        kEscape,
        kClick
    };
    enum class Keys {
        kStay,
        kCanvas,
        kElementList
    };
    struct Case {
        const char* name;
        End end; // kClick: the click on B ends it
        Keys keys;
    };
    for (const Case& c :
         {Case{"return-stay", End::kReturn, Keys::kStay}, Case{"escape-stay", End::kEscape, Keys::kStay},
          Case{"return-canvas", End::kReturn, Keys::kCanvas},
          Case{"escape-canvas", End::kEscape, Keys::kCanvas},
          Case{"click-canvas", End::kClick, Keys::kCanvas},
          Case{"return-list", End::kReturn, Keys::kElementList},
          Case{"click-list", End::kClick, Keys::kElementList}}) {
        SCOPED_TRACE(c.name);
        Show({Dynamic(0, 0, "A0"), Text(40, 24, "B")});
        ClickAt(Canvas(), onA);
        ASSERT_TRUE(PumpUntil([&] { return Store().CurrentElement() == 1 && states.IsShown(); }));
        TypeStateText("run");
        if (c.end != End::kClick) {
            sim.Char(c.end == End::kReturn ? WXK_RETURN : WXK_ESCAPE);
            ASSERT_TRUE(PumpUntil([&] { return !states.Editing(); })) << "the key ends the edit";
            EXPECT_EQ(platform::WxToGbk(states.GetItemText(0, 1)), c.end == End::kReturn ? "run" : "A0");
        }
        if (c.keys == Keys::kStay) {
            ASSERT_TRUE(PumpUntil([&] { return HasKeys(states); })) << "the list keeps the keyboard";
        } else {
            ClickAt(Canvas(), onB);
            ASSERT_TRUE(PumpUntil([&] {
                return Store().CurrentElement() == 2 && Store().SelectedCount() == 1 && !states.Editing() &&
                       HasKeys(Canvas());
            }));
        }
        if (c.keys == Keys::kElementList) {
            wxRect row;
            ASSERT_TRUE(elements.GetItemRect(1, row));
            ClickMiddle(elements, row);
            ASSERT_TRUE(PumpUntil([&] { return HasKeys(elements); }));
        }
        const int moving = c.keys == Keys::kStay ? 1 : 2;
        const int other = 3 - moving;
        ElementHead head;
        head.Decode(Store().Element(moving));
        const int x = head.x;
        const std::string still = Store().Element(other);
        sim.Char(WXK_RIGHT);
        EXPECT_TRUE(PumpUntil([&] {
            head.Decode(Store().Element(moving));
            return head.x != x;
        })) << "Right moves the selected element";
        EXPECT_EQ(head.x, x + 4) << "by one spacing";
        EXPECT_EQ(Store().Element(other), still);
        EXPECT_EQ(Store().SelectedCount(), 1);
        EXPECT_EQ(elements.GetItemState(moving - 1, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED)
            << "the list's row stays";
        Screenshot(Frame()->View(), std::string("vyra-arrows-after-state-text-") + c.name);
    }
}

TEST_F(Panel, SaveClearsTheSelectionAndLeavesTheKeyboardOnTheCanvas)
{
    // 温度监控 is clicked on the canvas; Ctrl+S is pressed after one more
    // letter typed into its 信息设定 field, or straight from the canvas.
    const std::string name = "\xce\xc2\xb6\xc8\xbc\xe0\xbf\xd8"; // 温度监控
    wxUIActionSimulator sim;
    struct Case {
        const char* name;
        bool fromField;
    };
    for (const Case& c : {Case{"field", true}, Case{"canvas", false}}) {
        SCOPED_TRACE(c.name);
        NewProject();
        const std::string path = Dir() + "saved-from-" + c.name + ".vyra";
        Show({Text(8, 8, name)});
        ClickAt(Canvas(), wxPoint(22, 22));
        ASSERT_TRUE(PumpUntil([] {
            return Store().SelectedCount() == 1 && Control(ctl::kText).IsShown() && HasKeys(Canvas());
        }));
        const std::string text = c.fromField ? name + "A" : name;
        if (c.fromField) {
            ClickToEnd(ctl::kText);
            sim.Text("A");
            ASSERT_TRUE(PumpUntil([&] { return Value(ctl::kText) == text; })) << Value(ctl::kText);
        }
        paths_.push_back(path);
        sim.Char('S', wxMOD_CONTROL);
        ASSERT_TRUE(PumpUntil([&] { return Saved(path); }));
        paths_.clear();
        CVyraDoc saved(Dir(), nullptr);
        ASSERT_TRUE(saved.OpenProjectPath(path));
        EXPECT_EQ(saved.Store().Text(0, 1).substr(1), Store().Element(1).substr(1));
        EXPECT_EQ(StaticTextOf(Store().Element(1)), text);
        EXPECT_TRUE(PumpUntil([] { return Store().SelectedCount() == 0 && PanelFollowsSelection(); }))
            << Store().SelectedCount();
        EXPECT_TRUE(PumpUntil([] { return HasKeys(Canvas()); })) << "the canvas has the keyboard";
        Screenshot(Frame()->View(), std::string("vyra-saved-from-") + c.name);
        // The keys act on the canvas: Ctrl+A selects the element, Right
        // moves it.
        sim.Char('A', wxMOD_CONTROL);
        EXPECT_TRUE(PumpUntil([] { return Store().SelectedCount() == 1; })) << "Ctrl+A reaches the canvas";
        sim.Char(WXK_RIGHT);
        ElementHead head;
        EXPECT_TRUE(PumpUntil([&] {
            head.Decode(Store().Element(1));
            return head.x == 12;
        })) << "Right moves it; x is "
            << head.x;
        EXPECT_EQ(StaticTextOf(Store().Element(1)), text) << "no key went into a field";
    }
}

TEST_F(Panel, EditCommandsTakeTheFieldBeingTypedInFirst)
{
    // A static text A at X 12 and B at X 40, A selected with a click. The
    // keyboard is in the X field when an edit command comes from the
    // toolbar or the menu; the command's refill of the element list takes
    // the keyboard from the field afterwards.
    NewProject();
    wxUIActionSimulator sim;
    const auto xOf = [](int n) {
        ElementHead head;
        head.Decode(Store().Element(n));
        return head.x;
    };
    // The tick has taken the last change as an undo step.
    const auto stepTaken = [] { return !Store().ChangePending() && !Store().KeyMovePending(); };
    const float s = Store().Display().scale;
    const auto onElementAt = [s](int xDots, int yDots) {
        return wxPoint(static_cast<int>(static_cast<float>(xDots) * s) + 6,
                       static_cast<int>(static_cast<float>(yDots) * s) + 6);
    };
    const auto selectA = [&] {
        ClickAt(Canvas(), onElementAt(12, 0));
        ASSERT_TRUE(PumpUntil([] { return Store().CurrentElement() == 1 && Control(ctl::kX).IsShown(); }));
    };
    const auto start = [&] {
        Show({Text(12, 0, "A"), Text(40, 24, "B")});
        selectA();
    };
    // Into X with the mouse; the field's text typed over when `typed` is
    // given, and taken with Enter.
    const auto intoX = [&](const char* typed) {
        ClickToEnd(ctl::kX);
        if (typed == nullptr)
            return;
        sim.Char(WXK_HOME, wxMOD_SHIFT);
        sim.Text(typed);
        sim.Char(WXK_RETURN);
        ASSERT_TRUE(PumpUntil([&] { return xOf(1) == std::stoi(typed) && stepTaken(); })) << xOf(1);
    };
    // The element's X once the command and everything it set off are over.
    const auto settledX = [&](int n, int expected) {
        EXPECT_TRUE(PumpUntil([&] { return xOf(n) == expected; })) << xOf(n);
        Pump(300ms);
        EXPECT_TRUE(PumpUntil(stepTaken));
        EXPECT_EQ(xOf(n), expected) << "and stays there";
    };

    struct Case {
        const char* name;
        std::function<void()> before; // A is selected; the keyboard goes into X after this
        const char* typed;            // typed into X over its text, with Enter; null: nothing
        std::function<void()> command;
        int element; // whose X is checked
        int x;
        bool redoAfter; // a step is left to redo
    };
    const Case cases[] = {
        {"undo from the toolbar", [] {}, "20", [] { ClickTool(cmd::kUndo); }, 1, 12, true},
        {"undo from the menu", [] {}, "20", [] { ChooseFromMenu('E', {'U'}); }, 1, 12, true},
        {"redo from the toolbar",
         [&] {
             // 20 typed and taken, then undone from the canvas's keys.
             intoX("20");
             ClickAt(Canvas(), kEmptyCanvas);
             ASSERT_TRUE(PumpUntil([&] { return HasKeys(Canvas()) && stepTaken(); }));
             sim.Char('Z', wxMOD_CONTROL);
             ASSERT_TRUE(PumpUntil([&] { return xOf(1) == 12; }));
             selectA();
         },
         nullptr, [] { ClickTool(cmd::kRedo); }, 1, 20, false},
        {"paste from the toolbar into B's place",
         [&] {
             // A copied from the canvas's keys; the keyboard goes into B's X.
             sim.Char('C', wxMOD_CONTROL);
             ASSERT_TRUE(PumpUntil([] { return Enabled(cmd::kPaste); })) << "A is copied";
             ClickAt(Canvas(), onElementAt(40, 24));
             ASSERT_TRUE(
                 PumpUntil([] { return Store().CurrentElement() == 2 && Store().SelectedCount() == 1; }));
         },
         nullptr, [] { ClickTool(cmd::kPaste); }, 3, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        c.before();
        intoX(c.typed);
        c.command();
        ASSERT_TRUE(PumpUntil([&] { return Store().ElementCount() >= c.element; }));
        settledX(c.element, c.x);
        EXPECT_EQ(xOf(2), 40) << "B stays";
        EXPECT_EQ(Enabled(cmd::kRedo), c.redoAfter);
        Screenshot(Frame()->View(), "vyra-edit-command-from-field-" + std::to_string(&c - cases));
    }
}

TEST_F(Panel, APictureAddedToAStateTextBeingTypedFollowsTheTypedText)
{
    // "AB" typed into state 0 without Return; then 添加位图 is clicked and the
    // style dialog chooses U0000.
    NewProject();
    Frame()->SetStyleChooser(MakeDialogStyleChooser(*Frame()));
    CEditListCtrl& states = *Controls().StateList();
    Show({Dynamic(0, 0, "A0")});
    ClickAt(Canvas(), wxPoint(10, 10));
    ASSERT_TRUE(PumpUntil([&] { return Store().CurrentElement() == 1 && states.IsShown(); }));
    TypeStateText("AB");
    bool chosen = false;
    hook_->whileShown = [&chosen](wxDialog& dialog) {
        auto* chooser = dynamic_cast<CSelectStyleDlg*>(&dialog);
        if (chooser != nullptr) {
            CSortListCtrl& list = *chooser->List();
            list.SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                              wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            chosen = PumpUntil([&] { return chooser->Selection().Preview().Present(); });
        }
        Press(dialog, wxID_OK);
    };
    auto& button = dynamic_cast<wxButton&>(Control(ctl::kAddBitmap));
    ClickAt(button, wxPoint(button.GetSize().x / 2, button.GetSize().y / 2));
    const std::string expected = "AB<i>U0000</i>";
    EXPECT_TRUE(PumpUntil([&] { return chosen && StateText(Store().Element(1)) == expected; }))
        << StateText(Store().Element(1));
    hook_->whileShown = nullptr;
    Pump(300ms); // the ticks that hand a finished edit over
    EXPECT_EQ(StateText(Store().Element(1)), expected);
    EXPECT_EQ(platform::WxToGbk(states.GetItemText(0, 1)), expected);
    Screenshot(Frame()->View(), "vyra-picture-after-typed-state-text");
}

// Last: the window goes.
TEST_F(Panel, StateTextTypedBeforeTheWindowClosesIsSaved)
{
    // A saved project, unchanged until the text is typed: the close asks
    // to save it, and Yes writes the text.
    const std::string path = Dir() + "closed.vyra";
    TwoScreens();
    SaveAs(path);
    ASSERT_FALSE(Doc().Modified());
    TypeStateText(kTyped);
    Screenshot(Frame()->View(), "vyra-state-text-before-close");
    hook_->messages.clear();
    hook_->answers.push_back(wxID_YES);
    PressCloseBox(*Frame());
    EXPECT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); }, 5000ms)) << "the window went";
    EXPECT_EQ(hook_->messages, std::vector<std::string>{texts::kSaveBeforeClose});
    EXPECT_EQ(SavedStateText(path, 0), kTyped);
}

} // namespace
} // namespace vyra::gui::guitest
