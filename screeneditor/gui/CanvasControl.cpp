#include "screeneditor/gui/CanvasControl.h"

#include "screeneditor/gui/MainFrame.h"

#include "platform/wx/WxKeyboard.h"

#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/utils.h>

namespace vyra::gui {

CanvasControl::CanvasControl(wxWindow* parent, CanvasEditor& editor, CMainFrame& frame)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(432, 144), wxWANTS_CHARS), editor_(editor),
      frame_(frame)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CanvasControl::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CanvasControl::OnLeftDown, this);
    // A quick second click is a second press on the canvas.
    Bind(wxEVT_LEFT_DCLICK, &CanvasControl::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CanvasControl::OnLeftUp, this);
    Bind(wxEVT_MOTION, &CanvasControl::OnMotion, this);
    Bind(wxEVT_RIGHT_DOWN, &CanvasControl::OnRightDown, this);
    Bind(wxEVT_RIGHT_UP, &CanvasControl::OnRightUp, this);
    Bind(wxEVT_LEAVE_WINDOW, &CanvasControl::OnLeave, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CanvasControl::OnCaptureLost, this);
    Bind(wxEVT_SET_CURSOR, &CanvasControl::OnSetCursor, this);
    // The screen's picture looks the same with the keyboard or without.
    platform::FramesTheKeyboard(*this);
}

void CanvasControl::SetCanvasSize(int width, int height)
{
    pixels_.Resize(width, height);
    buffer_ = wxBitmap();
}

void CanvasControl::Render(const CVyraDoc& doc)
{
    const DisplayModel& display = doc.Store().Display();
    if (pixels_.Width() != display.canvasWidth || pixels_.Height() != display.canvasHeight)
        pixels_.Resize(display.canvasWidth, display.canvasHeight);
    CanvasPainter(glyphs_).Paint(doc, editor_.Marks(), pixels_);
    // The image borrows the pixels only while the bitmap is made from it.
    wxImage image(pixels_.Width(), pixels_.Height(), const_cast<unsigned char*>(pixels_.Data()), true);
    buffer_ = wxBitmap(image);
    Refresh(false);
}

void CanvasControl::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (buffer_.IsOk()) {
        dc.DrawBitmap(buffer_, 0, 0);
    } else {
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.SetPen(*wxWHITE_PEN);
        dc.DrawRectangle(GetClientRect());
    }
    platform::DrawKeyboardFrame(*this, dc);
}

void CanvasControl::OnLeftDown(wxMouseEvent& event)
{
    // A release that went to another window shows in the next event.
    if (!event.RightIsDown())
        rightReleaseDue_ = false;
    SetFocus();
    editor_.OnLeftDown(event.GetX(), event.GetY());
    // A drag or band follows the pointer past the canvas's edges.
    if (editor_.ButtonDown() && !HasCapture())
        CaptureMouse();
    ShowCursorAt(event.GetPosition());
}

void CanvasControl::OnLeftUp(wxMouseEvent& event)
{
    editor_.OnLeftUp();
    if (HasCapture())
        ReleaseMouse();
    ShowCursorAt(event.GetPosition());
}

void CanvasControl::OnMotion(wxMouseEvent& event)
{
    if (!event.RightIsDown())
        rightReleaseDue_ = false;
    editor_.OnMouseMove(event.GetX(), event.GetY());
    if (HasCapture())
        ShowCursorAt(event.GetPosition());
}

void CanvasControl::OnRightDown(wxMouseEvent& event)
{
    rightReleaseDue_ = true;
    SetFocus();
    editor_.OnRightDown(event.GetX(), event.GetY());
    // A right click that gives a placing tool up leaves the pointer where
    // it is: the toolkit would ask for the cursor again only once it moves.
    ShowCursorAt(event.GetPosition());
}

void CanvasControl::OnRightUp(wxMouseEvent& event)
{
    rightReleaseDue_ = false;
    event.Skip();
}

void CanvasControl::OnLeave(wxMouseEvent& event)
{
    if (!HasCapture() && editor_.Ready())
        frame_.ShowCanvasPosition(-1, -1);
    event.Skip();
}

void CanvasControl::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    editor_.OnLeftUp();
    ShowCursorAt(ScreenToClient(wxGetMousePosition()));
}

void CanvasControl::OnSetCursor(wxSetCursorEvent& event)
{
    const int mode = editor_.CursorAt(event.GetX(), event.GetY());
    if (mode == CanvasEditor::kWindowCursor) {
        // The window's usual cursor, not the last one a press showed.
        if (GetCursor().IsOk())
            SetCursor(wxNullCursor);
        event.Skip();
        return;
    }
    const wxCursor& cursor = cursors_.Cursor(mode);
    // The window keeps the cursor it shows: the toolkit passes over a
    // cursor set again that the window already has, and a press or a right
    // click that changes the cursor without a move would show nothing.
    if (!GetCursor().IsSameAs(cursor))
        SetCursor(cursor);
    event.SetCursor(cursor);
}

void CanvasControl::ShowCursorAt(const wxPoint& at)
{
    // The toolkit asks for the cursor only while no window holds the mouse,
    // and the canvas holds it from the press to the release: the cursor the
    // press or the drag calls for is shown at once.
    const int mode = editor_.CursorAt(at.x, at.y);
    SetCursor(mode == CanvasEditor::kWindowCursor ? wxNullCursor : cursors_.Cursor(mode));
}

} // namespace vyra::gui
