// The print engine over real programs: pagination of the ladder and of the
// instruction list, and what a page draws where.

#include "tools/tests/PrintFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tools {

namespace {

using testing::PrintRig;
using testing::RecordingCanvas;

// W = 1540: U = 20, V = 110, L = 27, F = 40; a plain row is R = 81 high.
constexpr int kLeft = 100;
constexpr int kTop = 100;
constexpr int kWidth = 1540;

PageRect Page(int height)
{
    return PageRect{kLeft, kTop, kLeft + kWidth, kTop + height};
}

// The page height whose body holds `body` pixels.
int HeightForBody(int body)
{
    return body + 40 + 10;
}

std::vector<std::string> Rungs(int count)
{
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        texts.push_back("LD X" + std::to_string(i));
        texts.push_back("OUT Y" + std::to_string(i));
    }
    return texts; // the new project's END follows
}

std::vector<CPrintEngine::LadderPage> LadderPages(std::initializer_list<std::array<int, 4>> pages)
{
    std::vector<CPrintEngine::LadderPage> out;
    for (const auto& p : pages) {
        out.push_back({static_cast<std::uint16_t>(p[0]), static_cast<std::uint8_t>(p[1]),
                       static_cast<std::uint16_t>(p[2]), static_cast<std::uint8_t>(p[3])});
    }
    return out;
}

// --- ladder pagination ----------------------------------------------------------------

TEST(LadderPagination, RowsFillTheBodyAndTheLastPageEndsAtTheLastRow)
{
    PrintRig rig(Rungs(6)); // six rungs and the END block, one row each
    CPrintEngine engine;
    rig.WholeProgram(engine);
    EXPECT_EQ(engine.BeginLadderPrinting(rig.Source(), Page(HeightForBody(3 * 81 + 10))), 3);
    EXPECT_EQ(engine.LadderPages(), LadderPages({{0, 0, 2, 0}, {3, 0, 5, 0}, {6, 0, 6, 0}}));
    EXPECT_EQ(engine.PageCount(), 3);

    // A body of exactly three rows still holds three.
    EXPECT_EQ(engine.BeginLadderPrinting(rig.Source(), Page(HeightForBody(3 * 81))), 3);
    // A job over blocks 2..4 only.
    engine.firstBlock = 2;
    engine.lastBlock = 4;
    EXPECT_EQ(engine.BeginLadderPrinting(rig.Source(), Page(HeightForBody(2 * 81))), 2);
    EXPECT_EQ(engine.LadderPages(), LadderPages({{2, 0, 3, 0}, {4, 0, 4, 0}}));
}

TEST(LadderPagination, ABlockCommentMovesWithItsFirstRow)
{
    PrintRig rig(Rungs(4));
    rig.Program().GetLine(4)->SetBlockComment("\xc6\xf4\xb6\xaf"); // first line of block 2
    CPrintEngine engine;
    rig.WholeProgram(engine);
    const PageRect page = Page(HeightForBody(3 * 81 + 10));

    EXPECT_EQ(engine.BeginLadderPrinting(rig.Source(), page), 2) << "comments not printed";
    EXPECT_EQ(engine.LadderPages(), LadderPages({{0, 0, 2, 0}, {3, 0, 4, 0}}));

    engine.ladder.blockComments = 1; // block 2 needs R + L = 108 and no longer fits after two rows
    EXPECT_EQ(engine.BeginLadderPrinting(rig.Source(), page), 3);
    EXPECT_EQ(engine.LadderPages(), LadderPages({{0, 0, 1, 0}, {2, 0, 3, 0}, {4, 0, 4, 0}}));

    RecordingCanvas canvas;
    engine.PrintLadderPage(rig.Source(), canvas, 2);
    const RecordingCanvas::TextCall* comment = canvas.FindText("\xc6\xf4\xb6\xaf");
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->top, kTop);
    EXPECT_EQ(comment->left, kLeft + 110 + 5);
    EXPECT_EQ(comment->right, kLeft + 110 + 5 + 12 * 110);
    // The block's step number stands below its comment line.
    const RecordingCanvas::TextCall* step = canvas.FindText("8");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->top, kTop + 27 + 27);
}

