// The comment table source: the shipped tables as the dialog reads them
// from the built file, and the sources the build step refuses.

#include "data/PlcCmtSource.h"

#include "platform/ByteReader.h"
#include "platform/GbkText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace data {
namespace {

using model::CommentBlockFile;
using model::CommentBlockTable;

// The read is checked with EXPECT_TRUE because an ASSERT macro needs a function that returns void.
// A missing database is therefore recorded as a failure here, yet the caller still goes on with
// whatever bytes there are.
std::vector<std::uint8_t> Database()
{
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(platform::ReadWholeFile(std::string(LADIX_PROGRAM_DIR) + "/InsSys.tql", bytes));
    return bytes;
}

// Keeps only the converted text, so expected names can stand in the tests as plain UTF-8 literals.
std::string Utf8(const std::string& gbk)
{
    return platform::GbkToUtf8(gbk).text;
}

// Takes the shipped source through Parse, Check and BuildFile in memory, compares the result with
// the file in the program folder, then reads that file back with the model's own reader. This ties
// source, build step and reader together.
TEST(PlcCmtSourceTest, TheBuiltFileHoldsTheShippedTablesPerControllerType)
{
    std::vector<std::uint8_t> raw;
    ASSERT_TRUE(platform::ReadWholeFile(PLCCMT_SOURCE_PATH, raw));
    PlcCmtSource source;
    std::string error;
    ASSERT_TRUE(source.Parse(std::string(raw.begin(), raw.end()), error)) << error;
    ASSERT_TRUE(source.Check(Database(), error)) << error;

    std::vector<std::uint8_t> built;
    ASSERT_TRUE(platform::ReadWholeFile(std::string(LADIX_PROGRAM_DIR) + "/relate/PLCCmt.prc", built));
    // The comparison covers the whole file, so a source changed without running the build step
    // again fails here.
    EXPECT_EQ(built, source.BuildFile());

    for (const PlcCmtSource::Section& section : source.Sections()) {
        std::vector<CommentBlockTable> tables;
        ASSERT_EQ(CommentBlockFile::ReadTables(built, section.plcType, tables),
                  CommentBlockFile::ReadResult::kRead);
        // This has to stop the test on a mismatch, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(tables.size(), section.tables.size());
        for (std::size_t t = 0; t < tables.size(); ++t)
            EXPECT_EQ(tables[t], section.tables[t].table);
    }
    // No section is expected for type 12, and the reader must say so with its own result instead
    // of an empty list.
    std::vector<CommentBlockTable> tables;
    EXPECT_EQ(CommentBlockFile::ReadTables(built, 12, tables), CommentBlockFile::ReadResult::kNoSection);

    // What the dialog offers type 10: fixed and user starts, an octal
    // element, empty comments.
    CommentBlockFile::ReadTables(built, 10, tables);
    ASSERT_GE(tables.size(), 4u);
    EXPECT_EQ(Utf8(tables[0].name), "运行状态继电器");
    EXPECT_EQ(tables[0].startChoice, model::commentblock::StartChoice::kFixed);
    EXPECT_EQ(tables[0].comments[4], "");
    EXPECT_EQ(tables[2].elemCode, 1); // X, octal
    EXPECT_EQ(tables[2].startChoice, model::commentblock::StartChoice::kUser);
}

// A source of one table on element `elem` with `comments` comments of the
// given text, after the given section line.
std::string Source(const std::string& section, const std::string& table, int comments,
                   const std::string& comment = "c", int tables = 1)
{
    // Source("S", "T", 2) gives the lines S, T, "c", "c" and end. With tables above 1 the same
    // table is repeated under the one section line, name included.
    std::string text = section + "\n";
    for (int t = 0; t < tables; ++t) {
        text += table + "\n";
        for (int k = 0; k < comments; ++k)
            text += "  \"" + comment + "\"\n";
        text += "end\n";
    }
    return text;
}

// A source can be refused at two stages: Parse rejects broken structure, Check rejects well-formed
// text that breaks a limit or does not suit the database.
TEST(PlcCmtSourceTest, SourcesThatBreakARuleAreRefusedWithTheirLine)
{
    const std::string type10 = "section type=10 series=1";
    const std::string table = "table name=\"t\" desc=\"d\" elem=M start=user";
    struct Case {
        const char* why;
        std::string text;
        // True when Parse must accept the text, which leaves the refusal to Check.
        bool parses;
        const char* message; // part of the error
    };
    // Several cases sit just past a limit. Sixteen x and eight Chinese characters make 16 + 8 * 2
    // = 32 bytes in GBK, one over 31; in UTF-8 they would be 40. Three comments from V6 need V6,
    // V7 and V8, and five from D996 end at D1000.
    const Case cases[] = {
        {"65 tables", Source(type10, table, 1, "c", 65), true, "more than 64 tables"},
        {"513 comments", Source(type10, table, 513), true, "1 to 512 comments"},
        {"a 32-byte comment", Source(type10, table, 1, std::string(16, 'x') + "一二三四五六七八"), true,
         "longer than 31 bytes"},
        {"a binary element", Source(type10, "table name=\"t\" desc=\"d\" elem=B start=user", 1), true,
         "neither decimal nor octal"},
        {"a hexadecimal element", Source(type10, "table name=\"t\" desc=\"d\" elem=H start=user", 1), true,
         "neither decimal nor octal"},
        {"a fixed start past the range", Source(type10, "table name=\"t\" desc=\"d\" elem=V start=6", 3),
         true, "do not fit"},
        {"D996..D1000 on type 11",
         Source("section type=11 series=1", "table name=\"t\" desc=\"d\" elem=D start=996", 5), true,
         "do not fit"},
        {"an element the type lacks",
         Source("section type=11 series=1", "table name=\"t\" desc=\"d\" elem=R start=user", 1), true,
         "no element R"},
        {"an unknown controller type", Source("section type=99 series=1", table, 1), true, "not in series 1"},
        {"two sections of one type", Source(type10, table, 1) + Source(type10, table, 1), true,
         "a second section"},
        {"a table without end", type10 + "\n" + table + "\n  \"c\"\n", false, "without \"end\""},
        {"a table before any section", table + "\nend\n", false, "outside any section"},
        {"an unknown statement", type10 + "\ntabel x=1\n", false, "unknown statement"},
    };
    const std::vector<std::uint8_t> database = Database();
    for (const Case& c : cases) {
        // A new source and error text for each case keep one refusal from showing up in the next.
        PlcCmtSource source;
        std::string error;
        const bool parsed = source.Parse(c.text, error);
        EXPECT_EQ(parsed, c.parses) << c.why << ": " << error;
        if (parsed) {
            EXPECT_FALSE(source.Check(database, error)) << c.why;
        }
        // Matching part of the message proves that the intended rule refused the source, not some
        // other one.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.why << ": " << error;
    }
}

// The counterpart of the refused start=6 case: three comments from V5 take V5, V6 and V7 and must
// pass. Together the two tests fix the exact edge of the range.
TEST(PlcCmtSourceTest, ATableFitsAtTheEndOfItsElement)
{
    PlcCmtSource source;
    std::string error;
    ASSERT_TRUE(source.Parse(
        Source("section type=10 series=1", "table name=\"t\" desc=\"d\" elem=V start=5", 3), error));
    EXPECT_TRUE(source.Check(Database(), error)) << error;
}

} // namespace
} // namespace data
