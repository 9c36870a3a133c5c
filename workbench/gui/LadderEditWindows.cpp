/*
 * Gives the window registry a factory for the ladder view.
 */
#include "workbench/gui/LadderEditWindows.h"

#include "workbench/gui/LadixView.h"
#include "workbench/gui/WindowRegistry.h"

namespace workbench::gui {

void LadderEditWindows::Register(WindowRegistry& registry)
{
    // No view is made here: each call of the lambda makes one, owned by its wx parent.
    registry.AddView(
        Window::kLadderView,
        [](wxWindow* parent, model::CLadixDoc& doc, const LadixSettings& settings,
           WorkbenchHost& host) -> wxWindow* { return new CLadixView(parent, doc, settings, host); });
}

} // namespace workbench::gui
