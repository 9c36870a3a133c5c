/*
 * A white panel that stretches one view over its whole area; until SetView is called it stays
 * blank and GetView returns null.
 */
#include "workbench/gui/ChildFrame.h"

#include <wx/sizer.h>

namespace workbench::gui {

CChildFrame::CChildFrame(wxWindow* parent, std::uint8_t viewKind)
    : wxPanel(parent, wxID_ANY), viewKind_(viewKind)
{
    SetBackgroundColour(*wxWHITE);
}

void CChildFrame::SetView(wxWindow* view)
{
    view_ = view;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(view, 1, wxEXPAND);
    SetSizer(sizer);
    Layout();
}

} // namespace workbench::gui
