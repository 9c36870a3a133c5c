/*
 * Checks the ladder's drawing by painting small programs onto a canvas that records its calls,
 * then searching the record for lines, arcs, fills and texts at the expected pixels. Painting ties
 * program, view state and canvas together: a test changes the program or its display flags first,
 * then calls Paint, which lays out and draws afresh. Expected positions come mostly from the
 * geometry, which is valid only after Paint. ValueMonitor supplies device values without a
 * controller. Text wrapping and the formatting of monitored values are also tested directly,
 * without painting.
 */
#include "workbench/LadderPainter.h"

#include "model/tests/FakeMonitorEngine.h"
#include "workbench/tests/LadderViewFixture.h"
#include "workbench/tests/RecordingLadderCanvas.h"

#include <gtest/gtest.h>

#include <map>

namespace workbench {
namespace {

using model::kNone;
using Op = RecordingLadderCanvas::Op;
namespace CellKind = model::ladder::CellKind;
namespace Width = model::inssys::Width;

// The seven colours all differ, so a recorded colour tells which role the painter used.
constexpr LadderColours kColours{0x000000, 0x00FF00, 0xFF0000, 0xFFFFFF, 0xC0C0C0, 0x00FFFF, 0x0000FF};

// A monitor engine that answers every operand as its first element, with
// values a test sets per element number.
class ValueMonitor : public model::FakeMonitorEngine {
public:
    // The lookup ignores the element, so X0 and Y0 share the entry for 0.
    std::map<std::int32_t, std::int32_t> values; // device number -> value
    std::string realText;                        // empty: the bits in hexadecimal

    // Answers all of the requested values or reports failure. With an entry for 5 but none for 6,
    // a read of two values from 5 returns 0, although the first slot has been written by then;
    // callers must go by the result.
    int GetValues(std::uint8_t list, std::uint16_t, std::uint16_t number,
                  std::span<std::int32_t> out) const override
    {
        if (list != kLadderList) {
            return 0;
        }
        for (std::size_t i = 0; i < out.size(); ++i) {
            const auto found = values.find(number + static_cast<std::int32_t>(i));
            if (found == values.end()) {
                return 0;
            }
            out[i] = found->second;
        }
        return 1;
    }
    // Reports the operand's first element and position 0, whatever else the operand holds. An
    // operand without elements, or whose first one is the none marker, has no device and gives 0.
    int FindOperandDevice(std::uint16_t, const model::InsOperand& operand, std::uint16_t& elemIndex,
                          std::uint8_t& position) const override
    {
        if (operand.elemCount == 0 || operand.elems[0] == model::kNoneByte) {
            return 0;
        }
        elemIndex = operand.elems[0];
        position = 0;
        return 1;
    }
    // Writing the bits in hexadecimal lets a test see in which order the painter joined the
    // values. A text set in realText takes precedence.
    std::string FormatReal(std::uint32_t bits, std::uint8_t) const override
    {
        if (!realText.empty()) {
            return realText;
        }
        char text[16];
        // Eight digits and the terminator fit the buffer of 16.
        std::snprintf(text, sizeof text, "%08X", bits);
        return text;
    }
};

// Gives the device number as it is written for inputs, for example 8 as "10".
std::string Octal(int n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%o", static_cast<unsigned>(n));
    return text;
}

// Lays a program out and paints it.
struct Painting {
    explicit Painting(const std::vector<std::string>& texts) : p(texts) {}

