#include "platform/wx/WxSelectionRenderer.h"

namespace platform {

void WxSelectionRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row,
                               int col, bool isSelected)
{
    // A disabled grid greys every cell, the selected ones too, as wx does.
    if (!isSelected || !grid.IsThisEnabled()) {
        wxGridCellStringRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
        return;
    }
    if (selected_ == Selected::kOwnColours) {
        wxGridCellStringRenderer::Draw(grid, attr, dc, rect, row, col, false);
        return;
    }
    wxGridCellAttr* selected = attr.Clone();
    selected->SetBackgroundColour(grid.GetSelectionBackground());
    selected->SetTextColour(grid.GetSelectionForeground());
    wxGridCellStringRenderer::Draw(grid, *selected, dc, rect, row, col, false);
    selected->DecRef();
}

void UseSelectionRenderer(wxGrid& grid)
{
    // The grid's default renderer is its string type's: the cells of every
    // table of text, its editor kept.
    grid.SetDefaultRenderer(new WxSelectionRenderer);
}

} // namespace platform
