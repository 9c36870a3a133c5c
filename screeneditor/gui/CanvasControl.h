#pragma once
// The canvas window: shows the back buffer the view paints on its timer and
// turns mouse events into the editor's calls. It never paints from a paint
// event: that only copies the buffer, and frames it while the canvas holds
// the keyboard (the frame is the window's, never the buffer's).

#include "screeneditor/CanvasEditor.h"
#include "screeneditor/CanvasPainter.h"
#include "screeneditor/PixelCanvas.h"
#include "screeneditor/gui/CanvasCursors.h"

#include <wx/bitmap.h>
#include <wx/window.h>

namespace vyra::gui {

class CMainFrame;

class CanvasControl : public wxWindow {
public:
    CanvasControl(wxWindow* parent, CanvasEditor& editor, CMainFrame& frame);

    // Paints the current screen into the back buffer and shows it.
    void Render(const CVyraDoc& doc);
    void SetCanvasSize(int width, int height);
    const PixelCanvas& Pixels() const { return pixels_; }
    CanvasGlyphs& Glyphs() { return glyphs_; }
    const CanvasCursors& Cursors() const { return cursors_; }
    // The right button went down on the canvas and the program has not yet
    // handled its release.
    bool RightReleaseDue() const { return rightReleaseDue_; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnSetCursor(wxSetCursorEvent& event);
    // Shows the cursor of the editor's mode for the pointer at `at`.
    void ShowCursorAt(const wxPoint& at);

    CanvasEditor& editor_;
    CMainFrame& frame_;
    CanvasGlyphs glyphs_;
    CanvasCursors cursors_;
    PixelCanvas pixels_{432, 144};
    wxBitmap buffer_;
    bool rightReleaseDue_ = false;
};

} // namespace vyra::gui
