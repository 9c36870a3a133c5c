/*
 * Draws the ladder's lines, rectangles, arcs and texts on a wxDC, with shortcuts for the two
 * commonest jobs when a text cache is given. Lines then go straight to the cairo context beneath
 * the DC, and texts to the cache; where either is not available the DC draws instead. The pen and
 * font last set are remembered so that they are set again only on a change, so code that sets them
 * on the DC directly must update that memory too.
 */
#include "workbench/gui/WxLadderCanvas.h"

#include "platform/wx/WxText.h"
#include "workbench/gui/StoredColour.h"

#include <algorithm>

#include <cairo.h>

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

namespace workbench::gui {

namespace {

// An odd-width line is stroked through pixel centres.
constexpr double kLineOffset = 0.5;

cairo_t* CairoContextOf(wxDC& dc)
{
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    // The native pointer is a cairo_t only with the cairo renderer, so the name is checked before
    // the cast. Null makes Line draw through the DC.
    if (gc == nullptr || gc->GetRenderer() == nullptr || gc->GetRenderer()->GetName() != "cairo") {
        return nullptr;
    }
    return static_cast<cairo_t*>(gc->GetNativeContext());
}

} // namespace

WxLadderCanvas::WxLadderCanvas(wxDC& dc, TextLayoutCache* texts) : dc_(dc)
{
    // Text is drawn without a background box, leaving what lies beneath it visible.
    dc_.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // The context belongs to the DC and is only borrowed, so the DC must outlive the canvas.
    cairo_ = texts != nullptr ? CairoContextOf(dc_) : nullptr;
    // The two shortcuts are independent: when Begin refuses the DC, texts go through the DC while
    // lines may still use cairo.
    if (texts != nullptr && texts->Begin(dc_)) {
        texts_ = texts;
    }
}

void WxLadderCanvas::UsePen(std::int32_t colour, int width)
{
    if (colour == penColour_ && width == penWidth_) {
        return;
    }
    dc_.SetPen(wxPen(ColourFromStored(colour), width));
    penColour_ = colour;
    penWidth_ = width;
}

void WxLadderCanvas::Line(int x0, int y0, int x1, int y1, std::int32_t colour, int width)
{
    if (cairo_ != nullptr) {
        // What the context does for DrawLine with a solid pen: the pen set
        // on the surface, an odd width stroked through pixel centres.
        const wxColour rgb = ColourFromStored(colour);
        // A line of width 1 at y 10 is stroked around 10.5 and fills the row from 10 to 11
        // exactly; unshifted it would blur over two rows. Width 2 at y 10 covers 9 to 11 and needs
        // no shift. Width 0 is drawn as 1, so it is shifted too.
        const double offset = width % 2 == 1 || width == 0 ? kLineOffset : 0.0;
        cairo_translate(cairo_, offset, offset);
        cairo_move_to(cairo_, x0, y0);
        cairo_line_to(cairo_, x1, y1);
        // Colour, width, caps, joins and dash are all set for each line, since the DC's own
        // drawing uses the same context and may have left others.
        cairo_set_source_rgb(cairo_, rgb.Red() / 255.0, rgb.Green() / 255.0, rgb.Blue() / 255.0);
        cairo_set_line_width(cairo_, width > 0 ? width : 1);
        cairo_set_line_cap(cairo_, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cairo_, CAIRO_LINE_JOIN_ROUND);
        cairo_set_dash(cairo_, nullptr, 0, 0.0);
        cairo_stroke(cairo_);
        // The shift is undone, or it would add up from line to line and displace what the DC draws
        // next.
        cairo_translate(cairo_, -offset, -offset);
        return;
    }
    UsePen(colour, width);
    dc_.DrawLine(x0, y0, x1, y1);
}

void WxLadderCanvas::FillRect(int left, int top, int right, int bottom, std::int32_t colour)
{
    if (right <= left || bottom <= top) {
        return;
    }
    dc_.SetPen(*wxTRANSPARENT_PEN);
    // The DC now holds the transparent pen, so the remembered colour is made one that the next
    // UsePen will not match, and the pen is set again.
    penColour_ = -1;
    dc_.SetBrush(wxBrush(ColourFromStored(colour)));
    // The right and bottom edges are exclusive: left 10 and right 15 fill columns 10 to 14.
    dc_.DrawRectangle(left, top, right - left, bottom - top);
}

void WxLadderCanvas::FrameRect(int left, int top, int right, int bottom, std::int32_t colour)
{
    if (right <= left || bottom <= top) {
        return;
    }
    UsePen(colour, 1);
    dc_.SetBrush(*wxTRANSPARENT_BRUSH);
    dc_.DrawRectangle(left, top, right - left, bottom - top);
}

void WxLadderCanvas::HalfEllipse(int left, int top, int right, int bottom, bool leftHalf, std::int32_t colour)
{
    UsePen(colour, 1);
    dc_.SetBrush(*wxTRANSPARENT_BRUSH);
    // Angles run counterclockwise in degrees from three o'clock: 90 to 270 passes 180, the left
    // side, and 270 to 90 passes 0, the right.
    const double start = leftHalf ? 90.0 : 270.0;
    const double end = leftHalf ? 270.0 : 90.0;
    dc_.DrawEllipticArc(left, top, right - left, bottom - top, start, end);
}

const WxLadderCanvas::FontInfo& WxLadderCanvas::UseFont(int height, std::int32_t colour)
{
    // A height of zero or less would not give a usable pixel size, so it becomes 1.
    height = std::max(height, 1);
    auto found = fonts_.find(height);
    if (found == fonts_.end()) {
        FontInfo info;
        info.font = wxFont(wxFontInfo(wxSize(0, height)).FaceName(kFaceName).Family(wxFONTFAMILY_SWISS));
        dc_.SetFont(info.font);
        // The measured width of one digit serves as the column width for all text at this height.
        dc_.GetTextExtent("0", &info.charWidth, &info.charHeight);
        found = fonts_.emplace(height, info).first;
        // Measuring has already set the new font on the DC, so the test below need not set it
        // again.
        currentFont_ = height;
    }
    if (currentFont_ != height) {
        dc_.SetFont(found->second.font);
        currentFont_ = height;
    }
    dc_.SetTextForeground(ColourFromStored(colour));
    return found->second;
}

void WxLadderCanvas::Text(const std::string& gbk, int left, int top, int right, int bottom, Align align,
                          std::int32_t colour, int fontHeight)
{
    if (gbk.empty() || right <= left) {
        return;
    }
    const FontInfo& font = UseFont(fontHeight, colour);
    // The face is fixed-pitch: a double-byte character takes two columns.
    const int width = static_cast<int>(gbk.size()) * font.charWidth;
    int x = left;
    int y = top;
    if (align == Align::kRightCentred) {
        // Four bytes with columns of 8 are 32 wide, so with right at 100 the text starts at 68.
        x = right - width;
    }
    if (align != Align::kTopLeft) {
        // With top 20, bottom 50 and a character height of 16, y is 20 + 14 / 2 = 27.
        y = top + (bottom - top - font.charHeight) / 2;
    }
    // Only text too wide for the box is clipped, which spares the others the cost; height alone
    // does not cause clipping. The clipper lifts the clip as it leaves the block.
    if (x < left || x + width > right) {
        wxDCClipper clip(dc_, left, top, right - left, bottom - top);
        DrawText(gbk, fontHeight, font, colour, x, y);
        return;
    }
    DrawText(gbk, fontHeight, font, colour, x, y);
}

void WxLadderCanvas::Glyph(const std::string& gbk, int x, int y, std::int32_t colour, int fontHeight)
{
    if (gbk.empty()) {
        return;
    }
    // There is no box here, so nothing is aligned or clipped.
    DrawText(gbk, fontHeight, UseFont(fontHeight, colour), colour, x, y);
}

void WxLadderCanvas::DrawText(const std::string& gbk, int fontHeight, const FontInfo& font,
                              std::int32_t colour, int x, int y)
{
    // A false answer from the cache falls through to the DC, which relies on the font and colour
    // that UseFont has set; callers must go through UseFont first.
    if (texts_ != nullptr && texts_->Draw(fontHeight, font.font, gbk, x, y, ColourFromStored(colour))) {
        return;
    }
    dc_.DrawText(platform::GbkToWx(gbk), x, y);
}

} // namespace workbench::gui
