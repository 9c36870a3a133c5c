#include "workbench/gui/ChildFrame.h"

namespace workbench::gui {

CChildFrame::CChildFrame(wxWindow* parent, std::uint8_t viewKind)
    : wxPanel(parent, wxID_ANY), viewKind_(viewKind)
{
    SetBackgroundColour(*wxWHITE);
}

} // namespace workbench::gui
