// The internal library dialog without its window: the rows it lists, the
// row it starts on and what its OK hands to the download session.

#include "screeneditor/InternalLibraryChoice.h"

#include "platform/GbkText.h"
#include "platform/ProfileFile.h"
#include "screeneditor/DownloadSession.h"
#include "screeneditor/tests/FakeChannel.h"
#include "screeneditor/tests/RecordingView.h"
#include "screeneditor/tests/SlmBuilder.h"
#include "screeneditor/tests/VyraTestFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace vyra {
namespace {

using testing::SlmBuilder;

// Library names and the characters of a group are GBK in the file, so the same bytes serve to
// build it and to check the rows read back.
std::string Gbk(const std::string& utf8)
{
    return platform::Utf8ToGbk(utf8).text;
}

// Two libraries; the second has groups of codes 3 and 5.
std::string TwoLibraries()
{
    // The counts must match the calls that follow: two libraries, the first announcing one group
    // and the second two.
    return SlmBuilder()
        .Count(2)
        .Library(7, Gbk("面板字库"), 1)
        .Group(1, 8, 16, {{0, "A"}})
        .Library(300, "Second", 2)
        .Group(3, 16, 16, {{0, Gbk("中")}})
        .Group(5, 8, 8, {{2, "x"}})
        .bytes;
}

// Members are built in the order declared, and the later ones take references or pointers to the
// earlier: doc needs folder and view, session needs doc and channel. Keep that order when adding
// members.
struct Folder {
    testing::VyraFolder folder;
    RecordingView view;
    CVyraDoc doc{folder.folder, &view};
    testing::FakeChannel channel;
    CDownloadSession session{doc, &channel};

    explicit Folder(const std::string& slm, const std::string& ini = {})
    {
        // An empty string means no file at all, which is a different case from a file with no
        // libraries.
        if (!slm.empty())
            folder.temp.Write("Vyra.slm", slm);
        if (!ini.empty())
            folder.temp.Write("Vyra.INI", ini);
        // Opened last, so that the session finds the library and the settings in place.
        session.Open();
    }
    CInternalLibraryFile File() const { return CInternalLibraryFile(folder.folder + "Vyra.slm"); }
    std::string Setting(const char* key) const
    {
        // The default "-" tells a key that was not written from one written as 0.
        return platform::ProfileReadString(folder.folder + "Vyra.INI", "SYSLIB", key, "-");
    }
};

TEST(InternalLibraryChoice, ListsTheLibrariesAndStartsOnTheKeptRow)
{
    // Rows count from 0, so INDEX=1 is the second library. An index outside the list falls back to
    // row 0, or to -1 when there are no rows. The used flag is kept even then.
    struct Case {
        const char* name;
        std::string slm;
        std::string ini;
        std::size_t rows;
        bool used;
        int initialRow;
    };
    const Case cases[] = {
        {"kept row", TwoLibraries(), "[SYSLIB]\r\nUSED=1\r\nINDEX=1\r\n", 2, true, 1},
        {"kept row beyond the list", TwoLibraries(), "[SYSLIB]\r\nUSED=0\r\nINDEX=5\r\n", 2, false, 0},
        {"negative row", TwoLibraries(), "[SYSLIB]\r\nUSED=1\r\nINDEX=-3\r\n", 2, true, 0},
        {"no settings", TwoLibraries(), "", 2, false, 0},
        {"no library file", "", "[SYSLIB]\r\nUSED=1\r\nINDEX=1\r\n", 0, true, -1},
        {"wrong signature", SlmBuilder("SLM FILX").Count(0).bytes, "", 0, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f(c.slm, c.ini);
        const InternalLibraryChoice choice(f.File(), f.session);
        EXPECT_EQ(choice.Rows().size(), c.rows);
        EXPECT_EQ(choice.Used(), c.used);
        EXPECT_EQ(choice.ListEnabled(), c.used);
        EXPECT_EQ(choice.InitialRow(), c.initialRow);
    }
    Folder f(TwoLibraries());
    const InternalLibraryChoice choice(f.File(), f.session);
    ASSERT_EQ(choice.Rows().size(), 2u);
    // Both columns carry a leading space, which these comparisons pin.
    EXPECT_EQ(choice.Rows()[0].version, " 7");
    EXPECT_EQ(choice.Rows()[0].name, " " + Gbk("面板字库"));
    EXPECT_EQ(choice.Rows()[1].version, " 300");
}

TEST(InternalLibraryChoice, OkLoadsTheChosenLibraryAndKeepsTheChoice)
{
    Folder f(TwoLibraries());
    InternalLibraryChoice choice(f.File(), f.session);
    // There are no settings here, so the choice starts as not used and has to be switched on
    // first.
    choice.SetUsed(true);
    EXPECT_TRUE(choice.ListEnabled());
    choice.Confirm(f.session, 1);
    EXPECT_EQ(f.Setting("USED"), "1");
    EXPECT_EQ(f.Setting("INDEX"), "1");
    const InternalLibrary& loaded = f.session.Compiler().internal;
    // The chosen library's groups fill the slots from the front in file order, whatever their
    // codes: 3 and 5 land in slots 0 and 1, and slot 2 stays empty.
    EXPECT_EQ(loaded.groups[0].code, 3);
    EXPECT_EQ(loaded.groups[1].code, 5);
    EXPECT_TRUE(loaded.groups[2].entries.empty());

    // The next opening starts on the same row, the library used but not
    // loaded until OK again.
    CDownloadSession reopened(f.doc, &f.channel);
    // A second session on the same folder has just the settings file to learn the choice from, so
    // this shows that Confirm wrote it.
    reopened.Open();
    const InternalLibraryChoice again(f.File(), reopened);
    EXPECT_TRUE(again.Used());
    EXPECT_EQ(again.InitialRow(), 1);
    EXPECT_TRUE(reopened.Compiler().internal.Empty());

    // Not used: the row's number is kept, the groups are emptied.
    choice.SetUsed(false);
    EXPECT_FALSE(choice.ListEnabled());
    choice.Confirm(f.session, 1);
    EXPECT_EQ(f.Setting("USED"), "0");
    EXPECT_EQ(f.Setting("INDEX"), "1");
    EXPECT_TRUE(f.session.Compiler().internal.Empty());
}

TEST(InternalLibraryChoice, WithoutALibraryFileOkUsesNothing)
{
    Folder f("");
    InternalLibraryChoice choice(f.File(), f.session);
    choice.SetUsed(true);
    // -1 is what InitialRow gives for an empty list. Confirm accepts it, stores INDEX as 0 and
    // leaves the groups empty, while the used flag is still kept.
    choice.Confirm(f.session, -1);
    EXPECT_EQ(f.Setting("USED"), "1");
    EXPECT_EQ(f.Setting("INDEX"), "0");
    EXPECT_TRUE(f.session.InternalLibraryUsed());
    EXPECT_TRUE(f.session.Compiler().internal.Empty());
    // A row the list does not have is the caller's mistake.
    EXPECT_THROW(choice.Confirm(f.session, 0), std::out_of_range);
}

} // namespace
} // namespace vyra
