// The two-thumb slider without a window: geometry, clamping, hit edges and
// drags.

#include "curve/RangeSlider.h"

#include <gtest/gtest.h>

namespace curve {
namespace {

// A bar of the given width at (10, 20), 14 high, thumbs 9 x 18, as the
// display sets its sliders up.
CRangeSlider Slider(int width, int lo, int hi)
{
    CRangeSlider s;
    s.SetRange(lo, hi);
    s.SetUpper(hi);
    s.SetLower(lo);
    s.SetRect(10, 20, width, 14);
    s.SetThumbWidth(9);
    s.SetThumbHeight(18);
    return s;
}

TEST(RangeSlider, StartsAsTheControlDoes)
{
    CRangeSlider s;
    EXPECT_EQ(s.BarRect(), (Rect{0, 0, 100, 30}));
    EXPECT_EQ(s.GetMinimum(), 0);
    EXPECT_EQ(s.GetMaximum(), 100);
    EXPECT_EQ(s.GetLower(), 0);
    EXPECT_EQ(s.GetUpper(), 100);
    EXPECT_EQ(s.ThumbWidth(), 10);
    EXPECT_EQ(s.ThumbHeight(), 40);
    EXPECT_EQ(s.Background(), (Rgb{237, 235, 240}));
    EXPECT_FALSE(s.Visible());
}

TEST(RangeSlider, ThumbsSitByTheirValues)
{
    CRangeSlider s = Slider(218, 0, 100);
    // Thumbs are centred on the bar: 18 high over 14 gives a top 2 above it.
    EXPECT_EQ(s.LowerThumb(), (Rect{10, 18, 19, 36}));
    EXPECT_EQ(s.UpperThumb(), (Rect{219, 18, 228, 36}));
    s.SetLower(50);
    EXPECT_EQ(s.LowerThumb().left, 10 + 100);
    s.SetUpper(75);
    EXPECT_EQ(s.UpperThumb().right, 228 - 200 * 25 / 100);
    EXPECT_EQ(s.Middle(), (Rect{s.LowerThumb().right, 20, s.UpperThumb().left, 34}));
}

TEST(RangeSlider, ValuesAreClamped)
{
    CRangeSlider s = Slider(218, 0, 100);
    s.SetRange(10, 5); // refused
    EXPECT_EQ(s.GetMinimum(), 0);
    EXPECT_EQ(s.GetMaximum(), 100);
    s.SetUpper(150);
    EXPECT_EQ(s.GetUpper(), 100);
    s.SetLower(-4);
    EXPECT_EQ(s.GetLower(), 0);
    s.SetUpper(40);
    s.SetLower(60); // above the upper value with a gap of 0
    EXPECT_EQ(s.GetLower(), 40);
    EXPECT_EQ(s.LowerThumb().right, s.UpperThumb().left); // side by side
    s.SetMinGap(-1);                                      // ignored
    s.SetMinGap(10);
    s.SetLower(35);
    EXPECT_EQ(s.GetLower(), 30);
    s.SetUpper(20);
    EXPECT_EQ(s.GetUpper(), 40);
    s.SetRange(50, 55); // a range narrower than the gap
    EXPECT_EQ(s.GetMinimum(), 0);
}

TEST(RangeSlider, HitsIncludeTheLeftAndTopEdgesOnly)
{
    CRangeSlider s = Slider(218, 0, 100);
    const Rect lower = s.LowerThumb();
    EXPECT_TRUE(s.BeginDrag(lower.left, lower.top));
    EXPECT_EQ(s.Dragging(), CRangeSlider::DragKind::kLower);
    EXPECT_TRUE(s.BeginDrag(lower.right, 25)); // the middle starts there
    EXPECT_EQ(s.Dragging(), CRangeSlider::DragKind::kBoth);
    const Rect upper = s.UpperThumb();
    EXPECT_TRUE(s.BeginDrag(upper.right - 1, upper.bottom - 1));
    EXPECT_EQ(s.Dragging(), CRangeSlider::DragKind::kUpper);
    EXPECT_FALSE(s.BeginDrag(upper.right, 25));
    EXPECT_FALSE(s.IsDragging());      // a miss ends the drag before
    EXPECT_FALSE(s.BeginDrag(50, 34)); // below the bar, between the thumbs
    EXPECT_FALSE(s.BeginDrag(lower.left, lower.bottom));
}

TEST(RangeSlider, DraggingAThumbMovesItsValue)
{
    // W - 2 x 9 = 100 pixels of travel for 0..200.
    CRangeSlider s = Slider(118, 0, 200);
    ASSERT_TRUE(s.BeginDrag(s.LowerThumb().left + 2, 25));
    EXPECT_FALSE(s.Drag(s.LowerThumb().left + 2)); // not moved
    EXPECT_TRUE(s.Drag(s.LowerThumb().left + 22));
    EXPECT_EQ(s.GetLower(), 40);
    // At the x where the drag began nothing is reported, even off the value.
    EXPECT_FALSE(s.Drag(s.LowerThumb().left + 22 - 40));
    EXPECT_EQ(s.GetLower(), 40);
    s.EndDrag();
    EXPECT_FALSE(s.Drag(0));

    ASSERT_TRUE(s.BeginDrag(s.UpperThumb().left, 25));
    EXPECT_TRUE(s.Drag(s.UpperThumb().left - 10));
    EXPECT_EQ(s.GetUpper(), 180);
    EXPECT_TRUE(s.Drag(s.UpperThumb().left - 500)); // held at the lower value
    EXPECT_EQ(s.GetUpper(), s.GetLower());
}

TEST(RangeSlider, DraggingTheMiddleKeepsTheDistance)
{
    CRangeSlider s = Slider(118, 0, 200);
    s.SetUpper(150);
    s.SetLower(50);
    const int x = (s.Middle().left + s.Middle().right) / 2;
    ASSERT_TRUE(s.BeginDrag(x, 25));
    EXPECT_TRUE(s.Drag(x + 10));
    EXPECT_EQ(s.GetLower(), 70);
    EXPECT_EQ(s.GetUpper(), 170);
    EXPECT_TRUE(s.Drag(x - 1000));
    EXPECT_EQ(s.GetLower(), 0);
    EXPECT_EQ(s.GetUpper(), 100);
    EXPECT_TRUE(s.Drag(x + 1000));
    EXPECT_EQ(s.GetLower(), 100);
    EXPECT_EQ(s.GetUpper(), 200);
    EXPECT_EQ(s.Middle().left, s.LowerThumb().right);
    EXPECT_EQ(s.Middle().right, s.UpperThumb().left);
}

TEST(RangeSlider, AMissStartsNoDrag)
{
    CRangeSlider s = Slider(118, 0, 200);
    EXPECT_FALSE(s.BeginDrag(0, 0));
    EXPECT_FALSE(s.Drag(60));
    EXPECT_EQ(s.GetLower(), 0);
    EXPECT_EQ(s.GetUpper(), 200);
}

} // namespace
} // namespace curve
