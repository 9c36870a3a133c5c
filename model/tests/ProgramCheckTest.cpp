// The program check: each check on programs that hold its faults, the order
// and limit of the error list, the nesting limits, the texts, and dropping
// unconverted ladder edits first.

#include "model/ProgramCheck.h"

#include "model/LadderModel.h"
#include "model/LadderRebuild.h"
#include "model/tests/LadderTestProgram.h"

#include <gtest/gtest.h>

#include "platform/GbkText.h"

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace model {

namespace check {

// Findings as failure messages show them.
inline std::ostream& operator<<(std::ostream& out, const CheckFinding& f)
{
    // Defined inside namespace check because gtest finds a printer by argument-dependent lookup,
    // in the namespace of the printed type. In the anonymous namespace below it would not be found
    // for a CheckFinding.
    return out << "{" << f.code << " line " << f.line << " step " << f.step << "}";
}

} // namespace check

namespace {

namespace Error = check::CheckError;
namespace Result = ladder::BuildResult;

// An expected error: code and line; the step is that of the line.
struct Expected {
    // Holds either a CheckError or a ladder BuildResult: both kinds of number are reported through
    // the same code field of a finding.
    std::uint16_t code;
    std::uint16_t line;
};

// Names the one check a test leaves switched on, so faults that other checks would see in the same
// program stay out of the result.
enum class Only {
    kLadder,
    kDoubleUse,
    kPairs,
    kExclusion,
    kNesting
};

// The five values are spelled out because empty braces do not mean "off": a default CheckSwitches
// runs checks, as the tests of the full list rely on. One case then turns its own switch on.
check::CheckSwitches SwitchOnly(Only which)
{
    check::CheckSwitches s{false, false, false, false, false};
    switch (which) {
    case Only::kLadder:
        s.ladder = true;
        break;
    case Only::kDoubleUse:
        s.doubleUse = true;
        break;
    case Only::kPairs:
        s.pairs = true;
        break;
    case Only::kExclusion:
        s.exclusion = true;
        break;
    case Only::kNesting:
        s.nesting = true;
        break;
    }
    return s;
}

// A program with its ladder built, checked as the dialog would.
class Checked {
public:
    // Loads the program first, then builds the ladder blocks from it, since the ladder check reads
    // the model. A constructor cannot use gtest's ASSERT macros, so each test asserts Loaded()
    // itself before it trusts a result.
    explicit Checked(const std::vector<std::string>& texts) : program_(texts)
    {
        model_.Reset(nullptr);
        LadderRebuild rebuild(program_.Program());
        rebuild.BuildBlocks(model_);
    }

    // Uses a fresh checker for every call and returns the errors by value, so they outlive it and
    // one Checked can be run with several switch sets. The model is not rebuilt here: a line
    // changed after construction is seen in the program but not in the ladder.
    std::vector<check::CheckFinding> Run(const check::CheckSwitches& switches)
    {
        ProgramCheck checker(program_.Program(), model_);
        checker.Run(switches);
        return checker.GetErrors();
    }

    // The findings expected, each with the step of its line.
    std::vector<check::CheckFinding> Findings(const std::vector<Expected>& expected) const
    {
        std::vector<check::CheckFinding> findings;
        for (const Expected& e : expected) {
            // Fits findings whose step belongs to the reported line. A call nesting error carries
            // the step of another line, so the tests for it write their CheckFinding out in full.
            findings.push_back({e.code, e.line, program_.Program().GetLineStep(e.line)});
        }
        return findings;
    }

    // Not const, because one test changes an operand after the texts were parsed. The CUserPro
    // itself is one call further, at Program().Program().
    LadderTestProgram& Program() { return program_; }
    const CLadderModel& Model() const { return model_; }

private:
    // Declared before model_, so it is constructed first and destroyed last: the model never
    // outlives the program it was built from.
    LadderTestProgram program_;
    CLadderModel model_;
};

// One row of the table below. The errors stand in the order the check reports them, which need not
// be line order, and an empty list means that this check must find nothing.
struct CheckCase {
    const char* name;
    Only check;
    std::vector<std::string> program;
    std::vector<Expected> errors;
};

// Makes gtest print a failing case by its name.
std::ostream& operator<<(std::ostream& out, const CheckCase& c)
{
    return out << c.name;
}

class ProgramCheckCaseTest : public ::testing::TestWithParam<CheckCase> {};

// Compares whole lists, so a missing, extra or reordered finding fails, as does a wrong step.
TEST_P(ProgramCheckCaseTest, FindsTheFaultsOfItsCheckOnly)
{
    const CheckCase& c = GetParam();
    Checked checked(c.program);
    ASSERT_TRUE(checked.Program().Loaded());
    EXPECT_EQ(checked.Run(SwitchOnly(c.check)), checked.Findings(c.errors));
}

const CheckCase kCheckCases[] = {
    // Ladder: blocks without a ladder form are built again for their reason.
    {"LadderBlocksOfACleanProgram", Only::kLadder, {"LD X0", "OUT Y0", "END"}, {}},
    {"LadderOutputAtTheTop", Only::kLadder, {"OUT Y1", "LD X0", "OUT Y0", "END"}, {{Result::kNoHead, 0}}},
    {"LadderStackReadAfterAContact",
     Only::kLadder,
     {"LD X0", "MPS", "AND X1", "OUT Y0", "MPP", "OUT Y1", "LD X2", "MPS", "AND X3", "MRD", "OUT Y2", "MPP",
      "OUT Y3", "END"},
     {{Result::kNoOutputBeforeStack, 9}}},
    {"LadderTwoBadBlocksInBlockOrder",
     Only::kLadder,
     {"OUT Y1", "LD X0", "OUT Y0", "LD X1", "P1", "OUT Y2", "END"},
     {{Result::kNoHead, 0}, {Result::kLabelPlace, 4}}},

    // Double use: the first use of a device is never reported.
    {"DoubleCoilTwiceAndThrice",
     Only::kDoubleUse,
     {"LD X0", "OUT Y0", "LD X1", "OUT Y0", "LD X2", "OUT Y0", "OUT Y1", "END"},
     {{Error::kDoubleUse, 3}, {Error::kDoubleUse, 5}}},
    {"DoubleLabels",
     Only::kDoubleUse,
     {"P1", "LD X0", "OUT Y0", "P1", "I2", "IRET", "I2", "IRET", "END"},
     {{Error::kDoubleUse, 3}, {Error::kDoubleUse, 6}}},
    {"DoubleUseAcrossOutputKinds",
     Only::kDoubleUse,
     {"LD X0", "OUT M1", "SET M1", "PLS M1", "PLF M2", "RST M2", "MC N0 M1", "OUT T5 K100", "OUT T5 D0",
      "MCR N0", "END"},
     {{Error::kDoubleUse, 2}, {Error::kDoubleUse, 3}, {Error::kDoubleUse, 6}, {Error::kDoubleUse, 8}}},
    {"ContactsAndLabelsOfOtherKindsAreNoUse",
     Only::kDoubleUse,
     {"LD Y0", "OUT Y0", "LD Y0", "CALL P1", "P1", "END"},
     {}},

    // Pairs.
    {"CommonSeriesInOrder",
     Only::kPairs,
     {"LD X0", "MC N0 M10", "LD X1", "MC N1 M11", "LD X2", "OUT Y0", "MCR N1", "MCR N0", "END"},
     {}},
    {"CommonSeriesLevelOneWithoutZero",
     Only::kPairs,
     {"LD X0", "MC N1 M10", "LD X1", "OUT Y0", "MCR N1", "END"},
     {{Error::kCommonSeriesPairs, 1}, {Error::kCommonSeriesPairs, 4}}},
    {"CommonSeriesClosedOuterFirst",
     Only::kPairs,
     {"LD X0", "MC N0 M10", "LD X1", "MC N1 M11", "MCR N0", "END"},
     {{Error::kCommonSeriesPairs, 4}, {Error::kCommonSeriesPairs, 1}, {Error::kCommonSeriesPairs, 3}}},
    {"LoopsUnpaired",
     Only::kPairs,
     {"FOR K5", "NEXT", "NEXT", "FOR K2", "FOR K3", "NEXT", "END"},
     {{Error::kLoopPairs, 2}, {Error::kLoopPairs, 3}}},
    {"LabelsMissingAndSubroutineWithoutReturn",
     Only::kPairs,
     {"LD X0", "CALL P5", "LD X1", "CJ P6", "P6", "FEND", "P7", "LD X0", "OUT Y0", "SRET", "P8", "LD X0",
      "OUT Y1", "END"},
     {{Error::kNoLabel, 1}, {Error::kSubroutinePairs, 10}}},
    {"InterruptWithoutReturn",
     Only::kPairs,
     {"I0", "FEND", "I1", "IRET", "I2", "LD X0", "OUT Y0", "END"},
     {{Error::kInterruptPairs, 4}}},
    {"StepActionsUnpaired",
     Only::kPairs,
     {"STL S1", "RET", "RET", "STL S2", "STL S3", "RET", "STL S4", "END"},
     {{Error::kStepPairs, 2}, {Error::kStepPairs, 6}}},

    // Exclusion: each region's misplaced instructions, pass by pass.
    {"BeforeAndAfterTheMainProgramEnd",
     Only::kExclusion,
     {"SRET", "I1", "IRET", "FEND", "STL S1", "RET", "LD X0", "MC N0 M1", "MCR N0", "FEND", "END"},
     {{Error::kSubReturnPlace, 0},
      {Error::kInterruptLabelPlace, 1},
      {Error::kInterruptReturnPlace, 2},
      {Error::kStepStartPlace, 4},
      {Error::kStepEndPlace, 5},
      {Error::kCommonSeriesPlace, 7},
      {Error::kCommonReleasePlace, 8},
      {Error::kMainEndTwice, 9}}},
    {"InsideALoop",
     Only::kExclusion,
     {"FEND", "FOR K1", "LD X0", "MC N0 M1", "MCR N0", "STL S1", "RET", "I1", "IRET", "NEXT", "I2", "END"},
     {{Error::kCommonSeriesPlace, 3},
      {Error::kCommonReleasePlace, 4},
      {Error::kStepStartPlace, 5},
      {Error::kStepEndPlace, 6},
      {Error::kCommonSeriesPlace, 3},
      {Error::kCommonReleasePlace, 4},
      {Error::kStepStartPlace, 5},
      {Error::kStepEndPlace, 6},
      {Error::kInterruptLabelPlace, 7},
      {Error::kInterruptReturnPlace, 8}}},
    {"InsideAStepAction",
     Only::kExclusion,
     {"STL S1", "LD X0", "MC N0 M1", "MCR N0", "FEND", "SRET", "I1", "IRET", "RET", "END"},
     {{Error::kStepEndPlace, 8},
      {Error::kCommonSeriesPlace, 2},
      {Error::kCommonReleasePlace, 3},
      {Error::kSubReturnPlace, 5},
      {Error::kInterruptLabelPlace, 6},
      {Error::kInterruptReturnPlace, 7}}},
    {"InsideCommonSeries",
     Only::kExclusion,
     {"FEND", "LD X0", "MC N0 M1", "SRET", "I1", "IRET", "MCR N0", "END"},
     {{Error::kCommonSeriesPlace, 2},
      {Error::kCommonReleasePlace, 6},
      {Error::kSubReturnPlace, 3},
      {Error::kInterruptLabelPlace, 4},
      {Error::kInterruptReturnPlace, 5}}},

    // Nesting.
    {"FiveLoopsDeep",
     Only::kNesting,
     {"FOR K1", "FOR K1", "FOR K1", "FOR K1", "FOR K1", "NEXT", "NEXT", "NEXT", "NEXT", "NEXT", "END"},
     {}},
    {"SevenLoopsDeep",
     Only::kNesting,
     {"FOR K1", "FOR K1", "FOR K1", "FOR K1", "FOR K1", "FOR K1", "FOR K1", "NEXT", "NEXT", "NEXT", "NEXT",
      "NEXT", "NEXT", "NEXT", "FOR K1", "NEXT", "END"},
     {{Error::kLoopNesting, 5}, {Error::kLoopNesting, 6}}},
};

// The case name becomes the suffix of the test name, so a new row needs a name that no other row
// has, made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Checks, ProgramCheckCaseTest, ::testing::ValuesIn(kCheckCases),
                         [](const ::testing::TestParamInfo<CheckCase>& param) { return param.param.name; });

// A main program that calls P1, and subroutines P1..Pn after FEND, each
// calling the next one: a chain of n calls.
std::vector<std::string> CallChain(int calls)
{
    std::vector<std::string> texts = {"LD X0", "CALL P1", "FEND"};
    for (int p = 1; p <= calls; ++p) {
        texts.push_back("P" + std::to_string(p));
        if (p < calls) {
            texts.push_back("LD X1");
            texts.push_back("CALL P" + std::to_string(p + 1));
        }
        texts.push_back("SRET");
    }
    texts.push_back("END");
    return texts;
}

TEST(ProgramCheckTest, CallsMayBeChainedFiveDeep)
{
    Checked checked(CallChain(5));
    ASSERT_TRUE(checked.Program().Loaded());
    EXPECT_TRUE(checked.Run(SwitchOnly(Only::kNesting)).empty());
}

TEST(ProgramCheckTest, ASixthChainedCallIsReportedOnceAtTheStartingCall)
{
    Checked checked(CallChain(6));
    ASSERT_TRUE(checked.Program().Loaded());
    // The sixth call is the CALL P6 in P5; the error carries its step.
    const CUserPro& pro = checked.Program().Program();
    std::uint16_t sixth = 0;
    for (std::uint16_t i = 0; i < pro.GetLineCount(); ++i) {
        if (checked.Program().Sys().BuildLineText(*pro.GetLine(i)) == "CALL P6 ") {
            sixth = i;
        }
    }
    ASSERT_NE(sixth, 0);
    EXPECT_EQ(checked.Run(SwitchOnly(Only::kNesting)),
              (std::vector<check::CheckFinding>{{Error::kCallNesting, 1, pro.GetLineStep(sixth)}}));
}

TEST(ProgramCheckTest, RecursiveCallsMeetTheSameLimit)
{
    Checked checked({"LD X0", "CALL P1", "FEND", "P1", "LD X1", "CALL P1", "SRET", "END"});
    ASSERT_TRUE(checked.Program().Loaded());
    const std::uint16_t innerStep = checked.Program().Program().GetLineStep(5);
    EXPECT_EQ(checked.Run(SwitchOnly(Only::kNesting)),
              (std::vector<check::CheckFinding>{{Error::kCallNesting, 1, innerStep},
                                                {Error::kCallNesting, 5, innerStep}}));
}

// The search as the chain is described: from each call, follow every call in
// the called subroutine depth first, stopping at the first sixth call. Used
// to show that the linear search gives the same answers.
std::vector<check::CheckFinding> CallNestingByDepthFirstSearch(const CUserPro& pro)
{
    const InsSys& sys = pro.Sys();
    const auto classOf = [&](int i) {
        return sys.GetInsClass(pro.GetLine(static_cast<std::uint16_t>(i))->insIndex);
    };
    // Reads the pointer number from the first operand. It is asked only for pointer labels and
    // calls, after their class has been tested, and a call finds its label by comparing these two
    // numbers.
    const auto labelOf = [&](int i) {
        return pro.GetLine(static_cast<std::uint16_t>(i))->operands[0].numbers[0];
    };
    const int count = pro.GetLineCount();
    // Returns the line of the sixth call in a chain, or -1 if no chain gets that long. The depth
    // counts the calls so far, including the one passed in. It is a std::function so that the
    // lambda can call itself by name.
    const std::function<int(int, int)> sixthBelow = [&](int call, int depth) -> int {
        int label = -1;
        // Stops at the first label with the number, so a second label of the same number is never
        // entered.
        for (int i = 0; i < count && label < 0; ++i) {
            if (classOf(i) == inssys::InsClass::kPointerLabel && labelOf(i) == labelOf(call)) {
                label = i;
            }
        }
        // A call to a label that does not exist ends its chain here, though the call itself has
        // already been counted.
        if (label < 0) {
            return -1;
        }
        // The body reaches from the label to the first SRET. Without one it runs on through the
        // subroutines that follow, so their calls count as calls of this one.
        for (int i = label; i < count && classOf(i) != inssys::InsClass::kSubReturn; ++i) {
            if (classOf(i) != inssys::InsClass::kCall) {
                continue;
            }
            // At depth 5 the next call found is the sixth. Returning here also bounds the
            // recursion, so subroutines that call themselves or each other cannot loop forever.
            if (depth + 1 == 6) {
                return i;
            }
            const int found = sixthBelow(i, depth + 1);
            if (found >= 0) {
                return found;
            }
        }
        return -1;
    };
    std::vector<check::CheckFinding> findings;
    for (int i = 0; i < count; ++i) {
        if (classOf(i) == inssys::InsClass::kCall) {
            // Starts at depth 1 because the call at line i is itself the first of the chain.
            const int sixth = sixthBelow(i, 1);
            if (sixth >= 0) {
                // The finding names the starting call by its line and the sixth call by its step.
                findings.push_back({Error::kCallNesting, static_cast<std::uint16_t>(i),
                                    pro.GetLineStep(static_cast<std::uint16_t>(sixth))});
            }
        }
    }
    return findings;
}

TEST(ProgramCheckTest, CallNestingMatchesTheDepthFirstSearchOnRandomPrograms)
{
    // The fixed seed and plain remainders, rather than a standard distribution, give the same
    // programs with every standard library. Adding or moving a draw changes all programs after it,
    // and with them the count checked at the end.
    std::mt19937 random(11);
    int reported = 0;
    for (int round = 0; round < 200; ++round) {
        // A few subroutines (some labels missing, some without a return,
        // some twice), each with a few calls to random labels.
        std::vector<std::string> texts = {"LD X0", "CALL P" + std::to_string(random() % 8), "FEND"};
        // Between 3 and 8 subroutines, each with 0 to 3 calls.
        const int subroutines = 3 + static_cast<int>(random() % 6);
        for (int s = 0; s < subroutines; ++s) {
            texts.push_back("P" + std::to_string(random() % 8));
            const int calls = static_cast<int>(random() % 4);
            for (int c = 0; c < calls; ++c) {
                texts.push_back("LD X1");
                // Labels are drawn from P0 to P7 but calls from P0 to P8, so a call to P8 never
                // finds a label.
                texts.push_back("CALL P" + std::to_string(random() % 9));
            }
            // About one subroutine in five gets no SRET and runs into the next.
            if (random() % 5 != 0) {
                texts.push_back("SRET");
            }
        }
        texts.push_back("END");
        Checked checked(texts);
        ASSERT_TRUE(checked.Program().Loaded());
        const auto expected = CallNestingByDepthFirstSearch(checked.Program().Program());
        std::vector<check::CheckFinding> found;
        for (const auto& f : checked.Run(SwitchOnly(Only::kNesting))) {
            if (f.code == Error::kCallNesting) {
                found.push_back(f);
            }
        }
        // The reference search has no limit while the checker's list has one, so only the part
        // that fits is compared. These programs hold at most 1 + 8 x 3 = 25 calls, below the limit
        // of 32; the cut matters once they are made larger.
        const std::size_t shown = std::min(expected.size(), ProgramCheck::kMaxErrors);
        EXPECT_EQ(found, std::vector<check::CheckFinding>(
                             expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(shown)))
            << "round " << round;
        // Counts programs with at least one finding, not the findings.
        reported += expected.empty() ? 0 : 1;
    }
    // The random programs must hold deep chains as well as shallow ones.
    EXPECT_GT(reported, 20);
    // Together with the lower bound this keeps the comparison meaningful: if nearly no program or
    // nearly every program were reported, agreement would show little.
    EXPECT_LT(reported, 180);
}

TEST(ProgramCheckTest, ANinthCommonSeriesLevelIsAPairingError)
{
    // Levels 0..7 fill the list of open levels; a line naming level 8 (the
    // test database's level element stops at 7, so the number is set
    // directly) must not be taken as a ninth.
    std::vector<std::string> texts = {"LD X0"};
    for (int level = 0; level < 8; ++level) {
        texts.push_back("MC N" + std::to_string(level) + " M" + std::to_string(10 + level));
    }
    texts.push_back("MC N7 M20");
    texts.push_back("END");
    Checked checked(texts);
    ASSERT_TRUE(checked.Program().Loaded());
    // Changed after the ladder was built, which does no harm here because only the pairs check is
    // run and it must see the new number in the program.
    checked.Program().Program().GetLine(9)->operands[0].numbers[0] = 8;
    const auto errors = checked.Run(SwitchOnly(Only::kPairs));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), checked.Findings({{Error::kCommonSeriesPairs, 9}}).front());
    // The eight open levels are reported at the end, lowest first.
    ASSERT_EQ(errors.size(), 9u);
    // Error 0 is the refused line, so level n is at index n + 1, and it was opened at line n + 1
    // as well.
    for (std::uint16_t level = 0; level < 8; ++level) {
        EXPECT_EQ(errors[level + 1u].line, level + 1u);
    }
}

