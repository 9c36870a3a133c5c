#pragma once
// The ladder editor's view: the document's block store drawn as ladder rows
// between two power rails, with step numbers, symbols, device texts,
// comments and monitored values. The view keeps only its layout, cursor,
// selection and scroll state (LadderViewState) and its back buffer; the
// program stays in the document.
//
// Nothing is drawn in the paint handler: a 56 ms timer paints the visible
// rows into the back buffer when the document's ladder repaint flag is set
// (by the view itself, the other views or the monitor engine's thread) and
// shows it. The paint handler only shows the frame the timer made, because
// the window keeps no content of its own when it is uncovered.
//
// Cursor keys, the mouse, typing and the edit commands come with ladder
// editing; until then their commands stay disabled and the operations the
// document forwards to them do nothing here.

#include "model/LadixDoc.h"
#include "model/LadixDocUi.h"
#include "workbench/LadderViewState.h"
#include "workbench/LadixSettings.h"
#include "workbench/gui/TextLayoutCache.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/timer.h>
#include <wx/window.h>

namespace workbench::gui {

class CLadixView final : public wxWindow, public model::LadderViewOps {
public:
    static constexpr int kPaintPeriodMs = 56;
    static constexpr int kPaintTimerId = 1;
    static constexpr int kDragTimerId = 2;

    CLadixView(wxWindow* parent, model::CLadixDoc& doc, const LadixSettings& settings);
    ~CLadixView() override;

    LadderViewState& State() { return state_; }
    const LadderViewState& State() const { return state_; }
    // The surface the timer paints into (valid after the first layout).
    const wxBitmap& BackBuffer() const { return backBuffer_; }

    // Rebuilds the display copy for the current top row and moves the
    // vertical scroll bar to match; asks for a repaint.
    void RefreshDisplayBlocks();
    // Moves the scroll bars (clamped to their ranges) and asks for a
    // repaint; the window content itself is never scrolled.
    void ScrollToPoint(int x, int y);
    // One timer tick's paint: the back buffer from the model, shown in the
    // window. Called by the timer when a repaint is pending.
    void PaintBackBuffer();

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
    void OnTimer(wxTimerEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void RefreshCommandStates();
    void MakeBackBuffer();

    model::CLadixDoc& doc_;
    const LadixSettings& settings_;
    LadderViewState state_;
    wxBitmap backBuffer_;
    TextLayoutCache texts_; // layouts of the texts the timer draws again and again
    bool firstLayoutDone_ = false;
    bool framePainted_ = false;
    wxTimer paintTimer_;
};

} // namespace workbench::gui
