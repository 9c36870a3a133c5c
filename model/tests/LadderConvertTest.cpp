// Converting pending edit blocks back into instruction lines: the round trip
// from lines through the rebuilt ladder and back, the conversion errors with
// their texts, the capacity check and the commit.

#include "model/CommandStateTable.h"
#include "model/LadderConvertTexts.h"
#include "model/LadderRebuild.h"
#include "model/RungConverter.h"

#include "model/tests/LadderTestProgram.h"
#include "platform/GbkText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace model {

namespace {

using Picture = std::vector<std::string>;
using Lines = std::vector<std::string>;
namespace Result = ladder::ConvertResult;
namespace CellKind = ladder::CellKind;

// The document's side of the program: a rebuild lands in the ladder model.
class RebuildingHost : public UserProHost {
public:
    // Keeps a reference, so the model has to outlive this host.
    explicit RebuildingHost(CLadderModel& model) : model_(model) {}
    BlocksResult BuildLadderBlocks(CUserPro& program) override
    {
        // Counted before the build, so a rebuild that fails would count as well.
        ++rebuilds;
        LadderRebuild rebuild(program);
        return rebuild.BuildBlocks(model_);
    }
    // The error tests expect exactly 1 here, the rebuild done by Load: a refused conversion must
    // not rebuild the ladder.
    int rebuilds = 0;

private:
    CLadderModel& model_;
};

// Wires one program to one ladder model in both directions. The model reaches the program through
// host_, and the program's rebuilds reach the model through proHost_. Tests fill the program with
// Load, put blocks under edit, call Convert and then compare Texts and Pictures with what they
// were before.
class LadderConvertTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT, because the steps below use the program that has to be loaded first.
        ASSERT_TRUE(program_.Loaded());
        host_.program = &program_.Program();
        host_.editable = &program_.Program();
        model_.Reset(&host_);
        program_.Program().Reset(&proHost_);
        ASSERT_TRUE(program_.Program().SetCapacity(16000));
    }

    // Append puts lines into the program only; the rebuild after it is what gives model_ the
    // blocks that the tests open and picture.
    void Load(const Lines& texts)
    {
        program_.Append(texts);
        program_.Program().RebuildLadder();
    }

    // The program's lines as text, in the form BuildLineText gives them: "LD X0" reads back as "LD
    // X000", so expected lists are written with padded X and Y numbers.
    Lines Texts() const
    {
        Lines texts;
        const CUserPro& program = program_.Program();
        for (std::uint16_t i = 0; i < program.GetLineCount(); ++i) {
            std::string text = program_.Sys().BuildLineText(*program.GetLine(i));
            // Without the trim an instruction with no operand would not compare equal to plain
            // "MPS" or "END".
            while (!text.empty() && text.back() == ' ') {
                text.pop_back();
            }
            texts.push_back(text);
        }
        return texts;
    }

    // One picture per block, the block of the END line included, so equal lists mean the same
    // blocks in the same order with the same cells.
    std::vector<Picture> Pictures() const
    {
        std::vector<Picture> pictures;
        for (std::uint16_t b = 0; b < model_.GetBlockCount(); ++b) {
            pictures.push_back(LadderPicture(program_.Sys(), model_.GetBlock(b)));
        }
        return pictures;
    }

    // Opens every block for edit unchanged, at most eight at a time, and
    // converts each batch. False when a conversion fails.
    ::testing::AssertionResult ConvertEveryBlock()
    {
        std::uint16_t next = 0;
        while (next < model_.GetBlockCount()) {
            // The last batch is cut at the block count. With 301 blocks and eight to a batch, the
            // batches start at 0, 8, 16 and so on, and the last one holds blocks 296 to 300.
            const std::uint16_t batchEnd =
                static_cast<std::uint16_t>(std::min<int>(next + ladder::kMaxPending, model_.GetBlockCount()));
            for (std::uint16_t b = next; b < batchEnd; ++b) {
                // Each block is opened as a range of its own, so a batch fills one pending place
                // per block.
                if (!model_.OpenEditBlock(b, b)) {
                    return ::testing::AssertionFailure() << "block " << b << " does not open";
                }
            }
            std::uint16_t row = 0;
            std::uint16_t column = 0;
            // One call converts the whole batch; row and column matter only for the failure
            // message.
            const std::uint16_t code = model_.Convert(row, column);
            if (code != Result::kConverted) {
                return ::testing::AssertionFailure() << "blocks " << next << ".." << batchEnd - 1 << " give "
                                                     << code << " at row " << row << " column " << column;
            }
            // The old index still fits after the rebuild only because unchanged blocks come back
            // as the same number of blocks. A conversion that split or merged one would make the
            // next batch skip or repeat blocks.
            next = batchEnd;
        }
        return ::testing::AssertionSuccess();
    }

    // Converts one pending block made from a text picture; the code and the
    // cell it names.
    std::uint16_t ConvertPicture(const Picture& rows, std::uint16_t& row, std::uint16_t& column);

    // Members are built in this order and destroyed in reverse, so model_ exists before proHost_
    // binds to it and is still there when proHost_ goes.
    LadderTestProgram program_;
    CLadderModel model_;
    FakeLadderHost host_;
    RebuildingHost proHost_{model_};
};

