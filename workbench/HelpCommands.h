#pragma once
// The commands of the help menu: their handlers, registered with the frame's
// command registry.

namespace workbench {

class CommandRegistry;

class HelpCommands {
public:
    static void Register(CommandRegistry& registry);
};

} // namespace workbench
