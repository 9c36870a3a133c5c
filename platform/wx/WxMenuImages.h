#pragma once
// Menu items that carry a picture show it. GTK draws a menu item's picture
// only when the desktop turns menu pictures on, and that is off by default,
// so the pictures would be lost on most desktops.

class wxMenu;
class wxMenuBar;

namespace platform {

// Every item with a picture in the menu, its sub-menus included, shows
// that picture whatever the desktop says. Items added later are not
// touched; call it once the menu is built.
void ShowMenuImages(wxMenu& menu);
// The same for every menu of the bar.
void ShowMenuImages(wxMenuBar& bar);

} // namespace platform
