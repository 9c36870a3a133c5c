// The recent-project list as "Vyra.INI" keeps it across runs.

#include "screeneditor/CRecentProjectList.h"

#include "platform/ProfileFile.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vyra {
namespace {

struct RecentRig {
    testsupport::TempFolder temp;
    // Built from temp, so temp has to stay declared before it: members are initialized in order of
    // declaration.
    std::string ini = temp.Path() + "/Vyra.INI";
    CRecentProjectList list;

    RecentRig() { list.SetIniPath(ini); }
    std::vector<std::string> Entries(const CRecentProjectList& l) const
    {
        std::vector<std::string> out;
        for (int i = 0; i < l.Count(); ++i)
            out.push_back(l.Entry(i));
        return out;
    }
    // Loads a second list from the same file, so the result shows what was saved and not what
    // rig.list still holds in memory.
    std::vector<std::string> Reread() const
    {
        CRecentProjectList again;
        again.SetIniPath(ini);
        again.Load();
        return Entries(again);
    }
};

TEST(CRecentProjectList, OrderAfterOpens)
{
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        V opens;
        V expected;
    };
    // Opening a known path moves it to the front instead of adding it: A, B, a gives two entries,
    // a then B. In the GBK case the byte after 0xb0 belongs to the same character, so 'a' and 'A'
    // there are different paths and both stay.
    for (const Case& c : {
             Case{"case ignored, last spelling kept",
                  {"/A.vyra", "/B.vyra", "/a.VYRA"},
                  {"/a.VYRA", "/B.vyra"}},
             Case{"a fifth project drops the oldest",
                  {"/1.vyra", "/2.vyra", "/3.vyra", "/4.vyra", "/5.vyra"},
                  {"/5.vyra", "/4.vyra", "/3.vyra", "/2.vyra"}},
             Case{"entry 3 comes to the front",
                  {"/1.vyra", "/2.vyra", "/3.vyra", "/4.vyra", "/1.vyra"},
                  {"/1.vyra", "/4.vyra", "/3.vyra", "/2.vyra"}},
             Case{"a GBK pair's second byte keeps its case",
                  {"/\xb0"
                   "a.vyra",
                   "/\xb0"
                   "A.vyra"},
                  {"/\xb0"
                   "A.vyra",
                   "/\xb0"
                   "a.vyra"}},
         }) {
        SCOPED_TRACE(c.name);
        RecentRig rig;
        for (const auto& path : c.opens)
            ASSERT_TRUE(rig.list.AddToFront(path));
        // Compared twice: the list in memory and the one read back from disk must agree after the
        // last open.
        EXPECT_EQ(rig.Entries(rig.list), c.expected);
        EXPECT_EQ(rig.Reread(), c.expected);
        platform::ProfileFile ini;
        ASSERT_TRUE(ini.Load(rig.ini));
        // The default of -1 makes a missing FileNum key fail the check, since no case expects that
        // count.
        EXPECT_EQ(ini.GetInt("Vyra.INI", "FileNum", -1), static_cast<int>(c.expected.size()));
    }
}

TEST(CRecentProjectList, AddingTheFirstEntryAgainWritesNothing)
{
    RecentRig rig;
    rig.list.AddToFront("/p.vyra");
    // This call throws if the first AddToFront left no file, so it also proves that there was one
    // to remove.
    const auto before = std::filesystem::last_write_time(rig.ini);
    std::filesystem::remove(rig.ini);
    // "/P.vyra" matches the front entry when case is ignored, so the call succeeds without saving.
    // With the file deleted beforehand, any write would show by bringing it back.
    EXPECT_TRUE(rig.list.AddToFront("/P.vyra"));
    EXPECT_FALSE(std::filesystem::exists(rig.ini));
    (void)before;
}

TEST(CRecentProjectList, CountOutsideItsRangeAndMissingKeys)
{
    // FileNum=9 is cut to 4 and -3 raised to 0. With FileNum=2 and no key 2, the count stays 2 and
    // the second entry reads as empty text.
    for (const auto& [text, expected] :
         {std::pair{"[Vyra.INI]\nFileNum=9\n1=/a\n2=/b\n3=/c\n4=/d\n5=/e\n", 4},
          std::pair{"[Vyra.INI]\nFileNum=-3\n1=/a\n", 0}, std::pair{"[Vyra.INI]\nFileNum=2\n1=/a\n", 2},
          std::pair{"", 0}}) {
        SCOPED_TRACE(text);
        RecentRig rig;
        rig.temp.Write("Vyra.INI", text);
        rig.list.Load();
        EXPECT_EQ(rig.list.Count(), expected);
        if (expected == 2) {
            EXPECT_EQ(rig.list.Entry(1), "");
        }
    }
}

TEST(CRecentProjectList, ClearKeepsTheOtherSettings)
{
    RecentRig rig;
    rig.temp.Write("Vyra.INI", "[COMM]\nPORT=3\n[Vyra.INI]\nFileNum=1\n1=/a.vyra\n");
    rig.list.Load();
    // Clear has to save as well: the list read back is empty, while PORT in the [COMM] section
    // keeps its 3.
    ASSERT_TRUE(rig.list.Clear());
    EXPECT_EQ(rig.list.Count(), 0);
    EXPECT_TRUE(rig.Reread().empty());
    platform::ProfileFile ini;
    ASSERT_TRUE(ini.Load(rig.ini));
    EXPECT_EQ(ini.GetInt("COMM", "PORT", 0), 3);
    EXPECT_THROW(rig.list.Entry(0), std::out_of_range);
}

TEST(CRecentProjectList, UnwritableSettingsAreReported)
{
    RecentRig rig;
    // The folder in this path doesn't exist, so saving fails. AddToFront reports that with false
    // but keeps the entry in memory.
    rig.list.SetIniPath(rig.temp.Path() + "/no-folder/Vyra.INI");
    EXPECT_FALSE(rig.list.AddToFront("/a.vyra"));
    EXPECT_EQ(rig.list.Count(), 1) << "the list still holds it for this run";
}

} // namespace
} // namespace vyra
