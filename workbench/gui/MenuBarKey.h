#pragma once
// F10 is a ladder editing key (the vertical line), so it must reach the
// project frame. GTK opens the menu bar on F10 before any window sees the
// key, unless its menu-bar key setting is empty.

namespace workbench::gui {

// Clears the menu-bar key of this process's GTK settings (other programs
// keep theirs). False when the toolkit has no settings (no display open).
bool DisableMenuBarKey();

} // namespace workbench::gui