// A pending block drawn as a text picture (tokens as LadderPicture writes
// them); element texts are parsed into lines the block owns.
RungBlock DrawBlock(const InsSys& sys, const Picture& rows)
{
    // Each row has thirteen tokens, the label and twelve cells. A token's leading bar is taken off
    // first and remembered, then the rest picks the cell kind.
    RungBlock block;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string& text = rows[r];
        std::vector<std::string> tokens;
        for (std::size_t at = 0; at < text.size();) {
            if (text[at] == ' ') {
                ++at;
                continue;
            }
            // A bracketed element holds spaces, so it runs to its closing bracket, with or without
            // a bar in front; other tokens run to the next space.
            std::size_t end = text.find(text[at] == '[' || text.compare(at, 2, "|[") == 0 ? ']' : ' ', at);
            // The closing bracket belongs to the token, the space does not. In ". [LD X000] -" the
            // element starts at 2, its bracket is found at 10, end becomes 11 and the token has
            // nine characters. A token at the end of the row finds no space and stops at the
            // text's size.
            end = end == std::string::npos ? text.size() : end + (text[end] == ']' ? 1 : 0);
            tokens.push_back(text.substr(at, end - at));
            at = end;
        }
        // An ASSERT cannot be used in a function that returns a value, so a wrong count is only
        // reported, and the k < 13 below keeps surplus tokens out of the block.
        EXPECT_EQ(tokens.size(), 13U) << text;
        const auto row = static_cast<std::uint8_t>(r);
        for (std::size_t k = 0; k < tokens.size() && k < 13; ++k) {
            // Token 0 goes to the label cell and token k to cell k - 1, so the last token, 12,
            // lands in cell 11.
            LadderCell& cell =
                k == 0 ? block.LabelCell(row) : block.Cell(row, static_cast<std::uint8_t>(k - 1));
            std::string token = tokens[k];
            // A bar standing alone is a cell kind of its own, hence the size check; only a bar
            // followed by more is a mark on another kind.
            const bool mark = token.size() > 1 && token[0] == '|';
            if (mark) {
                token.erase(0, 1);
            }
            if (token == ".") {
                // "|." and "|" both end up as kVertical.
                cell.kind = mark ? CellKind::kVertical : CellKind::kEmpty;
            } else if (token == "|") {
                cell.kind = CellKind::kVertical;
            } else if (token == "-") {
                cell.kind = mark ? CellKind::kLineVertical : CellKind::kLine;
            } else if (token == "~") {
                cell.kind = CellKind::kContinuation;
                // The cell to the left of token k is k - 2, one less than its own k - 1. Several
                // "~" in a row hand the same line on, so an element and its continuations share
                // one line. A "~" needs a cell before it and cannot be token 0 or 1.
                cell.line = block.Cell(row, static_cast<std::uint8_t>(k - 2)).line;
            } else if (token[0] == '[') {
                auto line = std::make_unique<InsLine>();
                // The brackets are cut off before parsing: first character skipped, length
                // shortened by two.
                const std::uint8_t parsed = sys.ParseInsLine(token.substr(1, token.size() - 2), *line, true);
                EXPECT_TRUE(parsed == 0 || parsed == 4) << token;
                cell.kind = mark ? CellKind::kElementVertical : CellKind::kElement;
                // Ownership passes to the block here; the cell only keeps what AdoptLine returns.
                cell.line = block.AdoptLine(std::move(line));
            } else if (token[0] == '>') {
                cell.kind = mark ? CellKind::kConnectorOutVertical : CellKind::kConnectorOut;
                // The number stands behind the arrow for an outgoing connector, ">0", and before
                // it for an incoming one, "0>".
                cell.connector = static_cast<std::uint8_t>(std::stoi(token.substr(1)));
            } else {
                cell.kind = mark ? CellKind::kConnectorInVertical : CellKind::kConnectorIn;
                // std::stoi stops at the ">" and yields the number. A token that fits no other
                // form also lands here and makes it throw.
                cell.connector = static_cast<std::uint8_t>(std::stoi(token));
            }
        }
    }
    block.rowCount = static_cast<std::uint8_t>(rows.size());
    return block;
}

// Loads three blocks of one row each, puts the drawn block in the place of the middle one and
// converts. Row r of the picture therefore shows up as display row 1 + r, and the label column
// counts as 0, so a token's index is its column.
std::uint16_t LadderConvertTest::ConvertPicture(const Picture& rows, std::uint16_t& row,
                                                std::uint16_t& column)
{
    // The picture replaces the second block of a three-block program.
    Load({"LD X0", "OUT Y0", "LD X1", "OUT Y1", "END"});
    RungBlock block = DrawBlock(program_.Sys(), rows);
    // The pending block carries the range 1 to 1 and the start step of the block it replaces,
    // which is how the conversion knows which lines to take out.
    const RungBlock& old = model_.GetBlock(1);
    EXPECT_TRUE(model_.AddEditBlock(block, 1, 1, old.startStep, ""));
    // The local block is given up as soon as it is added; from here on the tests look at the
    // model's pending block.
    CLadderModel::FreeBlock(block);
    return model_.Convert(row, column);
}

// --- round trip -------------------------------------------------------------------

struct RoundTripCase {
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores
    // and must be unique within its suite.
    const char* name;
    // Without the END line, which the tests append.
    Lines lines;
};

// Lets the test framework print a case by its name. It is found by argument lookup and so has to
// stay in the namespace of RoundTripCase.
std::ostream& operator<<(std::ostream& out, const RoundTripCase& c)
{
    return out << c.name;
}

Lines Chain(const std::string& head, int count)
{
    // LD X0 then count ANDs of distinct inputs.
    Lines lines{head};
    for (int i = 1; i <= count; ++i) {
        // Numbers skip the digits 8 and 9: i = 7 gives X7, i = 8 gives X10 and i = 30 gives X36.
        // That holds up to i = 63, which gives X77. Starting at 1 leaves X0 to the head.
        lines.push_back("AND X" + std::to_string((i / 8) * 10 + i % 8));
    }
    return lines;
}

