// The property panel under the canvas: which controls each kind shows and
// where, the function key's sub-panels, and the position, size, font and
// text fields writing the current element's record or the screen header.

#include "screeneditor/PropertyPanel.h"
#include "screeneditor/EditListState.h"
#include "screeneditor/RecordText.h"
#include "screeneditor/VyraProjectFlows.h"
#include "screeneditor/tests/CanvasRig.h"
#include "screeneditor/tests/QueuedStyleChooser.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <set>
#include <utility>

namespace vyra::testing {
namespace {

// Drives the property panel without a real window: PanelRig joins a document, a canvas editor and
// the panel, and recording windows keep what would have been shown. A test puts a known record
// into the store, usually through Only, acts as the user would, and then compares fixed columns of
// the record, the panel's fields and the changed flags. Position, size and limit fields follow the
// order focus, typing, leaving, and the write comes with the last step. State texts take another
// way: the window holds the edit until the editor or panel fetches it, so the tests can end an
// edit early or late.
class RecordingPanelWindow : public PropertyPanelWindow {
public:
    int layouts = 0;
    // Counts how often the panel handed its field values to the window; a test that needs proof of
    // a refresh asks for more than zero.
    int pushes = 0;
    struct Selection {
        int id = 0;
        int from = 0;
        int to = 0;
    };
    std::vector<Selection> selections;
    // What the font dialog answers; left empty it stands for a cancelled dialog.
    std::optional<int> fontAnswer;
    // Face, width and height the panel passed to the dialog, one entry for each time it was asked.
    std::vector<std::tuple<std::string, int, int>> fontAsks;

    void ShowLayout() override { ++layouts; }
    void ShowFields() override { ++pushes; }
    void SelectText(int id, int from, int to) override { selections.push_back({id, from, to}); }
    void FocusStateRow(int row) override { focusedRow = row; }
    void ShowFirstStateRow() override {}
    // Stays -1 until the panel asks for a row, so a focus on row 0 can be told from none.
    int focusedRow = -1;
    // The state-text list as the test sets it: an edit still open in a
    // cell, or one finished and not yet handed over.
    std::optional<StateTextEdit> openEdit;
    std::optional<StateTextEdit> finishedEdit;
    bool editing = false;
    // When set, the list's own state answers for it instead of `editing`.
    const EditListState* stateList = nullptr;
    // Hands an edit over once. With endOpen an edit still open is first turned into a finished
    // one; without it the open edit stays where it is and the finished one, if there is one, is
    // returned. The exchange leaves nullopt behind, so a second call cannot write the same text
    // again.
    std::optional<StateTextEdit> TakeStateTextEdit(bool endOpen) override
    {
        if (endOpen && openEdit)
            finishedEdit = std::exchange(openEdit, std::nullopt);
        return std::exchange(finishedEdit, std::nullopt);
    }
    bool StateTextBeingEdited() const override
    {
        return stateList != nullptr ? stateList->Editing() : editing;
    }
    std::optional<int> ChooseVectorFont(const std::string& face, int w, int h) override
    {
        fontAsks.emplace_back(face, w, h);
        return fontAnswer;
    }
};

// A coil list with a decimal and an octal writable bit variable, so both
// address radixes can be shown.
std::vector<std::string> PanelDevices()
{
    // The number after the name decides the list: 0 puts M and Y among the bit variables, 1 puts D
    // and W among the byte variables. The next two are the first and last address. W starts at 10,
    // so switching to it visibly moves an address that was below its range.
    return {Device("PLC1",
                   {Variable("M", 0, 0, 255), Variable("Y", 0, 0, 63, 0, 0, 0, 0, 1, 8),
                    Variable("D", 1, 0, 999, 0, -32768, 32767, 1, 2), Variable("W", 1, 10, 20, 0, 0, 255)})};
}

// A new project (display LCD1: 192 x 64 dots at scale 2.25, spacing 4)
// shown by an editor whose panel is recorded.
struct PanelRig {
    VyraFolder folder;
    RecordingCanvasWindow window;
    RecordingPanelWindow panelWindow;
    testing::QueuedStyleChooser styles;
    // The editor and the panel keep references to the windows above, and the panel one to the
    // editor, so the order of these members is also the order they need for construction.
    CanvasEditor editor{window};
    PropertyPanel panel{editor, panelWindow};
    // A pointer, because the document can be made only after the constructor body has written the
    // libraries. Being last it is also destroyed first.
    std::unique_ptr<CVyraDoc> doc;

