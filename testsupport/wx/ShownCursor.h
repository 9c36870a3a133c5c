#pragma once
// The pointer's cursor as the X server shows it now, for the GUI tests that
// check what a user sees under the pointer: read through the server's XFIXES
// extension, whatever window set it and whichever window holds the mouse.

#include <cstdint>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/image.h>

namespace testsupport {

struct ShownCursor {
    wxSize size;
    wxPoint hotSpot;
    // The pixels, row by row: alpha, red, green and blue in eight bits each
    // from the high byte down, the colours premultiplied by the alpha.
    std::vector<std::uint32_t> argb;

    // The cursor shown on the display of $DISPLAY; an empty size when the
    // display or its extension cannot be reached.
    static ShownCursor Now();

    // Whether the cursor is the one made from the picture: the same size,
    // and its drawn pixels (more than half opaque) where the picture's are.
    bool Shows(const wxImage& picture) const;
    // The cursor as a picture with alpha, its colours no longer
    // premultiplied; not Ok for an empty size.
    wxImage Picture() const;
};

} // namespace testsupport
