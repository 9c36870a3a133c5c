/*
 * Checks the pixel arithmetic of the ladder layout with no window. A zoom factor and a number of
 * text lines per row go into LadderGeometry::Make, and cell boxes, scroll sizes and back buffer
 * sizes are computed from the result. Expected values start from a line of 22 and a cell of 88
 * pixels at 100 %.
 */
#include "workbench/LadderGeometry.h"

#include "workbench/ScaleChoice.h"

#include <gtest/gtest.h>

namespace workbench {
namespace {

TEST(LadderGeometryTest, ZoomStepsAndCustomBoundsGiveTheLineHeightAndCellWidth)
{
    struct Case {
        std::uint8_t sel;
        std::uint8_t user;
        int lineHeight;
        int cellWidth;
        int z4;
        int z8;
        int fontHeight;
    };
    const Case cases[] = {
        {0, 100, 33, 132, 6, 12, 24}, // 150 %
        {1, 100, 27, 110, 5, 10, 20}, // 125 %: 27.5 and 5.0 truncated
        {2, 100, 22, 88, 4, 8, 16},   // 100 %
        {3, 100, 16, 66, 3, 6, 12},   // 75 %: 16.5 truncated
        {4, 100, 11, 44, 2, 4, 8},    // 50 %
        {5, 50, 11, 44, 2, 4, 8},     // the custom lower bound
        {5, 130, 28, 114, 5, 10, 20}, // custom 130 %: 28.6 and 114.4 truncated
        {5, 150, 33, 132, 6, 12, 24}, // the custom upper bound
        {9, 40, 22, 88, 4, 8, 16},    // an unknown step draws at 100 %
    };
    for (const Case& c : cases) {
        // The casts make the two bytes print as numbers; a std::uint8_t would be streamed as a
        // character.
        SCOPED_TRACE(testing::Message() << "SEL " << int(c.sel) << " USER " << int(c.user));
        const LadderGeometry g = LadderGeometry::Make(ScaleChoice::ZoomOf(c.sel, c.user), 3);
        EXPECT_EQ(g.lineHeight, c.lineHeight);
        EXPECT_EQ(g.cellWidth, c.cellWidth);
        EXPECT_EQ(g.z4, c.z4);
        EXPECT_EQ(g.z8, c.z8);
        EXPECT_EQ(g.fontHeight, c.fontHeight);
        // The row is built from the line height already truncated: at 125 % it is 3 * 27 = 81, not
        // 82.
        EXPECT_EQ(g.rowHeight, 3 * c.lineHeight);
        // Rails and columns follow the cell width.
        EXPECT_EQ(g.LeftRailX(), c.cellWidth);
        EXPECT_EQ(g.RightRailX(), 13 * c.cellWidth + 1);
        EXPECT_EQ(g.ColumnLeft(5), 5 * c.cellWidth);
    }
}

TEST(LadderGeometryTest, RowsOfMoreLinesAndCommentLinesMoveTheRowTops)
{
    const LadderGeometry g = LadderGeometry::Make(1.0f, 7); // device and machine-name lines shown
    EXPECT_EQ(g.rowHeight, 7 * 22);
    EXPECT_EQ(g.RowTop(0, 0), 0);
    EXPECT_EQ(g.RowTop(2, 1), 2 * 154 + 22);
    // A machine-name line puts the element area one line lower.
    const LadderCellBox named = LadderCellBox::Make(g, 1, 1, 3, true);
    EXPECT_EQ(named.top, 154 + 22);
    EXPECT_EQ(named.y0, named.top + 22);
    EXPECT_EQ(named.y1, named.y0 + 22);
    EXPECT_EQ(named.y2, named.y0 + 44);
    // The middle of the three-line element area: 3 * 22 / 2 = 33 below y0.
    EXPECT_EQ(named.ym, named.y0 + 33);
    EXPECT_EQ(named.x0, 264);
    EXPECT_EQ(named.xe, 352);
    EXPECT_EQ(named.xc, 308);
    const LadderCellBox plain = LadderCellBox::Make(LadderGeometry::Make(0.75f, 3), 0, 0, 1, false);
    EXPECT_EQ(plain.y0, 0);
    EXPECT_EQ(plain.ym, 24); // 3 x 16 / 2
}

TEST(LadderGeometryTest, ScrollSizesLetTheLastRowReachTheTop)
{
    const LadderGeometry g = LadderGeometry::Make(1.0f, 3);
    // A program of the END instruction alone: one row.
    EXPECT_EQ(g.ScrollHeight(1, 0, 500), 500 + 66);
    // An empty ladder gets the same height as one row, a full row height beyond the window.
    EXPECT_EQ(g.ScrollHeight(0, 0, 500), 500 + 66);
    EXPECT_EQ(g.ScrollHeight(100, 4, 500), 99 * 66 + 500 + 4 * 22);
    // The remainder, here 32, keeps the scroll range in whole cells: 1264 - 1000 = 264 = 3 * 88.
    EXPECT_EQ(g.ScrollWidth(1000), 14 * 88 + 1000 % 88);
    EXPECT_EQ(g.VisibleLines(500), 500 / 22);
    EXPECT_EQ(g.BackBufferWidth(g.ScrollWidth(1000), 1000), 14 * 88 + 1000 % 88);
    // The scroll width is only 1232 + 64 = 1296 here, so the wider window sets the buffer width.
    EXPECT_EQ(g.BackBufferWidth(g.ScrollWidth(2000), 2000), 2000);
    EXPECT_EQ(g.BackBufferHeight(22, 500), (22 + 48 * 3) * 22 + 500);
}

} // namespace
} // namespace workbench
