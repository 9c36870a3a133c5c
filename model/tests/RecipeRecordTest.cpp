// The recipe side file: bytes worked out by hand, the round trip through a
// file, names too long for their field, and files that are refused (another
// signature, cut short, more than 1024 fields) without touching the recipe.

#include "model/RecipeRecord.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

namespace model {

using testsupport::TempFolder;

namespace {

// The cast from char to uint8_t wraps modulo 256, so "\xFE" becomes 0xFE even where char is
// signed, and embedded zero bytes survive because the string's own length is used.
std::vector<std::uint8_t> Bytes(const std::string& s)
{
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

// 34 characters and two zero bytes make 36. The zeros are appended as a separate string because a
// plain literal would end at its first zero.
const std::string kSignature = std::string("Ladix Standard Project Recipe File") + std::string(2, '\0');

TEST(RecipeRecordTest, ARecipeWithoutFieldsIsItsHeadOnly)
{
    RecipeRecord recipe;
    recipe.Reset("\xB9\xA4\xB3\xCC\xB9\xD8\xC1\xAA\xC5\xE4\xB7\xBD", 0x1234); // 工程关联配方
    recipe.recipeIndex = 5;
    // The head is 36 signature bytes, a 30-byte name field (12 bytes of text, 18 of zero padding),
    // two zero bytes and three little-endian 16-bit values: index 5, address 0x1234 stored as 34
    // 12, and field count 0. That gives 36 + 30 + 2 + 6 = 74.
    const std::string expected = kSignature + "\xB9\xA4\xB3\xCC\xB9\xD8\xC1\xAA\xC5\xE4\xB7\xBD" +
                                 std::string(18, '\0') + std::string(2, '\0') +
                                 std::string("\x05\x00\x34\x12\x00\x00", 6);
    ASSERT_EQ(expected.size(), 74u);
    EXPECT_EQ(recipe.EncodeFile(), Bytes(expected));
}

TEST(RecipeRecordTest, FieldEntriesHoldNameLockTypeAndPreset)
{
    RecipeRecord recipe;
    recipe.Reset("r", 100);
    recipe.fieldCount = 2;
    recipe.fields[0] = {"speed", RecipeRecord::kWord, 1, -2, 77};
    recipe.fields[1] = {"ratio", RecipeRecord::kFloat, 0, 0x3F800000, 0};
    const std::string head = kSignature + "r" + std::string(29, '\0') + std::string(2, '\0') +
                             std::string("\x00\x00\x64\x00\x02\x00", 6);
    // An entry takes 37 bytes: 30 for the name, a zero byte, the lock, the type and a four-byte
    // little-endian preset. The lock precedes the type here, although the initializer gives the
    // type first. Preset -2 becomes FE FF FF FF, and the current value 77 is not written.
    const std::string first =
        "speed" + std::string(25, '\0') + std::string("\x00\x01\x00\xFE\xFF\xFF\xFF", 7);
    // A float preset is kept as its raw bit pattern: 0x3F800000, which is 1.0, is stored as 00 00
    // 80 3F.
    const std::string second =
        "ratio" + std::string(25, '\0') + std::string("\x00\x00\x02\x00\x00\x80\x3F", 7);
    EXPECT_EQ(recipe.EncodeFile(), Bytes(head + first + second));
}

TEST(RecipeRecordTest, SavedRecipeReadsBackWithoutItsCurrentValues)
{
    TempFolder folder;
    RecipeRecord saved;
    saved.Reset("mix", 200);
    saved.recipeIndex = 9;
    saved.fieldCount = 1024;
    // Fills the recipe to its limit, cycling types 0 to 2 and locks 0 and 1. Presets run from -7
    // to 1022993, so negative values and ones wider than 16 bits are both covered.
    for (std::size_t i = 0; i < RecipeRecord::kMaxFields; ++i)
        saved.fields[i] = {"f" + std::to_string(i), static_cast<std::uint8_t>(i % 3),
                           static_cast<std::uint8_t>(i % 2), static_cast<std::int32_t>(i * 1000 - 7), 5};
    ASSERT_TRUE(saved.WriteFile(folder.File("p.rcp")));

    RecipeRecord read;
    // These values differ from what was saved (current is 5 there), to show that reading clears
    // the valid flag but leaves the old current value in place.
    read.fields[3].current = 42;
    read.currentValuesValid = 1;
    ASSERT_EQ(read.ReadFile(folder.File("p.rcp")), RecipeRecord::ReadResult::kOk);
    EXPECT_EQ(read.name, "mix");
    EXPECT_EQ(read.recipeIndex, 9);
    EXPECT_EQ(read.registerAddress, 200);
    EXPECT_EQ(read.fieldCount, 1024);
    EXPECT_EQ(read.currentValuesValid, 0);
    EXPECT_EQ(read.fields[3].current, 42);
    for (std::size_t i = 0; i < RecipeRecord::kMaxFields; ++i) {
        EXPECT_EQ(read.fields[i].name, saved.fields[i].name);
        EXPECT_EQ(read.fields[i].type, saved.fields[i].type);
        EXPECT_EQ(read.fields[i].presetLock, saved.fields[i].presetLock);
        EXPECT_EQ(read.fields[i].preset, saved.fields[i].preset);
    }
    EXPECT_EQ(read.EncodeFile(), saved.EncodeFile());
}

TEST(RecipeRecordTest, NamesTooLongForTheirFieldAreCutOnACharacterBoundary)
{
    RecipeRecord recipe;
    // 28 ASCII bytes and a double-byte character: only the ASCII fits with
    // the terminator.
    recipe.Reset(std::string(28, 'n') + "\xB9\xA4", 0);
    recipe.fieldCount = 1;
    recipe.fields[0].name = std::string(40, 'x');
    RecipeRecord read;
    ASSERT_EQ(read.DecodeFile(recipe.EncodeFile()), RecipeRecord::ReadResult::kOk);
    EXPECT_EQ(read.name, std::string(28, 'n'));
    // A 30-byte field holds at most 29 characters before its terminator, so 40 become 29.
    EXPECT_EQ(read.fields[0].name, std::string(29, 'x'));
}

TEST(RecipeRecordTest, RefusedFilesLeaveTheRecipeAsItWas)
{
    RecipeRecord good;
    good.Reset("good", 7);
    good.fieldCount = 2;
    good.fields[0].name = "a";
    good.fields[1].name = "b";
    const std::vector<std::uint8_t> bytes = good.EncodeFile();

    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        RecipeRecord::ReadResult result;
    };
    std::vector<std::uint8_t> otherSignature = bytes;
    otherSignature[0] = 'X';
    std::vector<std::uint8_t> tooMany = bytes;
    // The count is the little-endian word at offset 72, so 01 04 reads as 0x0401 = 1025. The file
    // still holds two entries, so the expected result requires the limit to be checked before the
    // length.
    tooMany[72] = 0x01; // 1025 fields
    tooMany[73] = 0x04;
    std::vector<std::uint8_t> claimsThree = bytes;
    // Three entries would need 74 + 3 * 37 = 185 bytes, but the file has 148.
    claimsThree[72] = 3;
    const std::vector<Case> cases = {
        {"another signature", otherSignature, RecipeRecord::ReadResult::kBadSignature},
        {"shorter than a signature",
         {bytes.begin(), bytes.begin() + 20},
         RecipeRecord::ReadResult::kBadSignature},
        {"head cut short", {bytes.begin(), bytes.begin() + 73}, RecipeRecord::ReadResult::kDamaged},
        {"last entry cut short", {bytes.begin(), bytes.end() - 1}, RecipeRecord::ReadResult::kDamaged},
        {"more entries claimed than held", claimsThree, RecipeRecord::ReadResult::kDamaged},
        {"more than 1024 fields", tooMany, RecipeRecord::ReadResult::kTooManyFields},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh recipe whose values differ from those in the file, so a
        // partial decode before the refusal would show up.
        RecipeRecord recipe;
        recipe.Reset("kept", 3);
        recipe.fieldCount = 1;
        recipe.fields[0].name = "old";
        EXPECT_EQ(recipe.DecodeFile(c.file), c.result) << c.name;
        EXPECT_EQ(recipe.name, "kept") << c.name;
        EXPECT_EQ(recipe.registerAddress, 3) << c.name;
        EXPECT_EQ(recipe.fieldCount, 1) << c.name;
        EXPECT_EQ(recipe.fields[0].name, "old") << c.name;
    }
    RecipeRecord missing;
    EXPECT_EQ(missing.ReadFile("/nonexistent/p.rcp"), RecipeRecord::ReadResult::kNoFile);
}

} // namespace

} // namespace model
