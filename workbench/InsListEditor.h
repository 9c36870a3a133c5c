#pragma once
// The instruction-list editor without its window: it owns the list's layout,
// cursor, selection and scroll state (InsListLayout), answers the document's
// view operations, serves the scroll bars, the wheel, the keys and the mouse,
// and plans each repaint. The window (EditorWindow) gives it the client size
// and shows its scroll bars and back buffer; the view translates its events
// into the calls below and draws the plans.
//
// Every change only marks the document's list repaint flag; the view's paint
// timer takes it. The edit commands (typed entry, insert, delete, the
// clipboard, comments, find and replace, parameters) change the program
// through the document's CUserPro after an undo record, and reach their
// dialogs and the clipboard through InsListEditUi.

#include "model/KeyText.h"
#include "model/LadixDocUi.h"
#include "workbench/DialogAnchor.h"
#include "workbench/EditorWindow.h"
#include "workbench/FoundLineHost.h"
#include "workbench/InsListLayout.h"

#include <cstdint>

namespace model {
class CLadixDoc;
}

namespace workbench {

class InsListEditUi;
class LadixSettings;
class WorkbenchHost;

class InsListEditor final : public model::InsListViewOps, private FoundLineHost {
public:
    InsListEditor(model::CLadixDoc& doc, const LadixSettings& settings, WorkbenchHost& host,
                  EditorWindow& window, InsListEditUi& ui);
    InsListEditor(const InsListEditor&) = delete;
    InsListEditor& operator=(const InsListEditor&) = delete;

    const InsListLayout& Layout() const { return layout_; }
    // The dialogs and message boxes the edit operations will use.
    WorkbenchHost& Host() { return host_; }
    const ScrollBar& HorizontalBar() const { return horizontal_; }
    const ScrollBar& VerticalBar() const { return vertical_; }

    // --- what the window forwards -----------------------------------------------
    // A size event: laid out again when the client size changed.
    void Resize(int width, int height);
    void Scroll(ScrollBarKind kind, ScrollCode code, int position = 0);
    // A wheel notch; true when the list scrolled.
    bool Wheel(int rotation);
    // A key the layout serves; false for any other (the window passes it on).
    bool KeyDown(InsListLayout::Key key);
    // A left press at y; false when nothing happens (below the list).
    bool LeftDown(int y);
    // The mouse moved to y with the button held; what the drag asks of the
    // window's drag timer.
    InsListLayout::Drag MouseMove(int y, bool timerRunning);
    void LeftUp();
    // What one repaint draws, from the program as it is now: the layout is
    // checked against it first (another view may have shrunk it).
    InsListLayout::PaintPlan PlanRepaint();
    // True once when a repaint was asked for since the last call: the
    // paint timer's question.
    bool TakeRepaint();
    // Keeps the cursor on a line and scrolls it into view.
    void ShowCursor();
    // A key the view does not use itself: typed entry on the cursor line
    // (Enter opens the line's own text). Refused gates say why.
    void TypeKey(std::uint32_t keyCode, model::KeyModifiers modifiers);
    // The Delete key: the selected lines go. A press while the last edit's
    // repaint is still pending is dropped, so a held key deletes once per
    // paint.
    void DeleteKey();
    // Where a dialog opens below the cursor line, inside the view (the
    // window adds its place on the screen).
    DialogAnchor CursorAnchor() const;

    // --- model::InsListViewOps ---------------------------------------------------
    int UpdateLayout() override;
    void GoTop() override;
    void GoBottom() override;
    void ResetCursor() override;
    model::ListViewPosition GetViewPosition() const override;
    void SetViewPosition(const model::ListViewPosition& position) override;
    void SelectAll() override;
    void FindStep() override;
    void EditDeviceComment() override;
    void EditOutputComment() override;
    void EditBlockComment() override;
    void FindDevice() override;
    void FindIns() override;
    void ReplaceDevice() override;
    void ReplaceIns() override;
    void SetDeviceValue() override;
    void OpenParamDialog() override;
    void CopyLines() override;
    void CutLines() override;
    void PasteLines() override;
    void InsertLine() override;
    void DeleteLine() override;
    void ShowLine(std::uint16_t line) override;

private:
    // Scroll bars to the layout's positions, and a repaint asked for.
    void Changed();
    // The gates of the edits: converted ladder, no simulation; false with
    // the refusal shown.
    bool EditAllowed();
    // Relayout, the ladder back to its start, the project modified.
    void RefreshAfterEdit();
    // Deletes the selection (the END line refused with `endText`).
    void DeleteSelection(const char* endText);
    // The preset of the device dialogs: the cursor line's first operand.
    std::string CursorOperandText() const;
    // --- FoundLineHost ---
    void ShowFoundLine(int line) override;

    model::CLadixDoc& doc_;
    const LadixSettings& settings_;
    WorkbenchHost& host_;
    EditorWindow& window_;
    InsListEditUi& ui_;
    InsListLayout layout_;
    ScrollBar horizontal_;
    ScrollBar vertical_;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
};

} // namespace workbench
