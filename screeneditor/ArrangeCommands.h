#pragma once
// The arrange and align commands of the selected elements.

namespace vyra {

class CommandRegistry;

struct ArrangeCommands {
    static void Register(CommandRegistry& registry);
};

} // namespace vyra
