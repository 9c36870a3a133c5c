// The catalogue of functional-ladder blocks: which blocks a controller type
// is offered, how many rows the list shows, and damaged catalogues.

#include "tools/FuncLadderCatalogue.h"

#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace tools {

namespace {

// Builds catalogues in memory, reads them back for one controller type and checks which blocks are
// listed and how the list rows and the selection follow from them. Entry and Entries make the
// input, Build turns it into bytes, Read filters those bytes by type, and Names reduces the result
// to something comparable. The damage tests patch or shorten the built bytes directly, so their
// offsets depend on the file layout: 16 signature bytes, a two-byte entry count, then entries of
// 322 bytes plus two bytes for each type code. The last tests read through ReadFile instead, from
// the program folder and a temporary one.
constexpr std::uint16_t kType = 10;

LadderBlockEntry Entry(const std::string& name, std::vector<std::uint16_t> types)
{
    // The library file name is derived from the block name, so a test can recognise a block by
    // either: Entry("B2", ...) carries "B2.dll".
    return {name, name + ".dll", "description of " + name, std::move(types)};
}

std::vector<LadderBlockEntry> Entries(int count, std::vector<std::uint16_t> types)
{
    std::vector<LadderBlockEntry> entries;
    // Names count from zero while list rows count from one, so block "B0" stands in row 1.
    for (int i = 0; i < count; ++i)
        entries.push_back(Entry("B" + std::to_string(i), types));
    return entries;
}

std::vector<std::string> Names(const FuncLadderCatalogue& catalogue)
{
    std::vector<std::string> names;
    for (const auto& block : catalogue.Blocks())
        names.push_back(block.name);
    return names;
}

TEST(FuncLadderCatalogueTest, ListsTheBlocksOfferedForTheTypeInFileOrder)
{
    struct Case {
        const char* name;
        std::vector<LadderBlockEntry> entries;
        std::vector<std::string> listed;
    };
    // The type may stand anywhere in an entry's code list, and a repeated code must not list the
    // block twice.
    const Case cases[] = {
        {"no entries", {}, {}},
        {"no block for the type", {Entry("A", {11, 12}), Entry("B", {1})}, {}},
        {"an entry without types", {Entry("A", {}), Entry("B", {kType})}, {"B"}},
        {"the type named twice", {Entry("A", {kType, 3, kType})}, {"A"}},
        {"mixed", {Entry("A", {11, kType}), Entry("B", {12}), Entry("C", {kType})}, {"A", "C"}},
    };
    for (const Case& c : cases) {
        FuncLadderCatalogue catalogue;
        EXPECT_EQ(catalogue.Read(FuncLadderCatalogue::Build(c.entries), kType),
                  FuncLadderCatalogue::ReadResult::kRead)
            << c.name;
        EXPECT_EQ(Names(catalogue), c.listed) << c.name;
        // A successful read selects the first listed block, so taking is possible at once unless
        // the list is empty.
        EXPECT_EQ(catalogue.CanTake(), !c.listed.empty()) << c.name;
    }
}

TEST(FuncLadderCatalogueTest, TheGridShowsTwelveRowsAtLeast)
{
    struct Case {
        int blocks;
        int rows;
    };
    // The row count is the larger of 12 and the number of blocks plus one, the extra row being the
    // header. Eleven blocks therefore still give 12 rows, while twelve give 13.
    for (const Case c : {Case{0, 12}, Case{1, 12}, Case{11, 12}, Case{12, 13}, Case{40, 41}}) {
        FuncLadderCatalogue catalogue;
        catalogue.Read(FuncLadderCatalogue::Build(Entries(c.blocks, {kType})), kType);
        EXPECT_EQ(catalogue.RowCount(), c.rows) << c.blocks;
        // With the header in row 0, the last block's row number equals the block count: for 40
        // blocks, row 40 shows "B39". With no blocks this asks for the header row, whose text is
        // empty.
        EXPECT_EQ(catalogue.RowText(c.blocks), c.blocks > 0 ? "B" + std::to_string(c.blocks - 1) : "");
        // For 12 and 40 blocks this row already lies past RowCount, and it must still answer with
        // an empty text.
        EXPECT_EQ(catalogue.RowText(c.blocks + 1), "") << c.blocks;
    }
}

TEST(FuncLadderCatalogueTest, ChoosingARowEnablesTakingOnlyForListedBlocks)
{
    FuncLadderCatalogue catalogue;
    catalogue.Read(FuncLadderCatalogue::Build(Entries(3, {kType})), kType);
    // Selected gives a zero-based block index, whereas Choose takes a row number, so index 0 and
    // row 1 mean the same block.
    EXPECT_EQ(catalogue.Selected(), 0); // the first block is chosen at start
    EXPECT_FALSE(catalogue.Choose(1));  // the same row again changes nothing
    // Row 3 is block index 2, hence "B2.dll" below.
    EXPECT_TRUE(catalogue.Choose(3));
    EXPECT_EQ(catalogue.SelectedBlock().libraryFile, "B2.dll");
    // Choose reports whether the selection changed, not whether a block was hit, so moving to an
    // empty row or to the header also returns true.
    EXPECT_TRUE(catalogue.Choose(7)); // an empty row
    EXPECT_FALSE(catalogue.CanTake());
    EXPECT_THROW(catalogue.SelectedBlock(), std::logic_error);
    EXPECT_TRUE(catalogue.Choose(0)); // nothing selected: the header row
    EXPECT_FALSE(catalogue.CanTake());
}

TEST(FuncLadderCatalogueTest, DamagedCataloguesListTheWholeEntriesBeforeTheDamage)
{
    // Each entry names the tested type first and 11 last. Cutting the final byte damages only the
    // 11, yet the entry must be dropped although its matching code is intact.
    const std::vector<LadderBlockEntry> three = Entries(3, {kType, 11});
    std::vector<std::uint8_t> cut = FuncLadderCatalogue::Build(three);
    cut.resize(cut.size() - 1); // the last entry's last code is cut
    std::vector<std::uint8_t> cutInName = FuncLadderCatalogue::Build(three);
    // Skips the 18 header bytes and two whole entries of 322 + 4 bytes, the 4 being their two
    // codes, and leaves 10 bytes of the third entry's name: 680 bytes in all.
    cutInName.resize(18 + 2 * (322 + 4) + 10);
    // The second argument replaces the stated entry count, so the reader must stop at the end of
    // the data and not trust the 60000.
    std::vector<std::uint8_t> overstated = FuncLadderCatalogue::Build(three, 60000);
    std::vector<std::uint8_t> noCount = FuncLadderCatalogue::Build({});
    // Only the signature remains. It is still accepted, so the result is kRead with an empty list.
    noCount.resize(16);
    // An entry whose code count runs past the file.
    LadderBlockEntry greedy = Entry("G", {kType});
    std::vector<std::uint8_t> greedyCount = FuncLadderCatalogue::Build({Entry("A", {kType}), greedy});
    // The last entry has a single two-byte code, so its code count occupies the two bytes before
    // that. Both become 0xFF, which states 65535 codes whichever byte comes first.
    greedyCount[greedyCount.size() - 4] = 0xFF;
    greedyCount[greedyCount.size() - 3] = 0xFF;

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"cut in the codes", cut, {"B0", "B1"}},
        {"cut in a name", cutInName, {"B0", "B1"}},
        {"more entries stated than present", overstated, {"B0", "B1", "B2"}},
        {"no entry count", noCount, {}},
        {"a code count beyond the file", greedyCount, {"A"}},
    };
    for (const Case& c : cases) {
        FuncLadderCatalogue catalogue;
        EXPECT_EQ(catalogue.Read(c.bytes, kType), FuncLadderCatalogue::ReadResult::kRead) << c.name;
        EXPECT_EQ(Names(catalogue), c.listed) << c.name;
    }
}

