#pragma once
// The surface the print engine draws a page on, in the printer's device
// pixels: lines of a pen width, half ellipses and texts boxed in a
// rectangle. Everything is black on white. The printout draws through a wx
// device context; tests record the calls.

#include <string>

namespace tools {

class PrintCanvas {
public:
    // Texts are always on one line and vertically centred in their box.
    enum class Align {
        kLeft,
        kCentre,
        kRight,
    };

    virtual ~PrintCanvas() = default;

    virtual void Line(int x0, int y0, int x1, int y1, int penWidth) = 0;
    // The left or the right half of the ellipse inscribed in the box.
    virtual void HalfEllipse(int left, int top, int right, int bottom, bool leftHalf, int penWidth) = 0;
    // A GBK text in the box, in the print font of the given pixel height.
    virtual void Text(const std::string& gbk, int left, int top, int right, int bottom, Align align,
                      int fontHeight) = 0;
};

} // namespace tools
