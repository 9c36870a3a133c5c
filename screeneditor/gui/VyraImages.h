#pragma once
// The pictures of Vyra's toolbar buttons, drawn for the project as SVG.

#include <wx/bmpbndl.h>

namespace vyra::gui {

// The picture of a command's button; an empty bundle when it has none.
wxBitmapBundle CommandPicture(int command);

} // namespace vyra::gui
