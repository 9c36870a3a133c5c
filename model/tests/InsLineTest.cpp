// Instruction lines: operand, line and device-text parsers, formatters, the
// constant radix switch and the comparison-form switch.

#include "model/InsLine.h"
#include "model/InsSys.h"
#include "model/tests/TestInsSys.h"

#include <gtest/gtest.h>

#include <string>

namespace model {

namespace {

namespace Op = inssys::OperandResult;
namespace Line = inssys::LineResult;

class InsLineTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(testdb::Load(sys), inssys::LoadResult::kLoaded); }

    std::uint16_t Ins(const std::string& name, std::uint8_t operands) const
    {
        for (std::uint16_t n = 0; n < sys.GetInsCount(); ++n) {
            if (sys.GetInsName(n) == name && sys.GetInsOperandCount(n) == operands) {
                return n;
            }
        }
        return 0xFFFF;
    }
    std::uint16_t Kind(std::uint16_t code) const { return sys.FindOpKindByCode(code); }

    InsSys sys;
};

struct OperandCase {
    const char* text;
    int result;
    const char* normalised; // operand text when parsed
    int elements;
    std::int32_t first; // number of the first element
};

TEST_F(InsLineTest, OperandTextsOfEveryRadixAndWidth)
{
    const OperandCase cases[] = {
        // empty, blanks, case
        {"", Op::kNotOperand, "", 0, 0},
        {"   ", Op::kParsed, "", 0, 0},
        {"  x17 ", Op::kParsed, "X017", 1, 15},
        {"m100", Op::kParsed, "M100", 1, 100},
        {"X 17", Op::kNotOperand, "", 0, 0}, // blank inside
        // octal: three digits at least, 8 and 9 are no digits
        {"X7", Op::kParsed, "X007", 1, 7},
        {"X0", Op::kParsed, "X000", 1, 0},
        {"X100", Op::kParsed, "X100", 1, 64},
        {"X8", Op::kNotOperand, "", 0, 0},
        {"X78", Op::kBadNumber, "", 0, 0},
        {"X400", Op::kBadNumber, "", 0, 0},         // 256 is above X's range
        {"X40000000000", Op::kBadNumber, "", 0, 0}, // 2^32 in octal does not wrap to 0
        {"X37777777777", Op::kBadNumber, "", 0, 0}, // fits 32 bits, out of range
        // binary
        {"B1111", Op::kParsed, "B1111", 1, 15},
        {"B0", Op::kParsed, "B0", 1, 0},
        {"B2", Op::kNotOperand, "", 0, 0},
        {"B100000000000000000000000000000000", Op::kBadNumber, "", 0, 0}, // 2^32 does not wrap
        // decimal with sign
        {"K-5", Op::kParsed, "K-5", 1, -5},
        {"K2147483647", Op::kParsed, "K2147483647", 1, 2147483647},
        {"K-2147483648", Op::kParsed, "K-2147483648", 1, INT32_MIN},
        {"K2147483648", Op::kBadNumber, "", 0, 0},
        {"K-2147483649", Op::kBadNumber, "", 0, 0},
        {"K000", Op::kParsed, "K0", 1, 0}, // zeros only
        {"K-", Op::kNotOperand, "", 0, 0},
        {"D7999", Op::kParsed, "D7999", 1, 7999},
        {"D8000", Op::kBadNumber, "", 0, 0},
        // hexadecimal: no sign, at most eight significant digits
        {"H1f", Op::kParsed, "H1F", 1, 31},
        {"HFFFFFFFF", Op::kParsed, "HFFFFFFFF", 1, -1},
        {"H0FFFFFFFF", Op::kParsed, "HFFFFFFFF", 1, -1},
        {"H1FFFFFFFF", Op::kBadNumber, "", 0, 0},
        {"H-1", Op::kNotOperand, "", 0, 0},
        {"W1A", Op::kParsed, "W1A", 1, 26},
        {"R0F", Op::kParsed, "RF", 1, 15}, // byte element, hexadecimal
        // names that share a prefix
        {"SM8", Op::kParsed, "SM8", 1, 8},
        {"SD10", Op::kParsed, "SD10", 1, 10},
        {"HC200", Op::kParsed, "HC200", 1, 200},
        {"HC199", Op::kParsed, "HC199", 1, 0xC199}, // HC refuses 199; H then reads C199
        // combined forms
        {"K4Y10", Op::kParsed, "K4Y010", 2, 4},
        {"D100Z3", Op::kParsed, "D100Z3", 2, 100},
        {"k2y0v1", Op::kParsed, "K2Y000V1", 3, 2},
        // trailing and leading letters
        {"D10QQ", Op::kBadNumber, "", 0, 0},
        {"QQD10", Op::kNotOperand, "", 0, 0},
        {"D1D2D3D4D5", Op::kParsed, "D1D2D3D4D5", 5, 1},
        {"D1D2D3D4D5D6", Op::kBadNumber, "", 0, 0}, // a sixth element does not fit
        // odd but plausible typing
        {"\t", Op::kParsed, "", 0, 0}, // a tab is a blank
        {"X\t17", Op::kNotOperand, "", 0, 0},
        {"K-0", Op::kParsed, "K0", 1, 0},
        {"D-0", Op::kParsed, "D0", 1, 0}, // minus zero is zero, inside D's range
        {"D-1", Op::kBadNumber, "", 0, 0},
        {"X-1", Op::kNotOperand, "", 0, 0}, // no sign for an octal element
        {"K+5", Op::kNotOperand, "", 0, 0},
        {"B12", Op::kBadNumber, "", 0, 0}, // B1, then a 2 that starts no element
        {"H80000000", Op::kParsed, "H80000000", 1, INT32_MIN},
        {"K0Y0", Op::kParsed, "K0Y000", 2, 0}, // the element accepts what the kind may refuse
        {"D0V8", Op::kBadNumber, "", 0, 0},
        {"\xA3\xC4\xA3\xB1", Op::kNotOperand, "", 0, 0}, // full-width D1
        {"D1\xA3\xB1", Op::kBadNumber, "", 0, 0},        // D1 and a full-width 1
    };
    for (const OperandCase& c : cases) {
        SCOPED_TRACE(c.text);
        InsOperand op;
        EXPECT_EQ(sys.ParseOperandText(c.text, op), c.result);
        if (c.result == 10) {
            EXPECT_EQ(sys.GetOperandText(op), c.normalised);
            EXPECT_EQ(op.elemCount, c.elements);
            if (c.elements > 0) {
                EXPECT_EQ(op.numbers[0], c.first);
            }
        }
    }
}

