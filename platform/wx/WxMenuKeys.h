#pragma once
// A key typed while a menu is open stays in the menus. GTK hands a key
// typed into a menu with no item lit (as a menu opened with a click or with
// F10 stands) to the menu it hangs from: for a menu of the bar, the bar,
// where wx takes it for a key of the window and gives it to the window's own
// key handling under the open menu; for a sub-menu, the menu above, whose
// items' letters then choose in place of the sub-menu's own.

class wxMenu;
class wxMenuBar;

namespace platform {

// Every menu of the bar, its sub-menus included, answers the keys typed
// into it as a menu opened from the keyboard does, lit item or not: the
// letter of one of its enabled items chooses that item, the letter of a
// greyed one does nothing (it stays the menu's own), Down and Up light
// its first and last item, and any other key goes to the menu it hangs from
// as a menu key only (Right and Left go on to the next and the previous
// menu of the bar, a letter of another menu of the bar opens that menu);
// no key reaches the window under the menus. Call it once the bar is built.
void KeepKeysInOpenMenus(wxMenuBar& bar);
// The same for the sub-menus of a pop-up menu (the pop-up itself keeps its
// keys already).
void KeepKeysInOpenMenus(wxMenu& popup);

} // namespace platform
