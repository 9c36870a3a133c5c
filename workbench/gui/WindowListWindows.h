#pragma once
// The window list dialog: its factory, registered with the main frame's
// window registry beside the command that opens it (WindowListCommands).

namespace workbench::gui {

class WindowRegistry;

class WindowListWindows {
public:
    static void Register(WindowRegistry& registry);
};

} // namespace workbench::gui
