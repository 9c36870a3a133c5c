#pragma once
// The surface the ladder painter draws on: lines, filled and framed
// rectangles, half ellipses and texts, in 0x00BBGGRR colours and back-buffer
// pixels. The view draws through a wx device context; tests record the calls.
//
// Rectangles cover left..right-1 and top..bottom-1; a line covers its start
// point, not its end point.

#include <cstdint>
#include <string>

namespace workbench {

class LadderCanvas {
public:
    enum class Align {
        kLeftCentred,  // single line, vertically centred, left edge at left
        kRightCentred, // single line, vertically centred, right edge at right
        kTopLeft,      // single line at the top-left corner
    };

    virtual ~LadderCanvas() = default;

    virtual void Line(int x0, int y0, int x1, int y1, std::int32_t colour, int width) = 0;
    virtual void FillRect(int left, int top, int right, int bottom, std::int32_t colour) = 0;
    virtual void FrameRect(int left, int top, int right, int bottom, std::int32_t colour) = 0;
    // The left or the right half of the ellipse in the box.
    virtual void HalfEllipse(int left, int top, int right, int bottom, bool leftHalf,
                             std::int32_t colour) = 0;
    // A GBK text clipped to its rectangle, on a transparent background.
    virtual void Text(const std::string& gbk, int left, int top, int right, int bottom, Align align,
                      std::int32_t colour, int fontHeight) = 0;
    // One character of a fixed-pitch text with its top-left corner at (x, y).
    virtual void Glyph(const std::string& gbk, int x, int y, std::int32_t colour, int fontHeight) = 0;
};

} // namespace workbench
