/*
 * Turns the embedded SVG sources into cursors, all in the constructor, and afterwards only hands
 * them out. A mode is a position in kSpecs, which names the source and the hot spot: mode 7 gives
 * "plain" at 1, 1. Each lookup goes through SpecOf, which refuses a mode outside the table.
 */
#include "screeneditor/gui/CanvasCursors.h"

#include <wx/bmpbndl.h>

#include <stdexcept>

namespace vyra::gui {

namespace {

// The source is a key of CursorSvgSources; the hot spot counts pixels in the picture of kSize by
// kSize.
struct CursorSpec {
    const char* source;
    int hotX;
    int hotY;
};

// The placing cursors share a crosshair whose centre is where the new
// element's top-left corner goes; the selection cursors point with the
// centre of their four-way arrow; the plain one with its tip.
constexpr std::array<CursorSpec, CanvasCursors::kCount> kSpecs = {{
    {"place_static", 7, 7},
    {"place_dynamic", 7, 7},
    {"place_data", 7, 7},
    {"place_key", 7, 7},
    {"place_lamp", 7, 7},
    {"place_bar", 7, 7},
    {"place_trend", 7, 7},
    {"plain", 1, 1},
    {"one_selected", 11, 11},
    {"several_selected", 11, 11},
}};

const CursorSpec& SpecOf(int mode)
{
    if (mode < 0 || mode >= CanvasCursors::kCount)
        throw std::out_of_range("CanvasCursors: no cursor for mode " + std::to_string(mode));
    return kSpecs[static_cast<std::size_t>(mode)];
}

} // namespace

CanvasCursors::CanvasCursors()
{
    const wxSize size(kSize, kSize);
    for (int mode = 0; mode < kCount; ++mode) {
        const CursorSpec& spec = SpecOf(mode);
        const auto found = CursorSvgSources().find(spec.source);
        if (found == CursorSvgSources().end())
            throw std::logic_error(std::string("CanvasCursors: no source ") + spec.source);
        const wxBitmap bitmap = wxBitmapBundle::FromSVG(found->second.c_str(), size).GetBitmap(size);
        if (!bitmap.IsOk())
            throw std::logic_error(std::string("CanvasCursors: source does not draw: ") + spec.source);
        wxImage picture = bitmap.ConvertToImage();
        // The hot spot has to be in the image's options before the wxCursor is made, because that
        // constructor reads it from there.
        picture.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, spec.hotX);
        picture.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, spec.hotY);
        const auto index = static_cast<std::size_t>(mode);
        cursors_[index] = wxCursor(picture);
        pictures_[index] = picture;
    }
}

const wxCursor& CanvasCursors::Cursor(int mode) const
{
    // Called only for its range check, which throws before the array is indexed.
    SpecOf(mode);
    return cursors_[static_cast<std::size_t>(mode)];
}

const wxImage& CanvasCursors::Picture(int mode) const
{
    SpecOf(mode);
    return pictures_[static_cast<std::size_t>(mode)];
}

// Answered from the table alone, so no CanvasCursors object is needed.
wxPoint CanvasCursors::HotSpot(int mode)
{
    const CursorSpec& spec = SpecOf(mode);
    return {spec.hotX, spec.hotY};
}

std::string CanvasCursors::SourceName(int mode)
{
    return SpecOf(mode).source;
}

} // namespace vyra::gui