    explicit PanelRig(int display = 0)
    {
        folder.devices = PanelDevices();
        // The rig always takes the initial choice of the panel settings, so another display is
        // selected by moving it to the front of the library.
        if (display != 0)
            std::swap(folder.displays[0], folder.displays[display]);
        // Has to come before the document and the settings, which work on the files in this
        // folder.
        folder.WriteLibraries();
        doc = std::make_unique<CVyraDoc>(folder.folder, &editor);
        editor.Attach(*doc);
        panel.Attach(*doc, styles);
        editor.SetPropertyPanel(&panel);
        PanelSettings settings;
        EXPECT_EQ(settings.Load(*doc), PanelSettings::LoadResult::kOk);
        // The flag is up just while the settings are applied, so that they count as those of a new
        // project, and is taken down before the screen is shown.
        doc->SetNewProjectPending(true);
        settings.Apply(*doc, settings.Initial(*doc));
        doc->SetNewProjectPending(false);
        Store().ResetUndo();
        editor.ResetDefaultSizes();
        editor.ShowPropertyPanel(editor.PanelKind(), panel::kScreen);
        editor.FillScreenList();
        editor.SetReady();
        // Last step of the set-up, so that Changed and TakePaint report what the test does and not
        // what the rig did.
        Clean();
    }
    CScreenStore& Store() { return doc->Store(); }
    // A reference into the store: the tests compare it, and what they write through it bypasses
    // the panel.
    std::string& Record() { return Store().Element(Store().CurrentElement()); }
    // Gives the next check a fresh start: the save ends the modified state, the pending undo
    // change is dropped, and TakePaint is called just to use up an outstanding repaint.
    void Clean()
    {
        EXPECT_TRUE(testing::SaveAsUnmodified(*doc, folder.folder));
        Store().SetChangePending(false);
        editor.TakePaint();
    }
    // Replaces the screen's elements by `record` alone, selected, and shows
    // its panel.
    void Only(const std::string& record)
    {
        Store().Element(1) = record;
        // Column 0 is the selection flag. It is forced to '1' whatever the record held, so that it
        // agrees with the selected count of 1 set below. Tests that compare whole records
        // therefore leave column 0 out or pass a record that already starts with '1'.
        Store().Element(1)[0] = '1';
        Store().SetElementCount(1);
        Store().SetSelectedCount(1);
        Store().SetCurrentElement(1);
        editor.ShowPropertyPanel(editor.PanelKind(), KindNumber(ElementKindOf(record)));
        Clean();
    }
    // Types into a position or size field and leaves it.
    void Commit(int id, const std::string& text)
    {
        // The focus makes the field the pending one. TypeNumber alone changes just the shown text;
        // the record is written when the focus leaves.
        panel.OnFocus(id);
        panel.TypeNumber(id, text);
        panel.OnKillFocus(id);
    }
    // Both flags are needed for a change of an element. Screen fields set the modified flag alone,
    // because they make no undo step.
    bool Changed() const { return doc->Modified() && doc->Store().ChangePending(); }
};

std::string Graph(ElementKind kind, int x, int y, int width, int height, int samples = 20)
{
    TrendGraphRecord t;
    t.graph.head.kind = kind;
    t.graph.head.x = x;
    t.graph.head.y = y;
    t.graph.width = width;
    t.graph.height = height;
    t.samples = samples;
    // A bar graph is the graph part of the trend record on its own, so samples has no effect for
    // that kind.
    return kind == ElementKind::kTrendGraph ? t.Encode() : t.graph.Encode();
}

std::string Key(int function, int coilPosition, int coilAddress)
{
    FunctionKeyRecord k;
    k.head.kind = ElementKind::kFunctionKey;
    k.function = function;
    k.coil.position = coilPosition;
    k.coil.address = coilAddress;
    // Differs from the coil addresses the tests pass, so the address field tells which part of the
    // record it was filled from.
    k.reg.address = 10;
    return k.Encode();
}

// Keeps the ids alone, without order or rectangles, so sets can be joined and compared with what
// the panel shows.
std::set<int> Ids(const std::vector<PlacedControl>& set)
{
    std::set<int> ids;
    for (const auto& c : set)
        ids.insert(c.id);
    return ids;
}

std::set<int> ShownIds(const PropertyPanel& panel)
{
    std::set<int> ids;
    for (const auto& [id, rect] : panel.ShownControls())
        ids.insert(id);
    return ids;
}

// --- Layout data ---------------------------------------------------------------

TEST(PropertyPanelLayout, EverySetNamesKnownControlsInsideTheGroupBox)
{
    // Gathers the position block, the sets of the kinds up to and including the screen's, and one
    // set for each key function. Each is checked by itself, since the same control may well belong
    // to several sets.
    std::vector<const std::vector<PlacedControl>*> sets = {&PropertyPanelLayout::PositionBlock()};
    for (int kind = 0; kind <= PropertyPanelLayout::kScreenKind; ++kind)
        sets.push_back(&PropertyPanelLayout::KindSet(kind));
    for (int f = 0; f < PropertyPanelLayout::kKeyFunctions; ++f)
        sets.push_back(&PropertyPanelLayout::KeyFunctionSet(f));
    for (const auto* set : sets) {
        std::set<int> seen;
        for (const PlacedControl& c : *set) {
            SCOPED_TRACE(c.id);
            EXPECT_NO_THROW(PropertyPanelLayout::Control(c.id));
            EXPECT_TRUE(seen.insert(c.id).second) << "placed twice in one set";
            EXPECT_GE(c.rect.x, 0);
            EXPECT_LE(c.rect.x + c.rect.width, 438);
            // Counts at most 25 units of a control's height, so one with a taller rectangle may
            // reach below the box as long as its upper part lies inside.
            EXPECT_LE(c.rect.y + std::min(c.rect.height, 25), 240);
        }
    }
    // An id without a control throws instead of giving a default, which is what makes the
    // EXPECT_NO_THROW above a real check.
    EXPECT_THROW(PropertyPanelLayout::Control(1108), std::out_of_range);
    EXPECT_EQ(PropertyPanelLayout::Control(1046).radioGroup, 1045);
    EXPECT_EQ(PropertyPanelLayout::FaceName(2), "\xbf\xac\xcc\xe5_GB2312");
}

// --- Switching ------------------------------------------------------------------

TEST(PropertyPanel, EachKindShowsItsSetUnderItsCaption)
{
    PanelRig rig;
    // An empty entry means that the element made by AddElement is tested as it is; the others are
    // replaced by a record with known contents.
    const std::vector<std::string> records = {StaticText(0, 0, "ab"),
                                              "",
                                              "",
                                              "",
                                              "",
                                              Graph(ElementKind::kBarGraph, 0, 0, 16, 48),
                                              Graph(ElementKind::kTrendGraph, 0, 0, 64, 32)};
    for (int kind = 0; kind < kElementKinds; ++kind) {
        SCOPED_TRACE(kind);
        // Adding an element makes it the current one and switches the panel to its kind, without a
        // call to ShowPropertyPanel here.
        rig.doc->AddElement(kind, 0, 0);
        if (!records[static_cast<std::size_t>(kind)].empty())
            rig.Only(records[static_cast<std::size_t>(kind)]);
        EXPECT_EQ(rig.panel.Kind(), kind);
        EXPECT_EQ(rig.panel.Caption(), PropertyPanelLayout::Caption(kind));
        std::set<int> expected = Ids(PropertyPanelLayout::KindSet(kind));
        for (int id : Ids(PropertyPanelLayout::PositionBlock()))
            expected.insert(id);
        // A new function key starts with function 0, so the controls of that sub-panel are shown
        // on top of the kind's own set.
        if (kind == 3) {
            for (int id : Ids(PropertyPanelLayout::KeyFunctionSet(0)))
                expected.insert(id);
        }
        EXPECT_EQ(ShownIds(rig.panel), expected);
        // The coordinate block keeps its place for each kind; just the controls around it change.
        EXPECT_EQ(rig.panel.ShownControls().at(ctl::kX), (PanelRect{43, 37, 30, 18}));
    }
    rig.editor.ShowPropertyPanel(rig.editor.PanelKind(), panel::kScreen);
    EXPECT_EQ(ShownIds(rig.panel), Ids(PropertyPanelLayout::KindSet(7))) << "no coordinate block";
    EXPECT_EQ(rig.panel.Text(ctl::kDescription), "\xbb\xad\xc3\xe6\xc3\xe8\xca\xf6");
    // With no panel the controls, the group box and the window's panel number must all follow, as
    // nothing is left that could hide them later.
    rig.editor.ShowPropertyPanel(rig.editor.PanelKind(), panel::kNone);
    EXPECT_TRUE(rig.panel.ShownControls().empty());
    EXPECT_FALSE(rig.panel.GroupShown());
    EXPECT_EQ(rig.window.panel, panel::kNone);
}

TEST(PropertyPanel, FromAKeyToStaticTextHidesEveryKeyControl)
{
    PanelRig rig;
    rig.Only(Key(0, 0, 5));
    // Makes sure that the key's controls were there, or the checks for hidden ones below would
    // pass without a switch.
    ASSERT_TRUE(rig.panel.Shown(1096));
    rig.Only(StaticText(0, 0, "ab"));
    for (int id : {1030, 1031, 1033, 1034, 1035, 1043, 1086, 1088, 1089, 1095, 1096, 1099})
        EXPECT_FALSE(rig.panel.Shown(id)) << id;
    // -1 stands for no key function, so the next key shown cannot be taken for one whose sub-panel
    // is already up.
    EXPECT_EQ(rig.panel.KeyFunction(), -1);
    EXPECT_TRUE(rig.panel.Shown(ctl::kText));
    EXPECT_EQ(rig.panel.Text(ctl::kText), "ab");
}

TEST(PropertyPanel, KeyFunctionRadiosSwitchTheSubPanelAndWriteOneColumn)
{
    PanelRig rig;
    rig.Only(Key(0, 0, 5));
    const std::string before = rig.Record();
    rig.panel.OnKeyFunction(2);
    // Column 17 holds the function digit. Coil, register and the other parts follow from column 18
    // and stay in the record, so turning back to a function finds its old values.
    EXPECT_EQ(rig.Record()[17], '2');
    EXPECT_EQ(rig.Record().substr(18), before.substr(18)) << "the other function fields stay";
    EXPECT_TRUE(rig.Changed());
    for (int id : {1033, 1096, 1097, 1098, 1099, 1030})
        EXPECT_FALSE(rig.panel.Shown(id)) << id;
    for (int id : {1104, 1105, 1106, 1107})
        EXPECT_TRUE(rig.panel.Shown(id)) << id;
    // The group box is resized with the sub-panel. This one runs from 17 to 97 and the one for
    // function 1 further down from 59 to 97: the lower edge stays and the upper one moves.
    EXPECT_EQ(rig.panel.ShownControls().at(ctl::kBehaviourGroup), (PanelRect{97, 17, 333, 80}));

    // The same radio again is no change.
    rig.Clean();
    rig.panel.OnKeyFunction(2);
    EXPECT_FALSE(rig.doc->Modified());

    // From recipe (3) back to set coil (0) on another element.
    rig.panel.OnKeyFunction(3);
    EXPECT_TRUE(rig.panel.Shown(1102));
    // Function 1 works on the register part of the record, so the address field changes from the
    // coil's address to the 10 that Key stored there.
    rig.panel.OnKeyFunction(1);
    EXPECT_FALSE(rig.panel.Shown(1102));
    EXPECT_TRUE(rig.panel.Shown(ctl::kByteVariables));
    EXPECT_EQ(rig.panel.ShownControls().at(ctl::kBehaviourGroup), (PanelRect{97, 59, 333, 38}));
    EXPECT_EQ(rig.panel.Text(ctl::kAddress), "10") << "the register address of the record";
}

TEST(PropertyPanel, CoilAddressShowsInTheVariablesRadix)
{
    struct Case {
        int position;
        const char* shown;
    };
    // Writable bits: M (decimal) at 0, Y (octal) at 1; the address is hex 0010.
    for (const Case& c : {Case{0, "16"}, Case{1, "20"}}) {
        SCOPED_TRACE(c.shown);
        PanelRig rig;
        rig.Only(Key(0, c.position, 0x10));
        // The stored number is the same in both cases, 16; in octal that is written 20. The
        // variable's radix affects the shown text and not the record.
        EXPECT_EQ(rig.panel.Text(ctl::kAddress), c.shown);
        EXPECT_EQ(rig.panel.Choice(ctl::kBitVariables), c.position);
        EXPECT_EQ(rig.panel.Items(ctl::kBitVariables), (std::vector<std::string>{"M", "Y"}));
    }
}

// --- Position and size ---------------------------------------------------------------

TEST(PropertyPanel, PositionAgainstTheEdgesAndTheSpacing)
{
    struct Case {
        int display; // 0: 192 x 64 dots at 2.25; 1: 240 x 64 at 1.0
        int id;
        int widthDots;
        int heightDots;
        const char* typed;
        const char* shown;
        // The record starts at 8 in both directions, so an 8 here means that the typed value was
        // refused.
        int stored;
    };
    // The value is rounded down to the spacing of 4 first and then checked against the room left.
    // On display 0 an element 40 dots wide may start at 192 - 40 = 152 at most: 153 becomes 152
    // and fits, while 156 is a multiple of 4 already and goes too far. In the same way 64 - 16 =
    // 48 is the last y, and 240 - 40 = 200 the last x on display 1.
    const Case cases[] = {
        {0, ctl::kX, 40, 48, "13", "12", 12},    // rounded down to the spacing
        {0, ctl::kX, 40, 48, "152", "152", 152}, // the right edge exactly
        {0, ctl::kX, 40, 48, "153", "152", 152},
        {0, ctl::kX, 40, 48, "156", "8", 8},      // past the edge: the record's value again
        {0, ctl::kX, 40, 48, "192", "8", 8},      // outside the canvas
        {0, ctl::kX, 200, 48, "100", "100", 100}, // wider than the canvas: anywhere inside
        {0, ctl::kY, 40, 16, "48", "48", 48},
        {0, ctl::kY, 40, 16, "52", "8", 8},
        {1, ctl::kX, 40, 48, "200", "200", 200},
        {1, ctl::kX, 40, 48, "204", "8", 8},
        {1, ctl::kY, 40, 16, "50", "48", 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.id == ctl::kX ? " x" : " y") + " on display " +
                     std::to_string(c.display));
        PanelRig rig(c.display);
        rig.Only(Graph(ElementKind::kBarGraph, 8, 8, c.widthDots, c.heightDots));
        rig.Commit(c.id, c.typed);
        EXPECT_EQ(rig.panel.Text(c.id), c.shown);
        ElementHead head;
        head.Decode(rig.Record());
        EXPECT_EQ(c.id == ctl::kX ? head.x : head.y, c.stored);
        // A refused value must leave no trace: the document stays unmodified and the canvas is not
        // asked to repaint.
        EXPECT_EQ(rig.Changed(), c.stored != 8);
        EXPECT_EQ(rig.editor.TakePaint(), c.stored != 8);
        // The selection is set again even after a refused value, so the user can type over it. The
        // check guards the call to back() on the next line.
        ASSERT_FALSE(rig.panelWindow.selections.empty());
        EXPECT_EQ(rig.panelWindow.selections.back().to, 4) << "the field's text is selected";
    }
}

TEST(PropertyPanel, PositionStoresHexDigits)
{
    PanelRig rig;
    rig.Only(StaticText(0, 0, "ab"));
    rig.Commit(ctl::kX, "13");
    // Columns 3 to 6 hold x as four lower-case hex digits: 13 is rounded to 12, which is 000c.
    EXPECT_EQ(rig.Record().substr(3, 4), "000c");
}

TEST(PropertyPanel, RecordsTheEditorDidNotWriteAreWrittenWholeWhenChanged)
{
    // Joins the fields of a record, so that the table below can show them one by one and a
    // difference is seen in its field.
    auto cat = [](std::initializer_list<std::string> fields) {
        std::string out;
        for (const std::string& f : fields)
            out += f;
        return out;
    };
    struct Case {
        const char* name;
        std::string foreign;
        std::function<void(PanelRig&)> sameValue; // null: the panel offers none
        std::function<void(PanelRig&)> newValue;
        std::string written;     // the whole record in the editor's form
        std::string columnWrite; // what writing the one field would have left
    };
    // Values are compared after decoding and a change writes the whole record. In the first case y
    // is 001C, which is 28, so typing 28 changes nothing; typing x = 8 then also turns 001C into
    // 001c. In the second the flag digit 2 comes back as 0 once the key function is changed. In
    // the third choosing face 2 drops the bytes after the last field.
    const Case cases[] = {
        {"upper-case digits", cat({"1", "00", "0010", "001C", "0", "00", "08", "10", "02", "ab"}),
         [](PanelRig& rig) { rig.Commit(ctl::kY, "28"); }, [](PanelRig& rig) { rig.Commit(ctl::kX, "8"); },
         cat({"1", "00", "0008", "001c", "0", "00", "08", "10", "02", "ab"}),
         cat({"1", "00", "0008", "001C", "0", "00", "08", "10", "02", "ab"})},
        {"a flag digit past 1",
         cat({"1", "03", "0010", "0008", "0003", "2", "0", "0", "0", "0005", "0", "0", "000a", "0000", "0",
              "01", "0"}),
         nullptr, [](PanelRig& rig) { rig.panel.OnKeyFunction(2); },
         cat({"1", "03", "0010", "0008", "0003", "0", "0", "2", "0", "0005", "0", "0", "000a", "0000", "0",
              "01", "0"}),
         cat({"1", "03", "0010", "0008", "0003", "2", "0", "2", "0", "0005", "0", "0", "000a", "0000", "0",
              "01", "0"})},
        {"bytes past the last field",
         cat({"1", "02",   "0040", "0000",     "0",        "00",       "08",       "10",
              "1", "0005", "1",    "5",        "0",        "0",        "0",        "0",
              "0", "0",    "0",    "00000000", "00000000", "00000000", "00000000", "tail"}),
         [](PanelRig& rig) { rig.panel.ChooseFace(0); }, [](PanelRig& rig) { rig.panel.ChooseFace(2); },
         cat({"1", "02", "0040", "0000", "0", "02", "08", "10",       "1",        "0005",     "1",       "5",
              "0", "0",  "0",    "0",    "0", "0",  "0",  "00000000", "00000000", "00000000", "00000000"}),
         cat({"1", "02",   "0040", "0000",     "0",        "02",       "08",       "10",
              "1", "0005", "1",    "5",        "0",        "0",        "0",        "0",
              "0", "0",    "0",    "00000000", "00000000", "00000000", "00000000", "tail"})},
    };
    for (const Case& c : cases) {
        PanelRig rig;
        rig.Only(c.foreign);
        if (c.sameValue) {
            // Here the record must stay as it came, byte for byte: reading a foreign record or
            // setting the value it holds is no reason to rewrite it.
            c.sameValue(rig);
            EXPECT_EQ(rig.Record(), c.foreign) << c.name << ": a value the record holds is no change";
            EXPECT_FALSE(rig.doc->Modified()) << c.name;
        }
        c.newValue(rig);
        EXPECT_EQ(rig.Record(), c.written) << c.name;
        // Guards the table itself: if both forms were equal, the case could not tell a whole write
        // from one of a single field.
        EXPECT_NE(rig.Record(), c.columnWrite) << c.name;
        EXPECT_TRUE(rig.Changed()) << c.name;
    }
}

TEST(PropertyPanel, NoSpacingRoundsNothing)
{
    PanelRig rig;
    {
        DisplayModel changed = rig.Store().Display();
        // With spacing 0 there is no grid to round to, so the typed 13 is stored as 000d, where a
        // spacing of 4 gives 000c.
        changed.spacing = 0;
        rig.Store().SetDisplay(changed);
    }
    rig.Only(StaticText(0, 0, "ab"));
    rig.Commit(ctl::kX, "13");
    EXPECT_EQ(rig.Record().substr(3, 4), "000d");
    rig.Only(Graph(ElementKind::kBarGraph, 0, 0, 16, 48));
    rig.Commit(ctl::kWidth, "17");
    // Columns 11 to 14 hold the width of a graph; 17 is hex 11. At scale 2.25 that is 38.25
    // pixels, above the smallest size of 36.
    EXPECT_EQ(rig.Record().substr(11, 4), "0011");
}

TEST(PropertyPanel, SizeOfGraphsAtBothScales)
{
    struct Case {
        int display;
        int id;
        const char* typed;
        const char* shown;
    };
    // The lower limit counts in pixels and the upper one in dots. At scale 2.25, 16 dots make 36
    // pixels and are accepted, and 19 is rounded down to 16. At scale 1.0 it takes 36 dots to
    // reach the same limit, so 32 is refused.
    const Case cases[] = {
        {0, ctl::kWidth, "16", "16"}, // 36 pixels: the smallest
        {0, ctl::kWidth, "12", "40"}, // 27 pixels: refused
        {0, ctl::kWidth, "19", "16"},  {0, ctl::kWidth, "192", "192"},
        {0, ctl::kWidth, "196", "40"}, // wider than the canvas
        {0, ctl::kHeight, "64", "64"}, {0, ctl::kHeight, "68", "48"},
        {1, ctl::kWidth, "36", "36"},  {1, ctl::kWidth, "32", "40"},
        {1, ctl::kHeight, "36", "36"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " on display " + std::to_string(c.display));
        PanelRig rig(c.display);
        // Starts at 40 by 48, so a refused width shows 40 again and a refused height 48.
        rig.Only(Graph(ElementKind::kBarGraph, 0, 0, 40, 48));
        rig.Commit(c.id, c.typed);
        EXPECT_EQ(rig.panel.Text(c.id), c.shown);
        BarGraphRecord g;
        g.Decode(rig.Record());
        EXPECT_EQ(std::to_string(c.id == ctl::kWidth ? g.width : g.height), c.shown);
    }
}

TEST(PropertyPanel, NarrowerTrendGraphShowsFewerSamples)
{
    PanelRig rig;
    rig.Only(Graph(ElementKind::kTrendGraph, 0, 0, 64, 32, 20));
    // The width decides how many samples can be shown, so the commit of the width also lowers the
    // sample count in the record and in its field, from 20 to 14.
    rig.Commit(ctl::kWidth, "16");
    TrendGraphRecord t;
    t.Decode(rig.Record());
    EXPECT_EQ(t.graph.width, 16);
    EXPECT_EQ(t.samples, 14);
    EXPECT_EQ(rig.panel.Text(ctl::kSamples), "14");
    // Widening keeps the samples.
    rig.Commit(ctl::kWidth, "64");
    t.Decode(rig.Record());
    // The cut is final: the former 20 is kept nowhere, so going back to the old width does not
    // bring it back.
    EXPECT_EQ(t.samples, 14);
}

TEST(PropertyPanel, DigitFilterOfPositionFields)
{
    PanelRig rig;
    rig.Only(StaticText(8, 0, "ab"));
    // The cases run on the same field one after the other, and their order matters. A text with a
    // character that is no digit is refused and the one before it stays: 12a leaves 12, and -4
    // leaves the 9999 of the case above it. An empty field becomes 0 and a value with too many
    // digits the largest one.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"12", "12"}, {"12a", "12"}, {"", "0"}, {"12345", "9999"}, {"-4", "9999"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        rig.panel.TypeNumber(ctl::kX, c.typed);
        EXPECT_EQ(rig.panel.Text(ctl::kX), c.kept);
    }
    EXPECT_EQ(rig.Record().substr(3, 4), "0008") << "typing alone writes nothing";
}

