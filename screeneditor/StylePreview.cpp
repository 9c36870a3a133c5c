/*
 * Holds one decoded picture, works out which of its sides reach the pane's size, and turns a mouse
 * drag into clamped offsets. Show and Clear reset mode, offsets and drag together, because the
 * edge, dot and drag methods rely on them agreeing with picture_. LeftDown records the starting
 * point, MouseMove derives the offsets from it and LeftUp ends the drag. DotAt takes coordinates
 * inside the pane, while LeftDown and MouseMove take the owner's client coordinates.
 */
#include "screeneditor/StylePreview.h"

#include <algorithm>

namespace vyra {

StylePreview::StylePreview(int paneLeft, int paneTop) : left_(paneLeft), top_(paneTop)
{}

StylePreview::ScrollMode StylePreview::ModeOf(int width, int height)
{
    // A side of exactly 120 already counts as not fitting; its offset range is then 0 to 0, so it
    // stays still.
    const bool wide = width >= kPaneSize;
    const bool high = height >= kPaneSize;
    if (wide && high)
        return ScrollMode::kBoth;
    if (wide)
        return ScrollMode::kHorizontal;
    return high ? ScrollMode::kVertical : ScrollMode::kFits;
}

bool StylePreview::ShowEntry(std::string_view entry)
{
    StyleEntry picture;
    if (!picture.Decode(entry)) {
        Clear();
        return false;
    }
    Show(std::move(picture));
    return true;
}

void StylePreview::Show(StyleEntry picture)
{
    picture_ = std::move(picture);
    mode_ = ModeOf(picture_.width, picture_.height);
    offsetX_ = 0;
    offsetY_ = 0;
    // The start offsets of a running drag belong to the previous picture, so the drag ends here.
    dragging_ = false;
    present_ = true;
}

void StylePreview::Clear()
{
    picture_ = StyleEntry();
    mode_ = ScrollMode::kFits;
    offsetX_ = 0;
    offsetY_ = 0;
    dragging_ = false;
    present_ = false;
}

int StylePreview::LeftEdge() const
{
    // A direction that fits is centred; one that does not starts at the
    // pane's edge with the dragged offset.
    const bool scrolls = mode_ == ScrollMode::kHorizontal || mode_ == ScrollMode::kBoth;
    return scrolls ? 0 : (kPaneSize - picture_.width) / 2;
}

int StylePreview::TopEdge() const
{
    const bool scrolls = mode_ == ScrollMode::kVertical || mode_ == ScrollMode::kBoth;
    return scrolls ? 0 : (kPaneSize - picture_.height) / 2;
}

StylePreview::Dot StylePreview::DotAt(int x, int y) const
{
    if (!present_ || x < 0 || y < 0 || x >= kPaneSize || y >= kPaneSize)
        return Dot::kNone;
    // With width 200 and offset 30, pane x 5 shows column 35. Left of a centred picture the column
    // is negative, and the next test rejects it before it can reach the byte index.
    const int column = x - LeftEdge() + offsetX_;
    const int rowFromTop = y - TopEdge() + offsetY_;
    if (column < 0 || rowFromTop < 0 || column >= picture_.width || rowFromTop >= picture_.height)
        return Dot::kNone;
    // The dots are stored bottom row first.
    const std::size_t at =
        StyleEntry::RowBytes(picture_.width) * static_cast<std::size_t>(picture_.height - 1 - rowFromTop) +
        static_cast<std::size_t>(column / 8);
    // An entry shorter than its rows (a damaged library) shows nothing
    // where its bytes are missing.
    if (at >= picture_.dots.size())
        return Dot::kNone;
    // The leftmost dot is the high bit: column 10 is byte 1, bit 5.
    const bool bright = (picture_.dots[at] >> (7 - column % 8)) & 1;
    return bright ? Dot::kBright : Dot::kDark;
}

bool StylePreview::Contains(int x, int y) const
{
    return x >= left_ && x < left_ + kPaneSize && y >= top_ && y < top_ + kPaneSize;
}

bool StylePreview::LeftDown(int x, int y)
{
    if (!present_ || mode_ == ScrollMode::kFits || !Contains(x, y))
        return false;
    // The drag starts from the press, so the picture follows the mouse from
    // the first pixel it moves.
    dragging_ = true;
    startMouseX_ = x;
    startMouseY_ = y;
    startOffsetX_ = offsetX_;
    startOffsetY_ = offsetY_;
    return true;
}

bool StylePreview::MouseMove(int x, int y)
{
    if (!dragging_)
        return false;
    const int oldX = offsetX_;
    const int oldY = offsetY_;
    // Moving left raises the offset: pressed at 200 with offset 10, a move to 170 gives 40. The
    // mode guarantees a side of at least 120, so the clamp's upper bound is not negative.
    if (mode_ == ScrollMode::kHorizontal || mode_ == ScrollMode::kBoth)
        offsetX_ = std::clamp(startOffsetX_ + startMouseX_ - x, 0, picture_.width - kPaneSize);
    if (mode_ == ScrollMode::kVertical || mode_ == ScrollMode::kBoth)
        offsetY_ = std::clamp(startOffsetY_ + startMouseY_ - y, 0, picture_.height - kPaneSize);
    return offsetX_ != oldX || offsetY_ != oldY;
}

bool StylePreview::LeftUp()
{
    const bool was = dragging_;
    dragging_ = false;
    return was;
}

} // namespace vyra
