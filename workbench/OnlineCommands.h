#pragma once
// The commands of working with the controller: write, read, verify, run and stop, simulation, monitoring and the communication settings: their handlers, registered with the frame's
// command registry.

namespace workbench {

class CommandRegistry;

class OnlineCommands {
public:
    static void Register(CommandRegistry& registry);
};

} // namespace workbench