TEST_F(InsLineTest, LongOperandAndLineTexts)
{
    InsOperand op;
    ASSERT_EQ(sys.ParseOperandText("X" + std::string(300, '0') + "17", op), inssys::OperandResult::kParsed);
    EXPECT_EQ(sys.GetOperandText(op), "X017");
    EXPECT_EQ(sys.ParseOperandText("X" + std::string(300, '7'), op), inssys::OperandResult::kBadNumber);
    InsLine line;
    ASSERT_EQ(
        sys.ParseInsLine("MOV" + std::string(300, ' ') + "K1" + std::string(20, '\t') + "D0   ", line, true),
        inssys::LineResult::kParsed);
    EXPECT_EQ(sys.BuildLineText(line), "MOV K1 D0 ");
}

// A failed operand tells how many elements it accepted before the failure.
TEST_F(InsLineTest, FailedOperandKeepsTheCountOfAcceptedElements)
{
    const struct {
        const char* text;
        int result;
        int accepted;
    } cases[] = {
        {"D1QQ", Op::kBadNumber, 1},
        {"D1K99999999999", Op::kBadNumber, 1}, // decimal overflow of the second element
        {"D1X40000000000", Op::kBadNumber, 1}, // octal overflow of the second element
        {"D1D2D3D4D5D6", Op::kBadNumber, 5},
        {"D99999", Op::kBadNumber, 0},
        {"QQ", Op::kNotOperand, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        InsOperand op;
        EXPECT_EQ(sys.ParseOperandText(c.text, op), c.result);
        EXPECT_EQ(op.elemCount, c.accepted);
    }
}

TEST_F(InsLineTest, OperandElementsAreStoredInOrder)
{
    InsOperand op;
    ASSERT_EQ(sys.ParseOperandText("K2Y7V1", op), inssys::OperandResult::kParsed);
    ASSERT_EQ(op.elemCount, 3);
    EXPECT_EQ(sys.GetOperandElemName(op, 0), "K");
    EXPECT_EQ(sys.GetOperandElemName(op, 1), "Y");
    EXPECT_EQ(sys.GetOperandElemName(op, 2), "V");
    EXPECT_EQ(op.numbers[1], 7);
    EXPECT_EQ(op.numbers[2], 1);
}

TEST_F(InsLineTest, UpperCasingLeavesGbkTrailBytesAlone)
{
    // 0x81 0x61 is one double-byte character whose trail byte is 'a'; the
    // database names an element with it.
    InsOperand op;
    ASSERT_EQ(sys.ParseOperandText("\x81"
                                   "a5",
                                   op),
              inssys::OperandResult::kParsed);
    EXPECT_EQ(sys.GetOperandText(op), "\x81"
                                      "a5");
    EXPECT_EQ(sys.GetOperandElemName(op, 0), "\x81"
                                             "a");
    EXPECT_EQ(sys.ParseOperandText("\x81"
                                   "A5",
                                   op),
              inssys::OperandResult::kNotOperand);
}

struct LineCase {
    const char* text;
    bool strict;
    int result;
    const char* lineText; // on success
    const char* mnemonic; // instruction taken
    int operands;         // its operand count
};

TEST_F(InsLineTest, LineTextsStrictAndNot)
{
    const LineCase cases[] = {
        {"ld x0", true, Line::kParsed, "LD X000 ", "LD", 1},
        {"  LD   X0  ", true, Line::kParsed, "LD X000 ", "LD", 1},
        {"MOV  K10\tD5", true, Line::kParsed, "MOV K10 D5 ", "MOV", 2},
        {"OUT Y0", true, Line::kParsed, "OUT Y000 ", "OUT", 1},
        {"OUT T5 K100", true, Line::kParsed, "OUT T5 K100 ", "OUT", 2},
        {"OUT T5", true, Line::kBadOperand, "", "", 0},        // T coil needs its set value
        {"OUT T5", false, Line::kParsed, "OUT T5 ", "OUT", 2}, // non-strict takes the two-operand form
        {"MOV K10", true, Line::kBadOperand, "", "", 0},
        {"MOV K10", false, Line::kParsed, "MOV K10 ", "MOV", 2},
        {"MOV D1 D2 D3", false, Line::kBadOperand, "", "", 0},
        {"SCL D1 D2 H3 D4 D5", true, Line::kParsed, "SCL D1 D2 H3 D4 D5 ", "SCL", 5},
        {"SCL D1 D2 H3 D4 D5 D6", true, Line::kBadOperand, "", "", 0}, // six operands
        {"XYZ D1", true, Line::kNotLine, "", "", 0},                   // unknown mnemonic
        {"LD Q1", true, Line::kBadOperand, "", "", 0},                 // not an operand
        {"LD X8", true, Line::kBadOperand, "", "", 0},
        {"LD X78", true, Line::kBadNumber, "", "", 0}, // bad number
        {"LD D1", true, Line::kBadOperand, "", "", 0}, // no definition takes a register
        {"MOV D1Z2 K4Y0V1", true, Line::kParsed, "MOV D1Z2 K4Y000V1 ", "MOV", 2},
        {"MOV K4Y10 D0", true, Line::kParsed, "MOV K4Y010 D0 ", "MOV", 2},
        {"DMOV K100000 D0", true, Line::kParsed, "DMOV K100000 D0 ", "DMOV", 2},
        {"MOV K100000 D0", true, Line::kBadOperand, "", "", 0}, // beyond the 16-bit kind
        {"END", true, Line::kEnd, "END ", "END", 0},
        {"end", false, Line::kEnd, "END ", "END", 0},
        {"ANB", true, Line::kParsed, "ANB ", "ANB", 0},
        {"LD", true, Line::kNotLine, "", "", 0}, // strict: LD has an operand
        {"LD", false, Line::kParsed, "LD ", "LD", 1},
        {"P5", true, Line::kParsed, "P5 ", "LBL", 1},  // pointer label line
        {"i3", true, Line::kParsed, "I3 ", "INTL", 1}, // interrupt label line
        {"P500", true, Line::kBadNumber, "", "", 0},   // label number out of range
        {"X0", true, Line::kNotLine, "", "", 0},       // a device alone is no line
        {"P5Z1", true, Line::kNotLine, "", "", 0},
        {"LD=  D0 K5", true, Line::kParsed, "LD= D0 K5 ", "LD=", 2},
        // digits outside the element's digit set read no number: not an operand
        {"LD B2", true, Line::kBadOperand, "", "", 0},
        {"LD B12", true, Line::kBadNumber, "", "", 0},
        {"LD X18", true, Line::kBadNumber, "", "", 0},
        {"LD\tX0", true, Line::kParsed, "LD X000 ", "LD", 1},
        {"", true, Line::kNotLine, "", "", 0},
        {"  \t ", true, Line::kNotLine, "", "", 0},
        {"END X0", true, Line::kBadOperand, "", "", 0},
        {"MOV K-0 D0", true, Line::kParsed, "MOV K0 D0 ", "MOV", 2},
        {"MOV K0010 D0", true, Line::kParsed, "MOV K10 D0 ", "MOV", 2},
        {"MOV K2147483648 D0", true, Line::kBadNumber, "", "", 0},
        {"MOV K-32768 D0", true, Line::kParsed, "MOV K-32768 D0 ", "MOV", 2},
        {"MOV K32768 D0", true, Line::kBadOperand, "", "", 0},
        {"MOV H8000 D0", true, Line::kParsed, "MOV H8000 D0 ", "MOV", 2},
        {"MOV H80000000 D0", true, Line::kBadOperand, "", "", 0},
        {"DMOV H80000000 D0", true, Line::kParsed, "DMOV H80000000 D0 ", "DMOV", 2},
        {"DMOV K-2147483648 D0", true, Line::kParsed, "DMOV K-2147483648 D0 ", "DMOV", 2},
        {"MOV K0Y0 D0", true, Line::kBadOperand, "", "", 0}, // digit count below the kind's range
        {"MOV K9Y0 D0", true, Line::kBadOperand, "", "", 0},
        {"MOV D0Z8 D1", true, Line::kBadNumber, "", "", 0},              // index beyond its element
        {"MOV \xA3\xC4\xA3\xB1 D0", true, Line::kBadOperand, "", "", 0}, // full-width D1
        {"LD\xA1\xA1X0", true, Line::kNotLine, "", "", 0},               // full-width blank is no blank
        // label lines
        {"P05", true, Line::kParsed, "P5 ", "LBL", 1},
        {"P127", true, Line::kParsed, "P127 ", "LBL", 1},
        {"P128", true, Line::kBadNumber, "", "", 0},
        {"P-1", true, Line::kBadNumber, "", "", 0},
        {"I15", true, Line::kParsed, "I15 ", "INTL", 1},
        {"I16", true, Line::kBadNumber, "", "", 0},
        {"P99999999999", true, Line::kBadNumber, "", "", 0},
        {"P5Q", true, Line::kNotLine, "", "", 0}, // a label and more is no line
        {"P5Z8", true, Line::kNotLine, "", "", 0},
        {"P5K99999999999", true, Line::kNotLine, "", "", 0},
        {"P 5", true, Line::kNotLine, "", "", 0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.strict ? " strict" : " loose"));
        InsLine line;
        ASSERT_EQ(sys.ParseInsLine(c.text, line, c.strict), c.result);
        if (c.result == 0 || c.result == 4) {
            EXPECT_EQ(sys.BuildLineText(line), c.lineText);
            EXPECT_EQ(line.insIndex, Ins(c.mnemonic, static_cast<std::uint8_t>(c.operands)));
            EXPECT_EQ(line.classCode, sys.GetInsClass(line.insIndex));
        }
    }
}

