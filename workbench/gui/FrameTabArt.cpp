#include "workbench/gui/FrameTabArt.h"

#include <wx/aui/auibook.h>
#include <wx/menu.h>
#include <wx/utils.h>

namespace workbench::gui {

namespace {

// Menu identifiers of the drop-down: the command, then one per frame.
constexpr int kCommandItem = 1;
constexpr int kFirstFrameItem = 1000;

} // namespace

FrameTabArt::FrameTabArt(const wxString& item, std::function<void()> open)
    : item_(item), open_(std::move(open))
{}

wxAuiTabArt* FrameTabArt::Clone()
{
    return new FrameTabArt(*this);
}

int FrameTabArt::ShowDropDown(wxWindow* wnd, const wxAuiNotebookPageArray& pages, int /*activeIdx*/)
{
    wxMenu menu;
    const int count = static_cast<int>(pages.GetCount());
    for (int i = 0; i < count; ++i) {
        const wxAuiNotebookPage& page = pages.Item(static_cast<std::size_t>(i));
        // A menu item needs some text.
        auto* entry = new wxMenuItem(&menu, kFirstFrameItem + i, page.caption.empty() ? " " : page.caption);
        if (page.bitmap.IsOk())
            entry->SetBitmap(page.bitmap);
        menu.Append(entry);
    }
    menu.AppendSeparator();
    menu.Append(kCommandItem, item_);

    // Under the tab row, at the pointer: the button that was clicked.
    wxPoint at = wnd->ScreenToClient(::wxGetMousePosition());
    at.y = wnd->GetClientRect().GetBottom() + 1;
    const int chosen = wnd->GetPopupMenuSelectionFromUser(menu, at);
    if (chosen == kCommandItem) {
        open_();
        return -1;
    }
    if (chosen >= kFirstFrameItem && chosen < kFirstFrameItem + count)
        return chosen - kFirstFrameItem;
    return -1;
}

} // namespace workbench::gui