TEST(PropertyPanel, PendingFieldIsCommittedOnceByTheCanvasOrEnter)
{
    PanelRig rig;
    rig.Only(StaticText(8, 0, "ab"));
    // From here on the field is pending, which lets the canvas commit it although the field never
    // gets a kill-focus event.
    rig.panel.OnFocus(ctl::kX);
    rig.panel.TypeNumber(ctl::kX, "40");
    EXPECT_EQ(rig.panel.PendingEdit(), PropertyPanel::Pending::kX);
    rig.editor.OnLeftDown(300, 100); // empty canvas: commits before selecting nothing
    rig.editor.OnLeftUp();
    EXPECT_EQ(rig.panel.PendingEdit(), PropertyPanel::Pending::kNone);
    ElementHead head;
    head.Decode(rig.Store().Element(1));
    EXPECT_EQ(head.x, 40);

    // Leaving the field afterwards commits nothing more.
    rig.Store().Element(1).replace(3, 4, "0008");
    rig.panel.OnKillFocus(ctl::kX);
    head.Decode(rig.Store().Element(1));
    EXPECT_EQ(head.x, 8);

    // Enter commits at once and keeps the field pending.
    rig.Only(StaticText(8, 0, "ab"));
    rig.panel.OnFocus(ctl::kY);
    rig.panel.TypeNumber(ctl::kY, "20");
    // The return value tells whether the key was used. The focus is still in the field after
    // Enter, so the edit stays pending and can be committed again.
    EXPECT_TRUE(rig.panel.OnEnter(ctl::kY));
    head.Decode(rig.Record());
    EXPECT_EQ(head.y, 20);
    EXPECT_EQ(rig.panel.PendingEdit(), PropertyPanel::Pending::kY);
    EXPECT_FALSE(rig.panel.OnEnter(ctl::kText)) << "not a committing field";
}