TEST_F(InsLineTest, LabelLinesCarryTheirClassAndKind)
{
    InsLine line;
    ASSERT_EQ(sys.ParseInsLine("P7", line, true), inssys::LineResult::kParsed);
    EXPECT_EQ(line.classCode, 30);
    EXPECT_EQ(line.opKinds[0], sys.GetOpKindType17());
    EXPECT_EQ(sys.GetOperandText(line.operands[0]), "P7");
    ASSERT_EQ(sys.ParseInsLine("I2", line, true), inssys::LineResult::kParsed);
    EXPECT_EQ(line.classCode, 34);
    EXPECT_EQ(line.opKinds[0], sys.GetOpKindType18());
}

TEST_F(InsLineTest, ChosenOperandKindsAreTheFirstThatFit)
{
    InsLine line;
    ASSERT_EQ(sys.ParseInsLine("MOV T3 C4", line, true), inssys::LineResult::kParsed);
    // Timers and counters have a bit and a word element of the same name;
    // MOV takes the value kinds.
    EXPECT_EQ(line.opKinds[0], Kind(testdb::kTv));
    EXPECT_EQ(line.opKinds[1], Kind(testdb::kCv));
    ASSERT_EQ(sys.ParseInsLine("MOV K4Y0 D0Z1", line, true), inssys::LineResult::kParsed);
    EXPECT_EQ(line.opKinds[0], Kind(testdb::kKnY));
    EXPECT_EQ(line.opKinds[1], Kind(testdb::kDZ));
}

