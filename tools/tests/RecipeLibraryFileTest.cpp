// The recipe library file: its bytes, how it reads back, and how foreign,
// damaged and short files are taken.

#include "tools/RecipeLibraryFile.h"

#include "platform/tests/NamedCase.h"
#include "testsupport/SaveTargets.h"
#include "testsupport/TempFolder.h"
#include "tools/tests/RecipeTestData.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tools {
namespace {

using namespace tools::testing;

// Three recipes chosen for their edges: four fields of mixed types, a name of two double-byte
// characters, and index 255 with no fields at all. ThreeMixedRecipesBytes spells out the same
// three by hand, so a change here needs the same change there.
std::vector<RecipePtr> ThreeMixedRecipes()
{
    std::vector<RecipePtr> recipes;
    recipes.push_back(MakeRecipe("mix", 3, 100, MixedFields()));
    // A double word at 7999 also takes register 8000. The file keeps the address as it stands;
    // whether the registers fit is not a matter for Encode or Decode.
    recipes.push_back(
        MakeRecipe("\xc5\xe4\xb7\xbd", 0, 7999, {MakeField("a", RecipeRecord::kDoubleWord, 1)}));
    recipes.push_back(MakeRecipe("empty", 255, 0, {}));
    return recipes;
}

std::string ThreeMixedRecipesBytes()
{
    // FieldBytes takes the lock before the type, the other way round from MakeField, so the locked
    // float reads "f", 1, 2. The word preset 0x0000FFFE still fills a four-byte slot. The whole
    // image is 34 + 3 * 38 + 5 * 37 = 333 bytes long.
    return Sig() + U16(3) + RecipeHeadBytes("mix", 3, 100, 4) + FieldBytes("w1", 0, 0, 0x0000FFFE) +
           FieldBytes("dw", 0, 1, -100000) + FieldBytes("f", 1, 2, FloatSlot(1.5f)) +
           FieldBytes("w2", 0, 0, 7) + RecipeHeadBytes("\xc5\xe4\xb7\xbd", 0, 7999, 1) +
           FieldBytes("a", 0, 1, 1) + RecipeHeadBytes("empty", 255, 0, 0);
}

TEST(RecipeLibraryFileTest, AnEmptyLibraryIsItsSignatureAndACountOfZero)
{
    const Bytes bytes = RecipeLibraryFile::Encode({});
    // 32 bytes of signature and 2 bytes of count.
    EXPECT_EQ(bytes.size(), 34u);
    EXPECT_EQ(bytes, ToBytes(Sig() + U16(0)));
}

TEST(RecipeLibraryFileTest, MixedRecipesAreWrittenEntryByEntry)
{
    const auto recipes = ThreeMixedRecipes();
    // The expected bytes are built without Encode, which pins the layout itself; a round trip
    // alone would also pass if writer and reader shared one mistake.
    EXPECT_EQ(RecipeLibraryFile::Encode(recipes), ToBytes(ThreeMixedRecipesBytes()));
}

TEST(RecipeLibraryFileTest, HandMadeBytesReadBackIntoTheSameRecipes)
{
    std::vector<RecipePtr> read;
    ASSERT_EQ(RecipeLibraryFile::Decode(ToBytes(ThreeMixedRecipesBytes()), read),
              RecipeLibraryFile::ReadResult::kOk);
    // An ASSERT, because the loop below indexes read up to 2.
    ASSERT_EQ(read.size(), 3u);
    const auto expected = ThreeMixedRecipes();
    for (std::size_t r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(read[r]->name, expected[r]->name);
        EXPECT_EQ(read[r]->recipeIndex, expected[r]->recipeIndex);
        EXPECT_EQ(read[r]->registerAddress, expected[r]->registerAddress);
        ASSERT_EQ(read[r]->fieldCount, expected[r]->fieldCount);
        // The image carries presets but no current values, so a loaded recipe must not claim to
        // have any.
        EXPECT_EQ(read[r]->currentValuesValid, 0);
        for (std::size_t i = 0; i < read[r]->fieldCount; ++i) {
            EXPECT_EQ(read[r]->fields[i].name, expected[r]->fields[i].name);
            EXPECT_EQ(read[r]->fields[i].type, expected[r]->fields[i].type);
            EXPECT_EQ(read[r]->fields[i].presetLock, expected[r]->fields[i].presetLock);
            EXPECT_EQ(read[r]->fields[i].preset, expected[r]->fields[i].preset) << "the whole slot is kept";
        }
    }
    EXPECT_EQ(RecipeLibraryFile::Encode(read), ToBytes(ThreeMixedRecipesBytes())) << "round trip";
}

TEST(RecipeLibraryFileTest, NamesAreCutToTheirFieldOnACharacterBoundaryAndReadersTakeAtMost29Bytes)
{
    // 28 ASCII bytes and a double-byte character: 30 bytes, cut to 28.
    const std::string longName = std::string(28, 'n') + "\xc5\xe4";
    std::vector<RecipePtr> recipes;
    recipes.push_back(MakeRecipe(longName, 1, 1, {MakeField(longName, 0, 0)}));
    // Thirty bytes would leave no room for a closing zero, and stopping at 29 would keep half of
    // the double-byte character, so both names lose that character whole.
    const Bytes bytes = RecipeLibraryFile::Encode(recipes);
    std::vector<RecipePtr> read;
    ASSERT_EQ(RecipeLibraryFile::Decode(bytes, read), RecipeLibraryFile::ReadResult::kOk);
    EXPECT_EQ(read[0]->name, std::string(28, 'n'));
    EXPECT_EQ(read[0]->fields[0].name, std::string(28, 'n'));

    // A name field of another writer without its zero byte: its first 29
    // bytes, here cut before a character that would be split.
    const std::string full = std::string(28, 'x') + "\xc5\xe4";
    const std::string file = Sig() + U16(1) + full + std::string(2, '\0') + U16(0) + U16(0) + U16(0);
    // The vector still holds the recipe decoded above. The checks on read[0] hold only if Decode
    // replaces the old contents instead of appending to them.
    ASSERT_EQ(RecipeLibraryFile::Decode(ToBytes(file), read), RecipeLibraryFile::ReadResult::kOk);
    EXPECT_EQ(read[0]->name, std::string(28, 'x'));
    const std::string ascii = std::string(30, 'y');
    const std::string file2 = Sig() + U16(1) + ascii + std::string(2, '\0') + U16(0) + U16(0) + U16(0);
    ASSERT_EQ(RecipeLibraryFile::Decode(ToBytes(file2), read), RecipeLibraryFile::ReadResult::kOk);
    // Single-byte characters can be cut anywhere, so the full 29 bytes stay and only the thirtieth
    // is dropped.
    EXPECT_EQ(read[0]->name, std::string(29, 'y'));
}

TEST(RecipeLibraryFileTest, BytesAfterANamesZeroAreIgnoredOnReadingAndWrittenAsZeros)
{
    // The explicit length of 10 carries the zero and what follows it into the string; without it
    // the text would end after "ab". With the twenty Z the name fills its 30 bytes.
    const std::string noisyName = std::string("ab\0garbage", 10) + std::string(20, 'Z');
    const std::string file = Sig() + U16(1) + noisyName + std::string(2, '\0') + U16(1) + U16(2) + U16(0);
    std::vector<RecipePtr> read;
    ASSERT_EQ(RecipeLibraryFile::Decode(ToBytes(file), read), RecipeLibraryFile::ReadResult::kOk);
    EXPECT_EQ(read[0]->name, "ab");
    // Reading and rewriting such a file therefore keeps its recipes but not its exact bytes.
    EXPECT_EQ(RecipeLibraryFile::Encode(read), ToBytes(Sig() + U16(1) + RecipeHeadBytes("ab", 1, 2, 0)));
}

// One file image with the result Decode must give and the number of recipes it must still hand
// over. Images exactly at a limit are among them and read as kOk.
struct BadFileCase {
    const char* name;
    // A std::string rather than a C string, since the images contain zero bytes.
    std::string bytes;
    RecipeLibraryFile::ReadResult result;
    std::size_t recipesKept;
};

class RecipeLibraryBadFileTest : public ::testing::TestWithParam<BadFileCase> {};

// A whole, valid recipe of 38 + 37 = 75 bytes, used as the part that must survive the damage after
// it.
std::string OneRecipe(const std::string& name)
{
    return RecipeHeadBytes(name, 1, 10, 1) + FieldBytes("f", 0, 0, 5);
}

// Recipes without fields, 38 bytes each. The index starts again at 0 after 255, so a long run
// repeats indexes as well as names; the case of exactly 511 shows that Decode accepts such
// duplicates.
std::string ManyRecipes(unsigned count)
{
    std::string s;
    for (unsigned i = 0; i < count; ++i)
        s += RecipeHeadBytes("r", i & 0xFF, 0, 0);
    return s;
}

// The head's count agrees with the fields that follow, so the image with 1025 fields is refused
// for the limit and not for running out of bytes.
std::string RecipeWithFields(unsigned count)
{
    std::string s = RecipeHeadBytes("big", 1, 0, count);
    for (unsigned i = 0; i < count; ++i)
        s += FieldBytes("f", 0, 0, 0);
    return s;
}

// A file is foreign when its 34 bytes of signature and count are not all there or the signature
// differs, even in one letter; no recipe is taken from it. Past that point a fault makes it
// damaged, and the recipes completed before it are kept: in EndsInsideAField the third recipe
// lacks one byte of its second 37-byte field, so two remain. Each limit is tested from both sides:
// 1024 fields pass and 1025 do not, 511 recipes pass and of 512 the first 511 are kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecipeLibraryBadFileTest,
    ::testing::Values(
        BadFileCase{"Empty", "", RecipeLibraryFile::ReadResult::kForeign, 0},
        BadFileCase{"SignatureOnly", Sig(), RecipeLibraryFile::ReadResult::kForeign, 0},
        BadFileCase{"OtherSignature",
                    std::string("Ladix Recipe Filf") + std::string(15, '\0') + U16(1) + OneRecipe("a"),
                    RecipeLibraryFile::ReadResult::kForeign, 0},
        BadFileCase{"ProjectRecipeSideFile",
                    std::string("Ladix Standard Project Recipe File") + std::string(40, '\0'),
                    RecipeLibraryFile::ReadResult::kForeign, 0},
        BadFileCase{"EndsInsideARecipeHead",
                    Sig() + U16(2) + OneRecipe("a") + RecipeHeadBytes("b", 1, 1, 0).substr(0, 20),
                    RecipeLibraryFile::ReadResult::kDamaged, 1},
        BadFileCase{"EndsInsideAField",
                    Sig() + U16(3) + OneRecipe("a") + OneRecipe("b") + RecipeHeadBytes("c", 1, 1, 2) +
                        FieldBytes("x", 0, 0, 1) + FieldBytes("y", 0, 0, 1).substr(0, 36),
                    RecipeLibraryFile::ReadResult::kDamaged, 2},
        BadFileCase{"CountBeyondTheBytes", Sig() + U16(65535) + OneRecipe("a"),
                    RecipeLibraryFile::ReadResult::kDamaged, 1},
        BadFileCase{"TypeAboveFloat",
                    Sig() + U16(2) + OneRecipe("a") + RecipeHeadBytes("b", 1, 1, 1) +
                        FieldBytes("x", 0, 3, 0),
                    RecipeLibraryFile::ReadResult::kDamaged, 1},
        BadFileCase{"MoreThan1024Fields", Sig() + U16(2) + OneRecipe("a") + RecipeWithFields(1025),
                    RecipeLibraryFile::ReadResult::kDamaged, 1},
        BadFileCase{"Exactly1024Fields", Sig() + U16(1) + RecipeWithFields(1024),
                    RecipeLibraryFile::ReadResult::kOk, 1},
        BadFileCase{"MoreThan511Recipes", Sig() + U16(512) + ManyRecipes(512),
                    RecipeLibraryFile::ReadResult::kDamaged, 511},
        BadFileCase{"Exactly511Recipes", Sig() + U16(511) + ManyRecipes(511),
                    RecipeLibraryFile::ReadResult::kOk, 511}),
    [](const auto& param) { return std::string(param.param.name); });

