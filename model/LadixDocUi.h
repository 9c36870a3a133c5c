#pragma once
// What the project document uses of the windows of its project: the views it
// finds and forwards the frame's commands to, message boxes, the title and
// the project tree, the save dialog, the clipboard formats, the active view
// and the modeless dialogs. The workbench implements it; tests use recording
// fakes. Everything here runs on the user-interface thread.

#include "model/ModelessWindow.h"
#include "model/UndoBuffer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace model {

// What the two program views (ladder and instruction list) both offer.
class ProgramViewOps {
public:
    virtual ~ProgramViewOps() = default;

    virtual void SelectAll() = 0;
    virtual void GoTop() = 0;
    virtual void GoBottom() = 0;
    virtual void FindStep() = 0;
    virtual void EditDeviceComment() = 0;
    virtual void EditOutputComment() = 0;
    virtual void EditBlockComment() = 0;
    virtual void FindDevice() = 0;
    virtual void FindIns() = 0;
    virtual void ReplaceDevice() = 0;
    virtual void ReplaceIns() = 0;
    // The device value dialog for the first monitorable device at the cursor.
    virtual void SetDeviceValue() = 0;
    virtual void OpenParamDialog() = 0;
    // Cursor (and selection) back to the start of the program.
    virtual void ResetCursor() = 0;
};

// The ladder editor view.
class LadderViewOps : public ProgramViewOps {
public:
    // True when the selection was copied to the clipboard.
    virtual bool CopySelection() = 0;
    virtual void SelectCursorCell() = 0;
    virtual void CutSelection() = 0;
    virtual void PasteSelection() = 0;
    virtual void InsertRow() = 0;
    virtual void DeleteRow() = 0;
    virtual void InsertColumn() = 0;
    virtual void DeleteColumn() = 0;
    virtual void ConvertLadder() = 0;
    virtual void PlaceElement(std::uint8_t kind) = 0;
    virtual void StartMonitor() = 0;
    virtual void StopMonitor() = 0;
    // Recomputes the layout and asks for a repaint.
    virtual void UpdateLayout() = 0;
    virtual void SetCursorToIns(std::uint16_t line) = 0;
    virtual void ShowCursor() = 0;
    // Where the view stands; an undo record keeps it and its undo puts it
    // back. A view that keeps no position stands at the start.
    virtual LadderViewPosition GetViewPosition() const { return {}; }
    virtual void SetViewPosition(const LadderViewPosition& /*position*/) {}
};

// The instruction-list view.
class InsListViewOps : public ProgramViewOps {
public:
    virtual void CopyLines() = 0;
    virtual void CutLines() = 0;
    virtual void PasteLines() = 0;
    virtual void InsertLine() = 0;
    virtual void DeleteLine() = 0;
    // Cursor and selection to the line, then shown (a find or a check
    // pointing at a line).
    virtual void ShowLine(std::uint16_t line) = 0;
    // Recomputes the layout and asks for a repaint; the view's own result.
    virtual int UpdateLayout() = 0;
    // Where the view stands; an undo record keeps it and its undo puts it
    // back. A view that keeps no position stands at the start.
    virtual ListViewPosition GetViewPosition() const { return {}; }
    virtual void SetViewPosition(const ListViewPosition& /*position*/) {}
};

// The device comment list view: its grid's clipboard commands, and the
// comment of one device entered elsewhere (the comment input dialog).
class CommentListViewOps {
public:
    virtual ~CommentListViewOps() = default;

    virtual void GridCopy() = 0;
    virtual void GridCut() = 0;
    virtual void GridPaste() = 0;
    virtual void GridSelectAll() = 0;
    // The list shows the comment when it lists that device.
    virtual void RefreshComment(const std::string& elemName, std::int32_t number,
                                const std::string& comment) = 0;
};

// The device monitor view and the batch monitor view.
class MonitorViewOps {
public:
    virtual ~MonitorViewOps() = default;

    // The device value dialog for the selected row (no device when none is).
    virtual void OpenDeviceSetting() = 0;
    virtual void StopMonitor() = 0;
    // Select all of the view's grid (the device monitor view only).
    virtual void GridSelectAll() = 0;
};

// The clipboard formats a view pastes.
enum class ClipFormat {
    kLadder,  // "LADDER_FORMAT"
    kInsList, // "INSLIST_FORMAT"
    kText,    // the system's plain text
};

class LadixDocUi {
public:
    virtual ~LadixDocUi() = default;

    // An information box owned by the main window, caption "Ladix", OK.
    virtual void ShowInfo(const std::string& text) = 0;
    virtual void SetMainTitle(const std::string& title) = 0;
    // The project data tree: shown with the project's name, or emptied.
    virtual void ShowProjectTree(bool show, const std::string& name) = 0;
    // The save dialog (initial name "*.ldx", filter "*.ldx", overwrite
    // prompt) with the title; the chosen path, or nothing when cancelled.
    virtual std::optional<std::string> AskSavePath(const std::string& title) = 0;
    virtual bool IsClipboardFormatAvailable(ClipFormat format) const = 0;

    // Kind of the active view of the main window's active project frame
    // (ViewKind); ViewKind::kOther when there is none or it is another view.
    virtual std::uint8_t GetActiveViewKind() const = 0;
    // Views attached to the document.
    virtual int CountViews() const = 0;

    // The document's view of each kind, null when it has none.
    virtual LadderViewOps* FindLadderView() = 0;
    virtual InsListViewOps* FindInsListView() = 0;
    virtual CommentListViewOps* FindCommentListView() = 0;
    virtual MonitorViewOps* FindDeviceMonitorView() = 0;
    virtual MonitorViewOps* FindBatchMonitorView() = 0;
    // Brings the ladder view to the front, making its frame when needed.
    virtual LadderViewOps* ShowLadderView() = 0;
    virtual void FocusLadderView() = 0;
    virtual void FocusMainWindow() = 0;

    // Modeless dialogs, created from their resources, centred and shown.
    virtual std::unique_ptr<ModelessWindow> CreateProCheckDlg() = 0;
    virtual std::unique_ptr<ModelessWindow> CreateResUsedListDlg() = 0;
    // The simulation panel, shown minimised or normally.
    virtual std::unique_ptr<ModelessWindow> CreateSimDlg(bool minimised) = 0;
};

} // namespace model
