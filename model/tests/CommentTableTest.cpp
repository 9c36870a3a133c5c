// Lookups, edits and display flags of the device comment table.

#include "model/CommentTable.h"

#include <gtest/gtest.h>

#include <string>

namespace model {

namespace {

// Checks a table that holds two separate lists, comments and machine names, each found by element
// name plus number, together with a few display flags. Each test builds a fresh table, edits it
// through the setters, and compares the returned code with what the getters then give by key, by
// index and by count. The result code matters as much as the stored text, because it tells a real
// change from a no-op and from a full table. Comments take their key as a device with a radix,
// while machine names take only the name and number.
CCommentTable::Device Dev(const char* name, int number, std::uint8_t radix = 2)
{
    return CCommentTable::Device{name, number, radix};
}

TEST(CommentTable, ClearGivesDefaultFlagsAndEmptyTables)
{
    CCommentTable t;
    // The flags are moved and both lists filled first, so the checks below can only pass if Clear
    // writes every one of them back. The default is 0 except at index 1, which returns to 1.
    t.SetDisplayFlag(CCommentTable::kShowMachineNames, 1);
    t.SetDisplayFlag(CCommentTable::kMachineNameReplaces, 0);
    t.SetDisplayFlag(CCommentTable::kShowBlockComments, 1);
    ASSERT_EQ(t.SetComment(Dev("X", 1), "a"), CCommentTable::kChanged);
    ASSERT_EQ(t.SetMachineName("X", 1, "b"), CCommentTable::kChanged);

    t.Clear();
    EXPECT_EQ(t.GetDisplayFlag(0), 0);
    EXPECT_EQ(t.GetDisplayFlag(1), 1);
    EXPECT_EQ(t.GetDisplayFlag(2), 0);
    EXPECT_EQ(t.GetDisplayFlag(3), 0);
    EXPECT_EQ(t.GetDisplayFlag(4), 0);
    EXPECT_EQ(t.GetCommentCount(), 0u);
    EXPECT_EQ(t.GetMachineNameCount(), 0u);
    EXPECT_EQ(t.GetComment("X", 1), "");
}

TEST(CommentTable, SetterResultsFollowTheEntryAndTheText)
{
    struct Step {
        const char* text;
        int result;
        const char* after;
        std::size_t count;
    };
    // One device edited in turn: absent+empty, add, same, replace, remove,
    // absent+empty again.
    const Step steps[] = {
        {"", CCommentTable::kUnchanged, "", 0},
        {"start", CCommentTable::kChanged, "start", 1},
        {"start", CCommentTable::kUnchanged, "start", 1},
        {"stop", CCommentTable::kChanged, "stop", 1},
        {"", CCommentTable::kChanged, "", 0},
        {"", CCommentTable::kUnchanged, "", 0},
    };
    CCommentTable comments;
    CCommentTable names;
    // Both setters run through the same steps, so they must share one rule: kChanged only if the
    // stored state differs afterwards. Writing "start" twice gives kChanged and then kUnchanged,
    // and an empty text removes the entry, taking the count from 1 to 0.
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string("text '") + s.text + "'");
        EXPECT_EQ(comments.SetComment(Dev("M", 8), s.text), s.result);
        EXPECT_EQ(comments.GetComment("M", 8), s.after);
        EXPECT_EQ(comments.GetCommentCount(), s.count);
        EXPECT_EQ(names.SetMachineName("M", 8, s.text), s.result);
        EXPECT_EQ(names.GetMachineName("M", 8), s.after);
        EXPECT_EQ(names.GetMachineNameCount(), s.count);
    }
}

