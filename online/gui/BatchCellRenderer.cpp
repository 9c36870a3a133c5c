#include "online/gui/BatchCellRenderer.h"

#include <wx/dc.h>
#include <wx/region.h>

namespace online {

void BatchCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row,
                             int col, bool isSelected)
{
    WxSelectionRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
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
    // The texts change only when the view refreshes, on this thread, so what
    // was drawn is the editor's text of now.
    if (reached == wxInRegion) {
        notes_->Painted(row, col);
    } else {
        notes_->PaintedInPart(row, col);
    }
}

} // namespace online
