/*
 * Ties command numbers to small handlers that forward to the project flows or, for the panel
 * settings, to the host. The handlers keep no editor or flows of their own; they take them from
 * the call they are given.
 */
#include "screeneditor/ProjectCommands.h"

#include "screeneditor/CanvasEditor.h"
#include "screeneditor/CommandRegistry.h"
#include "screeneditor/VyraHost.h"
#include "screeneditor/VyraProjectFlows.h"

namespace vyra {

void ProjectCommands::Register(CommandRegistry& registry)
{
    using Call = CommandCall;
    registry.Add(cmd::kNewProject, [](Call& call) { call.flows.NewProject(); });
    registry.Add(cmd::kOpenProject, [](Call& call) { call.flows.OpenProject(); });
    registry.Add(cmd::kSaveProject, [](Call& call) { call.flows.SaveProject(); });
    registry.Add(cmd::kSaveAs, [](Call& call) { call.flows.SaveProjectAs(); });
    registry.Add(cmd::kPanelSettings, [](Call& call) {
        // A new device rewrites the elements: a state text still being
        // typed goes in first.
        call.editor.BeforeScreenEdit();
        call.host.RunPanelSettings();
    });
    // i is captured by value since the handler outlives the loop: number kRecentFirst + 2 opens
    // entry 2.
    for (int i = 0; i < cmd::kRecentCount; ++i)
        registry.Add(cmd::kRecentFirst + i, [i](Call& call) { call.flows.OpenRecent(i); });
    registry.Add(cmd::kClearRecent, [](Call& call) { call.flows.ClearRecent(); });
}

} // namespace vyra
