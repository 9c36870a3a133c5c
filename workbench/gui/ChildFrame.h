#pragma once
// A project frame: one tab of the main window holding one view of the open
// project. The frame holds no program data; the ladder and instruction-list
// views come with the program editors, so until then a frame shows an empty
// page of its kind.

#include <cstdint>

#include <wx/panel.h>

namespace workbench::gui {

class CChildFrame : public wxPanel {
public:
    CChildFrame(wxWindow* parent, std::uint8_t viewKind);
    std::uint8_t GetViewKind() const { return viewKind_; }

private:
    std::uint8_t viewKind_;
};

} // namespace workbench::gui
