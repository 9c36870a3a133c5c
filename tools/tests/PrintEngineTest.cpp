// The print engine: its reset, the page rectangle and the metrics, the
// texts it builds.

#include "tools/PrintEngine.h"

#include "model/InsSys.h"
#include "model/UserPro.h"

#include <gtest/gtest.h>

namespace tools {

namespace {

// There is no document at this address. The tests only compare the pointer, so nothing reached
// from them may look through it.
model::CLadixDoc* const kDocument = reinterpret_cast<model::CLadixDoc*>(0x1000);
// Handed to the engine's constructor as the callback by which Reset() finds the current document.
model::CLadixDoc* ActiveDocument()
{
    return kDocument;
}

TEST(PrintEngineTest, ResetPutsEveryOptionBack)
{
    // Each option set below is moved off its reset value first, so an option that Reset() forgets
    // shows up in the checks. An option added to the engine needs a line in both halves.
    CPrintEngine engine(&ActiveDocument);
    engine.printKind = CPrintEngine::kPrintInsList;
    engine.firstBlock = 3;
    engine.lastLine = 9;
    engine.ladder.rangeMode = 1;
    engine.ladder.blockComments = 1;
    engine.ladder.machineNameMode = 1;
    engine.ladder.startStep = "10";
    engine.ladder.endStep = "20";
    engine.insList.rangeMode = 1;
    engine.insList.deviceComments = 1;
    engine.insList.startStep = "5";
    engine.insList.endStep = "6";

    engine.Reset();
    // The document is not cleared like the options: Reset() asks the callback for it again.
    EXPECT_EQ(engine.document, kDocument);
    EXPECT_EQ(engine.printKind, CPrintEngine::kPrintLadder);
    EXPECT_EQ(engine.firstBlock, 0);
    EXPECT_EQ(engine.lastLine, 0);
    EXPECT_EQ(engine.ladder.rangeMode, 0);
    EXPECT_EQ(engine.ladder.blockComments, 0);
    EXPECT_EQ(engine.ladder.machineNameMode, 0);
    EXPECT_TRUE(engine.ladder.startStep.empty());
    EXPECT_TRUE(engine.ladder.endStep.empty());
    EXPECT_EQ(engine.insList.rangeMode, 0);
    EXPECT_EQ(engine.insList.deviceComments, 0);
    EXPECT_TRUE(engine.insList.startStep.empty());
    EXPECT_TRUE(engine.insList.endStep.empty());
}

TEST(PrintEngineTest, WithoutAnActiveDocumentTheDocumentIsNone)
{
    // Built without a callback, the engine must get through Reset() with nothing to ask.
    CPrintEngine engine;
    engine.Reset();
    EXPECT_EQ(engine.document, nullptr);
}

TEST(PrintEngineTest, ProgramResetResetsThePrintEngineOfItsDocument)
{
    // Stands in for the document that owns the engine. The program knows only the host interface:
    // its Reset() gets the engine through GetPrintEngine() and resets it by way of
    // PrintEngineLink.
    struct Document : model::UserProHost {
        model::PrintEngineLink* GetPrintEngine() override { return &engine; }
        CPrintEngine engine{&ActiveDocument};
    } document;
    document.engine.printKind = CPrintEngine::kPrintInsList;
    document.engine.ladder.deviceComments = 1;

    model::InsSys sys;
    model::CUserPro program(sys);
    program.Reset(&document);
    EXPECT_EQ(document.engine.printKind, CPrintEngine::kPrintLadder);
    EXPECT_EQ(document.engine.ladder.deviceComments, 0);
    // The pointer comes from the engine's own callback and not from the host passed to
    // program.Reset().
    EXPECT_EQ(document.engine.document, kDocument);
}

// --- page rectangle and metrics ---------------------------------------------------------

TEST(PrintEngineMetrics, PageRectCountsWholeMillimetresOfEachDirection)
{
    struct Case {
        const char* name;
        PrinterPage page;
        PageMargins margins;
        PageRect expected;
    };
    // Margins are in tenths of a millimetre, in the order left, top, right, bottom, and are cut to
    // whole millimetres before scaling. At 2000 pixels for 200 mm, 55 becomes 5 mm and so 50
    // pixels. In the third case the scales differ: 10 mm is 50 pixels across at 5 per mm, but 150
    // down at 15 per mm. A size of 0 mm must not be divided by.
    const Case cases[] = {
        {"50 each, 10 px/mm", {2000, 3000, 200, 300}, {50, 50, 50, 50}, {50, 50, 1950, 2950}},
        {"55 counts as 5 mm", {2000, 3000, 200, 300}, {55, 59, 51, 0}, {50, 50, 1950, 3000}},
        {"height uses the height's scale", {1000, 3000, 200, 200}, {100, 100, 0, 0}, {50, 150, 1000, 3000}},
        {"a printer of 0 mm gives 0-pixel margins", {2000, 3000, 0, 0}, {50, 50, 50, 50}, {0, 0, 2000, 3000}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CPrintEngine::GetPageRect(c.page, c.margins), c.expected) << c.name;
    }
}

TEST(PrintEngineMetrics, LadderUnitsFromThePageWidth)
{
    CPrintEngine engine;
    const CPrintEngine::LadderMetrics m = engine.ComputeLadderMetrics(1540, 2000, 3, 4);
    EXPECT_EQ(m.unit, 20);
    EXPECT_EQ(m.column, 110);
    EXPECT_EQ(m.line, 27);
    EXPECT_EQ(m.footer, 40);
    // The body is what the footer and a further 10 pixels leave of the page height, here 1950.
    EXPECT_EQ(m.body, 2000 - 40 - 10);
}

TEST(PrintEngineMetrics, LadderRowLinesFollowTheCommentOptions)
{
    struct Case {
        const char* name;
        int device, output, names, beside, deviceRows, outputRows;
        int lines;
    };
    // A row has 3 lines before any comments, and device comments add their own rows: 3 + 3 = 6.
    // Output comments do not add up with them: 4 rows need 5 lines on their own, 1 row fits in the
    // basic 3, and both kinds together stay at 6. Machine names cost one more line only when they
    // stand beside the device names.
    const Case cases[] = {
        {"nothing", 0, 0, 0, 0, 3, 4, 3},
        {"device comments of 3 rows", 1, 0, 0, 0, 3, 4, 6},
        {"device comments of 1 row", 1, 0, 0, 0, 1, 4, 4},
        {"output comments of 4 rows", 0, 1, 0, 0, 3, 4, 5},
        {"output comments of 1 row", 0, 1, 0, 0, 3, 1, 3},
        {"both", 1, 1, 0, 0, 3, 4, 6},
        {"machine names replacing", 0, 0, 1, 0, 3, 4, 3},
        {"machine names beside", 0, 0, 1, 1, 3, 4, 4},
        {"everything beside", 1, 1, 1, 1, 3, 4, 7},
    };
    for (const Case& c : cases) {
        // A new engine for each case keeps the options of one from leaking into the next.
        CPrintEngine engine;
        engine.ladder.deviceComments = c.device;
        engine.ladder.outputComments = c.output;
        engine.ladder.machineNames = c.names;
        engine.ladder.machineNameMode = c.beside;
        const CPrintEngine::LadderMetrics m =
            engine.ComputeLadderMetrics(1540, 2000, c.deviceRows, c.outputRows);
        EXPECT_EQ(m.rowLines, c.lines) << c.name;
        // 27 is the line height that a page width of 1540 gives, so the width passed above and
        // this factor belong together.
        EXPECT_EQ(m.rowHeight, c.lines * 27) << c.name;
        EXPECT_EQ(m.machineLine, c.names && c.beside ? 27 : 0) << c.name;
    }
}

TEST(PrintEngineMetrics, InstructionListUnitNarrowsWithOutputComments)
{
    struct Case {
        int width;
        int output;
        int unit;
        int chars;
    };
    // The units agree with twice the width divided by the characters in a line, rounded down: 4200
    // / 105 = 40, and 4200 / 146 = 28.7, which gives 28.
    const Case cases[] = {{2100, 0, 40, 105}, {2100, 1, 28, 146}, {1540, 0, 29, 105}, {1540, 1, 21, 146}};
    for (const Case& c : cases) {
        CPrintEngine engine;
        engine.insList.outputComments = c.output;
        const CPrintEngine::InsListMetrics m = engine.ComputeInsListMetrics(c.width, 3000);
        EXPECT_EQ(m.unit, c.unit) << c.width << " " << c.output;
        EXPECT_EQ(m.line, c.unit + 10);
        EXPECT_EQ(m.footer, c.unit + 20);
        EXPECT_EQ(m.body, 3000 - c.unit - 30);
        EXPECT_EQ(m.lineChars, c.chars);
    }
}

// --- texts --------------------------------------------------------------------------------

TEST(PrintEngineTexts, StepColumnIsSixCharactersAndThreeBlanks)
{
    // The steps lie on both sides of each change in digit count, where a wrong number of leading
    // blanks would show.
    const std::pair<std::uint16_t, const char*> cases[] = {
        {0, "     0   "},     {9, "     9   "},     {10, "    10   "},   {99, "    99   "},
        {100, "   100   "},   {999, "   999   "},   {1000, "  1000   "}, {9999, "  9999   "},
        {10000, " 10000   "}, {16000, " 16000   "},
    };
    for (const auto& [step, text] : cases) {
        EXPECT_EQ(CPrintEngine::StepColumn(step), text) << step;
    }
}

TEST(PrintEngineTexts, PadColumnFillsFifteenCharactersAfterOneBlank)
{
    EXPECT_EQ(CPrintEngine::PadColumn("LD"), " LD             ");
    EXPECT_EQ(CPrintEngine::PadColumn(""), std::string(16, ' '));
    EXPECT_EQ(CPrintEngine::PadColumn("ABCDEFGHIJKLMNO"), " ABCDEFGHIJKLMNO");
    // A text longer than the column is kept whole, so whatever is printed after it moves to the
    // right.
    EXPECT_EQ(CPrintEngine::PadColumn("ABCDEFGHIJKLMNOPQ"), " ABCDEFGHIJKLMNOPQ");
    // The width is counted in bytes: these four bytes get eleven blanks behind them, as four
    // letters would.
    EXPECT_EQ(CPrintEngine::PadColumn("\xc6\xf4\xb6\xaf").size(), 16u);
}

TEST(PrintEngineTexts, WrappedCommentsBreakAfterTenColumnsAndKeepDoubleBytesWhole)
{
    using W = CPrintEngine::WrappedChar;
    // Eight single bytes, then a double-byte character at column 8 fits.
    auto at8 = CPrintEngine::WrapText("ABCDEFGH\xc6\xf4Z", 3);
    // The result has one entry per character, not per byte: eleven bytes give ten entries. Each
    // entry holds the character, its column and its line, both counted from 0.
    ASSERT_EQ(at8.size(), 10u);
    // The character fills columns 8 and 9, which completes the line and sends Z to the next.
    EXPECT_EQ(at8[8], (W{"\xc6\xf4", 8, 0}));
    EXPECT_EQ(at8[9], (W{"Z", 0, 1}));
    // At column 9 it starts the next line.
    auto at9 = CPrintEngine::WrapText("ABCDEFGHI\xc6\xf4", 3);
    ASSERT_EQ(at9.size(), 10u);
    EXPECT_EQ(at9[8], (W{"I", 8, 0}));
    // It would need columns 9 and 10, so column 9 stays empty.
    EXPECT_EQ(at9[9], (W{"\xc6\xf4", 0, 1}));
    // Eleven half-width characters: the eleventh opens line 2.
    auto eleven = CPrintEngine::WrapText("ABCDEFGHIJK", 3);
    EXPECT_EQ(eleven.back(), (W{"K", 0, 1}));
    // Nothing beyond the last line.
    auto cut = CPrintEngine::WrapText(std::string(35, 'x'), 3);
    // Three lines of ten columns hold 30 characters; the other five are dropped.
    EXPECT_EQ(cut.size(), 30u);
    EXPECT_EQ(cut.back(), (W{"x", 9, 2}));
    EXPECT_TRUE(CPrintEngine::WrapText("abc", 0).empty());
}

TEST(PrintEngineTexts, JobTitlesNameTheProgramForm)
{
    // The titles are written as byte escapes, so the comparison does not depend on the encoding
    // this source is saved in.
    EXPECT_EQ(CPrintEngine::JobTitle(CPrintEngine::kPrintLadder), "\xcc\xdd\xd0\xce\xcd\xbc");
    EXPECT_EQ(CPrintEngine::JobTitle(CPrintEngine::kPrintInsList), "\xd6\xb8\xc1\xee\xb1\xed");
}

} // namespace

} // namespace tools
