// The instruction list: insertion and deletion with step bookkeeping, NOP
// removal, step and line lookups, ladder cell counts, reset and new program.

#include "model/UserPro.h"
#include "model/InsSys.h"
#include "model/tests/TestInsSys.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace model {

namespace {

// A document that records what the program asked of it.
class FakeHost : public UserProHost {
public:
    // Counts its resets, so a test can tell that a reset of the program reached the print engine
    // exactly once.
    struct Print : PrintEngineLink {
        void Reset() override { ++resets; }
        int resets = 0;
    };

    void InitLadderModel() override { calls += "ladder;"; }
    void InitCommentTable() override { calls += "comments;"; }
    void ClearCommentTable() override { calls += "clear-comments;"; }
    void InitUndoBuffer() override { calls += "undo;"; }
    PrintEngineLink* GetPrintEngine() override { return &print; }
    void SetModelReady(bool ready) override { calls += ready ? "ready;" : "not-ready;"; }
    void RefreshProgramViews() override { calls += "refresh;"; }
    // Logs the call and then passes on what the base class answers, so the log shows where the
    // build falls between the two ready calls.
    BlocksResult BuildLadderBlocks(CUserPro& program) override
    {
        calls += "build;";
        return blocksFail ? BlocksResult::kNoBlock : UserProHost::BuildLadderBlocks(program);
    }

    // Log of the calls in the order they came, each closed by a semicolon. Tests clear it after
    // their setup, so a comparison covers just the operation under test, order included.
    std::string calls;
    Print print;
    bool blocksFail = false;
};

class UserProTest : public ::testing::Test {
protected:
    // ASSERT rather than EXPECT: without the database no text parses and no step size is known, so
    // the test body must not run.
    void SetUp() override { ASSERT_EQ(testdb::Load(sys), inssys::LoadResult::kLoaded); }

    std::unique_ptr<InsLine> Line(const std::string& text)
    {
        auto line = std::make_unique<InsLine>();
        // Results 0 and 4 both count as parsed here. The check is an EXPECT, so a text that fails
        // is reported by name and the line is still returned.
        const std::uint8_t r = sys.ParseInsLine(text, *line, true);
        EXPECT_TRUE(r == 0 || r == 4) << text;
        return line;
    }
    std::vector<std::unique_ptr<InsLine>> Lines(std::initializer_list<const char*> texts)
    {
        std::vector<std::unique_ptr<InsLine>> lines;
        for (const char* t : texts) {
            lines.push_back(Line(t));
        }
        return lines;
    }
    // A program from texts, END appended.
    void Fill(std::initializer_list<const char*> texts)
    {
        // With END added, n texts make n + 1 lines, and the counts the tests expect include it.
        // The lines go in at index 0, so a second Fill would put its program in front of the
        // first.
        auto lines = Lines(texts);
        lines.push_back(Line("END"));
        ASSERT_TRUE(pro.InsertLines(0, std::move(lines), false));
    }
    std::vector<std::uint16_t> Steps() const
    {
        // Collects the first step of each line, so one comparison covers the whole layout and a
        // shifted step shows up next to its neighbours.
        std::vector<std::uint16_t> steps;
        for (std::uint16_t i = 0; i < pro.GetLineCount(); ++i) {
            steps.push_back(pro.GetLineStep(i));
        }
        return steps;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (std::uint16_t i = 0; i < pro.GetLineCount(); ++i) {
            // The texts come back in the database's own form, not as typed: "LD X0" reads "LD X000
            // ", with a padded number and a trailing space. Each entry is dereferenced, so this
            // can't be used once lines have been freed.
            texts.push_back(sys.BuildLineText(*pro.GetLine(i)));
        }
        return texts;
    }