    // Lays the program out and draws it from a fresh view state. Calling it again is how a test
    // sees the effect of a changed flag or mode.
    void Paint(float zoom, std::uint8_t mode = LadderViewState::kModeEdit,
               const model::MonitorEngine* monitor = nullptr)
    {
        // Reset comes first, since the mode and client size set after it would otherwise be lost.
        state.Reset();
        state.mode = mode;
        // Wide enough at zoom 1 for the label column and twelve cells, 13 * 88 = 1144 pixels, with
        // room to the right for output comments.
        state.SetClientSize(1400, 700);
        state.Layout(p.ladder, zoom);
        // The record is emptied so that counts in a test cover this paint alone, not an earlier
        // one.
        canvas.calls.clear();
        const LadderPaintSource source{
            p.ladder, p.program.Sys(), p.program.Program(), p.comments, monitor, p.host.converted, 3,
            4,        kColours};
        LadderPainter painter(state, source, canvas);
        // The whole back buffer is painted, not just a changed part, so a missing call means the
        // painter did not draw the item.
        painter.PaintBackBuffer(state.backBufferWidth, state.backBufferHeight);
    }
    // Column (1..12) of the element holding program line `line` in a row.
    int ColumnOf(std::uint16_t block, std::uint8_t row, std::uint16_t line) const
    {
        // Cells refer to their program line by pointer, so the line is found by identity and not
        // by its text.
        const model::InsLine* wanted = p.program.Program().GetLine(line);
        for (std::uint8_t c = 0; c < 12; ++c) {
            const model::LadderCell& cell = p.ladder.GetBlock(block).Cell(row, c);
            // An element can take several cells; its start cell gives the column.
            if (model::ladder::IsElementStart(cell.kind) && cell.line == wanted) {
                // Column 0 on screen is the label column, so cell 0 of the block stands in column
                // 1. That leaves 0 free to mean that the line is not in this row.
                return c + 1;
            }
        }
        return 0;
    }
    // Refers to the live view state, so a reference kept by a test shows the new layout after the
    // next Paint.
    const LadderGeometry& G() const { return state.geometry; }
    // The text the database writes for an operand of a program line.
    std::string OperandText(std::uint16_t line, int operand = 0) const
    {
        // Expected texts are taken from the database, since the screen shows its form of a device
        // and not the one typed in the test.
        return p.program.Sys().GetOperandText(
            p.program.Program().GetLine(line)->operands[static_cast<std::size_t>(operand)]);
    }

