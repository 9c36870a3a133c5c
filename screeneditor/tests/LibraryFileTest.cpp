// The library files beside the program: record lists and style libraries
// round-trip through append, replace and remove; a failing write leaves every
// file byte-identical; damaged files are refused without a crash.

#include "screeneditor/ArchiveWriter.h"
#include "screeneditor/RecordListFile.h"
#include "screeneditor/StyleLibrary.h"

#include "testsupport/FileSizeLimit.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace vyra {
namespace {

using testsupport::FileSizeLimit;
using testsupport::TempFolder;

// Puts the integers before the texts, the order in which "style.lib" and the record lists hold
// their counts and strings. Expected contents are built with ArchiveWriter too, so these tests
// compare the layout of whole files and not the encoding of a single value.
std::string Archive(std::initializer_list<std::int32_t> ints, std::initializer_list<std::string> texts)
{
    ArchiveWriter out;
    for (auto i : ints)
        out.WriteInt(i);
    for (const auto& t : texts)
        out.WriteString(t);
    return std::string(out.Bytes().begin(), out.Bytes().end());
}

// An empty set of style libraries in a fresh folder.
struct StyleFolder {
    TempFolder folder;
    // The folder must be declared before the library, since members are initialised in the order
    // of declaration and this one needs the folder's path. The path is passed with its closing
    // slash.
    StyleLibrary library{folder.Path() + "/"};
    StyleFolder()
    {
        // The three zeros are the entry counts of the three libraries. The library files
        // themselves hold no count, so a library without entries is an empty file; it still has to
        // exist, because a missing one is reported as unreachable.
        folder.Write("style.lib", Archive({0, 0, 0}, {}));
        for (int k = 0; k < 3; ++k)
            folder.Write(StyleLibrary::FileName(k), "");
    }
};

TEST(RecordListFile, WritesAndReadsRecords)
{
    TempFolder folder;
    const std::string path = folder.File("device.lib");
    // 300 characters do not fit a length of one byte, so this record needs the longer form of the
    // length. The empty record at the end must survive as a record of its own.
    const std::vector<std::string> records = {"first", std::string(300, 'r'), ""};
    ASSERT_TRUE(RecordListFile::Write(path, records));
    EXPECT_EQ(folder.Read("device.lib"), Archive({3}, {"first", std::string(300, 'r'), ""}));
    std::vector<std::string> back;
    ASSERT_EQ(RecordListFile::Read(path, back), RecordListFile::Result::kOk);
    EXPECT_EQ(back, records);
}

TEST(RecordListFile, DamagedOrMissingFilesAreRefused)
{
    TempFolder folder;
    struct Case {
        const char* name;
        std::string bytes;
        RecordListFile::Result result;
        std::vector<std::string> records;
    };
    // The end of the file is judged by where it falls. Between two records it is accepted and the
    // counted rest reads empty, so a count of 3 with one record gives "a" and two empty texts.
    // Inside a record it is damage: the byte 5 promises five characters and two follow. That
    // literal is split because "\x05ab" would be read as one longer hexadecimal escape.
    const Case cases[] = {
        {"count cut", "\x01\x00", RecordListFile::Result::kDamaged, {}},
        {"negative count", Archive({-1}, {}), RecordListFile::Result::kDamaged, {}},
        {"101 records", Archive({101}, {}), RecordListFile::Result::kDamaged, {}},
        {"record cut inside",
         Archive({2}, {"a"}) + "\x05"
                               "ab",
         RecordListFile::Result::kDamaged,
         {}},
        {"records missing behind the count read empty",
         Archive({3}, {"a"}),
         RecordListFile::Result::kOk,
         {"a", "", ""}},
        {"anything behind the counted records is ignored",
         Archive({1}, {"a", "b"}),
         RecordListFile::Result::kOk,
         {"a"}},
    };
    for (const auto& c : cases) {
        folder.Write("screen.lib", c.bytes);
        // Starts with an old record to show that a refused read empties the list too.
        std::vector<std::string> back = {"old"};
        EXPECT_EQ(RecordListFile::Read(folder.File("screen.lib"), back), c.result) << c.name;
        EXPECT_EQ(back, c.records) << c.name;
    }
    std::vector<std::string> back;
    EXPECT_EQ(RecordListFile::Read(folder.File("missing.lib"), back), RecordListFile::Result::kCannotOpen);
}

TEST(StyleLibrary, AppendReplaceRemoveRoundTrip)
{
    StyleFolder s;
    ASSERT_TRUE(s.library.AppendEntry(0, "entry0\n", "off"));
    ASSERT_TRUE(s.library.AppendEntry(0, "entry1\n"));
    ASSERT_TRUE(s.library.AppendEntry(2, std::string(300, 'u'), "user"));
    StyleLibrary::Counts counts{};
    StyleLibrary::Descriptions texts;
    ASSERT_EQ(s.library.ReadDescriptions(counts, texts), StyleLibrary::ReadResult::kOk);
    EXPECT_EQ(counts, (StyleLibrary::Counts{2, 0, 1}));
    // The descriptions follow the three counts in library order, two for library 0 and then one
    // for library 2. An entry appended without a description still takes an empty text, which
    // keeps the later ones in step with the counts.
    EXPECT_EQ(s.folder.Read("style.lib"), Archive({2, 0, 1}, {"off", "", "user"}));
    EXPECT_EQ(s.folder.Read("lamp.lib"), Archive({}, {"entry0\n", "entry1\n"}));
    EXPECT_EQ(s.library.ReadEntry(2, 0), std::string(300, 'u'));

    ASSERT_TRUE(s.library.ReplaceEntry(0, 1, "changed"));
    EXPECT_EQ(s.library.ReadEntry(0, 1), "changed");
    EXPECT_EQ(s.library.ReadEntry(0, 0), "entry0\n");

    ASSERT_TRUE(s.library.RemoveEntry(0, 0));
    EXPECT_EQ(s.folder.Read("lamp.lib"), Archive({}, {"changed"}));
    // Removing entry 0 takes its description "off" along, so the empty text that belonged to entry
    // 1 moves to the front together with its entry.
    EXPECT_EQ(s.folder.Read("style.lib"), Archive({1, 0, 1}, {"", "user"}));
    EXPECT_EQ(s.library.ReadEntry(0, 0), "changed");
    EXPECT_EQ(s.library.ReadEntry(0, 1), "");
    // Library 0 now counts one entry, so index 1 lies past its end, and library 1 has none at all.
    // Both changes are refused, whereas reading past the end just gives an empty text.
    EXPECT_FALSE(s.library.ReplaceEntry(0, 1, "x"));
    EXPECT_FALSE(s.library.RemoveEntry(1, 0));
    // No scratch file is left beside the libraries.
    for (const auto& name : s.folder.Entries())
        EXPECT_TRUE(name.ends_with(".lib")) << name;
}

TEST(StyleLibrary, CountsAreAuthoritative)
{
    StyleFolder s;
    // Library 0 counts fewer entries than its file holds and library 2 counts more. The surplus
    // "b" is hidden, and the two entries lacking in "user.lib" read as empty without a fault.
    s.folder.Write("style.lib", Archive({1, 0, 3}, {"d"}));
    s.folder.Write("lamp.lib", Archive({}, {"a", "b"}));
    s.folder.Write("user.lib", Archive({}, {"u0"}));
    std::vector<std::string> entries;
    ASSERT_EQ(s.library.ListEntries(0, entries), StyleLibrary::Fault{});
    EXPECT_EQ(entries, std::vector<std::string>{"a"});
    ASSERT_EQ(s.library.ListEntries(2, entries), StyleLibrary::Fault{});
    EXPECT_EQ(entries, (std::vector<std::string>{"u0", "", ""}));
    EXPECT_EQ(s.library.ReadEntry(0, 1), "");
    EXPECT_EQ(s.library.ReadEntry(2, 2), "");
    StyleLibrary::Counts counts{};
    StyleLibrary::Descriptions texts;
    ASSERT_EQ(s.library.ReadDescriptions(counts, texts), StyleLibrary::ReadResult::kOk);
    EXPECT_EQ(texts[0], std::vector<std::string>{"d"});
    EXPECT_EQ(texts[2], (std::vector<std::string>{"", "", ""}));
    // The rewrite drops what lay behind the count.
    ASSERT_TRUE(s.library.AppendEntry(0, "c"));
    // If "b" had been kept, the raised count of 2 would reach "b" and leave the new "c" hidden
    // behind it.
    EXPECT_EQ(s.folder.Read("lamp.lib"), Archive({}, {"a", "c"}));
}

TEST(StyleLibrary, DamagedFilesAreRefused)
{
    StyleFolder s;
    // Faults of the counts file alone: nothing in it, counts cut short, a count too large, a
    // negative one, and a description that promises nine bytes and has two.
    const std::string damaged[] = {"", "\x01\x00\x00", Archive({1000, 0, 0}, {}), Archive({-1, 0, 0}, {}),
                                   Archive({1, 0, 0}, {}) + "\x09"
                                                            "ab"};
    const StyleLibrary::Fault damagedCounts{StyleLibrary::ReadResult::kDamaged, s.folder.File("style.lib")};
    for (const auto& bytes : damaged) {
        s.folder.Write("style.lib", bytes);
        StyleLibrary::Fault read;
        EXPECT_EQ(s.library.ReadEntry(0, 0, &read), "");
        EXPECT_EQ(read, damagedCounts);
        StyleLibrary::Fault changed;
        EXPECT_FALSE(s.library.AppendEntry(0, "x", {}, &changed));
        EXPECT_EQ(changed, damagedCounts);
        // A refused change must not rewrite the file, or what could still be recovered from it
        // would be lost.
        EXPECT_EQ(s.folder.Read("style.lib"), bytes);
    }
    // A library cut inside its second entry: the first one still reads, the
    // file is named as damaged and never rewritten.
    s.folder.Write("style.lib", Archive({3, 0, 1}, {}));
    const std::string cut = Archive({}, {"a"}) + "\x05"
                                                 "ab";
    s.folder.Write("lamp.lib", cut);
    const StyleLibrary::Fault damagedLamps{StyleLibrary::ReadResult::kDamaged, s.folder.File("lamp.lib")};
    StyleLibrary::Fault read;
    EXPECT_EQ(s.library.ReadEntry(0, 0, &read), "a");
    EXPECT_EQ(read, StyleLibrary::Fault{});
    // Entry 1 lies at the cut, so reading it runs into the damage. Entry 0 ends before the cut and
    // was read without a fault.
    EXPECT_EQ(s.library.ReadEntry(0, 1, &read), "");
    EXPECT_EQ(read, damagedLamps);
    std::vector<std::string> entries;
    // The list is still filled up to the count of 3, with empty texts from the damaged entry on,
    // although the fault is returned as well.
    EXPECT_EQ(s.library.ListEntries(0, entries), damagedLamps);
    EXPECT_EQ(entries, (std::vector<std::string>{"a", "", ""}));
    StyleLibrary::Fault changed;
    // An append writes the library anew from its old entries. With one of them unreadable, going
    // on would lose it, so the change is refused.
    EXPECT_FALSE(s.library.AppendEntry(0, "x", {}, &changed));
    EXPECT_EQ(changed, damagedLamps);
    EXPECT_EQ(s.folder.Read("lamp.lib"), cut);
    EXPECT_EQ(StyleLibrary::Message(changed),
              "\xce\xc4\xbc\xfe\xd2\xd1\xcb\xf0\xbb\xb5: " + changed.path); // 文件已损坏:

    std::filesystem::remove(s.folder.File("user.lib"));
    StyleLibrary::Fault missing;
    // The counts written above give library 2 one entry, so index 0 is in range and the call gets
    // as far as looking for the missing file.
    EXPECT_EQ(s.library.ReadEntry(2, 0, &missing), "");
    EXPECT_EQ(missing,
              (StyleLibrary::Fault{StyleLibrary::ReadResult::kUnreachable, s.folder.File("user.lib")}));
    EXPECT_EQ(StyleLibrary::Message(missing),
              "\xce\xde\xb7\xa8\xb7\xc3\xce\xca\xce\xc4\xbc\xfe: " + missing.path); // 无法访问文件:
}

// A message names the library file in GBK, however the file system spells
// the folder it is in.
TEST(StyleLibrary, MessagesNameTheFileInGbk)
{
    // The same two characters take six bytes in UTF-8 and four in GBK. The fault keeps the path as
    // the file system needs it, and only the message is converted.
    const std::string folder = "/opt/\xE6\xBC\x94\xE7\xA4\xBA/"; // 演示, as the file system spells it
    const std::string shown = "/opt/\xD1\xDD\xCA\xBE/";          // in GBK
    EXPECT_EQ(StyleLibrary::Message({StyleLibrary::ReadResult::kUnreachable, folder + "user.lib"}),
              "\xce\xde\xb7\xa8\xb7\xc3\xce\xca\xce\xc4\xbc\xfe: " + shown + "user.lib"); // 无法访问文件:
    EXPECT_EQ(StyleLibrary::Message({StyleLibrary::ReadResult::kDamaged, folder + "lamp.lib"}),
              "\xce\xc4\xbc\xfe\xd2\xd1\xcb\xf0\xbb\xb5: " + shown + "lamp.lib"); // 文件已损坏:
}

TEST(StyleLibrary, FailedRewriteLeavesEveryFileByteIdentical)
{
    StyleFolder s;
    ASSERT_TRUE(s.library.AppendEntry(1, "key0", "k"));
    ASSERT_TRUE(s.library.AppendEntry(1, "key1"));
    const std::string styleBefore = s.folder.Read("style.lib");
    const std::string keysBefore = s.folder.Read("funckey.lib");
    auto unchanged = [&](const char* what) {
        EXPECT_EQ(s.folder.Read("style.lib"), styleBefore) << what;
        EXPECT_EQ(s.folder.Read("funckey.lib"), keysBefore) << what;
        // "style.lib" and the three libraries make four files, so a scratch file left behind would
        // show as a fifth.
        EXPECT_EQ(s.folder.Entries().size(), 4u) << what;
    };
    {
        // Eight bytes are too few for each file written here. The counts alone take 12, the two
        // keys with their length bytes already take 10, and the record list needs 4 + 1 + 8 = 13.
        FileSizeLimit limit(8);
        EXPECT_FALSE(s.library.AppendEntry(1, "key2"));
        EXPECT_FALSE(s.library.ReplaceEntry(1, 0, "a longer key"));
        EXPECT_FALSE(RecordListFile::Write(s.folder.File("screen.lib"), {"a record"}));
    }
    unchanged("file size limit");
    // The superuser is not held back by permission bits, so under that account the writes would
    // succeed.
    if (::geteuid() != 0) {
        // Without write permission on the folder no file can be created, renamed or removed in it,
        // though the files themselves could still be opened for writing. A refused change here
        // therefore shows that the rewrite goes through a new file.
        std::filesystem::permissions(s.folder.Path(),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_FALSE(s.library.AppendEntry(1, "key2"));
        EXPECT_FALSE(s.library.RemoveEntry(1, 0));
        // Write permission has to come back so that the folder can be cleared away at the end of
        // the test.
        std::filesystem::permissions(s.folder.Path(), std::filesystem::perms::owner_all);
        unchanged("read-only folder");
    }
}

TEST(StyleLibrary, FailedCountUpdatePutsTheLibraryBack)
{
    StyleFolder s;
    // The 60-byte description alone brings "style.lib" to 12 + 61 = 73 bytes, while "lamp.lib"
    // stays at a few bytes. A limit of 40 thus lets the library through and stops the counts file,
    // which leaves a change half done unless the library is put back.
    ASSERT_TRUE(s.library.AppendEntry(0, "a", std::string(60, 'd')));
    const std::string styleBefore = s.folder.Read("style.lib");
    const std::string lampBefore = s.folder.Read("lamp.lib");
    {
        // The new library fits under the limit, the new "style.lib" does not.
        FileSizeLimit limit(40);
        EXPECT_FALSE(s.library.AppendEntry(0, "b"));
        // Fails although the number of entries stays the same, so a replacement writes the counts
        // file as well.
        EXPECT_FALSE(s.library.ReplaceEntry(0, 0, "c"));
    }
    EXPECT_EQ(s.folder.Read("lamp.lib"), lampBefore);
    EXPECT_EQ(s.folder.Read("style.lib"), styleBefore);
}

} // namespace
} // namespace vyra
