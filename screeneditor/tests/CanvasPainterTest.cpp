// The paint pass drawn into memory: what a user sees on the canvas, checked
// pixel by pixel where the layout rules put it.

#include "screeneditor/CanvasPainter.h"
#include "screeneditor/PixelCanvas.h"
#include "screeneditor/StyleLibrary.h"
#include "screeneditor/tests/CanvasRig.h"

#include <gtest/gtest.h>

namespace vyra {
namespace {

using testing::CanvasRig;
using testing::StaticText;

CanvasMarks NoGrid()
{
    CanvasMarks marks;
    marks.grid = false;
    return marks;
}

struct Painted {
    CanvasRig rig;
    CanvasGlyphs glyphs;
    PixelCanvas canvas{432, 144};

    PixelCanvas& Paint(CanvasMarks marks = {})
    {
        CanvasPainter(glyphs).Paint(rig.doc, marks, canvas);
        return canvas;
    }
    int CountColour(int row, Colour colour)
    {
        int n = 0;
        for (int x = 0; x < canvas.Width(); ++x)
            n += canvas.At(x, row) == colour ? 1 : 0;
        return n;
    }
};

TEST(CanvasPainter, GridPointsEveryTwoSpacingsNoneOnTheBorder)
{
    Painted p;
    auto& c = p.Paint();
    // Spacing 4 dots at scale 2.25: a step of 18 pixels, 23 columns of 2 x 2
    // points on a 432-pixel canvas, the last at x 413.
    EXPECT_EQ(p.CountColour(17, kGrey), 46);
    EXPECT_EQ(p.CountColour(18, kGrey), 46);
    EXPECT_EQ(c.At(17, 17), kGrey);
    EXPECT_EQ(c.At(413, 17), kGrey);
    EXPECT_EQ(c.At(414, 18), kGrey);
    EXPECT_EQ(c.At(431, 17), kWhite);
    EXPECT_EQ(p.CountColour(19, kGrey), 0);
    EXPECT_EQ(c.At(17, 125), kGrey); // seven rows: the last at y 125
    EXPECT_EQ(p.CountColour(143, kGrey), 0);
}

TEST(CanvasPainter, NoGridWhenHiddenOrWithoutStep)
{
    for (const auto& [name, hide, spacing] :
         {std::tuple{"hidden", true, 4}, std::tuple{"spacing 0", false, 0}}) {
        SCOPED_TRACE(name);
        Painted p;
        {
            DisplayModel changed = p.rig.Store().Display();
            changed.spacing = spacing;
            p.rig.Store().SetDisplay(changed);
        }
        CanvasMarks marks;
        marks.grid = !hide;
        auto& c = p.Paint(marks);
        int grey = 0;
        for (int y = 0; y < c.Height(); ++y)
            grey += p.CountColour(y, kGrey);
        EXPECT_EQ(grey, 0);
    }
}

TEST(CanvasPainter, SelectionOutlineStaysVisibleOverALaterElement)
{
    Painted p;
    // A selected small text under a later reverse text that covers it
    // whole: its outline still shows, dots on a white line.
    p.rig.SetElements({StaticText(0, 0, "ab", 0, 8, 16, true), StaticText(0, 0, "abcdefgh", 9)});
    auto& c = p.Paint(NoGrid());
    // The first text is 2 x 8 dots rounded to the spacing: 36 x 36 pixels.
    for (int x = 0; x < 36; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(c.At(x, 0), x % 2 == 0 ? kBlack : kWhite);
        EXPECT_EQ(c.At(x, 35), (x + 35) % 2 == 0 ? kBlack : kWhite);
    }
    EXPECT_EQ(c.At(17, 1), kBlack) << "inside the outline the later element's box shows";
    EXPECT_EQ(c.At(40, 0), kBlack);
}

TEST(CanvasPainter, ReverseRunsAndTheGapOfAMissingPicture)
{
    Painted p;
    // "ab", a picture the library lacks, "cd": two black cells of 18 pixels,
    // a gap of 16 dots (36 pixels), then the last run.
    p.rig.SetElements({StaticText(0, 0, "ab<i>U0009</i>cd", 1)});
    auto& c = p.Paint(NoGrid());
    EXPECT_EQ(c.At(0, 30), kBlack);
    EXPECT_EQ(c.At(35, 30), kBlack);
    EXPECT_EQ(c.At(36, 30), kWhite);
    EXPECT_EQ(c.At(71, 30), kWhite);
    EXPECT_EQ(c.At(72, 30), kBlack);
    EXPECT_EQ(c.At(107, 30), kBlack);
    EXPECT_EQ(c.At(108, 30), kWhite);
}

TEST(CanvasPainter, ReverseVectorTextIsOneBoxAsWideAsTheElement)
{
    Painted p;
    p.rig.SetElements({StaticText(8, 0, "abc", 9, 8, 16)});
    auto& c = p.Paint(NoGrid());
    const auto r = p.rig.doc.GetElementRect(p.rig.Store().Element(1));
    EXPECT_EQ(r.left, 18);
    for (int x = r.left; x < r.right; ++x)
        EXPECT_EQ(c.At(x, r.top + 2), kBlack) << x;
    EXPECT_EQ(c.At(r.right, r.top + 2), kWhite);
    EXPECT_EQ(c.At(r.left - 1, r.top + 2), kWhite);
}

TEST(CanvasPainter, PictureInATextSitsOnTheElementsBottom)
{
    Painted p;
    p.rig.doc.Bitmaps().Add("U0001", p.rig.doc.ReadStyleEntry(2, 1)); // 8 x 8 dots, columns 0, 2, 4 dark
    // One character cell of 18 pixels, then the picture.
    p.rig.SetElements({StaticText(0, 0, "a<i>U0001</i>")});
    auto& c = p.Paint(NoGrid());
    const auto r = p.rig.doc.GetElementRect(p.rig.Store().Element(1));
    ASSERT_EQ(r.bottom - r.top, 36);
    const int top = r.bottom - 18; // 8 dots at 2.25
    EXPECT_EQ(c.At(18, top), kBlack);
    EXPECT_EQ(c.At(18, r.bottom - 1), kBlack);
    EXPECT_EQ(c.At(18, top - 1), kWhite) << "nothing above the picture";
    EXPECT_EQ(c.At(21, top), kWhite) << "dot column 1 is light";
    EXPECT_EQ(c.At(23, top), kBlack) << "dot column 2 is dark";
}

TEST(CanvasPainter, PictureInATextIsScaledBothWays)
{
    // A 16 x 16 user picture whose dark dots are a 10 x 10 square at dot
    // (3, 3), from the user library as the text's picture is loaded: at
    // scale 2.25 the picture takes 36 x 36 pixels and the square 22.5 each
    // way, 23 pixels as the nearest dot is taken for each pixel.
    Painted p;
    StyleEntry square{16, 16, std::vector<std::uint8_t>(StyleEntry::ByteCount(16, 16), 0xff)};
    for (int top = 3; top < 13; ++top)
        for (int x = 3; x < 13; ++x)
            square.dots[4 * static_cast<std::size_t>(15 - top) + static_cast<std::size_t>(x / 8)] &=
                static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
    ASSERT_TRUE(StyleLibrary(p.rig.folder.folder).AppendEntry(2, square.Encode()));
    p.rig.SetElements({StaticText(0, 0, "<i>U0002</i>")});
    p.rig.doc.LoadScreenBitmaps();
    auto& c = p.Paint(NoGrid());
    const auto r = p.rig.doc.GetElementRect(p.rig.Store().Element(1));
    ASSERT_EQ(r.bottom - r.top, 36);
    const auto inkRun = [&](int x0, int y0, int dx, int dy) {
        int n = 0;
        for (int x = x0, y = y0; x < c.Width() && y < c.Height(); x += dx, y += dy)
            n += c.At(x, y) == kBlack ? 1 : 0;
        return n;
    };
    EXPECT_EQ(inkRun(0, r.top + 18, 1, 0), 23) << "across";
    EXPECT_EQ(inkRun(18, 0, 0, 1), 23) << "down";
    EXPECT_EQ(c.At(7, r.top + 18), kBlack);
    EXPECT_EQ(c.At(29, r.top + 18), kBlack);
    EXPECT_EQ(c.At(30, r.top + 18), kWhite);
}

std::string KeyRecord(int xDots, int yDots, bool invisible)
{
    FunctionKeyRecord k;
    k.head.kind = ElementKind::kFunctionKey;
    k.head.x = xDots;
    k.head.y = yDots;
    k.invisible = invisible;
    return k.Encode();
}

TEST(CanvasPainter, InvisibleKeyIsMeshedWhite)
{
    Painted p;
    p.rig.doc.Bitmaps().Add("H0001", p.rig.doc.ReadStyleEntry(1, 1)); // display key 0 uses style 1
    p.rig.SetElements({KeyRecord(0, 0, false), KeyRecord(16, 0, true)});
    auto& c = p.Paint(NoGrid());
    const auto shown = p.rig.doc.GetElementRect(p.rig.Store().Element(1));
    const auto meshed = p.rig.doc.GetElementRect(p.rig.Store().Element(2));
    const int top = shown.bottom - 22; // 10 dots at 2.25
    // Dot column 0 is dark; the mesh whitens every second pixel row and column.
    EXPECT_EQ(c.At(shown.left, top + 1), kBlack);
    EXPECT_EQ(c.At(meshed.left, top + 1), kWhite);
    EXPECT_EQ(c.At(meshed.left + 1, top + 1), kBlack);
    EXPECT_EQ(c.At(meshed.left + 1, top), kWhite);
    EXPECT_EQ(c.At(shown.left + 1, top), kBlack);
}

std::string Graph(ElementKind kind, int xDots, int yDots, int width, int height, int direction)
{
    BarGraphRecord g;
    g.head.kind = kind;
    g.head.x = xDots;
    g.head.y = yDots;
    g.width = width;
    g.height = height;
    g.direction = direction;
    if (kind == ElementKind::kBarGraph)
        return g.Encode();
    TrendGraphRecord t;
    t.graph = g;
    t.samples = 20;
    t.interval = 5;
    return t.Encode();
}

TEST(CanvasPainter, BarGraphFillsAThirdInItsDirection)
{
    // 16 x 48 dots at 2.25: 36 x 108 pixels at x 0.
    struct Case {
        int direction;
        int filledX, filledY; // inside the third that is filled
        int emptyX, emptyY;   // inside the frame, not filled
    };
    for (const Case& k : {Case{0, 20, 100, 20, 50}, Case{1, 20, 10, 20, 60}}) {
        SCOPED_TRACE(k.direction);
        Painted p;
        p.rig.SetElements({Graph(ElementKind::kBarGraph, 0, 0, 16, 48, k.direction)});
        auto& c = p.Paint(NoGrid());
        EXPECT_EQ(c.At(k.filledX, k.filledY), kBlack);
        EXPECT_EQ(c.At(k.emptyX, k.emptyY), kWhite);
        EXPECT_EQ(c.At(6, 50), kBlack) << "the frame's left edge";
        EXPECT_EQ(c.At(3, 50), kWhite) << "between frame and ticks";
    }
    Painted right;
    right.rig.SetElements({Graph(ElementKind::kBarGraph, 0, 0, 48, 16, 3)}); // 108 x 36
    auto& c = right.Paint(NoGrid());
    EXPECT_EQ(c.At(20, 15), kBlack);
    EXPECT_EQ(c.At(60, 15), kWhite);
    EXPECT_EQ(c.At(27, 31), kBlack) << "a short tick under the frame";
    EXPECT_EQ(c.At(27, 33), kWhite) << "which ends three pixels above the bottom";
}

TEST(CanvasPainter, TrendGraphAxesAndSampleCurve)
{
    Painted p;
    p.rig.SetElements({Graph(ElementKind::kTrendGraph, 0, 0, 96, 48, 0)}); // 216 x 108 pixels
    auto& c = p.Paint(NoGrid());
    EXPECT_EQ(c.At(6, 50), kBlack) << "vertical axis";
    EXPECT_EQ(c.At(100, 102), kBlack) << "horizontal axis";
    EXPECT_EQ(c.At(100, 105), kWhite);
    // The curve starts at (x + 5, 2 by) with by = (108 - 5) / 3 = 34.
    EXPECT_EQ(c.At(5, 68), kBlack);
    EXPECT_EQ(c.At(75, 34), kBlack);
    EXPECT_EQ(c.At(145, 68), kBlack);
    EXPECT_EQ(c.At(40, 90), kWhite);
}

TEST(CanvasPainter, PlacementOutlineAndRubberBandAreDotted)
{
    Painted p;
    CanvasMarks marks;
    marks.grid = false;
    marks.activeTool = 0;
    marks.preview = {18, 18, 162, 54};
    marks.banding = true;
    marks.band = {300, 100, 200, 60}; // corners in any order
    auto& c = p.Paint(marks);
    EXPECT_EQ(c.At(18, 18), kBlack);
    EXPECT_EQ(c.At(19, 18), kWhite);
    EXPECT_EQ(c.At(161, 53), kBlack);
    EXPECT_EQ(c.At(200, 60), kBlack);
    EXPECT_EQ(c.At(299, 99), kBlack);
    EXPECT_EQ(c.At(250, 80), kWhite);
}

} // namespace
} // namespace vyra
