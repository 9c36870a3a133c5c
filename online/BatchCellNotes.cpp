/*
 * Compares the text each cell was last painted with against the editor's text of now, and joins
 * the differences into runs of columns.
 */
#include "online/BatchCellNotes.h"

#include <limits>

namespace online {

void BatchCellNotes::Painted(int row, int col)
{
    texts_[{row, col}] = editor_.Cell(static_cast<std::size_t>(row), static_cast<std::size_t>(col));
}

const std::string* BatchCellNotes::Shown(int row, int col) const
{
    const auto it = texts_.find({row, col});
    return it != texts_.end() ? &it->second : nullptr;
}

std::vector<BatchCellNotes::Block> BatchCellNotes::Stale(int top, int bottom, int cols)
{
    // Keys sort by row, then column, so each trim is one range erase; the largest int as column
    // keeps the whole bottom row.
    texts_.erase(texts_.begin(), texts_.lower_bound({top, 0}));
    texts_.erase(texts_.upper_bound({bottom, std::numeric_limits<int>::max()}), texts_.end());
    std::vector<Block> blocks;
    for (int row = top; row <= bottom; ++row) {
        int from = -1;
        // Goes one column past the end, where nothing is stale, so that a run reaching the last
        // column is closed and pushed too.
        for (int col = 0; col <= cols; ++col) {
            bool stale = false;
            if (col < cols) {
                const std::string text =
                    editor_.Cell(static_cast<std::size_t>(row), static_cast<std::size_t>(col));
                const std::string* shown = Shown(row, col);
                // A text too wide for its cell spills over the empty cells to
                // its right, so those go with a cell that changed.
                stale = shown == nullptr || *shown != text || (from >= 0 && text.empty());
            }
            if (stale && from < 0) {
                from = col;
            } else if (!stale && from >= 0) {
                blocks.push_back({row, from, col - 1});
                from = -1;
            }
        }
    }
    return blocks;
}

} // namespace online
