// Style picks in the property panel: what each pick writes, which pictures
// the canvas's bitmap library holds afterwards, and the refusals at 100
// styles and at a full text.

#include "screeneditor/PanelStylePicks.h"
#include "screeneditor/tests/QueuedStyleChooser.h"

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/ElementRecord.h"
#include "screeneditor/RecordText.h"
#include "screeneditor/VyraTexts.h"

#include "screeneditor/tests/RecordingView.h"
#include "screeneditor/tests/VyraTestFolder.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <utility>

namespace vyra {
namespace {

// GBK-style lead and trail bytes, so one character counts as two in every length below: 58 of them
// fill 116 bytes.
const std::string kHan = "\xb0\xa1"; // one double-byte character

// Builds a lamp record of 24 columns: 11 of prefix, 5 fixed ones, then the style for state 0 at
// 16-19 and for state 1 at 20-23. Both styles must be four digits, because the tests cut them out
// by column.
std::string Lamp(const std::string& off, const std::string& on)
{
    return std::string("10400000000") + "0" + "0000" + off + on;
}

// A function key on display key `key`, setting coil 0.
std::string KeyOn(int key)
{
    // The display key is four hex digits right after the 11-column prefix, so key 3 gives "0003"
    // at columns 11-14. The record holds no style: that comes from the display's key style table,
    // which is why a style pick can leave the record as it was.
    return std::string("10300000000") + EncodeHex4(static_cast<float>(key)) + "000" + "00000" + "0" +
           "00000" + "0000" + "0" + "01" + "0";
}

// The attribute sits at column 11, and '8' there makes a vector-font text. The two hex digits
// before the text count bytes, not characters, so they must be recomputed whenever the text grows.
// Rebuilding the expected record with this function therefore checks the length as well.
std::string StaticText(const std::string& text, char attribute = '0')
{
    return std::string("10000000000") + attribute + "00" + "08" + "10" +
           Hex2(static_cast<unsigned>(text.size())) + text;
}

std::string DynamicText(const std::vector<std::string>& states)
{
    // A fixed head of 23 columns, followed by one length and text pair per state. An empty state
    // still takes its "00" length, since the states are told apart only by their order. Callers
    // pass eight states, rows 0 to 7.
    std::string r = std::string("10100000000") + "0" + "00" + "08" + "10" + "0" + "0005";
    for (const std::string& s : states)
        r += Hex2(static_cast<unsigned>(s.size())) + s;
    return r;
}

// A screen of the test project with the picks over it. Display LCD1: keys
// 0-3 show the key styles 1, 2, 2 and 0. Lamp styles 0 and 1, key styles
// 0-2 and user pictures 0 and 1 are in the libraries.
struct Picks {
    // The order of these members matters: doc is built from the folder and the view, and picks
    // from doc and chooser. Members are constructed from top to bottom and destroyed in reverse,
    // so nothing is used before it exists or after it is gone.
    testing::VyraFolder folder;
    RecordingView view;
    CVyraDoc doc{folder.folder, &view};
    CScreenStore& store = doc.Store();
    testing::QueuedStyleChooser chooser;
    PanelStylePicks picks{doc, chooser};

