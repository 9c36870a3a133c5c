#include "platform/wx/WxToolPrompts.h"

#include <memory>

#include <wx/aui/auibar.h>
#include <wx/frame.h>

namespace platform {

void ShowToolPrompts(wxAuiToolBar& bar, wxFrame& frame)
{
    // The button whose prompt shows now: the status bar is told only when
    // the pointer moves onto another one.
    auto shown = std::make_shared<int>(wxID_NONE);
    bar.Bind(wxEVT_MOTION, [&bar, &frame, shown](wxMouseEvent& event) {
        event.Skip();
        const wxAuiToolBarItem* item = bar.FindToolByPosition(event.GetX(), event.GetY());
        const int id = item != nullptr && item->GetKind() != wxITEM_SEPARATOR ? item->GetId() : wxID_NONE;
        if (id == *shown)
            return;
        *shown = id;
        frame.DoGiveHelp(id == wxID_NONE ? wxString() : item->GetLongHelp(), id != wxID_NONE);
    });
    bar.Bind(wxEVT_LEAVE_WINDOW, [&frame, shown](wxMouseEvent& event) {
        event.Skip();
        if (*shown != wxID_NONE)
            frame.DoGiveHelp(wxString(), false);
        *shown = wxID_NONE;
    });
}

} // namespace platform
