#pragma once
// "报警列表设定(&A)": the alarm settings dialog of the open project.

namespace vyra::gui {

class CommandTable;

class AlarmCommands {
public:
    static void Register(CommandTable& table);
};

} // namespace vyra::gui
