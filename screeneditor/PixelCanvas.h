#pragma once
// A canvas of 24-bit pixels in memory, three bytes per pixel, rows from the
// top: the back buffer the canvas window copies to the screen.

#include "screeneditor/VyraCanvas.h"

#include <cstdint>
#include <vector>

namespace vyra {

class PixelCanvas : public VyraCanvas {
public:
    PixelCanvas(int width, int height);

    // A new size clears the pixels to white.
    void Resize(int width, int height);
    const std::uint8_t* Data() const { return pixels_.data(); }
    std::uint8_t* Data() { return pixels_.data(); }
    Colour At(int x, int y) const;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void FillRect(int left, int top, int right, int bottom, Colour colour) override;
    void FrameRect(int left, int top, int right, int bottom, Colour colour, int width) override;
    void DottedFrame(int left, int top, int right, int bottom) override;
    void Line(int x0, int y0, int x1, int y1, Colour colour, int width) override;
    void Glyph(const MonoPicture& picture, int x, int y, Colour colour, const Colour* background) override;
    void Picture(const MonoPicture& picture, int x, int y, int width, int height, Blit mode) override;

private:
    void Put(int x, int y, Colour colour);
    void Invert(int x, int y);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace vyra
