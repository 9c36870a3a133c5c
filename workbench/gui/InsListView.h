#pragma once
// The instruction-list view of a project frame: the program as steps,
// mnemonics, operands and comments at the common zoom. It never draws in
// its paint handler: every change only marks the document's repaint flag,
// and a 60 ms timer draws the visible list into the back buffer, which the
// paint handler copies to the window. The arithmetic is InsListLayout's.
//
// Editing the list (typed entry, clipboard, insert, delete, comments,
// searches, undo, the context menu) comes with the list editor; until then
// the frame keeps those commands disabled and the view's entries for them
// do nothing.

#include "model/LadixDocUi.h"
#include "workbench/InsListLayout.h"
#include "workbench/gui/TextLayoutCache.h"

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/timer.h>
#include <wx/window.h>

class wxDC;

namespace model {
class CLadixDoc;
}

namespace workbench {
class LadixSettings;
}

namespace workbench::gui {

class CInsListView : public wxWindow, public model::InsListViewOps {
public:
    static constexpr int kPaintPeriodMs = 60;
    static constexpr int kDragPeriodMs = 100;
    static constexpr const char* kFontFace = "WenQuanYi Zen Hei Mono";

    CInsListView(wxWindow* parent, model::CLadixDoc& doc, const LadixSettings& settings);
    ~CInsListView() override;

    const InsListLayout& ListLayout() const { return layout_; }
    const wxBitmap& BackBuffer() const { return backBuffer_; }
    // Draws the list into the back buffer now: what the paint timer does
    // when the repaint flag is set.
    void PaintList();
    // Keeps the cursor on a line and scrolls it into view.
    void ShowCursor();

    // Draws a paint plan in the list font; with a text cache (kept by the
    // caller between repaints of the same view) texts keep their layouts.
    static void DrawPlan(wxDC& dc, const InsListLayout::PaintPlan& plan, const wxFont& font,
                         TextLayoutCache* texts = nullptr);
    // The fixed-pitch face at the plan's height, grown until one character
    // is as wide as the layout's character cell, so that the columns the
    // layout counts are the columns drawn.
    static wxFont ListFont(int pixelHeight, int charWidth);

    // --- model::InsListViewOps ---
    int UpdateLayout() override;
    void GoTop() override;
    void GoBottom() override;
    void ResetCursor() override;
    void SelectAll() override {}
    void FindStep() override {}
    void EditDeviceComment() override {}
    void EditOutputComment() override {}
    void EditBlockComment() override {}
    void FindDevice() override {}
    void FindIns() override {}
    void ReplaceDevice() override {}
    void ReplaceIns() override {}
    model::ListViewPosition GetViewPosition() const override;
    void SetViewPosition(const model::ListViewPosition& position) override;
    void SetDeviceValue() override {}
    void OpenParamDialog() override {}
    void CopyLines() override {}
    void CutLines() override {}
    void PasteLines() override {}
    void InsertLine() override {}
    void DeleteLine() override {}

private:
    void OnPaintTimer(wxTimerEvent& event);
    void OnDragTimer(wxTimerEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    // Scroll bars to the layout's positions, and a repaint asked for.
    void Changed();
    void EndDrag();

    model::CLadixDoc& doc_;
    const LadixSettings& settings_;
    InsListLayout layout_;
    wxBitmap backBuffer_;
    wxFont font_;
    TextLayoutCache texts_;
    int fontHeight_ = 0;
    int fontCharWidth_ = 0;
    wxTimer paintTimer_;
    wxTimer dragTimer_;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
};

} // namespace workbench::gui
