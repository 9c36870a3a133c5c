#pragma once
// The batch grid's notes of what it shows: the text each cell of the page
// in view was painted with, and the cells a refresh must repaint because
// their text is no longer the one on screen. Painting dominates a refresh
// (each cell's text is laid out and measured again), while making a cell's
// text is cheap, so the view repaints only those cells.
//
// A cell counts as painted only when all of it reached the window; a cell
// painted in part is left unknown and painted whole by the next refresh.

#include "online/BatchMonitorEditor.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace online {

class BatchCellNotes {
public:
    // Cells firstCol..lastCol of one grid row.
    struct Block {
        int row = 0;
        int firstCol = 0;
        int lastCol = 0;
    };

    explicit BatchCellNotes(const BatchMonitorEditor& editor) : editor_(editor) {}

    // The cell reached the window whole, showing the editor's text of now.
    void Painted(int row, int col);
    // Only part of the cell reached the window.
    void PaintedInPart(int row, int col) { texts_.erase({row, col}); }
    // New columns: every cell is painted afresh.
    void Clear() { texts_.clear(); }

    // The page now shows rows top..bottom of `cols` columns: forgets the
    // rows outside it (they are painted afresh when scrolled back in) and
    // returns the runs of cells whose text differs from the one shown.
    std::vector<Block> Stale(int top, int bottom, int cols);

private:
    // The text the cell was painted with; null when unknown.
    const std::string* Shown(int row, int col) const;

    const BatchMonitorEditor& editor_;
    std::map<std::pair<int, int>, std::string> texts_;
};

} // namespace online
