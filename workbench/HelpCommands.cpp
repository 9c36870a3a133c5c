#include "workbench/HelpCommands.h"

#include "workbench/CommandRegistry.h"

namespace workbench {

void HelpCommands::Register(CommandRegistry& registry)
{
    // The help is an outside viewer, started like the tools.
    registry.Add(cmd::kHelp, [](CommandCall& call) { call.host.LaunchTool(call.info.id); });
    registry.Add(
        cmd::kAbout, [](CommandCall& call) { call.host.RunModal(Window::kAbout); },
        CommandRegistry::Needs(Window::kAbout));
}

} // namespace workbench