TEST(ProgramCheckTest, TheListStopsAtThirtyTwoErrorsInCheckOrder)
{
    // One block without a head, 30 coils used again, three loop ends without
    // a start: the first 32 are the ladder error, the 30 double uses and the
    // first loop end.
    std::vector<std::string> texts = {"OUT M100", "LD X0"};
    texts.insert(texts.end(), 31, "OUT Y0");
    texts.insert(texts.end(), 3, "NEXT");
    texts.push_back("END");
    Checked checked(texts);
    ASSERT_TRUE(checked.Program().Loaded());
    std::vector<Expected> expected = {{Result::kNoHead, 0}};
    for (std::uint16_t line = 3; line <= 32; ++line) {
        expected.push_back({Error::kDoubleUse, line});
    }
    expected.push_back({Error::kLoopPairs, 33});
    EXPECT_EQ(checked.Run(check::CheckSwitches{}), checked.Findings(expected));
}

TEST(ProgramCheckTest, FortyFaultsShowTheFirstThirtyTwo)
{
    std::vector<std::string> texts = {"LD X0"};
    texts.insert(texts.end(), 41, "OUT Y0");
    texts.push_back("END");
    Checked checked(texts);
    ASSERT_TRUE(checked.Program().Loaded());
    const auto errors = checked.Run(check::CheckSwitches{});
    ASSERT_EQ(errors.size(), ProgramCheck::kMaxErrors);
    EXPECT_EQ(errors.front().line, 2);
    EXPECT_EQ(errors.back().line, 33);
}

