// The clipboard blocks: their bytes, the round trip of lines and of cell
// rectangles, blocks of another series or controller type, the capacity and
// END results, and blocks from elsewhere that do not follow the layout.

#include "model/ClipCodec.h"
#include "model/InsSys.h"
#include "model/LadderModel.h"
#include "model/LadderRebuild.h"
#include "model/UserPro.h"
#include "model/tests/ParsedLines.h"
#include "platform/ByteOrder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace model {

namespace {

// A loaded instruction system with a program built over it. The members are destroyed in reverse
// order, so the program goes before the system it was constructed with.
struct Project {
    InsSys sys;
    std::unique_ptr<CUserPro> program;

    Project(std::uint16_t series, std::uint16_t plcType, const std::vector<std::string>& texts)
    {
        sys.SetProgramDir(LADIX_PROGRAM_DIR);
        // EXPECT rather than ASSERT: the fatal form returns from the function, which a constructor
        // does not allow. A failed load is therefore reported and construction goes on.
        EXPECT_EQ(sys.Load(series, plcType), inssys::LoadResult::kLoaded);
        program = std::make_unique<CUserPro>(sys);
        EXPECT_TRUE(program->InsertLines(0, ParseLines(sys, texts), false));
    }
    ClipCodec Codec() const { return ClipCodec(sys, *program); }
};

// Reads two bytes with the low one first, so 0A 00 gives 10. The tests look at the raw block
// through this and not through the codec's reader.
std::uint16_t U16At(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return platform::LoadU16LE(b, at);
}

TEST(ClipCodecTest, ALineWithoutOperandsOrCommentsTakesTheBareRecordAndItsText)
{
    // NOP: its line text "NOP " and nothing else.
    Project p(1, 10, {"NOP"});
    // 8 bytes of block head, 218 for a record whose texts are all empty, and 4 for "NOP ". The 218
    // are 4 bytes of index and class, 3 bytes for each of three empty texts (a length of 1 and the
    // NUL), and 205 for the operands, which is five times the 41 bytes an empty operand takes.
    EXPECT_EQ(p.Codec().GetInsListClipSize(1, 0), 8u + 218u + 4u);
    EXPECT_EQ(p.Codec().WriteInsListClip(1, 0).size(), 8u + 218u + 4u);
    // The ladder form of the same line differs in its head alone, which is one byte longer.
    EXPECT_EQ(p.Codec().GetLadderInsClipSize(1, 0), 9u + 218u + 4u);
}

TEST(ClipCodecTest, InstructionListBlockBytes)
{
    // One line is copied out of two, so the line count and step total in the head must come from
    // the copied range and not from the whole program.
    Project p(1, 10, {"LD X0", "OUT Y1"});
    const std::vector<std::uint8_t> block = p.Codec().WriteInsListClip(1, 0);
    // "LD X000 " (8 bytes), operand "X000" (4) and element name "X" (1).
    ASSERT_EQ(block.size(), 8u + 218u + 8u + 4u + 1u);
    ASSERT_EQ(block.size(), p.Codec().GetInsListClipSize(1, 0));
    EXPECT_EQ(U16At(block, 0), 1);                          // series
    EXPECT_EQ(U16At(block, 2), 10);                         // controller type
    EXPECT_EQ(U16At(block, 4), p.program->GetLineSteps(0)); // steps
    EXPECT_EQ(U16At(block, 6), 1);                          // lines
    EXPECT_EQ(U16At(block, 8), p.program->GetLine(0)->insIndex);
    EXPECT_EQ(U16At(block, 10), inssys::InsClass::kLoad);
    EXPECT_EQ(U16At(block, 12), 9); // text with its NUL
    // The explicit length of 9 keeps the final NUL in the expected string; built from the literal
    // alone, it would stop before that NUL and have 8 characters.
    EXPECT_EQ(std::string(block.begin() + 14, block.begin() + 23), std::string("LD X000 \0", 9));
    EXPECT_EQ(U16At(block, 23), 1); // empty block comment
    EXPECT_EQ(block[25], 0);
    EXPECT_EQ(U16At(block, 26), 1); // empty output comment
    // The first operand starts at 29: the head ends at 8, index and class at 12, the line text at
    // 14 + 9 = 23, and each of the two empty comments adds 3.
    EXPECT_EQ(U16At(block, 29), p.program->GetLine(0)->opKinds[0]);
    EXPECT_EQ(block[31], 1); // one element
    EXPECT_EQ(U16At(block, 32), 5);
    EXPECT_EQ(std::string(block.begin() + 34, block.begin() + 39), std::string("X000\0", 5));
    // The element takes four zero bytes, then its name as a counted text: length 2 for "X" and its
    // NUL. The NUL itself, at offset 46, is left out of the comparison. This operand takes 46
    // bytes in all, 41 plus 4 for "X000" and 1 for "X", so the next one starts at 29 + 46 = 75.
    EXPECT_EQ(std::vector<std::uint8_t>(block.begin() + 39, block.begin() + 46),
              (std::vector<std::uint8_t>{0, 0, 0, 0, 2, 0, 'X'}));
    // The unused operands: no kind, no elements.
    EXPECT_EQ(U16At(block, 8 + 13 + 8 + 46), 0xFFFF);
}

TEST(ClipCodecTest, LinesComeBackAsTheyWereCopied)
{
    // The lines differ in the number and form of their operands, so the copy has to carry more
    // than one simple shape.
    Project from(1, 10, {"LD X0", "AND M100", "MOV K4M10 D20", "OUT T0 K50", "LD= D0 K5", "OUT Y0"});
    // The comment has bytes above 0x7F, which must come through unchanged. It sits on the first
    // line and the output comment on the last, so a comment read into the wrong record would show.
    from.program->GetLine(0)->SetBlockComment("\xC6\xF4\xB6\xAF block");
    from.program->GetLine(5)->SetOutputComment("lamp");
    // A second project of the same series and type does the reading, so the lines have to be
    // rebuilt from the bytes and cannot lean on the source program's objects.
    Project to(1, 10, {"END"});
    // Both line formats go through the same checks: the size announced beforehand equals the size
    // written, and the lines compare equal by value.
    for (const bool ladder : {false, true}) {
        const std::vector<std::uint8_t> block =
            ladder ? from.Codec().WriteLadderInsClip(6, 0) : from.Codec().WriteInsListClip(6, 0);
        EXPECT_EQ(block.size(),
                  ladder ? from.Codec().GetLadderInsClipSize(6, 0) : from.Codec().GetInsListClipSize(6, 0));
        std::vector<std::unique_ptr<InsLine>> lines;
        const std::uint8_t result =
            ladder ? to.Codec().ReadLadderInsClip(block, lines) : to.Codec().ReadInsListClip(block, lines);
        ASSERT_EQ(result, ClipResult::kPasted);
        ASSERT_EQ(lines.size(), 6u);
        for (std::uint16_t i = 0; i < 6; ++i)
            EXPECT_EQ(*lines[i], *from.program->GetLine(i)) << "line " << i;
    }
}

TEST(ClipCodecTest, BlocksOfAnotherKindOfProjectOrTooLargeAreRefused)
{
    Project source(1, 10, {"LD X0", "OUT Y0", "END"});
    const std::vector<std::uint8_t> withEnd = source.Codec().WriteInsListClip(3, 0);
    const std::vector<std::uint8_t> withoutEnd = source.Codec().WriteInsListClip(2, 0);

    // The step total is taken from the block's own head, so the two capacity cases stay exact
    // whatever the instructions cost in steps.
    const int blockSteps = U16At(withoutEnd, 4);
    struct Case {
        const char* name;
        std::uint16_t series;
        std::uint16_t plcType;
        int freeSteps; // steps the target's program leaves free of its 2000
        const std::vector<std::uint8_t>* block;
        std::uint8_t result;
    };
    // The first target differs in both series and type and must report the series, so that check
    // has to come first. The capacity pair lies on either side of the limit: with blockSteps - 1
    // steps free the paste would reach 2001 of 2000, with blockSteps free it reaches exactly 2000.
    const std::vector<Case> cases = {
        {"another series", 0, 1, 2000, &withoutEnd, ClipResult::kOtherSeries},
        {"another controller type", 1, 11, 2000, &withoutEnd, ClipResult::kOtherType},
        {"capacity passed", 1, 10, blockSteps - 1, &withoutEnd, ClipResult::kNoRoom},
        {"capacity just reached", 1, 10, blockSteps, &withoutEnd, ClipResult::kPasted},
        {"ends with END", 1, 10, 2000, &withEnd, ClipResult::kEndsProgram},
    };
    for (const Case& c : cases) {
        // NOP lines of one step each fill the target.
        Project target(c.series, c.plcType, std::vector<std::string>(2000 - c.freeSteps, "NOP"));
        ASSERT_TRUE(target.program->SetCapacity(2000));
        // Confirms that a NOP costs one step. Without this the free steps would not be what the
        // case states and the capacity results would mean nothing.
        ASSERT_EQ(target.program->GetUsedSteps(), 2000 - c.freeSteps) << c.name;
        std::vector<std::unique_ptr<InsLine>> lines;
        EXPECT_EQ(target.Codec().ReadInsListClip(*c.block, lines), c.result) << c.name;
        // kEndsProgram still hands the lines over: it tells the caller that the block holds END
        // and is not a refusal. The other refusals must leave the list empty.
        const bool made = c.result == ClipResult::kPasted || c.result == ClipResult::kEndsProgram;
        EXPECT_EQ(lines.empty(), !made) << c.name;
    }
}

TEST(ClipCodecTest, DamagedLineBlocksAreRefusedBeforeAnyLineIsMade)
{
    Project p(1, 10, {"LD X0", "MOV K1 D0", "END"});
    const std::vector<std::uint8_t> good = p.Codec().WriteInsListClip(3, 0);
    const ClipCodec codec = p.Codec();

    // Every block cut short.
    for (std::size_t size = 0; size < good.size(); ++size) {
        std::vector<std::unique_ptr<InsLine>> lines;
        // Every prefix is tried, from the empty block to one byte short, so a length check left
        // out at any field would show up as a different result or as lines left behind.
        EXPECT_EQ(codec.ReadInsListClip(std::span(good).first(size), lines), ClipResult::kInvalid) << size;
        EXPECT_TRUE(lines.empty()) << size;
    }
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    // The offsets are those of a first record "LD X000 ": index at 8, class at 10, text length at
    // 12, operand kind at 29, element count at 31. The head has the step total at 4 and the line
    // count at 6. Six elements is one more than an operand has room for.
    const std::vector<Case> cases = {
        {"unknown instruction", [](auto& b) { b[8] = 0xFF, b[9] = 0x7F; }},
        {"class of another instruction", [](auto& b) { b[10] = 26; }},
        {"unknown operand kind", [](auto& b) { b[29] = 0xF0, b[30] = 0x7F; }},
        {"six elements", [](auto& b) { b[31] = 6; }},
        {"text longer than the block", [](auto& b) { b[12] = 0xFF, b[13] = 0xFF; }},
        {"more lines than the block holds", [](auto& b) { b[6] = 0xFF, b[7] = 0xFF; }},
        {"step total that is not the lines'", [](auto& b) { b[4] = 0; }},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so a refusal is due to that one change and not to an
        // earlier one.
        std::vector<std::uint8_t> block = good;
        c.damage(block);
        std::vector<std::unique_ptr<InsLine>> lines;
        EXPECT_EQ(codec.ReadInsListClip(block, lines), ClipResult::kInvalid) << c.name;
        EXPECT_TRUE(lines.empty()) << c.name;
    }
}

// A project of series 1, type 10 whose program is also built into rungs, for the tests that copy
// rectangles of cells. The model reaches the program through the small host, which borrows the
// pointer owned by the base.
struct LadderProject : Project {
    CLadderModel ladder;
    struct Host : LadderModelHost {
        const CUserPro* program = nullptr;
        const CUserPro* GetUserPro() const override { return program; }
    } host;

