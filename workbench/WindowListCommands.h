#pragma once
// The window list command: its handler, registered with the frame's command
// registry beside the dialog it opens (gui/WindowListWindows).

namespace workbench {

class CommandRegistry;

class WindowListCommands {
public:
    static void Register(CommandRegistry& registry);
};

} // namespace workbench