// --- Font ------------------------------------------------------------------------

TEST(PropertyPanel, FontListsAndReverseWriteTheirColumns)
{
    PanelRig rig;
    rig.Only(StaticText(0, 0, "ab"));
    rig.panel.ChooseFace(3);
    EXPECT_EQ(rig.Record().substr(12, 2), "03");
    // The lists pass a row and the record takes the size that belongs to it: row 3 of the widths
    // is 16, hex 10, and row 7 of the heights is 32, hex 20.
    rig.panel.ChooseCharWidth(3);
    EXPECT_EQ(rig.Record().substr(14, 2), "10");
    rig.panel.ChooseCharHeight(7);
    EXPECT_EQ(rig.Record().substr(16, 2), "20");
    EXPECT_TRUE(rig.Changed());
    EXPECT_TRUE(rig.editor.TakePaint());
    rig.panel.SetReverse(true);
    // Column 11 is the font attribute digit, in which reverse counts 1.
    EXPECT_EQ(rig.Record()[11], '1');
    rig.panel.SetReverse(false);
    EXPECT_EQ(rig.Record()[11], '0');
    rig.Clean();
    // Face 3 was chosen above, so after Clean this compares with the record and must stop there.
    rig.panel.ChooseFace(3);
    EXPECT_FALSE(rig.doc->Modified()) << "the same face is no change";
}

TEST(PropertyPanel, VectorFontHalvesTheWidthAndSwitchesTheLists)
{
    PanelRig rig;
    rig.Only(StaticText(0, 0, "ab", 1, 8, 24));
    rig.panel.SetVector(true);
    // The attribute is a sum of bits, reverse 1 and vector 8. The record starts with reverse on,
    // so vector gives 9, and taking it away leaves 1.
    EXPECT_EQ(rig.Record()[11], '9') << "reverse kept, vector set";
    // The height of 24 stays and the width becomes half of it, 12 or hex 0c.
    EXPECT_EQ(rig.Record().substr(14, 2), "0c");
    EXPECT_FALSE(rig.panel.Enabled(ctl::kCharWidth));
    EXPECT_FALSE(rig.panel.Enabled(ctl::kAddBitmap));
    EXPECT_TRUE(rig.panel.Enabled(ctl::kVectorSetup));
    rig.panel.SetVector(false);
    EXPECT_EQ(rig.Record()[11], '1');
    // Width and height side by side: the width is 8 again, no longer half the height, and the
    // height is still 24, hex 18.
    EXPECT_EQ(rig.Record().substr(14, 4), "0818") << "the lists' sizes again";
    EXPECT_TRUE(rig.panel.Enabled(ctl::kCharHeight));
    EXPECT_FALSE(rig.panel.Enabled(ctl::kVectorSetup));
}

TEST(PropertyPanel, VectorFontIsRefusedWithAPictureInTheText)
{
    PanelRig rig;
    const std::string record = StaticText(0, 0, "a<i>U0000</i>");
    rig.Only(record);
    rig.panel.SetVector(true);
    EXPECT_EQ(rig.window.messages.back(), "\xd1\xa1\xd4\xf1\xca\xb8\xc1\xbf\xd7\xd6\xcc\xe5\xc4\xa3\xca\xbd,"
                                          "\xd0\xc5\xcf\xa2\xd6\xd0\xb2\xbb\xd4\xca\xd0\xed\xb0\xfc\xba\xac"
                                          "BMP\xce\xbb\xcd\xbc!");
    // The check box was set by the user before the refusal, so the panel has to take it back to
    // what the record says.
    EXPECT_FALSE(rig.panel.Checked(ctl::kVector));
    // Compared from column 1 on because Only sets the selection flag in column 0.
    EXPECT_EQ(rig.Record().substr(1), record.substr(1));
    EXPECT_FALSE(rig.doc->Modified());

    // With the vector font on, a typed picture tag is refused the same way.
    rig.Only(StaticText(0, 0, "ab", 8, 8, 16));
    rig.panel.TypeStaticText("ab<i>U0001</i>");
    // The whole new text is refused, not just its tag, and the field goes back to the text of the
    // record.
    EXPECT_EQ(rig.panel.Text(ctl::kText), "ab");
    // The first message came from switching the font on and this second one from typing the tag.
    EXPECT_EQ(rig.window.messages.size(), 2u);
    StaticTextRecord text;
    text.Decode(rig.Record());
    EXPECT_EQ(text.text, "ab");
}

