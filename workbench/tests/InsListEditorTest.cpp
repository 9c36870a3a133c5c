// The instruction-list editor without a window: its layout and scroll bars,
// the scroll bar, wheel, key and mouse moves as the view forwards them, the
// commands the document sends it, and its place put back by the document's
// undo.

#include "workbench/InsListEditor.h"

#include "model/UndoBuffer.h"
#include "workbench/tests/EditorTestRig.h"

#include <gtest/gtest.h>

namespace workbench {
namespace {

using testing::EditorRig;

// 400 lines of one row each (no comments shown), then END.
std::vector<std::string> Program()
{
    std::vector<std::string> texts;
    for (int i = 0; i < 200; ++i) {
        texts.push_back("LD X" + std::to_string(i % 8));
        texts.push_back("OUT Y" + std::to_string(i % 8));
    }
    return texts;
}

class InsListEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig.listWindow.client = {900, 440};
        // What the frame does when it makes the view: a relayout with the
        // cursor at the start.
        ASSERT_EQ(rig.doc->RefreshInsListView(true), 0);
        ASSERT_TRUE(Layout().IsLaidOut());
        ASSERT_EQ(Layout().LineCount(), 401);
        rig.doc->TakeInsListRepaintPending();
    }
    InsListEditor& Editor() { return *rig.list; }
    const InsListLayout& Layout() { return rig.list->Layout(); }
    // The window shows what the layout says, and a repaint is asked for.
    void ExpectShown()
    {
        EXPECT_EQ(rig.listWindow.vertical,
                  (ScrollBar{Layout().VScrollPosition(), Layout().ClientHeight(), Layout().ScrollHeight()}));
        EXPECT_EQ(rig.listWindow.horizontal,
                  (ScrollBar{Layout().HScrollPosition(), Layout().ClientWidth(), Layout().ScrollWidth()}));
        EXPECT_TRUE(rig.doc->TakeInsListRepaintPending());
    }

    EditorRig rig{Program()};
};

TEST_F(InsListEditorTest, TheLayoutTakesTheWindowsSizeAndShowsItsBars)
{
    EXPECT_EQ(Layout().ClientWidth(), 900);
    EXPECT_EQ(Layout().ClientHeight(), 440);
    EXPECT_EQ(Layout().RowsPerPage(), 440 / Layout().RowHeight());
    EXPECT_EQ(rig.listWindow.backBuffer, (ClientSize{Layout().ScrollWidth(), 440 + Layout().RowHeight()}));
    Editor().Scroll(ScrollBarKind::kVertical, ScrollCode::kTop);
    ExpectShown();

    // A size event with the same size changes nothing; a new size lays out.
    const int calls = rig.listWindow.scrollBarCalls;
    Editor().Resize(900, 440);
    EXPECT_EQ(rig.listWindow.scrollBarCalls, calls);
    rig.listWindow.client = {600, 220};
    Editor().Resize(600, 220);
    EXPECT_EQ(Layout().ClientHeight(), 220);
    ExpectShown();
}

