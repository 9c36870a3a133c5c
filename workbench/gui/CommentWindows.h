#pragma once
// The windows of the comment tools, the device usage list and the program
// check: the comment list view, the auxiliary comment tables dialog and the
// two modeless dialogs the document keeps.

namespace workbench::gui {

class WindowRegistry;

class CommentWindows {
public:
    static void Register(WindowRegistry& registry);
};

} // namespace workbench::gui
