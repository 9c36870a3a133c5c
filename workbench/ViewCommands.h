#pragma once
// The commands of the display menu: switching between the program views, the display options and the zoom: their handlers, registered with the frame's
// command registry.

namespace workbench {

class CommandRegistry;

class ViewCommands {
public:
    static void Register(CommandRegistry& registry);
};

} // namespace workbench
