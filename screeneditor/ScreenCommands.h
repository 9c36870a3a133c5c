#pragma once
// The screen commands and the canvas's grid.

namespace vyra {

class CommandRegistry;

struct ScreenCommands {
    static void Register(CommandRegistry& registry);
};

} // namespace vyra
