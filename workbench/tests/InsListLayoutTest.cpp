#include "workbench/InsListLayout.h"

#include "workbench/InsListTexts.h"
#include "workbench/ScaleChoice.h"
#include "workbench/tests/InsListProgram.h"

#include <gtest/gtest.h>

#include <string>

namespace workbench {
namespace {

using model::CCommentTable;
using testing::InsListProgram;
using L = InsListLayout;

constexpr int kWidth = 800;
constexpr int kHeight = 440; // 20 rows at 100 %

TEST(InsListLayoutTest, MetricsFollowEveryZoomStep)
{
    InsListProgram p({"LD X0", "OUT Y0", "END"});
    const struct {
        std::uint8_t sel;
        std::uint8_t user;
        int rowHeight;
        int charWidth;
    } cases[] = {{0, 100, 33, 12}, {1, 100, 27, 10}, {2, 100, 22, 8},  {3, 100, 16, 6},
                 {4, 100, 11, 4},  {5, 50, 11, 4},   {5, 150, 33, 12}, {5, 133, 29, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.sel) * 1000 + c.user);
        L layout;
        layout.Relayout(*p.program, p.comments, ScaleChoice::ZoomOf(c.sel, c.user), kWidth, kHeight);
        EXPECT_EQ(layout.RowHeight(), c.rowHeight);
        EXPECT_EQ(layout.CharWidth(), c.charWidth);
        EXPECT_EQ(layout.RowsPerPage(), kHeight / c.rowHeight);
        for (int col = 0; col < 9; ++col)
            EXPECT_EQ(layout.ColumnOffset(col), c.charWidth * InsListTexts::kColumns[col]);
        EXPECT_EQ(layout.ScrollWidth(), c.charWidth * 105 + kWidth);
        // All lines but the last, then one client height.
        EXPECT_EQ(layout.ScrollHeight(), 2 * c.rowHeight + kHeight);
    }
}

// A program of 15999 steps: 7999 two-step lines and END.
class LongProgram : public ::testing::Test {
protected:
    LongProgram() : p(InsListProgram::Long(8000))
    {
        layout.Relayout(*p.program, p.comments, 1.0f, kWidth, kHeight);
    }
    InsListProgram p;
    L layout;
    int Last() const { return layout.LineCount() - 1; }
};

TEST_F(LongProgram, ThePageShowsItsLinesAtTopMiddleAndEnd)
{
    ASSERT_EQ(layout.LineCount(), 8000);
    EXPECT_EQ(p.program->GetUsedSteps(), 15999);
    EXPECT_EQ(layout.RowsPerPage(), 20);
    EXPECT_EQ(layout.ScrollHeight(), 7999 * 22 + kHeight);

    // Top: lines 0..19 fill the page.
    EXPECT_EQ(layout.TopLine(), 0);
    EXPECT_EQ(layout.LastVisibleLine(), 19);
    EXPECT_EQ(layout.VScrollPosition(), 0);

    // Middle: the thumb at row 4000 puts line 4000 at the top.
    layout.ScrollVertical(L::VScroll::kThumbTrack, 4000 * 22);
    EXPECT_EQ(layout.TopLine(), 4000);
    EXPECT_EQ(layout.LastVisibleLine(), 4019);
    EXPECT_EQ(layout.CursorLine(), 4000); // raised to the page
    EXPECT_EQ(layout.VScrollPosition(), 4000 * 22);

    // End: "to the bottom" puts the last line at the top of the page.
    layout.GoBottom();
    EXPECT_EQ(layout.TopLine(), Last());
    EXPECT_EQ(layout.CursorLine(), Last());
    EXPECT_EQ(layout.LastVisibleLine(), L::kNoLine);
    EXPECT_EQ(layout.VScrollPosition(), Last() * 22);
    layout.GoTop();
    EXPECT_EQ(layout.TopLine(), 0);
    EXPECT_EQ(layout.CursorLine(), 0);
}

TEST_F(LongProgram, AnUndoPutsTopAndCursorBackWithinTheList)
{
    layout.RestorePosition(3000, 3005);
    EXPECT_EQ(layout.TopLine(), 3000);
    EXPECT_EQ(layout.CursorLine(), 3005);
    EXPECT_EQ(layout.SelectionAnchor(), 3005);
    EXPECT_EQ(layout.SelectionEnd(), 3005);
    // A record from a longer program lands on the last line.
    layout.RestorePosition(9000, 9001);
    EXPECT_EQ(layout.TopLine(), Last());
    EXPECT_EQ(layout.CursorLine(), Last());
}

TEST_F(LongProgram, PagesLinesAndTheWheelScroll)
{
    // A page is counted from the line itself: the last line of one page
    // is the first of the next.
    layout.ScrollVertical(L::VScroll::kPageDown);
    EXPECT_EQ(layout.TopLine(), 19);
    EXPECT_EQ(layout.CursorLine(), 19);
    layout.ScrollVertical(L::VScroll::kLineDown);
    EXPECT_EQ(layout.TopLine(), 20);
    EXPECT_EQ(layout.CursorLine(), 20);
    EXPECT_TRUE(layout.Wheel(120));
    EXPECT_EQ(layout.TopLine(), 19);
    EXPECT_TRUE(layout.Wheel(-120));
    EXPECT_EQ(layout.TopLine(), 20);
    layout.ScrollVertical(L::VScroll::kPageUp);
    EXPECT_EQ(layout.TopLine(), 1);
    layout.ScrollVertical(L::VScroll::kPageUp);
    EXPECT_EQ(layout.TopLine(), 0); // the start came first
    EXPECT_FALSE(layout.Wheel(120));

    // Down at the last visible line scrolls one line; Up at the top line too.
    layout.GoTop();
    for (int i = 0; i < 19; ++i)
        ASSERT_TRUE(layout.KeyDown(L::Key::kDown));
    EXPECT_EQ(layout.CursorLine(), 19);
    EXPECT_EQ(layout.TopLine(), 0);
    layout.KeyDown(L::Key::kDown);
    EXPECT_EQ(layout.CursorLine(), 20);
    EXPECT_EQ(layout.TopLine(), 1);
    layout.ScrollVertical(L::VScroll::kThumbTrack, 10 * 22);
    EXPECT_EQ(layout.TopLine(), 10);
    layout.KeyDown(L::Key::kUp);
    EXPECT_EQ(layout.CursorLine(), 19);
    for (int i = 0; i < 9; ++i)
        layout.KeyDown(L::Key::kUp);
    EXPECT_EQ(layout.CursorLine(), 10);
    layout.KeyDown(L::Key::kUp);
    EXPECT_EQ(layout.TopLine(), 9);
    EXPECT_EQ(layout.CursorLine(), 9);

    // Scrolling page by page from the top reaches the end and stops there.
    layout.GoTop();
    int pages = 0;
    while (layout.TopLine() < Last() && pages < 1000) {
        layout.ScrollVertical(L::VScroll::kPageDown);
        ++pages;
    }
    EXPECT_EQ(pages, 421); // 7999 lines, 19 per page
    EXPECT_EQ(layout.CursorLine(), Last());
}

TEST_F(LongProgram, ColumnsScrollOneAtATimeBetweenTheFirstAndTheEighth)
{
    layout.KeyDown(L::Key::kLeft);
    EXPECT_EQ(layout.FirstColumn(), 0);
    layout.KeyDown(L::Key::kRight);
    EXPECT_EQ(layout.HScrollPosition(), 9 * 8);
    layout.ScrollHorizontal(L::HScroll::kRight);
    layout.ScrollHorizontal(L::HScroll::kLineRight);
    EXPECT_EQ(layout.FirstColumn(), 7);
    layout.ScrollHorizontal(L::HScroll::kThumbTrack, 60 * 8);
    EXPECT_EQ(layout.FirstColumn(), 4); // column 57 is the last not right of 60
    layout.ScrollHorizontal(L::HScroll::kLeft);
    EXPECT_EQ(layout.FirstColumn(), 0);
}

TEST(InsListLayoutTest, AOneLineProgramDoesNotScroll)
{
    InsListProgram p({"END"});
    L layout;
    layout.Relayout(*p.program, p.comments, 1.0f, kWidth, kHeight);
    EXPECT_EQ(layout.ScrollHeight(), 22 + kHeight);
    for (auto code :
         {L::VScroll::kLineDown, L::VScroll::kPageDown, L::VScroll::kBottom, L::VScroll::kThumbTrack}) {
        layout.ScrollVertical(code, 500);
        EXPECT_EQ(layout.TopLine(), 0);
        EXPECT_EQ(layout.CursorLine(), 0);
    }
    EXPECT_FALSE(layout.Wheel(-120));
    const auto plan = layout.Plan(*p.program, p.comments, {});
    ASSERT_EQ(plan.texts.size(), 1u);
    EXPECT_EQ(plan.texts[0].text.substr(0, 25), InsListTexts::StepField(0) + InsListTexts::Field("END"));
}

TEST_F(LongProgram, APressPicksTheLineUnderTheMouseAndADragSelects)
{
    EXPECT_FALSE(layout.LeftDown(-5));
    ASSERT_TRUE(layout.LeftDown(5 * 22 + 3));
    EXPECT_TRUE(layout.IsDragging());
    EXPECT_EQ(layout.CursorLine(), 5);
    EXPECT_EQ(layout.KeyDown(L::Key::kDown), false); // keys wait for the release
    EXPECT_EQ(layout.MouseMove(9 * 22 + 1, false), L::Drag::kMoved);
    EXPECT_EQ(layout.SelectionAnchor(), 5);
    EXPECT_EQ(layout.SelectionEnd(), 9);
    EXPECT_EQ(layout.MouseMove(kHeight + 10, false), L::Drag::kTimerStep);
    EXPECT_EQ(layout.CursorLine(), 19); // to the page edge first
    EXPECT_EQ(layout.MouseMove(kHeight + 10, true), L::Drag::kNone);
    EXPECT_EQ(layout.MouseMove(kHeight + 10, false), L::Drag::kTimerStep);
    EXPECT_EQ(layout.TopLine(), 1); // then the list scrolls
    EXPECT_EQ(layout.CursorLine(), 20);
    EXPECT_EQ(layout.SelectionAnchor(), 5);
    EXPECT_EQ(layout.SelectionEnd(), 20);
    EXPECT_EQ(layout.MouseMove(-3, false), L::Drag::kTimerStep);
    EXPECT_EQ(layout.CursorLine(), 1);
    layout.LeftUp();
    EXPECT_FALSE(layout.IsDragging());
    EXPECT_EQ(layout.MouseMove(50, false), L::Drag::kNone);
}

TEST(InsListLayoutTest, APressBelowTheLastLineDoesNothing)
{
    InsListProgram p({"LD X0", "OUT Y0", "END"});
    L layout;
    EXPECT_FALSE(layout.LeftDown(0)); // before the first layout
    layout.Relayout(*p.program, p.comments, 1.0f, kWidth, kHeight);
    EXPECT_TRUE(layout.LeftDown(2 * 22));
    layout.LeftUp();
    EXPECT_FALSE(layout.LeftDown(3 * 22));
    EXPECT_FALSE(layout.IsDragging());
    EXPECT_EQ(layout.CursorLine(), 2);
}

TEST(InsListLayoutTest, ShowCursorBringsAFarLineToTheUpperHalf)
{
    InsListProgram p(InsListProgram::Long(200));
    L layout;
    layout.Relayout(*p.program, p.comments, 1.0f, kWidth, kHeight);
    const struct {
        int cursor;
        int top;
    } cases[] = {{15, 0}, {100, 90}, {5, 0}, {199, 189}};
    for (const auto& c : cases) {
        layout.SetCursorLine(c.cursor);
        layout.ShowCursor();
        EXPECT_EQ(layout.TopLine(), c.top) << c.cursor;
        EXPECT_EQ(layout.SelectionAnchor(), c.cursor);
    }
}

// A program whose lines take several rows each.
class CommentedProgram : public ::testing::Test {
protected:
    CommentedProgram() : p({"LD X0", "MOV D1 D2", "OUT Y0", "LD X1", "OUT Y1", "END"})
    {
        p.Comment("D", 1, "Setpoint");
        p.Comment("D", 2, "Output");
        p.program->SetBlockMark(3, 1);
        p.program->GetLine(3)->SetBlockComment("Pump");
        p.program->GetLine(2)->SetOutputComment("Lamp");
        p.comments.SetDisplayFlag(CCommentTable::kShowDeviceComments, 1);
        p.comments.SetDisplayFlag(CCommentTable::kShowBlockComments, 1);
        p.comments.SetDisplayFlag(CCommentTable::kShowOutputComments, 1);
        layout.Relayout(*p.program, p.comments, 1.0f, kWidth, kHeight);
    }
    L::PaintPlan Plan() { return layout.Plan(*p.program, p.comments, colours); }
    InsListProgram p;
    L layout;
    L::Colours colours{0x000000, 0xFF0000, 0xFFFFFF, 0x0000FF};
};

TEST_F(CommentedProgram, EachRowIsDrawnWhereTheCountsPutIt)
{
    // Rows: LD X0, MOV D1 D2 + 2 comment rows, OUT Y0, block row + LD X1, OUT Y1, END.
    const auto plan = Plan();
    const auto textAt = [&](int row) -> std::string {
        for (const auto& t : plan.texts)
            if (t.rowTop == row * 22 && t.x == 0)
                return t.text;
        return "(none)";
    };
    EXPECT_EQ(textAt(0).substr(9, 16), InsListTexts::Field("LD"));
    EXPECT_EQ(textAt(1).substr(9, 16), InsListTexts::Field("MOV"));
    EXPECT_EQ(textAt(2), InsListTexts::DeviceCommentRow("D", 1, model::inssys::Radix::kDecimal, "Setpoint"));
    EXPECT_EQ(textAt(3), InsListTexts::DeviceCommentRow("D", 2, model::inssys::Radix::kDecimal, "Output"));
    EXPECT_EQ(textAt(4).substr(9, 16), InsListTexts::Field("OUT"));
    EXPECT_EQ(textAt(5), InsListTexts::BlockCommentRow("Pump"));
    EXPECT_EQ(textAt(6).substr(9, 16), InsListTexts::Field("LD"));
    EXPECT_EQ(textAt(8).substr(9, 16), InsListTexts::Field("END"));
    for (const auto& t : plan.texts) {
        const bool remark = t.text.find("Setpoint") != std::string::npos ||
                            t.text.find("Output") != std::string::npos || t.text == " Lamp" ||
                            t.text.find("Pump") != std::string::npos;
        // Line 0 holds the cursor, and with it the collapsed selection.
        const std::int32_t plain = remark ? colours.remark : colours.text;
        EXPECT_EQ(t.colour, t.rowTop == 0 ? (~(plain | colours.cursor) & 0xFFFFFF) : plain) << t.text;
    }
    // The output comment stands behind the main row of its output line.
    bool lamp = false;
    for (const auto& t : plan.texts)
        if (t.text == " Lamp") {
            lamp = true;
            EXPECT_EQ(t.rowTop, 4 * 22);
            EXPECT_EQ(t.x, 105 * 8);
        }
    EXPECT_TRUE(lamp);
}

TEST_F(CommentedProgram, TheCursorFrameAndTheSelectionBarCoverEveryRowOfTheirLines)
{
    layout.SetCursorLine(1);
    layout.ShowCursor();
    auto plan = Plan();
    ASSERT_TRUE(plan.cursorFrame);
    EXPECT_EQ(plan.cursorFrame->top, 22);
    EXPECT_EQ(plan.cursorFrame->bottom, 4 * 22 - 1);
    ASSERT_TRUE(plan.selectionBar);
    EXPECT_EQ(plan.selectionBar->top, 22 + 1);
    EXPECT_EQ(plan.selectionBar->bottom, 4 * 22 - 1);
    EXPECT_EQ(plan.selectionBar->left, 1);
    EXPECT_EQ(plan.selectionBar->right, kWidth);

    // The mouse on any of the three rows picks that line.
    for (int row : {1, 2, 3}) {
        ASSERT_TRUE(layout.LeftDown(row * 22 + 5));
        EXPECT_EQ(layout.CursorLine(), 1) << row;
        layout.LeftUp();
    }
    // A drag from line 1 to line 3 (the block row and its line).
    layout.LeftDown(22);
    layout.MouseMove(6 * 22 + 2, false);
    layout.LeftUp();
    EXPECT_EQ(layout.SelectionEnd(), 3);
    plan = Plan();
    EXPECT_EQ(plan.selectionBar->top, 22 + 1);
    EXPECT_EQ(plan.selectionBar->bottom, 7 * 22 - 1);
    EXPECT_EQ(plan.cursorFrame->top, 5 * 22);
    // Selected text with text 0 and cursor 0xFF0000 is drawn in 0x00FFFF.
    for (const auto& t : plan.texts) {
        const bool inside = t.rowTop >= 22 && t.rowTop < 7 * 22;
        if (inside && t.text.find("MOV") != std::string::npos) {
            EXPECT_EQ(t.colour, 0x00FFFF);
        }
        if (!inside) {
            EXPECT_TRUE(t.colour == colours.text || t.colour == colours.remark) << t.text;
        }
    }
}

// On a page of five rows a drag from the three-row line 1 scrolls on once
// the pointer is less than those three rows above the bottom, one of its
// rows sooner than a one-row line would.
TEST_F(CommentedProgram, ADragStepsDownOnceTheCursorLinesRowsReachTheBottom)
{
    layout.Relayout(*p.program, p.comments, 1.0f, kWidth, 5 * 22);
    struct Case {
        int y;
        L::Drag drag;
        int cursor;
    } cases[] = {
        {1 * 22 + 10, L::Drag::kMoved, 1},     // line 1 fits below the pointer
        {2 * 22 + 20, L::Drag::kTimerStep, 2}, // its three rows reach past the bottom: the last visible line
        {4 * 22 + 10, L::Drag::kTimerStep, 2}, // on the last row, as for any line
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(layout.LeftDown(22 + 5));
        ASSERT_EQ(layout.CursorLine(), 1);
        EXPECT_EQ(layout.MouseMove(c.y, false), c.drag) << c.y;
        EXPECT_EQ(layout.CursorLine(), c.cursor) << c.y;
        EXPECT_EQ(layout.SelectionAnchor(), 1);
        layout.LeftUp();
    }
}

TEST(InsListLayoutTest, ASelectionBeyondThePageIsCutToIt)
{
    InsListProgram p(InsListProgram::Long(300));
    L layout;
    layout.Relayout(*p.program, p.comments, 1.0f, kWidth, kHeight);
    const L::Colours colours{0, 0xFF0000, 0xFFFFFF, 0xFF};

    // Dragging down past the page leaves the anchor above the top line.
    layout.LeftDown(2 * 22);
    for (int i = 0; i < 30; ++i)
        layout.MouseMove(kHeight + 5, false);
    layout.LeftUp();
    ASSERT_EQ(layout.SelectionAnchor(), 2);
    ASSERT_EQ(layout.TopLine(), 29);
    ASSERT_EQ(layout.SelectionEnd(), 48);
    auto plan = layout.Plan(*p.program, p.comments, colours);
    ASSERT_TRUE(plan.selectionBar);
    EXPECT_EQ(plan.selectionBar->top, 1); // drawn from the top line
    EXPECT_EQ(plan.selectionBar->bottom, 20 * 22 - 1);

    // Dragging up past the page leaves the anchor below it: the bar stops
    // at the last visible line + 1.
    layout.ScrollVertical(L::VScroll::kThumbTrack, 100 * 22);
    layout.LeftDown(10 * 22);
    for (int i = 0; i < 20; ++i)
        layout.MouseMove(-1, false);
    layout.LeftUp();
    ASSERT_EQ(layout.SelectionAnchor(), 110);
    ASSERT_EQ(layout.TopLine(), 81);
    ASSERT_EQ(layout.LastVisibleLine(), 100);
    plan = layout.Plan(*p.program, p.comments, colours);
    ASSERT_TRUE(plan.selectionBar);
    EXPECT_EQ(plan.selectionBar->top, 1);
    EXPECT_EQ(plan.selectionBar->bottom, 21 * 22 - 1);
    // Lines from the top to one past the page are drawn, no more.
    EXPECT_EQ(plan.texts.size(), 21u);
    EXPECT_EQ(plan.texts.back().rowTop, 20 * 22);
}

TEST(InsListLayoutTest, ARepaintAfterTheListShrankReadsNoLinePastItsEnd)
{
    InsListProgram p(InsListProgram::Long(300));
    L layout;
    layout.Relayout(*p.program, p.comments, 1.0f, kWidth, kHeight);
    layout.GoBottom();
    ASSERT_EQ(layout.TopLine(), 299);
    // Another view deletes most of the program while a paint is pending.
    ASSERT_TRUE(p.program->DeleteLines(10, 280, false));
    ASSERT_EQ(p.program->GetLineCount(), 20);
    // A plan from the stale index draws nothing rather than reading past the end.
    EXPECT_TRUE(layout.Plan(*p.program, p.comments, {}).texts.empty());
    // The paint refreshes first: the lines are clamped to the list.
    layout.Refresh(*p.program, p.comments);
    EXPECT_EQ(layout.TopLine(), 19);
    EXPECT_EQ(layout.CursorLine(), 19);
    const auto plan = layout.Plan(*p.program, p.comments, {});
    ASSERT_EQ(plan.texts.size(), 1u);
    EXPECT_EQ(plan.texts[0].text.substr(9, 16), InsListTexts::Field("END"));
}

} // namespace
} // namespace workbench
