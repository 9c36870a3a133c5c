/*
 * Draws lines, half ellipses and aligned text on a borrowed wxDC. Lines and arcs go through
 * UsePen, which sets a pen only when the width changes; text takes its font from a cache keyed by
 * the height asked for. The pen shortcut holds only while nothing else changes the context's pen.
 */
#include "tools/gui/WxPrintCanvas.h"

#include "platform/wx/WxText.h"

#include <wx/brush.h>
#include <wx/fontenum.h>
#include <wx/pen.h>

namespace tools::gui {

namespace {
const char* const kPrintFace = "\xcb\xce\xcc\xe5";
} // namespace

void WxPrintCanvas::UsePen(int width)
{
    // pen_ starts at -1, so a first width of 0 or more sets the pen.
    if (width != pen_) {
        dc_.SetPen(wxPen(*wxBLACK, std::max(width, 1)));
        pen_ = width;
    }
}

const wxFont& WxPrintCanvas::FontOf(int height)
{
    auto it = fonts_.find(height);
    if (it == fonts_.end()) {
        // The listing lines up its columns with blanks: where the print
        // face is missing, a fixed-pitch face stands in for it.
        static const wxString face = [] {
            const wxString print = platform::GbkToWx(kPrintFace);
            for (const wxString& known : wxFontEnumerator::GetFacenames()) {
                if (known == print) {
                    return print;
                }
            }
            return wxString("monospace");
        }();
        wxFont font(wxSize(0, std::max(height, 1)), wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL,
                    wxFONTWEIGHT_NORMAL, false, face);
        it = fonts_.emplace(height, font).first;
    }
    return it->second;
}

void WxPrintCanvas::Line(int x0, int y0, int x1, int y1, int penWidth)
{
    UsePen(penWidth);
    dc_.DrawLine(x0, y0, x1, y1);
}

void WxPrintCanvas::HalfEllipse(int left, int top, int right, int bottom, bool leftHalf, int penWidth)
{
    UsePen(penWidth);
    dc_.SetBrush(*wxTRANSPARENT_BRUSH);
    // wx counts angles counter-clockwise from three o'clock: 90 to 270 is the left half, 270 to
    // 450 the right.
    const double start = leftHalf ? 90.0 : 270.0;
    dc_.DrawEllipticArc(left, top, right - left, bottom - top, start, start + 180.0);
}

void WxPrintCanvas::Text(const std::string& gbk, int left, int top, int right, int bottom, Align align,
                         int fontHeight)
{
    if (gbk.empty()) {
        return;
    }
    dc_.SetFont(FontOf(fontHeight));
    dc_.SetTextForeground(*wxBLACK);
    dc_.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxString text = platform::GbkToWx(gbk);
    wxCoord width = 0;
    wxCoord height = 0;
    dc_.GetTextExtent(text, &width, &height);
    int x = left;
    if (align == Align::kRight) {
        x = right - width;
    } else if (align == Align::kCentre) {
        // In a box from 100 to 200, a text 60 wide starts at 100 + (100 - 60) / 2 = 120; one 120
        // wide starts at 90 and overhangs both sides.
        x = left + (right - left - width) / 2;
    }
    dc_.DrawText(text, x, top + (bottom - top - height) / 2);
}

} // namespace tools::gui