// A recipe that breaks off is dropped whole, so the caller is never handed one with only some of
// its fields.
TEST_P(RecipeLibraryBadFileTest, KeepsTheWholeRecipesBeforeTheDamage)
{
    const BadFileCase& c = GetParam();
    std::vector<RecipePtr> read;
    EXPECT_EQ(RecipeLibraryFile::Decode(ToBytes(c.bytes), read), c.result);
    ASSERT_EQ(read.size(), c.recipesKept);
    for (const RecipePtr& r : read)
        EXPECT_LE(r->fieldCount, RecipeRecord::kMaxFields);
}

TEST(RecipeLibraryFileTest, MissingAndUnreadableFilesAreToldApart)
{
    testsupport::TempFolder folder;
    std::vector<RecipePtr> read;
    EXPECT_EQ(RecipeLibraryFile::Read(folder.File("PLC1.rcp"), read),
              RecipeLibraryFile::ReadResult::kMissing);
    // A folder of that name exists but cannot be read as a file, which sets it apart from a
    // missing one.
    std::filesystem::create_directory(folder.File("PLC2.rcp"));
    EXPECT_EQ(RecipeLibraryFile::Read(folder.File("PLC2.rcp"), read),
              RecipeLibraryFile::ReadResult::kUnreadable);
}

