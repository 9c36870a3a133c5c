#include "online/gui/BatchCellRenderer.h"

#include <wx/dc.h>
#include <wx/region.h>

namespace online {

const wxString* BatchCellRenderer::DrawnTexts::Find(int row, int col) const
{
    const auto it = texts_.find({row, col});
    return it != texts_.end() ? &it->second : nullptr;
}

void BatchCellRenderer::DrawnTexts::KeepRows(int top, int bottom)
{
    texts_.erase(texts_.begin(), texts_.lower_bound({top, 0}));
    texts_.erase(texts_.upper_bound({bottom, std::numeric_limits<int>::max()}), texts_.end());
}

void BatchCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row,
                             int col, bool isSelected)
{
    const wxString before = grid.GetCellValue(row, col);
    wxGridCellStringRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
    // The grid also draws cells that the area being painted leaves out (an
    // area right of the last column counts as that column): only what
    // reached the window counts as drawn. A cell drawn in part is left
    // unknown, so the next refresh draws it whole.
    wxWindow* window = grid.GetGridWindow();
    const wxRegion& painted = window->GetUpdateRegion();
    const wxRect shown =
        wxRect(dc.LogicalToDeviceX(rect.x), dc.LogicalToDeviceY(rect.y), rect.width, rect.height)
            .Intersect(wxRect(window->GetClientSize()));
    const wxRegionContain reached = painted.IsEmpty() ? wxInRegion : painted.Contains(shown);
    if (reached == wxOutRegion) {
        return;
    }
    // The engine's thread may bring a new value while the cell is drawn: a
    // text read before and after that differs leaves the cell unknown too,
    // rather than a note the pixels may not show.
    if (reached == wxInRegion && grid.GetCellValue(row, col) == before) {
        drawn_->Note(row, col, before);
    } else {
        drawn_->Forget(row, col);
    }
}

} // namespace online