TEST(LadderPagination, ARowTallerThanTheBodyStandsAloneOnItsPage)
{
    PrintRig rig(Rungs(2));
    CPrintEngine engine;
    rig.WholeProgram(engine);
    EXPECT_EQ(engine.BeginLadderPrinting(rig.Source(), Page(HeightForBody(40))), 3);
    EXPECT_EQ(engine.LadderPages(), LadderPages({{0, 0, 0, 0}, {1, 0, 1, 0}, {2, 0, 2, 0}}));
}

TEST(LadderPagination, APageCutInsideABlockCarriesItsVerticalsToTheBodyBottom)
{
    PrintRig rig({"LD X0", "OR X1", "OUT Y0"}); // row 1: OR X1 joined up in columns 1 and 2
    ASSERT_EQ(rig.Ladder().GetBlock(0).rowCount, 2);
    CPrintEngine engine;
    rig.WholeProgram(engine);
    const int height = HeightForBody(100);
    ASSERT_EQ(engine.BeginLadderPrinting(rig.Source(), Page(height)), 3);
    EXPECT_EQ(engine.LadderPages()[0], (CPrintEngine::LadderPage{0, 0, 0, 0}));

    RecordingCanvas canvas;
    engine.PrintLadderPage(rig.Source(), canvas, 1);
    const int bodyBottom = kTop + height - 40 - 10;
    const int wire = kTop + 40; // the printed row's wire level
    EXPECT_TRUE(canvas.HasLine(kLeft + 110, wire, kLeft + 110, bodyBottom));
    EXPECT_TRUE(canvas.HasLine(kLeft + 220, wire, kLeft + 220, bodyBottom));

    // The page that ends with the block's last row adds none.
    canvas.Clear();
    engine.PrintLadderPage(rig.Source(), canvas, 2);
    EXPECT_FALSE(canvas.HasLine(kLeft + 110, kTop + 81 + 40, kLeft + 110, bodyBottom));
}

TEST(LadderPagination, AnEmptyOrInvertedBlockRangeGivesNoPage)
{
    PrintRig rig(Rungs(1));
    CPrintEngine engine;
    engine.firstBlock = 1;
    engine.lastBlock = 0;
    EXPECT_EQ(engine.BeginLadderPrinting(rig.Source(), Page(1000)), 0);
    engine.firstBlock = 0;
    engine.lastBlock = 40;
    EXPECT_EQ(engine.BeginLadderPrinting(rig.Source(), Page(1000)), 0);
    RecordingCanvas canvas;
    EXPECT_THROW(engine.PrintLadderPage(rig.Source(), canvas, 1), std::out_of_range);
}

// --- ladder drawing --------------------------------------------------------------------

class LadderDrawing : public ::testing::Test {
protected:
    // Row 0 of each block starts at the page top when each block has a page.
    void PrintBlock(std::uint16_t block)
    {
        engine.firstBlock = block;
        engine.lastBlock = block;
        ASSERT_EQ(engine.BeginLadderPrinting(rig.Source(), Page(2000)), 1);
        canvas.Clear();
        engine.PrintLadderPage(rig.Source(), canvas, 1);
    }
    static int X0(int column) { return kLeft + column * 110; }

