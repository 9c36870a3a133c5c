#pragma once
// The canvas's own cursors, drawn for the project as SVG (cursors/*.svg):
// one for placing each element kind, the plain one, and the ones shown
// while one or several selected elements are held. Made once, when the
// canvas is made, so that choosing a cursor never draws.

#include <wx/cursor.h>
#include <wx/image.h>

#include <array>
#include <map>
#include <string>

namespace vyra::gui {

// The embedded SVG sources, by file name without extension.
const std::map<std::string, std::string>& CursorSvgSources();

class CanvasCursors {
public:
    // Cursor modes 0-6 place that element kind, 7 is plain, 8 one element
    // held, 9 several.
    static constexpr int kCount = 10;
    static constexpr int kSize = 32;

    // Throws std::logic_error when a source is missing or does not draw.
    CanvasCursors();

    // Throw std::out_of_range for a mode outside 0 .. kCount - 1.
    const wxCursor& Cursor(int mode) const;
    // The picture the cursor was made from, hot spot in its options.
    const wxImage& Picture(int mode) const;
    static wxPoint HotSpot(int mode);
    static std::string SourceName(int mode);

private:
    std::array<wxImage, kCount> pictures_;
    std::array<wxCursor, kCount> cursors_;
};

} // namespace vyra::gui
