// Reading the comment block file: the tables of one controller type, and
// what is listed of a damaged or oversized file.

#include "model/CommentBlockFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace model {
namespace {

// Makes a table whose texts all derive from its name, so a mix-up between tables shows. Every
// third comment is empty: Table("a", 4) has "a-0", "a-1", "" and "a-3". Empty comments must keep
// their place, or the later ones would move to other devices.
CommentBlockTable Table(const std::string& name, int comments, std::uint8_t choice = 1)
{
    CommentBlockTable table;
    table.name = name;
    table.description = name + " description";
    table.startChoice = choice;
    table.elemCode = 3;
    table.fixedStart = 100;
    for (int k = 0; k < comments; ++k)
        table.comments.push_back(k % 3 == 2 ? "" : name + "-" + std::to_string(k));
    return table;
}

std::vector<std::string> Names(const std::vector<CommentBlockTable>& tables)
{
    std::vector<std::string> names;
    for (const auto& table : tables)
        names.push_back(table.name);
    return names;
}

TEST(CommentBlockFileTest, TheTablesOfTheControllerTypeComeBackAsWritten)
{
    // The sections cover the edges: a table without comments and with start choice 0, and one with
    // 512 comments, the largest number that is still read.
    const std::vector<CommentBlockSection> sections = {{10, {Table("a", 4), Table("b", 0, 0)}},
                                                       {11, {Table("c", 512)}}};
    const std::vector<std::uint8_t> file = CommentBlockFile::Encode(sections, "header");
    for (const CommentBlockSection& section : sections) {
        std::vector<CommentBlockTable> tables;
        EXPECT_EQ(CommentBlockFile::ReadTables(file, section.plcType, tables),
                  CommentBlockFile::ReadResult::kRead);
        EXPECT_EQ(tables, section.tables);
    }
    // The list starts with an old entry to show that a type without a section clears it and does
    // not leave the previous tables standing.
    std::vector<CommentBlockTable> tables = {Table("stale", 1)};
    EXPECT_EQ(CommentBlockFile::ReadTables(file, 12, tables), CommentBlockFile::ReadResult::kNoSection);
    EXPECT_TRUE(tables.empty());
}

// Builds a file whose one section (type 10) holds the body given, with the
// length field given.
std::vector<std::uint8_t> FileWithBody(const std::vector<std::uint8_t>& body, std::uint32_t length)
{
    // Encoding no sections gives a file with a zero section count. The count is then patched to 1
    // and the section appended by hand: 16-bit type, 32-bit length, body. The length is written as
    // given, without comparing it with the body, so a case can state a false one.
    std::vector<std::uint8_t> file = CommentBlockFile::Encode({});
    file[commentblock::kSignatureBytes] = 1; // one section
    platform::ByteWriter out(file);
    out.U16LE(10);
    out.U32LE(length);
    out.Bytes(body);
    return file;
}

TEST(CommentBlockFileTest, DamagedAndOversizedFilesListWhatFitsTheLimits)
{
    std::vector<CommentBlockTable> many;
    // 65 tables are one more than the limit. The expected list is the same names without the last,
    // so the first 64 must be kept in order.
    for (int t = 0; t < 65; ++t)
        many.push_back(Table("t" + std::to_string(t), 1));
    std::vector<std::string> first64 = Names(many);
    first64.pop_back();

    const std::vector<std::uint8_t> twoTables = CommentBlockFile::EncodeBody({Table("a", 2), Table("b", 3)});
    // The oversized table stands between two good ones: finding "c" shows that the reader passes
    // over its 513 comments and stays in step with the file.
    const std::vector<std::uint8_t> withHuge =
        CommentBlockFile::EncodeBody({Table("a", 2), Table("huge", 513), Table("c", 1)});
    std::vector<std::uint8_t> truncated = twoTables;
    truncated.resize(truncated.size() - 10); // the last comment of "b" is cut short
    std::vector<std::uint8_t> badSignature =
        FileWithBody(twoTables, static_cast<std::uint32_t>(twoTables.size()));
    badSignature[3] = 'X';
    const std::vector<std::uint8_t> twoTablesFile =
        FileWithBody(twoTables, static_cast<std::uint32_t>(twoTables.size()));

    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        CommentBlockFile::ReadResult result;
        std::vector<std::string> names;
    };
    // Damage past the signature is no failure: the result stays kRead and the complete tables are
    // listed. A length of 100000 is cut to the bytes present, so both tables survive, while a
    // length one byte short loses "b" whole. A table is not listed in part. The 20-byte file
    // reports a missing section and not a bad signature.
    const Case cases[] = {
        {"bad signature", badSignature, CommentBlockFile::ReadResult::kBadSignature, {}},
        {"65 tables", CommentBlockFile::Encode({{10, many}}), CommentBlockFile::ReadResult::kRead, first64},
        {"513 comments",
         FileWithBody(withHuge, static_cast<std::uint32_t>(withHuge.size())),
         CommentBlockFile::ReadResult::kRead,
         {"a", "c"}},
        {"section past the file",
         FileWithBody(twoTables, 100000),
         CommentBlockFile::ReadResult::kRead,
         {"a", "b"}},
        {"section shorter than its tables",
         FileWithBody(twoTables, static_cast<std::uint32_t>(twoTables.size() - 1)),
         CommentBlockFile::ReadResult::kRead,
         {"a"}},
        {"truncated comment", FileWithBody(truncated, 100000), CommentBlockFile::ReadResult::kRead, {"a"}},
        {"no header",
         std::vector<std::uint8_t>(twoTablesFile.begin(), twoTablesFile.begin() + 20),
         CommentBlockFile::ReadResult::kNoSection,
         {}},
    };
    for (const Case& c : cases) {
        std::vector<CommentBlockTable> tables;
        EXPECT_EQ(CommentBlockFile::ReadTables(c.file, 10, tables), c.result) << c.name;
        // Names alone are compared here, since these cases are about which tables are listed; the
        // contents are checked in the round trip above.
        EXPECT_EQ(Names(tables), c.names) << c.name;
    }
}

} // namespace
} // namespace model
