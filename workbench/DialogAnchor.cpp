#include "workbench/DialogAnchor.h"

namespace workbench {

namespace {

// Below the cursor row unless the dialog would pass the screen's bottom
// (lifted to fit) or the view's bottom (above the row). The row's bottom is
// taken one pixel lower, so the dialog does not cover its last line.
int PlaceY(const DialogAnchor& a, int h, int screenH)
{
    const int below = a.top + a.y + 1;
    if (below + h > screenH)
        return screenH - h + 1;
    if (below + h > a.bottom)
        return below - (h - 1) - a.rowHeight;
    return below;
}

} // namespace

DialogPosition DialogAnchor::PlaceInput(int w, int h, int screenW, int screenH) const
{
    int px = 0;
    if (left >= 0)
        px = left + w + 1 > screenW ? screenW - w : left + 1;
    return {px, PlaceY(*this, h, screenH)};
}

DialogPosition DialogAnchor::PlaceComment(int w, int h, int screenW, int screenH) const
{
    int px = left + x;
    if (px < 0)
        px = 0;
    else if (px + w > screenW)
        px = screenW - w;
    return {px, PlaceY(*this, h, screenH)};
}

DialogPosition PlaceClearOf(const ScreenRect& area, int w, int h, int screenW, int screenH)
{
    constexpr int kGap = 4;
    int px = area.x;
    if (px + w > screenW)
        px = screenW - w;
    if (px < 0)
        px = 0;
    int py = area.Bottom() + kGap;
    if (py + h > screenH)
        py = area.y - kGap - h;
    if (py < 0)
        py = 0;
    return {px, py};
}

} // namespace workbench