    LadderViewProgram p;
    LadderViewState state;
    RecordingLadderCanvas canvas;
};

TEST(LadderPainterTest, ContactBarsStandWhereTheLayoutPutsThem)
{
    struct Case {
        float zoom;
        std::vector<std::string> texts;
        std::uint16_t line;
        int column;
        int left;
        int right; // moved one pixel right when the bars would be an even width apart
    };
    // The bar positions are plain numbers so that a change in rounding shows up. At zoom 1, column
    // 3 starts at 3 * 88 = 264 and its centre is 308, which puts the bars 6 pixels to either side,
    // at 302 and 314.
    const Case cases[] = {
        {1.0f, {"LD X0", "AND X1", "AND X2", "OUT Y0", "END"}, 2, 3, 302, 314},
        {1.25f, {"LD X0", "OUT Y0", "END"}, 0, 1, 157, 173},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        Painting painting(c.texts);
        painting.Paint(c.zoom);
        ASSERT_EQ(painting.ColumnOf(0, 0, c.line), c.column);
        const LadderGeometry& g = painting.G();
        const int y0 = 0;
        const int y1 = y0 + g.lineHeight;
        const int y2 = y0 + 2 * g.lineHeight;
        // The rung line runs through the middle of the element's second line, one and a half lines
        // below the row's top: 3 * 22 / 2 = 33 at zoom 1.
        const int ym = y0 + 3 * g.lineHeight / 2;
        const int x0 = c.column * g.cellWidth;
        EXPECT_TRUE(painting.canvas.HasLine(c.left, y2, c.left, y1));
        EXPECT_TRUE(painting.canvas.HasLine(c.right, y2, c.right, y1));
        // The rung line stops at the left bar and goes on from the right one, which leaves the gap
        // between them open.
        EXPECT_TRUE(painting.canvas.HasLine(x0, ym, c.left, ym));
        EXPECT_TRUE(painting.canvas.HasLine(c.right, ym, x0 + g.cellWidth, ym));
        // The device text is centred over the symbol on the upper line.
        const std::string device = painting.OperandText(c.line);
        const auto texts = painting.canvas.Texts(device);
        ASSERT_EQ(texts.size(), 1u) << painting.canvas.TextList();
        // Each byte of the text takes z8 pixels, and half of the space left over in the cell goes
        // before it.
        EXPECT_EQ(texts[0].x0, x0 + (g.cellWidth - static_cast<int>(device.size()) * g.z8) / 2);
        EXPECT_EQ(texts[0].y0, y0);
        EXPECT_EQ(texts[0].y1, y1);
    }
}

TEST(LadderPainterTest, ContactKindsDrawTheirMarks)
{
    Painting painting({"LDI X0", "ANDP X1", "ANDF X2", "OUT Y0", "END"});
    painting.Paint(1.0f);
    const LadderGeometry& g = painting.G();
    // Top and bottom of the symbol's line at zoom 1, where a line is 22 pixels high.
    const int y1 = 22;
    const int y2 = 44;
    // The positions below are written for columns 1, 2 and 3, so the layout is checked first.
    ASSERT_EQ(painting.ColumnOf(0, 0, 0), 1);
    ASSERT_EQ(painting.ColumnOf(0, 0, 1), 2);
    ASSERT_EQ(painting.ColumnOf(0, 0, 2), 3);
    // Break contact: the diagonal across the bars.
    EXPECT_TRUE(painting.canvas.HasLine(88 + (88 - 24) / 2, y2, 88 + (88 + 24) / 2, y1));
    // Rising edge: a centre line with the arrow head at its top.
    const int xc2 = 2 * 88 + 44;
    // The centre line belongs to the edge mark; 2 * 88 + 44 = 220 is the middle of the second
    // cell.
    EXPECT_TRUE(painting.canvas.HasLine(xc2, y2, xc2, y1));
    EXPECT_TRUE(painting.canvas.HasLine(xc2 - 1, y1 + 1, xc2 - g.z4, y1 + g.z8));
    EXPECT_TRUE(painting.canvas.HasLine(xc2 + 1, y1 + 1, xc2 + g.z4, y1 + g.z8));
    // Falling edge: the arrow head at the bottom.
    const int xc3 = 3 * 88 + 44;
    EXPECT_TRUE(painting.canvas.HasLine(xc3 - 1, y2 - 1, xc3 - g.z4, y2 - g.z8));
    EXPECT_TRUE(painting.canvas.HasLine(xc3 + 1, y2 - 1, xc3 + g.z4, y2 - g.z8));
    // The falling edge must not carry the rising edge's head as well, which would make the two
    // kinds look alike.
    EXPECT_FALSE(painting.canvas.HasLine(xc3 - 1, y1 + 1, xc3 - g.z4, y1 + g.z8));
}

TEST(LadderPainterTest, CoilsAndBoxesDrawTheirSymbolsAndOperands)
{
    Painting painting({"LD X0", "OUT Y0", "LD X1", "MOV K1 D0", "LD= D0 K5", "OUT Y1", "END"});
    painting.Paint(1.0f);
    const LadderGeometry& g = painting.G();
    const model::CUserPro& program = painting.p.program.Program();
    const int W = g.cellWidth;
    const int L = g.lineHeight;

    // The coil: two half ellipses, the operand on the rung line.
    const int n = painting.ColumnOf(0, 0, 1);
    ASSERT_GT(n, 1);
    // A coil can be more than one cell wide, so its right end comes from the cell count, set in by
    // z4 like the left end.
    const int m = program.GetCellCount(*program.GetLine(1));
    const int x0 = n * W;
    const int xr = (n + m) * W - g.z4;
    const auto arcs = painting.canvas.Find(Op::kArc, [](const auto&) { return true; });
    ASSERT_GE(arcs.size(), 2u);
    // The left half is looked for by its bounding box, 2 * z8 wide from the left inset and one
    // pixel below the line's top. The right half mirrors it, ending at xr, with a recorded width
    // of 0 instead of 1.
    EXPECT_FALSE(painting.canvas
                     .Find(Op::kArc,
                           [&](const auto& c) {
                               return c.x0 == x0 + g.z4 && c.y0 == L + 1 && c.x1 == x0 + g.z4 + 2 * g.z8 &&
                                      c.y1 == 2 * L && c.width == 1;
                           })
                     .empty());
    EXPECT_FALSE(painting.canvas
                     .Find(Op::kArc,
                           [&](const auto& c) {
                               return c.x0 == xr - 2 * g.z8 && c.x1 == xr && c.y1 == 2 * L && c.width == 0;
                           })
                     .empty());
    const auto y0Text = painting.canvas.Texts(painting.OperandText(1));
    ASSERT_EQ(y0Text.size(), 1u);
    EXPECT_EQ(y0Text[0].x0, x0 + g.z8 + g.z4);
    EXPECT_EQ(y0Text[0].y0, L);
    EXPECT_EQ(y0Text[0].y1, 2 * L);

    // The box: its mnemonic, brackets and each operand in its own cells.
    const int box = painting.ColumnOf(1, 0, 3);
    ASSERT_GT(box, 1);
    const int boxTop = g.rowHeight; // block 1 starts on display row 1
    const auto mov = painting.canvas.Texts("MOV");
    ASSERT_EQ(mov.size(), 1u);
    EXPECT_EQ(mov[0].x0, box * W + g.z8 + g.z4);
    EXPECT_EQ(mov[0].y0, boxTop + L);
    const int k1Cells = program.GetOperandCells(*program.GetLine(3), 0);
    const auto k1 = painting.canvas.Texts(painting.OperandText(3, 0));
    // D0 is an operand of the comparison too, so the search is narrowed to the box's own line.
    const auto d0 = painting.canvas.Find(
        Op::kText, [&](const auto& c) { return c.text == painting.OperandText(3, 1) && c.y0 == boxTop + L; });
    ASSERT_EQ(k1.size(), 1u);
    ASSERT_EQ(d0.size(), 1u);
    // The mnemonic fills the box's first cell. K1 starts in the next one and D0 after as many
    // cells as K1 takes, both one pixel in.
    EXPECT_EQ(k1[0].x0, (box + 1) * W + 1);
    EXPECT_EQ(d0[0].x0, (box + 1 + k1Cells) * W + 1);
    // The box's side lines stand z4 inside its outer cells, on the symbol's line.
    const int inner = box * W + g.z4;
    EXPECT_TRUE(painting.canvas.HasLine(inner, boxTop + L, inner, boxTop + 2 * L));
    const int boxRight = (box + program.GetCellCount(*program.GetLine(3))) * W - g.z4;
    EXPECT_TRUE(painting.canvas.HasLine(boxRight, boxTop + L, boxRight, boxTop + 2 * L));

    // A comparison shows its mnemonic without the plain contact's name.
    EXPECT_EQ(LadderPainter::BoxMnemonic(painting.p.program.Sys(), program.GetLine(4)->insIndex), "=");
    EXPECT_EQ(painting.canvas.Texts("=").size(), 1u);
    EXPECT_TRUE(painting.canvas.Texts("LD=").empty());
}

TEST(LadderPainterTest, ParallelBranchesAndWideRungsDrawMarksAndConnectors)
{
    // X0 and fourteen AND contacts make fifteen in series, more than the twelve cells of a row, so
    // the rung has to continue on another row. X1 supplies the parallel branch.
    std::vector<std::string> texts = {"LD X0", "OR X1"};
    for (int i = 2; i < 16; ++i) {
        texts.push_back("AND X" + Octal(i)); // inputs are numbered in octal
    }
    texts.insert(texts.end(), {"OUT Y0", "END"});
    Painting painting(texts);
    painting.Paint(1.0f);
    const LadderGeometry& g = painting.G();
    const model::RungBlock& block = painting.p.ladder.GetBlock(0);
    int marks = 0;
    int connectors = 0;
    for (std::uint8_t r = 0; r < block.rowCount; ++r) {
        for (std::uint8_t c = 0; c < 12; ++c) {
            const model::LadderCell& cell = block.Cell(r, c);
            // The cell index is shifted by one here as well, because of the label column.
            const LadderCellBox b = LadderCellBox::Make(g, r, 0, c + 1, false);
            if (model::ladder::HasVertical(cell.kind)) {
                ++marks;
                // From this row's rung line up, then the part below the row
                // above's rung line again in that cell's colour.
                EXPECT_TRUE(painting.canvas.HasLine(b.x0, b.ym, b.x0, b.y0 - 33 - 1))
                    << int(r) << "," << int(c);
                // 33 is the rung line's distance from the row's top at zoom 1, so this piece runs
                // from the rung line of the row above to one pixel short of this row.
                EXPECT_TRUE(painting.canvas.HasLine(b.x0, b.top - g.rowHeight + 33, b.x0, b.top - 1));
            }
            // The comparison relies on the connector kinds being neighbours in the enumeration.
            if (cell.kind >= CellKind::kConnectorOut && cell.kind <= CellKind::kConnectorInVertical) {
                ++connectors;
                // The place is matched as well as the text, so that the two ends of a connection
                // are told apart if they carry the same text.
                const auto con = painting.canvas.Find(Op::kText, [&](const auto& t) {
                    return t.text == LadderPainter::ConnectorText(cell.connector) &&
                           t.x0 == b.x0 + 2 * g.z8 && t.y0 == b.y1;
                });
                EXPECT_EQ(con.size(), 1u);
                // The two strokes meet at the cell's right end on the rung line and form an arrow
                // head pointing right.
                EXPECT_TRUE(painting.canvas.HasLine(b.xe - g.z8 - 1, b.ym - g.z8, b.xe - 1, b.ym));
                EXPECT_TRUE(painting.canvas.HasLine(b.xe - g.z8 - 1, b.ym + g.z8, b.xe - 1, b.ym));
            }
        }
    }
    // Without these counts the test would pass if the layout produced no marks or connectors at
    // all.
    EXPECT_GT(marks, 0);
    EXPECT_GE(connectors, 2); // one out at the right end, one in on the next row
}

TEST(LadderPainterTest, StepNumbersLabelsAndTheHeadBlock)
{
    Painting painting({"LD X0", "OUT Y0", "LBL P1", "LD X1", "OUT Y1", "END"});
    painting.Paint(1.0f);
    const LadderGeometry& g = painting.G();
    // Each block's first row shows its start step, right-aligned on the rung line.
    for (std::uint16_t b = 0; b < painting.p.ladder.GetBlockCount(); ++b) {
        const std::string step = LadderPainter::StepText(painting.p.ladder.GetBlock(b).startStep);
        // The alignment is part of the search because a step number may read the same as another
        // text on screen.
        const auto found = painting.canvas.Find(Op::kText, [&](const auto& t) {
            return t.text == step && t.align == LadderCanvas::Align::kRightCentred;
        });
        ASSERT_EQ(found.size(), 1u) << step;
        EXPECT_EQ(found[0].x0, 0);
        EXPECT_EQ(found[0].x1, g.cellWidth - g.z4);
        EXPECT_EQ(found[0].y1 - found[0].y0, g.lineHeight);
    }
    // A label instruction is written in the label column.
    const auto label = painting.canvas.Texts(painting.OperandText(2));
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].x0, g.z8);
    EXPECT_EQ(label[0].x1, g.cellWidth);

