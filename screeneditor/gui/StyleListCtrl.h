#pragma once
// The style list of the element toolbox and the selection dialog: a report
// list with the columns "样式,40;尺寸,60;描述,80", one row per style.

#include "screeneditor/StyleRow.h"
#include "screeneditor/gui/CSortListCtrl.h"

namespace vyra::gui {

class CStyleListCtrl : public CSortListCtrl {
public:
    CStyleListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size);

    long AddStyle(const StyleRow& row) { return AddRow({row.name, row.size, row.description}); }
    void PutStyle(long index, const StyleRow& row) { SetRow(index, {row.name, row.size, row.description}); }
    // The selected row, -1 when none.
    long SelectedRow() const { return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }
    void SelectRow(long index);
    void DeselectAll();
};

} // namespace vyra::gui