TEST(CommentTable, SameNumberOfDifferentElementsAreSeparateEntries)
{
    CCommentTable t;
    EXPECT_EQ(t.SetComment(Dev("X", 10, 1), "input"), CCommentTable::kChanged);
    EXPECT_EQ(t.SetComment(Dev("Y", 10, 1), "output"), CCommentTable::kChanged);
    EXPECT_EQ(t.SetMachineName("X", 10, "SW1"), CCommentTable::kChanged);
    EXPECT_EQ(t.SetMachineName("Y", 10, "LAMP1"), CCommentTable::kChanged);
    EXPECT_EQ(t.GetCommentCount(), 2u);
    EXPECT_EQ(t.GetComment("X", 10), "input");
    EXPECT_EQ(t.GetComment("Y", 10), "output");
    EXPECT_EQ(t.GetMachineName("X", 10), "SW1");
    EXPECT_EQ(t.GetMachineName("Y", 10), "LAMP1");
    // A missing key reads as an empty text, the same answer as for an entry that was removed.
    EXPECT_EQ(t.GetComment("X", 11), "");
    // Names compare exactly, byte for byte.
    EXPECT_EQ(t.GetComment("x", 10), "");
    EXPECT_EQ(t.GetComment("XY", 10), "");
    // Dev defaults to radix 2, so reading 1 here shows that the radix passed in was kept with the
    // entry.
    EXPECT_EQ(t.GetCommentEntry(0).radix, 1);
}

TEST(CommentTable, RemovingAnEntryMovesTheLaterOnesUp)
{
    CCommentTable t;
    for (int n = 0; n < 4; ++n) {
        // Built by appending: GCC 12 reports a false overlap for operator+
        // on temporaries at -O3.
        const std::string digit = std::to_string(n);
        ASSERT_EQ(t.SetComment(Dev("D", n), std::string("c").append(digit)), CCommentTable::kChanged);
        ASSERT_EQ(t.SetMachineName("D", n, std::string("m").append(digit)), CCommentTable::kChanged);
    }
    // An empty text closes the gap: c0 c1 c2 c3 becomes c0 c2 c3, so an index held across a
    // removal can point at another device.
    EXPECT_EQ(t.SetComment(Dev("D", 1), ""), CCommentTable::kChanged);
    ASSERT_EQ(t.GetCommentCount(), 3u);
    EXPECT_EQ(t.GetCommentEntry(0).text, "c0");
    EXPECT_EQ(t.GetCommentEntry(1).text, "c2");
    EXPECT_EQ(t.GetCommentEntry(2).text, "c3");

    // Removal by index works on the machine names alone. The comment list still has three entries
    // here, which is why index 2 is valid in the next removal.
    t.RemoveMachineNameAt(0);
    ASSERT_EQ(t.GetMachineNameCount(), 3u);
    EXPECT_EQ(t.GetMachineNameEntry(0).text, "m1");
    EXPECT_EQ(t.GetMachineNameEntry(2).text, "m3");
    t.RemoveCommentAt(2);
    EXPECT_EQ(t.GetCommentCount(), 2u);
    EXPECT_EQ(t.GetComment("D", 3), "");
    // An index past the end changes nothing.
    t.RemoveCommentAt(2);
    EXPECT_EQ(t.GetCommentCount(), 2u);

    // A new entry goes to the end.
    EXPECT_EQ(t.SetComment(Dev("D", 1), "again"), CCommentTable::kChanged);
    // D1 was first stored at index 1 but comes back at index 2, behind c0 and c2, so entries stand
    // in order of insertion and not of number.
    EXPECT_EQ(t.GetCommentEntry(2).text, "again");
}