    // The head block has no start step: nothing is written.
    EXPECT_EQ(LadderPainter::StepText(kNone), "");
    // A separate canvas is used, since the first one already holds the step numbers of the full
    // paint.
    RecordingLadderCanvas head;
    const LadderPaintSource source{painting.p.ladder,
                                   painting.p.program.Sys(),
                                   painting.p.program.Program(),
                                   painting.p.comments,
                                   nullptr,
                                   true,
                                   3,
                                   4,
                                   kColours};
    LadderPainter painter(painting.state, source, head);
    // The cell is painted directly with no start step and an empty cell, so neither a step nor a
    // label may be written.
    painter.PaintLabelCell(3, 0, kNone, true, model::LadderCell{});
    EXPECT_TRUE(head.Find(Op::kText, [](const auto&) { return true; }).empty());
}

TEST(LadderPainterTest, ARowOfABlockInErrorIsFilledAndShowsOnlyItsStep)
{
    Painting painting({"LD X0", "OUT Y0", "LD X1", "OUT Y1", "END"});
    // Set before Paint, which lays out the view but does not build the blocks again, so the state
    // lasts until the drawing.
    painting.p.ladder.GetBlock(1).state = model::ladder::BlockState::kError;
    painting.Paint(1.0f);
    const LadderGeometry& g = painting.G();
    const int top = g.rowHeight;
    const auto fills =
        painting.canvas.Find(Op::kFill, [&](const auto& c) { return c.colour == kColours.error; });
    // One fill covers the whole row, from the label column to the end of the twelfth cell: x 0 to
    // 13 * 88 - 1 = 1143 at zoom 1.
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].x0, 0);
    EXPECT_EQ(fills[0].y0, top);
    EXPECT_EQ(fills[0].x1, 13 * g.cellWidth - 1);
    EXPECT_EQ(fills[0].y1, top + g.rowHeight);
    // Neither the contact nor the coil of the block may be drawn over the fill.
    EXPECT_TRUE(painting.canvas.Texts(painting.OperandText(2)).empty());
    EXPECT_TRUE(painting.canvas.Texts(painting.OperandText(3)).empty());
    EXPECT_EQ(painting.canvas.Texts(LadderPainter::StepText(painting.p.ladder.GetBlock(1).startStep)).size(),
              1u);
    EXPECT_EQ(painting.canvas.Texts(painting.OperandText(0)).size(), 1u); // the other block is drawn
}

