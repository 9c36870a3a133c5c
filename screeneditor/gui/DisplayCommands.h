#pragma once
// The display manager's command: the system management dialog runs it once
// the management password has set the document's rights.

namespace vyra::gui {

class CommandTable;

class DisplayCommands {
public:
    static void Register(CommandTable& table);
};

} // namespace vyra::gui
