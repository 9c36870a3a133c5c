// The curve data file: the four forms written and read back, what a reader
// makes of short, long and odd files, the head checks, and the atomic writer.

#include "curve/CurveFile.h"
#include "platform/tests/NamedCase.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace curve {
namespace {

using testsupport::FileSizeLimit;
using testsupport::TempFolder;

struct FormCase {
    const char* name;
    bool hex;
    bool wide;
    // A wide form has one line for both registers, a 16-bit form one line for each.
    const char* values; // the lines after the head
};

class CurveFileForms : public ::testing::TestWithParam<FormCase> {};

// D10 = 0x0001 and D11 = 0xFFFF in each of the four forms.
TEST_P(CurveFileForms, WritesTheFormAndReadsTheSameWordsBack)
{
    const FormCase& c = GetParam();
    const std::vector<std::uint16_t> words = {0x0001, 0xFFFF};
    // The fourth head line is a sum of bits, 1 for hex and 2 for wide, so the Hex32 case expects 1
    // + 2 = 3.
    const int flags = (c.hex ? 1 : 0) + (c.wide ? 2 : 0);
    const std::string expected =
        std::string("LX DRegister Curve Data\r\n10\r\n2\r\n") + std::to_string(flags) + "\r\n" + c.values;
    const std::string text = CurveFile::Format(10, words, c.hex, c.wide);
    EXPECT_EQ(text, expected);

    // The checks of D9 and D12 below count on a new table holding zeros, so a word stored one
    // place too low or too high shows up there.
    RegisterTable table;
    CurveFile file;
    ASSERT_EQ(file.Parse(text, table), CurveFile::ReadResult::kOk);
    EXPECT_EQ(file.Head().start, 10);
    EXPECT_EQ(file.Head().count, 2);
    EXPECT_EQ(file.Head().hex, c.hex);
    EXPECT_EQ(file.Head().wide, c.wide);
    EXPECT_EQ(table.value[10], 0x0001);
    EXPECT_EQ(table.value[11], 0xFFFF);
    EXPECT_EQ(table.value[9], 0);
    EXPECT_EQ(table.value[12], 0);
}

// In the 16-bit decimal form 0xFFFF is written as a signed number, -1. The 32-bit forms put the
// lower register in the low half: D10 = 0x0001 and D11 = 0xFFFF make 0xFFFF0001, which is
// 4294901761 unsigned and 4294901761 - 4294967296 = -65535 signed.
INSTANTIATE_TEST_SUITE_P(Forms, CurveFileForms,
                         ::testing::Values(FormCase{"Decimal16", false, false, "1\r\n-1\r\n"},
                                           FormCase{"Hex16", true, false, "0001\r\nFFFF\r\n"},
                                           FormCase{"Decimal32", false, true, "-65535\r\n"},
                                           FormCase{"Hex32", true, true, "FFFF0001\r\n"}),
                         [](const auto& p) { return std::string(p.param.name); });

struct ReadCase {
    const char* name;
    std::string text;
    // This must have as many entries as the count in the text, because the test takes the register
    // right after the last entry to be outside the block.
    std::vector<std::uint16_t> expected; // registers from D100 on
};

class CurveFileReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CurveFileReading, FillsTheBlock)
{
    RegisterTable table;
    // A filler other than zero tells a register that was set to 0 for a missing line from one that
    // was not written at all.
    table.value.fill(0x5555);
    CurveFile file;
    ASSERT_EQ(file.Parse(GetParam().text, table), CurveFile::ReadResult::kOk);
    for (std::size_t i = 0; i < GetParam().expected.size(); ++i) {
        EXPECT_EQ(table.value[100 + i], GetParam().expected[i]) << "D" << 100 + i;
    }
    // Registers outside the block keep what they held.
    EXPECT_EQ(table.value[99], 0x5555);
    EXPECT_EQ(table.value[100 + GetParam().expected.size()], 0x5555);
}

// Each case adds its start, count, flags and values to this, one to a line.
const std::string kSig = "LX DRegister Curve Data\r\n";