TEST(RecipeLibraryFileTest, AFailedWriteLeavesTheOldFileByteForByte)
{
    testsupport::TempFolder folder;
    const std::string path = folder.File("PLC1.rcp");
    const auto recipes = ThreeMixedRecipes();
    ASSERT_TRUE(RecipeLibraryFile::Write(path, recipes));
    EXPECT_EQ(folder.Read("PLC1.rcp"), ThreeMixedRecipesBytes());
    std::vector<RecipePtr> more;
    // Ten recipes of four fields encode to 34 + 10 * (38 + 4 * 37) = 1894 bytes, well over the
    // limit of 100 set below, so this write cannot complete.
    for (int i = 0; i < 10; ++i)
        more.push_back(MakeRecipe("r", 0, 0, MixedFields()));
    {
        // The limit has a block of its own, so it goes out of scope before the old file is
        // compared.
        const FileSizeLimit limit(100);
        EXPECT_FALSE(RecipeLibraryFile::Write(path, more));
    }
    EXPECT_EQ(folder.Read("PLC1.rcp"), ThreeMixedRecipesBytes());
}

// The library is written where its name leads, or the write fails (which
// the recipe dialog reports) and nothing changes: a read-only file, a link, a
// second name, a device, a pipe, a folder.
TEST(RecipeLibraryFileTest, WritesWhereTheNameLeadsOrFails)
{
    // The save is described by the file name it writes and a function that runs it in a given
    // folder. Write reports failure by returning false, which counts here as the user having been
    // told.
    const testsupport::SaveUnderTest save{{"PLC1.rcp"}, [](const std::string& into) {
                                              return RecipeLibraryFile::Write(into + "/PLC1.rcp",
                                                                              ThreeMixedRecipes())
                                                         ? testsupport::SaveOutcome::kSaved
                                                         : testsupport::SaveOutcome::kFailureTold;
                                          }};
    const std::vector<std::string> notRun = testsupport::CheckSaveOntoEveryKindOfTarget(save);
    // Reached after the other kinds of target have been checked; a failure among those still fails
    // the test despite the skip.
    if (!notRun.empty())
        GTEST_SKIP() << testsupport::CasesNotRun(notRun);
}

