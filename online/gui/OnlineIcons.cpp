/*
 * Paints the online pictures into a square memory bitmap, one switch case per picture, and can
 * wrap the result as an icon. Coordinates are integer fractions of the requested size, so one set
 * of drawing steps serves large and small pictures. Icon goes through Bitmap, so an unknown number
 * throws from either.
 */
#include "online/gui/OnlineIcons.h"

#include <wx/dcmemory.h>

#include <stdexcept>
#include <string>

namespace online {

namespace {

// The white box comes first, since the header band is painted over its top quarter. With h = 24
// the band is 7 pixels high and the lines lie at 6, 12 and 18, so the first line falls on the
// band's lower edge.
void DrawGrid(wxDC& dc, int x, int y, int w, int h, const wxColour& head)
{
    dc.SetPen(wxPen(wxColour(40, 60, 100)));
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(x, y, w, h);
    dc.SetBrush(wxBrush(head));
    dc.DrawRectangle(x, y, w, h / 4 + 1);
    for (int r = 1; r < 4; ++r) {
        dc.DrawLine(x, y + r * h / 4, x + w, y + r * h / 4);
    }
    dc.DrawLine(x + w / 3, y, x + w / 3, y + h);
}

} // namespace

wxBitmap OnlineIcons::Bitmap(int resource, int size)
{
    wxBitmap bitmap(size, size, 24);
    wxMemoryDC dc(bitmap);
    // The bitmap has 24 bits and no alpha, so this light grey remains as the picture's background.
    dc.SetBackground(wxBrush(wxColour(240, 240, 240)));
    dc.Clear();
    const int s = size;
    switch (resource) {
    case kDeviceMonitor:
        DrawGrid(dc, s / 8, s / 8, s * 3 / 4, s * 3 / 4, wxColour(90, 140, 210));
        break;
    case kBatchMonitor:
        DrawGrid(dc, s / 3, s / 12, s * 7 / 12, s * 7 / 12, wxColour(200, 160, 60));
        // Drawn second, this grid covers part of the first. At size 32 they start at (10, 2) and
        // (2, 10), both 18 pixels wide.
        DrawGrid(dc, s / 12, s / 3, s * 7 / 12, s * 7 / 12, wxColour(90, 140, 210));
        break;
    case kSimulator: {
        dc.SetPen(wxPen(wxColour(30, 30, 30)));
        dc.SetBrush(wxBrush(wxColour(68, 88, 124)));
        dc.DrawRectangle(s / 4, s / 4, s / 2, s / 2);
        for (int i = 0; i < 3; ++i) {
            // At size 32 the body spans 8 to 24 and p takes 12, 16 and 20, giving three pins on
            // each side.
            const int p = s / 4 + (i + 1) * s / 8;
            dc.DrawLine(p, s / 8, p, s / 4);
            dc.DrawLine(p, s * 3 / 4, p, s * 7 / 8);
            dc.DrawLine(s / 8, p, s / 4, p);
            dc.DrawLine(s * 3 / 4, p, s * 7 / 8, p);
        }
        dc.SetBrush(wxBrush(wxColour(255, 255, 204)));
        dc.DrawCircle(s / 2, s / 2, s / 10 + 1);
        break;
    }
    case kSuccess:
        dc.SetPen(wxPen(wxColour(20, 120, 40), 1));
        dc.SetBrush(wxBrush(wxColour(40, 170, 70)));
        dc.DrawCircle(s / 2, s / 2, s / 2 - 2);
        dc.SetPen(wxPen(*wxWHITE, s / 8 + 1));
        dc.DrawLine(s / 4, s / 2, s * 7 / 16, s * 11 / 16);
        dc.DrawLine(s * 7 / 16, s * 11 / 16, s * 3 / 4, s / 3);
        break;
    case kWorking:
        dc.SetPen(wxPen(wxColour(150, 110, 0), 1));
        dc.SetBrush(wxBrush(wxColour(250, 200, 40)));
        dc.DrawCircle(s / 2, s / 2, s / 2 - 2);
        dc.SetPen(wxPen(wxColour(60, 40, 0), s / 12 + 1));
        dc.DrawLine(s / 2, s / 2, s / 2, s / 4);
        dc.DrawLine(s / 2, s / 2, s * 11 / 16, s * 5 / 8);
        break;
    case kFailure:
        dc.SetPen(wxPen(wxColour(140, 20, 20), 1));
        dc.SetBrush(wxBrush(wxColour(210, 40, 40)));
        dc.DrawCircle(s / 2, s / 2, s / 2 - 2);
        dc.SetPen(wxPen(*wxWHITE, s / 8 + 1));
        dc.DrawLine(s / 3, s / 3, s * 2 / 3, s * 2 / 3);
        dc.DrawLine(s * 2 / 3, s / 3, s / 3, s * 2 / 3);
        break;
    default:
        throw std::logic_error("no online picture " + std::to_string(resource));
    }
    // The bitmap is released from the device context before it is handed out, as a selected bitmap
    // must not be used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

wxIcon OnlineIcons::Icon(int resource, int size)
{
    wxIcon icon;
    icon.CopyFromBitmap(Bitmap(resource, size));
    return icon;
}

} // namespace online