// A value is read up to the first character that does not fit: "  -2abc" gives -2, which is
// 0xFFFE, while "x", "0x" and an empty line give 0. Flags of 7 keep only 7 & 3 = 3, so that file
// is read as 32-bit hex. 99999999999 is held at the largest signed value, 0x7FFFFFFF, whose low
// half 0xFFFF goes to D100 and high half 0x7FFF to D101.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurveFileReading,
    ::testing::Values(
        ReadCase{"ShortFileGivesZeros", kSig + "100\r\n4\r\n0\r\n7\r\n8\r\n", {7, 8, 0, 0}},
        ReadCase{"HeadOnly", kSig + "100\r\n2\r\n1", {0, 0}},
        ReadCase{"ExtraLinesIgnored", kSig + "100\r\n2\r\n0\r\n1\r\n2\r\n3\r\n4\r\n", {1, 2}},
        ReadCase{"FlagsAboveThreeUseTwoBits", kSig + "100\r\n2\r\n7\r\nFFFF0001\r\n", {0x0001, 0xFFFF}},
        ReadCase{"HexPrefixAccepted", kSig + "100\r\n3\r\n1\r\n0x1A\r\n0X00ff\r\n0x\r\n", {0x1A, 0xFF, 0}},
        ReadCase{"Decimal32MinusOne", kSig + "100\r\n2\r\n2\r\n-1\r\n", {0xFFFF, 0xFFFF}},
        ReadCase{"LineFeedsOnlyAndBlanks", "LX DRegister Curve Data\n 100\n2\n0\n  -2abc\n\n", {0xFFFE, 0}},
        ReadCase{"NoDigitsGiveZero", kSig + "100\r\n2\r\n0\r\nx\r\n+5\r\n", {0, 5}},
        ReadCase{"DecimalBeyond32BitsHeld", kSig + "100\r\n2\r\n2\r\n99999999999\r\n", {0xFFFF, 0x7FFF}}),
    [](const auto& p) { return std::string(p.param.name); });

struct RefusalCase {
    const char* name;
    std::string text;
};

class CurveFileRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(CurveFileRefusals, IsABadFormatAndTouchesNoRegister)
{
    RegisterTable table;
    // The whole table is filled and compared, so the head has to be judged before the first
    // register is stored.
    table.value.fill(0x1234);
    CurveFile file;
    EXPECT_EQ(file.Parse(GetParam().text, table), CurveFile::ReadResult::kBadFormat);
    for (std::uint16_t v : table.value) {
        // ASSERT ends the test at the first changed register; EXPECT could report thousands of
        // them for one case.
        ASSERT_EQ(v, 0x1234);
    }
}

