#pragma once
// A horizontal slider with two thumbs selecting [lower, upper] within
// [minimum, maximum]: its values, clamping, geometry, hit test and drags.
// It owns no window: the dialog gives it the bar rectangle in its control's
// coordinates, passes mouse positions converted into them, and paints it
// (curve/gui/RangeSliderPainter) from the rectangles computed here.
//
// All divisions truncate toward zero.

#include <cstdint>

namespace curve {

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // The left and top edges belong to the rectangle, the right and bottom
    // ones do not.
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const Rect&) const = default;
};

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

class CRangeSlider {
public:
    enum class DragKind : int {
        kNone = 0,
        kLower = 1,
        kUpper = 2,
        kBoth = 3, // the middle of the bar: both values move together
    };

    void SetBkColor(Rgb colour) { background_ = colour; }
    void SetVisible(bool visible) { visible_ = visible; }
    void SetRect(int x, int y, int width, int height);
    void SetThumbWidth(int pixels);
    void SetThumbHeight(int pixels);
    // Ignored when negative.
    void SetMinGap(int gap);
    // Nothing unless lo + minimum gap <= hi; else both ranges and values.
    void SetRange(int lo, int hi);
    void SetLower(int value);
    void SetUpper(int value);

    int GetLower() const { return lower_; }
    int GetUpper() const { return upper_; }
    int GetMinimum() const { return minimum_; }
    int GetMaximum() const { return maximum_; }

    // Starts a drag when (x, y) hits the lower thumb, the upper thumb or the
    // middle, tested in that order; any earlier drag ends first.
    bool BeginDrag(int x, int y);
    // True when the values changed.
    bool Drag(int x);
    bool IsDragging() const { return drag_ != DragKind::kNone; }
    void EndDrag() { drag_ = DragKind::kNone; }
    DragKind Dragging() const { return drag_; }

    // Geometry for painting and tests.
    const Rect& BarRect() const { return bar_; }
    const Rect& LowerThumb() const { return lowerThumb_; }
    const Rect& UpperThumb() const { return upperThumb_; }
    const Rect& Middle() const { return middle_; }
    int ThumbWidth() const { return thumbWidth_; }
    int ThumbHeight() const { return thumbHeight_; }
    Rgb Background() const { return background_; }
    bool Visible() const { return visible_; }

private:
    void PlaceLowerThumb();
    void PlaceUpperThumb();
    void PlaceMiddle();
    int ThumbTop() const;
    int Travel() const { return bar_.Width() - 2 * thumbWidth_; }

    Rect bar_{0, 0, 100, 30};
    int minimum_ = 0;
    int maximum_ = 100;
    int minGap_ = 0;
    int lower_ = 0;
    int upper_ = 100;
    int thumbWidth_ = 10;
    int thumbHeight_ = 40;
    Rgb background_{237, 235, 240};
    bool visible_ = false;
    Rect lowerThumb_;
    Rect upperThumb_;
    Rect middle_;

    DragKind drag_ = DragKind::kNone;
    int dragX_ = 0;
    int dragValue_ = 0;
    int dragDistance_ = 0;
};

} // namespace curve