TEST_F(InsListEditorTest, ScrollBarsWheelAndKeysMoveTheList)
{
    const int last = Layout().LineCount() - 1;
    const int page = Layout().RowsPerPage();
    struct Step {
        const char* name;
        std::function<void(InsListEditor&)> action;
        int top;
        int cursor;
    };
    const Step steps[] = {
        {"line down", [](InsListEditor& e) { e.Scroll(ScrollBarKind::kVertical, ScrollCode::kLineDown); }, 1,
         1},
        {"wheel towards the user", [](InsListEditor& e) { EXPECT_TRUE(e.Wheel(-120)); }, 2, 2},
        {"wheel away", [](InsListEditor& e) { EXPECT_TRUE(e.Wheel(120)); }, 1, 1},
        // The last line of the page comes to the top.
        {"page down", [](InsListEditor& e) { e.Scroll(ScrollBarKind::kVertical, ScrollCode::kPageDown); },
         page, page},
        {"the key page up", [](InsListEditor& e) { EXPECT_TRUE(e.KeyDown(InsListLayout::Key::kPageUp)); }, 1,
         1},
        {"the thumb at row 100",
         [&](InsListEditor& e) {
             e.Scroll(ScrollBarKind::kVertical, ScrollCode::kThumbTrack, 100 * Layout().RowHeight());
         },
         100, 100},
        {"its release moves nothing",
         [](InsListEditor& e) { e.Scroll(ScrollBarKind::kVertical, ScrollCode::kThumbRelease, 0); }, 100,
         100},
        {"bottom", [](InsListEditor& e) { e.Scroll(ScrollBarKind::kVertical, ScrollCode::kBottom); }, last,
         last},
        {"the key home", [](InsListEditor& e) { EXPECT_TRUE(e.KeyDown(InsListLayout::Key::kHome)); }, 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.action(Editor());
        EXPECT_EQ(Layout().TopLine(), step.top);
        EXPECT_EQ(Layout().CursorLine(), step.cursor);
        ExpectShown();
    }
    // A key the list does not serve is passed on; nothing moves.
    EXPECT_FALSE(Editor().KeyDown(InsListLayout::Key::kOther));
    EXPECT_FALSE(rig.doc->TakeInsListRepaintPending());
    // The horizontal bar moves by columns.
    Editor().Scroll(ScrollBarKind::kHorizontal, ScrollCode::kLineDown);
    EXPECT_EQ(Layout().FirstColumn(), 1);
    ExpectShown();
    Editor().Scroll(ScrollBarKind::kHorizontal, ScrollCode::kTop);
    EXPECT_EQ(Layout().FirstColumn(), 0);
}

TEST_F(InsListEditorTest, APressPicksTheLineAndADragSelects)
{
    const int rowHeight = Layout().RowHeight();
    EXPECT_TRUE(Editor().LeftDown(3 * rowHeight + 2));
    EXPECT_EQ(Layout().CursorLine(), 3);
    EXPECT_TRUE(Layout().IsDragging());
    ExpectShown();
    EXPECT_EQ(Editor().MouseMove(6 * rowHeight + 2, false), InsListLayout::Drag::kMoved);
    EXPECT_EQ(Layout().SelectionAnchor(), 3);
    EXPECT_EQ(Layout().SelectionEnd(), 6);
    ExpectShown();
    Editor().LeftUp();
    EXPECT_FALSE(Layout().IsDragging());
    // Without a press a move does nothing.
    EXPECT_EQ(Editor().MouseMove(2 * rowHeight, false), InsListLayout::Drag::kNone);
    EXPECT_FALSE(rig.doc->TakeInsListRepaintPending());
}

TEST_F(InsListEditorTest, TheDocumentsCommandsMoveTheList)
{
    rig.doc->InsListGoBottom();
    EXPECT_EQ(Layout().TopLine(), Layout().LineCount() - 1);
    ExpectShown();
    rig.doc->InsListGoTop();
    EXPECT_EQ(Layout().TopLine(), 0);
    ExpectShown();
    Editor().SetViewPosition({50, 55});
    EXPECT_EQ(Editor().GetViewPosition(), (model::ListViewPosition{50, 55}));
    rig.doc->RefreshInsListView(true);
    EXPECT_EQ(Editor().GetViewPosition(), (model::ListViewPosition{0, 0}));
}

TEST_F(InsListEditorTest, UndoPutsTheListBackWhereTheEditWasMade)
{
    Editor().SetViewPosition({120, 124});
    model::CUserPro& program = rig.doc->GetProgram();
    const std::vector<const model::InsLine*> lines = {program.GetLine(124), program.GetLine(125)};
    rig.doc->GetUndoBuffer()->SaveLines(model::UndoView::kList, model::UndoKind::kDeleted, 124, lines);
    ASSERT_TRUE(program.DeleteLines(124, 2, true));
    Editor().Scroll(ScrollBarKind::kVertical, ScrollCode::kBottom);
    ASSERT_NE(Editor().GetViewPosition(), (model::ListViewPosition{120, 124}));

    rig.doc->InsListUndo();
    EXPECT_EQ(program.GetLineCount(), 401);
    EXPECT_EQ(Editor().GetViewPosition(), (model::ListViewPosition{120, 124}));
    ExpectShown();
}

TEST_F(InsListEditorTest, APositionPastTheEndIsBroughtIntoTheList)
{
    Editor().SetViewPosition({60000, 60000});
    EXPECT_EQ(Editor().GetViewPosition(), (model::ListViewPosition{400, 400}));
}

} // namespace
} // namespace workbench