TEST(PropertyPanel, VectorFontHeightFromTheFontDialogStaysInTwoDigits)
{
    // The height is rounded up to an even number and the width is half of it: 31 gives 32 and 16,
    // hex 20 and 10, and 1 gives 2 and 1. Two hex digits hold no more than 255, so 254 is the
    // largest even height; 255 and 300 both end there, with a width of 127.
    struct Case {
        int chosen;
        const char* columns; // 14-17
        int widthChoice;     // what "宽" and "高" show at once
        int heightChoice;
    };
    for (const Case& c : {Case{31, "1020", 3, 7}, Case{24, "0c18", 2, 5}, Case{40, "1428", 4, 7},
                          Case{255, "7ffe", 7, 7}, Case{300, "7ffe", 7, 7}, Case{1, "0102", 0, 0}}) {
        SCOPED_TRACE(c.chosen);
        PanelRig rig;
        rig.Only(StaticText(0, 0, "ab", 8, 8, 16));
        // A height of three hex digits would lengthen the record and shift the text behind it, so
        // the length is compared as well as the columns.
        const std::size_t length = rig.Record().size();
        rig.panelWindow.fontAnswer = c.chosen;
        rig.panel.SetupVectorFont();
        // Stops the test here if the dialog was not asked exactly once, since the next line reads
        // the first entry.
        ASSERT_EQ(rig.panelWindow.fontAsks.size(), 1u);
        // The dialog is opened with the face and the size of the record as they were before the
        // choice.
        EXPECT_EQ(rig.panelWindow.fontAsks[0], std::make_tuple(std::string("\xcb\xce\xcc\xe5"), 8, 16));
        EXPECT_EQ(rig.Record().substr(14, 4), c.columns);
        EXPECT_EQ(rig.Record().size(), length) << "no later column moves";
        EXPECT_EQ(rig.panel.Choice(ctl::kCharWidth), c.widthChoice);
        EXPECT_EQ(rig.panel.Choice(ctl::kCharHeight), c.heightChoice);
        EXPECT_GT(rig.panelWindow.pushes, 0);
        StaticTextRecord text;
        text.Decode(rig.Record());
        EXPECT_EQ(text.text, "ab");
    }
    PanelRig rig;
    rig.Only(StaticText(0, 0, "ab", 8, 8, 16));
    // The window has no font answer here, so the record must keep its 8 by 16.
    rig.panel.SetupVectorFont(); // cancelled
    EXPECT_EQ(rig.Record().substr(14, 4), "0810");
    EXPECT_FALSE(rig.doc->Modified());
}

// --- Texts ---------------------------------------------------------------------------