    explicit LadderProject(const std::vector<std::string>& texts) : Project(1, 10, texts)
    {
        // The host gets its program before the model gets the host; until then GetUserPro returns
        // null.
        host.program = program.get();
        ladder.Reset(&host);
        LadderRebuild rebuild(*program);
        EXPECT_EQ(rebuild.BuildBlocks(ladder), BlocksResult::kBuilt);
    }
    const RungBlock& Block(std::uint16_t b) const { return std::as_const(ladder).GetBlock(b); }
};

TEST(ClipCodecTest, CellRectanglesComeBackWithTheirLinesAndOutputFlag)
{
    LadderProject p({"LD X0", "AND X1", "OUT Y0", "END"});
    const RungBlock& rung = p.Block(0);
    struct Case {
        std::uint8_t firstColumn;
        std::uint8_t lastColumn;
        std::uint8_t outputFlag;
    };
    // Columns count from the label cell at 0, with the twelve rung cells at 1 to 12. The three
    // rectangles are the whole row with its output, the two contacts alone, and a part that begins
    // with the label. The flag is set just for the one that reaches column 12.
    for (const Case c : {Case{1, 12, 1}, Case{1, 2, 0}, Case{0, 3, 0}}) {
        const std::vector<std::uint8_t> block =
            p.Codec().WriteLadderCellClip(rung, 0, 0, c.firstColumn, c.lastColumn);
        ASSERT_EQ(block.size(), p.Codec().GetLadderCellClipSize(rung, 0, 0, c.firstColumn, c.lastColumn));
        EXPECT_EQ(block[4], LadderClipKind::kCells);
        EXPECT_EQ(block[5], 1);
        EXPECT_EQ(block[6], c.lastColumn - c.firstColumn + 1);
        EXPECT_EQ(block[7], c.outputFlag) << int(c.lastColumn);

        ClipCells cells;
        ASSERT_EQ(p.Codec().ReadLadderCellClip(block, cells), ClipResult::kPasted);
        ASSERT_EQ(cells.cells.size(), static_cast<std::size_t>(c.lastColumn - c.firstColumn + 1));
        for (std::uint8_t col = c.firstColumn; col <= c.lastColumn; ++col) {
            // Clip columns are one ahead of rung cells because the label takes column 0: column 1
            // is Cell(0, 0) and column 12 is Cell(0, 11).
            const LadderCell& original = col == 0 ? rung.LabelCell(0) : rung.Cell(0, col - 1);
            const ClipCell& copy = cells.cells[col - c.firstColumn];
            EXPECT_EQ(copy.kind, original.kind) << int(col);
            // A line travels with the cell where its element starts. Other cells must come back
            // without one, and the null check below depends on that.
            EXPECT_EQ(copy.line != nullptr, ladder::IsElementStart(original.kind)) << int(col);
            if (copy.line) {
                EXPECT_EQ(*copy.line, *original.line) << int(col);
            }
        }
    }
}

TEST(ClipCodecTest, ConnectorCellsCarryTheirNumber)
{
    Project p(1, 10, {});
    // The rung is filled by hand, as the number has to be carried by cells that have no line. One
    // connector stands in the last column of row 0, the other in the first of row 1.
    RungBlock rung;
    rung.Cell(0, 11) = LadderCell(ladder::CellKind::kConnectorOut, nullptr, 3);
    rung.Cell(1, 0) = LadderCell(ladder::CellKind::kConnectorInVertical, nullptr, 3);
    const std::vector<std::uint8_t> block = p.Codec().WriteLadderCellClip(rung, 0, 1, 1, 12);
    // Two rows of twelve columns make 24 cells. The 22 empty ones take their kind byte, the two
    // connectors a kind byte and their number: 8 + 22 + 4 = 34 bytes.
    EXPECT_EQ(block.size(), 8u + 22 * 1 + 2 * 2);
    EXPECT_EQ(block[7], 1); // a connector in the last column
    ClipCells cells;
    ASSERT_EQ(p.Codec().ReadLadderCellClip(block, cells), ClipResult::kPasted);
    // Cells are stored row after row, so row 0, cell 11 has index 11 and row 1, cell 0 has index 1
    // * 12 + 0 = 12.
    EXPECT_EQ(cells.cells[11].kind, ladder::CellKind::kConnectorOut);
    EXPECT_EQ(cells.cells[11].connector, 3);
    EXPECT_EQ(cells.cells[12].kind, ladder::CellKind::kConnectorInVertical);
    EXPECT_EQ(cells.cells[12].connector, 3);
}

TEST(ClipCodecTest, DamagedCellBlocksAreRefused)
{
    LadderProject p({"LD X0", "OUT Y0", "END"});
    const std::vector<std::uint8_t> good = p.Codec().WriteLadderCellClip(p.Block(0), 0, 0, 1, 12);
    for (std::size_t size = 0; size < good.size(); ++size) {
        ClipCells cells;
        // 99 is a marker no valid rectangle can have. Finding it again shows that a refused read
        // leaves the caller's object untouched, not merely empty.
        cells.rows = 99;
        EXPECT_EQ(p.Codec().ReadLadderCellClip(std::span(good).first(size), cells), ClipResult::kInvalid)
            << size;
        EXPECT_EQ(cells.rows, 99) << size;
    }
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    // The head has the block kind at 4, rows at 5 and columns at 6; the first cell's kind is at 8.
    // A rectangle has at most 48 rows and 13 columns, the label plus twelve cells, so 49 and 14
    // are each one too many. 48 rows is a legal count, refused here because the block has the
    // cells of one row.
    const std::vector<Case> cases = {
        {"lines, not cells", [](auto& b) { b[4] = LadderClipKind::kLines; }},
        {"no rows", [](auto& b) { b[5] = 0; }},
        {"49 rows", [](auto& b) { b[5] = 49; }},
        {"14 columns", [](auto& b) { b[6] = 14; }},
        {"unknown cell kind", [](auto& b) { b[8] = 11; }},
        {"more cells than the block holds", [](auto& b) { b[5] = 48; }},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> block = good;
        c.damage(block);
        ClipCells cells;
        EXPECT_EQ(p.Codec().ReadLadderCellClip(block, cells), ClipResult::kInvalid) << c.name;
        EXPECT_TRUE(cells.cells.empty()) << c.name;
    }
}

// A rectangle from elsewhere must have the shape of ladder cells: pasted, a
// stray continuation cell would take the line of whatever stands left of
// the paste column.
TEST(ClipCodecTest, CellRectanglesOfAWrongShapeAreRefused)
{
    // "LD= D0 K5" spans three cells: the element and two continuations.
    LadderProject p({"LD= D0 K5", "OUT Y0", "END"});
    const RungBlock& rung = p.Block(0);
    // The cases below cut the element at fixed columns, so its second cell has to be a
    // continuation for them to mean what their names say.
    ASSERT_EQ(rung.Cell(0, 1).kind, ladder::CellKind::kContinuation);
    ClipCells whole;
    // The whole rung is accepted first. The refusals that follow are then due to the shape and not
    // to the instruction.
    ASSERT_EQ(p.Codec().ReadLadderCellClip(p.Codec().WriteLadderCellClip(rung, 0, 0, 1, 12), whole),
              ClipResult::kPasted);

    RungBlock noLadderForm;
    InsLine mps;
    ASSERT_EQ(p.sys.ParseInsLine("MPS", mps, true), inssys::LineResult::kParsed);
    // The rung takes its own copy of the line, and the cell points to that copy.
    noLadderForm.Cell(0, 0) = LadderCell(ladder::CellKind::kElement, noLadderForm.AddLineCopy(mps), 0);
    RungBlock shortElement;
    // These cells borrow the line of the real rung, which lives to the end of the test. One
    // continuation follows where the instruction needs two.
    shortElement.Cell(0, 0) = LadderCell(ladder::CellKind::kElement, rung.Cell(0, 0).line, 0);
    shortElement.Cell(0, 1) = LadderCell(ladder::CellKind::kContinuation, rung.Cell(0, 0).line, 0);
    RungBlock longElement;
    // Cells 0 to 2 are copied as they are and cell 3 repeats cell 1, which gives the element three
    // continuations, one more than it spans.
    for (std::uint8_t i = 0; i < 4; ++i)
        longElement.Cell(0, i) = rung.Cell(0, i == 3 ? 1 : i);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> block;
    };
    // The writer encodes these shapes without complaint; judging them is the reader's part.
    // Columns 1 to 2 keep the element and one of its two continuations, while columns 2 to 12
    // begin just after the element.
    const std::vector<Case> cases = {
        {"a leading continuation cell", p.Codec().WriteLadderCellClip(rung, 0, 0, 2, 12)},
        {"an element cut by the rectangle", p.Codec().WriteLadderCellClip(rung, 0, 0, 1, 2)},
        {"an element with one continuation too few", p.Codec().WriteLadderCellClip(shortElement, 0, 0, 1, 4)},
        {"an element with one continuation too many", p.Codec().WriteLadderCellClip(longElement, 0, 0, 1, 5)},
        {"a continuation in the next row", p.Codec().WriteLadderCellClip(rung, 0, 1, 2, 2)},
        {"a line without a ladder form", p.Codec().WriteLadderCellClip(noLadderForm, 0, 0, 1, 1)},
    };
    for (const Case& c : cases) {
        ClipCells cells;
        cells.rows = 99;
        EXPECT_EQ(p.Codec().ReadLadderCellClip(c.block, cells), ClipResult::kInvalid) << c.name;
        EXPECT_EQ(cells.rows, 99) << c.name;
    }
}