    PrintRig rig{{"LD X0",     "OR X1",     "AND X2",  "OUT Y0",                                   // block 0
                  "LDI X3",    "ANDP X4",   "ANDF X5", "INV",     "OUT Y1",                        // block 1
                  "LD X6",     "MOV K1 D0",                                                        // block 2
                  "LD= D0 K5", "OUT Y2",                                                           // block 3
                  "LD X7",     "AND X10",   "AND X11", "AND X12", "AND X13", "AND X14", "AND X15", // block 4
                  "AND X16",   "AND X17",   "AND X20", "AND X21", "AND X22", "AND X23", "OUT Y3"}};
    CPrintEngine engine;
    RecordingCanvas canvas;
    // Row 0: r = 81, wire at +40, symbol band +27..+54.
    const int w = kTop + 40;
    const int t1 = kTop + 27;
    const int t2 = kTop + 54;
};

TEST_F(LadderDrawing, FooterAndPowerRails)
{
    PrintBlock(0);
    const RecordingCanvas::TextCall* footer = canvas.FindText("PAGE : 1");
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->top, kTop + 2000 - 40);
    EXPECT_EQ(footer->bottom, kTop + 2000);
    EXPECT_EQ(footer->font, 40);
    EXPECT_EQ(footer->align, PrintCanvas::Align::kLeft);
    const int railBottom = kTop + 2000 - 50;
    EXPECT_TRUE(canvas.HasLine(kLeft + 110, kTop, kLeft + 110, railBottom));
    EXPECT_TRUE(canvas.HasLine(kLeft + 13 * 110 + 1, kTop, kLeft + 13 * 110 + 1, railBottom));
    EXPECT_EQ(canvas.lines[0].pen, 20 / 8);
}

TEST_F(LadderDrawing, ContactsWiresAndTheirJoinsToTheRowAbove)
{
    PrintBlock(0);
    // LD X0 in column 1: bars 15 pixels apart (odd, so not moved).
    const int x0 = X0(1);
    EXPECT_TRUE(canvas.HasLine(x0, w, x0 + 47, w));
    EXPECT_TRUE(canvas.HasLine(x0 + 47, t1, x0 + 47, t2));
    EXPECT_TRUE(canvas.HasLine(x0 + 62, t1, x0 + 62, t2));
    EXPECT_TRUE(canvas.HasLine(x0 + 62, w, x0 + 110, w));
    const RecordingCanvas::TextCall* device = canvas.FindText("X000");
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->left, x0 + (110 - 4 * 10) / 2);
    EXPECT_EQ(device->top, kTop);
    EXPECT_EQ(device->bottom, kTop + 27);
    // A plain wire in column 3.
    EXPECT_TRUE(canvas.HasLine(X0(3), w, X0(4), w));
    // The step number, right-aligned in the margin column.
    const RecordingCanvas::TextCall* step = canvas.FindText("0");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->right, kLeft + 110 - 5);
    EXPECT_EQ(step->top, kTop + 27);
    EXPECT_EQ(step->align, PrintCanvas::Align::kRight);
    // Row 1 (top 181): OR X1 with its vertical mark in column 1, a bare
    // vertical mark in column 2: both an up-line and the join above.
    const int a = kTop + 81;
    EXPECT_TRUE(canvas.HasLine(X0(1), a + 40, X0(1), a - 40 - 1));
    EXPECT_TRUE(canvas.HasLine(X0(1), a + 81 - 40 - 81, X0(1), a - 1));
    EXPECT_TRUE(canvas.HasLine(X0(2), a + 40, X0(2), a - 40 - 1));
    EXPECT_EQ(canvas.lines.back().pen, 20 / 16);
}

