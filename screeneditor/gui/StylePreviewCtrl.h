#pragma once
// The preview pane of the style dialogs as a window: the grey frame and,
// 3 pixels inside it, the 120 x 120 pane drawn from the picture's dots, one
// pixel per dot, in the paint handler. A drag holds the mouse until the
// button is released; the keyboard never comes to the pane.

#include "screeneditor/StylePreview.h"

#include <wx/window.h>

class wxImage;

namespace vyra::gui {

class CStylePreviewCtrl : public wxWindow {
public:
    // The frame's place follows from the preview's pane: 3 pixels larger on
    // the left and top, 4 on the right and bottom.
    CStylePreviewCtrl(wxWindow* parent, StylePreview& preview);

    // What the pane shows now, background included.
    wxImage PaneImage() const;

private:
    // Mouse positions arrive relative to this window; the preview takes
    // them in the dialog's client coordinates.
    int ToDialogX(int x) const { return x - kBorder + preview_.PaneLeft(); }
    int ToDialogY(int y) const { return y - kBorder + preview_.PaneTop(); }
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    static constexpr int kBorder = 3;
    StylePreview& preview_;
};

} // namespace vyra::gui
