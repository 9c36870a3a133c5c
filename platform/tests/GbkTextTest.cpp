/*
 * Checks cutting, upper-casing, comparing and converting of GBK text, where a character is one or
 * two bytes and the second byte can look like an ASCII letter. The byte-level functions therefore
 * have to walk from the start and pair lead bytes with their trails. The conversions must also
 * keep bytes that are no valid text: GbkToUtf8 turns each into a private use character, and
 * Utf8ToGbk turns that back into the byte. Both list the input offsets they could not convert.
 */
#include "platform/GbkText.h"

#include "platform/tests/NamedCase.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace platform;

namespace {

// GBK bytes of a few characters used below.
const std::string kZhong = "\xD6\xD0"; // 中
const std::string kWen = "\xCE\xC4";   // 文
// 丂 is 0x81 0x40, 0x81 0x41 is 丄's neighbour with an ASCII-looking trail
// byte 'A'; 0x81 0x61 has the trail byte 'a'.
const std::string kTrailUpperA = "\x81\x41";
const std::string kTrailLowerA = "\x81\x61";

} // namespace

// The limit counts bytes, not characters, and expected is the longest run of whole characters that
// fits in it.
struct CutCase {
    const char* name;
    std::string text;
    std::size_t maxBytes;
    std::string expected;
};

class GbkCutTest : public ::testing::TestWithParam<CutCase> {};

// The cut text and the cut length are checked together, so the two functions cannot drift apart.
TEST_P(GbkCutTest, CutsOnCharacterBoundary)
{
    const CutCase& c = GetParam();
    EXPECT_EQ(GbkCut(c.text, c.maxBytes), c.expected);
    EXPECT_EQ(GbkCutLength(c.text, c.maxBytes), c.expected.size());
}

// With a limit of 5, "AB" and the first double-byte character use 4 bytes, and the next would need
// 6, so the result stops at 4. A lead byte followed by 0x30, which is below the trail range, or by
// nothing, counts as a character of one byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, GbkCutTest,
    ::testing::Values(CutCase{"FitsWhole", "AB" + kZhong, 10, "AB" + kZhong},
                      CutCase{"ExactLimit", "AB" + kZhong + kWen, 4, "AB" + kZhong},
                      CutCase{"InsideDoubleByte", "AB" + kZhong + kWen, 5, "AB" + kZhong},
                      CutCase{"InsideFirstDoubleByte", kZhong + "x", 1, ""}, CutCase{"Zero", "ABC", 0, ""},
                      CutCase{"AsciiTrailByteNotSplit", kTrailUpperA + "x", 1, ""},
                      CutCase{"LeadWithoutTrailIsOneByte", "\x81\x30\x31", 1, "\x81"},
                      CutCase{"LoneLeadAtEnd", "A\x81", 2, "A\x81"}, CutCase{"Empty", "", 3, ""}),
    [](const auto& p) { return std::string(p.param.name); });

struct UpperCase {
    const char* name;
    std::string text;
    std::string expected;
};

class GbkUpperTest : public ::testing::TestWithParam<UpperCase> {};

// A trail byte must keep its value: turning 81 61 into 81 41 would produce a different character.
// The copying and the in-place function have to give the same result.
TEST_P(GbkUpperTest, UpperCasesOnlyAsciiCharacters)
{
    const UpperCase& c = GetParam();
    EXPECT_EQ(GbkToUpperAscii(c.text), c.expected);
    std::string inPlace = c.text;
    GbkMakeUpperAscii(inPlace);
    EXPECT_EQ(inPlace, c.expected);
}

