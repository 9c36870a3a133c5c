// The rules of the main dialog's input: digits-only edits, the order of the
// block checks, the ".txt" rule and the proposed file name.

#include "curve/GrafelInput.h"

#include <gtest/gtest.h>

#include <string>

namespace curve {
namespace {

TEST(GrafelInput, EditsTakeOnlyANonEmptyRunOfDigits)
{
    for (const char* good : {"0", "1000", "0007", "99999999999999999999999"}) {
        EXPECT_TRUE(AcceptDigitsText(good)) << good;
    }
    for (const char* bad : {"", "12a", " 12", "-1", "+1", "1 2", "1.5", "\xa3\xb1"}) {
        EXPECT_FALSE(AcceptDigitsText(bad)) << bad;
    }
    EXPECT_EQ(DigitsValue("0007"), 7u);
    EXPECT_EQ(DigitsValue("18446744073709551615"), 18446744073709551615u);
    EXPECT_EQ(DigitsValue("99999999999999999999999"), 18446744073709551615u);
}

struct CheckCase {
    std::uint64_t start;
    std::uint64_t count;
    BlockCheck result;
};

TEST(GrafelInput, BlockChecksComeInTheirOrder)
{
    const CheckCase cases[] = {
        {7998, 2, BlockCheck::kOk},
        {0, 8000, BlockCheck::kOk},
        {7999, 2, BlockCheck::kBadRange},
        {8000, 2, BlockCheck::kBadRange},
        {8001, 2, BlockCheck::kBadStart},
        {8001, 0, BlockCheck::kBadStart}, // the start before the count
        {8000, 0, BlockCheck::kBadCount}, // the count before the range
        {100, 3, BlockCheck::kBadCount},
        {100, 0, BlockCheck::kBadCount},
        {0, 8002, BlockCheck::kBadRange},
        // Kept in 16 bits these would be 0 + 2 and a start of 0.
        {0, 65538, BlockCheck::kBadRange},
        {65536, 2, BlockCheck::kBadStart},
        {18446744073709551615u, 2, BlockCheck::kBadStart},
        {0, 18446744073709551614u, BlockCheck::kBadRange},
    };
    for (const CheckCase& c : cases) {
        EXPECT_EQ(CheckBlock(c.start, c.count), c.result) << c.start << " " << c.count;
    }
}

TEST(GrafelInput, SavedNamesEndInTxt)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/d/a", "/d/a.txt"},
        {"/d/a.txt", "/d/a.txt"},
        {"/d/A.TXT", "/d/A.TXT"},
        {"/d/a.Txt", "/d/a.Txt"},
        {"/d/.txt", "/d/.txt.txt"},                     // four characters: a second ".txt"
        {"/d/x.txt/a", "/d/x.txt/a.txt"},               // the folder's name does not count
        {"/d/\xe6\x9b\xb2.txt", "/d/\xe6\x9b\xb2.txt"}, // one character before ".txt"
        {"/d/a.tx\xe6\x9b\xb2", "/d/a.tx\xe6\x9b\xb2.txt"},
        {"/d/a.csv", "/d/a.csv.txt"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(WithTxtExtension(in), out) << in;
    }
}

TEST(GrafelInput, OpenedNamesMustEndInTxt)
{
    for (const char* good : {"/d/a.txt", "/d/.txt", "/d/B.TXT", "/d/\xe6\x9b\xb2\xe7\xba\xbf.txt"}) {
        EXPECT_TRUE(IsTxtFileName(good)) << good;
    }
    for (const char* bad : {"/d/txt", "/d/a.tx", "/d/a.txt.bak", "/d/a", "/d/", "/d/a\xe6\x9b\xb2"}) {
        EXPECT_FALSE(IsTxtFileName(bad)) << bad;
    }
}

TEST(GrafelInput, DefaultNameFromTheClock)
{
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 3;
    t.tm_sec = 9;
    EXPECT_EQ(DefaultCurveFileName(t), "2026.1.5  7.3.9.txt");
    t.tm_mon = 11;
    t.tm_mday = 31;
    t.tm_hour = 23;
    t.tm_min = 59;
    t.tm_sec = 58;
    EXPECT_EQ(DefaultCurveFileName(t), "2026.12.31  23.59.58.txt");
}

} // namespace
} // namespace curve
