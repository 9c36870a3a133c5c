#pragma once
// The windows of the tools menu (the display colours): their factories, registered with the main frame's
// window registry beside the commands that open them (ToolCommands).

namespace workbench::gui {

class WindowRegistry;

class ToolWindows {
public:
    static void Register(WindowRegistry& registry);
};

} // namespace workbench::gui
