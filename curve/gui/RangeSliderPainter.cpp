/*
 * Draws the slider's bar, its chosen range and its two thumbs into a bitmap just large enough for
 * bar and thumbs, then copies that to the target. Drawing uses coordinates relative to the bar's
 * left edge and the bitmap's top; only the final copy uses the control's own. Later shapes cover
 * earlier ones, so the order of the steps matters.
 */
#include "curve/gui/RangeSliderPainter.h"

#include <algorithm>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

namespace curve {

namespace {

const wxColour kOutline(137, 135, 140);
const wxColour kFace(237, 235, 240);
const wxColour kChosen(151, 233, 149);
const wxColour kHighlight(255, 254, 255);

} // namespace

void PaintRangeSlider(wxDC& target, const CRangeSlider& slider)
{
    if (!slider.Visible()) {
        return;
    }
    const Rect& bar = slider.BarRect();
    const int w = bar.Width();
    const int hb = bar.Height();
    const int th = slider.ThumbHeight();
    const int tw = slider.ThumbWidth();
    // The taller of bar and thumb sets the bitmap's height. With a bar of 10 and thumbs of 16, the
    // bar starts at row 3 of 16; with a bar of 16 and thumbs of 10, it starts at row 0.
    const bool thumbsHigher = hb < th;
    const int off = thumbsHigher ? (th - hb) / 2 : 0;
    const int height = std::max(hb, th);
    if (w <= 0 || height <= 0) {
        return;
    }
    wxBitmap bitmap(w, height, 24);
    wxMemoryDC dc(bitmap);
    const Rgb bg = slider.Background();
    dc.SetBackground(wxBrush(wxColour(bg.r, bg.g, bg.b)));
    dc.Clear();

    dc.SetPen(wxPen(kOutline));
    dc.SetBrush(wxBrush(kFace));
    dc.DrawRectangle(0, off, w, hb);

    // The chosen range, from inside the lower thumb to inside the upper one.
    const int chosenLeft = slider.LowerThumb().left - bar.left + 1;
    const int chosenRight = slider.UpperThumb().right - bar.left - 1;
    // The fill leaves out the outline's top and bottom rows, so a bar of 2 rows or fewer has no
    // room for it. With the bar at 20, a lower thumb starting at 50 and an upper one ending at
    // 120, it runs from 31 to 99.
    if (chosenRight > chosenLeft && hb > 2) {
        dc.SetPen(wxPen(kChosen));
        dc.SetBrush(wxBrush(kChosen));
        dc.DrawRectangle(chosenLeft, off + 1, chosenRight - chosenLeft, hb - 2);
    }

    dc.SetPen(wxPen(kHighlight));
    // wxDC leaves out a line's end point: this line stops before the corner, which the next one
    // draws, and that one ends at row off.
    dc.DrawLine(0, hb - 1 + off, w - 1, hb - 1 + off);
    dc.DrawLine(w - 1, hb - 1 + off, w - 1, off - 1);

    // The upper thumb is drawn last and covers the lower one where they overlap.
    for (const Rect* thumb : {&slider.LowerThumb(), &slider.UpperThumb()}) {
        const int x = thumb->left - bar.left;
        const int y = thumbsHigher ? 0 : thumb->top - bar.top;
        dc.SetPen(wxPen(kOutline));
        dc.SetBrush(wxBrush(kFace));
        dc.DrawRectangle(x, y, tw, th);
        dc.SetPen(wxPen(kHighlight));
        dc.DrawLine(x, y + th - 1, x, y);
        dc.DrawLine(x, y, x + tw - 1, y);
    }
    // A bitmap can be selected into only one memory DC at a time, so it is released before source
    // takes it.
    dc.SelectObject(wxNullBitmap);

    // Row 0 of the bitmap is the thumbs' top when they are higher. The bar lands in its place only
    // if that top lies off rows above the bar's.
    const int top = thumbsHigher ? slider.LowerThumb().top : bar.top;
    wxMemoryDC source(bitmap);
    target.Blit(bar.left, top, w, height, &source, 0, 0);
}

} // namespace curve
