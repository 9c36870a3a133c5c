#pragma once
// The look of the tab area that holds the project frames, the toolkit's own
// but for one thing: the list of the open frames that the tab area's list
// button drops down ends with the window list command, so that the dialog
// that activates, saves and closes frames is found where the frames are
// listed.

#include <functional>

#include <wx/aui/tabart.h>

namespace workbench::gui {

class FrameTabArt : public wxAuiGenericTabArt {
public:
    // item: the command's menu text; open: carries the command out once
    // the list has closed.
    FrameTabArt(const wxString& item, std::function<void()> open);

    wxAuiTabArt* Clone() override;
    // The frames by their tab captions, a separator and the command; the
    // index of the frame chosen, or -1 (nothing, or the command).
    int ShowDropDown(wxWindow* wnd, const wxAuiNotebookPageArray& pages, int activeIdx) override;

private:
    wxString item_;
    std::function<void()> open_;
};

} // namespace workbench::gui
