// The OK steps of the recipe settings and field dialogs: what a typed text
// stores, and what is refused before it is narrowed.

#include "tools/RecipeFieldForm.h"
#include "tools/RecipeSetForm.h"

#include "tools/RecipeTexts.h"
#include "tools/tests/RecipeTestData.h"

#include <gtest/gtest.h>

namespace tools {
namespace {

using namespace tools::testing;

// One typed index and register with the outcome expected from Apply. The stored values are what
// the recipe holds afterwards; a refused row expects 9 and 9, the numbers the recipe starts with,
// so a refusal must leave both untouched even if just one text is bad.
struct SetCase {
    const char* name;
    const char* index;
    const char* reg;
    RecipeSetForm::Result result;
    std::uint16_t storedIndex;
    std::uint16_t storedRegister;
};

class RecipeSetFormTest : public ::testing::TestWithParam<SetCase> {};

// Rows sit on both sides of each limit. The 65536 rows catch a check made after narrowing: cut to
// 16 bits, 65536 becomes 0 and would pass as valid. An empty or non-numeric index is accepted and
// counts as 0. The row name becomes part of the test name, so it must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecipeSetFormTest,
    ::testing::Values(
        SetCase{"HighestIndex", "255", "0", RecipeSetForm::Result::kOk, 255, 0},
        SetCase{"IndexAbove", "256", "0", RecipeSetForm::Result::kIndexOutOfRange, 9, 9},
        SetCase{"IndexMinusOne", "-1", "0", RecipeSetForm::Result::kIndexOutOfRange, 9, 9},
        SetCase{"IndexBeyond16Bits", "65536", "0", RecipeSetForm::Result::kIndexOutOfRange, 9, 9},
        SetCase{"EmptyIndex", "", "12", RecipeSetForm::Result::kOk, 0, 12},
        SetCase{"NonNumericIndex", "abc", "12", RecipeSetForm::Result::kOk, 0, 12},
        SetCase{"HighestRegister", "1", "7999", RecipeSetForm::Result::kOk, 1, 7999},
        SetCase{"RegisterAbove", "1", "8000", RecipeSetForm::Result::kRegisterOutOfRange, 9, 9},
        SetCase{"RegisterBeyond16Bits", "1", "65536", RecipeSetForm::Result::kRegisterOutOfRange, 9, 9},
        SetCase{"NegativeRegister", "1", "-3", RecipeSetForm::Result::kRegisterOutOfRange, 9, 9}),
    [](const auto& param) { return std::string(param.param.name); });

// Apply has to be all or nothing: the name is changed along with the numbers, so a refusal that
// had already stored the name would show up here.
TEST_P(RecipeSetFormTest, ChecksTheTypedValuesBeforeStoring)
{
    const SetCase& c = GetParam();
    auto recipe = MakeRecipe("old", 9, 9, {MakeField("f", 0, 1)});
    // The constructor fills the texts from the recipe, and the lines below overwrite them as a
    // user would. The last argument is the highest register accepted, which is why 7999 passes and
    // 8000 does not.
    RecipeSetForm form(false, *recipe, 7999);
    form.name = "new";
    form.indexText = c.index;
    form.registerText = c.reg;
    EXPECT_EQ(form.Apply(*recipe), c.result);
    EXPECT_EQ(recipe->recipeIndex, c.storedIndex);
    EXPECT_EQ(recipe->registerAddress, c.storedRegister);
    EXPECT_EQ(recipe->name, c.result == RecipeSetForm::Result::kOk ? "new" : "old");
    EXPECT_EQ(recipe->fieldCount, 1) << "the fields are not the form's";
}

// A plain TEST beside the parameterized suite of the same name does not clash, because googletest
// registers the latter under the prefix Cases/.
TEST(RecipeSetFormTest, StartsFromTheRecipeAndNamesItsLimits)
{
    auto recipe = MakeRecipe("abc", 12, 345, {});
    const RecipeSetForm edit(false, *recipe, 7999);
    EXPECT_EQ(edit.name, "abc");
    EXPECT_EQ(edit.indexText, "12");
    EXPECT_EQ(edit.registerText, "345");
    EXPECT_STREQ(edit.Caption(), texts::kEditRecipe);
    // In new mode the same recipe is passed in, but its name and index must not show up in the
    // form.
    const RecipeSetForm fresh(true, *recipe, 7999);
    EXPECT_EQ(fresh.name, "");
    EXPECT_EQ(fresh.indexText, "");
    EXPECT_STREQ(fresh.Caption(), texts::kNewRecipe);
    // "配方序号的范围为0~255。", "寄存器导出地址的范围为0~7999。"
    EXPECT_EQ(edit.MessageOf(RecipeSetForm::Result::kIndexOutOfRange),
              "\xc5\xe4\xb7\xbd\xd0\xf2\xba\xc5\xb5\xc4\xb7\xb6\xce\xa7\xce\xaa"
              "0~255\xa1\xa3");
    // The literal is split before the digits because a hex escape takes in every hex digit that
    // follows it; without the break, the 0 of 0~7999 would join the last escape. The upper limit
    // in the text comes from the constructor argument, so MessageOf is called on a form object
    // here.
    EXPECT_EQ(edit.MessageOf(RecipeSetForm::Result::kRegisterOutOfRange),
              "\xbc\xc4\xb4\xe6\xc6\xf7\xb5\xbc\xb3\xf6\xb5\xd8\xd6\xb7\xb5\xc4\xb7\xb6\xce\xa7\xce\xaa"
              "0~7999\xa1\xa3");
}

// The limit counts bytes, not characters. The second text is 23 + 2 + 2 = 27 bytes long; a plain
// cut at 24 would keep only the first half of the double-byte character, so the expected result is
// 23 bytes.
TEST(RecipeFormTest, NamesAreCutTo24BytesOnACharacterBoundary)
{
    const std::string thirty(30, 'x');
    // 23 ASCII bytes and a double-byte character: the 24th byte would split it.
    const std::string split = std::string(23, 'y') + "\xc5\xe4" + "zz";
    auto recipe = MakeRecipe("", 0, 0, {MakeField("", 0, 0)});
    for (const auto& [text, stored] :
         {std::pair{thirty, std::string(24, 'x')}, std::pair{split, std::string(23, 'y')}}) {
        RecipeSetForm set(true, *recipe, 7999);
        set.name = text;
        ASSERT_EQ(set.Apply(*recipe), RecipeSetForm::Result::kOk);
        EXPECT_EQ(recipe->name, stored);
        // The field form has to cut by the same rule as the recipe form, so both are run on the
        // same text.
        RecipeFieldForm field(true, recipe->fields[0]);
        field.name = text;
        ASSERT_EQ(field.Apply(recipe->fields[0]), RecipeFieldForm::Result::kOk);
        EXPECT_EQ(recipe->fields[0].name, stored);
    }
}

// One typed preset and the 32-bit slot expected after Apply. The start value 0xAAAA0001 has a
// marked high half, which tells a word store (low half replaced) from a full store and from a
// refusal (slot unchanged).
struct PresetCase {
    const char* name;
    std::uint8_t type;
    std::string text;
    RecipeFieldForm::Result result;
    std::uint32_t slot; // the slot afterwards; it starts as 0xAAAA0001
};

class RecipeFieldPresetTest : public ::testing::TestWithParam<PresetCase> {};

// A word replaces the low 16 bits only: -5 is 0xFFFB, so the slot becomes 0xAAAAFFFB. Narrowing
// 70000 unchecked would store 4464. The row with 400 zeros and e-50 amounts to 1e350, still beyond
// a double. Too small is not an error: 1e-400 is stored as 0, as is a text without digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecipeFieldPresetTest,
    ::testing::Values(
        PresetCase{"WordNegative", RecipeRecord::kWord, "-5", RecipeFieldForm::Result::kOk, 0xAAAAFFFBu},
        PresetCase{"WordHighest", RecipeRecord::kWord, "32767", RecipeFieldForm::Result::kOk, 0xAAAA7FFFu},
        PresetCase{"WordLowest", RecipeRecord::kWord, "-32768", RecipeFieldForm::Result::kOk, 0xAAAA8000u},
        PresetCase{"WordAbove", RecipeRecord::kWord, "32768", RecipeFieldForm::Result::kPresetOutOf16Bits,
                   0xAAAA0001u},
        PresetCase{"Word70000", RecipeRecord::kWord, "70000", RecipeFieldForm::Result::kPresetOutOf16Bits,
                   0xAAAA0001u},
        PresetCase{"WordBelow", RecipeRecord::kWord, "-32769", RecipeFieldForm::Result::kPresetOutOf16Bits,
                   0xAAAA0001u},
        PresetCase{"DoubleWordHighest", RecipeRecord::kDoubleWord, "2147483647", RecipeFieldForm::Result::kOk,
                   0x7FFFFFFFu},
        PresetCase{"DoubleWordLowest", RecipeRecord::kDoubleWord, "-2147483648", RecipeFieldForm::Result::kOk,
                   0x80000000u},
        PresetCase{"DoubleWordAbove", RecipeRecord::kDoubleWord, "2147483648",
                   RecipeFieldForm::Result::kPresetOutOf32Bits, 0xAAAA0001u},
        PresetCase{"DoubleWordFarBelow", RecipeRecord::kDoubleWord, "-99999999999",
                   RecipeFieldForm::Result::kPresetOutOf32Bits, 0xAAAA0001u},
        PresetCase{"Float", RecipeRecord::kFloat, "1.5", RecipeFieldForm::Result::kOk, 0x3FC00000u},
        // Single precision ends at FLT_MAX (3.4028234663852886e38); past it
        // the value would go out as an infinity.
        PresetCase{"FloatHighest", RecipeRecord::kFloat, "3.4028234663852886e38",
                   RecipeFieldForm::Result::kOk, 0x7F7FFFFFu},
        PresetCase{"FloatLowest", RecipeRecord::kFloat, "-3.4028234663852886e38",
                   RecipeFieldForm::Result::kOk, 0xFF7FFFFFu},
        PresetCase{"Float3e38", RecipeRecord::kFloat, "3e38", RecipeFieldForm::Result::kOk, 0x7F61B1E6u},
        PresetCase{"Float3p5e38", RecipeRecord::kFloat, "3.5e38",
                   RecipeFieldForm::Result::kPresetOutOfFloatRange, 0xAAAA0001u},
        PresetCase{"Float4e38", RecipeRecord::kFloat, "4e38", RecipeFieldForm::Result::kPresetOutOfFloatRange,
                   0xAAAA0001u},
        PresetCase{"Float1e39", RecipeRecord::kFloat, "1e39", RecipeFieldForm::Result::kPresetOutOfFloatRange,
                   0xAAAA0001u},
        PresetCase{"FloatMinus1e39", RecipeRecord::kFloat, "-1e39",
                   RecipeFieldForm::Result::kPresetOutOfFloatRange, 0xAAAA0001u},
        // Past even a double's range: still too large, not read as 0.
        PresetCase{"Float1e400", RecipeRecord::kFloat, "1e400",
                   RecipeFieldForm::Result::kPresetOutOfFloatRange, 0xAAAA0001u},
        PresetCase{"FloatDigits1e400", RecipeRecord::kFloat, "1" + std::string(400, '0') + "e-50",
                   RecipeFieldForm::Result::kPresetOutOfFloatRange, 0xAAAA0001u},
        PresetCase{"FloatTiny", RecipeRecord::kFloat, "1e-400", RecipeFieldForm::Result::kOk, 0u},
        PresetCase{"NoDigits", RecipeRecord::kDoubleWord, "x", RecipeFieldForm::Result::kOk, 0u}),
    [](const auto& param) { return std::string(param.param.name); });

