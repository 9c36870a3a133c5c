#pragma once
// A window's place in screen pixels, as the editors' dialogs and popups
// are placed.

namespace workbench {

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool operator==(const ScreenRect&) const = default;
};

} // namespace workbench