    // Must stand before the program, which is built on a reference to it: members are constructed
    // in the order of declaration and destroyed in reverse.
    InsSys sys;
    CUserPro pro{sys};
};

TEST_F(UserProTest, InsertedLinesTakeTheStepOfTheLineTheyPrecede)
{
    // LD 1, LDP 2, MOV 5, SET 1, OUT 1, LD 1, END 1: the line at step 10 is the SET.
    Fill({"LD X0", "LDP X1", "MOV K1 D0", "SET Y0", "OUT Y1", "LD X2"});
    ASSERT_EQ(Steps(), (std::vector<std::uint16_t>{0, 1, 3, 8, 9, 10, 11}));
    ASSERT_EQ(pro.GetUsedSteps(), 12);
    pro.SetBlockMark(5, 1);

    ASSERT_TRUE(pro.InsertLines(5, Lines({"AND X3", "ALT M0"}), false));
    // AND takes step 10, where LD X2 stood, and ALT takes 11 to 13. LD X2 and END move up by 1 + 3
    // = 4 steps, to 14 and 15, and the used steps grow from 12 to 16.
    EXPECT_EQ(Steps(), (std::vector<std::uint16_t>{0, 1, 3, 8, 9, 10, 11, 14, 15}));
    EXPECT_EQ(pro.GetUsedSteps(), 16);
    EXPECT_EQ(sys.BuildLineText(*pro.GetLine(5)), "AND X003 ");
    EXPECT_EQ(sys.BuildLineText(*pro.GetLine(6)), "ALT M0 ");
    EXPECT_EQ(pro.GetBlockMark(5), 0u); // new lines carry no mark
    EXPECT_EQ(pro.GetBlockMark(7), 1u); // the mark moved with its line
}

TEST_F(UserProTest, InsertRefusesABadIndexAndKeepsTheLines)
{
    Fill({"LD X0"});
    auto lines = Lines({"OUT Y0"});
    // The list holds two lines, so index 2 is the append position and 3 is already past it.
    EXPECT_FALSE(pro.InsertLines(3, std::move(lines), false));
    // std::move by itself moves nothing, and a refused insert must leave the vector and its lines
    // with the caller. The same vector is therefore used again for the insert that succeeds.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0], nullptr);
    EXPECT_EQ(pro.GetLineCount(), 2);
    EXPECT_TRUE(pro.InsertLines(2, std::move(lines), false)); // appending is allowed
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(Steps(), (std::vector<std::uint16_t>{0, 1, 2}));
}

TEST_F(UserProTest, InsertRefusesMoreThanTheLineTable)
{
    std::vector<std::unique_ptr<InsLine>> many;
    for (int i = 0; i < CUserPro::kMaxLines; ++i) {
        many.push_back(Line("NOP"));
    }
    // Fills the table to exactly its limit, which must still be accepted.
    ASSERT_TRUE(pro.InsertLines(0, std::move(many), false));
    EXPECT_EQ(pro.GetLineCount(), CUserPro::kMaxLines);
    // Index 0 is valid here, so the refusal can come from the full table alone.
    EXPECT_FALSE(pro.InsertLines(0, Lines({"NOP"}), false));
    EXPECT_EQ(pro.GetLineCount(), CUserPro::kMaxLines);
}

TEST_F(UserProTest, DeleteMovesLaterLinesAndTheirMarks)
{
    Fill({"LD X0", "MOV K1 D0", "OUT Y0", "LD X1", "OUT Y1"});
    pro.SetBlockMark(3, 1);
    ASSERT_TRUE(pro.DeleteLines(1, 2, false));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"LD X000 ", "LD X001 ", "OUT Y001 ", "END "}));
    EXPECT_EQ(Steps(), (std::vector<std::uint16_t>{0, 1, 2, 3}));
    EXPECT_EQ(pro.GetUsedSteps(), 4);
    EXPECT_EQ(pro.GetBlockMark(1), 1u);
    // Index 3 held the mark before the deletion and now belongs to END, so a mark left behind
    // would show here.
    EXPECT_EQ(pro.GetBlockMark(3), 0u);
    EXPECT_FALSE(pro.DeleteLines(3, 2, false));
    EXPECT_EQ(pro.GetLineCount(), 4);
}

