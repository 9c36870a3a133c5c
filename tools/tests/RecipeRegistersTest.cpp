// Where a recipe's fields lie in the data registers and how their values
// travel: byte counts, the highest-register rule, packing and unpacking.

#include "tools/RecipeRegisters.h"

#include "tools/tests/RecipeTestData.h"

#include <gtest/gtest.h>

namespace tools {
namespace {

using namespace tools::testing;

TEST(RecipeRegistersTest, MixedFieldsTakeOneOrTwoRegistersEach)
{
    const auto recipe = MakeRecipe("m", 0, 100, MixedFields());
    // One register for each word and two each for the double word and the float: 1 + 2 + 2 + 1 = 6
    // registers, or 12 bytes.
    EXPECT_EQ(RecipeByteCount(*recipe, 7999), std::optional<std::uint16_t>(12));
    // No fields is a valid count of 0, distinct from the empty optional that means the registers
    // do not fit.
    EXPECT_EQ(RecipeByteCount(*MakeRecipe("none", 0, 100, {}), 7999), std::optional<std::uint16_t>(0));
}

struct LastRegisterCase {
    const char* name;
    std::uint8_t type;
    std::uint16_t firstRegister;
    std::optional<std::uint16_t> bytes;
};

class RecipeLastRegisterTest : public ::testing::TestWithParam<LastRegisterCase> {};

// A two-register field must end at or below the highest register: at 7998 it takes 7998 and 7999,
// at 7999 it would need 8000.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecipeLastRegisterTest,
    ::testing::Values(LastRegisterCase{"WordAtTheHighest", RecipeRecord::kWord, 7999, 2},
                      LastRegisterCase{"WordAboveTheHighest", RecipeRecord::kWord, 8000, std::nullopt},
                      LastRegisterCase{"DoubleWordEndingAtTheHighest", RecipeRecord::kDoubleWord, 7998, 4},
                      LastRegisterCase{"DoubleWordAtTheHighest", RecipeRecord::kDoubleWord, 7999,
                                       std::nullopt},
                      LastRegisterCase{"FloatAtTheHighest", RecipeRecord::kFloat, 7999, std::nullopt},
                      LastRegisterCase{"FloatAboveTheHighest", RecipeRecord::kFloat, 8000, std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_P(RecipeLastRegisterTest, EachFieldsLastRegisterMustFit)
{
    const LastRegisterCase& c = GetParam();
    const auto recipe = MakeRecipe("r", 0, c.firstRegister, {MakeField("f", c.type, 0)});
    EXPECT_EQ(RecipeByteCount(*recipe, 7999), c.bytes);
}

TEST(RecipeRegistersTest, RegistersNearTheTopOfTheAddressSpaceDoNotWrap)
{
    // The first word sits on 65535 and fits. The second needs 65536, which 16-bit arithmetic would
    // turn into register 0 and let through.
    const auto recipe = MakeRecipe(
        "r", 0, 65535, {MakeField("f", RecipeRecord::kWord, 0), MakeField("g", RecipeRecord::kWord, 0)});
    EXPECT_EQ(RecipeByteCount(*recipe, 65535), std::nullopt);
}

TEST(RecipeRegistersTest, PresetsArePackedLittleEndianInFieldOrder)
{
    const auto recipe = MakeRecipe("m", 0, 100, MixedFields());
    // The word 0x0000FFFE goes as its two low bytes; -100000 = 0xFFFE7960;
    // 1.5f = 0x3FC00000.
    const Bytes expected{0xFE, 0xFF, 0x60, 0x79, 0xFE, 0xFF, 0x00, 0x00, 0xC0, 0x3F, 0x07, 0x00};
    // The float is locked in MixedFields and is packed all the same.
    EXPECT_EQ(PackPresets(*recipe), expected);
}

TEST(RecipeRegistersTest, UnpackingKeepsAWordSlotsHighHalf)
{
    auto recipe = MakeRecipe("m", 0, 100, MixedFields());
    // Marks the high halves of both word slots, so that overwriting or sign-extending them would
    // show.
    recipe->fields[0].current = 0x12340000;
    recipe->fields[3].current = static_cast<std::int32_t>(0xABCD0000u);
    const Bytes bytes{0x01, 0x80, 0x60, 0x79, 0xFE, 0xFF, 0x00, 0x00, 0x20, 0x40, 0xFF, 0xFF};
    UnpackCurrentValues(bytes, *recipe);
    // 0x8001 is negative as a word, yet only the low half changes; sign extension would have left
    // 0xFFFF8001.
    EXPECT_EQ(recipe->fields[0].current, 0x12348001);
    EXPECT_EQ(recipe->fields[1].current, -100000);
    EXPECT_EQ(recipe->fields[2].current, FloatSlot(2.5f));
    EXPECT_EQ(static_cast<std::uint32_t>(recipe->fields[3].current), 0xABCDFFFFu);
    // The recipe needs exactly 12 bytes; one too few is a caller's error and throws.
    EXPECT_THROW(UnpackCurrentValues(Bytes(11), *recipe), std::logic_error);
}

} // namespace
} // namespace tools