TEST(LadderPainterTest, CommentsOfEveryKindAreDrawnWhereTheLayoutPutsThem)
{
    Painting painting({"LD X0", "OUT Y0", "END"});
    model::CUserPro& program = painting.p.program.Program();
    program.GetLine(0)->SetBlockComment("Pump");
    program.GetLine(1)->SetOutputComment("Motor on");
    const std::string deviceComment = "\xc8\xeb\xbf\xda\xbf\xaa\xb9\xd8"; // four double-byte characters
    painting.p.comments.SetComment({"X", 0, 1}, deviceComment);
    // The flags must be set before Paint because they change the layout: each row grows from three
    // lines to six.
    for (int flag : {2, 3, 4}) {
        painting.p.Show(flag, true);
    }
    painting.Paint(1.0f);
    const LadderGeometry& g = painting.G();
    const int W = g.cellWidth;
    const int L = g.lineHeight;
    ASSERT_EQ(g.rowLines, 6); // three element lines and three device-comment lines

    // The block comment takes a line above the block's first row.
    const auto block = painting.canvas.Texts("Pump");
    ASSERT_EQ(block.size(), 1u);
    // The comment starts at the first cell, not in the label column, and may run up to the right
    // rail.
    EXPECT_EQ(block[0].x0, W + 2);
    EXPECT_EQ(block[0].y0, 0);
    EXPECT_EQ(block[0].x1, 13 * W - 1);
    EXPECT_EQ(block[0].y1, L);
    EXPECT_EQ(block[0].colour, kColours.remark);
    EXPECT_EQ(block[0].align, LadderCanvas::Align::kTopLeft);
    // The block comment has taken the first line, so the block's own row starts one line lower.
    const int top = L;
    EXPECT_TRUE(
        painting.canvas.HasLine(W, top + 3 * L / 2, W + (W - 12) / 2, top + 3 * L / 2)); // contact lead

    // The device comment under the contact, one character per two columns.
    const auto glyphs = painting.canvas.Find(Op::kGlyph, [&](const auto& c) { return c.y0 == top + 3 * L; });
    // The search goes by height alone, so the count also shows that nothing else is written
    // character by character on that line.
    ASSERT_EQ(glyphs.size(), 4u);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // A double-byte character takes two columns of z8 pixels: the fourth one, i = 3, starts
        // six columns in.
        EXPECT_EQ(glyphs[i].x0, W + g.z4 + static_cast<int>(2 * i) * g.z8);
        EXPECT_EQ(glyphs[i].text, deviceComment.substr(2 * i, 2));
        EXPECT_EQ(glyphs[i].colour, kColours.RemarkInverse()); // the cursor cell is selected
    }
    // The output comment right of the right rail, one line below the row top.
    const auto output = painting.canvas.Find(Op::kGlyph, [&](const auto& c) { return c.y0 == top + L; });
    // "Motor on" gives eight glyphs because the blank counts as a character of its own.
    ASSERT_EQ(output.size(), 8u);
    EXPECT_EQ(output[0].x0, 13 * W + g.z8);
    EXPECT_EQ(output[7].x0, 13 * W + g.z8 + 7 * g.z8);
    EXPECT_EQ(output[0].colour, kColours.remark);

    // Hidden comments are not drawn.
    for (int flag : {2, 3, 4}) {
        painting.p.Show(flag, false);
    }
    painting.Paint(1.0f);
    EXPECT_TRUE(painting.canvas.Texts("Pump").empty());
    // In this program glyphs come from comments alone, so none may be left once they are hidden.
    EXPECT_TRUE(painting.canvas.Find(Op::kGlyph, [](const auto&) { return true; }).empty());
}

