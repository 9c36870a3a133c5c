/*
 * Keeps two values at least a minimum gap apart within a range and turns them into thumb
 * rectangles, and mouse movement back into values. Setting the bar or the range stores numbers
 * only; the rectangles follow when a thumb size or value is set, so set the bar first. A drag runs
 * from BeginDrag, which notes the starting point, through Drag to EndDrag.
 */
#include "curve/RangeSlider.h"

namespace curve {

void CRangeSlider::SetRect(int x, int y, int width, int height)
{
    bar_ = {x, y, x + width, y + height};
}

void CRangeSlider::SetThumbWidth(int pixels)
{
    thumbWidth_ = pixels;
    PlaceLowerThumb();
    PlaceUpperThumb();
}

void CRangeSlider::SetThumbHeight(int pixels)
{
    thumbHeight_ = pixels;
    PlaceLowerThumb();
    PlaceUpperThumb();
}

void CRangeSlider::SetMinGap(int gap)
{
    if (gap >= 0) {
        minGap_ = gap;
    }
}

void CRangeSlider::SetRange(int lo, int hi)
{
    if (lo + minGap_ > hi) {
        return;
    }
    minimum_ = lower_ = lo;
    maximum_ = upper_ = hi;
}

void CRangeSlider::SetLower(int value)
{
    // Checked against the other thumb, not the maximum: with upper 80 and gap 5, a request for 90
    // gives 75.
    if (value + minGap_ > upper_) {
        value = upper_ - minGap_;
    } else if (value < minimum_) {
        value = minimum_;
    }
    lower_ = value;
    PlaceLowerThumb();
}

void CRangeSlider::SetUpper(int value)
{
    if (value > maximum_) {
        value = maximum_;
    } else if (value < lower_ + minGap_) {
        value = lower_ + minGap_;
    }
    upper_ = value;
    PlaceUpperThumb();
}

int CRangeSlider::ThumbTop() const
{
    // Centres the thumb on the bar. By default, 40 against 30 pixels puts the top 5 above the bar.
    return bar_.top - (thumbHeight_ - bar_.Height()) / 2;
}

void CRangeSlider::PlaceLowerThumb()
{
    const int top = ThumbTop();
    int left = 0;
    if (lower_ < upper_ && maximum_ != minimum_) {
        // Multiplies before dividing to keep precision. By default the travel is 100 - 2 * 10 =
        // 80, so value 50 puts the left edge at 40.
        left = bar_.left + Travel() * (lower_ - minimum_) / (maximum_ - minimum_);
    } else {
        // Side by side: the lower thumb just left of the upper one.
        left = upperThumb_.left - thumbWidth_;
    }
    lowerThumb_ = {left, top, left + thumbWidth_, top + thumbHeight_};
    PlaceMiddle();
}

void CRangeSlider::PlaceUpperThumb()
{
    const int top = ThumbTop();
    int right = 0;
    if (lower_ < upper_ && maximum_ != minimum_) {
        // Measured from the right edge, leaving room for both thumbs: value 50 gives a right edge
        // of 60, so the thumb starts at 50, where a lower thumb at 50 ends.
        right = bar_.right - Travel() * (maximum_ - upper_) / (maximum_ - minimum_);
    } else {
        right = lowerThumb_.right + thumbWidth_;
    }
    upperThumb_ = {right - thumbWidth_, top, right, top + thumbHeight_};
    PlaceMiddle();
}

void CRangeSlider::PlaceMiddle()
{
    middle_ = {lowerThumb_.right, bar_.top, upperThumb_.left, bar_.bottom};
}

bool CRangeSlider::BeginDrag(int x, int y)
{
    drag_ = DragKind::kNone;
    if (lowerThumb_.Contains(x, y)) {
        drag_ = DragKind::kLower;
        dragValue_ = lower_;
    } else if (upperThumb_.Contains(x, y)) {
        drag_ = DragKind::kUpper;
        dragValue_ = upper_;
    } else if (middle_.Contains(x, y)) {
        drag_ = DragKind::kBoth;
        dragValue_ = lower_;
        dragDistance_ = upper_ - lower_;
    } else {
        return false;
    }
    dragX_ = x;
    return true;
}

bool CRangeSlider::Drag(int x)
{
    if (drag_ == DragKind::kNone || x == dragX_ || Travel() == 0) {
        return false;
    }
    // Counts from the start of the drag, so rounding does not add up over many moves: 8 pixels of
    // 80 on a range of 100 give 10.
    const int value = dragValue_ + (maximum_ - minimum_) * (x - dragX_) / Travel();
    bool changed = false;
    switch (drag_) {
    case DragKind::kLower:
        if (value != lower_) {
            SetLower(value);
            changed = true;
        }
        break;
    case DragKind::kUpper:
        if (value != upper_) {
            SetUpper(value);
            changed = true;
        }
        break;
    case DragKind::kBoth: {
        if (value == lower_) {
            break;
        }
        int lo = value;
        int hi = value + dragDistance_;
        // The pair stops at an end with its distance kept: 20..50 moved to 80 becomes 70..100.
        if (lo < minimum_) {
            lo = minimum_;
            hi = minimum_ + dragDistance_;
        } else if (hi > maximum_) {
            lo = maximum_ - dragDistance_;
            hi = maximum_;
        }
        // Assigned directly, since SetLower would hold the new lower value back at the old upper
        // one.
        lower_ = lo;
        upper_ = hi;
        PlaceLowerThumb();
        PlaceUpperThumb();
        changed = true;
        break;
    }
    case DragKind::kNone:
        break;
    }
    if (changed) {
        PlaceMiddle();
    }
    return changed;
}

} // namespace curve
