#pragma once
// The instruction-list editor without its window: it owns the list's layout,
// cursor, selection and scroll state (InsListLayout), answers the document's
// view operations, serves the scroll bars, the wheel, the keys and the mouse,
// and plans each repaint. The window (EditorWindow) gives it the client size
// and shows its scroll bars and back buffer; the view translates its events
// into the calls below and draws the plans.
//
// Every change only marks the document's list repaint flag; the view's paint
// timer takes it. Editing the list (typed entry, clipboard, insert, delete,
// comments, searches, the context menu) comes with the list editor's later
// parts; until then the frame keeps those commands disabled and the
// operations for them do nothing here.

#include "model/LadixDocUi.h"
#include "workbench/EditorWindow.h"
#include "workbench/InsListLayout.h"

namespace model {
class CLadixDoc;
}

namespace workbench {

class LadixSettings;
class WorkbenchHost;

class InsListEditor final : public model::InsListViewOps {
public:
    InsListEditor(model::CLadixDoc& doc, const LadixSettings& settings, WorkbenchHost& host,
                  EditorWindow& window);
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

    // --- model::InsListViewOps ---------------------------------------------------
    int UpdateLayout() override;
    void GoTop() override;
    void GoBottom() override;
    void ResetCursor() override;
    model::ListViewPosition GetViewPosition() const override;
    void SetViewPosition(const model::ListViewPosition& position) override;
    // The operations below come with the list editor's later parts; their
    // commands are disabled in this build, so nothing reaches them.
    void SelectAll() override {}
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
    void CopyLines() override {}
    void CutLines() override {}
    void PasteLines() override {}
    void InsertLine() override {}
    void DeleteLine() override {}

private:
    // Scroll bars to the layout's positions, and a repaint asked for.
    void Changed();

    model::CLadixDoc& doc_;
    const LadixSettings& settings_;
    WorkbenchHost& host_;
    EditorWindow& window_;
    InsListLayout layout_;
    ScrollBar horizontal_;
    ScrollBar vertical_;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
};

} // namespace workbench
