#pragma once
// The windows of the help menu (the about box): their factories, registered with the main frame's
// window registry beside the commands that open them (HelpCommands).

namespace workbench::gui {

class WindowRegistry;

class HelpWindows {
public:
    static void Register(WindowRegistry& registry);
};

} // namespace workbench::gui