// Appends the parts in order, which lets a case put a long Chain in front of a few hand-written
// lines.
Lines Join(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Takes rungs already in the form the conversion writes, so the lines must come back text for text
// and not just draw alike.
class CanonicalRoundTrip : public LadderConvertTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(CanonicalRoundTrip, GivesTheSameLinesBack)
{
    Lines lines = GetParam().lines;
    lines.push_back("END");
    Load(lines);
    // Taken from the program and not from the parameter, whose short "LD X0" would never equal the
    // "LD X000" read back.
    const Lines before = Texts();
    const std::vector<Picture> pictures = Pictures();
    for (std::uint16_t b = 0; b < model_.GetBlockCount(); ++b) {
        // A block in another state would not show that the conversion reads a properly drawn rung,
        // so the test stops before converting.
        ASSERT_EQ(model_.GetBlock(b).state, ladder::BlockState::kNormal) << "block " << b;
    }
    ASSERT_TRUE(ConvertEveryBlock());
    EXPECT_EQ(Texts(), before);
    // The pictures come from the rebuild after the commit, so they also show that the model
    // follows the new lines.
    EXPECT_EQ(Pictures(), pictures);
    EXPECT_EQ(model_.GetPendingCount(), 0);
    EXPECT_TRUE(host_.converted);
}

// The last five cases are about width. A row has twelve cells: Chain("LD X0", 30) with its 31
// contacts has to be cut by connectors, and Chain("LD X0", 9) fills ten cells, which puts the
// comparison or the parallel block behind it right at the cut.
INSTANTIATE_TEST_SUITE_P(
    Constructs, CanonicalRoundTrip,
    ::testing::Values(
        RoundTripCase{"Series", {"LD X0", "AND X1", "ANI X2", "OUT Y0"}},
        RoundTripCase{"ParallelContacts", {"LD X0", "OR X1", "OR X2", "AND X3", "OUT Y0"}},
        RoundTripCase{"ParallelAfterSeries", {"LD X0", "AND X1", "OR X2", "OUT Y0"}},
        RoundTripCase{"TwoParallelPairsInSeries", {"LD X0", "OR X1", "LD X2", "OR X3", "ANB", "OUT Y0"}},
        RoundTripCase{"ParallelSeriesRuns", {"LD X0", "AND X1", "LD X2", "AND X3", "ORB", "OUT Y0"}},
        RoundTripCase{"ParallelPairInSeriesWithTheLoad", {"LD X0", "LD X1", "OR X2", "ANB", "OUT Y0"}},
        RoundTripCase{"SeriesBlockHoldingAParallelBlock",
                      {"LD X0", "OR X1", "LD X2", "AND X3", "LD X4", "AND X5", "ORB", "ANB", "OUT Y0"}},
        RoundTripCase{
            "StackReadAndPop",
            {"LD X0", "MPS", "AND X1", "OUT Y0", "MRD", "AND X2", "OUT Y1", "MPP", "AND X3", "OUT Y2"}},
        RoundTripCase{"StackTwoLevels",
                      {"LD X0", "MPS", "AND X1", "MPS", "AND X2", "OUT Y0", "MPP", "AND X3", "OUT Y1", "MPP",
                       "AND X4", "OUT Y2"}},
        RoundTripCase{"StackThreeLevels",
                      {"LD X0", "MPS", "AND X1", "MPS", "AND X2", "MPS", "AND X3", "OUT Y0", "MPP", "AND X4",
                       "OUT Y1", "MPP", "AND X5", "OUT Y2", "MPP", "AND X6", "OUT Y3"}},
        RoundTripCase{"OutputsHangingBelowEachOther", {"LD X0", "OUT Y0", "OUT Y1", "OUT Y2"}},
        RoundTripCase{"ComparisonsInContactPosition", {"LD= D0 K5", "AND= D1 K2", "OR= D2 K7", "OUT Y0"}},
        RoundTripCase{"MultiCellElements", {"LD X3", "OUT T0 K10", "LD X4", "MOV K10 D0"}},
        RoundTripCase{"Inverted", {"LD X0", "INV", "OUT Y0"}},
        RoundTripCase{"Labels", {"P0", "LD X0", "OUT Y0", "P1", "SRET", "LD X1", "OUT Y1"}},
        RoundTripCase{"StandaloneOutputs", {"LD X0", "OUT Y0", "FEND", "MCR N0"}},
        RoundTripCase{"WiderThanAPage", Join({Chain("LD X0", 30), {"OUT Y0"}})},
        RoundTripCase{"WideParallelWiderThanAPage",
                      Join({Chain("LD X0", 14), {"LD X40", "OR X41", "ANB", "OUT Y0"}})},
        RoundTripCase{"ComparisonAtTheCut", Join({Chain("LD X0", 9), {"AND= D0 K5", "OUT Y0"}})},
        RoundTripCase{"StackAtTheCut", Join({Chain("LD X0", 10),
                                             {"MPS", "AND X50", "OUT Y0", "MPP", "AND= D0 K5", "OUT Y1"}})},
        RoundTripCase{"MultiCellParallelAtTheCut",
                      Join({Chain("LD X0", 9), {"LD X20", "OR X21", "OR= D0 K5", "ANB", "OUT Y0"}})}),
    [](const ::testing::TestParamInfo<RoundTripCase>& param) { return std::string(param.param.name); });

} // namespace

} // namespace model

