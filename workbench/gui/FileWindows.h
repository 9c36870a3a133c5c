#pragma once
// The windows of the project file menu (the print setup): their factories, registered with the main frame's
// window registry beside the commands that open them (FileCommands).

namespace workbench::gui {

class WindowRegistry;

class FileWindows {
public:
    static void Register(WindowRegistry& registry);
};

} // namespace workbench::gui
