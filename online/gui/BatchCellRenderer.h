#pragma once
// The batch grid's cell renderer: draws a cell as every grid of the suite
// draws its text cells and tells the grid's notes how much of it reached
// the window.

#include "online/BatchCellNotes.h"
#include "platform/wx/WxSelectionRenderer.h"

#include <memory>
#include <utility>

namespace online {

class BatchCellRenderer final : public platform::WxSelectionRenderer {
public:
    // The notes are shared by the renderer and every copy the grid makes of it.
    explicit BatchCellRenderer(std::shared_ptr<BatchCellNotes> notes) : notes_(std::move(notes)) {}

    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
    wxGridCellRenderer* Clone() const override { return new BatchCellRenderer(notes_); }

private:
    std::shared_ptr<BatchCellNotes> notes_;
};

} // namespace online