namespace model {

namespace {

// --- rungs the rebuild draws alike from more than one form -------------------------

// These lines and the lines the conversion gives draw the same ladder; the
// conversion writes one form of it. What stays equal is the ladder: the
// converted lines draw the very same blocks, and converting them again gives
// them back unchanged.
class OtherFormRoundTrip : public LadderConvertTest, public ::testing::WithParamInterface<RoundTripCase> {};

// Converts twice. The first pass may rewrite the lines but must leave the pictures alone; the
// second starts from the rewritten lines and must reproduce them exactly, or repeated conversions
// would keep changing the program.
TEST_P(OtherFormRoundTrip, KeepsTheLadderAndSettlesOnOneForm)
{
    Lines lines = GetParam().lines;
    lines.push_back("END");
    Load(lines);
    const std::vector<Picture> pictures = Pictures();
    ASSERT_TRUE(ConvertEveryBlock());
    EXPECT_EQ(Pictures(), pictures);
    const Lines converted = Texts();
    EXPECT_NE(converted, lines);
    ASSERT_TRUE(ConvertEveryBlock());
    EXPECT_EQ(Texts(), converted);
}

// In the first case both ORBs stand after the third run, where the conversion closes a branch with
// ORB before loading the next. In the second the push has only coils behind it and draws like two
// coils hanging below each other, which need no MPS or MPP.
INSTANTIATE_TEST_SUITE_P(
    Constructs, OtherFormRoundTrip,
    ::testing::Values(RoundTripCase{"BlocksJoinedFromTheRight",
                                    {"LD X0", "AND X1", "LD X2", "AND X3", "LD X4", "AND X5", "ORB", "ORB",
                                     "OUT Y0"}},
                      RoundTripCase{"PushWithoutContacts", {"LD X0", "MPS", "OUT Y0", "MPP", "OUT Y1"}}),
    [](const ::testing::TestParamInfo<RoundTripCase>& param) { return std::string(param.param.name); });

// --- errors ------------------------------------------------------------------------

struct ErrorCase {
    const char* name;
    // Written exactly as LadderPicture prints, with padded device numbers, because the test
    // compares the pending block's picture with these rows afterwards.
    Picture rows;
    std::uint16_t code;
    std::uint16_t row; // display row; the drawn block starts at row 1
    // The label counts as column 0, so this is the token's index in its row; a connector in the
    // last cell is at 12.
    std::uint16_t column;
};

std::ostream& operator<<(std::ostream& out, const ErrorCase& c)
{
    return out << c.name;
}

class ConvertError : public LadderConvertTest, public ::testing::WithParamInterface<ErrorCase> {};

// A refused conversion has to report the place and leave the program, the pending block and the
// ladder as they were, so the user can correct the drawing and try again.
TEST_P(ConvertError, NamesTheCellAndChangesNothing)
{
    const ErrorCase& c = GetParam();
    std::uint16_t row = 0;
    std::uint16_t column = 0;
    const Lines before = Texts().empty() ? Lines{} : Texts();
    EXPECT_EQ(ConvertPicture(c.rows, row, column), c.code);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(column, c.column);
    EXPECT_FALSE(ladder::GetConvertErrorText(c.code).empty());
    // Nothing was committed: the program, the pending block and the flag.
    EXPECT_EQ(Texts(), (Lines{"LD X000", "OUT Y000", "LD X001", "OUT Y001", "END"}));
    // The block stays pending and still draws the same cells, so the failed pass must not have
    // altered it while reading it.
    EXPECT_EQ(model_.GetPendingCount(), 1);
    EXPECT_EQ(LadderPicture(program_.Sys(), model_.GetPendingBlock(0)), c.rows);
    EXPECT_FALSE(host_.converted);
    // The single rebuild is the one from Load.
    EXPECT_EQ(proHost_.rebuilds, 1);
    for (std::uint8_t rung = 0; rung < ladder::kMaxRows; ++rung) {
        // Lines produced for rungs before the error was met must not be left behind.
        EXPECT_TRUE(model_.GetGeneratedLines(0, rung).empty());
    }
}

// The named cell is where the trouble shows. The second ">0" is reported, not the first; a row
// joined to nothing is reported at column 1 although its contact stands at 2; and for a contact
// behind the coil it is the contact at 12, not the coil at 11.
INSTANTIATE_TEST_SUITE_P(
    Codes, ConvertError,
    ::testing::Values(
        ErrorCase{
            "ConnectorWithoutPartner", {". [LD X000] - - - - - - - - - - >0"}, Result::kConnector, 1, 12},
        ErrorCase{"ConnectorInsideTheRow",
                  {". [LD X000] - - >0 - - - - - - - [OUT Y000]"},
                  Result::kConnector,
                  1,
                  4},
        ErrorCase{"SecondConnectorOutOfOneNumber",
                  {". [LD X000] - - - - - - - - - - >0", ". |[OR X001] - - - - - - - - - - |>0",
                   ". 0> - - - - - - - - - - [OUT Y000]"},
                  Result::kConnector,
                  2,
                  12},
        ErrorCase{"RowTouchingNoVerticalLine",
                  {". [LD X000] - - - - - - - - - - >0", ". . [LD X001] - - - - - - - - - [OUT Y001]",
                   ". 0> - - - - - - - - - - [OUT Y000]"},
                  Result::kRowNotJoined,
                  2,
                  1},
        ErrorCase{"RowBehindAConnectorTouchingNoVerticalLine",
                  {". [LD X000] - - - - - - - - - - >0", ". 0> - - - - - - - - - - >1",
                   ". . [LD X001] - - - - - - - - - [OUT Y001]", ". 1> - - - - - - - - - - [OUT Y000]"},
                  Result::kRowNotJoined,
                  3,
                  1},
        ErrorCase{
            "GapOnTheMainLine", {". [LD X000] . - - - - - - - - - [OUT Y000]"}, Result::kMainLine, 1, 2},
        ErrorCase{"MainLineEndingInAContact",
                  {". [LD X000] [AND X001] . . . . . . . . . ."},
                  Result::kMainLine,
                  1,
                  2},
        ErrorCase{"CoilWithNothingBeforeIt", {". - - - - - - - - - - - [OUT Y000]"}, Result::kNode, 1, 12},
        ErrorCase{"EndBehindAContact", {". [LD X000] - - - - - - - - - - [END]"}, Result::kNode, 1, 12},
        ErrorCase{
            "BranchLeftOpen",
            {". [LD X000] [AND X001] - - - - - - - - - [OUT Y000]", ". . |[AND X002] . . . . . . . . . ."},
            Result::kMissing,
            2,
            2},
        ErrorCase{"ContactAfterTheCoil",
                  {". [LD X000] - - - - - - - - - [OUT Y000] [AND X001]"},
                  Result::kNode,
                  1,
                  12}),
    [](const ::testing::TestParamInfo<ErrorCase>& param) { return std::string(param.param.name); });

TEST_F(LadderConvertTest, TwelveOpenPushesAreRefused)
{
    // Ten branch columns on the first page and two behind the connector:
    // twelve pushes open on the main line before the first pop.
    Picture rows;
    std::string main = ". [LD M0]";
    for (int c = 1; c <= 10; ++c) {
        main += " [AND M" + std::to_string(c) + "]";
    }
    rows.push_back(main + " >0");
    // Columns 2 to 11 carry the ten branch lines down. With the main row, these two rows and the
    // ten branch rows, the row behind the connector gets index 13.
    const std::string marks = ". . | | | | | | | | | | .";
    rows.push_back(marks);
    rows.push_back(marks);
    // The rightmost branch comes first, directly below the main line, since the lines of the
    // branches further left still have to pass it on their way down.
    for (int c = 10; c >= 1; --c) {
        // The bottom row of the branch column c, below the deeper ones.
        std::string row = ". .";
        // Bars for the branches still going down, then this branch's contact, then a line to the
        // coil. For c = 3 that is two bars, [AND M23], seven dashes and [OUT M103], thirteen
        // tokens with the two leading dots.
        for (int k = 1; k < c; ++k) {
            row += " |";
        }
        row += " |[AND M" + std::to_string(20 + c) + "]";
        for (int k = c + 1; k <= 10; ++k) {
            row += " -";
        }
        rows.push_back(row + " [OUT M" + std::to_string(100 + c) + "]");
    }
    // The two rows below branch off before M51 in column 3 and before M52 in column 4. They bring
    // the eleventh and the twelfth push while the ten from the first page are still open.
    rows.push_back(". 0> [AND M50] [AND M51] [AND M52] - - - - - - - [OUT Y60]");
    rows.push_back(". . . | |[AND M60] - - - - - - - [OUT Y61]");
    rows.push_back(". . . |[AND M61] - - - - - - - - [OUT Y62]");
    std::uint16_t row = 0;
    std::uint16_t column = 0;
    EXPECT_EQ(ConvertPicture(rows, row, column), Result::kStackNesting);
    // The twelfth push stands before the third contact behind the connector.
    EXPECT_EQ(row, 1 + 13);
    EXPECT_EQ(column, 4);
    EXPECT_EQ(model_.GetPendingCount(), 1);
    EXPECT_FALSE(host_.converted);

    // With one column fewer behind the connector the same ladder converts.
    Picture fewer = rows;
    // Row 14 loses its bar in column 3 and row 15 goes, so only the branch before M52 is left: ten
    // pushes and one make eleven.
    fewer[14] = ". . . . |[AND M60] - - - - - - - [OUT Y61]";
    fewer.pop_back();
    ASSERT_TRUE(model_.GetPendingCount() == 1);
    // The refused block still holds range 1 to 1 and has to go before its replacement is added.
    // Block 1 itself was not touched, so its start step is still good.
    model_.RemoveEditBlock(0);
    RungBlock block = DrawBlock(program_.Sys(), fewer);
    ASSERT_TRUE(model_.AddEditBlock(block, 1, 1, model_.GetBlock(1).startStep, ""));
    CLadderModel::FreeBlock(block);
    EXPECT_EQ(model_.Convert(row, column), Result::kConverted);
    const Lines texts = Texts();
    // Each branch point has a single lower branch, so each push has its own pop and both counts
    // equal the number of branch points.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "MPS"), 11);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "MPP"), 11);
}

// Lower branches nested below each other, each holding a contact before
// and after the join of the branch below it: every level opens a load that
// stays open until its ORB.
Picture NestedLowerBranches(int levels)
{
    // In the loop c counts cells from 0, where the rail contact stands. With two levels, row 1 has
    // its second contact in cell 2 and its bar in cell 3, and row 2 has them in cells 1 and 2, so
    // row 2 joins between the two contacts of row 1. The first join is in cell levels + 1, which
    // limits levels to ten.
    Picture rows{". [LD M0] - - - - - - - - - - [OUT Y000]"};
    for (int k = 1; k <= levels; ++k) {
        // Row k leaves the rail and joins the row above at column levels + 2 - k;
        // the row below it joins it one column further left.
        const int join = levels + 2 - k;
        // The lowest row has join 2 and inner 1, so the second contact never falls on the rail
        // contact in cell 0.
        const int inner = join - 1;
        std::string row = ". |[AND M" + std::to_string(10 * k) + "]";
        for (int c = 1; c < 12; ++c) {
            if (c == inner) {
                row += " [AND M" + std::to_string(10 * k + 1) + "]";
            } else if (c < join) {
                row += " -";
            } else if (c == join) {
                row += " |";
            } else {
                row += " .";
            }
        }
        rows.push_back(row);
    }
    return rows;
}

TEST_F(LadderConvertTest, EightOpenLoadsAreRefused)
{
    // The main line's load and seven nested lower branches: the eighth load.
    std::uint16_t row = 0;
    std::uint16_t column = 0;
    const Picture rows = NestedLowerBranches(7);
    EXPECT_EQ(ConvertPicture(rows, row, column), Result::kLoadNesting);
    // Row and column name the first cell of the block, not the eighth load, which stands in
    // display row 8.
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(Texts(), (Lines{"LD X000", "OUT Y000", "LD X001", "OUT Y001", "END"}));
    EXPECT_EQ(model_.GetPendingCount(), 1);
    EXPECT_EQ(LadderPicture(program_.Sys(), model_.GetPendingBlock(0)), rows);
    EXPECT_FALSE(host_.converted);

    // One level fewer converts: at most seven loads are open at once.
    model_.RemoveEditBlock(0);
    RungBlock block = DrawBlock(program_.Sys(), NestedLowerBranches(6));
    ASSERT_TRUE(model_.AddEditBlock(block, 1, 1, model_.GetBlock(1).startStep, ""));
    CLadderModel::FreeBlock(block);
    ASSERT_EQ(model_.Convert(row, column), Result::kConverted);
    // Each branch opens its load below the one above and closes it with ORB
    // after its own last contact, innermost first.
    Lines expected{"LD X000", "OUT Y000", "LD M0"};
    // The branch contacts are drawn as AND at the rail but come back as LD: the conversion goes by
    // the place in the drawing and not by the instruction in the cell. With M0 that makes seven
    // open loads.
    for (int k = 1; k <= 6; ++k) {
        expected.push_back("LD M" + std::to_string(10 * k));
    }
    for (int k = 6; k >= 1; --k) {
        expected.push_back("AND M" + std::to_string(10 * k + 1));
        expected.push_back("ORB");
    }
    expected.push_back("OUT Y000");
    expected.push_back("END");
    EXPECT_EQ(Texts(), expected);
}

TEST_F(LadderConvertTest, EveryErrorCodeHasItsText)
{
    // The texts as the user reads them; the model holds them in GBK.
    const std::vector<std::pair<std::uint16_t, std::string>> texts = {
        {Result::kConnector, "有不能转换的梯形图。\r\n续行符转换错误。\r\n请修正光标位置的梯形图。"},
        {Result::kRowNotJoined, "有不能转换的梯形图。\r\n行转换错误。\r\n请修正此行梯形图。"},
        {Result::kMainLine, "有不能转换的梯形图。\r\n行转换错误。\r\n请修正此行梯形图。"},
        {19, "有不能转换的梯形图。\r\n行转换错误。\r\n请修正此行梯形图。"},
        {Result::kNode, "有不能转换的梯形图。\r\n节点转换错误。\r\n请修正光标位置的梯形图。"},
        {Result::kTwice, "有不能转换的梯形图。\r\n指令重复转换。\r\n请修正光标位置的梯形图。"},
        {Result::kMissing, "有不能转换的梯形图。\r\n指令未在转换序列被找到。\r\n请修正光标位置的梯形图。"},
        {Result::kLoadNesting, "有不能转换的梯形图。\r\n触点指令嵌套层数超限。\r\n请修正梯形图。"},
        {Result::kStackNesting, "有不能转换的梯形图。\r\n压栈指令嵌套层数超限。\r\n请修正梯形图。"},
        {Result::kOverCapacity,
         "有不能转换的梯形图。\r\n待转换梯形图步数超限。\r\n请减少转换梯形图步数或增加工程容量。"}};
    for (const auto& [code, utf8] : texts) {
        const platform::TextConversion gbk = platform::Utf8ToGbk(utf8);
        // The expected text has to convert without loss before it can serve as the measure for the
        // model's GBK text.
        ASSERT_TRUE(gbk.Clean()) << code;
        EXPECT_EQ(ladder::GetConvertErrorText(code), gbk.text) << code;
    }
    // Codes without a message give an empty string and no general one, which the error tests rely
    // on when they require a text that is not empty.
    for (const std::uint16_t code : {0, 1, 15, 23, 33, 127, 129}) {
        EXPECT_TRUE(ladder::GetConvertErrorText(code).empty()) << code;
    }
}

TEST_F(LadderConvertTest, AnEmptyBlockDeletesTheLinesOfItsRange)
{
    std::uint16_t row = 0;
    std::uint16_t column = 0;
    // A block with no elements is valid input: the two lines of block 1 go and nothing takes their
    // place.
    EXPECT_EQ(ConvertPicture({". . . . . . . . . . . . ."}, row, column), Result::kConverted);
    EXPECT_EQ(Texts(), (Lines{"LD X000", "OUT Y000", "END"}));
    EXPECT_TRUE(host_.converted);
    // With no pending block left there is nothing to convert or revert, so both commands go to 0.
    EXPECT_EQ(host_.commandStates[Cmd::kConvert], 0);
    EXPECT_EQ(host_.commandStates[Cmd::kRevertLadder], 0);
}

TEST_F(LadderConvertTest, AnEmptiedBlockTakesItsCommentAlong)
{
    // The block's comment goes with its lines; the block behind it keeps
    // its own.
    Load({"LD X0", "OUT Y0", "LD X1", "OUT Y1", "LD X2", "OUT Y2", "END"});
    program_.Program().GetLine(2)->SetBlockComment("middle");
    program_.Program().GetLine(4)->SetBlockComment("last");
    RungBlock block = DrawBlock(program_.Sys(), {". . . . . . . . . . . . ."});
    // The pending block brings the comment along as well, so a careless commit would put "middle"
    // on LD X2, the line that moves into the gap.
    ASSERT_TRUE(model_.AddEditBlock(block, 1, 1, model_.GetBlock(1).startStep, "middle"));
    CLadderModel::FreeBlock(block);
    std::uint16_t row = 0;
    std::uint16_t column = 0;
    ASSERT_EQ(model_.Convert(row, column), Result::kConverted);
    EXPECT_EQ(Texts(), (Lines{"LD X000", "OUT Y000", "LD X002", "OUT Y002", "END"}));
    EXPECT_EQ(program_.Program().GetLine(2)->BlockComment(), "last");
    EXPECT_EQ(model_.GetBlockComment(1), "last");
}

TEST_F(LadderConvertTest, ADrawnBlockReplacesItsRangeWithItsRungs)
{
    // Two rungs in one block, the first with a label and a parallel branch.
    std::uint16_t row = 0;
    std::uint16_t column = 0;
    // The bar in column 3 of the second row joins the main line behind X006, which makes X007
    // parallel to both contacts and gives a plain OR after the AND. The third row touches nothing
    // above it and starts a rung of its own.
    EXPECT_EQ(
        ConvertPicture({"[P3] [LD X005] [AND X006] - - - - - - - - - [OUT Y005]",
                        ". |[OR X007] - | . . . . . . . . .", ". [LDI X010] - - - - - - - - - - [OUT Y006]"},
                       row, column),
        Result::kConverted);
    EXPECT_EQ(Texts(), (Lines{"LD X000", "OUT Y000", "P3", "LD X005", "AND X006", "OR X007", "OUT Y005",
                              "LDI X010", "OUT Y006", "END"}));
    EXPECT_EQ(model_.GetPendingCount(), 0);
    // Three blocks have become four, because the rebuild draws the two rungs of the one pending
    // block separately.
    EXPECT_EQ(model_.GetBlockCount(), 4);
}

TEST_F(LadderConvertTest, PastTheCapacityNothingChanges)
{
    // A 2000-step program nearly full; the drawn block would add more steps
    // than are left.
    ASSERT_TRUE(program_.Program().SetCapacity(2000));
    Lines lines;
    // 999 pairs and END make 1999 lines. The drawn rung has eleven instructions in place of two,
    // nine more than before, which is past 2000 even at one step each.
    for (int i = 0; i < 999; ++i) {
        lines.push_back("LD X0");
        lines.push_back("OUT Y0");
    }
    lines.push_back("END");
    Load(lines);
    const Lines before = Texts();
    const std::uint16_t used = program_.Program().GetUsedSteps();
    // The program has to fit before the conversion, or the refusal would say nothing about the
    // drawn block.
    ASSERT_LE(used, 2000);
    const Picture drawn = {
        ". [LD X001] [AND X002] [AND X003] [AND X004] [AND X005] [AND X006] [AND X007] [AND X010] "
        "[AND X011] [AND X012] - [OUT Y001]"};
    RungBlock block = DrawBlock(program_.Sys(), drawn);
    ASSERT_TRUE(model_.AddEditBlock(block, 5, 5, model_.GetBlock(5).startStep, ""));
    CLadderModel::FreeBlock(block);
    std::uint16_t row = 0;
    std::uint16_t column = 0;
    EXPECT_EQ(model_.Convert(row, column), Result::kOverCapacity);
    // The five blocks before it take one row each, so block 5 starts at display row 5. The cell
    // named is the start of the block, not the instruction that no longer fits.
    EXPECT_EQ(row, 5);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(Texts(), before);
    EXPECT_EQ(program_.Program().GetUsedSteps(), used);
    EXPECT_EQ(model_.GetPendingCount(), 1);
    EXPECT_EQ(LadderPicture(program_.Sys(), model_.GetPendingBlock(0)), drawn);
    // The original block keeps its mark as being under edit and the command stays at 1, so the
    // user can shorten the drawing and convert again.
    EXPECT_EQ(model_.GetBlock(5).state, ladder::BlockState::kUnderEdit);
    EXPECT_FALSE(host_.converted);
    EXPECT_EQ(host_.commandStates[Cmd::kConvert], 1);
}

TEST_F(LadderConvertTest, BlocksCommitFromTheLastStepUp)
{
    // Two pending blocks opened in the order of a later and an earlier
    // block; each keeps its place and its block comment.
    Load({"LD X0", "OUT Y0", "LD X1", "OUT Y1", "LD X2", "OUT Y2", "END"});
    program_.Program().GetLine(4)->SetBlockComment("late");
    // Pending places follow the order of opening: block 2 is pending 0 and block 0 is pending 1,
    // which is why "early" goes to place 1 below. A replaced range can change in length and move
    // the lines behind it, so the later block has to be committed first for the earlier one's
    // start step to hold.
    ASSERT_TRUE(model_.OpenEditBlock(2, 2));
    ASSERT_TRUE(model_.OpenEditBlock(0, 0));
    model_.GetPendingComment(1) = "early";
    std::uint16_t row = 0;
    std::uint16_t column = 0;
    ASSERT_EQ(model_.Convert(row, column), Result::kConverted);
    EXPECT_EQ(Texts(), (Lines{"LD X000", "OUT Y000", "LD X001", "OUT Y001", "LD X002", "OUT Y002", "END"}));
    EXPECT_EQ(program_.Program().GetLine(0)->BlockComment(), "early");
    EXPECT_EQ(program_.Program().GetLine(4)->BlockComment(), "late");
    EXPECT_EQ(model_.GetBlockComment(0), "early");
    EXPECT_EQ(model_.GetBlockComment(2), "late");
}

TEST_F(LadderConvertTest, TheHeadBlockGoesInFront)
{
    Load({"LD X0", "OUT Y0", "END"});
    RungBlock block = DrawBlock(program_.Sys(), {". [LD X003] - - - - - - - - - - [OUT Y003]"});
    // kNone for the range and the start step means that no lines are replaced; the new rung is put
    // before the first line.
    ASSERT_TRUE(model_.AddEditBlock(block, kNone, kNone, kNone, ""));
    CLadderModel::FreeBlock(block);
    std::uint16_t row = 0;
    std::uint16_t column = 0;
    ASSERT_EQ(model_.Convert(row, column), Result::kConverted);
    EXPECT_EQ(Texts(), (Lines{"LD X003", "OUT Y003", "LD X000", "OUT Y000", "END"}));
}

// --- random rungs ------------------------------------------------------------------

// Random rungs in the forms the conversion writes: series runs, lower
// branches of one contact (OR) or of a run (ORB), parallel blocks in series
// (ANB), and outputs alone, hanging below each other or behind stack groups
// whose rows all hold contacts.
class RungMaker {
public:
    // A fixed seed repeats the same rungs on each run, so a failure can be reproduced. Another
    // standard library may draw others, since the mapping in uniform_int_distribution is left to
    // it.
    explicit RungMaker(unsigned seed) : random_(seed) {}

