#pragma once
// The windows of ladder editing: the ladder view itself, registered with the
// main frame's window registry so that the commands routed to it are enabled.
// Its dialogs (instruction input, step find) are opened by the view.

namespace workbench::gui {

class WindowRegistry;

class LadderEditWindows {
public:
    static void Register(WindowRegistry& registry);
};

} // namespace workbench::gui
