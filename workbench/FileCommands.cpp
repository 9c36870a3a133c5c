/*
 * Binds the file menu's command ids to handlers. Project opening, closing and exit go to the
 * project commands, saving goes to the document, and printing and parameters run modal windows
 * through the host. Print and print setup share one piece of state, whether a printer has been
 * chosen.
 */
#include "workbench/FileCommands.h"

#include "model/LadixDoc.h"
#include "workbench/CommandRegistry.h"
#include "workbench/ProjectCommands.h"
#include "workbench/WorkbenchTexts.h"

namespace workbench {

void FileCommands::Register(CommandRegistry& registry)
{
    using Call = CommandCall;
    const auto needs = &CommandRegistry::Needs;

    registry.Add(cmd::kNewProject, [](Call& call) { call.commands.NewProject(); });
    registry.Add(cmd::kOpenProject, [](Call& call) { call.commands.OpenProject(); });
    registry.AddSilent(cmd::kRecentFirst, "the main frame opens the files of its recent list itself");
    registry.Add(cmd::kCloseProject, [](Call& call) { call.commands.CloseProject(); });
    registry.Add(cmd::kSaveProject, [](Call& call) {
        // A project without a path skips the question, since the path test comes first; a no ends
        // the command before anything is saved.
        if (!call.doc->GetProjectPath().empty() && !call.host.AskYesNo(texts::kConfirmSave))
            return;
        call.doc->SaveProject(false);
    });
    registry.Add(cmd::kSaveAs, [](Call& call) { call.doc->SaveProject(true); });
    registry.Add(
        cmd::kPrint,
        [](Call& call) {
            // The first print runs the setup window; cancelling it leaves the printer unchosen.
            if (!call.commands.IsPrinterChosen() && call.host.RunModal(Window::kPrintSetup))
                call.commands.MarkPrinterChosen();
            // Tested again rather than in an else, so an accepted setup goes straight on to
            // printing in the same command, and a cancelled one prints nothing.
            if (call.commands.IsPrinterChosen())
                call.host.RunModal(Window::kProjectPrint);
        },
        needs(Window::kProjectPrint));
    registry.AddSilent(cmd::kPrintPreviewPrint, "the print preview's button: the preview window prints",
                       needs(Window::kProjectPrint));
    registry.Add(
        cmd::kPrintSetup,
        [](Call& call) {
            // Only an accepted setup counts, after which Print no longer opens this window first.
            if (call.host.RunModal(Window::kPrintSetup))
                call.commands.MarkPrinterChosen();
        },
        needs(Window::kPrintSetup));
    registry.Add(
        cmd::kProjectParameters,
        [](Call& call) {
            // New parameters (the capacity) can leave an undo record that no
            // longer fits the program.
            if (call.host.RunModal(Window::kProjectParameters))
                call.doc->ClearUndoBuffer();
        },
        needs(Window::kProjectParameters));
    registry.Add(cmd::kExit, [](Call& call) { call.commands.Exit(); });
}

} // namespace workbench
