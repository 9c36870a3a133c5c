#pragma once
// The instruction-list view of a project frame: the program as steps,
// mnemonics, operands and comments at the common zoom. The view only paints
// and translates its events: the layout, cursor, selection and scroll state
// and the operations the document forwards are its InsListEditor's. It never
// draws in its paint handler: every change only marks the document's repaint
// flag, and a 60 ms timer draws the editor's paint plan into the back buffer,
// which the paint handler copies to the window.

#include "workbench/EditorWindow.h"
#include "workbench/InsListEditor.h"
#include "workbench/gui/TextLayoutCache.h"
#include "workbench/gui/WxEditDialogs.h"

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/timer.h>
#include <wx/window.h>

class wxDC;
class wxMenu;

namespace model {
class CLadixDoc;
}

namespace workbench {
class LadixSettings;
class WorkbenchHost;
} // namespace workbench

namespace workbench::gui {

class CInsListView : public wxWindow, private EditorWindow {
public:
    static constexpr int kPaintPeriodMs = 60;
    static constexpr int kDragPeriodMs = 100;
    static constexpr const char* kFontFace = "WenQuanYi Zen Hei Mono";

    CInsListView(wxWindow* parent, model::CLadixDoc& doc, const LadixSettings& settings, WorkbenchHost& host);
    ~CInsListView() override;

    InsListEditor& Editor() { return editor_; }
    // The context menu "指令表右键菜单": the frame's commands.
    static wxMenu* MakeContextMenu();
    const InsListLayout& ListLayout() const { return editor_.Layout(); }
    const wxBitmap& BackBuffer() const { return backBuffer_; }
    // Draws the list into the back buffer now: what the paint timer does
    // when the repaint flag is set.
    void PaintList();

    // Draws a paint plan in the list font; with a text cache (kept by the
    // caller between repaints of the same view) texts keep their layouts.
    static void DrawPlan(wxDC& dc, const InsListLayout::PaintPlan& plan, const wxFont& font,
                         TextLayoutCache* texts = nullptr);
    // The fixed-pitch face at the plan's height, grown until one character
    // is as wide as the layout's character cell, so that the columns the
    // layout counts are the columns drawn.
    static wxFont ListFont(int pixelHeight, int charWidth);

private:
    // --- EditorWindow ---
    ClientSize ClientArea() const override;
    void ShowScrollBar(ScrollBarKind kind, const ScrollBar& bar) override;
    void SizeBackBuffer(int width, int height) override;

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
    void OnDoubleClick(wxMouseEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void EndDrag();

    WxEditDialogs dialogs_;
    InsListEditor editor_;
    wxBitmap backBuffer_;
    wxFont font_;
    TextLayoutCache texts_;
    int fontHeight_ = 0;
    int fontCharWidth_ = 0;
    wxTimer paintTimer_;
    wxTimer dragTimer_;
};

} // namespace workbench::gui