TEST_F(UserProTest, RebuildFlagRebuildsTheLadder)
{
    FakeHost host;
    pro.Reset(&host);
    // Attaching the document logs calls of its own, which would otherwise mix with those of the
    // edits below.
    host.calls.clear();
    Fill({"LD X0"});
    // Fill passes false as the last argument, so the edit leaves the ladder alone even with a
    // document attached.
    EXPECT_EQ(host.calls, "");
    ASSERT_TRUE(pro.DeleteLines(0, 1, true));
    // The model is declared not ready before the build and ready after it, so nobody is told to
    // use a ladder that is half built.
    EXPECT_EQ(host.calls, "not-ready;build;ready;");
    host.calls.clear();
    ASSERT_TRUE(pro.InsertLines(0, Lines({"LD X1"}), true));
    EXPECT_EQ(host.calls, "not-ready;build;ready;");
}

TEST_F(UserProTest, LineFromStep)
{
    Fill({"LD X0", "OUT T1 K10", "LD X1"}); // steps 0, 1 (3 steps), 4, END at 5
    EXPECT_EQ(pro.LineFromStep(0), 0);
    EXPECT_EQ(pro.LineFromStep(1), 1);
    // OUT T1 K10 covers steps 1 to 3, so a step in the middle of an instruction belongs to the
    // line that starts before it.
    EXPECT_EQ(pro.LineFromStep(2), 1);
    EXPECT_EQ(pro.LineFromStep(3), 1);
    EXPECT_EQ(pro.LineFromStep(4), 2);
    EXPECT_EQ(pro.LineFromStep(5), 3);
    // END occupies step 5, the last one used; from step 6 on there is no line and the answer is
    // 0xFFFF.
    EXPECT_EQ(pro.LineFromStep(6), 0xFFFF);
}

TEST_F(UserProTest, StepRangeSnapsToWholeInstructions)
{
    Fill({"LD X0", "OUT T1 K10", "LD X1", "MOV K1 D0"}); // 0, 1, 4, 5 (5 steps), END at 10
    // start and end go in; the other four are the lines and the snapped steps that must come out.
    struct Case {
        std::uint16_t start, end;
        std::uint16_t firstLine, lastLine, startOut, endOut;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},
        {2, 2, 1, 1, 1, 3}, // inside OUT: start back to its first step, end to its last
        {1, 4, 1, 2, 1, 4},
        {2, 6, 1, 3, 1, 9}, // end inside MOV snaps forward to its last step
        {5, 5, 3, 3, 5, 9},
        {0, 10, 0, 4, 0, 10}, // END
        {4, 50, 2, 4, 4, 10}, // beyond the program: the last line and its last step
        {11, 60, 4, 4, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end));
        // The outputs start from a value that no case expects, so one left unwritten fails. start
        // and end are copied because the call overwrites them with the snapped steps.
        std::uint16_t first = 0xAAAA, last = 0xAAAA, start = c.start, end = c.end;
        pro.StepRangeToLines(first, last, start, end);
        EXPECT_EQ(first, c.firstLine);
        EXPECT_EQ(start, c.startOut);
        EXPECT_EQ(last, c.lastLine);
        EXPECT_EQ(end, c.endOut);
    }
}

TEST_F(UserProTest, DeleteNopsWithoutNopsChangesNothing)
{
    FakeHost host;
    pro.Reset(&host);
    Fill({"LD X0", "OUT Y0"});
    pro.SetBlockMark(0, 1);
    host.calls.clear();
    pro.DeleteNops();
    // An empty log means neither a rebuild nor a refresh: a program without NOPs costs the views
    // nothing.
    EXPECT_EQ(host.calls, "");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"LD X000 ", "OUT Y000 ", "END "}));
    EXPECT_EQ(Steps(), (std::vector<std::uint16_t>{0, 1, 2}));
    EXPECT_EQ(pro.GetUsedSteps(), 3);
    EXPECT_EQ(pro.GetBlockMark(0), 1u);
}