TEST(ProgramCheckTest, WithEveryCheckOffNothingIsFound)
{
    Checked checked({"OUT M100", "LD X0", "OUT Y0", "OUT Y0", "NEXT", "END"});
    ASSERT_TRUE(checked.Program().Loaded());
    // Shows first that the program does hold faults, so the empty list on the next line can only
    // come from the switches.
    EXPECT_FALSE(checked.Run(check::CheckSwitches{}).empty());
    EXPECT_TRUE(checked.Run(check::CheckSwitches{false, false, false, false, false}).empty());
}

TEST(ProgramCheckTest, EveryCodeHasItsText)
{
    // The checker gives its texts in GBK; they are converted so that they can be compared with the
    // literals here.
    const auto utf8 = [](std::string_view gbk) { return platform::GbkToUtf8(gbk).text; };
    EXPECT_EQ(utf8(ProgramCheck::GetErrorText(Error::kDoubleUse)), "二重线圈错误");
    EXPECT_EQ(utf8(ProgramCheck::GetErrorText(Error::kCallNesting)), "子程序嵌套次数超限");
    EXPECT_EQ(utf8(ProgramCheck::GetErrorText(Error::kStepPairs)), "步序动作匹配不良");
    EXPECT_EQ(utf8(ProgramCheck::GetErrorText(Result::kBranchNesting)), "触点运算嵌套次数超限");
    EXPECT_EQ(utf8(ProgramCheck::GetErrorText(Result::kNoOutputBeforeStack)), "栈指令前缺失输出型指令");
    // Numbers that have no text of their own must all give the same fallback text.
    for (const std::uint16_t unknown : {0, 34, 100, 153, 191, 209}) {
        EXPECT_EQ(utf8(ProgramCheck::GetErrorText(unknown)), "未知原因") << unknown;
    }
    // string_view compares characters, not addresses, so two codes sharing a text would make the
    // set smaller than 17. A code in the range without its own text would add the fallback, which
    // the last check rules out.
    std::set<std::string_view> texts;
    for (std::uint16_t code = Error::kDoubleUse; code <= Error::kStepPairs; ++code) {
        texts.insert(ProgramCheck::GetErrorText(code));
    }
    EXPECT_EQ(texts.size(), 17u);
    EXPECT_FALSE(texts.contains(ProgramCheck::GetErrorText(0)));
}

