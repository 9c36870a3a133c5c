#pragma once
// The letter of an item of an open menu chooses that item. GTK hands a key
// typed into a menu of the bar to the bar itself while no item of the menu
// is lit, which is how a menu opened with a click stands: the letter then
// opens another menu of the bar that has it, or does nothing.

class wxMenuBar;

namespace platform {

// Every menu of the bar takes the letters of its own enabled items first,
// whether it was opened with a click or with the keyboard; a letter none of
// its items has still goes on to the bar. Call it once the bar is built.
void OpenMenusTakeTheirLetters(wxMenuBar& bar);

} // namespace platform
