#pragma once
// Vyra's menus and toolbars made from the command table: the menu bar, the
// element context menu, the screen list's menu and the two toolbars, each
// item with its text, prompt and tool tip. Commands keep their own
// identifiers; wx's are shifted into the band wx leaves to programs.

#include "screeneditor/CommandTable.h"

#include <memory>
#include <span>

class wxAuiToolBar;
class wxFrame;
class wxMenu;
class wxMenuBar;

namespace vyra::gui {

class CommandMenus {
public:
    static int ToWxId(int command);
    static int ToCommand(int wxId);
    // The lowest and highest wx identifier of a table command.
    static int FirstWxId();
    static int LastWxId();

    // The menu bar; recent receives the recent-project sub-menu.
    static wxMenuBar* MakeMenuBar(wxMenu*& recent);
    // Undo to delete, select all and none, and the arrange and align menus.
    static std::unique_ptr<wxMenu> MakeElementMenu();
    // The screen commands, for the screen list's right click.
    static std::unique_ptr<wxMenu> MakeScreenMenu();
    // A toolbar of the frame with tool tips, whose buttons show their prompt
    // in the frame's status pane 0 while the pointer is over them.
    static wxAuiToolBar* MakeToolbar(wxFrame& frame, std::span<const int> buttons);
};

} // namespace vyra::gui