    // A rung has at most three parts of up to three contacts in series, then one contact and a
    // coil, so it stays within the twelve cells of a row and needs no connector.
    Lines Rung()
    {
        Lines lines = Block();
        Outputs(lines);
        return lines;
    }

private:
    std::string Contact(const char* form)
    {
        // Numbers run from 0 to 77 without the digits 8 and 9 and start over after 64 contacts: n
        // = 63 gives 77 and the next one 0. A rung has at most 28 contacts, so no number occurs
        // twice in it and a swapped contact shows in the text.
        const int n = next_++ % 64;
        const char* device = Pick(3) == 0 ? "M" : "X";
        return std::string(form) + " " + device + std::to_string((n / 8) * 10 + n % 8);
    }
    // Gives 0 to n - 1, both ends included, so n has to be at least 1.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // A run of contacts in load form.
    Lines Run(int length)
    {
        Lines lines{Contact("LD")};
        for (int k = 1; k < length; ++k) {
            lines.push_back(Contact("AND"));
        }
        return lines;
    }

    // A parallel block: a run with lower branches.
    Lines Parallel()
    {
        Lines lines = Run(1 + Pick(2));
        const int branches = 1 + Pick(2);
        for (int b = 0; b < branches; ++b) {
            // A branch of one contact is written as OR and a longer one as a load with ORB, hence
            // at least two contacts for the run. A single LD with ORB would draw like the OR and
            // come back as one.
            if (Pick(2) == 0) {
                lines.push_back(Contact("OR"));
            } else {
                const Lines lower = Run(2 + Pick(2));
                lines.insert(lines.end(), lower.begin(), lower.end());
                lines.push_back("ORB");
            }
        }
        return lines;
    }

