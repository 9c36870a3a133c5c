#pragma once
// The ladder view's geometry at one zoom: line height, cell width, the small
// offsets the symbols are drawn with, and the positions of rows, columns and
// the parts of a cell in back-buffer pixels. Plain arithmetic, shared by the
// view, its painter and the tests.

#include <cstdint>

namespace workbench {

struct LadderGeometry {
    static constexpr int kColumns = 14;         // label column, 12 cells, output comments
    static constexpr int kRightRailColumn = 13; // the right rail stands at its left edge
    static constexpr int kWrapColumns = 10;     // columns of a wrapped comment line

    float zoom = 1.0f;
    int lineHeight = 22; // L
    int cellWidth = 88;  // W
    int z4 = 4;
    int z8 = 8; // also the character pitch of wrapped comments
    int rowLines = 3;
    int rowHeight = 66;
    int fontHeight = 16;
    int smallFontHeight = 14; // long monitored values

    // Sizes are truncated to whole pixels, as the view has always drawn them.
    static LadderGeometry Make(float zoom, int rowLines);

    int ColumnLeft(int column) const { return column * cellWidth; }
    int LeftRailX() const { return cellWidth; }
    int RightRailX() const { return kRightRailColumn * cellWidth + 1; }
    // Top of a display row with `commentLines` block-comment lines above it.
    int RowTop(int displayRow, int commentLines) const
    {
        return displayRow * rowHeight + commentLines * lineHeight;
    }
    int VisibleLines(int clientHeight) const { return clientHeight / lineHeight; }
    int ScrollWidth(int clientWidth) const { return kColumns * cellWidth + clientWidth % cellWidth; }
    // So that the last row can be scrolled to the top of the window.
    int ScrollHeight(int totalRows, int commentBlocks, int clientHeight) const;
    // The back buffer holds the visible lines and a full block below them.
    int BackBufferWidth(int scrollWidth, int clientWidth) const
    {
        return scrollWidth > clientWidth ? scrollWidth : clientWidth;
    }
    int BackBufferHeight(int visibleLines, int clientHeight) const;
};

// The parts of one cell: rows at display row r with k comment lines above,
// column n.
struct LadderCellBox {
    int top = 0; // row top
    int f = 0;   // height of the machine-name line (0 when none)
    int y0 = 0;  // top of the three-line element area
    int y1 = 0;  // upper symbol edge
    int y2 = 0;  // lower symbol edge
    int ym = 0;  // the rung line
    int x0 = 0;  // left edge
    int xe = 0;  // right edge
    int xc = 0;  // centre

    static LadderCellBox Make(const LadderGeometry& g, int displayRow, int commentLines, int column,
                              bool machineLine);
};

} // namespace workbench
