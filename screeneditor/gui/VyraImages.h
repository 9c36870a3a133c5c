#pragma once
// The pictures of Vyra's toolbar buttons and of the program itself, drawn
// for the project as SVG.

#include <wx/bmpbndl.h>

namespace vyra::gui {

// The picture of a command's button; an empty bundle when it has none.
wxBitmapBundle CommandPicture(int command);
// The program's own picture, 32 dots square: an operator panel with its
// display and keys.
wxBitmapBundle ProgramIcon();

} // namespace vyra::gui
