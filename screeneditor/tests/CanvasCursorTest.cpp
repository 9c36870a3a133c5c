// Which cursor the canvas asks for: the armed tool's while placing, the
// selection's while the button holds one or several elements, the plain
// one otherwise, and the window's own off the canvas or before a project.

#include "screeneditor/tests/CanvasRig.h"

#include <gtest/gtest.h>

#include <functional>

namespace vyra {
namespace {

using testing::CanvasRig;
using testing::StaticText;

// Two elements: a static text at (0, 0) covering (0, 0) .. (144, 36) and a
// second one at (9, 9) .. (81, 45) above it; the canvas is 432 x 144.
struct TwoElements : CanvasRig {
    // The later element lies on top, so a press at (20, 20) meets the second one, while (100, 5)
    // lies right of its edge at 81 and meets only the first.
    TwoElements() { SetElements({StaticText(0, 0, "abcdefgh"), StaticText(4, 4, "abcd")}); }
};

// Tool kinds count up from 0 to just below kNoTool, and the expected cursor number is the kind
// itself. Each kind gets its own rig, so no armed tool carries over.
TEST(CanvasCursor, EachArmedToolShowsItsPlacingCursorOverTheCanvas)
{
    for (int kind = 0; kind < CanvasEditor::kNoTool; ++kind) {
        SCOPED_TRACE(kind);
        CanvasRig rig;
        ASSERT_TRUE(rig.editor.SelectTool(kind, 200, 100));
        EXPECT_EQ(rig.editor.CursorAt(200, 100), kind);
        EXPECT_EQ(rig.editor.CursorAt(20, 20), kind) << "anywhere on the canvas, also over an element";
    }
}

TEST(CanvasCursor, CanvasEdgesCountOnTheLeftAndTopOnly)
{
    CanvasRig rig;
    // With tool 2 armed, inside and outside give different answers: 2 on the canvas, the window's
    // own cursor elsewhere.
    ASSERT_TRUE(rig.editor.SelectTool(2, 0, 0));
    struct Case {
        int x, y, expected;
    };
    // At 432 x 144 pixels, 431 and 143 are the last positions inside, 432 and 144 the first
    // outside.
    for (const Case& c :
         {Case{0, 0, 2}, Case{431, 143, 2}, Case{431, 0, 2}, Case{0, 143, 2},
          Case{-1, 10, CanvasEditor::kWindowCursor}, Case{10, -1, CanvasEditor::kWindowCursor},
          Case{432, 10, CanvasEditor::kWindowCursor}, Case{10, 144, CanvasEditor::kWindowCursor},
          Case{5000, 5000, CanvasEditor::kWindowCursor}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(rig.editor.CursorAt(c.x, c.y), c.expected);
    }
}

TEST(CanvasCursor, NoShownProjectLeavesTheWindowCursor)
{
    CanvasRig rig;
    // The rig's own editor already shows a project, so a second one is built here: Attach alone
    // still leaves the window's cursor, and only SetReady brings the canvas's.
    testing::RecordingCanvasWindow window;
    CanvasEditor editor(window);
    editor.Attach(rig.doc);
    EXPECT_EQ(editor.CursorAt(10, 10), CanvasEditor::kWindowCursor);
    editor.SetReady();
    EXPECT_EQ(editor.CursorAt(10, 10), CanvasEditor::kCursorPlain);
}

TEST(CanvasCursor, MouseEditingChoosesTheCursor)
{
    constexpr int kWindow = CanvasEditor::kWindowCursor;
    struct Case {
        const char* name;
        std::function<void(TwoElements&)> act;
        int x, y;
        int expected;
    };
    const Case cases[] = {
        {"nothing armed, nothing pressed", [](TwoElements&) {}, 300, 100, CanvasEditor::kCursorPlain},
        {"pressed on one element", [](TwoElements& r) { r.editor.OnLeftDown(100, 5); }, 100, 5,
         CanvasEditor::kCursorOne},
        {"dragging one element",
         [](TwoElements& r) {
             r.editor.OnLeftDown(100, 5);
             r.editor.OnMouseMove(120, 5);
             r.editor.OnMouseMove(200, 50);
         },
         200, 50, CanvasEditor::kCursorOne},
        {"drag held past the canvas's edge",
         [](TwoElements& r) {
             // The button is still down on a selected element here, yet the position decides
             // first: x 500 is past the width of 432.
             r.editor.OnLeftDown(100, 5);
             r.editor.OnMouseMove(500, 5);
         },
         500, 5, kWindow},
        {"pressed on one of two selected elements",
         [](TwoElements& r) {
             // The first character of a record is its selection flag. The store keeps the selected
             // count separately, so both are set to agree before the press.
             r.Store().Element(1)[0] = '1';
             r.Store().Element(2)[0] = '1';
             r.Store().SetSelectedCount(2);
             r.editor.OnLeftDown(20, 20);
         },
         20, 20, CanvasEditor::kCursorSeveral},
        {"pressed on the empty canvas (a band)",
         [](TwoElements& r) {
             r.editor.OnLeftDown(400, 130);
             r.editor.OnMouseMove(300, 100);
         },
         300, 100, CanvasEditor::kCursorPlain},
        {"released after a drag",
         [](TwoElements& r) {
             r.editor.OnLeftDown(100, 5);
             r.editor.OnMouseMove(120, 5);
             r.editor.OnLeftUp();
         },
         120, 5, CanvasEditor::kCursorPlain},
        {"element placed by a tool",
         [](TwoElements& r) {
             // A failed ASSERT_TRUE returns from this lambda only, so the cursor check in the loop
             // below would still run.
             ASSERT_TRUE(r.editor.SelectTool(4, 300, 100));
             r.editor.OnLeftDown(300, 100);
             r.editor.OnLeftUp();
         },
         300, 100, CanvasEditor::kCursorPlain},
        {"tool given up by a right click",
         [](TwoElements& r) {
             ASSERT_TRUE(r.editor.SelectTool(0, 300, 100));
             r.editor.OnRightDown(300, 100);
         },
         300, 100, CanvasEditor::kCursorPlain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoElements rig;
        c.act(rig);
        // The point asked for is the one where the case's last mouse event took place.
        EXPECT_EQ(rig.editor.CursorAt(c.x, c.y), c.expected);
    }
}

} // namespace
} // namespace vyra
