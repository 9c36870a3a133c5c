#pragma once
// The windows of working with the controller (program read and verify, the communication settings): their factories, registered with the main frame's
// window registry beside the commands that open them (OnlineCommands).

namespace workbench::gui {

class WindowRegistry;

class OnlineWindows {
public:
    static void Register(WindowRegistry& registry);
};

} // namespace workbench::gui
