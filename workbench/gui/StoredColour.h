#pragma once
// Colours as the settings and the views keep them: the Windows value
// 0x00BBGGRR in an int32, converted to and from wx colours only at the GUI
// edge.

#include <cstdint>

#include <wx/colour.h>

namespace workbench::gui {

inline wxColour ColourFromStored(std::int32_t bgr)
{
    return wxColour(static_cast<unsigned char>(bgr & 0xFF), static_cast<unsigned char>((bgr >> 8) & 0xFF),
                    static_cast<unsigned char>((bgr >> 16) & 0xFF));
}

inline std::int32_t StoredFromColour(const wxColour& colour)
{
    return static_cast<std::int32_t>(colour.Red() | (colour.Green() << 8) | (colour.Blue() << 16));
}

} // namespace workbench::gui
