#pragma once
// The windows of the project tools' functional-ladder list and project
// parameter dialog: their factories, registered with the main frame's window
// registry beside the commands that open them (ToolCommands, FileCommands).

namespace workbench::gui {

class WindowRegistry;

class FuncLadderWindows {
public:
    static void Register(WindowRegistry& registry);
};

} // namespace workbench::gui
