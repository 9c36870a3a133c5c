/*
 * Turns a zoom factor into the whole-pixel sizes and positions used to draw the ladder. Make
 * derives the sizes, and LadderCellBox::Make places one cell's edges from them.
 */
#include "workbench/LadderGeometry.h"

#include "model/RungBlock.h"

namespace workbench {

LadderGeometry LadderGeometry::Make(float zoom, int rowLines)
{
    LadderGeometry g;
    g.zoom = zoom;
    // The zoom must leave at least one pixel here and in cellWidth, because VisibleLines and
    // ScrollWidth divide by them.
    g.lineHeight = static_cast<int>(22.0f * zoom);
    g.cellWidth = static_cast<int>(88.0f * zoom);
    g.z4 = static_cast<int>(4.0f * zoom);
    g.z8 = static_cast<int>(8.0f * zoom);
    g.rowLines = rowLines;
    // Built from the truncated line height so that a row holds whole lines: at zoom 0.75 and three
    // lines, 16 * 3 gives 48, not 49.
    g.rowHeight = rowLines * g.lineHeight;
    g.fontHeight = static_cast<int>(16.0f * zoom);
    g.smallFontHeight = static_cast<int>(14.0f * zoom);
    return g;
}

int LadderGeometry::ScrollHeight(int totalRows, int commentBlocks, int clientHeight) const
{
    if (totalRows <= 1) {
        return clientHeight + rowHeight;
    }
    // Ten rows and two comments at zoom 1, with three-line rows and a 600 pixel client, give 594 +
    // 600 + 44 = 1238.
    return (totalRows - 1) * rowHeight + clientHeight + commentBlocks * lineHeight;
}

int LadderGeometry::BackBufferHeight(int visibleLines, int clientHeight) const
{
    return (visibleLines + model::ladder::kMaxRows * rowLines) * lineHeight + clientHeight;
}

LadderCellBox LadderCellBox::Make(const LadderGeometry& g, int displayRow, int commentLines, int column,
                                  bool machineLine)
{
    LadderCellBox b;
    b.top = g.RowTop(displayRow, commentLines);
    b.f = machineLine ? g.lineHeight : 0;
    b.y0 = b.top + b.f;
    b.y1 = b.y0 + g.lineHeight;
    b.y2 = b.y0 + 2 * g.lineHeight;
    // Halfway between y1 and y2: with a line height of 22 these lie 22 and 44 below y0, the rung
    // 33.
    b.ym = b.y0 + (3 * g.lineHeight) / 2;
    b.x0 = g.ColumnLeft(column);
    b.xe = g.ColumnLeft(column + 1);
    b.xc = b.x0 + g.cellWidth / 2;
    return b;
}

} // namespace workbench
