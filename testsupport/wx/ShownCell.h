#pragma once
// What a cell of a grid shows on the screen, for the GUI tests that check a
// user can read it: its colours as the display shows them, and the contrast
// between them, as the contrast of text on a screen is reckoned.

#include <wx/colour.h>
#include <wx/gdicmn.h>

class wxGrid;
class wxImage;
class wxWindow;

namespace testsupport {

struct ShownCell {
    wxColour background; // the colour most of the cell's pixels have
    wxColour text;       // the colour most of the other pixels have
    // The contrast ratio between the two, 1 (none) to 21 (black on white).
    double Contrast() const;
};

// The least contrast of text a user reads at a glance.
inline constexpr double kReadableContrast = 3.0;

// The colours of a picture of a cell (the grid lines left out).
ShownCell ColoursOf(const wxImage& picture);

// The cell as the screen shows it, scrolled as the grid stands, once the
// grid has painted afresh. Nothing is raised, so the keyboard stays where it
// is (raising a window gives it the keyboard): a window over the cell other
// than those that own the grid fails the test and must be moved aside first.
ShownCell ShowCell(wxGrid& grid, int row, int col);

// The cell's rectangle on the display, scrolled as the grid stands.
wxRect CellOnScreen(wxGrid& grid, int row, int col);

// Moves the window to a corner of the display where it leaves the area in
// view: a dialog over a grid, moved aside to look at a cell. (On a display
// without a window manager the keyboard then follows the pointer: rest it on
// the dialog, testsupport::Activate.)
void MoveAside(wxWindow& window, const wxRect& area);

} // namespace testsupport
