#pragma once
// The print engine's canvas on a wx device context: black pens of the
// engine's widths and the print font "宋体" at the engine's pixel heights.

#include "tools/PrintCanvas.h"

#include <algorithm>
#include <map>

#include <wx/dc.h>
#include <wx/font.h>

namespace tools::gui {

class WxPrintCanvas : public PrintCanvas {
public:
    explicit WxPrintCanvas(wxDC& dc) : dc_(dc) {}

    void Line(int x0, int y0, int x1, int y1, int penWidth) override;
    void HalfEllipse(int left, int top, int right, int bottom, bool leftHalf, int penWidth) override;
    void Text(const std::string& gbk, int left, int top, int right, int bottom, Align align,
              int fontHeight) override;

private:
    void UsePen(int width);
    const wxFont& FontOf(int height);

    wxDC& dc_;
    std::map<int, wxFont> fonts_;
    int pen_ = -1;
};

} // namespace tools::gui
