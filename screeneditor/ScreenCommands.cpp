/*
 * Binds the screen and grid commands to their handlers when Register is called. The handlers
 * capture nothing and take the flows or the editor from the call they are given, so the registry
 * entries hold no reference to either.
 */
#include "screeneditor/ScreenCommands.h"

#include "screeneditor/CanvasEditor.h"
#include "screeneditor/CommandRegistry.h"
#include "screeneditor/VyraProjectFlows.h"

namespace vyra {

void ScreenCommands::Register(CommandRegistry& registry)
{
    using Call = CommandCall;
    registry.Add(cmd::kNewScreen, [](Call& call) { call.flows.NewScreen(); });
    registry.Add(cmd::kCopyScreen, [](Call& call) { call.flows.CopyScreen(); });
    registry.Add(cmd::kDeleteScreen, [](Call& call) { call.flows.DeleteScreen(); });
    registry.Add(cmd::kShowGrid, [](Call& call) { call.editor.ToggleGrid(); });
}

} // namespace vyra
