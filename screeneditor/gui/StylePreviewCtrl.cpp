/*
 * Paints a style's preview as a framed square of dots and passes mouse presses, moves and releases
 * on to the StylePreview, which decides whether a drag begins and whether a move changed anything.
 * Mouse positions go through ToDialogX and ToDialogY first. The mouse is captured from an accepted
 * press until the release or until the capture is lost.
 */
#include "screeneditor/gui/StylePreviewCtrl.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/settings.h>

namespace vyra::gui {

namespace {

constexpr int kPane = StylePreview::kPaneSize;

} // namespace

// The window starts kBorder left of and above the preview's pane, and OnPaint draws the picture
// kBorder inside it, so the first dot lands exactly on PaneLeft, PaneTop.
CStylePreviewCtrl::CStylePreviewCtrl(wxWindow* parent, StylePreview& preview)
    : wxWindow(parent, wxID_ANY, wxPoint(preview.PaneLeft() - kBorder, preview.PaneTop() - kBorder),
               wxSize(kPane + 7, kPane + 7), wxBORDER_NONE),
      preview_(preview)
{
    // With this style the toolkit doesn't erase the background, so OnPaint has to cover the whole
    // window itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // A picture the mouse drags shows no sign of the keyboard and takes no
    // keys: GTK would otherwise give the pane the keyboard as the dialog
    // opens or on a click.
    SetCanFocus(false);
    Bind(wxEVT_PAINT, &CStylePreviewCtrl::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CStylePreviewCtrl::OnLeftDown, this);
    Bind(wxEVT_MOTION, &CStylePreviewCtrl::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &CStylePreviewCtrl::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CStylePreviewCtrl::OnCaptureLost, this);
}

wxImage CStylePreviewCtrl::PaneImage() const
{
    const wxColour back = GetParent()->GetBackgroundColour();
    wxImage image(kPane, kPane);
    for (int y = 0; y < kPane; ++y) {
        for (int x = 0; x < kPane; ++x) {
            switch (preview_.DotAt(x, y)) {
            case StylePreview::Dot::kBright:
                image.SetRGB(x, y, 255, 255, 255);
                break;
            case StylePreview::Dot::kDark:
                image.SetRGB(x, y, 0, 0, 0);
                break;
            // A place without a dot takes the parent's background colour, so it blends into the
            // dialog.
            case StylePreview::Dot::kNone:
                image.SetRGB(x, y, back.Red(), back.Green(), back.Blue());
                break;
            }
        }
    }
    return image;
}

void CStylePreviewCtrl::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, kPane + 7, kPane + 7);
    dc.DrawBitmap(wxBitmap(PaneImage()), kBorder, kBorder);
}

void CStylePreviewCtrl::OnLeftDown(wxMouseEvent& event)
{
    // The capture keeps moves and the release coming when the pointer leaves the pane.
    // HasCapture() guards against capturing twice, which wxWidgets forbids.
    if (preview_.LeftDown(ToDialogX(event.GetX()), ToDialogY(event.GetY())) && !HasCapture())
        CaptureMouse();
    event.Skip();
}

void CStylePreviewCtrl::OnMotion(wxMouseEvent& event)
{
    if (preview_.MouseMove(ToDialogX(event.GetX()), ToDialogY(event.GetY())))
        Refresh(false);
    event.Skip();
}

void CStylePreviewCtrl::OnLeftUp(wxMouseEvent& event)
{
    // LeftUp() stands first so that the preview hears of every release, even when this window
    // holds no capture.
    if (preview_.LeftUp() && HasCapture())
        ReleaseMouse();
    event.Skip();
}

void CStylePreviewCtrl::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The capture is already gone here, so the drag is ended in the preview without
    // ReleaseMouse().
    preview_.LeftUp();
}

} // namespace vyra::gui
