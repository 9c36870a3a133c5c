#pragma once
// The wx window of a project frame's view, for the GUI tests that look at
// what a view shows: the main frame answers the document with the views'
// editors, the tests want the windows that own them. And the tab row's
// button that lists the frames, where a user clicks it.

#include "workbench/gui/ChildFrame.h"
#include "workbench/gui/MainFrame.h"

#include <cstddef>

#include <wx/aui/auibook.h>

namespace workbench::gui::guitest {

// The first project frame's view of that class; null when none is open.
template <class View>
View* FindViewWindow(CMainFrame& frame)
{
    wxAuiNotebook* frames = frame.Frames();
    for (std::size_t i = 0; frames != nullptr && i < frames->GetPageCount(); ++i) {
        if (auto* child = dynamic_cast<CChildFrame*>(frames->GetPage(i))) {
            if (auto* view = dynamic_cast<View*>(child->GetView()))
                return view;
        }
    }
    return nullptr;
}

// The tab row's button that lists the frames, in the tab row's client
// area; empty when the row has none.
inline wxRect TabListButton(wxAuiTabCtrl& tabs)
{
    const wxSize size = tabs.GetClientSize();
    for (int x = size.x - 1; x >= 0; --x) {
        wxAuiTabContainerButton* hit = nullptr;
        if (tabs.ButtonHitTest(x, size.y / 2, &hit) && hit->id == wxAUI_BUTTON_WINDOWLIST)
            return hit->rect;
    }
    return {};
}

} // namespace workbench::gui::guitest
