// The document's operations on the current screen: new elements, sizes and
// bitmaps, text setters, undo, clipboard, selection, stacking, alignment and
// arrow-key moves.

#include "screeneditor/CVyraDoc.h"

#include "screeneditor/RecordText.h"

#include "screeneditor/tests/RecordingView.h"
#include "screeneditor/tests/VyraTestFolder.h"

#include <gtest/gtest.h>

namespace vyra {
namespace {

const std::string kHan = "\xb0\xa1"; // a GB2312 character

// A document on the first display and device record, holding one empty screen. The view is
// declared before the document, which keeps a pointer to it, and so outlives it.
struct Doc {
    testing::VyraFolder folder;
    RecordingView view;
    CVyraDoc doc{folder.folder, &view};
    CScreenStore& store = doc.Store();

    Doc()
    {
        doc.DecodeDisplayRecord(folder.displays[0]);
        doc.DecodeDeviceRecord(folder.devices[0]);
        doc.FindFirstVariables();
    }
    // Elements of kind 0 at the given x dots, all unselected.
    void Statics(std::initializer_list<int> xs)
    {
        for (int x : xs)
            doc.AddElement(0, static_cast<float>(x) * store.Display().scale, 0);
        doc.SelectNone();
    }
    // Selection is kept twice, as the first character of each record and as a count in the store,
    // and both have to agree. Starting from SelectNone makes the count right. The current element
    // is not touched, so tests that depend on it set it themselves.
    void Select(std::initializer_list<int> elements)
    {
        doc.SelectNone();
        for (int i : elements) {
            store.Element(i)[0] = '1';
            store.SetSelectedCount(store.SelectedCount() + 1);
        }
    }
    // Lists the x fields, four hex digits at column 3, in stacking order. With a different x for
    // each element this tells which element went where.
    std::vector<int> Order() const
    {
        std::vector<int> xs;
        for (int i = 1; i <= store.ElementCount(); ++i)
            xs.push_back(static_cast<int>(HexField(store.Element(i), 3, 4)));
        return xs;
    }
};

// At 2.25 pixels a dot, 20.25 and 9.0 pixels become x 0009 and y 0004. The x of 9 is off the grid
// of 4 dots, so AddElement does not snap. The leading 1 is the selection flag of the new element.
TEST(CVyraDoc, NewElementsTakeTheirDefaultResources)
{
    struct Case {
        int kind;
        std::string record;
    };
    const std::string three = "00000003";
    // In kind 1 the fourteen zeros are seven empty state texts, each only a length of two digits,
    // after the default text of state 0.
    const Case cases[] = {
        {0, "10000090004000081008\xbe\xb2\xcc\xac\xce\xc4\xd7\xd6"},
        {1, "1010009000400008100000508\xb6\xaf\xcc\xac\xce\xc4\xd7\xd6" + std::string(14, '0')},
        {2, "10200090004000081000005150000000" + three + three + three + three},
        {3, "1030009000400000000000000000000000010"},
        {4, "104000900040000000000001"},
        {5, "1050009000400100030000005"
            "10" +
                three + three},
        {6, "1060009000400600030000005"
            "10" +
                three + three + "00140005"},
    };
    for (const auto& c : cases) {
        Doc d;
        d.doc.AddElement(c.kind, 20.25f, 9.0f);
        EXPECT_EQ(d.store.Element(1), c.record) << c.kind;
        EXPECT_EQ(d.store.CurrentElement(), 1);
        EXPECT_EQ(d.store.SelectedCount(), 1);
        EXPECT_EQ(d.view.kind, c.kind);
        EXPECT_EQ(d.view.tool, 7);
        EXPECT_TRUE(d.doc.Modified());
    }
    // These two check the lengths of the literals in the table itself: a key record is 37
    // characters and a trend record 51.
    EXPECT_EQ(cases[3].record.size(), 37u);
    EXPECT_EQ(cases[6].record.size(), 51u);
}

// Positions go down to a multiple of 9 pixels, which is 4 dots: 20 becomes 18. If the element
// would then pass the far edge it is pulled back: 300 with width 144 becomes 432 - 144 = 288.
// Below zero gives 0.
TEST(CVyraDoc, SnapKeepsElementsOnTheGridAndInsideTheCanvas)
{
    Doc d;
    EXPECT_EQ(d.doc.SnapX(20.0f, 36), 18.0f);
    EXPECT_EQ(d.doc.SnapX(300.0f, 144), 288.0f);
    EXPECT_EQ(d.doc.SnapX(-3.0f, 10), 0.0f);
    EXPECT_EQ(d.doc.SnapX(500.0f, 500), 495.0f); // larger than the canvas: snapped only
    // 140 snaps to 135, but 135 + 36 is too far down; 108 puts the bottom edge at 144.
    EXPECT_EQ(d.doc.SnapY(140.0f, 36), 108.0f);
}

// Sizes are summed in dots, multiplied by 2.25 and rounded up to a multiple of 9 pixels. The text
// with the bitmap has three characters of 8 dots and a picture of 10, so 34 dots or 76.5 pixels,
// which gives 81.
TEST(CVyraDoc, ElementSizes)
{
    Doc d;
    d.doc.ReadStyleEntry(2, 0);
    const std::string tagged = "ab<i>U0000</i>c";
    // The fourteen zeros cover everything before the character width: flag, kind, x, y and three
    // more digits. The text length is written in two hex digits, so the text must stay below 256
    // bytes.
    auto staticRecord = [](const std::string& text, int cw, int ch) {
        return "00000000000000" + Hex2(static_cast<unsigned>(cw)) + Hex2(static_cast<unsigned>(ch)) +
               Hex2(static_cast<unsigned>(text.size())) + text;
    };
    // Digits, decimals and mode are the single hex digits at columns 24 to 26; the zeros after
    // them fill the record up to 64 characters.
    auto display = [](int digits, int decimals, int mode) {
        return std::string("0"
                           "02"
                           "0000"
                           "0000"
                           "0"
                           "00"
                           "08"
                           "10"
                           "0"
                           "0000"
                           "1") +
               Hex1(static_cast<unsigned>(digits)) + Hex1(static_cast<unsigned>(decimals)) +
               Hex1(static_cast<unsigned>(mode)) + std::string(37, '0');
    };
    // Without the bitmap in the library it counts 16 dots.
    EXPECT_EQ(d.doc.GetElementWidth(staticRecord(tagged, 8, 16)), 90.0f);
    d.doc.Bitmaps().Add("U0000", d.doc.ReadStyleEntry(2, 0)); // 10 x 20
    d.doc.Bitmaps().Add("U0001", d.doc.ReadStyleEntry(2, 1)); // 8 x 8
    struct Case {
        const char* name;
        std::string record;
        float width, height;
    };
    // A picture and characters on one line take the greater height: 20 dots against 16 gives 45
    // pixels. With characters 8 dots wide, the decimal display counts five of them (90 pixels) and
    // HEX/BCD four (72). The lamp takes the wider of its two styles: 18 dots are 40.5 pixels,
    // rounded up to 45.
    const Case cases[] = {
        {"text with a bitmap", staticRecord(tagged, 8, 16), 81.0f, 45.0f},
        {"empty text is one character", staticRecord("", 6, 10), 18.0f, 27.0f},
        {"bitmaps only: as high as the bitmap", staticRecord("<i>U0001</i><i>U0001</i>", 8, 16), 36.0f,
         18.0f},
        {"a character keeps the character height", staticRecord("<i>U0001</i>x", 8, 16), 36.0f, 36.0f},
        {"a closing tag without an opening one is characters", staticRecord("a</i>b", 4, 4), 54.0f, 9.0f},
        {"3 digits, 3 decimals, decimal", display(3, 3, 0), 90.0f, 36.0f},
        {"3 digits, 3 decimals, HEX/BCD", display(3, 3, 1), 72.0f, 36.0f},
        {"lamp of styles 12 and 18 wide", "004000000000000000000001", 45.0f, 27.0f},
        {"bar graph", "0050000000000100030" + std::string(24, '0'), 36.0f, 108.0f},
    };
    for (const auto& c : cases) {
        // The record goes into the store because LoadScreenBitmaps works from the screen's
        // elements; without it the lamp's pictures would not be there to measure. The size
        // functions themselves take the record as an argument.
        d.store.Element(1) = c.record;
        d.store.SetElementCount(1);
        d.doc.LoadScreenBitmaps();
        EXPECT_EQ(d.doc.GetElementWidth(c.record), c.width) << c.name;
        EXPECT_EQ(d.doc.GetElementHeight(c.record), c.height) << c.name;
    }
    // x 0010 and y 0020 are 16 and 32 dots, so 36 and 72 pixels. Right and bottom add the size of
    // 36 by 108.
    const auto rect = d.doc.GetElementRect("0050010002000100030" + std::string(24, '0'));
    EXPECT_EQ(rect.left, 36);
    EXPECT_EQ(rect.top, 72);
    EXPECT_EQ(rect.right, 72);
    EXPECT_EQ(rect.bottom, 180);
}

TEST(CVyraDoc, TagPredicates)
{
    struct Case {
        const char* text;
        bool bitmapOnly, hasTag;
    };
    // An empty text is not bitmap-only, although it has no characters. A tag counts only when its
    // opening comes before its closing: in the fifth row the text starts with a closing tag, and
    // the complete tag after it does not help.
    const Case cases[] = {
        {"", false, false},         {"<i>U0001</i><i>U0002</i>", true, true}, {"x<i>U0001</i>", false, true},
        {"<i>U0001", false, false}, {"</i><i>U0001</i>", false, false},       {"plain", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CVyraDoc::IsBitmapOnlyText(c.text), c.bitmapOnly) << c.text;
        EXPECT_EQ(CVyraDoc::HasBitmapTag(c.text), c.hasTag) << c.text;
    }
}

// The first argument of IsStyleUsedInScreen picks the library: 0 for names in L, 1 for H and 2 for
// U. The elements are the lamp at 1, the key at 2 and the static text at 3, which stays current
// for the SetStaticText calls.
TEST(CVyraDoc, ScreenBitmapsFollowTheElements)
{
    Doc d;
    d.doc.AddElement(4, 0, 0); // lamp: L0000 and L0001
    d.doc.AddElement(3, 0, 0); // key 0: style 1 -> H0001
    d.doc.AddElement(0, 0, 0);
    d.doc.SetStaticText("a<i>U0000</i>");
    d.doc.LoadScreenBitmaps();
    for (const char* name : {"L0000", "L0001", "H0001", "U0000"})
        EXPECT_GE(d.doc.Bitmaps().Find(name), 0) << name;
    EXPECT_TRUE(d.doc.IsStyleUsedInScreen(2, "0000"));
    EXPECT_TRUE(d.doc.IsStyleUsedInScreen(0, "0001"));
    EXPECT_TRUE(d.doc.IsStyleUsedInScreen(1, "0001"));
    EXPECT_FALSE(d.doc.IsStyleUsedInScreen(1, "0000"));
    EXPECT_TRUE(d.doc.CurrentElementHasBitmaps());

    // A text edit drops the picture nothing shows any more and loads the new one.
    d.doc.SetStaticText("<i>U0001</i>");
    EXPECT_EQ(d.doc.Bitmaps().Find("U0000"), -1);
    EXPECT_GE(d.doc.Bitmaps().Find("U0001"), 0);

    // Pruning compares only the digits for keys and lamps: the lamp's 0000
    // keeps H0000 and U0000, the key's style 1 keeps U0001 though no text
    // names it any more; L0005 goes.
    d.store.Element(3) = d.store.Element(3).substr(0, 18) + "00";
    // Only the names matter for pruning, so the three share one picture.
    for (const char* name : {"H0000", "U0000", "L0005"})
        d.doc.Bitmaps().Add(name, d.doc.ReadStyleEntry(1, 0));
    d.doc.RemoveUnusedBitmaps();
    for (const char* name : {"H0000", "U0000", "U0001", "L0000", "L0001", "H0001"})
        EXPECT_GE(d.doc.Bitmaps().Find(name), 0) << name;
    EXPECT_EQ(d.doc.Bitmaps().Find("L0005"), -1);
    // The six names above and nothing else.
    EXPECT_EQ(d.doc.Bitmaps().GetCount(), 6u);

    // Entries past a count read empty; a missing library is reported.
    EXPECT_EQ(d.doc.ReadStyleEntry(2, 2), "");
    std::filesystem::remove(d.folder.temp.File("user.lib"));
    EXPECT_EQ(d.doc.ReadStyleEntry(2, 0), "");
    // One error in all: the read past the count was silent, and only the missing file was
    // reported.
    EXPECT_EQ(d.view.fileErrors.size(), 1u);
}

// A limit that falls inside a two-byte character drops the whole character. Static text holds 128
// bytes (0x80): 65 double bytes are cut to 64, and with a single byte in front 1 + 63 * 2 = 127
// (0x7f) fit.
TEST(CVyraDoc, TextSettersCutAtWholeCharacters)
{
    Doc d;
    d.doc.AddElement(0, 0, 0);
    std::string doubleBytes;
    for (int i = 0; i < 65; ++i)
        doubleBytes += kHan;
    d.doc.SetStaticText(doubleBytes); // 130 bytes
    EXPECT_EQ(d.store.Element(1).substr(18, 2), "80");
    d.doc.SetStaticText("x" + doubleBytes);
    EXPECT_EQ(d.store.Element(1).substr(18, 2), "7f");

    d.doc.AddElement(1, 0, 0);
    // State 3 is set before state 0, so the second call has to move a text that follows it. From
    // column 23 the record holds eight states, each a two-digit length and its bytes: 04zero, two
    // empty ones, 05third and four empty ones.
    d.doc.SetStateText(3, "third");
    d.doc.SetStateText(0, "zero");
    const auto& r = d.store.Element(2);
    EXPECT_EQ(r.substr(23), "04zero000005third00000000");

    // A description holds 65 bytes. After 65 letters there is no room for the character; after 64
    // it would need 66, so both of its bytes go and 0x40 remain.
    d.doc.SetScreenDescription(std::string(65, 'd') + kHan);
    EXPECT_EQ(d.store.Header().substr(6, 2), "41");
    d.doc.SetScreenDescription(std::string(64, 'd') + kHan);
    EXPECT_EQ(d.store.Header().substr(6, 2), "40");
    // An empty description is replaced by the default text of 8 bytes.
    d.doc.SetScreenDescription("");
    EXPECT_EQ(d.store.Header().substr(6), "08\xbb\xad\xc3\xe6\xc3\xe8\xca\xf6");
    // Only the current screen's row shows the new description: the lists
    // are not refilled under the field being typed in.
    EXPECT_EQ(d.view.screenRowFills, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(d.view.screenListFills, 0);
}

// A snapshot is taken after each edit, so the newest one is the present state and the first Undo
// goes to the one before it.
TEST(CVyraDoc, UndoRing)
{
    Doc d;
    auto edit = [&](int x) {
        d.doc.AddElement(0, static_cast<float>(x), 0);
        d.doc.TakeUndoSnapshot();
    };
    d.store.ResetUndo();
    d.doc.UpdateCommandStates();
    EXPECT_FALSE(d.doc.Commands().IsOn(CmdState::kUndo));
    for (int i = 1; i <= 11; ++i)
        edit(i * 9);
    // Counts only the calls that change the number of elements. Ten states are kept, those with 2
    // to 11 elements, so nine undos work and the tenth does nothing. Redo goes back over the same
    // nine steps.
    int undos = 0;
    for (int i = 0; i < 10; ++i) {
        const int before = d.store.ElementCount();
        d.doc.Undo();
        undos += d.store.ElementCount() != before;
    }
    EXPECT_EQ(undos, 9);
    EXPECT_EQ(d.store.ElementCount(), 2);
    int redos = 0;
    for (int i = 0; i < 10; ++i) {
        const int before = d.store.ElementCount();
        d.doc.Redo();
        redos += d.store.ElementCount() != before;
    }
    EXPECT_EQ(redos, 9);
    EXPECT_EQ(d.store.ElementCount(), 11);

    // Three edits, one undo, a new edit: one undo step is left.
    Doc e;
    e.store.ResetUndo();
    for (int i = 0; i < 3; ++i) {
        e.doc.AddElement(0, 0, 0);
        e.doc.TakeUndoSnapshot();
    }
    // Undo goes from 3 elements to 2, and the new edit makes 3 again. That edit ends redo and also
    // cuts off the older steps: the first undo after it gives 2, and the second does not reach 1.
    e.doc.Undo();
    e.doc.AddElement(1, 0, 0);
    e.doc.TakeUndoSnapshot();
    e.doc.UpdateCommandStates();
    EXPECT_FALSE(e.doc.Commands().IsOn(CmdState::kRedo));
    e.doc.Undo();
    EXPECT_EQ(e.store.ElementCount(), 2);
    e.doc.Undo();
    EXPECT_EQ(e.store.ElementCount(), 2);
}

// Copying and selecting write selection flags into the records but do not mark the project
// modified; deleting does.
TEST(CVyraDoc, ClipboardAndSelection)
{
    Doc d;
    d.Statics({1, 2, 3, 4, 5});
    // Adding the elements modified the project, so it is saved first to make the check of Modified
    // mean something.
    ASSERT_TRUE(testing::SaveAsUnmodified(d.doc, d.folder.folder));
    d.Select({2, 4});
    d.doc.CopySelected();
    d.doc.SelectAll();
    EXPECT_FALSE(d.doc.Modified());
    EXPECT_EQ(d.store.ClipboardCount(), 2);
    d.Select({2, 4});
    d.doc.DeleteSelected();
    EXPECT_EQ(d.Order(), (std::vector<int>{1, 3, 5}));
    EXPECT_TRUE(d.doc.Modified());
    d.doc.Paste();
    d.doc.Paste();
    // The clipboard outlives the deletion and can be pasted repeatedly. Pasted elements go to the
    // end, in front of the others. Each paste moves the selection to its own elements, so after
    // the second one elements 4 and 5 are unselected, and 6 and 7 are selected with 7 current.
    EXPECT_EQ(d.Order(), (std::vector<int>{1, 3, 5, 2, 4, 2, 4}));
    EXPECT_EQ(d.store.SelectedCount(), 2);
    EXPECT_EQ(d.store.Element(4)[0], '0');
    EXPECT_EQ(d.store.Element(7)[0], '1');
    EXPECT_EQ(d.store.CurrentElement(), 7);
    d.doc.UpdateCommandStates();
    EXPECT_TRUE(d.doc.Commands().IsOn(CmdState::kSelectAll));
    EXPECT_TRUE(d.doc.Commands().IsOn(CmdState::kAlignLeft));
    d.doc.SelectAll();
    d.doc.UpdateCommandStates();
    // With everything selected there is nothing left to select and nothing to be brought in front
    // of.
    EXPECT_FALSE(d.doc.Commands().IsOn(CmdState::kSelectAll));
    EXPECT_FALSE(d.doc.Commands().IsOn(CmdState::kBringToFront));

    // Paste stops at 255 elements.
    Doc full;
    full.Statics({1, 2, 3, 4, 5, 6, 7, 8});
    full.doc.SelectAll();
    full.doc.CopySelected();
    while (full.store.ElementCount() < 250)
        full.doc.AddElement(0, 0, 0);
    // Five of the eight copied elements fit between 250 and 255, and the rest are dropped with a
    // message. The next paste adds none and gives a different message; four bytes are enough to
    // tell the two apart.
    full.doc.Paste();
    EXPECT_EQ(full.store.ElementCount(), 255);
    ASSERT_EQ(full.view.messages.size(), 1u);
    EXPECT_EQ(full.view.messages[0].substr(0, 4), "\xb2\xbf\xb7\xd6");
    full.doc.Paste();
    EXPECT_EQ(full.store.ElementCount(), 255);
    ASSERT_EQ(full.view.messages.size(), 2u);
    EXPECT_EQ(full.view.messages[1].substr(0, 4), "\xce\xde\xb7\xa8");
}

// The end of the element list is the front. Selected elements keep their order among themselves:
// to front takes 2 and 4 out of 1 2 3 4 5 and appends them, while forward lets each pass one
// neighbour.
TEST(CVyraDoc, Restacking)
{
    struct Case {
        const char* name;
        void (CVyraDoc::*command)();
        std::vector<int> order;
        int current; // where element 4, current before, is now
    };
    const Case cases[] = {
        {"to front", &CVyraDoc::BringToFront, {1, 3, 5, 2, 4}, 5},
        {"to back", &CVyraDoc::SendToBack, {2, 4, 1, 3, 5}, 2},
        {"forward", &CVyraDoc::BringForward, {1, 3, 2, 5, 4}, 5},
        {"backward", &CVyraDoc::SendBackward, {2, 1, 4, 3, 5}, 3},
    };
    for (const auto& c : cases) {
        Doc d;
        d.Statics({1, 2, 3, 4, 5});
        d.Select({2, 4});
        // Select leaves the current element alone, so it is set here; the view is expected to hear
        // once where that element went.
        d.store.SetCurrentElement(4);
        (d.doc.*c.command)();
        EXPECT_EQ(d.Order(), c.order) << c.name;
        EXPECT_TRUE(d.doc.Modified()) << c.name;
        // The panel showing element 4 is told where it went.
        EXPECT_EQ(d.view.followed, (std::vector<std::pair<int, int>>{{4, c.current}})) << c.name;
    }
    // Elements 4 and 5 are at the front already. A restack that moves nothing must neither mark
    // the project modified nor notify the view.
    for (auto command : {&CVyraDoc::BringForward, &CVyraDoc::BringToFront}) {
        Doc d;
        d.Statics({1, 2, 3, 4, 5});
        d.Select({4, 5});
        ASSERT_TRUE(testing::SaveAsUnmodified(d.doc, d.folder.folder));
        (d.doc.*command)();
        EXPECT_EQ(d.Order(), (std::vector<int>{1, 2, 3, 4, 5}));
        EXPECT_FALSE(d.doc.Modified());
        EXPECT_TRUE(d.view.followed.empty());
    }
}

TEST(CVyraDoc, AlignmentAndArrowMoves)
{
    Doc d;
    d.Statics({5, 9});
    d.Select({1, 2});
    const std::string first = d.store.Element(1);
    d.doc.AlignLeft();
    EXPECT_EQ(d.Order(), (std::vector<int>{5, 5}));
    // The leftmost element keeps its whole record, selection flag included.
    EXPECT_EQ(d.store.Element(1), first);

    Doc zero;
    // The leftmost element comes last and lies at 0, so 0 has to be taken as a real edge and not
    // as no value.
    zero.Statics({5, 9, 0});
    zero.Select({1, 2, 3});
    zero.doc.AlignLeft();
    EXPECT_EQ(zero.Order(), (std::vector<int>{0, 0, 0}));

    // Right alignment: a bar graph touching the right edge stays; the
    // others align on the right edge of the selection.
    Doc right;
    right.doc.AddElement(5, 0, 0);   // 16 dots wide
    right.doc.AddElement(5, 396, 0); // at 176 dots: right edge 432 pixels
    right.doc.AddElement(5, 90, 0);  // at 40
    right.Select({1, 2, 3});
    // 00b0 is 176 dots. The graph is 16 dots wide, so its right edge is 192 dots or 432 pixels;
    // the others, equally wide, get the same x.
    right.store.Element(2).replace(3, 4, "00b0");
    right.doc.AlignRight();
    EXPECT_EQ(right.Order(), (std::vector<int>{176, 176, 176}));

    Doc move;
    move.Statics({5});
    move.Select({1});
    // An arrow step goes to the next multiple of 4 dots, not by a fixed distance: 5 becomes 8,
    // then 8 becomes 12. The view gets the new x in dots.
    EXPECT_TRUE(move.doc.MoveSelectionX(1));
    EXPECT_EQ(move.Order(), std::vector<int>{8});
    EXPECT_EQ(move.view.position, (std::pair<bool, int>{true, 8}));
    EXPECT_TRUE(move.doc.MoveSelectionX(1));
    EXPECT_EQ(move.Order(), std::vector<int>{12});
    move.store.Element(1).replace(3, 4, "0080"); // 128 dots: 288 + 144 pixels reach 432
    // An element that touches the right edge cannot go further, and the false result says that
    // nothing moved.
    EXPECT_FALSE(move.doc.MoveSelectionX(1));
    move.doc.SelectNone();
    EXPECT_FALSE(move.doc.MoveSelectionY(1));
}

// With nothing selected the edges are 30000 for left and top and 0 for right and bottom, so left
// lies beyond right. Callers have to check for a selection before they compute with them.
TEST(CVyraDoc, SelectionEdgesOfNothing)
{
    Doc d;
    d.Statics({5});
    EXPECT_EQ(d.doc.GetSelectionLeft(), 30000.0f);
    EXPECT_EQ(d.doc.GetSelectionTop(), 30000.0f);
    EXPECT_EQ(d.doc.GetSelectionRight(), 0.0f);
    EXPECT_EQ(d.doc.GetSelectionBottom(), 0.0f);
    d.Select({1});
    // 5 dots are 11.25 pixels, and the edges are not snapped. The width of 144 is the default
    // text: eight bytes of 8 dots, 64 dots at 2.25.
    EXPECT_EQ(d.doc.GetSelectionLeft(), 11.25f);
    EXPECT_EQ(d.doc.GetSelectionRight(), 11.25f + 144.0f);
}

// Elements are appended as the test goes on: key 1, lamp 2, trend 3, static text 4 and data
// display 5. AddElement makes each one current, and that is the one whose properties are shown.
TEST(CVyraDoc, PropertyPanelShowsTheRecord)
{
    Doc d;
    // The screen's panel is filled from its header and needs no element.
    d.doc.ShowElementProperties(panel::kScreen);
    ASSERT_TRUE(d.view.screen);
    EXPECT_EQ(d.view.screen->upScreen, 1);
    EXPECT_EQ(d.view.screen->downScreen, 2);
    EXPECT_EQ(d.view.screen->description, "\xbb\xad\xc3\xe6\xc3\xe8\xca\xf6");

    d.doc.AddElement(3, 9, 18);
    d.store.Element(1).replace(17, 2, "11"); // set register, variable position 1
    // Nine characters from column 24: one digit, the address 000c and the value 00ff. The panel
    // shows the address as text in the variable's own base, here decimal 12; the lamp's 000f below
    // is octal and shows as 17.
    d.store.Element(1).replace(24, 9, "1000c00ff");
    d.doc.ShowElementProperties(3);
    const auto& key = d.view.Shown<FunctionKeyProperties>();
    EXPECT_EQ(key.x, 4);
    EXPECT_EQ(key.y, 8);
    EXPECT_EQ(key.keys.size(), 4u);
    EXPECT_EQ(key.function, 1);
    ASSERT_TRUE(key.variable);
    EXPECT_EQ(key.variable->list, VariableListKind::kByte);
    EXPECT_EQ(key.variable->names, (std::vector<std::string>{"D", "W"}));
    EXPECT_EQ(key.variable->position, 1);
    EXPECT_EQ(key.variable->address, "12");
    EXPECT_EQ(key.value, 255);

    d.doc.AddElement(4, 0, 0);
    d.store.Element(2).replace(11, 5, "1000f"); // X, octal, address 15
    d.doc.ShowElementProperties(4);
    const auto& lamp = d.view.Shown<LampProperties>();
    EXPECT_EQ(lamp.variable.list, VariableListKind::kBit);
    EXPECT_EQ(lamp.variable.address, "17");
    EXPECT_EQ(lamp.offStyle, "L0000");
    EXPECT_EQ(lamp.onStyle, "L0001");

    d.doc.AddElement(6, 0, 0);
    // Full scale is eight hex digits at column 27 and is read as signed, so fffffffb must come
    // back as -5.
    d.store.Element(3).replace(27, 8, Hex8(-5));
    d.doc.ShowElementProperties(6);
    const auto& trend = d.view.Shown<GraphProperties>();
    EXPECT_EQ(trend.width, 96);
    EXPECT_EQ(trend.fullScale, -5);
    EXPECT_EQ(trend.samples, 20);
    EXPECT_EQ(trend.interval, 5);
    EXPECT_EQ(trend.count.choice, 0);
    EXPECT_FALSE(trend.count.enabled); // R is not multi-select

    d.doc.AddElement(0, 0, 0);
    d.doc.ShowElementProperties(0);
    const auto& text = d.view.Shown<StaticTextProperties>();
    EXPECT_EQ(text.font.charWidthChoice, 1);  // 8 dots
    EXPECT_EQ(text.font.charHeightChoice, 3); // 16 dots
    EXPECT_FALSE(text.font.vector);
    EXPECT_EQ(text.text, "\xbe\xb2\xcc\xac\xce\xc4\xd7\xd6"); // 静态文字

    d.doc.AddElement(2, 0, 0);
    d.store.Element(5).replace(28, 1, "1"); // settable
    d.doc.ShowElementProperties(2);
    const auto& data = d.view.Shown<DataDisplayProperties>();
    EXPECT_EQ(data.digits, 5);
    EXPECT_TRUE(data.settable);
    EXPECT_TRUE(data.signedEnabled);
    EXPECT_EQ(data.variable.list, VariableListKind::kByte);
}

// NewScreen writes the old screen's element count to its header before it switches.
// HeaderElementCount counts screens from 0, while SelectScreen counts from 1.
TEST(CVyraDoc, ScreensComeAndGo)
{
    Doc d;
    d.doc.AddElement(0, 0, 0);
    d.doc.NewScreen();
    EXPECT_EQ(d.store.ScreenCount(), 2);
    EXPECT_EQ(d.store.HeaderElementCount(0), 1);
    EXPECT_TRUE(d.doc.Commands().IsOn(CmdState::kDeleteScreen));
    d.doc.SelectScreen(1);
    EXPECT_EQ(d.store.ElementCount(), 1);
    // The element was selected when the screen was left, but it comes back unselected.
    EXPECT_EQ(d.store.Element(1)[0], '0');
    // Deletes the current screen, the first one, and the empty second one takes its place. The
    // last screen cannot be deleted, so the command goes off again.
    d.doc.DeleteScreen();
    EXPECT_EQ(d.store.ScreenCount(), 1);
    EXPECT_EQ(d.store.ElementCount(), 0);
    EXPECT_FALSE(d.doc.Commands().IsOn(CmdState::kDeleteScreen));
    // One screen is left, so number 2 is out of range and throws.
    EXPECT_THROW(d.doc.SelectScreen(2), std::out_of_range);
}

} // namespace
} // namespace vyra
