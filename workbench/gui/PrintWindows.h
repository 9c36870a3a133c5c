#pragma once
// The project print dialog: its factory, registered with the main frame's
// window registry beside the print command that opens it (FileCommands).
// After the dialog it starts the print or the preview of the program form
// it chose, with that form's view shown.

namespace workbench::gui {

class WindowRegistry;

class PrintWindows {
public:
    static void Register(WindowRegistry& registry);
};

} // namespace workbench::gui
