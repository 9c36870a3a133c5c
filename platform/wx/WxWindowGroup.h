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

// Tells the window manager that the top-level window belongs to `owner`
// (kept in front of it, and stacked with the owner's other dialogs by their
// activation), or, with null, that it belongs to no window of its own.
void SetWindowOwner(wxWindow& window, wxWindow* owner);

} // namespace platform
