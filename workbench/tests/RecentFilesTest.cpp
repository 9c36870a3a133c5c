/*
 * Exercises RecentFiles, a bounded list of absolute, normalised paths with the newest first. Add
 * brings a path into one spelling, moves it to the front and drops the oldest entry when the list
 * is full. Save writes the list as numbered entries and Load replaces the list in memory with the
 * stored one. StorePath works out where that file belongs from the two folder values it is given.
 */
#include "workbench/RecentFiles.h"

#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace workbench {
namespace {

using testsupport::TempFolder;
using Files = std::vector<std::string>;

// Runs the test body with the current folder set to `folder`, restored after.
class InFolder {
public:
    // The old folder is stored before the body changes it. The current folder belongs to the whole
    // process, so other tests would be affected if it were not put back.
    explicit InFolder(const std::string& folder) : before_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(before_); }
    // A copy would put the folder back a second time, at the end of its own life.
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path before_;
};

TEST(RecentFilesTest, EachFileIsListedOnceMostRecentFirst)
{
    // Four places for three different files, so nothing is dropped for lack of room. The order
    // goes a; b a; a b; c a b; b c a.
    RecentFiles recent(4);
    recent.Add("/p/a.ldx");
    recent.Add("/p/b.ldx");
    recent.Add("/p/a.ldx"); // opened again: moves up, not listed twice
    recent.Add("/p/./c.ldx");
    recent.Add("/p/x/../b.ldx"); // the same file by another spelling
    EXPECT_EQ(recent.Files(), (Files{"/p/b.ldx", "/p/c.ldx", "/p/a.ldx"}));
    // An empty name is ignored and takes no place.
    recent.Add("");
    EXPECT_EQ(recent.Files().size(), 3u);
}

TEST(RecentFilesTest, AFullListDropsItsOldestEntry)
{
    RecentFiles recent(3);
    for (const char* f : {"/a", "/b", "/c", "/d"})
        recent.Add(f);
    EXPECT_EQ(recent.Files(), (Files{"/d", "/c", "/b"}));
}

TEST(RecentFilesTest, ARelativePathIsKeptAbsoluteSoItOpensFromAnyFolder)
{
    TempFolder folder;
    RecentFiles recent(8);
    std::string absolute;
    {
        const InFolder in(folder.Path());
        // Built from current_path() because the system may report the folder in another spelling
        // than folder.Path(), for example with symbolic links resolved.
        absolute = (std::filesystem::current_path() / "motor.ldx").string();
        recent.Add("motor.ldx");
        recent.Add("sub/../motor.ldx");
    }
    // The old folder is current again here, so the path must have been made absolute when it was
    // added.
    EXPECT_EQ(recent.Files(), (Files{absolute}));
    EXPECT_EQ(absolute.front(), '/');
}

TEST(RecentFilesTest, TheListIsSavedAndReadBackInOrder)
{
    TempFolder folder;
    const std::string store = folder.File("config/Ladix/recent.ini"); // the folders are made
    RecentFiles recent(8);
    for (const char* f : {"/p/a.ldx", "/p/b.ldx", "/p/c.ldx"})
        recent.Add(f);
    ASSERT_TRUE(recent.Save(store));
    // With position 0, rfind can match only at the start, which makes this a prefix test. File1 is
    // the newest entry.
    EXPECT_EQ(folder.Read("config/Ladix/recent.ini").rfind("[Recent File List]\r\nFile1=/p/c.ldx\r\n", 0),
              0u);

    // Adding the stored entries one by one from File1 on would reverse them; this checks that the
    // order survives.
    RecentFiles again(8);
    again.Load(store);
    EXPECT_EQ(again.Files(), (Files{"/p/c.ldx", "/p/b.ldx", "/p/a.ldx"}));
    // A shorter list written later leaves no old entry behind.
    RecentFiles shorter(8);
    // The list in `again` still has three entries, so the second Load must replace them and not
    // merge.
    shorter.Add("/p/z.ldx");
    ASSERT_TRUE(shorter.Save(store));
    again.Load(store);
    EXPECT_EQ(again.Files(), (Files{"/p/z.ldx"}));
}

TEST(RecentFilesTest, AListFileWithDuplicatesOrGapsReadsAsOneEntryPerFile)
{
    TempFolder folder;
    // The empty File2 does not end the reading, and File4 is File1 in another spelling, so the
    // first position counts. Plain line feeds are accepted although Save writes CR LF.
    folder.Write("recent.ini",
                 "[Recent File List]\nFile1=/p/a.ldx\nFile2=\nFile3=/p/b.ldx\nFile4=/p/./a.ldx\n");
    RecentFiles recent(8);
    recent.Load(folder.File("recent.ini"));
    EXPECT_EQ(recent.Files(), (Files{"/p/a.ldx", "/p/b.ldx"}));
    // A missing list file empties the list loaded before.
    recent.Load(folder.File("missing.ini"));
    EXPECT_TRUE(recent.Files().empty());
}

TEST(RecentFilesTest, AListFileThatCannotBeWrittenIsReported)
{
    TempFolder folder;
    // A plain file stands where Save needs a folder, so the folders below it cannot be made.
    folder.Write("file", "x");
    RecentFiles recent(8);
    recent.Add("/p/a.ldx");
    EXPECT_FALSE(recent.Save(folder.File("file/Ladix/recent.ini")));
}

TEST(RecentFilesTest, TheListLivesInTheUsersConfigurationFolder)
{
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // An empty or relative first value counts as unset and the home folder is used, without
    // doubling its trailing slash. With no absolute home either, the path is empty.
    for (const Case& c : {
             Case{"/x/conf", "/home/u", "/x/conf/Ladix/recent.ini"},
             Case{nullptr, "/home/u", "/home/u/.config/Ladix/recent.ini"},
             Case{"", "/home/u/", "/home/u/.config/Ladix/recent.ini"},
             Case{"relative/conf", "/home/u", "/home/u/.config/Ladix/recent.ini"}, // ignored when relative
             Case{nullptr, nullptr, ""},
             Case{nullptr, "relative", ""},
         }) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(RecentFiles::StorePath(c.xdg, c.home), c.expected);
    }
}

} // namespace
} // namespace workbench
