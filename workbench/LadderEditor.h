#pragma once
// The ladder editor without its window: it owns the view's layout, cursor,
// selection and scroll state (LadderViewState), answers the document's view
// operations, moves the rows shown for the scroll bars and the wheel, and
// paints the back buffer through a LadderCanvas. The window it is shown in
// (EditorWindow) gives it the client size and shows its scroll bars and
// back buffer; the view translates its events into the calls below.
//
// Repaints are asked through the document's ladder repaint flag: the view's
// paint timer takes it (Tick) and paints. The cursor keys, the mouse, typed
// entry and the edit commands work on the editor's state and the document's
// block store; the dialogs, the clipboard and the mouse capture are the
// window's (LadderEditWindow). A refusal leaves the ladder, the cursor and
// the selection as they were.

#include "model/KeyText.h"
#include "model/LadixDocUi.h"
#include "workbench/EditorWindow.h"
#include "workbench/LadderCursorCommands.h"
#include "workbench/LadderEditWindow.h"
#include "workbench/LadderViewState.h"

#include <memory>
#include <string>

namespace model {
class CLadixDoc;
class CUserPro;
struct InsLine;
} // namespace model

namespace workbench {

class EditDialogsUi;
class LadderCanvas;
class LadixSettings;
class WorkbenchHost;

class LadderEditor final : public model::LadderViewOps {
public:
    LadderEditor(model::CLadixDoc& doc, const LadixSettings& settings, WorkbenchHost& host,
                 EditorWindow& window);
    LadderEditor(const LadderEditor&) = delete;
    LadderEditor& operator=(const LadderEditor&) = delete;

    // The keys the view acts on; every other key goes to typed entry.
    enum class Key : std::uint8_t {
        kBackspace,
        kTab,
        kRight,
        kLeft,
        kUp,
        kDown,
        kPageUp,
        kPageDown,
        kHome,
        kEnd,
        kShift,
        kControl,
        kDelete,
        kOther,
    };

    // The dialogs, the clipboard and the mouse capture; null detaches.
    void AttachEditWindow(LadderEditWindow* window);
    // The comment, find, replace and device value dialogs; null detaches
    // (every dialog is then cancelled).
    void AttachDialogs(EditDialogsUi* dialogs);

    LadderViewState& State() { return state_; }
    const LadderViewState& State() const { return state_; }
    // The dialogs and message boxes the edit operations will use.
    WorkbenchHost& Host() { return host_; }
    const ScrollBar& HorizontalBar() const { return horizontal_; }
    const ScrollBar& VerticalBar() const { return vertical_; }

    // --- what the window forwards ---------------------------------------------
    // One tick of the paint timer: the first layout, a relayout when the
    // client area or the row height changed meanwhile, the status bar's run
    // state and scan time from the ladder's monitoring (empty when nothing
    // is monitored), and the monitor commands brought in line with the
    // monitor while the view is shown.
    // True when a repaint is due (the flag is taken).
    bool Tick(bool shown);
    // A size event: the new client size, laid out once the first layout
    // has been done (by the first tick, or by a key typed before it).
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
    // A cursor key or wheel step was taken and not painted yet: auto-repeat
    // moves one step per painted frame.
    bool MovePending() const { return movePending_; }

    // --- keys, mouse and typed entry --------------------------------------------
    // A key-down; for keys that type, the toolkit's key code and modifiers.
    void KeyDown(Key key, std::uint32_t keyCode = 0, model::KeyModifiers modifiers = {});
    // Typed entry from a key (Enter edits the element under the cursor),
    // then, while continuous entry is on, at the next cell with Enter.
    void EnterFromKey(std::uint32_t keyCode, model::KeyModifiers modifiers = {});
    // Entry for a symbol command (element code), with an empty text.
    void EnterElement(std::uint8_t symbolKind);
    // True when the line may be placed at the row and column and the place
    // is ready for editing (an empty row made above the END row, the block
    // opened); otherwise the refusal was told.
    bool PrepareEditAt(std::uint16_t row, std::uint16_t column, const model::InsLine& line);
    void CursorUp();
    void CursorDown();
    void CursorLeft();
    void CursorRight();
    // Mouse events in client pixels.
    void LeftDown(int x, int y);
    void LeftUp();
    void DoubleClick(int x, int y);
    void MouseMove(int x, int y);
    // The drag timer ran out.
    void DragTimer();
    bool IsDragging() const { return dragging_; }
    // Where the dialogs open: the bottom left of the cursor's element.
    CursorPlace PlaceOfCursor() const;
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
    void SelectAll() override;
    void GoTop() override;
    void GoBottom() override;
    void FindStep() override;
    bool CopySelection() override;
    void SelectCursorCell() override;
    void CutSelection() override;
    void PasteSelection() override;
    void InsertRow() override;
    void DeleteRow() override;
    void InsertColumn() override;
    void DeleteColumn() override;
    void ConvertLadder() override;
    void PlaceElement(std::uint8_t kind) override;
    void SetCursorToIns(std::uint16_t line) override;
    void ShowCursor() override;
    void EditDeviceComment() override;
    void EditOutputComment() override;
    void EditBlockComment() override;
    void FindDevice() override;
    void FindIns() override;
    void ReplaceDevice() override;
    void ReplaceIns() override;
    void SetDeviceValue() override;
    void OpenParamDialog() override;
    void StartMonitor() override;
    void StopMonitor() override;