// Covers the three types through one path: the type chosen in the form, not the one the field had,
// decides the range and how much of the slot is written.
TEST_P(RecipeFieldPresetTest, StoresThePresetByTypeOrRefusesIt)
{
    const PresetCase& c = GetParam();
    RecipeRecord::Field field =
        MakeField("old", RecipeRecord::kDoubleWord, static_cast<std::int32_t>(0xAAAA0001u));
    RecipeFieldForm form(true, field);
    form.name = "new";
    form.type = c.type;
    form.presetText = c.text;
    form.presetLock = true;
    EXPECT_EQ(form.Apply(field), c.result);
    EXPECT_EQ(static_cast<std::uint32_t>(field.preset), c.slot);
    const bool ok = c.result == RecipeFieldForm::Result::kOk;
    EXPECT_EQ(field.name, ok ? "new" : "old");
    // On refusal the type must stay as it was. For the double word rows old and new type are
    // equal, so there only the name and the lock show whether anything was stored.
    EXPECT_EQ(field.type, ok ? c.type : std::uint8_t{RecipeRecord::kDoubleWord});
    EXPECT_EQ(field.presetLock, ok ? 1 : 0);
}

// The form shows a float with three decimals, so 0.0001 appears as 0.000. Reading that text back
// would turn the preset into 0; an unchanged text must therefore leave the slot's bits alone.
TEST(RecipeFormTest, APresetLeftAsShownKeepsItsBytes)
{
    RecipeRecord::Field field = MakeField("f", RecipeRecord::kFloat, FloatSlot(0.0001f));
    RecipeFieldForm form(false, field);
    EXPECT_EQ(form.presetText, "0.000");
    EXPECT_EQ(form.type, RecipeRecord::kFloat);
    ASSERT_EQ(form.Apply(field), RecipeFieldForm::Result::kOk);
    EXPECT_EQ(field.preset, FloatSlot(0.0001f)) << "0.0001 stays, not 0";

    // Typing the same text anew is still the shown text; a changed one is read.
    RecipeFieldForm changed(false, field);
    // This text differs from the shown 0.000, so it is parsed and replaces the slot.
    changed.presetText = "0.5";
    ASSERT_EQ(changed.Apply(field), RecipeFieldForm::Result::kOk);
    EXPECT_EQ(field.preset, FloatSlot(0.5f));
}

