#pragma once
// The batch grid's cell renderer: draws a cell as the grid's own text
// renderer does and notes the text it drew there. Painting dominates a
// refresh (each cell's text is laid out and measured again), while making a
// cell's text is cheap, so the view repaints only the cells whose text is
// no longer the one on screen.

#include <wx/grid.h>

#include <limits>
#include <map>
#include <memory>
#include <utility>

namespace online {

class BatchCellRenderer final : public wxGridCellStringRenderer {
public:
    // The text last drawn in each cell, kept for the page in view; shared by
    // the renderer and every copy the grid makes of it.
    class DrawnTexts {
    public:
        // The text drawn in the cell, or null when it was never drawn (or
        // was forgotten).
        const wxString* Find(int row, int col) const;
        void Note(int row, int col, const wxString& text) { texts_[{row, col}] = text; }
        void Forget(int row, int col) { texts_.erase({row, col}); }
        // Forgets the rows outside [top, bottom]: they are painted afresh when
        // scrolled back in.
        void KeepRows(int top, int bottom);
        void Clear() { texts_.clear(); }
        std::size_t Size() const { return texts_.size(); }

    private:
        std::map<std::pair<int, int>, wxString> texts_;
    };

    explicit BatchCellRenderer(std::shared_ptr<DrawnTexts> drawn) : drawn_(std::move(drawn)) {}

    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
    wxGridCellRenderer* Clone() const override { return new BatchCellRenderer(drawn_); }

private:
    std::shared_ptr<DrawnTexts> drawn_;
};

} // namespace online