TEST_F(InsLineTest, ReparsingALineWithFewerOperandsClearsTheRest)
{
    InsLine line;
    ASSERT_EQ(sys.ParseInsLine("MOV K1 D2", line, true), inssys::LineResult::kParsed);
    ASSERT_EQ(sys.ParseInsLine("MOV K1", line, false), inssys::LineResult::kParsed);
    EXPECT_EQ(sys.BuildLineText(line), "MOV K1 ");
    EXPECT_TRUE(sys.GetOperandText(line.operands[1]).empty());
    EXPECT_EQ(line.opKinds[1], 0xFFFF);
}

TEST_F(InsLineTest, HexConstantFFFFIsKeptAsMinusOne)
{
    InsLine line;
    ASSERT_EQ(sys.ParseInsLine("MOV HFFFF D0", line, true), inssys::LineResult::kParsed);
    EXPECT_EQ(line.opKinds[0], sys.GetHexConstOpKind());
    EXPECT_EQ(line.operands[0].numbers[0], -1);
    EXPECT_EQ(sys.GetOperandText(line.operands[0]), "HFFFF");
    // Above 16 bits the 16-bit hexadecimal kind does not fit.
    InsLine wide;
    EXPECT_EQ(sys.ParseInsLine("MOV H10000 D0", wide, true), inssys::LineResult::kBadOperand);
    // An eight-digit pattern is no 16-bit constant either, even when its
    // 32-bit value is negative: it is not cut to its low 16 bits.
    EXPECT_EQ(sys.ParseInsLine("MOV HFFFFFFFF D0", wide, true), inssys::LineResult::kBadOperand);
    EXPECT_EQ(sys.ParseInsLine("MOV H8000FFFF D0", wide, true), inssys::LineResult::kBadOperand);

    sys.ApplyConstMode(line, 0);
    EXPECT_EQ(line.opKinds[0], sys.GetDecConstOpKind());
    EXPECT_EQ(sys.GetOperandText(line.operands[0]), "K-1");
    EXPECT_EQ(sys.GetOperandElemName(line.operands[0], 0), "K");
    EXPECT_EQ(sys.BuildLineText(line), "MOV K-1 D0 ");
    sys.ApplyConstMode(line, 1);
    EXPECT_EQ(sys.GetOperandText(line.operands[0]), "HFFFF");
    EXPECT_EQ(line.operands[0].numbers[0], -1);
    EXPECT_EQ(sys.BuildLineText(line), "MOV HFFFF D0 ");
}

