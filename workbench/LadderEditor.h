#pragma once
// The ladder editor without its window: it owns the view's layout, cursor,
// selection and scroll state (LadderViewState), answers the document's view
// operations, moves the rows shown for the scroll bars and the wheel, and
// paints the back buffer through a LadderCanvas. The window it is shown in
// (EditorWindow) gives it the client size and shows its scroll bars and
// back buffer; the view translates its events into the calls below.
//
// Repaints are asked through the document's ladder repaint flag: the view's
// paint timer takes it (Tick) and paints. Cursor keys, the mouse, typing and
// the edit commands come with ladder editing; until then their commands stay
// disabled and the operations for them do nothing here.

#include "model/LadixDocUi.h"
#include "workbench/EditorWindow.h"
#include "workbench/LadderViewState.h"

namespace model {
class CLadixDoc;
}

namespace workbench {

class LadderCanvas;
class LadixSettings;
class WorkbenchHost;

class LadderEditor final : public model::LadderViewOps {
public:
    LadderEditor(model::CLadixDoc& doc, const LadixSettings& settings, WorkbenchHost& host,
                 EditorWindow& window);
    LadderEditor(const LadderEditor&) = delete;
    LadderEditor& operator=(const LadderEditor&) = delete;

    LadderViewState& State() { return state_; }
    const LadderViewState& State() const { return state_; }
    // The dialogs and message boxes the edit operations will use.
    WorkbenchHost& Host() { return host_; }
    const ScrollBar& HorizontalBar() const { return horizontal_; }
    const ScrollBar& VerticalBar() const { return vertical_; }

    // --- what the window forwards ---------------------------------------------
    // One tick of the paint timer: the first layout, a relayout when the
    // client area or the row height changed meanwhile, and the monitor
    // commands brought in line with the monitor while the view is shown.
    // True when a repaint is due (the flag is taken).
    bool Tick(bool shown);
    // A size event: the new client size, laid out once the first layout
    // has been done.
    void Resize(int width, int height);
    // A scroll bar event; position is the thumb's for the thumb codes.
    void Scroll(ScrollBarKind kind, ScrollCode code, int position = 0);
    // A wheel notch (positive away from the user): one row up or down.
    // True when the rows shown moved.
    bool Wheel(int rotation);
    // Rebuilds the display copy for the current top row and moves the
    // vertical scroll bar to match; asks for a repaint.
    void RefreshDisplayBlocks();
    // Paints the back buffer of the given size from the program as it is
    // now; only the part the window can show is painted. False (nothing
    // painted) while the document has no program.
    bool Paint(LadderCanvas& canvas, int width, int height);
    // The next timer tick paints.
    void RequestRepaint();
    // Back-buffer pixels copied to the window's top-left corner.
    int SourceX() const { return state_.horizontalOffset; }
    int SourceY() const;

    // --- model::LadderViewOps ---------------------------------------------------
    void UpdateLayout() override;
    void ResetCursor() override;
    model::LadderViewPosition GetViewPosition() const override;
    // Back where an undo record found the view; the rows are checked against
    // the ladder as it is now before anything is painted.
    void SetViewPosition(const model::LadderViewPosition& position) override;
    // The operations below come with ladder editing and monitoring; their
    // commands are disabled in this build, so nothing reaches them.
    void SelectAll() override {}
    void GoTop() override {}
    void GoBottom() override {}
    void FindStep() override {}
    void EditDeviceComment() override {}
    void EditOutputComment() override {}
    void EditBlockComment() override {}
    void FindDevice() override {}
    void FindIns() override {}
    void ReplaceDevice() override {}
    void ReplaceIns() override {}
    void SetDeviceValue() override {}
    void OpenParamDialog() override {}
    bool CopySelection() override { return false; }
    void SelectCursorCell() override {}
    void CutSelection() override {}
    void PasteSelection() override {}
    void InsertRow() override {}
    void DeleteRow() override {}
    void InsertColumn() override {}
    void DeleteColumn() override {}
    void ConvertLadder() override {}
    void PlaceElement(std::uint8_t) override {}
    void StartMonitor() override {}
    void StopMonitor() override {}
    void SetCursorToIns(std::uint16_t) override {}
    void ShowCursor() override {}

private:
    void ScrollVertical(ScrollCode code, int position);
    void ScrollHorizontal(ScrollCode code, int position);
    // The top row moved: the display copy, the vertical bar and a repaint.
    void ShowTopRow(int row);
    void ShowScrollBars();
    void SyncMonitorCommands();

    model::CLadixDoc& doc_;
    const LadixSettings& settings_;
    WorkbenchHost& host_;
    EditorWindow& window_;
    LadderViewState state_;
    ScrollBar horizontal_{0, 1, 1000};
    ScrollBar vertical_{0, 1, 1000};
    bool firstLayoutDone_ = false;
};

} // namespace workbench