// Several rows pass every check but one. In BlockPastD7999 the start 7999 and the count 2 are each
// in range, but 7999 + 2 = 8001 is past the 8000 registers. In the odd-count row 7990 + 9 = 7999
// fits, so only the odd 9 is refused, since a 32-bit line fills two registers. A start of 65536
// would become 0 in 16 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurveFileRefusals,
    ::testing::Values(RefusalCase{"TrailingBlankInSignature",
                                  "LX DRegister Curve Data \r\n0\r\n2\r\n0\r\n1\r\n"},
                      RefusalCase{"OtherSignature", "LX DRegister Curve\r\n0\r\n2\r\n0\r\n1\r\n"},
                      RefusalCase{"EmptyFile", ""},
                      RefusalCase{"NegativeStart", kSig + "-1\r\n2\r\n0\r\n1\r\n"},
                      RefusalCase{"Start8000", kSig + "8000\r\n1\r\n0\r\n1\r\n"},
                      RefusalCase{"CountZero", kSig + "0\r\n0\r\n0\r\n"},
                      RefusalCase{"NegativeCount", kSig + "10\r\n-2\r\n0\r\n"},
                      RefusalCase{"Count8001", kSig + "0\r\n8001\r\n0\r\n"},
                      RefusalCase{"BlockPastD7999", kSig + "7999\r\n2\r\n0\r\n1\r\n2\r\n"},
                      // 65536 + 2 would be 2 when kept in 16 bits.
                      RefusalCase{"CountThatWrapsIn16Bits", kSig + "0\r\n65538\r\n0\r\n"},
                      RefusalCase{"StartThatWrapsIn16Bits", kSig + "65536\r\n2\r\n0\r\n"},
                      RefusalCase{"HugeStart", kSig + "99999999999999999999999\r\n2\r\n0\r\n"},
                      RefusalCase{"OddCountIn32BitFile", kSig + "7990\r\n9\r\n2\r\n1\r\n"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CurveFile, LastRegisterAndFullBlockAreAccepted)
{
    RegisterTable table;
    CurveFile file;
    // 7999 + 1 = 8000 just reaches the end of the table, and -3 is stored as 0xFFFD.
    EXPECT_EQ(file.Parse(kSig + "7999\r\n1\r\n0\r\n-3\r\n", table), CurveFile::ReadResult::kOk);
    EXPECT_EQ(table.value[7999], 0xFFFD);
    // The same CurveFile parses a second text, and its head must then describe that one. Flags of
    // 3 mean 32-bit values, which the even count 8000 allows, and the missing value lines are no
    // error.
    EXPECT_EQ(file.Parse(kSig + "0\r\n8000\r\n3\r\n", table), CurveFile::ReadResult::kOk);
    EXPECT_EQ(file.Head().count, 8000);
}

TEST(CurveFile, SavedFileLoadsBack)
{
    TempFolder dir;
    std::vector<std::uint16_t> words(8000);
    for (std::size_t i = 0; i < words.size(); ++i) {
        // 37 is odd, so the 8000 products stay distinct after the cut to 16 bits. A word that is
        // lost, doubled or moved therefore cannot match by chance.
        words[i] = static_cast<std::uint16_t>(i * 37 + 5);
    }
    const std::string path = dir.File("block.txt");
    ASSERT_TRUE(CurveFile::Save(path, 0, words, true, false));
    // Comparing the raw bytes shows that Save writes just what Format returns, with no change to
    // the line ends.
    EXPECT_EQ(dir.Read("block.txt"), CurveFile::Format(0, words, true, false));
    RegisterTable table;
    CurveFile file;
    ASSERT_EQ(file.Load(path, table), CurveFile::ReadResult::kOk);
    EXPECT_TRUE(std::equal(words.begin(), words.end(), table.value.begin()));
}

TEST(CurveFile, UnopenableFileIsNamedWithTheReasonInTheSuitesLanguage)
{
    TempFolder dir;
    struct Case {
        const char* what;
        std::string path;
        std::string before; // GBK
        std::string after;
    };
    // The expected reason is the text before the path, the path itself and the text after it. For
    // a folder the path comes first, so its first part is empty.
    std::vector<Case> cases = {
        {"missing", dir.File("missing.txt"), "\xce\xb4\xd5\xd2\xb5\xbd\xce\xc4\xbc\xfe ", // 未找到文件
         "\xa1\xa3"},
        // A folder opens but cannot be read.
        {"a folder", dir.Path(), "",
         " \xca\xc7\xce\xc4\xbc\xfe\xbc\xd0,\xb2\xbb\xca\xc7\xbf\xc9\xb6\xc1\xc8\xa1\xb5\xc4\xce\xc4\xbc"
         "\xfe\xa1\xa3"}, // 是文件夹,不是可读取的文件。
    };
    const std::string locked = dir.File("locked.txt");
    // The blank after the signature would make this kBadFormat if it were read, so kCannotOpen can
    // only come from the refused access.
    dir.Write("locked.txt", "LX DRegister Curve Data \r\n");
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    // Root reads a file whatever its mode: the refusal is tried where it happens.
    if (::access(locked.c_str(), R_OK) != 0) {
        cases.push_back({"refused", locked,
                         "\xbe\xdc\xbe\xf8\xb7\xc3\xce\xca\xce\xc4\xbc\xfe ", // 拒绝访问文件
                         "\xa1\xa3"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new table and reader for each case keep one reason from being taken for the next.
        RegisterTable table;
        CurveFile file;
        EXPECT_EQ(file.Load(c.path, table), CurveFile::ReadResult::kCannotOpen);
        EXPECT_EQ(file.Reason(), c.before + c.path + c.after);
    }
}

TEST(CurveFile, FailedSaveKeepsTheOldFileByteForByte)
{
    TempFolder dir;
    const std::string old = CurveFile::Format(5, std::vector<std::uint16_t>{1, 2}, false, false);
    dir.Write("curve.txt", old);
    // As a signed decimal 0xABCD is -21555, 8 bytes with its line end. 4000 of them make about
    // 32000 bytes, far over the limit of 1000, so the write has to fail part way.
    const std::vector<std::uint16_t> words(4000, 0xABCD);
    {
        // The inner block ends the life of the limit before the old file is read back.
        FileSizeLimit limit(1000);
        EXPECT_FALSE(CurveFile::Save(dir.File("curve.txt"), 0, words, false, false));
    }
    EXPECT_EQ(dir.Read("curve.txt"), old);
    // The one entry is curve.txt itself: a failed save must not leave a partly written file beside
    // it.
    EXPECT_EQ(dir.Entries().size(), 1u);
    // Into a folder that does not exist.
    EXPECT_FALSE(CurveFile::Save(dir.File("no/such/folder.txt"), 0, words, false, false));
}

} // namespace
} // namespace curve