TEST_F(InsLineTest, ConstModeSwitchesThirtyTwoBitConstantsAndLeavesTheRest)
{
    InsLine line;
    ASSERT_EQ(sys.ParseInsLine("DMOV K-2 D0", line, true), inssys::LineResult::kParsed);
    sys.ApplyConstMode(line, 1);
    EXPECT_EQ(line.opKinds[0], sys.GetHexConst32OpKind());
    EXPECT_EQ(sys.BuildLineText(line), "DMOV HFFFFFFFE D0 ");
    sys.ApplyConstMode(line, 1); // already hexadecimal: unchanged
    EXPECT_EQ(sys.BuildLineText(line), "DMOV HFFFFFFFE D0 ");
    sys.ApplyConstMode(line, 0);
    EXPECT_EQ(sys.BuildLineText(line), "DMOV K-2 D0 ");
    // The setting is a raw byte of the settings file: any non-zero value
    // means hexadecimal, as it does for the record decoder.
    sys.ApplyConstMode(line, 2);
    EXPECT_EQ(sys.BuildLineText(line), "DMOV HFFFFFFFE D0 ");

    ASSERT_EQ(sys.ParseInsLine("MOV K4Y0 D1", line, true), inssys::LineResult::kParsed);
    sys.ApplyConstMode(line, 1); // a digit count is no constant operand
    EXPECT_EQ(sys.BuildLineText(line), "MOV K4Y000 D1 ");
}