// The document as the check reaches it: records what was done.
class FakeDocument : public UserProHost {
public:
    bool converted = true;
    // Each recorded call ends with a semicolon, so one string comparison checks which calls were
    // made, with what values and in what order. IsConverted is a mere question and leaves no
    // entry.
    std::string calls;

    bool IsConverted() const override { return converted; }
    void RevertUnconvertedLadder() override { calls += "revert;"; }
    void SetCommandState(int entry, int state) override
    {
        calls += "state " + std::to_string(entry) + "=" + std::to_string(state) + ";";
    }
    void ClearUndoBuffer() override { calls += "clear-undo;"; }
};

TEST(ProgramCheckTest, UnconvertedEditsAreDroppedOnlyWhenTheUserAgrees)
{
    // "goesOn" is the expected return value and "asked" tells whether the question was put. A
    // converted document goes on without asking, a refusal stops and changes nothing, and consent
    // reverts the ladder before the state is set and the undo buffer cleared.
    const struct {
        bool converted;
        bool agree;
        bool goesOn;
        bool asked;
        const char* calls;
    } cases[] = {
        {true, false, true, false, ""},
        {false, false, false, true, ""},
        {false, true, true, true, "revert;state 2=0;clear-undo;"},
    };
    for (const auto& c : cases) {
        LadderTestProgram program({"LD X0", "OUT Y0", "END"});
        ASSERT_TRUE(program.Loaded());
        FakeDocument document;
        document.converted = c.converted;
        program.Program().Reset(&document);
        // Attaching the document may already call into it, so the log is emptied to hold only what
        // DropUnconvertedEdits does.
        document.calls.clear();
        // Left empty: no check is run here, only the step that comes before one.
        CLadderModel model;
        ProgramCheck checker(program.Program(), model);
        bool asked = false;
        // Stands in for the user's answer and notes that it was called, so a question asked
        // without need is caught even when the result would be the same.
        EXPECT_EQ(checker.DropUnconvertedEdits([&] {
            asked = true;
            return c.agree;
        }),
                  c.goesOn);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(document.calls, c.calls);
    }
}

} // namespace

} // namespace model
