/*
 * Paints into one RGB byte buffer that every drawing call shares. Coordinates may lie partly or
 * wholly outside: FillRect and Glyph cut their ranges before looping, while the frames, Line and
 * Picture leave the cut to Put and Invert, pixel by pixel. Right and bottom edges are exclusive
 * throughout. Resize sets the buffer's length from the width and height that all index arithmetic
 * relies on, so the three must change together.
 */
#include "screeneditor/PixelCanvas.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace vyra {

PixelCanvas::PixelCanvas(int width, int height)
{
    Resize(width, height);
}

void PixelCanvas::Resize(int width, int height)
{
    // Checked before the casts below, where a negative size would turn into a huge unsigned one.
    if (width < 0 || height < 0)
        throw std::logic_error("PixelCanvas: negative size");
    width_ = width;
    height_ = height;
    // Unlike resize, assign also overwrites the bytes already there, so no old pixels reappear
    // under a new row width. The buffer may move, so a pointer taken from Data() earlier must be
    // fetched again.
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0xff);
}

Colour PixelCanvas::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("PixelCanvas::At: outside the canvas");
    // On a canvas 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 3 = 69.
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
    return (Colour{pixels_[at]} << 16) | (Colour{pixels_[at + 1]} << 8) | Colour{pixels_[at + 2]};
}

void PixelCanvas::Invert(int x, int y)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
    // Complementing twice restores the byte, so the same inversion drawn again removes itself.
    for (std::size_t i = 0; i < 3; ++i)
        pixels_[at + i] = static_cast<std::uint8_t>(~pixels_[at + i]);
}

void PixelCanvas::FillRect(int left, int top, int right, int bottom, Colour colour)
{
    // The inner loop writes through PixelAt, which checks nothing, so the rectangle must be cut to
    // the canvas first.
    const int x0 = std::max(left, 0);
    const int x1 = std::min(right, width_);
    const int y0 = std::max(top, 0);
    const int y1 = std::min(bottom, height_);
    if (x0 >= x1 || y0 >= y1)
        return;
    const auto r = static_cast<std::uint8_t>(colour >> 16);
    const auto g = static_cast<std::uint8_t>(colour >> 8);
    const auto b = static_cast<std::uint8_t>(colour);
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* p = PixelAt(x0, y);
        for (int x = x0; x < x1; ++x, p += 3) {
            p[0] = r;
            p[1] = g;
            p[2] = b;
        }
    }
}

void PixelCanvas::FrameRect(int left, int top, int right, int bottom, Colour colour, int width)
{
    // Each pass draws a ring one pixel further in. A 3 by 3 frame of width 5 draws rings 0..2 and
    // 1..1, then stops because left 2 has passed right 0.
    for (int i = 0; i < width; ++i) {
        const int l = left + i;
        const int t = top + i;
        const int r = right - 1 - i;
        const int b = bottom - 1 - i;
        if (l > r || t > b)
            return;
        for (int x = l; x <= r; ++x) {
            Put(x, t, colour);
            Put(x, b, colour);
        }
        for (int y = t; y <= b; ++y) {
            Put(l, y, colour);
            Put(r, y, colour);
        }
    }
}

void PixelCanvas::DottedFrame(int left, int top, int right, int bottom)
{
    const int r = right - 1;
    const int b = bottom - 1;
    if (left > r || top > b)
        return;
    // Alternate pixels on one checkerboard, so the dots of every edge keep
    // one pixel apart whatever the rectangle's size.
    auto dot = [&](int x, int y) {
        if ((x + y) % 2 == 0)
            Put(x, y, kBlack);
    };
    for (int x = left; x <= r; ++x) {
        dot(x, top);
        dot(x, b);
    }
    for (int y = top; y <= b; ++y) {
        dot(left, y);
        dot(r, y);
    }
}

void PixelCanvas::Line(int x0, int y0, int x1, int y1, Colour colour, int width)
{
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    // A wider pen thickens the line across its direction.
    const bool steep = -dy > dx;
    // Bresenham's integer stepping: err decides whether x, y or both advance. From (0, 0) to (4,
    // 2) it starts at 4 - 2 = 2 and paints (0, 0), (1, 1), (2, 1) and (3, 2).
    int err = dx + dy;
    int x = x0;
    int y = y0;
    // The end point itself is not painted, so a line of zero length leaves no mark.
    while (x != x1 || y != y1) {
        // Extra width grows only to the right or downwards, not evenly about the line.
        for (int k = 0; k < std::max(width, 1); ++k)
            Put(steep ? x + k : x, steep ? y : y + k, colour);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void PixelCanvas::Glyph(const MonoPicture& picture, int x, int y, Colour colour, const Colour* background)
{
    // With x = -3 the first three columns are skipped; the background is cut the same way.
    const int c0 = std::max(0, -x);
    const int c1 = std::min(picture.width, width_ - x);
    const int r0 = std::max(0, -y);
    const int r1 = std::min(picture.height, height_ - y);
    for (int row = r0; row < r1; ++row) {
        const std::uint8_t* ink = picture.ink.data() + static_cast<std::size_t>(row * picture.width);
        for (int col = c0; col < c1; ++col) {
            if (ink[col] != 0)
                Put(x + col, y + row, colour);
            else if (background != nullptr)
                Put(x + col, y + row, *background);
        }
    }
}

void PixelCanvas::Picture(const MonoPicture& picture, int x, int y, int width, int height, Blit mode)
{
    if (picture.width <= 0 || picture.height <= 0)
        return;
    for (int row = 0; row < height; ++row) {
        // Nearest-pixel scaling: 8 picture rows drawn 4 high take rows 0, 2, 4 and 6.
        const int sy = row * picture.height / height;
        for (int col = 0; col < width; ++col) {
            const bool ink = picture.At(col * picture.width / width, sy);
            if (mode == Blit::kCopy)
                Put(x + col, y + row, ink ? kBlack : kWhite);
            else if (!ink)
                Invert(x + col, y + row);
        }
    }
}

} // namespace vyra
