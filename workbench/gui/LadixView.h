#pragma once
// The ladder editor's view: the document's block store drawn as ladder rows
// between two power rails, with step numbers, symbols, device texts,
// comments and monitored values. The view only paints and translates its
// events: the layout, cursor, selection and scroll state and the operations
// the document forwards are its LadderEditor's; the view keeps the back
// buffer and shows the editor's scroll bars.
//
// Nothing is drawn in the paint handler: a 56 ms timer paints the visible
// rows into the back buffer when the document's ladder repaint flag is set
// (by the view itself, the other views or the monitor engine's thread) and
// shows it. The paint handler only shows the frame the timer made, because
// the window keeps no content of its own when it is uncovered.

#include "workbench/EditorWindow.h"
#include "workbench/LadderEditWindow.h"
#include "workbench/LadderEditor.h"
#include "workbench/gui/TextLayoutCache.h"
#include "workbench/gui/WxEditDialogs.h"

#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/window.h>

class wxMenu;

namespace model {
class CLadixDoc;
}

namespace workbench {
class LadixSettings;
class WorkbenchHost;
} // namespace workbench

namespace workbench::gui {

class CLadixView final : public wxWindow, private EditorWindow, private LadderEditWindow {
public:
    static constexpr int kPaintPeriodMs = 56;
    static constexpr int kPaintTimerId = 1;
    static constexpr int kDragTimerId = 2;
    static constexpr int kDragPeriodMs = 150;
    // The context menus' resources: editing and monitoring.
    static constexpr int kEditMenu = 119;
    static constexpr int kMonitorMenu = 343;

    CLadixView(wxWindow* parent, model::CLadixDoc& doc, const LadixSettings& settings, WorkbenchHost& host);
    ~CLadixView() override;

    LadderEditor& Editor() { return editor_; }
    const LadderEditor& Editor() const { return editor_; }
    // The surface the timer paints into (valid after the first layout).
    const wxBitmap& BackBuffer() const { return backBuffer_; }
    // One timer tick's paint: the back buffer from the model, shown in the
    // window. Called by the timer when a repaint is pending.
    void PaintBackBuffer();
    // An item of a context menu: the frame's command and its text (GBK);
    // command 0 is a separator.
    struct MenuEntry {
        int command;
        const char* text;
    };
    // The items of a context menu, in its order.
    static std::vector<MenuEntry> ContextMenuEntries(int menu);
    // The context menu (kEditMenu or kMonitorMenu) as the right button
    // shows it; its items send the frame's commands.
    static std::unique_ptr<wxMenu> MakeContextMenu(int menu);
    // The last input dialog this view opened, while it runs (for the tests).
    static wxDialog* RunningDialog();

private:
    // --- EditorWindow ---
    ClientSize ClientArea() const override;
    void ShowScrollBar(ScrollBarKind kind, const ScrollBar& bar) override;
    void SizeBackBuffer(int width, int height) override;

    void OnTimer(wxTimerEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnDoubleClick(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    // The context menu of the view's mode, at a point of its client area.
    void ShowContextMenu(const wxPoint& at);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnDragTimer(wxTimerEvent& event);

    // --- LadderEditWindow ---
    std::unique_ptr<model::InsLine> RunInsInput(std::uint8_t symbolKind, const CursorPlace& place,
                                                const std::string& text) override;
    int RunStepFind(const CursorPlace& place) override;
    bool ContinuousEntry() const override;
    ScreenRect ViewOnScreen() const override;
    std::vector<std::uint8_t> ReadLadderClip() override;
    bool WriteLadderClip(const std::vector<std::uint8_t>& block) override;
    void CaptureMouse(bool capture) override;
    void StartDragTimer() override;

    // The comment, find, replace and device value dialogs, shared in kind
    // with the instruction list; made before the editor that uses them.
    WxEditDialogs dialogs_;
    LadderEditor editor_;
    wxBitmap backBuffer_;
    TextLayoutCache texts_; // layouts of the texts the timer draws again and again
    bool framePainted_ = false;
    wxTimer paintTimer_;
    wxTimer dragTimer_;
    model::CLadixDoc& doc_;
};

} // namespace workbench::gui