// Offset of the first operand kind of the record that starts at `at`: past
// the instruction index and class and the three counted texts.
std::size_t FirstOperandKindAt(const std::vector<std::uint8_t>& block, std::size_t at)
{
    // Each counted text is a 16-bit length followed by that many bytes, NUL included. For "LD X000
    // " starting at 8: 12, then 12 + 2 + 9 = 23, then 26, then 29.
    at += 4;
    for (int text = 0; text < 3; ++text)
        at += 2 + U16At(block, at);
    return at;
}

TEST(ClipCodecTest, ARecordWhoseNeededOperandHasNoKindRefusesTheWholeBlock)
{
    // A line without the operand its instruction needs would be pasted as an
    // incomplete line ("LD ") that no later save can encode.
    LadderProject p({"LD X0", "OUT Y0", "END"});
    const ClipCodec codec = p.Codec();
    // 0xFFFF is what the writer stores for an unused operand, so the value is valid in itself. It
    // is wrong just because this instruction needs the operand.
    const auto noKind = [](std::vector<std::uint8_t>& b, std::size_t kindAt) {
        b[kindAt] = 0xFF, b[kindAt + 1] = 0xFF;
    };
    // The element count is the byte right after the 16-bit kind. The kind stays valid here, so
    // checking the kind alone would not catch this damage.
    const auto noElements = [](std::vector<std::uint8_t>& b, std::size_t kindAt) { b[kindAt + 2] = 0; };
    using Damage = std::function<void(std::vector<std::uint8_t>&, std::size_t)>;
    for (const auto& [what, damage] : {std::pair<const char*, Damage>{"no operand kind", noKind},
                                       std::pair<const char*, Damage>{"no operand elements", noElements}}) {
        // The second record (OUT Y0) of the instruction-list and the ladder
        // line blocks.
        for (const bool ladder : {false, true}) {
            std::vector<std::uint8_t> block =
                ladder ? codec.WriteLadderInsClip(2, 0) : codec.WriteInsListClip(2, 0);
            // The first line's block ends where the second record starts.
            const std::size_t secondRecord =
                ladder ? codec.GetLadderInsClipSize(1, 0) : codec.GetInsListClipSize(1, 0);
            const std::size_t kindAt = FirstOperandKindAt(block, secondRecord);
            // Shows that the computed offset really points at the operand kind of OUT Y0. For the
            // list form the second record starts at 8 + 218 + 13 = 239, for the ladder form at
            // 240.
            ASSERT_EQ(U16At(block, kindAt), p.program->GetLine(1)->opKinds[0]);
            damage(block, kindAt);
            std::vector<std::unique_ptr<InsLine>> lines;
            const std::uint8_t result =
                ladder ? codec.ReadLadderInsClip(block, lines) : codec.ReadInsListClip(block, lines);
            EXPECT_EQ(result, ClipResult::kInvalid) << what << (ladder ? ", ladder lines" : ", list lines");
            // The first record is intact, yet its line must not be handed over either: the block
            // is taken whole or not at all.
            EXPECT_TRUE(lines.empty()) << what;
        }
        // The element cell of the ladder's cell block: its kind byte, then
        // its record.
        std::vector<std::uint8_t> cellsBlock = codec.WriteLadderCellClip(p.Block(0), 0, 0, 1, 12);
        ASSERT_TRUE(ladder::IsElementStart(cellsBlock[ClipCodec::kLadderCellsHeadBytes]));
        // One byte past the head skips the cell's kind; from there the record is laid out as in
        // the line blocks.
        const std::size_t kindAt = FirstOperandKindAt(cellsBlock, ClipCodec::kLadderCellsHeadBytes + 1);
        ASSERT_EQ(U16At(cellsBlock, kindAt), p.program->GetLine(0)->opKinds[0]);
        damage(cellsBlock, kindAt);
        ClipCells cells;
        EXPECT_EQ(codec.ReadLadderCellClip(cellsBlock, cells), ClipResult::kInvalid) << what << ", cells";
        EXPECT_TRUE(cells.cells.empty()) << what;
    }
}

TEST(ClipCodecTest, RangesOutsideTheProgramAreProgrammingErrors)
{
    LadderProject p({"LD X0", "OUT Y0", "END"});
    // A bad range from the caller throws, unlike a bad block, which gives a result code. The size
    // methods check as the writers do. The four limits are: four lines of a three-line program, a
    // first line just past the end, row 48 where rows run from 0 to 47, and column 13 where
    // columns run from 0 to 12.
    EXPECT_THROW(p.Codec().WriteInsListClip(4, 0), std::out_of_range);
    EXPECT_THROW(p.Codec().GetLadderInsClipSize(1, 3), std::out_of_range);
    EXPECT_THROW(p.Codec().WriteLadderCellClip(p.Block(0), 0, 48, 1, 12), std::out_of_range);
    EXPECT_THROW(p.Codec().GetLadderCellClipSize(p.Block(0), 0, 0, 2, 13), std::out_of_range);
}

} // namespace

} // namespace model