    Picks()
    {
        doc.DecodeDisplayRecord(folder.displays[0]);
        doc.DecodeDeviceRecord(folder.devices[0]);
        doc.FindFirstVariables();
    }
    // The current screen holds these records; the first is current; the
    // screen's pictures are loaded and the change flags clear.
    void Screen(const std::vector<std::string>& records)
    {
        // Elements are numbered from 1, so records[0] becomes element 1. The count is set first so
        // that the slots exist when they are written.
        store.SetElementCount(static_cast<int>(records.size()));
        for (std::size_t i = 0; i < records.size(); ++i)
            store.Element(static_cast<int>(i) + 1) = records[i];
        store.SetCurrentElement(1);
        // Emptying the library first makes it hold just what this screen shows. Otherwise pictures
        // from an earlier call would stay, and the checks for dropped pictures would mean nothing.
        doc.Bitmaps().RemoveAll();
        doc.LoadScreenBitmaps();
        doc.TakeUndoSnapshot();
        store.SetChangePending(false);
        // Untouched() needs all three signs of a change to be clear: the pending flag, the
        // document's modified state and the canvas marks. They are reset only after the setup
        // steps, which may set them.
        EXPECT_TRUE(testing::SaveAsUnmodified(doc, folder.folder));
        view.canvasMarks = 0;
    }
    // Fills the library up to 100 pictures with ones no element shows.
    void FillLibrary()
    {
        // Call this after Screen(), which empties the library. Numbering from 5000 keeps the
        // fillers apart from U0000 and U0001: a screen showing two pictures gets 98 fillers, U5000
        // to U5097.
        for (int n = 5000; doc.Bitmaps().GetCount() < CBitmapLibrary::kMaxBitmaps; ++n)
            doc.Bitmaps().Add(StyleName('U', n), testing::Picture(8, 8));
    }
    // Find gives an index, so 0 is a hit and only a negative value means the picture is not there.
    bool Loaded(const std::string& name) const { return doc.Bitmaps().Find(name) >= 0; }
    const std::string& Record() const { return store.Element(1); }
    // Changed() and Untouched() are not opposites. A pick that sets the pending flag but forgets
    // to mark the canvas fails both, so a half-reported change is caught whichever one a test
    // expects.
    bool Changed() const { return store.ChangePending() && doc.Modified() && view.canvasMarks > 0; }
    bool Untouched() const { return !store.ChangePending() && !doc.Modified() && view.canvasMarks == 0; }
};

// --- Lamp styles ------------------------------------------------------------------

TEST(PanelStylePicks, LampStyleReplacesThePictureNoLampShowsAnyMore)
{
    struct Case {
        const char* name;
        bool otherLamp; // a second lamp shows L0001 in both states
        int state;
        const char* answer;
        StylePickResult result;
        const char* styles; // columns 16-23 afterwards
        bool l0, l1;        // L0000 and L0001 loaded afterwards
    };
    const Case cases[] = {
        {"the style it has already", false, 0, "L0000", StylePickResult::kUnchanged, "00000001", true, true},
        {"cancelled", false, 1, "", StylePickResult::kUnchanged, "00000001", true, true},
        {"state 1 to L0000 drops L0001", false, 1, "L0000", StylePickResult::kChanged, "00000000", true,
         false},
        {"another lamp still shows L0001", true, 1, "L0000", StylePickResult::kChanged, "00000000", true,
         true},
        {"state 0 to L0001 drops L0000", false, 0, "L0001", StylePickResult::kChanged, "00010001", false,
         true},
    };
    for (const auto& c : cases) {
        Picks p;
        std::vector<std::string> records = {Lamp("0000", "0001")};
        if (c.otherLamp)
            records.push_back(Lamp("0001", "0001"));
        // The edited lamp is the first record and so the current one. The second lamp only serves
        // to keep L0001 in use.
        p.Screen(records);
        p.chooser.answers = {c.answer};
        const LampStylePick pick = p.picks.OnLampStyle(c.state);
        EXPECT_EQ(pick.result, c.result) << c.name;
        EXPECT_EQ(p.Record().substr(16), c.styles) << c.name;
        // The returned name must match the record after the pick, also when nothing changed.
        // Cancelling for state 1 thus gives back the old L0001, read from column 20.
        EXPECT_EQ(pick.name, "L" + p.Record().substr(c.state == 0 ? 16 : 20, 4)) << c.name;
        EXPECT_EQ(p.Loaded("L0000"), c.l0) << c.name;
        EXPECT_EQ(p.Loaded("L0001"), c.l1) << c.name;
        EXPECT_TRUE(c.result == StylePickResult::kChanged ? p.Changed() : p.Untouched()) << c.name;
        // The dialog is opened exactly once, for lamp styles, even when the pick ends without a
        // change.
        EXPECT_EQ(p.chooser.asked, std::vector<StyleKind>{StyleKind::kLamp}) << c.name;
    }
}

// --- The limit of 100 styles ---------------------------------------------------------

TEST(PanelStylePicks, AHundredStylesRefuseANewOneAndTakeALoadedOne)
{
    enum class Pick {
        kLampState0,
        kKeyStyle,
        kKeyChoice,
        kAddBitmap
    };
    struct Case {
        const char* name;
        Pick pick;
        std::vector<std::string> records;
        const char* answer;
        StylePickResult result;
    };
    // The limit applies before the replaced picture is dropped. In the refused key style case
    // H0000 is shown by the edited key alone, so swapping it for H0002 would end at 100 again, yet
    // the pick is refused. A loaded style needs no new place and passes.
    const Case cases[] = {
        {"lamp: a loaded style",
         Pick::kLampState0,
         {Lamp("0000", "0001")},
         "L0001",
         StylePickResult::kChanged},
        {"lamp: a new style",
         Pick::kLampState0,
         {Lamp("0000", "0000")},
         "L0001",
         StylePickResult::kStyleLimit},
        {"key style: a loaded style",
         Pick::kKeyStyle,
         {KeyOn(3), KeyOn(0)},
         "H0001",
         StylePickResult::kChanged},
        {"key style: a new style", Pick::kKeyStyle, {KeyOn(3)}, "H0002", StylePickResult::kStyleLimit},
        {"key list: a key of a new style", Pick::kKeyChoice, {KeyOn(0)}, "", StylePickResult::kStyleLimit},
        {"picture: a new one", Pick::kAddBitmap, {StaticText("ab")}, "U0001", StylePickResult::kStyleLimit},
        {"picture: a loaded one",
         Pick::kAddBitmap,
         {StaticText("ab<i>U0001</i>")},
         "U0001",
         StylePickResult::kChanged},
    };
    for (const auto& c : cases) {
        Picks p;
        p.Screen(c.records);
        p.FillLibrary();
        p.chooser.answers = {c.answer};
        const std::string before = p.Record();
        // No case expects kUnchanged, so a case whose handler did not run would fail.
        StylePickResult result = StylePickResult::kUnchanged;
        switch (c.pick) {
        case Pick::kLampState0:
            result = p.picks.OnLampStyle(0).result;
            break;
        case Pick::kKeyStyle:
            result = p.picks.OnKeyStyle();
            break;
        case Pick::kKeyChoice: {
            const KeyPick pick = p.picks.OnKeyChoice(3); // key 3 shows H0000
            result = pick.result;
            // The refused pick reports the key the element still has, 0, and not the requested 3,
            // so the caller can put the list back to it.
            EXPECT_EQ(pick.key, 0) << c.name; // the list goes back
            break;
        }
        case Pick::kAddBitmap:
            result = p.picks.OnAddBitmap().result;
            break;
        }
        EXPECT_EQ(result, c.result) << c.name;
        if (c.result == StylePickResult::kStyleLimit) {
            // The user gets exactly one message per refusal; the successful picks below must show
            // none.
            EXPECT_EQ(p.view.messages, std::vector<std::string>{texts::kBitmapLimit}) << c.name;
            EXPECT_EQ(p.Record(), before) << c.name;
            EXPECT_EQ(p.doc.Bitmaps().GetCount(), CBitmapLibrary::kMaxBitmaps) << c.name;
            EXPECT_TRUE(p.Untouched()) << c.name;
        } else {
            EXPECT_TRUE(p.view.messages.empty()) << c.name;
        }
    }
    // The key style stays in the table when refused.
    Picks p;
    // The record comparison in the loop can't see this: a key's style lives in the display's table
    // and not in its record, so the table entry of key 3 has to be checked directly.
    p.Screen({KeyOn(3)});
    p.FillLibrary();
    p.chooser.answers = {"H0002"};
    p.picks.OnKeyStyle();
    EXPECT_EQ(p.store.Display().keyStyles[3], 0);
}

// --- Function keys ----------------------------------------------------------------

TEST(PanelStylePicks, KeyStyleChangesEveryKeyOnThatDisplayKey)
{
    Picks p;
    // Screen 2: a key on display key 3; screen 1: keys on display keys 3
    // and 0.
    p.doc.NewScreen();
    // The new screen is the current one here, so these two lines fill screen 2. Screen 1 must be
    // selected again before Screen() is called, or its records would replace these.
    p.store.SetElementCount(1);
    p.store.Element(1) = KeyOn(3);
    p.doc.SelectScreen(1);
    p.Screen({KeyOn(3), KeyOn(0)});
    // Both pictures must be loaded at the start, or the checks below that one is dropped and the
    // other kept would prove nothing.
    ASSERT_TRUE(p.Loaded("H0000"));
    ASSERT_TRUE(p.Loaded("H0001"));

    p.chooser.answers = {"H0002"};
    EXPECT_EQ(p.picks.OnKeyStyle(), StylePickResult::kChanged);
    EXPECT_EQ(p.store.Display().keyStyles[3], 2);
    EXPECT_TRUE(p.Loaded("H0002"));
    // Key 3 was the only one on this screen showing style 0, so H0000 goes. H0001 stays because
    // the second element is on display key 0, which has style 1.
    EXPECT_FALSE(p.Loaded("H0000"));
    EXPECT_TRUE(p.Loaded("H0001"));
    EXPECT_EQ(p.Record(), KeyOn(3)); // the element keeps its key
    EXPECT_TRUE(p.Changed());
    EXPECT_EQ(p.chooser.asked, std::vector<StyleKind>{StyleKind::kFunctionKey});

    // The same style again: nothing.
    p.Screen({KeyOn(3), KeyOn(0)});
    p.chooser.answers = {"H0002"};
    EXPECT_EQ(p.picks.OnKeyStyle(), StylePickResult::kUnchanged);
    EXPECT_TRUE(p.Untouched());

    // The other screen's key shows the new style too.
    p.doc.SelectScreen(2);
    // Screen 2 was never edited. Its key follows because the style is looked up through display
    // key 3, whose entry is now 2.
    EXPECT_TRUE(p.doc.IsStyleUsedInScreen(1, "0002"));
    EXPECT_TRUE(p.Loaded("H0002"));
    // Selecting a screen leaves only its own pictures of these styles: screen 2 has no key on
    // display key 0, so H0001 is gone.
    EXPECT_FALSE(p.Loaded("H0001"));
}

TEST(PanelStylePicks, KeyStyleKeepsAPictureAnotherKeyStillShows)
{
    // Display keys 1 and 2 both show H0002.
    Picks p;
    // Two display keys share one style here, so the pick must change entry 1 alone and must look
    // for other users of H0002 before dropping it.
    p.Screen({KeyOn(1), KeyOn(2)});
    p.chooser.answers = {"H0000"};
    EXPECT_EQ(p.picks.OnKeyStyle(), StylePickResult::kChanged);
    EXPECT_EQ(p.store.Display().keyStyles[1], 0);
    EXPECT_EQ(p.store.Display().keyStyles[2], 2);
    EXPECT_TRUE(p.Loaded("H0000"));
    EXPECT_TRUE(p.Loaded("H0002"));
}

TEST(PanelStylePicks, KeyListMovesTheElementToAnotherDisplayKey)
{
    struct Case {
        const char* name;
        std::vector<std::string> records;
        int key;
        StylePickResult result;
        const char* keyColumns;
        std::vector<const char*> loaded, dropped;
    };
    // Choosing from the list rewrites the element's key columns and leaves the style table alone.
    // From key 0 to key 3 the shown style goes from 1 to 0, so H0000 comes in and H0001 goes. From
    // key 1 to key 2 the style is 2 both times: the record changes, but H0002 must survive being
    // both old and new.
    const Case cases[] = {
        {"to key 3", {KeyOn(0)}, 3, StylePickResult::kChanged, "0003", {"H0000"}, {"H0001"}},
        {"another key still shows the old style",
         {KeyOn(0), KeyOn(0)},
         3,
         StylePickResult::kChanged,
         "0003",
         {"H0000", "H0001"},
         {}},
        {"the key it has", {KeyOn(2)}, 2, StylePickResult::kUnchanged, "0002", {"H0002"}, {}},
        {"a key of the same style", {KeyOn(1)}, 2, StylePickResult::kChanged, "0002", {"H0002"}, {}},
    };
    for (const auto& c : cases) {
        Picks p;
        p.Screen(c.records);
        const KeyPick pick = p.picks.OnKeyChoice(c.key);
        EXPECT_EQ(pick.result, c.result) << c.name;
        EXPECT_EQ(pick.key, c.key) << c.name;
        EXPECT_EQ(p.Record().substr(11, 4), c.keyColumns) << c.name;
        for (const char* name : c.loaded)
            EXPECT_TRUE(p.Loaded(name)) << c.name << " " << name;
        for (const char* name : c.dropped)
            EXPECT_FALSE(p.Loaded(name)) << c.name << " " << name;
        EXPECT_EQ(p.Changed(), c.result == StylePickResult::kChanged) << c.name;
        // The key list decides the pick by itself, so no style dialog may open.
        EXPECT_TRUE(p.chooser.asked.empty()) << c.name;
    }
    Picks p;
    p.Screen({KeyOn(0)});
    EXPECT_THROW(p.picks.OnKeyChoice(4), std::out_of_range); // LCD1 has 4 keys
    p.Screen({Lamp("0000", "0001")});
    // std::out_of_range derives from std::logic_error, so this check would accept either, while
    // the one for key 4 insists on the narrower type.
    EXPECT_THROW(p.picks.OnKeyChoice(1), std::logic_error);
}

// --- Pictures in texts ----------------------------------------------------------------

TEST(PanelStylePicks, PictureTagIsAddedOnlyWhenItFitsWhole)
{
    const std::string tag = "<i>U0001</i>"; // 12 bytes
    struct Case {
        const char* name;
        std::string text;
        StylePickResult result;
    };
    // The limit is 128 bytes for text and tag together. 116 + 12 gives 128 and fits, 117 + 12
    // gives 129 and is refused whole. The double-byte case reaches 116 with 58 characters, which
    // shows that bytes are counted.
    const Case cases[] = {
        {"short text", "ab", StylePickResult::kChanged},
        {"exactly 128 bytes with the tag", std::string(116, 'a'), StylePickResult::kChanged},
        {"double-byte text, exactly 128",
         [] {
             std::string t;
             for (int i = 0; i < 58; ++i)
                 t += kHan;
             return t;
         }(),
         StylePickResult::kChanged},
        // Cutting to 128 bytes would leave "<i>U000" in the text.
        {"one byte too long", std::string(117, 'a'), StylePickResult::kTextFull},
        {"full text", std::string(128, 'a'), StylePickResult::kTextFull},
    };
    for (const auto& c : cases) {
        Picks p;
        p.Screen({StaticText(c.text)});
        const std::string before = p.Record();
        p.chooser.answers = {"U0001"};
        const BitmapTagPick pick = p.picks.OnAddBitmap();
        EXPECT_EQ(pick.result, c.result) << c.name;
        // A static text has no state rows, so the row is -1 for refusals as well as successes.
        EXPECT_EQ(pick.row, -1) << c.name;
        if (c.result == StylePickResult::kChanged) {
            const std::string text = c.text + tag;
            EXPECT_EQ(pick.text, text) << c.name;
            EXPECT_EQ(p.Record(), StaticText(text)) << c.name;
            EXPECT_TRUE(p.Loaded("U0001")) << c.name;
            EXPECT_TRUE(p.Changed()) << c.name;
        } else {
            EXPECT_EQ(p.Record(), before) << c.name;
            // A refused tag must not leave its picture in the library, where it would take one of
            // the 100 places without being shown.
            EXPECT_FALSE(p.Loaded("U0001")) << c.name;
            EXPECT_TRUE(p.Untouched()) << c.name;
        }
        // The dialog is asked even when the text is already full, because the fit is judged after
        // the answer.
        EXPECT_EQ(p.chooser.asked, std::vector<StyleKind>{StyleKind::kUser}) << c.name;
    }
}

TEST(PanelStylePicks, PictureGoesIntoTheRememberedStateRow)
{
    // Row 7 has 120 bytes, so a 12-byte tag would make 132 and be refused. The empty rows check
    // that the length and text pairs stay in step.
    const std::vector<std::string> states = {"s0", "s1", "", "s3", "", "", "", std::string(120, 'x')};
    struct Case {
        const char* name;
        std::vector<int> focusRows; // current rows as the list lost the focus
        int row;
        StylePickResult result;
    };
    const Case cases[] = {
        {"row 0 before the list had one", {}, 0, StylePickResult::kChanged},
        {"the row current when the list lost the focus", {3}, 3, StylePickResult::kChanged},
        {"no current row keeps the one before", {2, -1}, 2, StylePickResult::kChanged},
        {"a full state text", {7}, 7, StylePickResult::kTextFull},
    };
    for (const auto& c : cases) {
        Picks p;
        p.Screen({DynamicText(states)});
        // The row has to be remembered when the list loses the focus, before the picture is added.
        // A value of -1 means no current row and leaves the remembered one alone, so 2 followed by
        // -1 still gives 2.
        for (int row : c.focusRows)
            p.picks.OnStateListKillFocus(row);
        EXPECT_EQ(p.picks.RememberedRow(), c.row) << c.name;
        p.chooser.answers = {"U0000"};
        const BitmapTagPick pick = p.picks.OnAddBitmap();
        EXPECT_EQ(pick.result, c.result) << c.name;
        EXPECT_EQ(pick.row, c.row) << c.name;
        std::vector<std::string> expected = states;
        if (c.result == StylePickResult::kChanged) {
            expected[static_cast<std::size_t>(c.row)] += "<i>U0000</i>";
            EXPECT_EQ(pick.text, expected[static_cast<std::size_t>(c.row)]) << c.name;
            EXPECT_TRUE(p.Loaded("U0000")) << c.name;
        }
        // Comparing the whole record also proves that no other state was touched and that a
        // refusal wrote nothing.
        EXPECT_EQ(p.Record(), DynamicText(expected)) << c.name;
    }
    Picks p;
    // The rows run from 0 to 7, so 8 is the first one past the end. Only -1 is accepted outside
    // that range.
    EXPECT_THROW(p.picks.OnStateListKillFocus(8), std::out_of_range);
}

// A style dialog whose event loop commits the text the user was still typing
// before the dialog answers.
class CommittingChooser : public StyleChooser {
public:
    CommittingChooser(std::function<void()> meanwhile, std::string answer)
        : meanwhile_(std::move(meanwhile)), answer_(std::move(answer))
    {}
    std::string ChooseStyle(StyleKind) override
    {
        // The edit has to happen before the answer is returned: it stands for a change to the
        // document while the caller is waiting inside ChooseStyle.
        meanwhile_();
        return answer_;
    }

private:
    std::function<void()> meanwhile_;
    std::string answer_;
};

TEST(PanelStylePicks, PictureFollowsATextCommittedWhileTheDialogWasOpen)
{
    struct Case {
        const char* name;
        std::string record;
        std::function<void(CVyraDoc&)> commit;
        std::string expected;
    };
    // The tag must be added to the text as it is after the dialog. If the pick used a copy taken
    // before, "ab" plus the tag would overwrite the committed "abc" and lose the c.
    const Case cases[] = {
        {"static text", StaticText("ab"), [](CVyraDoc& doc) { doc.SetStaticText("abc"); },
         StaticText("abc<i>U0001</i>")},
        {"state text", DynamicText({"A0", "s1", "", "", "", "", "", ""}),
         [](CVyraDoc& doc) { doc.SetStateText(0, "AB"); },
         DynamicText({"AB<i>U0001</i>", "s1", "", "", "", "", "", ""})},
    };
    for (const Case& c : cases) {
        Picks p;
        p.Screen({c.record});
        CommittingChooser chooser([&] { c.commit(p.doc); }, "U0001");
        // A second set of picks over the same document, because the one in the fixture is tied to
        // the queued chooser. It has no remembered row yet, so the state text case writes to row
        // 0.
        PanelStylePicks picks(p.doc, chooser);
        const BitmapTagPick pick = picks.OnAddBitmap();
        EXPECT_EQ(pick.result, StylePickResult::kChanged) << c.name;
        EXPECT_EQ(p.Record(), c.expected) << c.name;
        EXPECT_TRUE(p.Loaded("U0001")) << c.name;
    }
}

TEST(PanelStylePicks, NothingChosenOrNothingToPick)
{
    Picks p;
    p.Screen({StaticText("ab")});
    // No answer was queued, which here counts as cancelling: the pick reports no change and leaves
    // the flags clear.
    EXPECT_EQ(p.picks.OnAddBitmap().result, StylePickResult::kUnchanged); // the dialog was cancelled
    EXPECT_EQ(p.Record(), StaticText("ab"));
    EXPECT_TRUE(p.Untouched());

    // A vector-font text holds no pictures; the button is disabled then.
    p.Screen({StaticText("ab", '8')});
    EXPECT_THROW(p.picks.OnAddBitmap(), std::logic_error);
    // A name of another library is the chooser's fault.
    p.Screen({StaticText("ab")});
    p.chooser.answers = {"L0001"};
    // The picture button asks for a user picture, so an answer starting with L is rejected with an
    // exception and not treated as a cancel.
    EXPECT_THROW(p.picks.OnAddBitmap(), std::logic_error);
    p.Screen({KeyOn(0)});
    EXPECT_THROW(p.picks.OnLampStyle(0), std::logic_error);
    EXPECT_THROW(p.picks.OnAddBitmap(), std::logic_error);
    // Element 0 means that none is current. The screen still holds a function key, so the throw
    // comes from the missing selection and not from the element's type.
    p.store.SetCurrentElement(0);
    EXPECT_THROW(p.picks.OnKeyStyle(), std::logic_error);
}

} // namespace
} // namespace vyra
