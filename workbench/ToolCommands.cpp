/*
 * Binds the tools menu's command ids to handlers in the registry, giving most of them the window
 * they need. The handlers capture nothing: document, host and shared commands reach them through
 * the Call at the time a command runs. Some open a dialog through the document, others run a modal
 * window through the host and then update the document's state.
 */
#include "workbench/ToolCommands.h"

#include "model/LadixDoc.h"
#include "workbench/CommandRegistry.h"
#include "workbench/ProjectCommands.h"
#include "workbench/WorkbenchTexts.h"

namespace workbench {

namespace {

using model::CLadixDoc;
using Call = CommandCall;

} // namespace

void ToolCommands::Register(CommandRegistry& registry)
{
    registry.Add(
        cmd::kProgramCheck, [](Call& call) { call.doc->ShowProCheckDlg(); },
        CommandRegistry::Needs(Window::kProgramCheck));
    registry.Add(
        cmd::kColours,
        [](Call& call) {
            if (!call.host.RunModal(Window::kColours))
                return;
            // Reached only after RunModal returned true, so a dialog that ends with false causes
            // no repaint and no write of the colour settings.
            call.doc->SetLadderRepaintPending();
            call.doc->SetInsListRepaintPending();
            call.host.Settings().SaveIni(LadixSettings::GroupColor);
        },
        CommandRegistry::Needs(Window::kColours));
    registry.Add(
        cmd::kRecipe,
        [](Call& call) {
            CLadixDoc& doc = *call.doc;
            // Tested before ReleaseLink, so a refused command leaves the monitor's link as it was.
            if (doc.IsSimulationRunning()) {
                call.host.ShowInfo(texts::kStopSimBeforeRecipe);
                return;
            }
            // The recipe dialog talks to the controller through a transfer
            // library of its own: the monitor lets go of the port meanwhile.
            call.commands.ReleaseLink(doc, ProjectCommands::kTrafficWaitMs);
            call.host.RunModal(Window::kRecipe);
            // Has to follow the modal dialog: reloading earlier would have the monitor back on the
            // port while the dialog's own library needs it.
            doc.GetMonitor().ReloadLink();
            doc.GetCommandStates().SetModified(true);
        },
        CommandRegistry::Needs(Window::kRecipe));
    registry.Add(
        cmd::kCommentBlocks, [](Call& call) { call.host.RunModal(Window::kCommentBlocks); },
        CommandRegistry::Needs(Window::kCommentBlocks));
    registry.Add(
        cmd::kFuncLadder, [](Call& call) { call.doc->ShowFuncLadderDlg(); },
        CommandRegistry::Needs(Window::kFuncLadder));
    // The outside tools start from either frame, with a project or without.
    for (const int tool : {cmd::kGrafel, cmd::kTracor, cmd::kDatvor})
        registry.Add(tool, [](Call& call) { call.host.LaunchTool(call.info.id); });
}

} // namespace workbench
