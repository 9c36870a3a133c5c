#pragma once
// The recipe dialog: its factory, registered with the main frame's window
// registry beside the command that opens it (ToolCommands).

namespace workbench::gui {

class WindowRegistry;

class RecipeWindows {
public:
    static void Register(WindowRegistry& registry);
};

} // namespace workbench::gui