TEST(RecipeLibraryFileTest, TheBackupTakesTheFirstFreeName)
{
    testsupport::TempFolder folder;
    // PLC3.rcp itself is never created: the choice depends on which backup names are taken, not on
    // the library being there.
    const std::string path = folder.File("PLC3.rcp");
    EXPECT_EQ(RecipeLibraryFile::BackupPathFor(path), path + ".bak");
    folder.Write("PLC3.rcp.bak", "x");
    EXPECT_EQ(RecipeLibraryFile::BackupPathFor(path), path + ".bak1");
    folder.Write("PLC3.rcp.bak1", "x");
    // A dangling link holds its name as well.
    std::filesystem::create_symlink(folder.File("nowhere"), folder.File("PLC3.rcp.bak2"));
    // A check that follows links would find nothing behind .bak2 and call it free, so the link
    // itself has to be looked at. The first name has no number, the next ones count from 1.
    EXPECT_EQ(RecipeLibraryFile::BackupPathFor(path), path + ".bak3");
}

// Decode keeps the first 511 of too many recipes and reports damage, but Encode throws instead of
// silently leaving recipes out of the user's file.
TEST(RecipeLibraryFileTest, EncodingMoreThanTheTableHoldsIsAProgrammingError)
{
    std::vector<RecipePtr> recipes;
    for (int i = 0; i < 512; ++i)
        recipes.push_back(MakeRecipe("r", 0, 0, {}));
    EXPECT_THROW(RecipeLibraryFile::Encode(recipes), std::logic_error);
}

} // namespace
} // namespace tools