TEST(RecipeFormTest, AKeptFloatPresetThatIsNoNumberIsRefusedToo)
{
    // An older project may hold an infinity: OK without typing a number
    // must not store it again.
    for (const std::uint32_t bits : {0x7F800000u, 0xFF800000u, 0x7FC00000u}) {
        // The bit patterns are plus infinity, minus infinity and a NaN in IEEE 754 single
        // precision.
        RecipeRecord::Field field = MakeField("f", RecipeRecord::kFloat, static_cast<std::int32_t>(bits));
        RecipeFieldForm form(false, field);
        // Only the name is edited. The preset text stays as shown, so the kept bits themselves
        // have to be checked, before the new name is stored.
        form.name = "g";
        EXPECT_EQ(form.Apply(field), RecipeFieldForm::Result::kPresetOutOfFloatRange) << std::hex << bits;
        EXPECT_EQ(field.name, "f");
        EXPECT_STREQ(RecipeFieldForm::MessageOf(RecipeFieldForm::Result::kPresetOutOfFloatRange),
                     texts::kPresetFloatRange);
        // The refusal is not final: the same form accepts a finite number afterwards.
        form.presetText = "2";
        ASSERT_EQ(form.Apply(field), RecipeFieldForm::Result::kOk);
        EXPECT_EQ(field.preset, FloatSlot(2.0f));
    }
}

