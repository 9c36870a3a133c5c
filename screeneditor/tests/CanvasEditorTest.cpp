// Mouse and key editing of the canvas over a fresh project: what a click,
// a drag, a band, a tool or a key does to the screen's elements.

#include "screeneditor/VyraTexts.h"
#include "screeneditor/tests/CanvasRig.h"

#include <gtest/gtest.h>

namespace vyra {
namespace {

using testing::CanvasRig;
using testing::StaticText;

// Reads the position back from the encoded record, in dots and not in pixels: pixel 18 at scale
// 2.25 is dot 8.
int XDots(const std::string& record)
{
    ElementHead h;
    h.Decode(record);
    return h.x;
}

int YDots(const std::string& record)
{
    ElementHead h;
    h.Decode(record);
    return h.y;
}

// The left top corner is snapped down to the step, then held so that the whole rectangle fits. For
// kind 0, x 20 becomes 18 and the right edge 18 + 144 = 162; x 300 would end past 432, so the left
// edge becomes 432 - 144 = 288. A negative x gives 0.
TEST(CanvasEditor, PlacementRectangleSnapsAndStaysInside)
{
    CanvasRig rig;
    struct Case {
        int kind, x, y;
        CVyraDoc::Rect expected;
    };
    // Static information is 144 x 36 pixels at scale 2.25; the snap step is 9.
    for (const Case& c : {Case{0, 20, 20, {18, 18, 162, 54}}, Case{0, 300, 0, {288, 0, 432, 36}},
                          Case{0, -5, 130, {0, 108, 144, 144}}, Case{3, 425, 140, {396, 108, 432, 144}},
                          Case{6, 100, 100, {99, 36, 315, 144}}}) {
        SCOPED_TRACE(c.kind * 1000 + c.x);
        // The tool is armed at (0, 0), away from the tested point, so the rectangle has to come
        // from the arguments of GetPlacementRect.
        ASSERT_TRUE(rig.editor.SelectTool(c.kind, 0, 0));
        const auto r = rig.editor.GetPlacementRect(c.x, c.y);
        EXPECT_EQ(std::tie(r.left, r.top, r.right, r.bottom),
                  std::tie(c.expected.left, c.expected.top, c.expected.right, c.expected.bottom));
    }
}

TEST(CanvasEditor, ToolPlacesOneSelectedElementAndReturnsToSelection)
{
    CanvasRig rig;
    rig.Place(0, 20, 20);
    ASSERT_EQ(rig.Store().ElementCount(), 1);
    // Pixel 20 snaps down to 18, which is 18 / 2.25 = 8 dots.
    EXPECT_EQ(XDots(rig.Store().Element(1)), 8);
    EXPECT_EQ(YDots(rig.Store().Element(1)), 8);
    EXPECT_TRUE(rig.Selected(1));
    EXPECT_EQ(rig.editor.ActiveTool(), CanvasEditor::kNoTool);
    // Panel 0 is the one that goes with a single selected static text; several selected elements
    // or none give the screen's panel instead.
    EXPECT_EQ(rig.window.panel, 0);
    ASSERT_EQ(rig.window.elementRows.size(), 1u);
    EXPECT_EQ(rig.window.elementRows[0].number, "  1");
    EXPECT_EQ(rig.window.elementRows[0].text, texts::kStaticInfo);
    EXPECT_TRUE(rig.doc.Modified());
    // A placement is an undoable change, so it leaves a snapshot waiting to be taken.
    EXPECT_TRUE(rig.Store().ChangePending());
}

TEST(CanvasEditor, ToolsAreRefusedOnAFullScreen)
{
    CanvasRig rig;
    rig.SetElements(std::vector<std::string>(254, StaticText(0, 0, "a")));
    EXPECT_TRUE(rig.editor.SelectTool(4, 10, 10)) << "254 elements leave room for one";
    rig.editor.OnRightDown(10, 10); // cancels the tool
    // At 255 elements the refusal happens when the tool is chosen, before any click, and no tool
    // is left armed.
    rig.SetElements(std::vector<std::string>(255, StaticText(0, 0, "a")));
    EXPECT_FALSE(rig.editor.SelectTool(4, 10, 10));
    EXPECT_EQ(rig.window.messages, std::vector<std::string>{texts::kElementLimit});
    EXPECT_EQ(rig.editor.ActiveTool(), CanvasEditor::kNoTool);
}

TEST(CanvasEditor, ArmingAToolDropsTheSelectionAndItsCommands)
{
    CanvasRig rig;
    rig.SetElements({StaticText(0, 0, "ab", 0, 8, 16, true)});
    // Brings the command states in line with the selection written straight into the record; the
    // call is repeated after arming so that both checks see current states.
    rig.doc.UpdateCommandStates();
    ASSERT_TRUE(rig.doc.Commands().IsOn(CmdState::kCopy));
    ASSERT_TRUE(rig.editor.SelectTool(0, 200, 100));
    EXPECT_FALSE(rig.Selected(1));
    rig.doc.UpdateCommandStates();
    EXPECT_FALSE(rig.doc.Commands().IsOn(CmdState::kCopy)) << "nothing is selected to copy";
    EXPECT_FALSE(rig.doc.Commands().IsOn(CmdState::kDelete));
    EXPECT_EQ(rig.window.elementSelected, std::vector<bool>{false});
}

TEST(CanvasEditor, LampNeedsRoomForItsTwoPictures)
{
    CanvasRig rig;
    CBitmapLibrary& library = rig.doc.Bitmaps();
    // The same picture goes in 99 times under different names, U1000 to U1098, which leaves too
    // little room for the two a lamp brings.
    for (int i = 0; i < 99; ++i)
        ASSERT_EQ(library.Add("U" + std::to_string(1000 + i), rig.doc.ReadStyleEntry(2, 1)),
                  CBitmapLibrary::AddResult::kOk);
    // Arming succeeds even with the library this full, because the room for pictures is checked
    // only when the element is placed.
    ASSERT_TRUE(rig.editor.SelectTool(4, 50, 50));
    rig.editor.OnLeftDown(50, 50);
    EXPECT_EQ(rig.Store().ElementCount(), 0);
    EXPECT_EQ(rig.window.messages, std::vector<std::string>{texts::kBitmapLimit});
    EXPECT_EQ(rig.editor.ActiveTool(), 4) << "the tool stays armed";

    // Two pictures go, leaving 97 of those added, and the lamp's L0000 and L0001 take their room.
    // The next press needs no new SelectTool, since the refused one left the tool armed.
    library.Remove(0);
    library.Remove(0);
    rig.editor.OnLeftDown(50, 50);
    EXPECT_EQ(rig.Store().ElementCount(), 1);
    EXPECT_GE(library.Find("L0000"), 0);
    EXPECT_GE(library.Find("L0001"), 0);
}

// Two elements: a static text at (0, 0) of 144 x 36 pixels and a lamp-free
// data display above it at (9, 9).
struct Overlap : CanvasRig {
    Overlap()
    {
        // Order in the list is order of stacking, so the second text is on top where both overlap.
        // Tests use (20, 20) to hit it and (100, 5) to hit only the first.
        SetElements({StaticText(0, 0, "abcdefgh"), StaticText(4, 4, "abcd")});
        // Element 2 covers (9, 9) .. (81, 45).
    }
};

// Each case writes a selection straight into the store, clicks without moving and compares flags,
// count and panel. A press on an unselected element takes it alone, one on a selected element
// keeps the selection, and one on empty canvas clears it.
TEST(CanvasEditor, ClickSelection)
{
    struct Case {
        const char* name;
        std::vector<bool> before;
        int x, y;
        std::vector<bool> after;
        int panel;
    };
    for (const Case& c : {
             Case{"empty canvas deselects", {true, true}, 300, 100, {false, false}, panel::kScreen},
             Case{"top element of two", {false, false}, 20, 20, {false, true}, 0},
             Case{"unselected above selected takes it alone", {true, false}, 20, 20, {false, true}, 0},
             Case{"selected above unselected keeps both", {true, true}, 20, 20, {true, true}, panel::kScreen},
             Case{"selected top keeps the selection", {false, true}, 20, 20, {false, true}, -2},
             Case{"lower element alone", {false, false}, 120, 5, {true, false}, 0},
         }) {
        SCOPED_TRACE(c.name);
        Overlap rig;
        // Starting from the screen's panel makes the switch to an element's panel visible in the
        // cases that expect 0.
        rig.editor.ShowPropertyPanel(rig.editor.PanelKind(), panel::kScreen);
        // Flags and selected count are separate data, so the count is derived from the same list
        // to keep them in step.
        for (int i = 0; i < 2; ++i)
            rig.Store().Element(i + 1)[0] = c.before[static_cast<std::size_t>(i)] ? '1' : '0';
        rig.Store().SetSelectedCount(static_cast<int>(std::count(c.before.begin(), c.before.end(), true)));
        rig.window.panel = -2;
        rig.editor.OnLeftDown(c.x, c.y);
        rig.editor.OnLeftUp();
        EXPECT_EQ(std::vector<bool>({rig.Selected(1), rig.Selected(2)}), c.after);
        EXPECT_EQ(rig.Store().SelectedCount(),
                  static_cast<int>(std::count(c.after.begin(), c.after.end(), true)));
        // A panel of -2 in the table means that the case makes no claim about the panel.
        if (c.panel != -2) {
            EXPECT_EQ(rig.editor.PanelKind(), c.panel);
        }
        EXPECT_FALSE(rig.Store().ChangePending()) << "a click without movement changes nothing";
    }
}

TEST(CanvasEditor, DragMovesTheSelectionOnTheGridAsOneUndoStep)
{
    Overlap rig;
    rig.editor.OnLeftDown(100, 5); // selects element 1
    ASSERT_TRUE(rig.Selected(1));
    // The moves arrive in steps of 10 pixels, as from a real mouse; the position is worked out
    // from the grab point, so snapping at each step adds up no error.
    for (int x = 110; x <= 150; x += 10)
        rig.editor.OnMouseMove(x, 5);
    EXPECT_TRUE(rig.editor.Dragging());
    // The grab is taken at the first move (110): 40 pixels later the element
    // stands at 36, snapped down to the 9-pixel step: 16 dots.
    EXPECT_EQ(XDots(rig.Store().Element(1)), 16);
    EXPECT_FALSE(rig.Store().ChangePending()) << "no snapshot while the button is down";
    // Only the release makes the snapshot due, which turns the five moves into a single undo step.
    rig.editor.OnLeftUp();
    EXPECT_TRUE(rig.Store().ChangePending());
    EXPECT_TRUE(rig.doc.Modified());
    EXPECT_EQ(rig.editor.CursorMode(), CanvasEditor::kCursorPlain);

    // Pushed against the right edge an element touches it exactly, off the grid.
    rig.editor.OnLeftDown(100, 5);
    // This small move takes the grab at 101 with the element's left edge at 36. At 431 the edge
    // would be at 366 and the right one at 510, so the element is held at 432.
    rig.editor.OnMouseMove(101, 5);
    rig.editor.OnMouseMove(431, 5);
    rig.editor.OnLeftUp();
    const auto r = rig.doc.GetElementRect(rig.Store().Element(1));
    EXPECT_EQ(r.right, 432);
}

TEST(CanvasEditor, RubberBandSelectsWhatItTouches)
{
    Overlap rig;
    // At 2.25 pixels a dot the texts cover x 0 .. 36, 90 .. 126 and 225 .. 261. The third lies
    // within the band's width but ends at y 36, above the band's top at 95.
    rig.SetElements({StaticText(0, 0, "ab"), StaticText(40, 40, "ab"), StaticText(100, 0, "ab")});
    rig.editor.OnLeftDown(430, 143); // empty canvas
    rig.editor.OnMouseMove(420, 130);
    EXPECT_TRUE(rig.editor.Banding());
    rig.editor.OnMouseMove(95, 95); // touches only a corner of element 2 (90 .. 126)
    // The band's right is the end that follows the pointer, even when it lies left of the start;
    // the corners are not sorted.
    EXPECT_EQ(rig.editor.Marks().band.right, 95);
    rig.editor.OnLeftUp();
    EXPECT_EQ(std::vector<bool>({rig.Selected(1), rig.Selected(2), rig.Selected(3)}),
              std::vector<bool>({false, true, false}));
    EXPECT_EQ(rig.Store().CurrentElement(), 2);
    EXPECT_EQ(rig.editor.PanelKind(), 0);
    EXPECT_EQ(rig.window.elementSelected, std::vector<bool>({false, true, false}));
}

// Element 1 starts selected at 4 dots, and an arrow moves it by the spacing of 4 dots, to 8 or 0.
// The return value tells whether the canvas used up the key, which is separate from whether
// anything changed: D without Ctrl is consumed but has no effect.
TEST(CanvasEditor, KeysOfTheCanvas)
{
    struct Case {
        const char* name;
        CanvasEditor::Key key;
        char letter;
        bool leftCtrl;
        bool blocked;
        bool consumed;
        int xDots;     // element 1 after the key
        int elements;  // element count after the key
        bool selected; // element 1 selected after the key
    };
    using K = CanvasEditor::Key;
    for (const Case& c : {
             Case{"right", K::kRight, 0, false, false, true, 8, 2, true},
             Case{"left", K::kLeft, 0, false, false, true, 0, 2, true},
             Case{"arrows wait while a field has the focus", K::kRight, 0, false, true, false, 4, 2, true},
             Case{"delete", K::kDelete, 0, false, false, true, -1, 1, false},
             Case{"left ctrl D deselects", K::kLetter, 'D', true, false, true, 4, 2, false},
             Case{"D without ctrl is swallowed, nothing happens", K::kLetter, 'D', false, false, true, 4, 2,
                  true},
             Case{"left ctrl X cuts", K::kLetter, 'X', true, false, true, -1, 1, false},
             Case{"other letters pass", K::kLetter, 'Q', true, false, false, 4, 2, true},
         }) {
        SCOPED_TRACE(c.name);
        CanvasRig rig;
        rig.SetElements({StaticText(4, 4, "ab", 0, 8, 16, true), StaticText(40, 40, "cd")});
        EXPECT_EQ(rig.editor.OnKeyDown(c.key, c.letter, c.leftCtrl, c.blocked), c.consumed);
        EXPECT_EQ(rig.Store().ElementCount(), c.elements);
        // After a delete or cut the former second element is number 1, so -1 skips the checks on
        // position and selection.
        if (c.xDots >= 0) {
            EXPECT_EQ(XDots(rig.Store().Element(1)), c.xDots);
            EXPECT_EQ(rig.Selected(1), c.selected);
        }
    }
}

// Two presses without a release move the element from 4 to 12 dots, and the snapshot falls due
// only at OnKeyUp.
TEST(CanvasEditor, ArrowMoveIsOneUndoStepPerPress)
{
    CanvasRig rig;
    rig.SetElements({StaticText(4, 4, "ab", 0, 8, 16, true)});
    rig.editor.OnKeyDown(CanvasEditor::Key::kDown, 0, false, false);
    rig.editor.OnKeyDown(CanvasEditor::Key::kDown, 0, false, false);
    EXPECT_EQ(YDots(rig.Store().Element(1)), 12);
    EXPECT_FALSE(rig.Store().ChangePending());
    rig.editor.OnKeyUp();
    EXPECT_TRUE(rig.Store().ChangePending());
    EXPECT_TRUE(rig.doc.Modified());
    // The pending snapshot has to be taken before the undo. Going back to 4 and not to 8 shows
    // that both presses share one step.
    rig.doc.TakeUndoSnapshot();
    // Left Ctrl + Z takes back both presses at once.
    rig.editor.OnKeyDown(CanvasEditor::Key::kLetter, 'Z', true, false);
    EXPECT_EQ(YDots(rig.Store().Element(1)), 4);
}

// OnTick is given the list's selection flags, one per row in element order, and carries them into
// the records, the count, the panel and the command states.
TEST(CanvasEditor, ElementListSelectionReachesTheRecordsOnTheTick)
{
    Overlap rig;
    rig.editor.OnTick({true, true});
    EXPECT_TRUE(rig.Selected(1));
    EXPECT_TRUE(rig.Selected(2));
    EXPECT_EQ(rig.Store().SelectedCount(), 2);
    EXPECT_EQ(rig.editor.PanelKind(), panel::kScreen);
    rig.editor.OnTick({false, true});
    EXPECT_FALSE(rig.Selected(1));
    EXPECT_EQ(rig.editor.PanelKind(), 0);
    EXPECT_TRUE(rig.doc.Commands().IsOn(CmdState::kCopy));
}

// The menu state goes from 1, waiting, to 2, opened, and back to 0 on the following tick, so the
// menu opens once. The ticks pass {false, true} to match the clicked element; other flags would
// change the selection.
TEST(CanvasEditor, RightClickOpensTheElementMenuOnTheNextTick)
{
    Overlap rig;
    rig.editor.OnRightDown(20, 20);
    EXPECT_TRUE(rig.Selected(2));
    EXPECT_EQ(rig.editor.ContextMenuState(), 1);
    EXPECT_EQ(rig.window.menuOpens, 0);
    rig.editor.OnTick({false, true});
    EXPECT_EQ(rig.window.menuOpens, 1);
    EXPECT_EQ(rig.editor.ContextMenuState(), 2);
    rig.editor.OnTick({false, true});
    EXPECT_EQ(rig.editor.ContextMenuState(), 0);
    EXPECT_EQ(rig.window.menuOpens, 1);
}

TEST(CanvasEditor, TheElementMenuWaitsForTheRightButtonsRelease)
{
    Overlap rig;
    // While the window reports the right button as held, ticks leave the state at 1; the first
    // tick after the release opens the menu.
    rig.window.rightHeld = true;
    rig.editor.OnRightDown(20, 20);
    rig.editor.OnTick({false, true});
    rig.editor.OnTick({false, true});
    EXPECT_EQ(rig.window.menuOpens, 0);
    EXPECT_EQ(rig.editor.ContextMenuState(), 1);
    rig.window.rightHeld = false;
    rig.editor.OnTick({false, true});
    EXPECT_EQ(rig.window.menuOpens, 1);
    EXPECT_TRUE(rig.Selected(2));
}

TEST(CanvasEditor, NothingRunsBeforeAProjectIsShown)
{
    testing::VyraFolder folder;
    testing::RecordingCanvasWindow window;
    CanvasEditor editor(window);
    // The document takes the editor's address, so the editor is built first and gets the document
    // through Attach afterwards. Being declared last, the document is also destroyed first.
    CVyraDoc doc(folder.folder, &editor);
    editor.Attach(doc);
    editor.MarkCanvas();
    EXPECT_FALSE(editor.TakePaint());
    // Presses and keys before SetReady are dropped: no button counts as down, and the key is
    // reported as not consumed.
    editor.OnLeftDown(10, 10);
    EXPECT_FALSE(editor.ButtonDown());
    EXPECT_FALSE(editor.OnKeyDown(CanvasEditor::Key::kDelete, 0, false, false));
    editor.SetReady();
    // TakePaint also clears the request, so a second call without a new change returns false.
    EXPECT_TRUE(editor.TakePaint());
    EXPECT_FALSE(editor.TakePaint()) << "one paint per change";
}

TEST(CanvasEditor, StatusPositionInDotsOrOffTheCanvas)
{
    CanvasRig rig;
    rig.editor.OnMouseMove(0, 0);
    EXPECT_EQ(rig.window.position, std::make_pair(0, 0));
    rig.editor.OnMouseMove(100, 50);
    // Pixels are divided by 2.25 and rounded down: 100 gives 44 and 50 gives 22. Off the canvas
    // both values are -1, as at x 432.
    EXPECT_EQ(rig.window.position, std::make_pair(44, 22));
    rig.editor.OnMouseMove(432, 50);
    EXPECT_EQ(rig.window.position, std::make_pair(-1, -1));
}

TEST(CanvasEditor, ScreenListRowsAndSwitch)
{
    CanvasRig rig;
    // The element goes on the first screen before the second is added, so the count of 1 after
    // switching back shows that the first screen's elements returned.
    rig.Place(0, 20, 20);
    rig.doc.NewScreen();
    ASSERT_EQ(rig.window.screenRows.size(), 2u);
    EXPECT_EQ(rig.window.screenRows[1].number, "  2");
    EXPECT_EQ(rig.window.screenRows[1].text, " \xbb\xad\xc3\xe6\xc3\xe8\xca\xf6"); // " 画面描述"
    // Rows count from 0 and screens from 1: the new screen 2 is row 1, and choosing row 0 shows
    // screen 1.
    EXPECT_EQ(rig.window.screenSelected, 1);
    rig.editor.OnScreenRowSelected(0);
    EXPECT_EQ(rig.Store().CurrentScreen(), 1);
    EXPECT_EQ(rig.Store().ElementCount(), 1);
    EXPECT_EQ(rig.window.elementRows.size(), 1u);
    EXPECT_EQ(rig.editor.PanelKind(), panel::kScreen);
}

} // namespace
} // namespace vyra
