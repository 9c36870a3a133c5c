#include "online/gui/BatchCellRenderer.h"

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
    wxGridCellStringRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
    drawn_->Note(row, col, grid.GetCellValue(row, col));
}

} // namespace online