TEST(PropertyPanel, StaticTextKeepsWholeCharactersWithin128Bytes)
{
    const std::string han = "\xd6\xd0"; // 中
    struct Case {
        std::string typed;
        std::size_t kept;
        const char* length;
    };
    std::string doubles;
    for (int i = 0; i < 65; ++i)
        doubles += han; // 130 bytes
    // The limit is 128 bytes, but a two-byte character is never split. 65 such characters are 130
    // bytes and lose the last one. After 127 single bytes the pair would cover bytes 128 and 129,
    // so it is dropped whole and 127 bytes stay, hex 7f.
    const Case cases[] = {
        {doubles, 128, "80"},
        {std::string(127, 'a') + han, 127, "7f"},
        {std::string(130, 'a'), 128, "80"},
        {"abc", 3, "03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        PanelRig rig;
        rig.Only(StaticText(0, 0, "ab"));
        rig.panel.TypeStaticText(c.typed);
        // Columns 18 and 19 give the text's length in bytes, and the text itself runs from column
        // 20 to the end of the record. The two must agree.
        EXPECT_EQ(rig.Record().substr(18, 2), c.length);
        EXPECT_EQ(rig.Record().substr(20), c.typed.substr(0, c.kept));
        EXPECT_EQ(rig.panel.Text(ctl::kText), c.typed.substr(0, c.kept));
        EXPECT_TRUE(rig.Changed());
        EXPECT_TRUE(rig.editor.TakePaint());
    }
    PanelRig rig;
    rig.Only(StaticText(0, 0, "ab"));
    rig.panel.TypeStaticText("ab");
    EXPECT_FALSE(rig.doc->Modified()) << "the same text is no change";
}

TEST(PropertyPanel, StaticTextLoadsThePicturesItNames)
{
    PanelRig rig;
    rig.Only(StaticText(0, 0, "ab"));
    rig.panel.TypeStaticText("a<i>U0001</i>");
    EXPECT_GE(rig.doc->Bitmaps().Find("U0001"), 0);
    rig.panel.TypeStaticText("a");
    // Taking the tag out of the text also drops the picture, as nothing else on the screen names
    // it.
    EXPECT_LT(rig.doc->Bitmaps().Find("U0001"), 0);
}

TEST(PropertyPanel, ScreenDescriptionAndArrowKeyScreens)
{
    PanelRig rig;
    const std::string han = "\xd6\xd0";
    // Two elements selected: the panel shows the screen's fields. Typing in
    // them changes the screen's own row only; a refill of the lists would
    // hand the keyboard to the element list, where Delete deletes.
    rig.Store().Element(1) = StaticText(0, 0, "A", 0, 8, 16, true);
    rig.Store().Element(2) = StaticText(0, 32, "B", 0, 8, 16, true);
    rig.Store().SetElementCount(2);
    // The count has to match the two records made with their selection flag set; the last check of
    // the test finds it unchanged.
    rig.Store().SetSelectedCount(2);
    rig.editor.FillElementList();
    rig.editor.ShowPropertyPanel(rig.editor.PanelKind(), panel::kScreen);
    // The rig and the fills above have already shown both lists, so the test compares with these
    // counts and not with zero.
    const int screenListShows = rig.window.screenListShows;
    const int elementListShows = rig.window.elementListShows;
    rig.panel.TypeDescription("");
    // An empty description is not kept; the default text takes its place.
    EXPECT_EQ(rig.panel.Text(ctl::kDescription), "\xbb\xad\xc3\xe6\xc3\xe8\xca\xf6");
    rig.panel.TypeDescription("a" + std::string(33 * 2, 'x').replace(64, 2, han)); // byte 66 starts 中
    // 67 bytes are typed, and the last two form one character that does not fit as a whole. 65
    // bytes are left, hex 41, which is the length in columns 6 and 7 of the header.
    EXPECT_EQ(rig.panel.Text(ctl::kDescription).size(), 65u);
    EXPECT_EQ(rig.Store().Header().substr(6, 2), "41");
    EXPECT_EQ(rig.window.screenRows[0].text, " " + rig.panel.Text(ctl::kDescription));
    EXPECT_TRUE(rig.doc->Modified());
    EXPECT_FALSE(rig.Store().ChangePending()) << "no undo step for screen fields";

    struct Case {
        bool up;
        const char* typed;
        const char* kept;
        const char* header;
    };
    // Columns 0 and 1 of the header hold the screen for the up key, columns 2 and 3 the one for
    // the down key, both in hex. Values are held between 1 and 64: 65 becomes 64 and 0 becomes 1.
    // The cases build on each other, as 1x is refused and leaves the 12 typed just before it.
    for (const Case& c :
         {Case{true, "65", "64", "40"}, Case{true, "0", "1", "01"}, Case{false, "12", "12", "0c"},
          Case{false, "1x", "12", "0c"}, Case{false, "", "1", "01"}}) {
        SCOPED_TRACE(c.typed);
        if (c.up)
            rig.panel.TypeUpScreen(c.typed);
        else
            rig.panel.TypeDownScreen(c.typed);
        EXPECT_EQ(rig.panel.Text(c.up ? ctl::kUpScreen : ctl::kDownScreen), c.kept);
        EXPECT_EQ(rig.Store().Header().substr(c.up ? 0 : 2, 2), c.header);
    }
    rig.panel.TypeDescription("xyz");
    EXPECT_EQ(rig.window.screenRows[0].text, " xyz");
    EXPECT_EQ(rig.window.screenListShows, screenListShows) << "the screen list is not refilled";
    EXPECT_EQ(rig.window.elementListShows, elementListShows) << "nor the element list";
    EXPECT_EQ(rig.Store().SelectedCount(), 2);
}

TEST(PropertyPanel, StateTextEditedInTheListGoesIntoItsRow)
{
    PanelRig rig;
    rig.doc->AddElement(1, 0, 0);
    rig.Clean();
    rig.panel.CommitStateText(2, "ON");
    DynamicTextRecord states;
    states.Decode(rig.Record());
    EXPECT_EQ(states.states[2], "ON");
    // The list of the panel is updated along with the record, so the row shows what was stored.
    EXPECT_EQ(rig.panel.Items(ctl::kStateTexts).at(2), "ON");
    EXPECT_TRUE(rig.Changed());
    rig.Clean();
    rig.panel.CommitStateText(2, "ON");
    EXPECT_FALSE(rig.doc->Modified()) << "the same text is no change";
    // The rows run from 0 to 7. Row 8 does not exist and is ignored; the check of row 7 shows that
    // it is not moved to the last one either.
    rig.panel.CommitStateText(8, "x");
    states.Decode(rig.Record());
    EXPECT_EQ(states.states[7], "");
}

std::string Dynamic(int xDots, int yDots, std::array<std::string, DynamicTextRecord::kStates> states,
                    int attribute = 0)
{
    DynamicTextRecord d;
    d.head.kind = ElementKind::kDynamicText;
    d.head.x = xDots;
    d.head.y = yDots;
    d.font.attribute = attribute;
    d.states = std::move(states);
    return d.Encode();
}

// Reads one row out of a whole record, so a test can look at elements that are not current or lie
// on another screen.
std::string StateText(const std::string& record, int row)
{
    DynamicTextRecord d;
    d.Decode(record);
    return d.states.at(static_cast<std::size_t>(row));
}

TEST(PropertyPanel, ATextCutTo128BytesNeverKeepsAPieceOfABitmapTag)
{
    // A full text ending in a picture, with a key typed or two characters
    // pasted at its start: the picture goes whole.
    const std::string full = std::string(116, 'a') + "<i>U0001</i>";
    const std::string han = "\xd6\xd0"; // 中
    // One byte in front makes 129, and a plain cut would leave the tag without its closing
    // bracket; four bytes make 132 and would leave 8 bytes of it. In both cases the tag is removed
    // altogether, which gives 117 and 120 bytes.
    const std::pair<std::string, std::string> edits[] = {
        {"x" + full, "x" + std::string(116, 'a')},
        {han + han + full, han + han + std::string(116, 'a')},
    };
    for (const auto& [typed, kept] : edits) {
        SCOPED_TRACE(typed.substr(0, 4));
        PanelRig rig;
        rig.Only(StaticText(0, 0, full));
        rig.panel.TypeStaticText(typed);
        StaticTextRecord text;
        text.Decode(rig.Record());
        EXPECT_EQ(text.text, kept);
        EXPECT_EQ(rig.panel.Text(ctl::kText), kept);

        // A state text of list 1038: the list's own cut, then the record's.
        rig.Only(Dynamic(0, 0, {full}));
        rig.panel.CommitStateText(0, EditListState::CutText(typed));
        EXPECT_EQ(StateText(rig.Record(), 0), kept);
        EXPECT_EQ(rig.panel.Items(ctl::kStateTexts).at(0), kept);
        // The same text without the list's cut before it: the commit must reach the same result by
        // itself, as it cannot rely on its caller.
        rig.panel.CommitStateText(1, typed);
        EXPECT_EQ(StateText(rig.Record(), 1), kept);
    }
}

TEST(PropertyPanel, StateTextLandsInTheElementItWasTypedFor)
{
    // A (dynamic, "A0") is selected and its row 0 is being typed into; the
    // user then turns to B (below A, on the same screen, or on screen 2 for
    // the screen switch). The text goes into A, whatever B is, and whether
    // the cell's editor is still open or has just closed.
    enum class End {
        kCanvasClick,
        kRightClick,
        kListSelection,
        kScreenSwitch
    };
    struct Case {
        const char* name;
        End end;
    };
    for (const Case& c :
         {Case{"canvas click", End::kCanvasClick}, Case{"right click", End::kRightClick},
          Case{"element list selection", End::kListSelection}, Case{"screen switch", End::kScreenSwitch}}) {
        for (const bool bDynamic : {true, false}) {
            for (const bool stillOpen : {true, false}) {
                SCOPED_TRACE(std::string(c.name) + (bDynamic ? ", B dynamic" : ", B static") +
                             (stillOpen ? ", editor open" : ", edit finished"));
                PanelRig rig;
                const std::string b = bDynamic ? Dynamic(0, 32, {"B0"}) : StaticText(0, 32, "B0");
                rig.Store().Element(1) = Dynamic(0, 0, {"A0"});
                rig.Store().Element(2) = b;
                rig.Store().SetElementCount(2);
                // B becomes the one element of a second screen. Selecting row 0 then returns to
                // the first screen, where A lies, so that the later switch really leaves the
                // screen of the edit.
                if (c.end == End::kScreenSwitch) {
                    rig.doc->NewScreen();
                    rig.Store().Element(1) = b;
                    rig.Store().SetElementCount(1);
                    rig.editor.OnScreenRowSelected(0);
                }
                // A lies at the origin, so this click selects it. B starts at 32 dots, which is 72
                // pixels at scale 2.25, so the clicks at y = 80 further down hit B.
                rig.editor.OnLeftDown(10, 10);
                rig.editor.OnLeftUp();
                ASSERT_EQ(rig.panel.Kind(), KindNumber(ElementKind::kDynamicText));
                rig.Clean();
                (stillOpen ? rig.panelWindow.openEdit : rig.panelWindow.finishedEdit) =
                    StateTextEdit{0, "typed for A"};
                switch (c.end) {
                case End::kCanvasClick:
                    rig.editor.OnLeftDown(10, 80);
                    rig.editor.OnLeftUp();
                    break;
                case End::kRightClick:
                    rig.editor.OnRightDown(10, 80);
                    break;
                case End::kListSelection:
                    rig.editor.OnTick({false, true});
                    break;
                case End::kScreenSwitch:
                    rig.editor.OnScreenRowSelected(1);
                    break;
                }
                const bool switched = c.end == End::kScreenSwitch;
                EXPECT_EQ(rig.Store().CurrentScreen(), switched ? 2 : 1);
                if (!switched) {
                    EXPECT_EQ(rig.Store().CurrentElement(), 2) << "B is current now";
                }
                // Text counts screens from 0 and elements from 1, whereas CurrentScreen counts
                // from 1. Reading through Text reaches A even when its screen is no longer the
                // current one.
                EXPECT_EQ(StateText(rig.Store().Text(0, 1), 0), "typed for A");
                // Column 0 is left out because B's selection flag may have changed; the rest of B
                // must be untouched.
                EXPECT_EQ(rig.Store().Text(switched ? 1 : 0, switched ? 1 : 2).substr(1), b.substr(1));
                EXPECT_TRUE(rig.doc->Modified());
                // The edit was fetched, whether it was open or finished, so it cannot be written a
                // second time into another element.
                EXPECT_FALSE(rig.panelWindow.openEdit || rig.panelWindow.finishedEdit);
            }
        }
    }
}

TEST(PropertyPanel, StateTextFollowsItsElementThroughARestack)
{
    // A (dynamic) is selected and its state 0 was being typed into when it
    // was brought to the front (the refill of the element list ends the
    // edit): the text handed over afterwards is still A's, and so is one
    // typed later.
    PanelRig rig;
    const std::string b = StaticText(0, 32, "B0");
    rig.Store().Element(1) = Dynamic(0, 0, {"A0"});
    rig.Store().Element(2) = b;
    rig.Store().SetElementCount(2);
    rig.editor.OnLeftDown(10, 10);
    rig.editor.OnLeftUp();
    ASSERT_EQ(rig.panel.Kind(), KindNumber(ElementKind::kDynamicText));
    rig.Clean();
    // A moves from place 1 to place 2 and B takes place 1. A panel that remembered the place of
    // its element would now write into B.
    rig.doc->BringToFront();
    ASSERT_EQ(rig.Store().CurrentElement(), 2);
    rig.panelWindow.finishedEdit = StateTextEdit{0, "typed for A"};
    // The finished edit is not handed over by the window itself; the editor collects it on its
    // next tick.
    rig.editor.OnTick({false, true});
    EXPECT_EQ(StateText(rig.Store().Element(2), 0), "typed for A");
    EXPECT_EQ(rig.Store().Element(1).substr(1), b.substr(1));
    // A direct commit after the restack must find A at its new place as well.
    rig.panel.CommitStateText(1, "again");
    EXPECT_EQ(StateText(rig.Store().Element(2), 1), "again");
}

TEST(PropertyPanel, StateTextCommitChecks)
{
    // 选择矢量字体模式,信息中不允许包含BMP位图!
    const std::string refusal = "\xd1\xa1\xd4\xf1\xca\xb8\xc1\xbf\xd7\xd6\xcc\xe5\xc4\xa3\xca\xbd,"
                                "\xd0\xc5\xcf\xa2\xd6\xd0\xb2\xbb\xd4\xca\xd0\xed\xb0\xfc\xba\xac"
                                "BMP\xce\xbb\xcd\xbc!";
    struct Case {
        const char* name;
        // Rows not named in the braces are empty, so {"only"} is an element with a single text.
        std::array<std::string, DynamicTextRecord::kStates> states;
        int attribute;
        int row;
        std::string typed;
        std::string stored; // row's text in the record afterwards
        std::string shown;  // row's text in the list afterwards
        bool message;
        bool changed;
    };
    // Attribute 8 is the vector font, which takes plain text but no picture tag. An element whose
    // last text is cleared keeps one blank in the record while its row shows nothing; as soon as
    // another row has text, the cleared one is stored empty.
    for (const Case& c : {
             Case{"vector font refuses a picture tag",
                  {"a", "b"},
                  8,
                  1,
                  "x<i>U0000</i>",
                  "b",
                  "b",
                  true,
                  false},
             Case{"bitmap font takes the tag",
                  {"a", "b"},
                  0,
                  1,
                  "x<i>U0000</i>",
                  "x<i>U0000</i>",
                  "x<i>U0000</i>",
                  false,
                  true},
             Case{"vector font takes plain text", {"a", "b"}, 8, 1, "plain", "plain", "plain", false, true},
             Case{"clearing the only text keeps one blank", {"only"}, 0, 0, "", " ", "", false, true},
             Case{"clearing one of two texts", {"a", "b"}, 0, 0, "", "", "", false, true},
         }) {
        SCOPED_TRACE(c.name);
        PanelRig rig;
        rig.Only(Dynamic(0, 0, c.states, c.attribute));
        const std::string before = rig.Record();
        // The list shows the rows it had, but the typed one.
        rig.panel.CommitStateText(c.row, c.typed);
        EXPECT_EQ(StateText(rig.Record(), c.row), c.stored);
        EXPECT_EQ(rig.panel.Items(ctl::kStateTexts).at(static_cast<std::size_t>(c.row)), c.shown);
        // Compares the whole list, so a refusal must give exactly one message and an accepted text
        // none.
        EXPECT_EQ(rig.window.messages,
                  c.message ? std::vector<std::string>{refusal} : std::vector<std::string>{});
        EXPECT_EQ(rig.Changed(), c.changed);
        if (c.message) {
            EXPECT_EQ(rig.Record(), before);
            // The list already showed the typed text when the refusal came, so its rows have to be
            // filled again from the record.
            const auto& rows = rig.panel.Items(ctl::kStateTexts);
            EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.end()),
                      std::vector<std::string>(c.states.begin(), c.states.end()))
                << "all eight rows show the stored texts again";
        }
    }
}

