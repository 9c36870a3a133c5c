#pragma once
// The surface the canvas painters draw on, in canvas pixels. Rectangles cover
// left..right-1 and top..bottom-1 and are cut at the surface's edges; a line
// covers its start point, not its end point. The window paints into a
// PixelCanvas and copies it; tests read the same pixels.

#include <cstdint>
#include <vector>

namespace vyra {

// 0xRRGGBB.
using Colour = std::uint32_t;
inline constexpr Colour kWhite = 0xffffff;
inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kGrey = 0x808080;

// A monochrome picture, top row first, one byte per pixel: true is ink.
struct MonoPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> ink;
    bool At(int x, int y) const { return ink[static_cast<std::size_t>(y * width + x)] != 0; }
};

class VyraCanvas {
public:
    enum class Blit {
        kCopy,   // ink black, the rest white
        kInvert, // pixels under ink keep their colour, the rest are inverted
    };

    virtual ~VyraCanvas() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void FillRect(int left, int top, int right, int bottom, Colour colour) = 0;
    // The border of the rectangle, `width` pixels thick inward.
    virtual void FrameRect(int left, int top, int right, int bottom, Colour colour, int width) = 0;
    // The border of the rectangle in alternate black pixels; the pixels
    // between keep what lay under them.
    virtual void DottedFrame(int left, int top, int right, int bottom) = 0;
    virtual void Line(int x0, int y0, int x1, int y1, Colour colour, int width) = 0;
    // Draws the ink of `picture` in `colour` with its top-left corner at (x, y);
    // when `background` is set the rest of the picture's box is filled too.
    virtual void Glyph(const MonoPicture& picture, int x, int y, Colour colour, const Colour* background) = 0;
    // Stretches a picture to width x height pixels at (x, y).
    virtual void Picture(const MonoPicture& picture, int x, int y, int width, int height, Blit mode) = 0;
};

} // namespace vyra