    // The line and device text the find and replace dialogs start from.
    LadderCursorCommands::CursorContext GetCursorContext();

private:
    void ScrollVertical(ScrollCode code, int position);
    void ScrollHorizontal(ScrollCode code, int position);
    // The thumb put the row at the top: the cursor is kept among the rows
    // shown and selected.
    void ShowThumbRow(int row);
    void ShowScrollBars();
    void SyncMonitorCommands();
    void LayOutFirst();
    void UpdateRunStateTexts();
    // The commands on the cursor's element, over this editor's state.
    LadderCursorCommands CursorCommands();

    // --- cursor and selection (LadderEditorInput.cpp) ---
    model::CLadderModel& Ladder();
    std::uint16_t LastRow() const;
    // Row offset below the top row at the last visible line; kNone when the
    // ladder ends first.
    std::uint16_t VisibleRowOffset() const;
    bool RowVisibleBelow(std::uint16_t row) const;
    void Select();
    // The cursor keys' and the wheel's vertical steps: cursor and top row.
    void KeyScroll(ScrollCode code);
    void KeepColumnVisible();
    void ApplyHorizontalOffset(int offset);
    bool TakeMove();
    void DeleteSelection();
    void ExtendSelection(std::uint16_t row, std::uint16_t column);
    int LimitSelectionRows(bool downward);
    bool FollowSelectionLimit(bool downward);
    // The row (absolute) and column a client point hits; false below the
    // ladder or right of column 12.
    bool HitCell(int x, int y, std::uint16_t& rowOffset, std::uint16_t& column) const;
    std::uint16_t BlockAtRow(std::uint16_t row, std::uint16_t* firstRow = nullptr) const;
    // True, after telling the user, when the row lies in a block without a
    // ladder form: no edit may open it.
    bool RefuseErrorBlock(std::uint16_t firstRow, std::uint16_t lastRow);
    // One entry; true when it placed an element.
    bool EnterOnce(std::uint8_t symbolKind, std::string text, std::uint16_t elementColumn);
    // Places a prepared line at the cursor row and column (undo recorded),
    // then steps right.
    bool PlaceAtCursor(std::unique_ptr<model::InsLine> line, std::uint16_t column);
    std::string PrefillText(const model::InsLine& line, std::uint8_t& symbolKind) const;

    // --- commands (LadderEditorCommands.cpp) ---
    void Modified();
    bool TakeOrOpenBlock(std::uint16_t row, std::uint8_t& pending, std::uint8_t& rowInBlock);
    void DrawHorizontalLine();
    void DeleteHorizontalLine();
    void DrawVerticalLine(bool draw);
    void PlaceInvert();
    bool PasteCells(const std::vector<std::uint8_t>& block);
    void PasteLines(const std::vector<std::uint8_t>& block);

    model::CLadixDoc& doc_;
    const LadixSettings& settings_;
    WorkbenchHost& host_;
    EditorWindow& window_;
    LadderViewState state_;
    ScrollBar horizontal_{0, 1, 1000};
    ScrollBar vertical_{0, 1, 1000};
    bool firstLayoutDone_ = false;
    LadderEditWindow* edit_;
    EditDialogsUi* dialogs_;
    bool movePending_ = false;
    bool dragging_ = false;
    bool dragAnchorReady_ = false;
    bool dragFromLabel_ = false;
    bool autoScroll_ = false;
    std::uint16_t anchorRow_ = 0;
    std::uint16_t anchorColumn_ = 0;
};

} // namespace workbench
