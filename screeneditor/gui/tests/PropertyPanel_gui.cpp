// The property panel through its controls in the running program: each
// element kind and the screen show their set under the canvas, and fields
// edited in the controls reach the records and the repainted canvas.

#include "screeneditor/gui/tests/PropertyPanelGuiHarness.h"

#include <gtk/gtk.h>

#include <wx/clipbrd.h>

namespace vyra::gui::guitest {
namespace {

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
    GdkRectangle r{0, 0, -1, -1};
    gtk_entry_get_text_area(GTK_ENTRY(edit.GetHandle()), &r);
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

std::string StaticTextOf(const std::string& record)
{
    StaticTextRecord t;
    t.Decode(record);
    return t.text;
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
    char* font = gtk_font_chooser_get_font(GTK_FONT_CHOOSER(dialog.GetHandle()));
    const std::string text = font != nullptr ? font : "";
    g_free(font);
    return text;
}

// Chooses a font in the toolkit's font dialog and confirms it as OK does.
void ChooseInDialog(wxDialog& dialog, const char* font)
{
    gtk_font_chooser_set_font(GTK_FONT_CHOOSER(dialog.GetHandle()), font);
    gtk_dialog_response(GTK_DIALOG(dialog.GetHandle()), GTK_RESPONSE_OK);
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

// A block of lines pasted with Ctrl+V over the text of a one-line field
// leaves only its first line there: the screen's description, a static
// text's text and a state text's in-place editor hold no line end.
TEST_F(Panel, AOneLineFieldTakesAPasteUpToItsFirstLineEnd)
{
    NewProject();
    wxUIActionSimulator sim;
    // Gives the field the keyboard with its text selected, as a user does
    // before pasting over it.
    const auto selectAllOf = [&sim](int id) {
        ClickToEnd(id);
        sim.Char(WXK_HOME, wxMOD_SHIFT);
        Pump(50ms);
        return &Edit(id);
    };
    struct FieldCase {
        const char* name;
        std::function<wxTextCtrl*()> open;
    };
    const FieldCase cases[] = {
        {"screen description",
         [&] {
             Show({Text(0, 0, "ab")});
             return selectAllOf(ctl::kDescription);
         }},
        {"static text",
         [&] {
             Show({Text(0, 0, "ab")});
             Pick(1);
             return selectAllOf(ctl::kText);
         }},
        {"state text",
         [&]() -> wxTextCtrl* {
             Show({Dynamic(0, 0, "s0")});
             Pick(1);
             TypeStateText("x");
             sim.Char(WXK_HOME, wxMOD_SHIFT);
             Pump(50ms);
             return Controls().StateList()->Editor();
         }},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        wxTextCtrl* field = c.open();
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject("D5\r\nD6\r\n"));
        wxTheClipboard->Close();
        Pump(50ms);
        sim.Char('V', wxMOD_CONTROL);
        EXPECT_TRUE(PumpUntil([field] { return field->GetValue().StartsWith("D5"); }, 3000ms))
            << "nothing was pasted: " << field->GetValue();
        EXPECT_EQ(platform::WxToGbk(field->GetValue()), "D5");
        Canvas().SetFocus();
        Pump(100ms);
    }
}

// Enter in a position, size or limit field of the one element selected
// takes the value typed at once, the keyboard staying in the field: a row
// per field, on the first element of the showcase whose panel offers it.
// A limit out of the variable's range, or a lower limit
// above the upper, comes back as the nearest one the element can hold,
// and the field keeps the keyboard with its whole text selected. The
// showcase's data display is neither settable nor limited, so its limit
// fields stay greyed; the limits are typed on a data display saved
// settable, limited and with engineering conversion (the mode list offers
// raw data only), its limits 1000 and 10, engineering 2000 and 20.
TEST_F(Panel, EnterInAPositionSizeOrLimitFieldTakesTheValueAtOnce)
{
    NewProject();
    Showcase();
    std::vector<std::string> records;
    for (int n = 1; n <= kElementKinds; ++n)
        records.push_back(Store().Element(n));
    DataDisplayRecord limited;
    ASSERT_TRUE(limited.Decode(records[KindNumber(ElementKind::kDataDisplay)]));
    limited.head.x = 56;
    limited.settable = limited.limits = true;
    limited.mode = 1;
    limited.inputUpper = 1000;
    limited.inputLower = 10;
    limited.scaleUpper = 2000;
    limited.scaleLower = 20;
    records.push_back(limited.Encode());
    Show(records);
    const int limitedElement = kElementKinds + 1;
    // The limit a field stands for, as the element holds it.
    const auto held = [limitedElement](int field) {
        DataDisplayRecord d;
        d.Decode(Store().Element(limitedElement));
        return std::to_string(field == ctl::kInputUpper   ? d.inputUpper
                              : field == ctl::kInputLower ? d.inputLower
                              : field == ctl::kScaleUpper ? d.scaleUpper
                                                          : d.scaleLower);
    };
    struct Row {
        const char* name;
        int field;
        const char* typed;
        const char* shown = nullptr; // a limit, as the field and the element have it after Enter
    };
    const Row rows[] = {
        {"X", ctl::kX, "20"},
        {"Y", ctl::kY, "20"},
        {"width", ctl::kWidth, "100"},
        {"height", ctl::kHeight, "60"},
        {"input upper above the variable's maximum", ctl::kInputUpper, "70000", "65535"},
        {"input lower below the variable's minimum", ctl::kInputLower, "-5", "0"},
        {"engineering upper", ctl::kScaleUpper, "3000", "3000"},
        {"engineering lower above the upper", ctl::kScaleLower, "5000", "3000"},
    };
    wxUIActionSimulator sim;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int element = 0;
        for (int n = row.shown != nullptr ? limitedElement : 1; n <= limitedElement && element == 0; ++n) {
            Pick(n);
            if (Control(row.field).IsShown() && Control(row.field).IsEnabled())
                element = n;
        }
        ASSERT_NE(element, 0) << "no element offers the field";
        ClickToEnd(row.field);
        const std::string before = Store().Element(element);
        sim.Char(WXK_HOME, wxMOD_SHIFT);
        sim.Text(row.typed);
        ASSERT_TRUE(PumpUntil([&] { return Value(row.field) == row.typed; })) << Value(row.field);
        Pump(100ms);
        EXPECT_EQ(Store().Element(element), before) << "taken before Enter";
        sim.Char(WXK_RETURN);
        EXPECT_TRUE(PumpUntil([&] { return Store().Element(element) != before; })) << "Enter took nothing";
        EXPECT_EQ(wxWindow::FindFocus(), &Edit(row.field)) << "Enter took the keyboard out of the field";
        if (row.shown == nullptr)
            continue;
        EXPECT_EQ(held(row.field), row.shown);
        EXPECT_EQ(Value(row.field), row.shown);
        long from = -1;
        long to = -1;
        Edit(row.field).GetSelection(&from, &to);
        EXPECT_TRUE(from == 0 && to == Edit(row.field).GetLastPosition())
            << "selected " << from << ".." << to;
    }
}

} // namespace
} // namespace vyra::gui::guitest
