/*
 * Checks reading of library files that hold several character libraries, each made of groups of
 * characters. SlmBuilder composes the bytes, the fixture writes them to a temporary folder, and
 * CInternalLibraryFile then lists the libraries or loads one by row. Both calls report through a
 * result code and an output argument. Whenever the result is not kOk here, the output argument is
 * expected to come back empty, whatever it held before. Damage in one part of a file is expected
 * to refuse the whole file, even for a library that is itself intact.
 */
#include "screeneditor/InternalLibraryFile.h"

#include "platform/GbkText.h"
#include "screeneditor/tests/SlmBuilder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyra {
namespace {

using testing::SlmBuilder;

// The source literals are UTF-8 while the library files and the values read back hold GBK, so both
// the built bytes and the expectations go through this conversion.
std::string Gbk(const std::string& utf8)
{
    return platform::Utf8ToGbk(utf8).text;
}

// Two libraries; the second has groups of codes 3 and 5.
std::string TwoLibraries()
{
    return SlmBuilder()
        .Count(2)
        .Library(7, Gbk("面板字库"), 1)
        .Group(1, 8, 16, {{0, "A"}, {0, "B"}})
        .Library(300, "Second", 2)
        .Group(3, 16, 16, {{0, Gbk("中")}, {1, Gbk("中")}, {0, Gbk("文")}})
        .Group(5, 8, 8, {{2, "x"}})
        .bytes;
}

class InternalLibraryFileTest : public ::testing::Test {
protected:
    // Replaces "Vyra.slm" on each call, so a test can go through several contents. A bad file is
    // not noticed here: the result comes from the later read calls.
    CInternalLibraryFile Write(const std::string& bytes)
    {
        folder.Write("Vyra.slm", bytes);
        return CInternalLibraryFile(folder.File("Vyra.slm"));
    }
    // GoogleTest builds a new fixture for each test, so no file written by one test is seen by the
    // next.
    testsupport::TempFolder folder;
};

TEST_F(InternalLibraryFileTest, ListsEveryLibraryWithLeadingBlanks)
{
    const CInternalLibraryFile file = Write(TwoLibraries());
    std::vector<InternalLibraryRow> rows;
    ASSERT_EQ(file.ReadLibraryList(rows), InternalLibraryResult::kOk);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].version, " 7");
    EXPECT_EQ(rows[0].name, " " + Gbk("面板字库"));
    EXPECT_EQ(rows[1].version, " 300");
    EXPECT_EQ(rows[1].name, " Second");
}

TEST_F(InternalLibraryFileTest, LoadsTheChosenLibraryOnlyWithItsGroupCodes)
{
    const CInternalLibraryFile file = Write(TwoLibraries());
    InternalLibrary library;
    ASSERT_EQ(file.LoadSelectedLibrary(1, library), InternalLibraryResult::kOk);
    const InternalLibraryGroup& first = library.groups[0];
    EXPECT_EQ(first.code, 3);
    EXPECT_EQ(first.width, 16);
    EXPECT_EQ(first.height, 16);
    ASSERT_EQ(first.entries.size(), 3u);
    EXPECT_EQ(first.entries[1].fontIndex, 1);
    EXPECT_EQ(first.entries[1].text, Gbk("中"));
    EXPECT_EQ(first.entries[2].text, Gbk("文"));
    const InternalLibraryGroup& second = library.groups[1];
    EXPECT_EQ(second.code, 5);
    ASSERT_EQ(second.entries.size(), 1u);
    EXPECT_EQ(second.entries[0].fontIndex, 2);
    EXPECT_EQ(second.entries[0].text, "x");
    EXPECT_TRUE(library.groups[2].entries.empty());

    // Loading the first library replaces what was there.
    ASSERT_EQ(file.LoadSelectedLibrary(0, library), InternalLibraryResult::kOk);
    EXPECT_EQ(library.groups[0].code, 1);
    EXPECT_EQ(library.groups[0].entries.size(), 2u);
    // The library loaded before had filled groups 0 and 1, and this one has a single group.
    // Characters left in group 1 would be taken for part of the new library.
    EXPECT_TRUE(library.groups[1].entries.empty());
}

