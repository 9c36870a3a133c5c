#pragma once
// What the frames' command logic uses of the windows: message boxes and
// questions, the dialogs and views it opens, the frames it closes, timers
// and waits. The wxWidgets frames implement it; tests use a scripted fake,
// so every command flow runs without a window.

#include "workbench/LadixSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace model {
class CLadixDoc;
}

namespace workbench {

// The run/stop dialog's display codes of a switch that was done; every
// other code is a failure, and a failure is not logged.
namespace runstop {
inline constexpr std::uint8_t kRunDone = 1;
inline constexpr std::uint8_t kStopDone = 2;

// What the run/stop dialog tells as it closes: its display code, and for a
// stop whether the controller took it (its run bit forced off and
// acknowledged), which holds also when the dialog was closed during the
// servo wait that follows.
struct Outcome {
    std::uint8_t code = 0;
    bool stopTaken = false;
};
} // namespace runstop

enum class Answer {
    kYes,
    kNo,
    kCancel
};

// The windows a command opens. Views are switched in; dialogs run modally.
enum class Window : std::uint8_t {
    kLadderView,
    kInsListView,
    kCommentListView,
    kDeviceMonitorView,
    kBatchMonitorView,
    kPrintSetup,
    kProjectPrint,
    kProjectParameters,
    kCommentRows,
    kZoom,
    kColours,
    kPlcWrite,
    kPlcVerify,
    kPlcRead,
    kRunStop,
    kRecipe,
    kCommentBlocks,
    kSimUnsupported,
    kCommSettings,
    kDeviceValue, // the monitor's device value dialog, no device chosen
    kAbout,
    kWindowList, // the open project frames: activate, save, close
    // Modeless windows the document keeps.
    kProgramCheck,
    kResUsedList,
    kFuncLadder,
};

class WorkbenchHost {
public:
    virtual ~WorkbenchHost() = default;

    // Message boxes with the caption "Ladix"; texts are GBK.
    virtual void ShowInfo(const std::string& text) = 0;
    virtual bool AskYesNo(const std::string& text) = 0;
    virtual Answer AskYesNoCancel(const std::string& text) = 0;

    // Whether this build has the window; a command whose window is missing
    // stays disabled rather than pretending to work.
    virtual bool Has(Window window) const = 0;
    // Runs a dialog modally; true when it ended with OK.
    virtual bool RunModal(Window window) = 0;
    // Shows the open project's view of that kind, making its frame when needed.
    virtual void SwitchView(Window view) = 0;
    // Kind of the active project frame's view (model::ViewKind).
    virtual std::uint8_t GetActiveViewKind() const = 0;

    // The new-project dialog with the stored defaults; the chosen series
    // and controller type, or nothing when cancelled.
    virtual std::optional<std::pair<std::uint16_t, std::uint16_t>>
    RunNewProjectDialog(std::uint16_t series, std::uint16_t plcType) = 0;
    // The open dialog; the chosen path, or nothing when cancelled.
    virtual std::optional<std::string> AskOpenPath() = 0;
    // Makes a document with its project frame and ladder view and makes it
    // the active one; null when the frame could not be made.
    virtual model::CLadixDoc* CreateDocument() = 0;
    // Closes every project frame and the document; the project tree is emptied.
    virtual void CloseAllDocuments() = 0;
    virtual void AddRecentFile(const std::string& path) = 0;

    // Blocks the user-interface thread (the waits after releasing the link).
    virtual void WaitMs(int ms) = 0;
    // Arms the project frame's one-shot run/stop timer (60 ms).
    virtual void ArmRunStopTimer() = 0;
    // The run/stop dialog for a run (true) or a stop request; its display
    // code when it closed (runstop::kRunDone, kStopDone or a failure) and
    // whether a stop was taken.
    virtual runstop::Outcome RunStopDialog(bool run) = 0;
    // Starts an outside tool (help, Grafel, Tracor, Datvor) by its command.
    virtual void LaunchTool(int commandId) = 0;
    // Ends the application (the last step of exit).
    virtual void QuitApplication() = 0;

    virtual LadixSettings& Settings() = 0;
};

} // namespace workbench
