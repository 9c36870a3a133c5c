// The ladder painter drawing into a wx memory bitmap, as the view's back
// buffer: chosen blocks are painted and the pixels at the positions the
// layout gives are checked (bars, rails, fills, symbols, texts, comments).

#include "testsupport/wx/WxTestApp.h"
#include "workbench/LadderPainter.h"
#include "workbench/gui/WxLadderCanvas.h"
#include "workbench/tests/LadderViewFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace workbench::gui {
namespace {

constexpr LadderColours kColours{0x000000, 0x00FF00, 0xFF0000, 0xFFFFFF, 0xC0C0C0, 0x00FFFF, 0x0000FF};

class LadderDrawingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(testsupport::WxTestApp::Start()); }
    static void TearDownTestSuite() { testsupport::WxTestApp::End(); }

    // Lays the program out at the zoom and paints it into a bitmap.
    wxImage Paint(LadderViewProgram& p, float zoom, LadderViewState& state, TextLayoutCache* texts = nullptr)
    {
        state.Reset();
        state.SetClientSize(1400, 800);
        state.Layout(p.ladder, zoom);
        wxBitmap bitmap(state.backBufferWidth, 900, 24);
        {
            wxMemoryDC dc(bitmap);
            WxLadderCanvas canvas(dc, texts);
            const LadderPaintSource source{
                p.ladder, p.program.Sys(), p.program.Program(), p.comments, nullptr, p.host.converted, 3,
                4,        kColours};
            LadderPainter painter(state, source, canvas);
            painter.PaintBackBuffer(bitmap.GetWidth(), bitmap.GetHeight());
        }
        return bitmap.ConvertToImage();
    }

    // Text edges are smoothed: a text pixel is near its colour.
    static int Near(const wxImage& image, int left, int top, int right, int bottom, std::int32_t colour)
    {
        int near = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const std::int32_t p = Pixel(image, x, y);
                int distance = 0;
                for (int shift : {0, 8, 16})
                    distance += std::abs(((p >> shift) & 0xFF) - ((colour >> shift) & 0xFF));
                near += distance < 200 ? 1 : 0;
            }
        }
        return near;
    }
    static std::int32_t Pixel(const wxImage& image, int x, int y)
    {
        return image.GetRed(x, y) | image.GetGreen(x, y) << 8 | image.GetBlue(x, y) << 16;
    }
    // Pixels of the rectangle (right and bottom excluded) that are not the
    // background.
    static int Marked(const wxImage& image, int left, int top, int right, int bottom, std::int32_t background)
    {
        int marked = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                marked += Pixel(image, x, y) != background ? 1 : 0;
            }
        }
        return marked;
    }
};

TEST_F(LadderDrawingTest, ContactsRailsAndTheCursorCellAreWhereTheLayoutPutsThem)
{
    LadderViewProgram p({"LD X0", "AND X1", "AND X2", "OUT Y0", "END"});
    LadderViewState state;
    const wxImage image = Paint(p, 1.0f, state);
    const int y = 33 - 6; // between the symbol edges, above the rung line
    // The bars of the contact in column 3 and the gap between them.
    EXPECT_EQ(Pixel(image, 302, y), kColours.textNormal);
    EXPECT_EQ(Pixel(image, 314, y), kColours.textNormal);
    EXPECT_EQ(Pixel(image, 308, y), kColours.background);
    // The rung line between the cells.
    EXPECT_EQ(Pixel(image, 3 * 88 + 10, 33), kColours.textNormal);
    // The rails over the whole height, also below the ladder.
    EXPECT_NE(Marked(image, 87, 600, 91, 601, kColours.background), 0);
    EXPECT_NE(Marked(image, 13 * 88, 600, 13 * 88 + 4, 601, kColours.background), 0);
    // The cursor cell (row 0, column 1) is filled with the cursor colour and
    // its bars use the inverse colour.
    EXPECT_EQ(Pixel(image, 88 + 10, 10), kColours.cursor);
    EXPECT_EQ(Pixel(image, 88 + 38, y), kColours.Inverse());
    // The device text above the contact is drawn with the font.
    EXPECT_GT(Marked(image, 3 * 88, 1, 4 * 88, 21, kColours.background), 10);
    // The step number of the block, right-aligned left of the rail.
    EXPECT_GT(Marked(image, 40, 22, 88 - 4, 44, kColours.background), 5);
}