// The literals in the lone lead case are split because 'a' is a hex digit and would otherwise be
// read as part of the \x30 escape. There 0x81 does not pair with '0', so the letter after it is on
// its own and is folded.
INSTANTIATE_TEST_SUITE_P(
    Cases, GbkUpperTest,
    ::testing::Values(UpperCase{"Ascii", "ld x0 // m8000", "LD X0 // M8000"},
                      UpperCase{"TrailByteLeftAlone", kTrailLowerA + "z", kTrailLowerA + "Z"},
                      UpperCase{"AfterChinese", kZhong + "abc" + kWen + "d", kZhong + "ABC" + kWen + "D"},
                      UpperCase{"LoneLeadThenLetter",
                                "\x81\x30"
                                "a",
                                "\x81\x30"
                                "A"},
                      UpperCase{"LoneLeadAtEnd", "a\x81", "A\x81"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(GbkText, EqualsNoCaseFoldsAsciiOnly)
{
    EXPECT_TRUE(GbkEqualsNoCase("Inssys", "INSSYS"));
    EXPECT_TRUE(GbkEqualsNoCase(kZhong + "key", kZhong + "KEY"));
    EXPECT_FALSE(GbkEqualsNoCase(kTrailLowerA, kTrailUpperA)); // two different characters
    EXPECT_FALSE(GbkEqualsNoCase("abc", "abcd"));
}

TEST(GbkText, ConvertsToUtf8AndBack)
{
    // The single byte 0x80 is the euro sign in code page 936, so it converts as a character and
    // not as an invalid byte.
    const std::string gbk = "X0 " + kZhong + kWen + " \x80";
    const TextConversion utf8 = GbkToUtf8(gbk);
    EXPECT_TRUE(utf8.Clean());
    EXPECT_EQ(utf8.text, "X0 \xE4\xB8\xAD\xE6\x96\x87 \xE2\x82\xAC"); // "X0 中文 €"
    const TextConversion back = Utf8ToGbk(utf8.text);
    EXPECT_TRUE(back.Clean());
    EXPECT_EQ(back.text, gbk);
}

// The offsets count bytes of the GBK input, not characters or positions in the UTF-8 result.
struct InvalidCase {
    const char* name;
    std::string gbk;
    std::vector<std::size_t> badOffsets;
};

class GbkInvalidTest : public ::testing::TestWithParam<InvalidCase> {};

// The first conversion reports the bad bytes, but the way back reports none, because the escapes
// standing for them are valid input there.
TEST_P(GbkInvalidTest, InvalidBytesAreReportedAndSurviveRoundTrip)
{
    const InvalidCase& c = GetParam();
    const TextConversion utf8 = GbkToUtf8(c.gbk);
    EXPECT_EQ(utf8.badOffsets, c.badOffsets);
    const TextConversion back = Utf8ToGbk(utf8.text);
    EXPECT_TRUE(back.Clean());
    EXPECT_EQ(back.text, c.gbk);
}

// In the several-bad case the valid pair takes offsets 2 and 3, which puts the last bad byte at 4.
// A lead byte before a non-trail is reported alone, and the '0' after it stays an ordinary
// character.
INSTANTIATE_TEST_SUITE_P(Cases, GbkInvalidTest,
                         ::testing::Values(InvalidCase{"ByteFF", "A\xFF" + kZhong, {1}},
                                           InvalidCase{"TruncatedAtEnd", "AB\xD6", {2}},
                                           InvalidCase{"LeadBeforeNonTrail",
                                                       "\xD6"
                                                       "0",
                                                       {0}},
                                           // Both bytes of an unassigned pair are escaped, so its
                                           // trail byte does not pair with the 'B' after it.
                                           InvalidCase{"UnassignedPair",
                                                       "\xA2\xA0"
                                                       "B",
                                                       {0, 1}},
                                           InvalidCase{"UserDefinedArea", "\xAA\xA1\xA1\xA1", {0, 1}},
                                           InvalidCase{
                                               "SeveralBad", "\xFF\xFF" + kZhong + "\xFF", {0, 1, 4}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(GbkText, InvalidByteBecomesVisiblePrivateUseCharacter)
{
    const TextConversion utf8 = GbkToUtf8("A\xFF");
    // The escape is U+F700 plus the byte value, here 0xFF.
    EXPECT_EQ(utf8.text, "A\xEF\x9F\xBF"); // U+F7FF
}

// Runs through 126 lead bytes with 190 trail bytes each, 23940 pairs, assigned or not. Only the
// way back is expected to report nothing, since unassigned pairs are listed by the first
// conversion.
TEST(GbkText, EveryDoubleBytePairSurvivesRoundTrip)
{
    std::string all;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            // 0x7F lies inside the range but is not a trail byte in GBK.
            if (trail == 0x7F)
                continue;
            all.push_back(static_cast<char>(lead));
            all.push_back(static_cast<char>(trail));
            // A space is no trail byte, so it keeps each pair apart from the next one.
            all.push_back(' ');
        }
    }
    const TextConversion utf8 = GbkToUtf8(all);
    const TextConversion back = Utf8ToGbk(utf8.text);
    EXPECT_TRUE(back.Clean());
    EXPECT_EQ(back.text, all);
}

TEST(GbkText, AnUnassignedPairHidesNoCharacterAfterIt)
{
    // 0xA2 0xA0 is unassigned; 0xA0 'B' on its own would be a character.
    const TextConversion utf8 = GbkToUtf8("\xA2\xA0"
                                          "B" +
                                          kZhong);
    // Had only 0xA2 been escaped, 0xA0 would have joined with 'B' and the letter would have
    // vanished from the text.
    EXPECT_EQ(utf8.text, "\xEF\x9E\xA2\xEF\x9E\xA0"
                         "B\xE4\xB8\xAD"); // U+F7A2 U+F7A0 "B中"
}

TEST(GbkText, OnlyTheEscapesTurnBackIntoBytes)
{
    // U+F70A is no escape (the escapes are U+F740..U+F7FF): it is a
    // character code page 936 lacks, not a line feed.
    const TextConversion gbk = Utf8ToGbk("\xEF\x9C\x8A"
                                         "\xEF\x9E\x80");
    // The first character becomes a question mark and is reported, while U+F780 lies in the escape
    // range and returns as the byte 0x80.
    EXPECT_EQ(gbk.text, "?\x80");
    EXPECT_EQ(gbk.badOffsets, (std::vector<std::size_t>{0}));
}

TEST(GbkText, Utf8ThatGbkCannotHoldIsReported)
{
    // 中, an emoji (not in code page 936), a stray continuation byte, a lone
    // lead byte at the end.
    const std::string utf8 = "\xE4\xB8\xAD"
                             "\xF0\x9F\x98\x80"
                             "a\x80"
                             "\xC3";
    const TextConversion gbk = Utf8ToGbk(utf8);
    EXPECT_EQ(gbk.text, kZhong + "?a\x80\xC3");
    // The emoji takes bytes 3 to 6 and is reported once, at its start, with a single question mark
    // in its place. The 'a' is at 7, and the two stray bytes at 8 and 9 are reported but copied
    // through unchanged.
    EXPECT_EQ(gbk.badOffsets, (std::vector<std::size_t>{3, 8, 9}));
}

TEST(GbkText, EncodedSurrogatesAreNotUtf8)
{
    // These three bytes would decode to U+D800, half of a surrogate pair, which UTF-8 does not
    // allow. Each byte is reported and kept separately, instead of one question mark standing for
    // all three.
    const TextConversion gbk = Utf8ToGbk("\xED\xA0\x80");
    EXPECT_EQ(gbk.text, "\xED\xA0\x80");
    EXPECT_EQ(gbk.badOffsets, (std::vector<std::size_t>{0, 1, 2}));
}
