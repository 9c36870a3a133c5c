#pragma once
// The edit commands of the current screen: undo, redo, the element clipboard, delete and the selection.

namespace vyra {

class CommandRegistry;
class CVyraDoc;

struct EditCommands {
    static void Register(CommandRegistry& registry);
    // Registers a document edit of the current screen: a state text still
    // being typed goes into its element, the edit runs, then the canvas
    // repaints.
    static void AddScreenEdit(CommandRegistry& registry, int id, void (CVyraDoc::*edit)());
};

} // namespace vyra
