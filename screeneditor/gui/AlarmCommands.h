#pragma once
// "报警列表设定(&A)": the alarm settings dialog of the open project.

namespace vyra {
class CommandRegistry;
}

namespace vyra::gui {

class CMainFrame;

class AlarmCommands {
public:
    static void Register(CommandRegistry& registry, CMainFrame& frame);
};

} // namespace vyra::gui
