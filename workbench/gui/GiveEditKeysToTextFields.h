#pragma once
// Ctrl+A, Ctrl+C, Ctrl+V and Ctrl+X are the accelerators of the frame's
// select all, copy, paste and cut, which act on the active view's grid; the
// toolkit runs a window's accelerators before the focused control sees the
// key. Typed while a text field inside the window has the keyboard (a view's
// device field, a grid cell's open editor), they edit that field instead,
// as they do in any text field: the grid holds data the user did not point
// at. The menu items and toolbar buttons keep acting on the view.

class wxWindow;

namespace workbench::gui {

// From now on, for the text fields inside the top-level window.
void GiveEditKeysToTextFields(wxWindow& window);

} // namespace workbench::gui
