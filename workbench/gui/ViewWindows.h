#pragma once
// The windows of the display menu (the instruction-list view, the zoom): their factories, registered with the main frame's
// window registry beside the commands that open them (ViewCommands).

namespace workbench::gui {

class WindowRegistry;

class ViewWindows {
public:
    static void Register(WindowRegistry& registry);
};

} // namespace workbench::gui
