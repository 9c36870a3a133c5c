#include "workbench/gui/WxLadderCanvas.h"

#include "platform/wx/WxText.h"

#include <algorithm>

#include <wx/brush.h>
#include <wx/pen.h>

namespace workbench::gui {

WxLadderCanvas::WxLadderCanvas(wxDC& dc) : dc_(dc)
{
    dc_.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

void WxLadderCanvas::UsePen(std::int32_t colour, int width)
{
    if (colour == penColour_ && width == penWidth_) {
        return;
    }
    dc_.SetPen(wxPen(ToColour(colour), width));
    penColour_ = colour;
    penWidth_ = width;
}

void WxLadderCanvas::Line(int x0, int y0, int x1, int y1, std::int32_t colour, int width)
{
    UsePen(colour, width);
    dc_.DrawLine(x0, y0, x1, y1);
}

void WxLadderCanvas::FillRect(int left, int top, int right, int bottom, std::int32_t colour)
{
    if (right <= left || bottom <= top) {
        return;
    }
    dc_.SetPen(*wxTRANSPARENT_PEN);
    penColour_ = -1;
    dc_.SetBrush(wxBrush(ToColour(colour)));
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
    const double start = leftHalf ? 90.0 : 270.0;
    const double end = leftHalf ? 270.0 : 90.0;
    dc_.DrawEllipticArc(left, top, right - left, bottom - top, start, end);
}

const WxLadderCanvas::FontInfo& WxLadderCanvas::UseFont(int height, std::int32_t colour)
{
    height = std::max(height, 1);
    auto found = fonts_.find(height);
    if (found == fonts_.end()) {
        FontInfo info;
        info.font = wxFont(wxFontInfo(wxSize(0, height)).FaceName(kFaceName).Family(wxFONTFAMILY_SWISS));
        dc_.SetFont(info.font);
        dc_.GetTextExtent("0", &info.charWidth, &info.charHeight);
        found = fonts_.emplace(height, info).first;
        currentFont_ = height;
    }
    if (currentFont_ != height) {
        dc_.SetFont(found->second.font);
        currentFont_ = height;
    }
    dc_.SetTextForeground(ToColour(colour));
    return found->second;
}

void WxLadderCanvas::Text(const std::string& gbk, int left, int top, int right, int bottom, Align align,
                          std::int32_t colour, int fontHeight)
{
    if (gbk.empty() || right <= left) {
        return;
    }
    const FontInfo& font = UseFont(fontHeight, colour);
    const wxString text = platform::GbkToWx(gbk);
    // The face is fixed-pitch: a double-byte character takes two columns.
    const int width = static_cast<int>(gbk.size()) * font.charWidth;
    int x = left;
    int y = top;
    if (align == Align::kRightCentred) {
        x = right - width;
    }
    if (align != Align::kTopLeft) {
        y = top + (bottom - top - font.charHeight) / 2;
    }
    if (x < left || x + width > right) {
        wxDCClipper clip(dc_, left, top, right - left, bottom - top);
        dc_.DrawText(text, x, y);
        return;
    }
    dc_.DrawText(text, x, y);
}

void WxLadderCanvas::Glyph(const std::string& gbk, int x, int y, std::int32_t colour, int fontHeight)
{
    UseFont(fontHeight, colour);
    dc_.DrawText(platform::GbkToWx(gbk), x, y);
}

} // namespace workbench::gui
