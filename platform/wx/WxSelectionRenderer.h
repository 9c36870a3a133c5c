#pragma once
// The text cells of the suite's grids. A grid keeps its selected row shown
// while the keyboard is elsewhere: in an edit field beside it, on a button,
// in a dialog or a message box over it. wx draws such a selection on the
// theme's button shadow, a light grey under which the selection's white
// text can hardly be read; this renderer draws it in the grid's selection
// colours whether or not the grid has the keyboard.

#include <wx/grid.h>

namespace platform {

class WxSelectionRenderer : public wxGridCellStringRenderer {
public:
    enum class Selected {
        kSelectionColours, // a selected cell shows the grid's selection colours
        kOwnColours,       // a selected cell keeps the colours of its attribute
    };

    explicit WxSelectionRenderer(Selected selected = Selected::kSelectionColours) : selected_(selected) {}

    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
    wxGridCellRenderer* Clone() const override { return new WxSelectionRenderer(selected_); }

private:
    Selected selected_;
};

// Makes the renderer draw every text cell of the grid that has no renderer
// of its own. Call it once the grid has its table.
void UseSelectionRenderer(wxGrid& grid);

} // namespace platform
