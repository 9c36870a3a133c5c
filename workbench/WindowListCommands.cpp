/*
 * Ties the window list command to its modal dialog; RunModal's result is dropped, as nothing
 * follows it.
 */
#include "workbench/WindowListCommands.h"

#include "workbench/CommandRegistry.h"

namespace workbench {

void WindowListCommands::Register(CommandRegistry& registry)
{
    registry.Add(
        cmd::kWindowList, [](CommandCall& call) { call.host.RunModal(Window::kWindowList); },
        CommandRegistry::Needs(Window::kWindowList));
}

} // namespace workbench
