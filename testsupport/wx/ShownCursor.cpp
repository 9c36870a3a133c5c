/*
 * Reads the pointer's image from the X server over a connection opened and closed within the one
 * call, and keeps it as a size, a hot spot and packed pixels. One method compares that copy with a
 * picture, another turns it back into a picture. Both find a pixel as y * width + x, so the size
 * and the pixel list must stay in step.
 */
#include "testsupport/wx/ShownCursor.h"

#include <algorithm>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace testsupport {

namespace {

constexpr unsigned kHalfOpaque = 128;

} // namespace

ShownCursor ShownCursor::Now()
{
    ShownCursor shown;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return shown;
    int eventBase = 0;
    int errorBase = 0;
    if (XFixesQueryExtension(display, &eventBase, &errorBase) != False) {
        if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
            shown.size = wxSize(image->width, image->height);
            shown.hotSpot = wxPoint(image->xhot, image->yhot);
            // Xlib hands the 32-bit pixels over in longs.
            const std::size_t count = static_cast<std::size_t>(image->width) * image->height;
            shown.argb.reserve(count);
            for (std::size_t i = 0; i < count; ++i)
                shown.argb.push_back(static_cast<std::uint32_t>(image->pixels[i]));
            XFree(image);
        }
    }
    XCloseDisplay(display);
    return shown;
}

bool ShownCursor::Shows(const wxImage& picture) const
{
    if (!picture.IsOk() || !picture.HasAlpha() || size != picture.GetSize())
        return false;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const std::uint32_t pixel = argb[static_cast<std::size_t>(y) * size.x + x];
            const bool drawn = (pixel >> 24) >= kHalfOpaque;
            // Only the drawn shape is compared, so a cursor with the same outline in other colours
            // passes too.
            if (drawn != (picture.GetAlpha(x, y) >= kHalfOpaque))
                return false;
        }
    }
    return true;
}

wxImage ShownCursor::Picture() const
{
    if (size.x <= 0 || size.y <= 0)
        return {};
    wxImage picture(size);
    picture.InitAlpha();
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const std::uint32_t pixel = argb[static_cast<std::size_t>(y) * size.x + x];
            const unsigned alpha = pixel >> 24;
            const auto channel = [&](int shift) {
                const unsigned value = (pixel >> shift) & 0xFF;
                // A value of 64 under alpha 128 becomes 64 * 255 / 128 = 127. Alpha 0 would divide
                // by zero, and the cap keeps a colour greater than its alpha within a byte.
                return static_cast<unsigned char>(alpha == 0 ? 0 : std::min(255U, value * 255 / alpha));
            };
            picture.SetRGB(x, y, channel(16), channel(8), channel(0));
            picture.SetAlpha(x, y, static_cast<unsigned char>(alpha));
        }
    }
    return picture;
}

} // namespace testsupport