TEST(PropertyPanel, DragShowsThePositionSoLeavingTheFieldIsNoEdit)
{
    PanelRig rig;
    rig.Only(StaticText(0, 0, "abcd"));
    rig.editor.OnLeftDown(5, 5);
    rig.editor.OnMouseMove(50, 30); // snapped to the 9-pixel grid: 20, 8 dots
    rig.editor.OnMouseMove(95, 50);
    rig.editor.OnLeftUp();
    ElementHead head;
    head.Decode(rig.Record());
    EXPECT_EQ(rig.panel.Text(ctl::kX), std::to_string(head.x));
    EXPECT_EQ(rig.panel.Text(ctl::kY), std::to_string(head.y));
    // Without this the comparisons above would also hold for a drag that moved nothing.
    EXPECT_NE(head.x, 0);
    rig.Clean();
    const std::string moved = rig.Record();
    for (int id : {ctl::kX, ctl::kY}) {
        // Leaving a field commits what it shows. If the drag had not updated the fields, this
        // would move the element back to where it started.
        rig.panel.OnFocus(id);
        rig.panel.OnKillFocus(id);
    }
    EXPECT_EQ(rig.Record(), moved);
    EXPECT_FALSE(rig.Changed());
}

TEST(PropertyPanel, ArrowKeysAreTheStateTextEditorsWhileItIsOpen)
{
    using Key = CanvasEditor::Key;
    struct Case {
        const char* name;
        Key key;
        bool editing;
        bool moved;
        bool used;
    };
    for (const Case& c : {
             Case{"right, state text being typed", Key::kRight, true, false, false},
             Case{"down, state text being typed", Key::kDown, true, false, false},
             Case{"right, canvas", Key::kRight, false, true, true},
             Case{"up, canvas", Key::kDown, false, true, true},
         }) {
        SCOPED_TRACE(c.name);
        PanelRig rig;
        rig.Only(StaticText(8, 8, "abcd"));
        const std::string before = rig.Record();
        rig.panelWindow.editing = c.editing;
        // The result says whether the canvas used the key. False leaves it to the cell's editor,
        // where the arrow moves the caret.
        EXPECT_EQ(rig.editor.OnKeyDown(c.key, 0, false, false), c.used);
        rig.editor.OnKeyUp();
        EXPECT_EQ(rig.Record() != before, c.moved);
    }
    // Delete is still the canvas's.
    PanelRig rig;
    rig.Only(StaticText(8, 8, "abcd"));
    rig.panelWindow.editing = true;
    EXPECT_TRUE(rig.editor.OnKeyDown(Key::kDelete, 0, false, false));
    EXPECT_EQ(rig.Store().ElementCount(), 0);
}

TEST(PropertyPanel, ArrowKeysMoveTheSelectionOnceAStateTextEditHasEnded)
{
    // The list's cell editor is opened on state 1 of the selected dynamic
    // text with two clicks; the edit then ends, and the arrows are the
    // canvas's again wherever the pointer was.
    using Key = CanvasEditor::Key;
    const std::string typed = "run";
    struct Case {
        const char* name;
        const std::string* text; // null: the edit was abandoned
        bool pointerInside;
    };
    for (const Case& c : {Case{"Return", &typed, true}, Case{"Escape", nullptr, true},
                          Case{"a click elsewhere", &typed, false}}) {
        SCOPED_TRACE(c.name);
        PanelRig rig;
        rig.Only(Dynamic(8, 8, {"a"}));
        EditListState list;
        // From here on the real state of a list decides whether an edit is open, and not the plain
        // flag of the recording window.
        rig.panelWindow.stateList = &list;
        list.OnFocusGained();
        list.OnLeftDown(1, 1, false);
        // The first click on row 1 selects it and the second on the same row asks for the editor.
        // The edit counts as open after OnEditStarted, so that call may not be left out.
        ASSERT_EQ(list.OnLeftDown(1, 1, false), EditListState::Click::kStartEdit);
        list.OnEditStarted();
        const std::string before = rig.Record();
        EXPECT_FALSE(rig.editor.OnKeyDown(Key::kRight, 0, false, false)) << "the open edit keeps the arrows";
        EXPECT_EQ(rig.Record(), before);

        // A null text is an edit given up with Escape. Whichever way it ended, the list must stop
        // reporting an open edit, or the arrows would stay lost to the canvas.
        list.OnEndEdit(1, c.text, "", c.pointerInside);
        EXPECT_TRUE(rig.editor.OnKeyDown(Key::kRight, 0, false, false));
        rig.editor.OnKeyUp();
        ElementHead head;
        head.Decode(rig.Record());
        // The element started at 8 and the spacing is 4.
        EXPECT_EQ(head.x, 12) << "one spacing to the right";
    }
}

// Answers the save dialog with one path and is asked nothing else.
class SavingHost : public VyraHost {
public:
    explicit SavingHost(std::string path) : path_(std::move(path)) {}
    Answer AskYesNoCancel(const std::string& text) override
    {
        ADD_FAILURE() << "unexpected question " << text;
        // The question is already a failure; Cancel then ends the flow without anything else being
        // done.
        return Answer::kCancel;
    }
    bool AskYesNo(const std::string& text) override
    {
        ADD_FAILURE() << "unexpected question " << text;
        return false;
    }
    void ShowMessage(const std::string& text) override { ADD_FAILURE() << "unexpected message " << text; }
    std::optional<std::string> AskOpenPath() override { return std::nullopt; }
    // The suggested path is ignored, so the file lands where the test looks for it.
    std::optional<std::string> AskSavePath(const std::string&) override { return path_; }
    bool RunPanelSettings() override { return false; }
    void RunCopyScreen() override {}
    void ShowTitle(const std::string&) override {}
    void ShowModels() override {}
    void RecentChanged() override {}

private:
    std::string path_;
};