TEST_F(UserProTest, DeleteNopsCompactsStepsAndMarks)
{
    FakeHost host;
    pro.Reset(&host);
    Fill({"NOP", "LD X0", "NOP", "NOP", "OUT Y0", "NOP", "LD X1", "OUT Y1", "NOP"});
    // The mark sits on LD X1. Four of the five NOPs stand before it, so it has to end up at 6 - 4
    // = 2.
    pro.SetBlockMark(6, 1);
    host.calls.clear();
    pro.DeleteNops();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"LD X000 ", "OUT Y000 ", "LD X001 ", "OUT Y001 ", "END "}));
    EXPECT_EQ(Steps(), (std::vector<std::uint16_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(pro.GetUsedSteps(), 5);
    EXPECT_EQ(pro.GetBlockMark(2), 1u);
    // The views are refreshed last, when the ladder is built and ready again.
    EXPECT_EQ(host.calls, "not-ready;build;ready;refresh;");
}

TEST_F(UserProTest, CellCounts)
{
    auto contact = Line("LD X0");
    EXPECT_EQ(pro.GetCellCount(*contact), 1);
    // Octal numbers far beyond the element's range give long operand texts.
    contact->operands[0].numbers[0] = 07777777777;
    ASSERT_EQ(sys.GetOperandText(contact->operands[0]), "X7777777777"); // 11 characters
    // The sum is one mnemonic cell plus two for the long operand. A contact draws no mnemonic
    // cell, so the count below is one less.
    EXPECT_EQ(pro.SumCells(*contact), 3);
    EXPECT_EQ(pro.GetCellCount(*contact), 2);
    EXPECT_EQ(pro.GetOperandCells(*contact, 0), 2);
    // One digit fewer gives 10 characters, which still fit one cell; the limit lies between 10 and
    // 11.
    contact->operands[0].numbers[0] = 0777777777;
    ASSERT_EQ(sys.GetOperandText(contact->operands[0]), "X777777777"); // 10 characters
    EXPECT_EQ(pro.GetOperandCells(*contact, 0), 1);

    auto coil = Line("OUT Y0"); // a coil with one short operand takes one cell
    EXPECT_EQ(pro.SumCells(*coil), 2);
    EXPECT_EQ(pro.GetCellCount(*coil), 1);
    auto timer = Line("OUT T0 K100");
    // A timer coil shows both operands, T0 and K100, in a cell each.
    EXPECT_EQ(pro.GetCellCount(*timer), 2);

    auto box = Line("MOV K1 D0"); // the mnemonic takes a cell of its own
    EXPECT_EQ(pro.GetCellCount(*box), 3);
    auto stack = Line("MPS");
    EXPECT_FALSE(pro.HasLadderElement(*stack));
    EXPECT_EQ(pro.GetCellCount(*stack), 0);
    EXPECT_TRUE(pro.HasLadderElement(*box));
}

TEST_F(UserProTest, CopyLineIsDeep)
{
    auto from = Line("MOV K4Y0 D1Z2");
    from->SetBlockComment("block");
    from->SetOutputComment("output");
    InsLine to;
    CUserPro::CopyLine(to, *from);
    EXPECT_EQ(to, *from);
    // Changes the source after the copy. If the two lines shared operand or comment storage, the
    // copy would now read X and "changed".
    from->operands[0].elems[1] = static_cast<std::uint8_t>(sys.FindElemByName("X"));
    from->SetBlockComment("changed");
    EXPECT_EQ(sys.GetOperandElemName(to.operands[0], 1), "Y");
    EXPECT_EQ(to.BlockComment(), "block");
    EXPECT_EQ(to.OutputComment(), "output");
}

TEST_F(UserProTest, ResetTouchesTheDocumentOnlyWhenThereIsOne)
{
    Fill({"LD X0"});
    pro.SetEncryptFlag(1);
    pro.Reset(nullptr);
    // Without a document the flag keeps its 1; the reset with a host below puts it back to 0.
    EXPECT_EQ(pro.GetEncryptFlag(), 1);
    EXPECT_EQ(pro.GetDocument(), nullptr);

    FakeHost host;
    pro.Reset(&host);
    EXPECT_EQ(pro.GetDocument(), &host);
    EXPECT_EQ(pro.GetEncryptFlag(), 0);
    EXPECT_EQ(host.calls, "ladder;comments;undo;");
    EXPECT_EQ(host.print.resets, 1);
    EXPECT_EQ(pro.GetLineCount(), 2); // lines are not touched

    // A later reset without an active document drops the old one.
    pro.SetEncryptFlag(1);
    host.calls.clear();
    pro.Reset(nullptr);
    EXPECT_EQ(pro.GetDocument(), nullptr);
    EXPECT_EQ(pro.GetEncryptFlag(), 1);
    EXPECT_EQ(host.calls, "");
    EXPECT_EQ(host.print.resets, 1);
}

TEST_F(UserProTest, NewProgramIsOneEndLine)
{
    FakeHost host;
    pro.Reset(&host);
    Fill({"LD X0", "OUT Y0"});
    // All zero at first, so the 0xFF bytes checked at the end can only have been written by
    // NewProgram.
    std::vector<std::uint8_t> image(CUserPro::kImageSize, 0x00);
    image[9] = 0x0F; // capacity 4000
    image[10] = 0xA0;
    host.calls.clear();
    // Works on the caller's image: it writes the END record there, and the capacity is read from
    // bytes 9 and 10, high byte first: 0x0FA0 = 15 * 256 + 160 = 4000.
    EXPECT_EQ(pro.NewProgram(image), DecodeResult::kDecoded);
    ASSERT_EQ(pro.GetLineCount(), 1);
    EXPECT_EQ(sys.BuildLineText(*pro.GetLine(0)), "END ");
    EXPECT_EQ(pro.GetLineStep(0), 0);
    EXPECT_EQ(pro.GetUsedSteps(), 1);
    EXPECT_EQ(pro.GetCapacity(), 4000);
    EXPECT_EQ(host.calls, "clear-comments;not-ready;build;ready;");
    // The first record is END and 0xFF elsewhere.
    EXPECT_EQ(image[32], 0x00);
    EXPECT_EQ(image[33], 0x1D);
    for (std::size_t i = 34; i < 64; ++i) {
        EXPECT_EQ(image[i], 0xFF);
    }
}

TEST_F(UserProTest, CapacityTakesOnlyTheFourSizes)
{
    for (std::uint16_t good : {2000, 4000, 8000, 16000}) {
        EXPECT_TRUE(pro.SetCapacity(good));
        EXPECT_EQ(pro.GetCapacity(), good);
    }
    for (std::uint16_t bad : {0, 1999, 3000, 16001, 65535}) {
        EXPECT_FALSE(pro.SetCapacity(bad));
        // 16000 is the last size accepted above, so each refused size must leave it untouched.
        EXPECT_EQ(pro.GetCapacity(), 16000);
    }
}

TEST_F(UserProTest, FreeLinesLeavesEmptyEntries)
{
    Fill({"LD X0", "OUT Y0"});
    pro.FreeLines(0, 1);
    EXPECT_EQ(pro.GetLineCount(), 3);
    EXPECT_EQ(pro.GetLine(0), nullptr);
    EXPECT_EQ(pro.GetLine(1), nullptr);
    EXPECT_NE(pro.GetLine(2), nullptr);
    pro.FreeAllLines();
    EXPECT_EQ(pro.GetLine(2), nullptr);
}

TEST_F(UserProTest, LineIndexesBeyondTheListAreProgrammingErrors)
{
    Fill({"LD X0"}); // LD X0, END
    EXPECT_THROW(pro.GetLine(2), std::out_of_range);
    EXPECT_THROW(pro.GetLineStep(2), std::out_of_range);
    EXPECT_THROW(pro.GetBlockMark(kNone), std::out_of_range);
    EXPECT_THROW(pro.SetBlockMark(2, 1), std::out_of_range);
    EXPECT_THROW(pro.FreeLines(1, 2), std::out_of_range);
    EXPECT_NE(pro.GetLine(1), nullptr); // nothing was freed by the refused call
    EXPECT_EQ(pro.GetLineSteps(2), 0);  // a query with a documented answer
}

// The step bookkeeping and the cell counts on the shipped database, whose
// contacts and coils take 2 steps, timer coils and 16-bit moves 5, 32-bit
// moves 7 and NOP, MPS and END 1.
TEST(GeneratedDatabaseUserProTest, StepsAndCellsOfTheShippedInstructions)
{
    InsSys sys;
    sys.SetProgramDir(LADIX_PROGRAM_DIR);
    ASSERT_EQ(sys.Load(1, 10), inssys::LoadResult::kLoaded);
    // Unlike Fill this appends no END, so a test that needs one lists it itself.
    const auto lines = [&sys](std::initializer_list<const char*> texts) {
        std::vector<std::unique_ptr<InsLine>> out;
        for (const char* t : texts) {
            out.push_back(std::make_unique<InsLine>());
            const std::uint8_t r = sys.ParseInsLine(t, *out.back(), true);
            EXPECT_TRUE(r == 0 || r == 4) << t;
        }
        return out;
    };
    CUserPro pro(sys);
    const auto steps = [&pro] {
        std::vector<std::uint16_t> s;
        for (std::uint16_t i = 0; i < pro.GetLineCount(); ++i) {
            s.push_back(pro.GetLineStep(i));
        }
        return s;
    };
    ASSERT_TRUE(pro.InsertLines(0, lines({"LD X0", "OUT T5 K100", "NOP", "MOV K1 D0", "NOP", "END"}), false));
    // LD ends at 2, the timer coil at 2 + 5 = 7, the NOP at 8, MOV at 13 and the second NOP at 14,
    // where END takes the last of the 15 steps.
    EXPECT_EQ(steps(), (std::vector<std::uint16_t>{0, 2, 7, 8, 13, 14}));
    EXPECT_EQ(pro.GetUsedSteps(), 15);

    const std::pair<std::uint16_t, std::uint16_t> lineOf[] = {
        {0, 0}, {1, 0}, {2, 1}, {6, 1}, {7, 2}, {8, 3}, {12, 3}, {13, 4}, {14, 5}, {15, 0xFFFF}};
    for (const auto& [step, line] : lineOf) {
        EXPECT_EQ(pro.LineFromStep(step), line) << step;
    }
    std::uint16_t first = 0, last = 0, start = 3, end = 9;
    pro.StepRangeToLines(first, last, start, end);
    EXPECT_EQ((std::vector<std::uint16_t>{first, last, start, end}),
              (std::vector<std::uint16_t>{1, 3, 2, 12}));

    pro.DeleteNops();
    // MOV loses the one NOP before it, 8 to 7, and END loses both, 14 to 12.
    EXPECT_EQ(steps(), (std::vector<std::uint16_t>{0, 2, 7, 12}));
    EXPECT_EQ(pro.GetUsedSteps(), 13);
    ASSERT_TRUE(pro.InsertLines(2, lines({"DMOV K1 D0", "MPS"}), false));
    // DMOV takes 7 to 13 and MPS 14, so MOV and END move up by 8 steps and the total goes from 13
    // to 21.
    EXPECT_EQ(steps(), (std::vector<std::uint16_t>{0, 2, 7, 14, 15, 20}));
    EXPECT_EQ(pro.GetUsedSteps(), 21);
    ASSERT_TRUE(pro.DeleteLines(1, 1, false));
    // Without the timer coil all that follows moves down by 5 steps, and 21 becomes 16.
    EXPECT_EQ(steps(), (std::vector<std::uint16_t>{0, 2, 9, 10, 15}));
    EXPECT_EQ(pro.GetUsedSteps(), 16);

    // Cells: contacts, coils and labels show their operands only, boxes and
    // comparison contacts a mnemonic cell as well; an operand text of 11
    // characters or more takes two cells.
    struct Cells {
        const char* text;
        std::uint8_t sum;
        std::uint8_t cells;
    };
    // K1000000000 has 11 characters and takes two cells, so its DMOV needs 1 + 2 + 1 = 4. K4M10Z1
    // has 7 and stays in one.
    const Cells cases[] = {
        {"LD X0", 2, 1},
        {"OUT Y0", 2, 1},
        {"OUT T5 K100", 3, 2},
        {"P5", 2, 1},
        {"MOV K-1 D100", 3, 3},
        {"LD= H10 K2M0", 3, 3},
        {"MPS", 0, 0},
        {"ANB", 0, 0},
        {"DMOV K1000000000 D0", 4, 4},
        {"MOV K4M10Z1 D100Z3", 3, 3},
    };
    for (const Cells& c : cases) {
        const auto line = lines({c.text});
        EXPECT_EQ(pro.SumCells(*line[0]), c.sum) << c.text;
        EXPECT_EQ(pro.GetCellCount(*line[0]), c.cells) << c.text;
    }
}

} // namespace

} // namespace model
