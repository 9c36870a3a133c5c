// The screen store: a new project, adding, deleting and copying screens, and
// the display and device models decoded from their records, the ranges its
// counts and positions keep, and the undo ring.

#include "screeneditor/CScreenStore.h"

#include "screeneditor/RecordText.h"

#include "screeneditor/tests/VyraTestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vyra {
namespace {

// Written as GBK bytes, two for each character and eight in all, so that the comparison with
// header texts doesn't depend on the encoding of the source.
const std::string kDescription = "\xbb\xad\xc3\xe6\xc3\xe8\xca\xf6"; // 画面描述

// Marks each screen's header with its number so moves can be followed.
void Label(CScreenStore& store)
{
    // The label goes into slot 1. Slot 0 holds the header text that LoadScreen reads, so it stays
    // as it is. Screens added later carry no label until they are copied from a labelled one.
    for (int s = 0; s < store.ScreenCount(); ++s)
        store.Text(s, 1) = "screen" + std::to_string(s + 1);
}

std::vector<std::string> Labels(const CScreenStore& store)
{
    std::vector<std::string> out;
    for (int s = 0; s < store.ScreenCount(); ++s)
        out.push_back(store.Text(s, 1));
    return out;
}

TEST(CScreenStore, NewProjectHasOneEmptyScreen)
{
    CScreenStore store;
    // Scale, settings and screen count are all moved away from their defaults first, so the checks
    // below fail if SetDefaults leaves one of them alone.
    DisplayModel changed = store.Display();
    changed.scale = 1.0f;
    store.SetDisplay(changed);
    store.SetProjectSettings("x");
    store.SetScreenCount(3);
    store.SetDefaults();
    EXPECT_EQ(store.ScreenCount(), 1);
    EXPECT_EQ(store.CurrentScreen(), 1);
    EXPECT_EQ(store.Text(0, 0), "01020008" + kDescription);
    EXPECT_EQ(store.Display().canvasWidth, 432);
    EXPECT_EQ(store.Display().canvasHeight, 144);
    // The canvas of 432 x 144 is 192 x 64 dots at this scale.
    EXPECT_EQ(store.Display().scale, 2.25f);
    EXPECT_TRUE(store.ProjectSettings().empty());
    EXPECT_EQ(store.Communication().baudRate, 9600);
    EXPECT_EQ(store.Communication().dataBits, 7);
    EXPECT_EQ(store.Communication().parity, 2);
    EXPECT_EQ(store.ElementCount(), 0);
}

// Three screens; the second one current with four elements, two of them
// selected and the third the current element.
CScreenStore Edited()
{
    // The order matters: NewScreen acts only when given the present screen count, hence 1 and then
    // 2, and the element count must be set before the selection and the current element, which are
    // refused when above it.
    CScreenStore store;
    store.NewScreen(1);
    store.NewScreen(2);
    store.SetCurrentScreen(2);
    store.SetElementCount(4);
    store.SetSelectedCount(2);
    store.SetCurrentElement(3);
    return store;
}

std::vector<int> Positions(const CScreenStore& s)
{
    // Gathers the counts and positions in one vector, so a single comparison shows whether a
    // refused call changed any of them.
    return {s.ScreenCount(),    s.CurrentScreen(),  s.ElementCount(),  s.SelectedCount(),
            s.CurrentElement(), s.ClipboardCount(), s.VariableCount(), s.CurrentVariable()};
}

TEST(CScreenStore, ValuesOutOfTheirRangeAreRefusedAndChangeNothing)
{
    // Each case lies one step outside a range of the store made by Edited(). With 4 elements, for
    // example, 5 selected or a current element of 5 is refused. Screens count from 1, so 0 is
    // refused, and -2 lies below the -1 that a new screen sets as its current element.
    const struct {
        const char* name;
        std::function<void(CScreenStore&)> change;
    } cases[] = {
        {"256 elements", [](CScreenStore& s) { s.SetElementCount(256); }},
        {"-1 elements", [](CScreenStore& s) { s.SetElementCount(-1); }},
        {"more selected than elements", [](CScreenStore& s) { s.SetSelectedCount(5); }},
        {"current element past the count", [](CScreenStore& s) { s.SetCurrentElement(5); }},
        {"current element below none", [](CScreenStore& s) { s.SetCurrentElement(-2); }},
        {"screen 0", [](CScreenStore& s) { s.SetCurrentScreen(0); }},
        {"screen past the count", [](CScreenStore& s) { s.SetCurrentScreen(4); }},
        {"loading a screen past the count", [](CScreenStore& s) { s.LoadScreen(4); }},
        {"no screens", [](CScreenStore& s) { s.SetScreenCount(0); }},
        {"256 screens", [](CScreenStore& s) { s.SetScreenCount(256); }},
        {"17 variables",
         [](CScreenStore& s) { s.SetVariables(s.Variables(), CScreenStore::kMaxVariables + 1); }},
        {"variable 16", [](CScreenStore& s) { s.SetCurrentVariable(CScreenStore::kMaxVariables); }},
        {"256 clips", [](CScreenStore& s) { s.SetClipboard(std::vector<std::string>(256, "x")); }},
        {"clip past the count", [](CScreenStore& s) { (void)s.Clip(0); }},
    };
    for (const auto& c : cases) {
        // Every case gets its own store, so one case can't alter the starting point of the next.
        CScreenStore store = Edited();
        const std::vector<int> before = Positions(store);
        EXPECT_THROW(c.change(store), std::out_of_range) << c.name;
        // A setter must check its value before it stores anything; a throw after a partial change
        // would show here.
        EXPECT_EQ(Positions(store), before) << c.name;
    }
}

TEST(CScreenStore, FewerElementsOrScreensKeepTheCurrentOnesInside)
{
    CScreenStore store = Edited();
    // Elements count from 1, so element 3 is still the last of three. With two left it no longer
    // exists, and the current element becomes 0.
    store.SetElementCount(3);
    EXPECT_EQ(store.CurrentElement(), 3) << "still inside";
    store.SetElementCount(2);
    EXPECT_EQ(store.CurrentElement(), 0) << "dropped: no current element";
    // Screen 2 is current and survives a count of 2. A count of 1 pulls it back to screen 1.
    store.SetScreenCount(2);
    EXPECT_EQ(store.CurrentScreen(), 2);
    store.SetScreenCount(1);
    EXPECT_EQ(store.CurrentScreen(), 1) << "the last screen left";

    store.SetClipboard({"a", "b"});
    EXPECT_EQ(store.ClipboardCount(), 2);
    // Clips count from 0, unlike screens and elements.
    EXPECT_EQ(store.Clip(1), "b");
    store.ClearClipboard();
    EXPECT_EQ(store.ClipboardCount(), 0);
}

TEST(CScreenStore, LoadScreenTakesTheHeadersCountWithNothingSelected)
{
    CScreenStore store = Edited();
    // Puts an element count of 5 straight into the header of the first screen. Text takes the
    // screen from 0, LoadScreen from 1, so both lines mean the same screen.
    store.Text(0, 0) = MakeScreenHeader(1, 2, 5, kDescription);
    store.LoadScreen(1);
    // Edited() had two elements selected and the third current. Both go back to 0, since they
    // belonged to the screen that was left.
    EXPECT_EQ((std::vector<int>{store.CurrentScreen(), store.ElementCount(), store.SelectedCount(),
                                store.CurrentElement()}),
              (std::vector<int>{1, 5, 0, 0}));
}

// The ring holds ten snapshots: after eleven edits nine undos reach the
// oldest; an edit after an undo drops the redo steps.
TEST(CScreenStore, UndoRingKeepsTenSnapshots)
{
    CScreenStore store;
    // The count is raised before Element(n) is written, and the pending flag is set before the
    // snapshot, which records nothing without it. Using n as the element count lets a restored
    // state be recognized by its count.
    const auto edit = [&store](int n) {
        store.SetElementCount(n);
        store.Element(n) = "e" + std::to_string(n);
        store.SetChangePending(true);
        store.TakeUndoSnapshot();
    };
    // Snapshots 1 to 11 don't fit into ten places, so the first drops out and 2 to 11 remain.
    // Going from 11 back to 2 takes nine steps.
    for (int n = 1; n <= 11; ++n)
        edit(n);
    // Taking the snapshot clears the pending flag.
    EXPECT_FALSE(store.ChangePending());
    int undos = 0;
    while (store.StepUndo())
        ++undos;
    EXPECT_EQ(undos, 9);
    EXPECT_EQ(store.ElementCount(), 2) << "the oldest kept is the second edit";
    EXPECT_FALSE(store.CanUndo());
    // One step forward from snapshot 2 leads to 3, with the element's text as well as the count.
    ASSERT_TRUE(store.StepRedo());
    EXPECT_EQ(store.ElementCount(), 3);
    EXPECT_EQ(store.Element(3), "e3");

    // The store stands at snapshot 3, so this edit discards the later ones. Only 3 and 4 remain as
    // steps: snapshot 2, reachable before, can't be undone to any more.
    edit(4);
    EXPECT_FALSE(store.CanRedo());
    EXPECT_TRUE(store.StepUndo());
    EXPECT_EQ(store.ElementCount(), 3);
    EXPECT_FALSE(store.CanUndo()) << "one undo step is kept after the branch";

    // The undo above left a redo step to 4. A snapshot taken now would drop it, so its survival
    // shows that the call did nothing.
    store.SetChangePending(false);
    store.TakeUndoSnapshot();
    EXPECT_TRUE(store.CanRedo()) << "no pending change: no snapshot";
}

TEST(CScreenStore, NewScreensUpTo255)
{
    CScreenStore store;
    store.NewScreen(5); // not the screen count: nothing
    EXPECT_EQ(store.ScreenCount(), 1);
    // The argument equals the present count of 1, so a screen is appended and becomes current.
    store.NewScreen(1);
    // The first two hex pairs are the screen numbers before and after: screen 2 has 01 and 03.
    EXPECT_EQ(store.Text(1, 0), "01030008" + kDescription);
    EXPECT_EQ(store.CurrentScreen(), 2);
    EXPECT_EQ(store.CurrentElement(), -1);
    while (store.ScreenCount() < 255)
        store.NewScreen(store.ScreenCount());
    // Screen 255 has fe, which is 254, and ff. The number after it is held at 255, as 256 wouldn't
    // fit into two digits.
    EXPECT_EQ(store.Text(254, 0).substr(0, 4), "feff");
    // Index 15 is screen 16, so the pairs are 0f for 15 and 11 for 17.
    EXPECT_EQ(store.Text(15, 0).substr(0, 4), "0f11");
    // With 255 screens the call is ignored, whereas CopyScreen throws when it would have to insert
    // one more.
    store.NewScreen(255);
    EXPECT_EQ(store.ScreenCount(), 255);
}

TEST(CScreenStore, DeleteAndCopyScreens)
{
    CScreenStore store;
    // Gives four screens, labelled only after all of them exist.
    for (int i = 1; i < 4; ++i)
        store.NewScreen(i);
    Label(store);
    // DeleteScreen takes an index from 0 while CurrentScreen counts from 1, so removing index 3
    // leaves screen 3 current.
    store.DeleteScreen(3); // the last: the one before becomes current
    EXPECT_EQ(store.CurrentScreen(), 3);
    EXPECT_EQ(Labels(store), (std::vector<std::string>{"screen1", "screen2", "screen3"}));
    store.DeleteScreen(0); // the following moves into its place
    EXPECT_EQ(store.CurrentScreen(), 1);
    EXPECT_EQ(Labels(store), (std::vector<std::string>{"screen2", "screen3"}));

    // The arguments are overwrite, source index and target index. The screens from the target on
    // move back by one, and the copy becomes current.
    store.CopyScreen(false, 1, 0); // insert a copy of screen3 at 0
    EXPECT_EQ(Labels(store), (std::vector<std::string>{"screen3", "screen2", "screen3"}));
    EXPECT_EQ(store.CurrentScreen(), 1);
    // Index 1 replaces index 2, so the count stays 3 and the current screen is 2 + 1 = 3.
    store.CopyScreen(true, 1, 2); // overwrite
    EXPECT_EQ(Labels(store), (std::vector<std::string>{"screen3", "screen2", "screen2"}));
    EXPECT_EQ(store.CurrentScreen(), 3);
    // Target 3 equals the count, so there is nothing to overwrite and the copy is added even with
    // the overwrite flag set.
    store.CopyScreen(true, 0, 3); // at the count: appended
    EXPECT_EQ(store.ScreenCount(), 4);
    EXPECT_EQ(store.CurrentScreen(), 4);
    EXPECT_EQ(store.Text(3, 1), "screen3");

    EXPECT_THROW(store.DeleteScreen(4), std::out_of_range);
    EXPECT_THROW(store.CopyScreen(false, 7, 0), std::out_of_range);
    while (store.ScreenCount() < 255)
        store.NewScreen(store.ScreenCount());
    // std::out_of_range derives from std::logic_error, so this check would accept either of them.
    EXPECT_THROW(store.CopyScreen(false, 0, 1), std::logic_error);
    CScreenStore single;
    // A project keeps at least one screen, so the only one can't be deleted.
    EXPECT_THROW(single.DeleteScreen(0), std::logic_error);
}

TEST(CScreenStore, DisplayRecordsDecode)
{
    struct Case {
        const char* name;
        int ratio, width, height;
        float scale;
        int canvasWidth, canvasHeight;
    };
    // Ratio 0 gives 192 x 2.25 = 432 and 64 x 2.25 = 144. Ratio 5 sets no scale of its own and
    // uses the 1.0 left by the case before it.
    const Case cases[] = {
        {"ratio 0", 0, 192, 64, 2.25f, 432, 144},
        {"ratio 1", 1, 240, 64, 1.0f, 240, 64},
        {"another digit keeps the scale", 5, 100, 10, 1.0f, 100, 10},
    };
    // One store serves all cases, in this order, because the last one depends on the scale the
    // second one set.
    CScreenStore store;
    for (const auto& c : cases) {
        DisplayRecord d;
        d.name = c.name;
        d.ratioIndex = c.ratio;
        d.width = c.width;
        d.height = c.height;
        d.spacing = 4;
        d.downloadStart = 0x100;
        d.downloadEnd = 0x3fff;
        d.keys = {{true, 1, testing::kUpKey}, {false, 7, "F1"}};
        store.DecodeDisplayRecord(d.Encode());
        EXPECT_EQ(store.Display().name, c.name);
        EXPECT_EQ(store.Display().scale, c.scale) << c.name;
        EXPECT_EQ(store.Display().canvasWidth, c.canvasWidth) << c.name;
        EXPECT_EQ(store.Display().canvasHeight, c.canvasHeight) << c.name;
        // Both ends count: 0x3fff - 0x100 + 1 = 16383 - 256 + 1 = 16128.
        EXPECT_EQ(store.Display().downloadSize, 16128);
        EXPECT_EQ(store.Display().keyCount, 2);
        EXPECT_EQ(store.Display().keyFlags[0], 1);
        EXPECT_EQ(store.Display().keyFlags[1], 0);
        EXPECT_EQ(store.Display().keyStyles[1], 7);
        EXPECT_EQ(store.Display().keyNames[1], "F1");
    }
}

TEST(CScreenStore, DeviceRecordsDecodeWithTheirFirstVariables)
{
    using testing::Variable;
    CScreenStore store;
    // The second argument of Variable is 1 for a byte and 0 for a bit; the trailing 1 makes it
    // read-only. Indexes 0, 2 and 4 are therefore bytes and 1 and 3 bits, with R and X read-only.
    store.DecodeDeviceRecord(
        testing::Device("P", {Variable("R", 1, 0, 9, 1), Variable("X", 0, 0, 7, 1), Variable("D", 1, 0, 9),
                              Variable("M", 0, 0, 7), Variable("E", 1, 0, 9)}));
    // Works on the variables just decoded, so it has to follow DecodeDeviceRecord.
    store.FindFirstVariables();
    EXPECT_EQ(store.VariableCount(), 5);
    EXPECT_EQ(store.FirstByte(), 0);
    EXPECT_EQ(store.FirstByteRank(), 0);
    EXPECT_EQ(store.FirstWritableByte(), 2);
    // A rank counts within the variables of the same kind, read-only ones included: D has index 2
    // but is the second byte variable, so its rank is 1.
    EXPECT_EQ(store.FirstWritableByteRank(), 1);
    EXPECT_EQ(store.FirstBit(), 1);
    EXPECT_EQ(store.FirstWritableBit(), 3);
    EXPECT_EQ(store.FirstWritableBitRank(), 1);
    // The list holds indexes into all variables. The flag leaves out read-only ones, which drops R
    // at index 0.
    EXPECT_EQ(store.VariableList(1, false), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(store.VariableList(1, true), (std::vector<int>{2, 4}));
    EXPECT_EQ(store.VariableList(0, true), (std::vector<int>{3}));

    // Sixteen variables at most; a record cut short decodes what it holds.
    std::vector<DeviceVariable> many(17, Variable("D", 1, 0, 9));
    store.DecodeDeviceRecord(testing::Device("P", many));
    EXPECT_EQ(store.VariableCount(), 16);
    const std::string record = testing::Device("P", {Variable("M", 0, 0, 7), Variable("D", 1, 3, 9)});
    // The missing 20 characters reach into the second variable, which is dropped whole; the first
    // still decodes.
    store.DecodeDeviceRecord(record.substr(0, record.size() - 20));
    EXPECT_EQ(store.VariableCount(), 1);
}

} // namespace
} // namespace vyra
