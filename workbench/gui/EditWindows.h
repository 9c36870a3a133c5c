#pragma once
// The windows of the program editors' edit commands the frame opens itself:
// the comment rows dialog.

namespace workbench::gui {

class WindowRegistry;

class EditWindows {
public:
    static void Register(WindowRegistry& registry);
};

} // namespace workbench::gui