TEST(FuncLadderCatalogueTest, AnotherSignatureListsNothing)
{
    for (const char* signature : {"LX LB FILF", "lx lb file", "LX LB FILE2", ""}) {
        std::vector<std::uint8_t> bytes = FuncLadderCatalogue::Build({Entry("A", {kType})});
        // Clearing the whole field first keeps leftovers of the built signature from following a
        // shorter text.
        std::fill(bytes.begin(), bytes.begin() + 16, std::uint8_t{0});
        std::copy(signature, signature + std::strlen(signature), bytes.begin());
        FuncLadderCatalogue catalogue;
        EXPECT_EQ(catalogue.Read(bytes, kType), FuncLadderCatalogue::ReadResult::kNotCatalogue) << signature;
        EXPECT_TRUE(catalogue.Blocks().empty()) << signature;
        EXPECT_FALSE(catalogue.CanTake()) << signature;
    }
}

TEST(FuncLadderCatalogueTest, TextsFillingTheirFieldKeepEveryByte)
{
    const std::string name32(32, 'N');
    const std::string file32 = std::string(28, 'f') + ".dll";
    std::vector<std::uint8_t> bytes =
        FuncLadderCatalogue::Build({LadderBlockEntry{"x", "y", "", {kType}}, Entry("Next", {kType})});
    // Overwrite the first entry's two text fields, NULs included.
    std::copy(name32.begin(), name32.end(), bytes.begin() + 18);
    std::copy(file32.begin(), file32.end(), bytes.begin() + 18 + 32);
    FuncLadderCatalogue catalogue;
    catalogue.Read(bytes, kType);
    ASSERT_EQ(catalogue.Blocks().size(), 2u);
    EXPECT_EQ(catalogue.Blocks()[0].name, name32);
    EXPECT_EQ(catalogue.Blocks()[0].libraryFile, file32);
    EXPECT_EQ(catalogue.Blocks()[1].name, "Next"); // the next entry starts where it should
}

