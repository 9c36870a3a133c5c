// The preview pane of the style dialogs: where a picture sits for each
// scroll mode, which dot every pane pixel shows, and dragging it with the
// mouse inside its limits.

#include "screeneditor/StylePreview.h"

#include "screeneditor/tests/StyleTestFiles.h"

#include <gtest/gtest.h>

namespace vyra {
namespace {

using Mode = StylePreview::ScrollMode;
using Dot = StylePreview::Dot;
using styletest::Entry;

constexpr int kLeft = 240;
constexpr int kTop = 174;

bool Pattern(int x, int y)
{
    return (x * 7 + y * 3) % 5 < 2;
}

// Every pane pixel shows the picture's dot at its place shifted by the
// edges and offsets, and the background elsewhere.
void ExpectPaneShows(const StylePreview& p)
{
    const int w = p.Picture().width;
    const int h = p.Picture().height;
    for (int y = 0; y < StylePreview::kPaneSize; ++y) {
        for (int x = 0; x < StylePreview::kPaneSize; ++x) {
            const int col = x - p.LeftEdge() + p.OffsetX();
            const int row = y - p.TopEdge() + p.OffsetY();
            const Dot want = (col < 0 || row < 0 || col >= w || row >= h) ? Dot::kNone
                             : Pattern(col, row)                          ? Dot::kBright
                                                                          : Dot::kDark;
            ASSERT_EQ(p.DotAt(x, y), want) << "pane pixel " << x << "," << y;
        }
    }
}

TEST(StylePreview, ModeAndPlaceFollowThePictureSize)
{
    struct Case {
        int width, height;
        Mode mode;
        int left, top; // where the picture starts in the pane
    };
    const Case cases[] = {
        {1, 1, Mode::kFits, 59, 59},        {119, 119, Mode::kFits, 0, 0},
        {8, 200, Mode::kVertical, 56, 0},   {119, 120, Mode::kVertical, 0, 0},
        {200, 8, Mode::kHorizontal, 0, 56}, {120, 30, Mode::kHorizontal, 0, 45},
        {120, 120, Mode::kBoth, 0, 0},      {256, 256, Mode::kBoth, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        StylePreview p(kLeft, kTop);
        ASSERT_TRUE(p.ShowEntry(Entry(c.width, c.height, Pattern)));
        EXPECT_TRUE(p.Present());
        EXPECT_EQ(p.Mode(), c.mode);
        EXPECT_EQ(p.LeftEdge(), c.left);
        EXPECT_EQ(p.TopEdge(), c.top);
        EXPECT_EQ(p.OffsetX(), 0);
        EXPECT_EQ(p.OffsetY(), 0);
        ExpectPaneShows(p);
    }
}

TEST(StylePreview, TheTopRowIsTheLastStoredOne)
{
    // 3 x 2: the lower row dark, bright, dark; the upper row all bright.
    StylePreview p(kLeft, kTop);
    ASSERT_TRUE(p.ShowEntry("000300020008"
                            "5f000000"
                            "ff000000\n"));
    EXPECT_EQ(p.DotAt(58, 59), Dot::kBright); // upper row
    EXPECT_EQ(p.DotAt(58, 60), Dot::kDark);   // lower row, first dot
    EXPECT_EQ(p.DotAt(59, 60), Dot::kBright);
    EXPECT_EQ(p.DotAt(60, 60), Dot::kDark);
    EXPECT_EQ(p.DotAt(61, 60), Dot::kNone) << "bits past the width are not the picture";
}

TEST(StylePreview, DraggingMovesThePictureWithTheMouseWithinItsEdges)
{
    struct Move {
        int dx, dy; // from the press
        int offsetX, offsetY;
    };
    struct Case {
        int width, height;
        std::vector<Move> moves;
    };
    const Case cases[] = {
        // Only the height scrolls: up by d shows d rows further down.
        {8, 200, {{0, -30, 0, 30}, {50, -30, 0, 30}, {0, -500, 0, 80}, {0, 40, 0, 0}}},
        {200, 8, {{-25, 0, 25, 0}, {-25, 90, 25, 0}, {-999, 0, 80, 0}, {10, 0, 0, 0}}},
        {256, 256, {{-10, -20, 10, 20}, {-400, -400, 136, 136}, {400, 400, 0, 0}}},
        // Exactly the pane's size: it scrolls both ways but cannot move.
        {120, 120, {{-30, -30, 0, 0}, {30, 30, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        StylePreview p(kLeft, kTop);
        ASSERT_TRUE(p.ShowEntry(Entry(c.width, c.height, Pattern)));
        const int x = kLeft + 60;
        const int y = kTop + 60;
        ASSERT_TRUE(p.LeftDown(x, y));
        for (const Move& m : c.moves) {
            SCOPED_TRACE(std::to_string(m.dx) + "," + std::to_string(m.dy));
            p.MouseMove(x + m.dx, y + m.dy);
            EXPECT_EQ(p.OffsetX(), m.offsetX);
            EXPECT_EQ(p.OffsetY(), m.offsetY);
        }
        ExpectPaneShows(p);
        EXPECT_TRUE(p.LeftUp());
        EXPECT_FALSE(p.Dragging());
        const int keptX = p.OffsetX();
        const int keptY = p.OffsetY();
        EXPECT_FALSE(p.MouseMove(x - 5, y - 5)) << "a move after the release drags nothing";
        EXPECT_EQ(p.OffsetX(), keptX);
        EXPECT_EQ(p.OffsetY(), keptY);
    }
}

TEST(StylePreview, ASecondDragStartsFromTheOffsetsReached)
{
    StylePreview p(kLeft, kTop);
    ASSERT_TRUE(p.ShowEntry(Entry(8, 200, Pattern)));
    ASSERT_TRUE(p.LeftDown(kLeft + 4, kTop + 100));
    EXPECT_TRUE(p.MouseMove(kLeft + 4, kTop + 80));
    EXPECT_FALSE(p.MouseMove(kLeft + 4, kTop + 80)) << "no change, no redraw";
    p.LeftUp();
    ASSERT_TRUE(p.LeftDown(kLeft + 4, kTop + 100));
    p.MouseMove(kLeft + 4, kTop + 70);
    EXPECT_EQ(p.OffsetY(), 50);
    // A new picture starts at the top again and ends the drag.
    ASSERT_TRUE(p.ShowEntry(Entry(8, 150, Pattern)));
    EXPECT_EQ(p.OffsetY(), 0);
    EXPECT_FALSE(p.Dragging());
}

TEST(StylePreview, PressesThatStartNoDrag)
{
    struct Case {
        const char* name;
        std::string entry; // empty: no picture
        int x, y;
    };
    const Case cases[] = {
        {"a picture that fits", Entry(100, 100), kLeft + 60, kTop + 60},
        {"no picture", "", kLeft + 60, kTop + 60},
        {"left of the pane", Entry(8, 200), kLeft - 1, kTop + 60},
        {"above the pane", Entry(8, 200), kLeft + 60, kTop - 1},
        {"right of the pane", Entry(8, 200), kLeft + 120, kTop + 60},
        {"below the pane", Entry(8, 200), kLeft + 60, kTop + 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StylePreview p(kLeft, kTop);
        if (!c.entry.empty()) {
            ASSERT_TRUE(p.ShowEntry(c.entry));
        }
        EXPECT_FALSE(p.LeftDown(c.x, c.y));
        EXPECT_FALSE(p.MouseMove(c.x, c.y - 50));
        EXPECT_EQ(p.OffsetY(), 0);
        EXPECT_FALSE(p.LeftUp());
    }
    StylePreview corner(kLeft, kTop);
    ASSERT_TRUE(corner.ShowEntry(Entry(8, 200)));
    EXPECT_TRUE(corner.LeftDown(kLeft, kTop)) << "the pane's first pixel is inside";
}

TEST(StylePreview, DamagedEntriesShowNothingWhereTheirBytesAreMissing)
{
    StylePreview p(kLeft, kTop);
    EXPECT_FALSE(p.ShowEntry("0008"));
    EXPECT_FALSE(p.Present());
    EXPECT_EQ(p.DotAt(60, 60), Dot::kNone);
    // 8 x 2 dots whose byte count names one row only.
    ASSERT_TRUE(p.ShowEntry("000800020004ff000000\n"));
    EXPECT_EQ(p.DotAt(56, 59), Dot::kNone) << "the upper row's bytes are missing";
    EXPECT_EQ(p.DotAt(56, 60), Dot::kBright);
    p.Clear();
    EXPECT_FALSE(p.Present());
    EXPECT_EQ(p.DotAt(56, 60), Dot::kNone);
}

} // namespace
} // namespace vyra