TEST_F(InternalLibraryFileTest, ChosenRowIsAFullIndex)
{
    SlmBuilder builder;
    builder.Count(258);
    // Row 257 cut to one byte would be row 1. The group code cannot show that, since 257 % 16 and
    // 1 % 16 are both 1, but the text can: 257 % 26 is 23, an 'x', where row 1 holds 'b'.
    for (int i = 0; i < 258; ++i)
        builder.Library(i, "L" + std::to_string(i), 1)
            .Group(i % 16, 8, 8, {{0, std::string(1, 'a' + i % 26)}});
    const CInternalLibraryFile file = Write(builder.bytes);
    InternalLibrary library;
    ASSERT_EQ(file.LoadSelectedLibrary(257, library), InternalLibraryResult::kOk);
    EXPECT_EQ(library.groups[0].code, 257 % 16);
    EXPECT_EQ(library.groups[0].entries[0].text, std::string(1, 'a' + 257 % 26));
    // Rows count from 0, so 258 is the first one past the end.
    EXPECT_EQ(file.LoadSelectedLibrary(258, library), InternalLibraryResult::kNoLibrary);
    EXPECT_TRUE(library.Empty());
}

TEST_F(InternalLibraryFileTest, DamagedFilesAreRefusedWhole)
{
    std::string seventeenGroups = SlmBuilder().Count(1).Library(1, "big", 17).bytes;
    // The codes wrap at 16, so each stays in the range 0 to 15 and the seventeenth group repeats
    // code 0. The substr drops the 64 bytes the builder puts first, leaving the bare group.
    for (int g = 0; g < 17; ++g)
        seventeenGroups += SlmBuilder("").Group(g % 16, 8, 8, {{0, "a"}}).bytes.substr(64);
    const std::string good = TwoLibraries();
    struct Case {
        const char* name;
        std::string bytes;
        InternalLibraryResult result;
    };
    const Case cases[] = {
        {"wrong signature", SlmBuilder("SLM FILF").Count(0).bytes, InternalLibraryResult::kDamaged},
        {"more than 16 groups", seventeenGroups, InternalLibraryResult::kDamaged},
        {"group code above 15", SlmBuilder().Count(1).Library(1, "x", 1).Group(16, 8, 8, {{0, "a"}}).bytes,
         InternalLibraryResult::kDamaged},
        {"ends inside a character", good.substr(0, good.size() - 2), InternalLibraryResult::kDamaged},
        {"ends before its library count is met", SlmBuilder().Count(3).Library(1, "x", 0).bytes,
         InternalLibraryResult::kDamaged},
        {"ends inside the signature", good.substr(0, 40), InternalLibraryResult::kDamaged},
        {"empty", "", InternalLibraryResult::kDamaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CInternalLibraryFile file = Write(c.bytes);
        std::vector<InternalLibraryRow> rows = {{"old", "row"}};
        EXPECT_EQ(file.ReadLibraryList(rows), c.result);
        EXPECT_TRUE(rows.empty());
        InternalLibrary library;
        library.groups[0].entries.push_back({0, "z"});
        // Row 0 is intact in the file that ends inside a character, because the cut falls in the
        // second library. It is refused all the same.
        EXPECT_EQ(file.LoadSelectedLibrary(0, library), c.result);
        EXPECT_TRUE(library.Empty());
    }
}

TEST_F(InternalLibraryFileTest, MissingFileGivesAnEmptyList)
{
    const CInternalLibraryFile file(folder.File("absent.slm"));
    std::vector<InternalLibraryRow> rows;
    EXPECT_EQ(file.ReadLibraryList(rows), InternalLibraryResult::kMissing);
    EXPECT_TRUE(rows.empty());
    InternalLibrary library;
    EXPECT_EQ(file.LoadSelectedLibrary(0, library), InternalLibraryResult::kMissing);
    EXPECT_TRUE(library.Empty());
}

} // namespace
} // namespace vyra