TEST_F(InsLineTest, ConstModeKeepsANotationTheInstructionDoesNotTake)
{
    // FOR takes decimal constants only and SCL's third operand hexadecimal
    // ones only: switching them would leave lines no definition accepts.
    InsLine line;
    ASSERT_EQ(sys.ParseInsLine("FOR K10", line, true), inssys::LineResult::kParsed);
    const InsLine before = line;
    sys.ApplyConstMode(line, 1);
    EXPECT_EQ(line, before);
    ASSERT_EQ(sys.ParseInsLine("SCL D1 D2 H1F D4 D5", line, true), inssys::LineResult::kParsed);
    sys.ApplyConstMode(line, 0);
    EXPECT_EQ(sys.BuildLineText(line), "SCL D1 D2 H1F D4 D5 ");
    EXPECT_EQ(line.opKinds[2], sys.GetHexConstOpKind());
    InsLine again;
    EXPECT_EQ(sys.ParseInsLine(sys.BuildLineText(line), again, true), inssys::LineResult::kParsed);
}

TEST_F(InsLineTest, ConstantsInAnotherRadixDifferUntilNormalised)
{
    InsLine dec;
    InsLine hex;
    ASSERT_EQ(sys.ParseInsLine("MOV K26 D0", dec, true), inssys::LineResult::kParsed);
    ASSERT_EQ(sys.ParseInsLine("MOV H1A D0", hex, true), inssys::LineResult::kParsed);
    EXPECT_EQ(dec.insIndex, hex.insIndex);
    EXPECT_NE(sys.BuildLineText(dec), sys.BuildLineText(hex));
    sys.ApplyConstMode(dec, 0);
    sys.ApplyConstMode(hex, 0);
    EXPECT_EQ(sys.BuildLineText(hex), "MOV K26 D0 ");
    EXPECT_EQ(dec, hex);
    sys.ApplyConstMode(dec, 1);
    sys.ApplyConstMode(hex, 1);
    EXPECT_EQ(sys.BuildLineText(dec), "MOV H1A D0 ");
    EXPECT_EQ(dec, hex);
}

