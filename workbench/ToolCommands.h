#pragma once
// The commands of the tools menu: the program check, colours, recipes, the function ladder and the outside tools: their handlers, registered with the frame's
// command registry.

namespace workbench {

class CommandRegistry;

class ToolCommands {
public:
    static void Register(CommandRegistry& registry);
};

} // namespace workbench