TEST(CommentTable, TextsAreCutToTheirFieldOnACharacterBoundary)
{
    CCommentTable t;
    // 19 ASCII bytes then a double-byte character would end at byte 21.
    const std::string name = std::string(19, 'A') + "\xC6\xF4";
    // The machine name field takes 20 bytes. A plain cut would leave the lead byte C6 without its
    // trail byte, so the whole character goes and 19 bytes remain.
    EXPECT_EQ(t.SetMachineName("X", 0, name), CCommentTable::kChanged);
    EXPECT_EQ(t.GetMachineName("X", 0), std::string(19, 'A'));
    // The same text cut the same way is no change.
    EXPECT_EQ(t.SetMachineName("X", 0, name), CCommentTable::kUnchanged);

    std::string twenty;
    for (int i = 0; i < 10; ++i)
        twenty += "\xB6\xAF"; // "动" ten times: exactly the field
    EXPECT_EQ(t.SetMachineName("X", 1, twenty), CCommentTable::kChanged);
    EXPECT_EQ(t.GetMachineName("X", 1), twenty);

    const std::string longComment = std::string(45, 'c');
    // The comment field is 40 bytes, twice that of a machine name, so 45 letters lose their last
    // five.
    EXPECT_EQ(t.SetComment(Dev("X", 0), longComment), CCommentTable::kChanged);
    EXPECT_EQ(t.GetComment("X", 0), std::string(40, 'c'));
}

TEST(CommentTable, NumbersOutsideTheStoredRangeAreRefused)
{
    CCommentTable t;
    // A refused number returns kUnchanged, the same code as an edit without effect, so a caller
    // cannot tell the two apart by the result.
    EXPECT_EQ(t.SetComment(Dev("D", -1), "x"), CCommentTable::kUnchanged);
    EXPECT_EQ(t.SetComment(Dev("D", 65536), "x"), CCommentTable::kUnchanged);
    EXPECT_EQ(t.SetMachineName("D", 70000, "x"), CCommentTable::kUnchanged);
    EXPECT_EQ(t.GetCommentCount(), 0u);
    // 65535 is the highest number accepted; 65536 above must not wrap round to 0.
    EXPECT_EQ(t.SetComment(Dev("D", 65535), "x"), CCommentTable::kChanged);
    EXPECT_EQ(t.GetComment("D", 65535), "x");
    // Cut to 16 bits, -1 would equal 65535, which is stored at this point. The empty answer shows
    // that the lookup checks the range too.
    EXPECT_EQ(t.GetComment("D", -1), "");
}

TEST(CommentTable, AFullTableRefusesANewEntryButStillEditsOldOnes)
{
    CCommentTable t;
    // The fill uses numbers from 0 up to kMaxEntries - 1, so D16000 is a new key only while
    // kMaxEntries is at most 16000.
    for (int n = 0; n < static_cast<int>(CCommentTable::kMaxEntries); ++n)
        ASSERT_EQ(t.SetComment(Dev("D", n), "c"), CCommentTable::kChanged);
    EXPECT_EQ(t.SetComment(Dev("D", 16000), "c"), CCommentTable::kTableFull);
    EXPECT_EQ(t.GetCommentCount(), CCommentTable::kMaxEntries);
    EXPECT_EQ(t.GetComment("D", 16000), "");
    // Replacing a text needs no new slot, so it works in a full table.
    EXPECT_EQ(t.SetComment(Dev("D", 5), "changed"), CCommentTable::kChanged);
    // Removing D6 frees one slot, and the D16000 that was refused above now fits.
    EXPECT_EQ(t.SetComment(Dev("D", 6), ""), CCommentTable::kChanged);
    EXPECT_EQ(t.SetComment(Dev("D", 16000), "c"), CCommentTable::kChanged);
}

TEST(CommentTable, DisplayFlagsAreZeroOrOne)
{
    CCommentTable t;
    // Any non-zero value is stored as 1, so 7 reads back as 1.
    t.SetDisplayFlag(CCommentTable::kShowDeviceComments, 7);
    EXPECT_EQ(t.GetDisplayFlag(CCommentTable::kShowDeviceComments), 1);
    t.SetDisplayFlag(CCommentTable::kMachineNameReplaces, 0);
    EXPECT_EQ(t.GetDisplayFlag(CCommentTable::kMachineNameReplaces), 0);
    // Index 5 lies past the flags: the write is dropped without an error, and reading it or a
    // negative index gives 0.
    t.SetDisplayFlag(5, 1);
    EXPECT_EQ(t.GetDisplayFlag(5), 0);
    EXPECT_EQ(t.GetDisplayFlag(-1), 0);
}

} // namespace

} // namespace model
