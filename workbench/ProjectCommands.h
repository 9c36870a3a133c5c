#pragma once
// The command logic of Ladix's frames, apart from the windows: the project
// frame's routing of every command (the edit gate, the view kind branches,
// the update state of each item) to the handler its feature registered, and
// the main frame's new, open, close and exit flows. The wx frames only turn
// menu events into Execute and update events into Update.

#include "model/LadixDocUi.h"
#include "workbench/CommandRegistry.h"
#include "workbench/CommandTable.h"
#include "workbench/InsSysCatalog.h"
#include "workbench/ProjectFileReader.h"
#include "workbench/WorkbenchHost.h"

#include <cstdint>
#include <functional>
#include <string>

namespace model {
class CLadixDoc;
}

namespace workbench {

struct CommandUiState {
    bool enabled = false;
    bool checked = false;
};

class ProjectCommands {
public:
    // Throws std::logic_error when a command of the table has no handler.
    ProjectCommands(WorkbenchHost& host, const InsSysCatalog& catalog);

    // Carries out a command with the active project (or without one, for the
    // main frame's commands). False when the identifier is not a command.
    bool Execute(int id);
    // The enable and check state of a command's menu item and button.
    CommandUiState Update(int id) const;

    // The edit gate: true when no pending ladder edit is left (none was
    // there, or the user dropped them).
    bool RevertGate();
    // Closing the whole project (the close command, the last frame's close).
    void CloseProject();
    // A project frame's close button. A monitor view's list stops with its
    // frame, whatever becomes of the close. With more than one view left
    // only that frame closes; closing the last one closes the project.
    enum class FrameClose {
        kKeep,
        kCloseFrame,
        kProjectClosed,
        kProjectKept
    };
    FrameClose CloseFrame(std::uint8_t viewKind, model::LadixDocUi& views);

    // The main frame's flows.
    void NewProject();
    void OpenProject();
    // Opens a project file by path: the recent-file list, the command line.
    void OpenProjectFile(const std::string& path);
    // The main window's close: false when the application stays.
    bool Exit();
    // Reads the program from the controller into the open project (after
    // the edit gate and the save question) or into a new one.
    void ReadFromController();

    // The clipboard changed: the paste state follows whether it holds what
    // the active view pastes. Views that paste nothing keep their state.
    void OnClipboardChanged(const std::function<bool(model::ClipFormat)>& available);
    // Whether a print setup was accepted in this run; printing needs it.
    bool IsPrinterChosen() const { return printerChosen_; }

    // The project frame's one-shot timer after run or stop.
    void OnRunStopTimer();
    bool GetRunMark() const { return runMark_; }
    bool GetStopMark() const { return stopMark_; }

    // Every command's handler, as the features registered them.
    const CommandRegistry& Registry() const { return registry_; }

    // --- steps the features' handlers share ---
    // A print setup was accepted; printing goes straight to its dialog from now on.
    void MarkPrinterChosen() { printerChosen_ = true; }
    // Run (true) or stop: the link is released and the frame's timer armed;
    // the dialog comes with the timer.
    void RunStop(bool run, model::CLadixDoc& doc);
    // Stops every monitor and unbinds the general link library, then waits,
    // before a transfer library takes the port.
    void ReleaseLink(model::CLadixDoc& doc, int waitMs);
    // The wait after releasing the link before a transfer.
    static constexpr int kTrafficWaitMs = 150;

private:
    enum class Prep {
        kGoOn,
        kCancelled
    };
    // Drops pending edits and offers to save; closeDocuments also ends the
    // project (new and open).
    Prep ClosePreparation(model::CLadixDoc& doc, bool closeDocuments);
    // Asks "save the project?" when it is modified: false when the user
    // cancelled or the save did not happen, and the command must stop.
    bool OfferSave(model::CLadixDoc& doc);
    void SaveSettings(std::uint8_t group);
    void ClearUndo(model::CLadixDoc& doc);

    WorkbenchHost& host_;
    const InsSysCatalog& catalog_;
    CommandRegistry registry_;
    // The printer is chosen once per run of the program.
    bool printerChosen_ = false;
    bool runStopRequest_ = false;
    bool runMark_ = false;
    bool stopMark_ = false;
};

} // namespace workbench