TEST_F(LadderDrawing, ContactKindsAndTheInverter)
{
    PrintBlock(1);
    // Normally closed in column 1: the diagonal across the bars.
    EXPECT_TRUE(canvas.HasLine(X0(1) + (110 - 30) / 2, t1, X0(1) + (110 + 30) / 2, t2));
    // Rising edge in column 2: shaft up, head at the top.
    const int c2 = X0(2) + 55;
    EXPECT_TRUE(canvas.HasLine(c2, t2, c2, t1));
    EXPECT_TRUE(canvas.HasLine(c2, t1, c2 - 5, t1 + 10));
    EXPECT_TRUE(canvas.HasLine(c2, t1, c2 + 5, t1 + 10));
    // Falling edge in column 3: head at the bottom.
    const int c3 = X0(3) + 55;
    EXPECT_TRUE(canvas.HasLine(c3, t2, c3 - 5, t2 - 10));
    EXPECT_TRUE(canvas.HasLine(c3, t2, c3 + 5, t2 - 10));
    // Invert in column 4: wire and a rising diagonal.
    EXPECT_TRUE(canvas.HasLine(X0(4), w, X0(5), w));
    EXPECT_TRUE(canvas.HasLine(X0(4) + 36, t2, X0(4) + 73, t1));
}

TEST_F(LadderDrawing, CoilHalvesAndTheOutputOperand)
{
    PrintBlock(1);
    const int x0 = X0(12);
    const int xe = x0 + 110;
    EXPECT_TRUE(canvas.HasLine(x0, w, x0 + 5, w));
    EXPECT_TRUE(canvas.HasLine(xe, w, xe - 5 - 1, w));
    ASSERT_EQ(canvas.ellipses.size(), 2u);
    EXPECT_EQ(canvas.ellipses[0].left, x0 + 5);
    EXPECT_EQ(canvas.ellipses[0].right, x0 + 25);
    EXPECT_EQ(canvas.ellipses[0].top, t1 + 1);
    EXPECT_EQ(canvas.ellipses[0].bottom, t2);
    EXPECT_TRUE(canvas.ellipses[0].leftHalf);
    EXPECT_EQ(canvas.ellipses[1].left, xe - 25);
    EXPECT_EQ(canvas.ellipses[1].right, xe - 5);
    EXPECT_FALSE(canvas.ellipses[1].leftHalf);
    const RecordingCanvas::TextCall* operand = canvas.FindText("Y001");
    ASSERT_NE(operand, nullptr);
    EXPECT_EQ(operand->left, x0 + 10 + 5);
    EXPECT_EQ(operand->top, t1);
    EXPECT_EQ(operand->bottom, t2);
}

TEST_F(LadderDrawing, BoxesBracketTheirCellsAndNameTheInstruction)
{
    PrintBlock(2);
    const model::InsLine& mov = *rig.Program().GetLine(10);
    const int cells = rig.Program().GetCellCount(mov);
    const int x0 = X0(13 - cells);
    const int xe = x0 + cells * 110;
    // "[" and "]" with their wires; the tips reach h/2 + 1 = 6.
    EXPECT_TRUE(canvas.HasLine(x0 + 5 + 6, t1, x0 + 5, t1));
    EXPECT_TRUE(canvas.HasLine(x0 + 5, t1, x0 + 5, t2));
    EXPECT_TRUE(canvas.HasLine(x0 + 5, t2, x0 + 5 + 6, t2));
    EXPECT_TRUE(canvas.HasLine(xe, w, xe - 5, w));
    EXPECT_TRUE(canvas.HasLine(xe - 5, t1, xe - 5, t2));
    const RecordingCanvas::TextCall* name = canvas.FindText("MOV");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->left, x0 + 15);
    // Operands one cell further, each in its own cells.
    const RecordingCanvas::TextCall* k1 = canvas.FindText("K1");
    ASSERT_NE(k1, nullptr);
    EXPECT_EQ(k1->left, x0 + 110 + 1);
    const RecordingCanvas::TextCall* d0 = canvas.FindText("D0");
    ASSERT_NE(d0, nullptr);
    EXPECT_EQ(d0->left, x0 + 220 + 1);
}

TEST_F(LadderDrawing, AComparisonBoxDropsThePlainContactPrefix)
{
    PrintBlock(3);
    EXPECT_NE(canvas.FindText("="), nullptr);
    EXPECT_EQ(canvas.FindText("LD="), nullptr);
}

