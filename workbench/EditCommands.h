#pragma once
// The commands of editing the program: the edit, find/replace and convert menus, carried out by the active view: their handlers, registered with the frame's
// command registry.

namespace workbench {

class CommandRegistry;

class EditCommands {
public:
    static void Register(CommandRegistry& registry);
};

} // namespace workbench
