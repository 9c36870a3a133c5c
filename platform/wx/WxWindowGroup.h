#pragma once
// GTK's window groups. A modal dialog's grab takes every pointer and key
// event of the windows in its group, and every window starts in the one
// group; a pop-up the user clicks beside a modal dialog (a pick list) needs
// a group of its own.

class wxWindow;

namespace platform {

// Puts the pop-up into a window group of its own, so that it gets its own
// clicks while a modal dialog runs; the dialog keeps the keyboard. The
// pop-up gives up its transient parent: wx would otherwise, as soon as a
// scroll bar in it is realized during the modal run, put it back into the
// parent's group as that group's grab, and every key typed into the dialog
// would go to the pop-up.
void GiveOwnWindowGroup(wxWindow& popup);

// Tells the window manager that the top-level window, a dialog without an
// owner, stands apart from the program's other windows: stacked among them
// by their activation as any window is, not kept in front of them all as a
// dialog of the whole program. Apart or not, it is minimised on its own: it
// is given an owner that the manager does not know, a window never shown,
// and not one of the program's windows, which the manager would minimise
// together with it.
void SetStandsApart(wxWindow& window, bool apart);

} // namespace platform