TEST_F(LadderDrawing, ConnectorsCarryTheirNumberAndArrow)
{
    PrintBlock(4);
    const model::RungBlock& block = rig.Ladder().GetBlock(4);
    int column = 0;
    for (int c = 0; c < 12 && column == 0; ++c) {
        if (block.Cell(0, static_cast<std::uint8_t>(c)).kind == model::ladder::CellKind::kConnectorOut) {
            column = c + 1;
        }
    }
    ASSERT_NE(column, 0) << "the long rung continues through a connector";
    const std::string text =
        "CON" + std::to_string(block.Cell(0, static_cast<std::uint8_t>(column - 1)).connector);
    const RecordingCanvas::TextCall* mark = canvas.FindText(text);
    ASSERT_NE(mark, nullptr);
    const int x0 = X0(column);
    const int x1 = x0 + 110;
    EXPECT_EQ(mark->left, x0 + 20);
    EXPECT_EQ(mark->top, t1);
    EXPECT_TRUE(canvas.HasLine(x0, w, x0 + 10, w));
    EXPECT_TRUE(canvas.HasLine(x1 - 30, w, x1, w));
    EXPECT_TRUE(canvas.HasLine(x1 - 11, w - 10, x1 - 1, w));
    EXPECT_TRUE(canvas.HasLine(x1 - 11, w + 10, x1 - 1, w));
}

TEST_F(LadderDrawing, CommentsAndMachineNamesWhereTheOptionsPutThem)
{
    rig.Comment("X", 0,
                "\xc6\xf4\xb6\xaf\xb0\xb4\xc5\xa5"
                "ABCD"); // 4 double-byte, then ABCD: wraps after 10 columns
    rig.Program().GetLine(3)->SetOutputComment("OUT");
    rig.Comments().SetMachineName("Y", 0, "PUMP");
    engine.ladder.deviceComments = 1;
    engine.ladder.outputComments = 1;
    engine.ladder.machineNames = 1;
    engine.ladder.machineNameMode = 1; // beside: one more line, s = 27
    PrintBlock(0);
    const int s = 27;
    const int r = 81;
    // The device comment of X0 under column 1, one character at a time.
    const RecordingCanvas::TextCall* first = canvas.FindText("\xc6\xf4");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->left, X0(1) + 5);
    EXPECT_EQ(first->top, kTop + r + s + 2);
    const RecordingCanvas::TextCall* c = canvas.FindText("C");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->left, X0(1) + 5);
    EXPECT_EQ(c->top, kTop + r + s + 2 + 27) << "the tenth column was full";
    // The output comment right of the right rail, one line below the top.
    const RecordingCanvas::TextCall* o = canvas.FindText("O");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->left, kLeft + 13 * 110 + 10);
    EXPECT_EQ(o->top, kTop + s + 27);
    // The machine name beside: on its own line above the coil's operand.
    const RecordingCanvas::TextCall* name = canvas.FindText("PUMP");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->top, kTop + 27);
    EXPECT_EQ(name->bottom, kTop + 27 + s);
    EXPECT_NE(canvas.FindText("Y000"), nullptr);
    // Replacing: the name stands where the operand was.
    engine.ladder.machineNameMode = 0;
    PrintBlock(0);
    EXPECT_EQ(canvas.FindText("Y000"), nullptr);
    const RecordingCanvas::TextCall* replaced = canvas.FindText("PUMP");
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->top, t1);
}

// --- instruction list ------------------------------------------------------------------------

