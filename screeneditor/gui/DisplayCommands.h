#pragma once
// The display manager's command: the system management dialog runs it once
// the management password has set the document's rights.

namespace vyra {
class CommandRegistry;
}

namespace vyra::gui {

class CMainFrame;

class DisplayCommands {
public:
    static void Register(CommandRegistry& registry, CMainFrame& frame);
};

} // namespace vyra::gui
