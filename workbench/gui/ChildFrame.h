#pragma once
// A project frame: one tab of the main window holding one view of the open
// project. The frame holds no program data; a view kind whose view is not
// built yet shows an empty page.

#include <cstdint>

#include <wx/panel.h>

namespace workbench::gui {

class CChildFrame : public wxPanel {
public:
    CChildFrame(wxWindow* parent, std::uint8_t viewKind);
    std::uint8_t GetViewKind() const { return viewKind_; }
    // The frame's view fills it; the frame owns it as its child.
    void SetView(wxWindow* view);
    wxWindow* GetView() const { return view_; }

private:
    std::uint8_t viewKind_;
    wxWindow* view_ = nullptr;
};

} // namespace workbench::gui