TEST(PropertyPanel, SaveClearsTheSelectionFromTheFieldAndFromTheCanvas)
{
    // 温度监控 is clicked on the canvas; the save comes after one more letter
    // typed into its text field, or straight after the click.
    const std::string name = "\xce\xc2\xb6\xc8\xbc\xe0\xbf\xd8";
    for (const bool fromField : {true, false}) {
        SCOPED_TRACE(fromField ? "field" : "canvas");
        PanelRig rig;
        // Put in without a selection flag, so that the click below has to select it. The element
        // starts at 8 dots, 18 pixels, and the click at 20 falls inside.
        rig.Store().Element(1) = StaticText(8, 8, name);
        rig.Store().SetElementCount(1);
        rig.editor.FillElementList();
        rig.editor.OnLeftDown(20, 20);
        rig.editor.OnLeftUp();
        ASSERT_EQ(rig.Store().SelectedCount(), 1);
        ASSERT_EQ(rig.panel.Kind(), KindNumber(ElementKind::kStaticText));
        const std::string text = fromField ? name + "A" : name;
        if (fromField)
            rig.panel.TypeStaticText(text);

        const std::string path = rig.folder.folder + "saved-from.vyra";
        SavingHost host(path);
        CRecentProjectList recent;
        VyraProjectFlows flows(*rig.doc, rig.editor, recent, host);
        ASSERT_EQ(flows.SaveProject(), VyraProjectFlows::SaveResult::kSaved);

        EXPECT_EQ(rig.Store().SelectedCount(), 0);
        // The flag is part of the record that is written, so a selection still set at the time of
        // the save would end up in the file.
        EXPECT_EQ(rig.Store().Element(1)[0], '0');
        EXPECT_EQ(rig.window.elementSelected, std::vector<bool>{false}) << "the list shows no selection";
        EXPECT_EQ(rig.panel.Kind(), panel::kScreen) << "no element's fields stay offered";
        // Opened from disk in a second document without a view, so the comparison below concerns
        // the file and not the memory of the first document.
        CVyraDoc saved(rig.folder.folder, nullptr);
        ASSERT_TRUE(saved.OpenProjectPath(path));
        EXPECT_EQ(saved.Store().Text(0, 1), rig.Store().Element(1));
        StaticTextRecord record;
        record.Decode(saved.Store().Text(0, 1));
        EXPECT_EQ(record.text, text);
    }
}

TEST(PropertyPanel, DeviceChangeShowsTheNewDevicesVariablesAtOnce)
{
    PanelRig rig;
    // Added behind PLC1, so the project stays on its device until index 1 is chosen below. The
    // library has to be written before the settings are loaded from it.
    rig.folder.devices.push_back(Device("PLC2", {Variable("X", 0, 0, 7), Variable("R", 1, 0, 99)}));
    rig.folder.WriteLibraries();
    rig.Only(Dynamic(0, 0, {"a"}));
    ASSERT_EQ(rig.panel.Items(ctl::kByteVariables), (std::vector<std::string>{"D", "W"}));
    PanelSettings settings;
    ASSERT_EQ(settings.Load(*rig.doc), PanelSettings::LoadResult::kOk);
    PanelChoice choice = settings.Initial(*rig.doc);
    choice.device = 1;
    // The result of Apply tells the editor what has changed; it is through this call that the
    // panel learns of the new device.
    rig.editor.FollowPanelSettings(settings.Apply(*rig.doc, choice));
    // X is a bit variable and does not belong in this list, so R is left alone in it.
    EXPECT_EQ(rig.panel.Items(ctl::kByteVariables), std::vector<std::string>{"R"});
    EXPECT_EQ(rig.panel.Kind(), KindNumber(ElementKind::kDynamicText));
}

TEST(PropertyPanel, AlarmScreenIsNoJumpTarget)
{
    PanelRig rig;
    // Function 2 is the jump to another screen, whose sub-panel holds the jump target controls.
    rig.Only(Key(2, 0, 0));
    EXPECT_TRUE(rig.panel.Enabled(ctl::kJumpTarget));
    EXPECT_FALSE(rig.panel.Enabled(ctl::kJumpTarget + 1));
}

// --- Values and style picks through the panel ---------------------------------

TEST(PropertyPanel, DataDisplayValuesGoThroughTheirHandlersAndShow)
{
    PanelRig rig;
    rig.doc->AddElement(2, 0, 0); // on D: -32768..32767, two resources allowed
    rig.Clean();
    // The fields open in steps: the password needs a settable value, and the input limits also
    // need the limits switched on.
    EXPECT_FALSE(rig.panel.Enabled(ctl::kPassword));
    rig.panel.SetSettable(true);
    EXPECT_TRUE(rig.panel.Enabled(ctl::kPassword));
    EXPECT_FALSE(rig.panel.Enabled(ctl::kInputUpper));
    rig.panel.SetLimits(true);
    EXPECT_TRUE(rig.panel.Enabled(ctl::kInputUpper));
    // Three flag digits side by side; the two that were switched on read 1 and the one in the
    // middle was not touched.
    EXPECT_EQ(rig.Record().substr(28, 3), "101");

    rig.panel.OnFocus(ctl::kInputUpper);
    // While typing, a value above the range is left alone; it is brought into range when the field
    // is left, 99999 becoming 65535.
    rig.panel.TypeLimit(ctl::kInputUpper, "99999");
    rig.panel.TypeLimit(ctl::kInputUpper, "9x"); // refused character
    EXPECT_EQ(rig.panel.Text(ctl::kInputUpper), "99999");
    rig.panel.OnKillFocus(ctl::kInputUpper);
    EXPECT_EQ(rig.panel.PendingEdit(), PropertyPanel::Pending::kNone);
    EXPECT_EQ(rig.panel.Text(ctl::kInputUpper), "65535") << "unsigned on a signed variable";
    // The limit is stored from column 32 on in eight hex digits, and 65535 is ffff.
    EXPECT_EQ(rig.Record().substr(32, 8), "0000ffff");
    EXPECT_EQ(rig.panelWindow.selections.back().id, ctl::kInputUpper);

    rig.panel.TypeDigits("3");
    EXPECT_EQ(rig.Record()[24], '3');
    rig.panel.ChooseByteVariable(1); // W from 10
    // The new variable does not contain the old address, so the address moves to the first one it
    // has.
    EXPECT_EQ(rig.panel.Text(ctl::kAddress), "10");
    EXPECT_EQ(rig.panel.Choice(ctl::kByteVariables), 1);
    // One digit for the variable's place in the list, 1 for W, then the address 10 as four hex
    // digits.
    EXPECT_EQ(rig.Record().substr(18, 5), "1000a");
    EXPECT_FALSE(rig.panel.Enabled(ctl::kCount)) << "W reads one resource only";
}

TEST(PropertyPanel, StylePicksShowWhatTheyChose)
{
    PanelRig rig;
    rig.Only(StaticText(0, 0, "ab"));
    // The chooser hands out this answer in place of a dialog, so it has to be set before the pick.
    rig.styles.answers = {"U0001"};
    rig.panel.AddBitmap();
    // The tag is appended to the text, and the record checked below has to hold the same as the
    // field.
    EXPECT_EQ(rig.panel.Text(ctl::kText), "ab<i>U0001</i>");
    StaticTextRecord text;
    text.Decode(rig.Record());
    EXPECT_EQ(text.text, "ab<i>U0001</i>");

    rig.doc->AddElement(1, 0, 40);
    rig.styles.answers = {"U0000"};
    rig.panel.AddBitmap();
    // For a dynamic text the tag goes into a row of the list, here row 0 behind the default text
    // of a new element.
    EXPECT_EQ(rig.panel.Items(ctl::kStateTexts).at(0), "\xb6\xaf\xcc\xac\xce\xc4\xd7\xd6<i>U0000</i>");
    EXPECT_EQ(rig.panelWindow.focusedRow, 0) << "the list shows the row it changed";

    rig.doc->AddElement(4, 100, 0);
    rig.styles.answers = {"L0000"};
    rig.panel.PickLampStyle(1);
    EXPECT_EQ(rig.panel.Text(ctl::kOnStyle), "L0000");
    // The record keeps the number of the style without the letter, so L0000 is stored as 0000.
    EXPECT_EQ(rig.Record().substr(20, 4), "0000");

    rig.doc->AddElement(3, 200, 0);
    rig.panel.ChooseKey(2);
    EXPECT_EQ(rig.panel.Choice(ctl::kKeys), 2);
    // Columns 11 to 14 of a function key hold the chosen key in hex.
    EXPECT_EQ(rig.Record().substr(11, 4), "0002");
}

} // namespace
} // namespace vyra::testing
