// The recipe dialogs' numbers: reading typed texts and the texts of the
// value columns.

#include "tools/RecipeNumbers.h"

#include "model/RecipeRecord.h"
#include "platform/tests/NamedCase.h"

#include <gtest/gtest.h>

#include <limits>

namespace tools {
namespace {

struct FloatCase {
    const char* name;
    float value;
    // The first character is the sign's place: a minus, or a blank for values that are not
    // negative.
    const char* text;
};

class FormatRecipeFloatTest : public ::testing::TestWithParam<FloatCase> {};

// Zero and magnitudes from 0.001 to 1000 get three decimals; beyond either end the text turns to
// an exponent with two, as 12345 gives 1.23E+04. Values with no usable number show dashes. Minus
// zero is one of them although it compares equal to zero, so a plain comparison with 0 cannot pick
// it out.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatRecipeFloatTest,
    ::testing::Values(FloatCase{"NaN", std::numeric_limits<float>::quiet_NaN(), " ---------"},
                      FloatCase{"Infinity", std::numeric_limits<float>::infinity(), " ---------"},
                      FloatCase{"MinusInfinity", -std::numeric_limits<float>::infinity(), " ---------"},
                      FloatCase{"MinusZero", -0.0f, " ---------"}, FloatCase{"Zero", 0.0f, " 0.000"},
                      FloatCase{"OneAndAHalf", 1.5f, " 1.500"}, FloatCase{"Negative", -2.25f, "-2.250"},
                      FloatCase{"Thousand", 1000.0f, " 1000.000"},
                      FloatCase{"MinusThousand", -1000.0f, "-1000.000"},
                      FloatCase{"JustAboveThousand", 1000.5f, " 1.00E+03"},
                      FloatCase{"Large", 12345.0f, " 1.23E+04"}, FloatCase{"OneThousandth", 0.001f, " 0.001"},
                      FloatCase{"Small", 0.0001f, " 1.00E-04"},
                      FloatCase{"SmallNegative", -0.0001f, "-1.00E-04"},
                      FloatCase{"Largest", std::numeric_limits<float>::max(), " 3.40E+38"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_P(FormatRecipeFloatTest, ShowsTheValueAsTheGridDoes)
{
    EXPECT_EQ(FormatRecipeFloat(GetParam().value), GetParam().text);
}

TEST(RecipeNumbersTest, WordsAndDoubleWordsGetABlankUnlessNegative)
{
    using model::RecipeRecord;
    // The low half 0xFFFB is -5 as a signed 16-bit number; the 1 above it must not make it 131067.
    EXPECT_EQ(FormatRecipeValue(RecipeRecord::kWord, 0x0001FFFB), "-5") << "the high half is not the word's";
    EXPECT_EQ(FormatRecipeValue(RecipeRecord::kWord, 32767), " 32767");
    EXPECT_EQ(FormatRecipeValue(RecipeRecord::kDoubleWord, -100000), "-100000");
    EXPECT_EQ(FormatRecipeValue(RecipeRecord::kDoubleWord, 0), " 0");
    // The slot holds the bits of the float, not its rounded value.
    EXPECT_EQ(FormatRecipeValue(RecipeRecord::kFloat, FloatAsSlot(1.5f)), " 1.500");
}

struct DecimalCase {
    const char* name;
    const char* text;
    // Wider than 32 bits, since the reader returns numbers that no register could hold.
    std::int64_t value;
};

class ReadRecipeDecimalTest : public ::testing::TestWithParam<DecimalCase> {};

// Oversized numbers come back as they are, so 65536 does not wrap to 0 and a caller can still see
// that it is out of range. Very long digit strings are held at 2^40 on either side, which keeps
// the sum from overflowing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadRecipeDecimalTest,
    ::testing::Values(DecimalCase{"Plain", "255", 255}, DecimalCase{"LeadingBlanks", " \t 42", 42},
                      DecimalCase{"Signs", "-5", -5}, DecimalCase{"PlusSign", "+7", 7},
                      DecimalCase{"StopsAtOtherCharacter", "12ab3", 12}, DecimalCase{"Empty", "", 0},
                      DecimalCase{"NoDigits", "abc", 0}, DecimalCase{"SignAlone", "-", 0},
                      DecimalCase{"Beyond16Bits", "65536", 65536},
                      DecimalCase{"Beyond32Bits", "4294967296", 4294967296},
                      DecimalCase{"HeldFarOut", "99999999999999999999", std::int64_t{1} << 40},
                      DecimalCase{"HeldFarOutNegative", "-99999999999999999999", -(std::int64_t{1} << 40)}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_P(ReadRecipeDecimalTest, ReadsAsTheEditFieldsDo)
{
    EXPECT_EQ(ReadRecipeDecimal(GetParam().text), GetParam().value);
}

TEST(RecipeNumbersTest, FloatTextsReadUpToTheFirstOtherCharacter)
{
    EXPECT_FLOAT_EQ(ReadRecipeFloat(" 1.5"), 1.5f);
    EXPECT_FLOAT_EQ(ReadRecipeFloat("-2.25x"), -2.25f);
    EXPECT_FLOAT_EQ(ReadRecipeFloat("1e3"), 1000.0f);
    // An exponent without digits is not part of the number, so reading ends after the 1.
    EXPECT_FLOAT_EQ(ReadRecipeFloat("1e"), 1.0f);
    EXPECT_FLOAT_EQ(ReadRecipeFloat(".5"), 0.5f);
    EXPECT_FLOAT_EQ(ReadRecipeFloat("abc"), 0.0f);
    EXPECT_FLOAT_EQ(ReadRecipeFloat("inf"), 0.0f) << "only digits make a number";
    // An exact comparison, unlike the EXPECT_FLOAT_EQ above, which lets neighbouring floats pass.
    EXPECT_EQ(ReadRecipeFloat("0.0001"), 0.0001f) << "rounded to single precision";
}

} // namespace
} // namespace tools
