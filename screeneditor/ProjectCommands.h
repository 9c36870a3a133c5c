#pragma once
// The project menu's commands: new, open, save, the recent projects and the panel settings, carried out by the project flows.

namespace vyra {

class CommandRegistry;

struct ProjectCommands {
    static void Register(CommandRegistry& registry);
};

} // namespace vyra