TEST_F(LadderDrawingTest, CoilsBoxesAndConnectorsAreDrawnAtEachZoom)
{
    std::vector<std::string> texts = {"LD X0"};
    for (int i = 1; i < 14; ++i) {
        texts.push_back("AND X" + std::to_string(i / 8 * 10 + i % 8)); // inputs are numbered in octal
    }
    texts.insert(texts.end(), {"OUT Y0", "LD X1", "MOV K1 D0", "END"});
    for (const float zoom : {1.0f, 0.5f, 1.5f}) {
        SCOPED_TRACE(zoom);
        LadderViewProgram p(texts);
        LadderViewState state;
        const wxImage image = Paint(p, zoom, state);
        const LadderGeometry& g = state.geometry;
        const model::RungBlock& block = p.ladder.GetBlock(0);
        int connectors = 0;
        for (std::uint8_t r = 0; r < block.rowCount; ++r) {
            for (std::uint8_t c = 0; c < 12; ++c) {
                const model::LadderCell& cell = block.Cell(r, c);
                const LadderCellBox b = LadderCellBox::Make(g, r, 0, c + 1, false);
                if (cell.kind == model::ladder::CellKind::kConnectorOut) {
                    ++connectors;
                    // The arrow head ends on the rung line at the cell's right edge.
                    EXPECT_EQ(Pixel(image, b.xe - 2, b.ym), kColours.textNormal);
                    EXPECT_GT(Marked(image, b.x0 + 2 * g.z8, b.y1, b.xe - g.z8, b.y2, kColours.background),
                              5);
                }
                if (model::ladder::IsElementStart(cell.kind) &&
                    cell.line == p.program.Program().GetLine(14)) {
                    // The coil's left half ellipse crosses the rung line.
                    EXPECT_GT(Marked(image, b.x0 + g.z4 - 1, b.ym - 1, b.x0 + g.z4 + 2, b.ym + 2,
                                     kColours.background),
                              0);
                }
            }
        }
        EXPECT_GE(connectors, 1);
        testsupport::WxTestApp::SaveImage(image, "LadderDrawing-wide-rung-" +
                                                     std::to_string(static_cast<int>(zoom * 100)));
        // The box in block 1: its left bracket from the upper to the lower edge.
        const model::RungBlock& box = p.ladder.GetBlock(1);
        const int boxTop = block.rowCount * g.rowHeight;
        for (std::uint8_t c = 0; c < 12; ++c) {
            if (model::ladder::IsElementStart(box.Cell(0, c).kind) &&
                box.Cell(0, c).line == p.program.Program().GetLine(16)) {
                const int inner = (c + 1) * g.cellWidth + g.z4;
                EXPECT_EQ(Pixel(image, inner, boxTop + g.lineHeight + g.lineHeight / 2), kColours.textNormal);
                // The mnemonic right of the bracket.
                EXPECT_GT(Marked(image, inner + g.z8, boxTop + g.lineHeight, (c + 2) * g.cellWidth,
                                 boxTop + 2 * g.lineHeight, kColours.background),
                          5);
            }
        }
    }
}

TEST_F(LadderDrawingTest, ErrorRowsAndCommentsAreDrawnInTheirColours)
{
    LadderViewProgram p({"LD X0", "OUT Y0", "LD X1", "OUT Y1", "END"});
    p.program.Program().GetLine(2)->SetBlockComment("Pump");
    p.program.Program().GetLine(1)->SetOutputComment("Motor");
    p.Show(3, true);
    p.Show(4, true);
    p.ladder.GetBlock(1).state = model::ladder::BlockState::kError;
    LadderViewState state;
    const wxImage image = Paint(p, 1.0f, state);
    const LadderGeometry& g = state.geometry;
    // Block 1 starts below block 0's row and its comment line.
    const int commentTop = g.rowHeight;
    const int errorTop = commentTop + g.lineHeight;
    EXPECT_EQ(Pixel(image, 5 * g.cellWidth, errorTop + 5), kColours.error);
    EXPECT_EQ(Pixel(image, 12 * g.cellWidth + 40, errorTop + g.rowHeight - 2), kColours.error);
    EXPECT_EQ(Marked(image, 2 * g.cellWidth, errorTop + 2, 12 * g.cellWidth, errorTop + g.rowHeight - 2,
                     kColours.error),
              0); // no element is drawn in an error row
    // The comment line and the output comment are drawn in the comment colour.
    EXPECT_GT(Near(image, g.cellWidth + 2, commentTop, 3 * g.cellWidth, errorTop, kColours.remark), 5);
    EXPECT_GT(Near(image, 13 * g.cellWidth + g.z8, g.lineHeight, 14 * g.cellWidth, 2 * g.lineHeight,
                   kColours.remark),
              5);
    testsupport::WxTestApp::SaveImage(image, "LadderDrawing-error-and-comments");
}

// The view paints with its text cache, repaint after repaint, and strokes
// its lines on the surface directly: what it draws must be what the device
// context draws, pixel for pixel.
TEST_F(LadderDrawingTest, RepaintsWithTheViewsTextCacheDrawTheSamePixels)
{
    LadderViewProgram p({"LD X0", "ANI X1", "ANDP X2", "ANDF X3", "OR M0", "OUT Y0", "LD X4", "MOV K12 D3",
                         "LDI X5", "SET M7", "END"});
    p.program.Program().GetLine(0)->SetBlockComment("Pump start and stop");
    p.program.Program().GetLine(5)->SetOutputComment("Motor running long comment text");
    p.Show(3, true);
    p.Show(4, true);
    TextLayoutCache texts;
    for (const float zoom : {1.0f, 0.5f, 1.5f}) {
        SCOPED_TRACE(zoom);
        LadderViewState plainState;
        const wxImage plain = Paint(p, zoom, plainState);
        for (int repaint = 0; repaint < 2; ++repaint) {
            SCOPED_TRACE(repaint);
            LadderViewState state;
            const wxImage cached = Paint(p, zoom, state, &texts);
            ASSERT_EQ(cached.GetWidth(), plain.GetWidth());
            ASSERT_EQ(cached.GetHeight(), plain.GetHeight());
            int differing = 0;
            for (int y = 0; y < plain.GetHeight(); ++y) {
                for (int x = 0; x < plain.GetWidth(); ++x) {
                    differing += Pixel(cached, x, y) != Pixel(plain, x, y) ? 1 : 0;
                }
            }
            EXPECT_EQ(differing, 0);
        }
    }
    EXPECT_GT(texts.Size(), 0u); // the texts were drawn through the cache
}

} // namespace
} // namespace workbench::gui