TEST(InsListPrinting, EntryHeightsCountBlockAndDeviceComments)
{
    PrintRig rig({"LD X0", "AND X1", "OUT Y0", "LD X2", "OUT Y1"});
    rig.Program().GetLine(0)->SetBlockComment("START");
    rig.Comment("X", 0, "A");
    rig.Comment("X", 1, "B");
    CPrintEngine engine;
    rig.WholeProgram(engine);
    // W = 1540: U = 29, L = 39, F = 49; a body of 4 lines.
    const PageRect page{0, 0, 1540, 4 * 39 + 49 + 10};
    EXPECT_EQ(engine.BeginInsListPrinting(rig.Source(), page), 2);
    EXPECT_EQ(engine.InsListPages()[0], (CPrintEngine::InsListPage{0, 3}));

    engine.insList.blockComments = 1;
    engine.insList.deviceComments = 1;
    // Line 0 is 3 lines high (comment, line, X0), line 1 2 (line, X1).
    EXPECT_EQ(engine.BeginInsListPrinting(rig.Source(), page), 3);
    EXPECT_EQ(engine.InsListPages()[0], (CPrintEngine::InsListPage{0, 0}));
    EXPECT_EQ(engine.InsListPages()[1], (CPrintEngine::InsListPage{1, 3}));
    EXPECT_EQ(engine.InsListPages()[2], (CPrintEngine::InsListPage{4, 5}));
}

TEST(InsListPrinting, PageLinesWithTheirComments)
{
    PrintRig rig({"LD X0", "OUT Y0", "MOV K1 D0"});
    rig.Program().GetLine(0)->SetBlockComment("START");
    rig.Program().GetLine(1)->SetOutputComment("LAMP");
    rig.Comment("X", 0, "\xc6\xf4\xb6\xaf");
    rig.Comments().SetMachineName("Y", 0, "PUMP");
    CPrintEngine engine;
    rig.WholeProgram(engine);
    engine.insList.blockComments = 1;
    engine.insList.deviceComments = 1;
    engine.insList.outputComments = 1;
    engine.insList.machineNames = 1;
    const PageRect page{50, 60, 50 + 1460, 60 + 2000}; // U = 2 x 1460 / 146 = 20, L = 30
    ASSERT_EQ(engine.BeginInsListPrinting(rig.Source(), page), 1);
    RecordingCanvas canvas;
    engine.PrintInsListPage(rig.Source(), canvas, 1);

    const std::string blanks(16, ' ');
    std::vector<std::string> texts;
    for (const auto& t : canvas.texts) {
        texts.push_back(t.text);
    }
    const std::string out = CPrintEngine::StepColumn(rig.Program().GetLineStep(1)) +
                            CPrintEngine::PadColumn("OUT") + CPrintEngine::PadColumn("PUMP") + blanks +
                            blanks + blanks + blanks;
    ASSERT_GE(texts.size(), 7u);
    EXPECT_EQ(texts[0], "PAGE : 1");
    EXPECT_EQ(texts[1], "          START");
    EXPECT_EQ(texts[2], "     0   " + CPrintEngine::PadColumn("LD") + CPrintEngine::PadColumn("X000") +
                            blanks + blanks + blanks + blanks);
    EXPECT_EQ(texts[3], std::string(26, ' ') + "X000" + " " + " = \xc6\xf4\xb6\xaf");
    EXPECT_EQ(texts[4], out);
    EXPECT_EQ(texts[5], " LAMP");
    EXPECT_EQ(canvas.texts[5].left, 50 + static_cast<int>(out.size()) * 20 / 2);
    EXPECT_EQ(canvas.texts[5].top, canvas.texts[4].top);
    // Each printed line moves the box down by L.
    EXPECT_EQ(canvas.texts[1].top, 60);
    EXPECT_EQ(canvas.texts[2].top, 90);
    EXPECT_EQ(canvas.texts[3].top, 120);
    EXPECT_EQ(canvas.texts[4].top, 150);
    EXPECT_EQ(canvas.texts[4].bottom, 150 + 30 - 1);
    EXPECT_EQ(canvas.texts[6].top, 180);
    EXPECT_EQ(texts[6].substr(0, 9), CPrintEngine::StepColumn(rig.Program().GetLineStep(2)));
}

} // namespace

} // namespace tools