    Lines Block()
    {
        Lines lines = Pick(3) == 0 ? Run(1 + Pick(3)) : Parallel();
        const int more = Pick(3);
        for (int k = 0; k < more; ++k) {
            if (Pick(2) == 0) {
                lines.push_back(Contact("AND"));
            } else {
                // ANB gets a block that really has branches. A plain run there would draw as
                // contacts in series and come back as ANDs.
                const Lines inner = Parallel();
                lines.insert(lines.end(), inner.begin(), inner.end());
                lines.push_back("ANB");
            }
        }
        return lines;
    }

    void Outputs(Lines& lines)
    {
        switch (Pick(3)) {
        case 0:
            lines.push_back("OUT Y" + std::to_string(Pick(8)));
            break;
        case 1:
            lines.push_back("OUT Y0");
            lines.push_back("OUT Y1");
            break;
        // Each stack row starts with a contact, because pushes with only coils behind them come
        // back without MPS. With reads at 0 there is just the push and the pop.
        default: {
            const int reads = Pick(3);
            lines.push_back("MPS");
            lines.push_back(Contact("AND"));
            lines.push_back("OUT Y2");
            for (int k = 0; k < reads; ++k) {
                lines.push_back("MRD");
                lines.push_back(Contact("AND"));
                lines.push_back("OUT Y3");
            }
            lines.push_back("MPP");
            lines.push_back(Contact("AND"));
            lines.push_back("OUT Y4");
        }
        }
    }

