#pragma once
// The edit commands of the current screen: undo, redo, the element clipboard, delete and the selection.

namespace vyra {

class CommandRegistry;

struct EditCommands {
    static void Register(CommandRegistry& registry);
};

} // namespace vyra