TEST(LadderPainterTest, MachineNamesReplaceOrAccompanyTheDeviceText)
{
    Painting painting({"LD X0", "OUT Y0", "END"});
    // Checked at once, because a name that was not stored would look like a drawing error further
    // down.
    ASSERT_NE(painting.p.comments.SetMachineName("X", 0, "Start"), -1);
    ASSERT_EQ(painting.p.comments.GetMachineName("X", 0), "Start");
    painting.p.Show(0, true);
    // With this flag on, the name takes the place of the device text; with it off, both are shown.
    painting.p.Show(1, true);
    painting.Paint(1.0f);
    EXPECT_EQ(painting.canvas.Texts("Start").size(), 1u) << painting.canvas.TextList();
    EXPECT_TRUE(painting.canvas.Texts(painting.OperandText(0)).empty());
    EXPECT_EQ(painting.canvas.Texts(painting.OperandText(1)).size(), 1u); // no machine name: the device text

    painting.p.Show(1, false); // side by side: the name on its own line above
    painting.Paint(1.0f);
    const LadderGeometry& g = painting.G();
    // Three element lines and one more for the name.
    ASSERT_EQ(g.rowLines, 4);
    const auto name = painting.canvas.Texts("Start");
    const auto device = painting.canvas.Texts(painting.OperandText(0));
    ASSERT_EQ(name.size(), 1u);
    ASSERT_EQ(device.size(), 1u);
    EXPECT_EQ(name[0].x0, g.cellWidth + (g.cellWidth - 5 * g.z8) / 2);
    EXPECT_EQ(name[0].y0, 0);
    EXPECT_EQ(name[0].y1, g.lineHeight);
    // The name takes the first line, so the device text moves down to the second.
    EXPECT_EQ(device[0].y0, g.lineHeight);
    EXPECT_EQ(device[0].y1, 2 * g.lineHeight);
}

