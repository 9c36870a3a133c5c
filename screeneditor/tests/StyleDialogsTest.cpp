// The style dialogs without their windows: the element toolbox adding,
// changing and deleting styles and keeping descriptions, with the files
// written only by changes that succeed; the selection dialog's rows, column
// width and chosen names; the set-style dialog's two modes.

#include "screeneditor/ElementToolbox.h"
#include "screeneditor/SetStyleChoice.h"
#include "screeneditor/StyleSelection.h"
#include "screeneditor/StyleTexts.h"

#include "screeneditor/tests/StyleTestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include <unistd.h>

namespace vyra {
namespace {

using styletest::Entry;
using styletest::StyleFolder;
using Result = ElementToolbox::Result;

// Five lamp styles 1x2 .. 5x2 described d0 .. d4, one key style, no custom
// style.
struct FiveLamps : StyleFolder {
    // The widths run from 1 to 5, so an entry's width tells which original style it is after
    // others are added or deleted. Description dN belongs to the style of width N + 1.
    FiveLamps()
    {
        std::vector<std::string> lamps;
        for (int i = 0; i < 5; ++i)
            lamps.push_back(Entry(i + 1, 2));
        // The three lists stand for kinds 0, 1 and 2: lamps, function keys and custom styles. Put
        // derives the counts in "style.lib" from the entry lists, so counts and libraries agree
        // from the start.
        Put({lamps, {Entry(16, 16)}, {}}, {{"d0", "d1", "d2", "d3", "d4"}, {"key"}, {}});
    }
    // A new StyleLibrary on each call keeps these checks apart from the toolbox under test: they
    // look at what is on disk, not at what the toolbox holds in memory.
    StyleLibrary Library() const { return StyleLibrary(Dir()); }
    std::vector<std::string> Lamps() const
    {
        std::vector<std::string> entries;
        // A default-constructed Fault is the value for no fault. A failed read is reported here,
        // but the helper still returns what it has, so the caller's comparison runs as well.
        EXPECT_EQ(Library().ListEntries(0, entries), StyleLibrary::Fault{});
        return entries;
    }
    std::vector<std::string> LampDescriptions() const
    {
        StyleLibrary::Counts counts{};
        StyleLibrary::Descriptions texts;
        EXPECT_EQ(Library().ReadDescriptions(counts, texts), StyleLibrary::ReadResult::kOk);
        // ReadDescriptions fills the texts of all kinds from "style.lib"; index 0 picks the lamps.
        return texts[0];
    }
};

std::vector<std::string> Names(const std::vector<StyleRow>& rows)
{
    std::vector<std::string> names;
    for (const auto& r : rows)
        names.push_back(r.name);
    return names;
}

TEST(ElementToolbox, OpensOnTheLampStylesWithNoCurrentStyle)
{
    // The first part fixes the state after Open: kind 0 is listed and no row is current, so
    // nothing can be changed or deleted yet, while adding is already possible.
    FiveLamps files;
    ElementToolbox box(files.Dir());
    ASSERT_EQ(box.Open(), Result::kOk);
    EXPECT_EQ(box.Kind(), 0);
    ASSERT_EQ(box.Rows().size(), 5u);
    // Each column of a row begins with a space. Comparisons with a row need it, while CurrentEntry
    // and Description return the text without it.
    EXPECT_EQ(box.Rows()[0], (StyleRow{" L0000", " 1X2", " d0"}));
    EXPECT_EQ(box.Rows()[4], (StyleRow{" L0004", " 5X2", " d4"}));
    EXPECT_EQ(box.CurrentRow(), -1);
    EXPECT_FALSE(box.StyleEnabled());
    EXPECT_TRUE(box.AddEnabled());
    EXPECT_FALSE(box.Preview().Present());

    ASSERT_EQ(box.SelectRow(2), Result::kOk);
    EXPECT_EQ(box.CurrentEntry(), Entry(3, 2));
    EXPECT_EQ(box.Description(), "d2");
    EXPECT_TRUE(box.StyleEnabled());
    EXPECT_EQ(box.Preview().Picture().width, 3);
    // Selecting the row that is already current is reported as kUnchanged, not as an error.
    EXPECT_EQ(box.SelectRow(2), Result::kUnchanged);

    // The row number belongs to the kind being shown, so switching drops the selection and the
    // preview with it. The letter in the name follows the kind: L for lamps, H for function keys.
    ASSERT_EQ(box.SwitchKind(1), Result::kOk);
    EXPECT_EQ(box.Rows(), (std::vector<StyleRow>{{" H0000", " 16X16", " key"}}));
    EXPECT_EQ(box.CurrentRow(), -1);
    EXPECT_FALSE(box.Preview().Present());
    ASSERT_EQ(box.SwitchKind(2), Result::kOk);
    EXPECT_TRUE(box.Rows().empty());
}

TEST(ElementToolbox, AddingAppendsTheStyleAndSelectsIt)
{
    FiveLamps files;
    ElementToolbox box(files.Dir());
    ASSERT_EQ(box.Open(), Result::kOk);
    const auto before = files.Snapshot();
    // An empty entry is what SetStyleChoice::Finish returns in add mode when no file was taken.
    // Add must treat it as a cancelled step: no row, no write and no modified mark.
    EXPECT_EQ(box.Add(""), Result::kUnchanged) << "the set-style dialog made no picture";
    EXPECT_EQ(files.Snapshot(), before);
    EXPECT_FALSE(box.Modified());

    const std::string entry = Entry(9, 9);
    ASSERT_EQ(box.Add(entry), Result::kOk);
    EXPECT_EQ(box.Rows().size(), 6u);
    // The new style takes the next free number, 5 after 0 to 4, and an empty description, which
    // leaves just the leading space in its column.
    EXPECT_EQ(box.Rows()[5], (StyleRow{" L0005", " 9X9", " "}));
    EXPECT_EQ(box.CurrentRow(), 5);
    EXPECT_EQ(box.CurrentEntry(), entry);
    EXPECT_EQ(box.Description(), "");
    EXPECT_EQ(box.Preview().Picture().width, 9);
    EXPECT_TRUE(box.Modified());
    EXPECT_EQ(box.Count(0), 6);
    EXPECT_EQ(files.Lamps().back(), entry);
    // Adding writes both files: the entry goes to the end of "lamp.lib", and "style.lib" gains a
    // matching empty description, so the two lists keep the same length.
    EXPECT_EQ(files.LampDescriptions(), (std::vector<std::string>{"d0", "d1", "d2", "d3", "d4", ""}));
}

TEST(ElementToolbox, ChangingReplacesOnlyThePicture)
{
    FiveLamps files;
    ElementToolbox box(files.Dir());
    ASSERT_EQ(box.Open(), Result::kOk);
    ASSERT_EQ(box.SelectRow(1), Result::kOk);
    const auto before = files.Snapshot();
    // In change mode, Finish returns the old entry if no file was taken, so an entry equal to the
    // current one must cause no write.
    EXPECT_EQ(box.Change(box.CurrentEntry()), Result::kUnchanged) << "OK without a new file";
    EXPECT_EQ(files.Snapshot(), before);
    EXPECT_FALSE(box.Modified());

    const std::string entry = Entry(40, 30);
    ASSERT_EQ(box.Change(entry), Result::kOk);
    EXPECT_EQ(box.Rows()[1], (StyleRow{" L0001", " 40X30", " d1"}));
    EXPECT_EQ(box.CurrentRow(), 1);
    EXPECT_EQ(box.Preview().Picture().width, 40);
    EXPECT_TRUE(box.Modified());
    const auto lamps = files.Lamps();
    ASSERT_EQ(lamps.size(), 5u);
    EXPECT_EQ(lamps[1], entry);
    EXPECT_EQ(lamps[2], Entry(3, 2));
    // Index 3 of the snapshot is "style.lib". Replacing a picture alters neither the number of
    // styles nor their texts, so that file must stay byte for byte the same.
    EXPECT_EQ(files.Snapshot()[3], before[3]) << "counts and descriptions stay";
}

TEST(ElementToolbox, DeletingMovesTheLaterStylesDown)
{
    FiveLamps files;
    ElementToolbox box(files.Dir());
    ASSERT_EQ(box.Open(), Result::kOk);
    ASSERT_EQ(box.SelectRow(2), Result::kOk);
    ASSERT_EQ(box.Delete(), Result::kOk);
    // Names come from positions, so deleting row 2 leaves no gap: the former L0003 and L0004
    // become L0002 and L0003 and take their pictures and descriptions along.
    EXPECT_EQ(Names(box.Rows()), (std::vector<std::string>{" L0000", " L0001", " L0002", " L0003"}));
    EXPECT_EQ(box.Rows()[3], (StyleRow{" L0003", " 5X2", " d4"})) << "the former fifth style";
    EXPECT_EQ(box.CurrentRow(), -1);
    EXPECT_FALSE(box.StyleEnabled());
    EXPECT_FALSE(box.Preview().Present());
    EXPECT_EQ(box.Count(0), 4);
    EXPECT_EQ(files.Lamps(), (std::vector<std::string>{Entry(1, 2), Entry(2, 2), Entry(4, 2), Entry(5, 2)}));
    EXPECT_EQ(files.LampDescriptions(), (std::vector<std::string>{"d0", "d1", "d3", "d4"}));

    // The last style shifts nothing; style 0 makes the former L0001 the new
    // L0000.
    ASSERT_EQ(box.SelectRow(3), Result::kOk);
    // Widths 1, 2, 4 and 5 are left at this point. Deleting row 3 removes 5, then deleting row 0
    // removes 1, which leaves 2 and 4 with descriptions d1 and d3.
    ASSERT_EQ(box.Delete(), Result::kOk);
    ASSERT_EQ(box.SelectRow(0), Result::kOk);
    ASSERT_EQ(box.Delete(), Result::kOk);
    EXPECT_EQ(box.Rows(), (std::vector<StyleRow>{{" L0000", " 2X2", " d1"}, {" L0001", " 4X2", " d3"}}));
    EXPECT_EQ(files.Lamps(), (std::vector<std::string>{Entry(2, 2), Entry(4, 2)}));
    // A deletion clears the selection, so a second Delete without a new SelectRow is a caller's
    // error and throws instead of returning a Result.
    EXPECT_THROW(box.Delete(), std::logic_error) << "no current style";
}

TEST(ElementToolbox, AKindHoldsAtMost999Styles)
{
    StyleFolder files;
    // With 998 styles there is room for exactly one more. Numbering starts at 0, so the 999th
    // style is L0998.
    files.Put({std::vector<std::string>(998, Entry(1, 1)), {Entry(2, 2)}, {}}, {});
    ElementToolbox box(files.Dir());
    ASSERT_EQ(box.Open(), Result::kOk);
    EXPECT_TRUE(box.AddEnabled());
    ASSERT_EQ(box.Add(Entry(3, 3)), Result::kOk);
    EXPECT_EQ(box.Rows().back().name, " L0998");
    EXPECT_FALSE(box.AddEnabled()) << "the 999th lamp style";
    EXPECT_THROW(box.Add(Entry(3, 3)), std::logic_error);
    // The limit counts per kind: with the lamps full, a function key can still be added. Coming
    // back to the lamps must work the state out again, and one deletion opens a place.
    ASSERT_EQ(box.SwitchKind(1), Result::kOk);
    EXPECT_TRUE(box.AddEnabled());
    ASSERT_EQ(box.SwitchKind(0), Result::kOk);
    EXPECT_FALSE(box.AddEnabled());
    ASSERT_EQ(box.SelectRow(17), Result::kOk);
    ASSERT_EQ(box.Delete(), Result::kOk);
    EXPECT_TRUE(box.AddEnabled());
}

TEST(ElementToolbox, DescriptionsAreCutToWholeCharactersAndKeptForTheNextWrite)
{
    // One character of two bytes, both with the high bit set. A cut between them would leave half
    // a character at the end of the description.
    const std::string zhong = "\xd6\xd0"; // 中
    struct Case {
        const char* name;
        std::string typed;
        // Number of bytes left after the cut, at most 65. With 64 letters the character would fill
        // bytes 65 and 66, so it goes as a whole and 64 stay; with 63 letters it ends on byte 65
        // and is kept, and only the "b" is lost.
        std::size_t kept;
    };
    const Case cases[] = {
        {"70 ASCII characters", std::string(70, 'a'), 65},
        {"the 66th byte starts a character", std::string(65, 'a') + zhong, 65},
        {"a character on bytes 65 and 66", std::string(64, 'a') + zhong, 64},
        {"a character on bytes 64 and 65", std::string(63, 'a') + zhong + "b", 65},
        {"short", "lamp " + zhong, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FiveLamps files;
        ElementToolbox box(files.Dir());
        ASSERT_EQ(box.Open(), Result::kOk);
        const auto before = files.Snapshot();
        // The cut text is returned even with no current style, but no row takes it: row 0 still
        // shows its old description in the next check.
        EXPECT_EQ(box.EditDescription(c.typed), c.typed.substr(0, c.kept))
            << "no style current: kept nowhere";
        EXPECT_EQ(box.Rows()[0].description, " d0");
        ASSERT_EQ(box.SelectRow(0), Result::kOk);
        const std::string kept = box.EditDescription(c.typed);
        EXPECT_EQ(kept, c.typed.substr(0, c.kept));
        EXPECT_EQ(box.Description(), kept);
        EXPECT_EQ(box.Rows()[0].description, " " + kept);
        EXPECT_EQ(files.Snapshot(), before) << "nothing written while typing";
        // Leave is what writes the typed text here. Until then it lives in the toolbox and its
        // rows only, as the snapshot just before shows.
        ASSERT_EQ(box.Leave(), Result::kOk);
        EXPECT_EQ(files.LampDescriptions()[0], kept);
        EXPECT_FALSE(box.Modified()) << "descriptions alone reload no bitmaps";
    }
}

TEST(ElementToolbox, TypedDescriptionsGoToDiskWithTheNextChange)
{
    FiveLamps files;
    ElementToolbox box(files.Dir());
    ASSERT_EQ(box.Open(), Result::kOk);
    ASSERT_EQ(box.SelectRow(4), Result::kOk);
    box.EditDescription("renamed");
    // Add rewrites "style.lib" for the new style, and the text typed for row 4 must go out in that
    // same write. The selection then moves to row 5, so the next edit belongs to the new style.
    ASSERT_EQ(box.Add(Entry(6, 6)), Result::kOk);
    EXPECT_EQ(files.LampDescriptions(), (std::vector<std::string>{"d0", "d1", "d2", "d3", "renamed", ""}));
    box.EditDescription("new one");
    // Switching the kind also writes pending descriptions; without that, the text would be lost
    // when the other kind's rows replace these.
    ASSERT_EQ(box.SwitchKind(1), Result::kOk);
    EXPECT_EQ(files.LampDescriptions().back(), "new one");
    ASSERT_EQ(box.SwitchKind(0), Result::kOk);
    EXPECT_EQ(box.Rows()[5].description, " new one");
    // Leaving without any edit writes nothing: under a limit that fails
    // every write it still succeeds.
    styletest::FileSizeLimit limit(0);
    EXPECT_EQ(box.Leave(), Result::kOk);
}

// What the toolbox shows, to compare before and after a failed change.
struct Shown {
    std::vector<StyleRow> rows;
    int current;
    std::string entry;
    int count;
    int previewWidth;
    // The defaulted comparison covers every member, so a field added to this struct is compared
    // without further work.
    bool operator==(const Shown&) const = default;
};

Shown ShownBy(const ElementToolbox& box)
{
    return {box.Rows(), box.CurrentRow(), box.CurrentEntry(), box.Count(box.Kind()),
            box.Preview().Picture().width};
}

// The caller must have selected a row, because Delete throws without one, and must not have
// changed anything yet, because Modified is expected to be false at the end. The path is checked
// after the first refusal only.
void ExpectEveryChangeRefused(FiveLamps& files, ElementToolbox& box, const std::string& failed)
{
    const auto before = files.Snapshot();
    const Shown shown = ShownBy(box);
    EXPECT_EQ(box.Add(Entry(7, 7)), Result::kFileError);
    EXPECT_EQ(box.FailedPath(), failed);
    EXPECT_EQ(box.Change(Entry(8, 8)), Result::kFileError);
    EXPECT_EQ(box.Delete(), Result::kFileError);
    EXPECT_EQ(files.Snapshot(), before) << "both files byte-identical";
    EXPECT_EQ(ShownBy(box), shown) << "rows, counts and preview unchanged";
    EXPECT_FALSE(box.Modified());
}

TEST(ElementToolbox, AFailedWriteChangesNoFileAndNothingShown)
{
    {
        FiveLamps files;
        ElementToolbox box(files.Dir());
        ASSERT_EQ(box.Open(), Result::kOk);
        ASSERT_EQ(box.SelectRow(3), Result::kOk);
        // Eight bytes are less than a single entry, so even the shorter library left by a deletion
        // cannot be written. The library comes before "style.lib", which is why "lamp.lib" is the
        // path named.
        styletest::FileSizeLimit limit(8);
        ExpectEveryChangeRefused(files, box, files.Dir() + "lamp.lib");
    }
    // Permission bits do not hold root back, so this part is skipped for root; the size limit
    // above covers that case.
    if (::geteuid() != 0) {
        namespace fs = std::filesystem;
        FiveLamps files;
        ElementToolbox box(files.Dir());
        ASSERT_EQ(box.Open(), Result::kOk);
        ASSERT_EQ(box.SelectRow(3), Result::kOk);
        // The files themselves stay writable; only creating, renaming or removing names in the
        // folder is refused. The refusal thus depends on a rewrite that needs a new name there.
        // Execute permission stays so that Snapshot can still open the files.
        fs::permissions(files.folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
        ExpectEveryChangeRefused(files, box, files.Dir() + "lamp.lib");
        // Write permission has to come back before the folder goes out of scope, as its files
        // could not be removed without it. The helper uses non-fatal checks, so a failed
        // expectation still reaches this line.
        fs::permissions(files.folder.Path(), fs::perms::owner_all);
    }
}

TEST(ElementToolbox, AFailedCountUpdatePutsTheLibraryBack)
{
    FiveLamps files;
    // Two entries of 22 bytes and descriptions of 61: "style.lib" is the
    // larger file, so the library's rewrite fits under the limit and the
    // new counts do not, for an added entry and for a removed one.
    files.Put({{Entry(1, 1), Entry(2, 1)}}, {{std::string(60, 'a'), std::string(60, 'b')}});
    ElementToolbox box(files.Dir());
    ASSERT_EQ(box.Open(), Result::kOk);
    ASSERT_EQ(box.SelectRow(0), Result::kOk);
    const std::uintmax_t libSize = std::filesystem::file_size(files.folder.File("lamp.lib"));
    const std::uintmax_t styleSize = std::filesystem::file_size(files.folder.File("style.lib"));
    // Worked out: 44 bytes of library give 44 + 22 + 2 = 68, and three entries need 66.
    const std::uintmax_t limit = libSize + libSize / 2 + 2; // a third entry fits
    ASSERT_LT(limit, styleSize - 61) << "one description fewer still does not fit";
    const auto before = files.Snapshot();
    const Shown shown = ShownBy(box);
    {
        // Each change gets through the library and fails on "style.lib", so the old library must
        // be restored while the limit still holds. Its 44 bytes fit under the 68.
        styletest::FileSizeLimit lowered(limit);
        EXPECT_EQ(box.Add(Entry(3, 1)), Result::kFileError);
        EXPECT_EQ(box.FailedPath(), files.Dir() + "style.lib");
        EXPECT_EQ(box.Delete(), Result::kFileError);
        EXPECT_EQ(box.FailedPath(), files.Dir() + "style.lib");
    }
    EXPECT_EQ(files.Snapshot(), before);
    EXPECT_EQ(ShownBy(box), shown);
}

TEST(ElementToolbox, UnreadableFilesAreNamed)
{
    FiveLamps files;
    std::filesystem::remove(files.folder.File("style.lib"));
    ElementToolbox box(files.Dir());
    // Open needs "style.lib" even to list the lamps, and a failure leaves no rows.
    EXPECT_EQ(box.Open(), Result::kFileError);
    EXPECT_EQ(box.FailedPath(), files.Dir() + "style.lib");
    EXPECT_TRUE(box.Rows().empty());

    FiveLamps other;
    std::filesystem::remove(other.folder.File("funckey.lib"));
    ElementToolbox keys(other.Dir());
    // A kind's library is read when that kind is shown, so a missing "funckey.lib" goes unnoticed
    // by Open and surfaces on the switch.
    ASSERT_EQ(keys.Open(), Result::kOk);
    EXPECT_EQ(keys.SwitchKind(1), Result::kFileError);
    EXPECT_EQ(keys.FailedPath(), other.Dir() + "funckey.lib");
    EXPECT_TRUE(keys.Rows().empty());
}

// --- Style selection ----------------------------------------------------------------

TEST(StyleSelection, ChoosesTheSelectedRowsName)
{
    StyleFolder files;
    // More than a hundred custom styles, so that row 123 checks the padding to four digits in
    // U0123.
    std::vector<std::string> users;
    for (int i = 0; i < 124; ++i)
        users.push_back(Entry(1 + i % 50, 3));
    files.Put({{Entry(4, 4), Entry(5, 5)}, {}, users}, {{"off", "on"}, {}, {}});
    struct Case {
        StyleKind kind;
        int row; // -1: none selected
        std::string chosen;
    };
    const Case cases[] = {
        {StyleKind::kLamp, 0, "L0000"}, {StyleKind::kLamp, 1, "L0001"},    {StyleKind::kUser, 123, "U0123"},
        {StyleKind::kUser, -1, ""},     {StyleKind::kFunctionKey, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        StyleSelection selection(files.Dir(), c.kind);
        ASSERT_EQ(selection.Open(), StyleSelection::Result::kOk);
        // Opening selects nothing, so closing the dialog straight away chooses no style.
        EXPECT_EQ(selection.Chosen(), "");
        if (c.row >= 0) {
            ASSERT_EQ(selection.SelectRow(c.row), StyleSelection::Result::kOk);
            EXPECT_TRUE(selection.Preview().Present());
        }
        EXPECT_EQ(selection.Chosen(), c.chosen);
    }
    StyleSelection lamps(files.Dir(), StyleKind::kLamp);
    ASSERT_EQ(lamps.Open(), StyleSelection::Result::kOk);
    EXPECT_EQ(lamps.Rows(), (std::vector<StyleRow>{{" L0000", " 4X4", " off"}, {" L0001", " 5X5", " on"}}));
    StyleSelection keys(files.Dir(), StyleKind::kFunctionKey);
    ASSERT_EQ(keys.Open(), StyleSelection::Result::kOk);
    EXPECT_TRUE(keys.Rows().empty()) << "a kind with no styles";
    // A row outside the list is a caller's error and throws, even when the list is empty.
    EXPECT_THROW(keys.SelectRow(0), std::out_of_range);
}

TEST(StyleSelection, TheDescriptionColumnMakesRoomForTheScrollBar)
{
    // Eleven rows are the most that fit without scrolling. From the twelfth on, the column gives
    // up 17 pixels, 80 down to 63, and gets no narrower with more rows.
    const std::pair<int, int> cases[] = {{0, 80}, {11, 80}, {12, 63}, {999, 63}};
    for (const auto& [count, width] : cases) {
        SCOPED_TRACE(count);
        StyleFolder files;
        files.Put({{}, {}, std::vector<std::string>(static_cast<std::size_t>(count), Entry(2, 2))}, {});
        StyleSelection selection(files.Dir(), StyleKind::kUser);
        ASSERT_EQ(selection.Open(), StyleSelection::Result::kOk);
        EXPECT_EQ(selection.Rows().size(), static_cast<std::size_t>(count));
        EXPECT_EQ(selection.DescriptionColumnWidth(), width);
    }
}

TEST(StyleSelection, CaptionsAndUnreadableFiles)
{
    EXPECT_STREQ(StyleSelection::Title(StyleKind::kLamp), texts::kLampStylesTitle);
    EXPECT_STREQ(StyleSelection::Title(StyleKind::kFunctionKey), texts::kKeyStylesTitle);
    EXPECT_STREQ(StyleSelection::Title(StyleKind::kUser), texts::kUserStylesTitle);
    StyleFolder files;
    files.Put({{Entry(2, 2)}, {}, {}}, {});
    std::filesystem::remove(files.folder.File("lamp.lib"));
    StyleSelection selection(files.Dir(), StyleKind::kLamp);
    EXPECT_EQ(selection.Open(), StyleSelection::Result::kFileError);
    EXPECT_EQ(selection.FailedPath(), files.Dir() + "lamp.lib");
    EXPECT_TRUE(selection.Rows().empty());
    EXPECT_EQ(selection.Chosen(), "");
}

// --- Set style -------------------------------------------------------------------------

TEST(SetStyleChoice, AddModeHandsBackTheNewPictureOnly)
{
    testsupport::TempFolder folder;
    folder.Write("black.bmp", styletest::Bmp24(10, 1, [](int, int) { return false; }));
    SetStyleChoice add("");
    EXPECT_TRUE(add.Adding());
    EXPECT_STREQ(add.Title(), texts::kAddStyle);
    EXPECT_FALSE(add.OkEnabled());
    EXPECT_FALSE(add.Preview().Present());
    EXPECT_EQ(add.Finish(), "") << "OK without a file: the toolbox adds nothing";
    // Starting from true shows that TakeFile sets the flag itself and does not merely leave it
    // alone.
    bool beep = true;
    ASSERT_EQ(add.TakeFile(folder.File("black.bmp"), beep), BmpConverter::Result::kOk);
    EXPECT_FALSE(beep);
    EXPECT_TRUE(add.OkEnabled());
    EXPECT_EQ(add.Preview().Picture().width, 10);
    // Read in hex: width 000a is 10, height is 1, and 0004 is the byte count of one padded row.
    // The ten black dots are zero bits; the 3f fills the rest of the second byte with ones beyond
    // the width, where they are not part of the picture.
    EXPECT_EQ(add.Finish(), "000a00010004003f0000\n");
    EXPECT_EQ(add.Original(), "") << "Cancel hands back the empty text";
}

TEST(SetStyleChoice, ChangeModeKeepsTheOldEntryUntilAFileIsTaken)
{
    testsupport::TempFolder folder;
    folder.Write("big.bmp", styletest::Bmp24(257, 10, [](int, int) { return true; }));
    folder.Write("text.bmp", "just some text");
    folder.Write("fields.bmp", styletest::Bmp16Fields(3, 2, 0x7C00));
    folder.Write("wrongmask.bmp", styletest::Bmp16Fields(3, 2, 0x001F));
    const std::string old = Entry(30, 20);
    SetStyleChoice change(old);
    EXPECT_FALSE(change.Adding());
    EXPECT_STREQ(change.Title(), texts::kChangeStyle);
    EXPECT_TRUE(change.OkEnabled());
    EXPECT_EQ(change.Preview().Picture().width, 30);
    EXPECT_EQ(change.Finish(), old) << "OK without a file changes nothing";

    bool beep = false;
    EXPECT_EQ(change.TakeFile(folder.File("big.bmp"), beep), BmpConverter::Result::kTooLarge);
    EXPECT_EQ(change.TakeFile(folder.File("text.bmp"), beep), BmpConverter::Result::kNotBitmap);
    // The exact result for a missing file is left open; it just must not be kOk.
    EXPECT_NE(change.TakeFile(folder.File("missing.bmp"), beep), BmpConverter::Result::kOk);
    EXPECT_EQ(change.Finish(), old) << "refused files leave the picture";
    EXPECT_EQ(change.Preview().Picture().width, 30);

    ASSERT_EQ(change.TakeFile(folder.File("fields.bmp"), beep), BmpConverter::Result::kOk);
    EXPECT_TRUE(beep) << "5-5-5 bit fields ring the bell";
    // Width 3, height 2 and 8 bytes of dots: each row takes 4 bytes, however few dots it has.
    EXPECT_EQ(change.Finish().substr(0, 12), "000300020008");
    ASSERT_EQ(change.TakeFile(folder.File("wrongmask.bmp"), beep), BmpConverter::Result::kOk);
    // The flag was true after the previous file, so this also shows that each file taken sets it
    // anew.
    EXPECT_FALSE(beep);
    EXPECT_EQ(change.Finish(), "000300020008"
                               "00000000"
                               "00000000\n")
        << "an unknown mask converts no dot";
}

} // namespace
} // namespace vyra