TEST_F(InsLineTest, RadixSwitchRenamesTheElementAndWritesItsDigitsAgain)
{
    const auto k = static_cast<std::uint8_t>(sys.FindElemByName("K"));
    const auto h = static_cast<std::uint8_t>(sys.FindElemByName("H"));
    const auto d = static_cast<std::uint8_t>(sys.FindElemByName("D"));
    const std::uint8_t decimal = NumberForm::Device(inssys::Width::kWord, inssys::Radix::kDecimal);
    InsOperand op;
    op.elemCount = 1;
    op.elems[0] = k;
    op.forms[0] = decimal;
    op.numbers[0] = 26;
    sys.SwitchConstRadix(op, true, 2);
    EXPECT_EQ(sys.GetOperandElemName(op, 0), "H");
    EXPECT_EQ(sys.GetOperandText(op), "H1A");
    EXPECT_EQ(op.numbers[0], 26);

    // An element count beyond the record (a damaged copy) reads only the
    // five elements there are.
    InsOperand damaged;
    damaged.elemCount = 200;
    damaged.elems = {h, d, d, d, d};
    damaged.forms = {NumberForm::kHex16, decimal, decimal, decimal, decimal};
    damaged.numbers = {26, 1, 2, 3, 4};
    sys.SwitchConstRadix(damaged, false, 2);
    EXPECT_EQ(sys.GetOperandText(damaged), "K26D1D2D3D4");
}

TEST_F(InsLineTest, CompareClassSwitchesTheForm)
{
    InsLine line;
    ASSERT_EQ(sys.ParseInsLine("LD= D0 K5", line, true), inssys::LineResult::kParsed);
    line.SetOutputComment("kept");
    sys.SetCompareClass(41, line);
    EXPECT_EQ(sys.BuildLineText(line), "AND= D0 K5 ");
    EXPECT_EQ(line.classCode, 41);
    sys.SetCompareClass(42, line);
    EXPECT_EQ(sys.BuildLineText(line), "OR= D0 K5 ");
    EXPECT_EQ(line.classCode, 42);
    EXPECT_EQ(line.OutputComment(), "kept");
    sys.SetCompareClass(40, line);
    EXPECT_EQ(sys.BuildLineText(line), "LD= D0 K5 ");
    EXPECT_EQ(line.insIndex, Ins("LD=", 2));
}

TEST_F(InsLineTest, BuildLineTextShowsMnemonicAndOperandsWithTrailingBlank)
{
    InsLine line;
    ASSERT_EQ(sys.ParseInsLine("MOV K1 D2", line, true), inssys::LineResult::kParsed);
    line.operands[1] = InsOperand{}; // an empty operand shows nothing
    EXPECT_EQ(sys.BuildLineText(line), "MOV K1 ");
    ASSERT_EQ(sys.ParseInsLine("P3", line, true), inssys::LineResult::kParsed);
    EXPECT_EQ(sys.BuildLineText(line), "P3 "); // a label shows no mnemonic
}

TEST_F(InsLineTest, AnExcludedInstructionIsUnknownToTheParser)
{
    InsLine line;
    ASSERT_EQ(sys.ParseInsLine("ALT Y0", line, true), inssys::LineResult::kParsed);
    InsSys without;
    ASSERT_EQ(testdb::Load(without, 11), inssys::LoadResult::kLoaded);
    EXPECT_EQ(without.ParseInsLine("ALT Y0", line, true), inssys::LineResult::kNotLine);
}

