#pragma once
// The commands of the project file menu: new, open, close, save, print, the project's parameters and exit: their handlers, registered with the frame's
// command registry.

namespace workbench {

class CommandRegistry;

class FileCommands {
public:
    static void Register(CommandRegistry& registry);
};

} // namespace workbench
