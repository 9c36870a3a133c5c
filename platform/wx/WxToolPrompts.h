#pragma once
// The fly-by prompt of a toolbar: while the pointer is over a button, the
// frame's status bar shows the button's long help, as it does for a
// highlighted menu item. wxAuiToolBar shows only the tool tip by itself.

class wxAuiToolBar;
class wxFrame;

namespace platform {

// From now on the bar tells the frame's status bar about the button under
// the pointer; the frame must outlive the bar.
void ShowToolPrompts(wxAuiToolBar& bar, wxFrame& frame);

} // namespace platform