// The shipped database: controller type 11 of series 1 has fewer data
// registers and no extended registers.
TEST(InsLineShippedTest, ControllerTypeOverridesReachTheParser)
{
    InsSys full;
    InsSys small;
    full.SetProgramDir(LADIX_PROGRAM_DIR);
    small.SetProgramDir(LADIX_PROGRAM_DIR);
    ASSERT_EQ(full.Load(1, 10), inssys::LoadResult::kLoaded);
    ASSERT_EQ(small.Load(1, 11), inssys::LoadResult::kLoaded);
    struct Case {
        const char* text;
        int full;
        int small;
    };
    const Case cases[] = {
        {"MOV K1 D999", 0, 0},
        {"MOV K1 D1000", 0, 3}, // above the lowered highest number
        {"MOV K1 R0", 0, 2},    // the dropped element is no element at all
        {"MOV R0 D0", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        InsLine line;
        EXPECT_EQ(full.ParseInsLine(c.text, line, true), c.full);
        EXPECT_EQ(small.ParseInsLine(c.text, line, true), c.small);
    }
}

TEST(InsSysFormatTest, DeviceNumbers)
{
    struct Case {
        std::int32_t number;
        std::uint8_t width;
        std::uint8_t radix;
        const char* text;
    };
    const Case cases[] = {
        {-1, 2, 3, "FFFF"},
        {-1, 3, 3, "FFFFFFFF"},
        {-1, 0, 3, "FFFFFFFF"},
        {5, 0, 1, "005"},
        {15, 0, 1, "017"},
        {64, 0, 1, "100"},
        {-1, 2, 2, "-1"},
        {65535, 2, 2, "-1"},
        {40000, 3, 2, "40000"},
        {-1, 1, 2, "-1"},
        {255, 1, 3, "FF"},
        {300, 1, 3, "2C"},
        {5, 0, 0, "101"},
        {65541, 2, 1, "005"},        // octal word: its low 16 bits
        {-1, 0, 1, "0037777777777"}, // the padding compares signed
        {-1, 2, 1, "177777"},
        {-2147483647 - 1, 3, 2, "-2147483648"},
        {26, 0, 3, "1A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(InsSys::FormatDeviceNumber(c.number, c.width, c.radix), c.text);
    }
}

TEST_F(InsLineTest, FormatDeviceByCode)
{
    EXPECT_EQ(sys.FormatDeviceByCode(testdb::eX, 9), "X011");
    EXPECT_EQ(sys.FormatDeviceByCode(testdb::eD, 100), "D100");
    EXPECT_EQ(sys.FormatDeviceByCode(testdb::eW, 255), "WFF");
    EXPECT_EQ(sys.FormatDeviceByCode(999, 1), "");
}

TEST_F(InsLineTest, DeviceTexts)
{
    struct Case {
        const char* text;
        bool constantsAllowed;
        const char* elem; // element name found, empty for none
        std::int32_t number;
    };
    const Case cases[] = {
        {"X17", false, "X", 15}, {"y0", false, "Y", 0},     {" M1023 ", false, "M", 1023},
        {"SM0", false, "SM", 0}, {"SD10", false, "SD", 10}, {"D7999", false, "D", 7999},
        {"S3", false, "S", 3},   {"T5", false, "T", 5},     {"C7", false, "C", 7},
        {"P1", false, "P", 1},   {"I1", false, "I", 1},     {"B11", false, "B", 3},
        {"K5", false, "", 0},    {"H5", false, "", 0},      {"V1", false, "", 0},
        {"Z1", false, "", 0},    {"N1", false, "", 0},      {"K5", true, "K", 5},
        {"H1F", true, "H", 31},  {"V1", true, "V", 1},      {"N1", true, "N", 1},
        {"D1Z1", true, "", 0}, // two elements
        {"X8", true, "", 0},     {"", true, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.constantsAllowed ? " with constants" : ""));
        std::int32_t number = -99;
        const std::uint16_t elem = sys.ParseDeviceText(c.text, number, c.constantsAllowed);
        if (c.elem[0] == '\0') {
            EXPECT_EQ(elem, 0xFFFF);
        } else {
            ASSERT_NE(elem, 0xFFFF);
            EXPECT_EQ(sys.GetElemName(elem), c.elem);
            EXPECT_EQ(number, c.number);
        }
    }
    std::int32_t number = 0;
    EXPECT_EQ(sys.ParseDeviceText("K5", number), 0xFFFF); // the two-argument form refuses constants
    EXPECT_EQ(sys.GetElemName(sys.ParseDeviceText("D5", number)), "D");
}

} // namespace

} // namespace model
