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
    // Per-pixel writes are cut at the edges; every paint makes hundreds of
    // thousands of them, so they stay inline.
    void Put(int x, int y, Colour colour)
    {
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return;
        std::uint8_t* p = PixelAt(x, y);
        p[0] = static_cast<std::uint8_t>(colour >> 16);
        p[1] = static_cast<std::uint8_t>(colour >> 8);
        p[2] = static_cast<std::uint8_t>(colour);
    }
    std::uint8_t* PixelAt(int x, int y)
    {
        return pixels_.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                 static_cast<std::size_t>(x)) *
                                    3;
    }
    void Invert(int x, int y);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace vyra
