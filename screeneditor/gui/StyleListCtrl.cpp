#include "screeneditor/gui/StyleListCtrl.h"

#include "screeneditor/StyleTexts.h"

#include "platform/wx/WxText.h"

#include <algorithm>

namespace vyra::gui {

CStyleListCtrl::CStyleListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : CSortListCtrl(parent, wxLC_SINGLE_SEL)
{
    SetId(id);
    FirstKeyChoosesFramedRow();
    SetSize(wxRect(position, size));
    SetColumns(texts::kStyleListColumns);
    // The toolkit's list pads its cells more than the original's: the name
    // column takes what a name needs, from the size column, so that the
    // columns keep their total and the description its width.
    const int pad = 10;
    const int name = std::max(GetColumnWidth(0), GetTextExtent(" U0000").x + pad);
    const int sizeColumn =
        std::max(GetColumnWidth(1) - (name - GetColumnWidth(0)), GetTextExtent(" 256X256").x + pad);
    SetColumnWidth(0, name);
    SetColumnWidth(1, sizeColumn);
}

void CStyleListCtrl::SelectRow(long index)
{
    SetItemState(index, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                 wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    EnsureVisible(index);
}

void CStyleListCtrl::DeselectAll()
{
    for (long row = SelectedRow(); row >= 0; row = SelectedRow())
        SetItemState(row, 0, wxLIST_STATE_SELECTED);
}

} // namespace vyra::gui