TEST(LadderPainterTest, WrappedTextsBreakAtTenColumnsOnCharacterBoundaries)
{
    const std::string wide = "\xb1\xc3"; // one double-byte character
    struct Case {
        std::string text;
        int maxLines;
        std::vector<std::pair<int, int>> places; // (column, line) of each character
    };
    // Columns count from 0 to 9. Nine letters fill 0 to 8, so a double-byte character finds only
    // column 9 free and goes to the next line, and the J after it lands in column 2. When no line
    // is left, the rest is dropped: twelve letters on one line lose K and L, and with no lines at
    // all nothing comes out.
    const std::vector<Case> cases = {
        {"ABCDEFGHIJKL",
         3,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {0, 1}, {1, 1}}},
        {"ABCDEFGHIJKL", 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}},
        // A double-byte character that would take columns 10 and 11 starts the next line.
        {"ABCDEFGHI" + wide + "J",
         2,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {0, 1}, {2, 1}}},
        {wide + wide + wide + wide + wide + wide, 2, {{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}, {0, 1}}},
        {"ABCDEFGHI" + wide, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}},
        {"", 3, {}},
        {"ABC", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + std::to_string(c.maxLines));
        const auto glyphs = LadderPainter::WrapText(c.text, c.maxLines);
        ASSERT_EQ(glyphs.size(), c.places.size());
        std::string joined;
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            EXPECT_EQ(glyphs[i].column, c.places[i].first) << i;
            EXPECT_EQ(glyphs[i].line, c.places[i].second) << i;
            joined += glyphs[i].text;
        }
        // What was placed must be an unbroken start of the text, also where the end was cut off.
        EXPECT_EQ(joined, c.text.substr(0, joined.size())); // characters are never split
    }
}

TEST(LadderPainterTest, MonitoredValuesAreShownInTheMonitorsRadix)
{
    ValueMonitor monitor;
    const auto hex = model::MonitorEngine::kRadixHex;
    const auto dec = model::MonitorEngine::kRadixDecimal;
    struct Case {
        std::vector<std::int32_t> values;
        std::uint8_t elemWidth;
        std::uint8_t operandWidth;
        bool real;
        std::uint8_t radix;
        std::string text;
    };
    // Bytes join high byte first, so 0x12, 0x34 give 1234, but words join low word first, so
    // 0x5678, 0x1234 give 12345678. Four bytes follow both rules: 11 22 and 33 44 become 33441122.
    // A word cut from a double word is its lower half, and a byte is taken from bits 16 to 23, as
    // AB in 0x00AB0000. Decimal values are signed at the operand's width: 0xFFFE shows as -2.
    const Case cases[] = {
        {{0x12, 0x34}, Width::kByte, Width::kWord, false, hex, "H1234"},
        {{0xFF, 0xFE}, Width::kByte, Width::kWord, false, dec, "-2"},
        {{0x1234}, Width::kWord, Width::kWord, false, hex, "H1234"},
        {{0xFFFF}, Width::kWord, Width::kWord, false, dec, "-1"},
        {{0x12345678}, Width::kDWord, Width::kWord, false, hex, "H5678"},
        {{0x7F}, Width::kByte, Width::kByte, false, dec, "127"},
        {{0x80}, Width::kByte, Width::kByte, false, dec, "-128"},
        {{0x00AB0000}, Width::kDWord, Width::kByte, false, hex, "HAB"},
        {{0x5678, 0x1234}, Width::kWord, Width::kDWord, false, hex, "H12345678"},
        {{0xFFFF, 0xFFFF}, Width::kWord, Width::kDWord, false, dec, "-1"},
        {{0x11, 0x22, 0x33, 0x44}, Width::kByte, Width::kDWord, false, hex, "H33441122"},
        {{0x5678, 0x1234}, Width::kWord, Width::kDWord, false, 0, ""},
        {{1}, Width::kBit, Width::kBit, false, dec, "ON"},
        {{0}, Width::kBit, Width::kBit, false, hex, "OFF"},
        // Real numbers join their parts the same way before formatting.
        {{0x5678, 0x1234}, Width::kWord, Width::kWord, true, dec, "12345678"},
        {{0x11, 0x22, 0x33, 0x44}, Width::kByte, Width::kWord, true, dec, "33441122"},
        {{0x11}, Width::kByte, Width::kWord, true, dec, ""}, // too few values read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(
            LadderPainter::MonitorValueText(c.values, c.elemWidth, c.operandWidth, c.real, c.radix, monitor),
            c.text);
    }
    // The count is the operand's size divided by the element's, and at least one. A real number
    // needs 32 bits whatever its operand width, so two words.
    EXPECT_EQ(LadderPainter::MonitorValueCount(Width::kByte, Width::kDWord, false), 4);
    EXPECT_EQ(LadderPainter::MonitorValueCount(Width::kWord, Width::kWord, true), 2);
    EXPECT_EQ(LadderPainter::MonitorValueCount(Width::kDWord, Width::kByte, false), 1);
    // A value that is no number shows dashes.
    monitor.realText = " ------------";
    // Joined low word first, these give 0x7FC00000, which is not a number in single precision.
    const std::vector<std::int32_t> nan = {0, 0x7FC0};
    EXPECT_EQ(LadderPainter::MonitorValueText(nan, Width::kWord, Width::kWord, true, dec, monitor),
              "----------");
}