    std::mt19937 random_;
    // Runs on from rung to rung and is not reset, so neighbouring rungs also differ in their
    // contacts.
    int next_ = 0;
};

TEST_F(LadderConvertTest, RandomRungsComeBackLineForLine)
{
    RungMaker maker(20261214);
    Lines lines;
    int rungs = 0;
    for (; rungs < 300; ++rungs) {
        const Lines rung = maker.Rung();
        lines.insert(lines.end(), rung.begin(), rung.end());
    }
    lines.push_back("END");
    Load(lines);
    // The END line forms a block of its own, hence 301 blocks for 300 rungs.
    ASSERT_EQ(model_.GetBlockCount(), rungs + 1);
    for (std::uint16_t b = 0; b < model_.GetBlockCount(); ++b) {
        ASSERT_EQ(model_.GetBlock(b).state, ladder::BlockState::kNormal) << "block " << b;
    }
    const Lines before = Texts();
    ASSERT_TRUE(ConvertEveryBlock());
    const Lines after = Texts();
    // Looks for the first line that differs and prints its surroundings instead of two lists with
    // thousands of lines.
    for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
        if (after[i] != before[i]) {
            std::string context;
            // Twelve lines before the difference and eleven after it, old and new side by side.
            // The index is unsigned, so the start is held at 0 before subtracting.
            for (std::size_t k = i >= 12 ? i - 12 : 0; k < std::min(before.size(), i + 12); ++k) {
                context += before[k] + (k < after.size() ? " | " + after[k] : "") + "\n";
            }
            // FAIL leaves the test at once, so only the first difference is shown and not the
            // shifted lines that follow it.
            FAIL() << "line " << i << "\n" << context;
        }
    }
    // The loop stops at the shorter list; this catches lines missing or added at the end.
    EXPECT_EQ(after.size(), before.size());
}

} // namespace

} // namespace model