TEST(FuncLadderCatalogueTest, TheFirst256MatchingBlocksAreListed)
{
    std::vector<LadderBlockEntry> entries = Entries(300, {kType});
    // The non-matching entry in front shows that the limit counts listed blocks, not entries read.
    // If it counted entries, the last block would be "B254".
    entries.insert(entries.begin(), Entry("other", {11}));
    FuncLadderCatalogue catalogue;
    catalogue.Read(FuncLadderCatalogue::Build(entries), kType);
    ASSERT_EQ(catalogue.Blocks().size(), 256u);
    EXPECT_EQ(catalogue.Blocks().front().name, "B0");
    EXPECT_EQ(catalogue.Blocks().back().name, "B255");
    EXPECT_EQ(catalogue.RowCount(), 257);
}

TEST(FuncLadderCatalogueTest, TheProgramFolderComesWithAnEmptyCatalogueAndPluginFolder)
{
    const std::string folder = LADIX_PROGRAM_DIR;
    FuncLadderCatalogue catalogue;
    EXPECT_EQ(catalogue.ReadFile(folder + "/relate/LadderBlock.lb", kType),
              FuncLadderCatalogue::ReadResult::kRead);
    EXPECT_TRUE(catalogue.Blocks().empty());
    EXPECT_EQ(catalogue.RowCount(), 12);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(platform::ReadWholeFile(folder + "/relate/LadderBlock.lb", bytes));
    EXPECT_EQ(bytes.size(), 18u); // the signature and N = 0
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/dll/LadderBlock"));
}

TEST(FuncLadderCatalogueTest, AMissingFileIsReportedAndListsNothing)
{
    testsupport::TempFolder folder;
    FuncLadderCatalogue catalogue;
    EXPECT_EQ(catalogue.ReadFile(folder.File("LadderBlock.lb"), kType),
              FuncLadderCatalogue::ReadResult::kCannotOpen);
    EXPECT_TRUE(catalogue.Blocks().empty());

    const auto bytes = FuncLadderCatalogue::Build({Entry("A", {kType})});
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before ReadFile opens the file. Binary mode prevents newline translation from altering them.
    std::ofstream(folder.File("LadderBlock.lb"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(catalogue.ReadFile(folder.File("LadderBlock.lb"), kType),
              FuncLadderCatalogue::ReadResult::kRead);
    EXPECT_EQ(Names(catalogue), std::vector<std::string>{"A"});
}

} // namespace

} // namespace tools