// The float 1.5 is 0x3FC00000. Stored as a word, 7 goes into the low half and 0x3FC0 stays above
// it, giving 0x3FC00007.
TEST(RecipeFormTest, ChangingTheTypeRereadsTheTextAndAWordKeepsTheHighHalf)
{
    RecipeRecord::Field field = MakeField("f", RecipeRecord::kFloat, FloatSlot(1.5f));
    RecipeFieldForm form(false, field);
    EXPECT_EQ(form.presetText, "1.500");
    form.type = RecipeRecord::kWord;
    form.presetText = "7";
    ASSERT_EQ(form.Apply(field), RecipeFieldForm::Result::kOk);
    EXPECT_EQ(static_cast<std::uint32_t>(field.preset), 0x3FC00007u);
    // Reopened as a word, the form shows the low half alone; the leftover high half must not leak
    // into the text.
    EXPECT_EQ(RecipeFieldForm(false, field).presetText, "7");
    EXPECT_EQ(RecipeFieldForm(false, MakeField("d", RecipeRecord::kDoubleWord, -100000)).presetText,
              "-100000");
}

TEST(RecipeFormTest, NewFieldsStartEmptyAsWordsWithoutLock)
{
    // The field passed in is a locked float with preset 5, so each expected default differs from
    // it and a value copied over in new mode would be noticed.
    const RecipeFieldForm form(true, MakeField("f", RecipeRecord::kFloat, 5, 1));
    EXPECT_EQ(form.name, "");
    EXPECT_EQ(form.presetText, "");
    EXPECT_EQ(form.type, RecipeRecord::kWord);
    EXPECT_FALSE(form.presetLock);
    EXPECT_STREQ(form.Caption(), texts::kNewField);
    EXPECT_STREQ(RecipeFieldForm(false, MakeField("f", 0, 0)).Caption(), texts::kEditField);
}

} // namespace
} // namespace tools