TEST(LadderPainterTest, MonitorModeShowsContactStatesCoilStatesAndValues)
{
    // ORB puts X1 on a row of its own below X0, so the first block takes two rows and the second
    // block starts on display row 2.
    Painting painting({"LD X0", "LDI X1", "ORB", "OUT Y0", "LD X2", "MOV D5 D6", "END"});
    ValueMonitor monitor;
    // Entry 0 serves both X0 and Y0, and 5 serves D5. There is none for 6, so D6 has no value to
    // show.
    monitor.values = {{0, 1}, {1, 1}, {2, 0}, {5, 0x1234}};
    painting.Paint(1.0f, LadderViewState::kModeMonitor, &monitor);
    const LadderGeometry& g = painting.G();
    const int W = g.cellWidth;
    const auto watch =
        painting.canvas.Find(Op::kFill, [&](const auto& c) { return c.colour == kColours.textWatch; });
    // X0 conducts (on), X1 is a break contact that is on (open), X2 is off.
    const int halfIn = (W - 12) / 2;
    const int halfOut = (W + 12) / 2;
    const auto contactFill = [&](int column, int row) {
        const int y1 = row * g.rowHeight + g.lineHeight;
        return std::count_if(watch.begin(), watch.end(), [&](const auto& c) {
            return c.x0 == column * W + halfIn + 1 && c.x1 == column * W + halfOut + 1 && c.y0 == y1 + 1 &&
                   c.y1 == y1 + g.lineHeight + 1;
        });
    };
    EXPECT_EQ(contactFill(painting.ColumnOf(0, 0, 0), 0), 1);
    // A break contact conducts while its device is off, so X1 with the value 1 stays unfilled.
    EXPECT_EQ(contactFill(painting.ColumnOf(0, 1, 1), 1), 0);
    // The coil Y0 is not answered: no state is shown; D5 shows its value.
    const int box = painting.ColumnOf(1, 0, 5);
    ASSERT_GT(box, 0);
    // 0x1234 is 4660 in decimal.
    const auto value = painting.canvas.Find(Op::kText, [&](const auto& c) { return c.text == "4660"; });
    ASSERT_EQ(value.size(), 1u);
    const int boxRowTop = 2 * g.rowHeight;
    // Values stand on the third line of the row, under the operand they belong to.
    EXPECT_EQ(value[0].y0, boxRowTop + 2 * g.lineHeight);
    EXPECT_EQ(value[0].y1, boxRowTop + 3 * g.lineHeight);
    EXPECT_EQ(value[0].x0, (box + 1) * W + 1);
    EXPECT_EQ(value[0].colour, kColours.cursor);

    // The coil Y0 answers 1 (the fake answers by number): both ends of the
    // coil are filled.
    const model::CUserPro& program = painting.p.program.Program();
    const int coil = painting.ColumnOf(0, 0, 3);
    ASSERT_GT(coil, 0);
    const int xr = (coil + program.GetCellCount(*program.GetLine(3))) * W - g.z4;
    const int y1 = g.lineHeight;
    const auto coilFill = [&](int left, int right) {
        return std::count_if(watch.begin(), watch.end(), [&](const auto& c) {
            return c.x0 == left && c.x1 == right && c.y0 == y1 && c.y1 == y1 + g.lineHeight;
        });
    };
    // Each end of the coil is filled z8 wide, the left one from its inset and the right one up to
    // xr.
    EXPECT_EQ(coilFill(coil * W + g.z4, coil * W + g.z4 + g.z8), 1);
    EXPECT_EQ(coilFill(xr - g.z8, xr), 1);
    // X0, X1 and Y0 all read 1, yet the word may appear just once.
    EXPECT_EQ(painting.canvas.Texts("ON").size(), 1u);

    // In edit mode nothing of it is shown.
    painting.Paint(1.0f, LadderViewState::kModeEdit, &monitor);
    // The monitor is still passed in, so it is the mode alone that hides the states and values.
    EXPECT_TRUE(painting.canvas.Find(Op::kFill, [&](const auto& c) { return c.colour == kColours.textWatch; })
                    .empty());
    EXPECT_TRUE(painting.canvas.Texts("4660").empty());
}

} // namespace
} // namespace workbench
