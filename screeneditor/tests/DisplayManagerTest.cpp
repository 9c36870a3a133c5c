// The display manager's table and leaving it, the display parameters' field
// filters, key table and checks, and the key dialog's input.

#include "screeneditor/DisplayManager.h"
#include "screeneditor/DisplayKeyInput.h"
#include "screeneditor/DisplayParameters.h"
#include "screeneditor/DisplayTexts.h"
#include "screeneditor/RecordListFile.h"
#include "screeneditor/tests/VyraTestFolder.h"
#include "testsupport/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vyra {
namespace {

namespace t = texts::display;
using testing::Display;
using testing::kDownKey;
using testing::kUpKey;
using testing::TempFolder;
using testsupport::FileSizeLimit;

// A program folder whose "screen.lib" holds n models named M1..Mn.
struct ManagerFolder {
    TempFolder temp;
    // Initialised after temp, which has to exist before it can give out a path; keep this order of
    // members.
    std::string path = temp.File("screen.lib");
    std::vector<std::string> records;

    explicit ManagerFolder(int n)
    {
        // The other arguments vary with i as well, so neighbouring records differ in more than
        // their name and a record that ends up in the wrong row shows. The list is kept in memory
        // for comparison with what the manager loads.
        for (int i = 1; i <= n; ++i)
            records.push_back(Display("M" + std::to_string(i), i % 2, 8 * i, 64, 2 + i % 5));
        EXPECT_TRUE(RecordListFile::Write(path, records));
    }
    std::string Bytes() const { return temp.Read("screen.lib"); }
};

// Repeats a character of two bytes, so Gb(32) is 64 bytes long. The name limits below count bytes,
// not characters.
std::string Gb(int characters)
{
    std::string s;
    for (int i = 0; i < characters; ++i)
        s += "\xb0\xa1"; // 啊
    return s;
}

TEST(DisplayManager, TablesOfEverySize)
{
    for (int n : {0, 16, 40, 100}) {
        SCOPED_TRACE(n);
        ManagerFolder f(n);
        DisplayManager manager(f.path, false);
        ASSERT_EQ(manager.Load(), DisplayManager::LoadResult::kOk);
        ASSERT_EQ(manager.Count(), n);
        EXPECT_EQ(manager.Records(), f.records);
        if (n > 0) {
            EXPECT_EQ(manager.Row(n - 1),
                      (std::vector<std::string>{" " + std::to_string(n), " M" + std::to_string(n)}));
        }
        // Straight after loading, adding depends on the row count alone, while modify and delete
        // also wait for a selection.
        EXPECT_EQ(manager.CanAdd(), n < 100);
        EXPECT_FALSE(manager.CanModify()) << "nothing selected yet";
        EXPECT_FALSE(manager.CanDelete());
        if (n < 100) {
            manager.Add(Display("NEW", 0, 128, 64, 2));
            // The added model goes to the end and is selected, which is why modify and delete
            // become available without a call to FollowSelection.
            EXPECT_EQ(manager.Selected(), n);
            EXPECT_TRUE(manager.CanModify());
            EXPECT_TRUE(manager.CanDelete());
        } else {
            // The full table takes the other way to a change: the add throws, and a delete makes
            // room. Either branch leaves the table changed and not empty, so the leave below has
            // to write.
            EXPECT_THROW(manager.Add(Display("NEW", 0, 128, 64, 2)), std::logic_error);
            manager.FollowSelection(0);
            manager.Delete();
            EXPECT_EQ(manager.Count(), 99);
            EXPECT_EQ(manager.Row(0)[1], " M2") << "later records move up";
            EXPECT_TRUE(manager.CanAdd());
            EXPECT_FALSE(manager.CanModify());
        }
        // Copied before leaving, so the reread file is compared with the table as the user last
        // saw it.
        const std::vector<std::string> table = manager.Records();
        EXPECT_EQ(manager.Leave(), DisplayManager::LeaveResult::kWritten);
        std::vector<std::string> reread;
        ASSERT_EQ(RecordListFile::Read(f.path, reread), RecordListFile::Result::kOk);
        EXPECT_EQ(reread, table);
        EXPECT_FALSE(manager.Changed());
    }
}

TEST(DisplayManager, FullTableAddsNothingUntilOneIsDeleted)
{
    ManagerFolder f(99);
    DisplayManager manager(f.path, false);
    manager.Load();
    ASSERT_TRUE(manager.CanAdd());
    manager.Add(Display("LAST", 0, 8, 8, 2));
    EXPECT_EQ(manager.Count(), 100);
    EXPECT_FALSE(manager.CanAdd());
    // The add selected row 99, so this deletes the new model again. No row 99 is left to select
    // afterwards, hence the -1 below.
    manager.Delete();
    EXPECT_TRUE(manager.CanAdd());
    EXPECT_EQ(manager.RowToReselect(), -1) << "the deleted last row is gone";
}

TEST(DisplayManager, OnlyARealChangeRewritesTheList)
{
    ManagerFolder f(3);
    const std::string before = f.Bytes();
    DisplayManager manager(f.path, false);
    manager.Load();
    manager.FollowSelection(1);
    // Modify takes no index and works on the selected row. The same record again returns false and
    // does not mark the table as changed, so leaving closes without touching the file.
    EXPECT_FALSE(manager.Modify(f.records[1])) << "OK without a change";
    EXPECT_EQ(manager.Leave(), DisplayManager::LeaveResult::kClose);
    EXPECT_EQ(f.Bytes(), before);

    // Selects the row again before the real edit, because Modify depends on the selection.
    manager.FollowSelection(1);
    EXPECT_TRUE(manager.Modify(Display("M2X", 1, 64, 64, 3)));
    EXPECT_EQ(manager.Row(1), (std::vector<std::string>{" 2", " M2X"}));
    EXPECT_EQ(manager.Leave(), DisplayManager::LeaveResult::kWritten);
    std::vector<std::string> reread;
    RecordListFile::Read(f.path, reread);
    EXPECT_EQ(reread[1], Display("M2X", 1, 64, 64, 3));
}

TEST(DisplayManager, LimitedRightsOnlyModify)
{
    ManagerFolder f(5);
    // The second argument limits the user's rights. Add and Delete then throw although the table
    // has room and a row is selected, so callers have to ask CanAdd and CanDelete first.
    DisplayManager manager(f.path, true);
    manager.Load();
    EXPECT_FALSE(manager.CanAdd());
    EXPECT_THROW(manager.Add(f.records[0]), std::logic_error);
    manager.FollowSelection(2);
    EXPECT_EQ(manager.Selected(), 2);
    EXPECT_TRUE(manager.CanModify());
    EXPECT_FALSE(manager.CanDelete());
    EXPECT_THROW(manager.Delete(), std::logic_error);
    EXPECT_EQ(manager.Count(), 5);
}

TEST(DisplayManager, AnEmptiedReadableListAsksForOneModel)
{
    ManagerFolder f(1);
    const std::string before = f.Bytes();
    DisplayManager manager(f.path, false);
    manager.Load();
    manager.FollowSelection(0);
    manager.Delete();
    // The list was read properly, so leaving it empty is refused and the deletion is not written:
    // the file still holds its one model.
    EXPECT_EQ(manager.Leave(), DisplayManager::LeaveResult::kNeedOneRecord);
    EXPECT_EQ(f.Bytes(), before);
}

TEST(DisplayManager, AFailedWriteKeepsTheTableOnceAndTheNextLeaveCloses)
{
    ManagerFolder f(16);
    const std::string before = f.Bytes();
    DisplayManager manager(f.path, false);
    manager.Load();
    manager.FollowSelection(3);
    manager.Modify(Display("EDITED", 0, 200, 64, 2));
    manager.Add(Display("ADDED", 1, 100, 32, 2));
    // Sixteen models with row 3 edited and one added, seventeen in all. The failed leave must not
    // lose any of this.
    const std::vector<std::string> edited = manager.Records();
    {
        // Far too little for seventeen records, so the write fails for as long as this object
        // lives. Its block ends before the file is compared with its old bytes.
        FileSizeLimit limit(16);
        EXPECT_EQ(manager.Leave(), DisplayManager::LeaveResult::kWriteFailed);
        EXPECT_EQ(manager.Records(), edited) << "the table stays for a look after the file error";
        EXPECT_EQ(manager.Leave(), DisplayManager::LeaveResult::kClose)
            << "the file error was the notice: the next leave closes";
    }
    EXPECT_EQ(f.Bytes(), before);
}

TEST(DisplayManager, AnEditAfterAFailedWriteIsTriedAgain)
{
    ManagerFolder f(4);
    const std::string before = f.Bytes();
    DisplayManager manager(f.path, false);
    manager.Load();
    manager.FollowSelection(0);
    manager.Delete();
    {
        FileSizeLimit limit(16);
        EXPECT_EQ(manager.Leave(), DisplayManager::LeaveResult::kWriteFailed);
    }
    EXPECT_EQ(f.Bytes(), before);
    // A new edit after the failure makes the next leave write again. The expected list holds the
    // earlier deletion too: M2, M3 and M4 followed by ADDED.
    manager.Add(Display("ADDED", 1, 100, 32, 2));
    const std::vector<std::string> edited = manager.Records();
    EXPECT_EQ(manager.Leave(), DisplayManager::LeaveResult::kWritten) << "the folder writable again";
    std::vector<std::string> reread;
    RecordListFile::Read(f.path, reread);
    EXPECT_EQ(reread, edited);
}

TEST(DisplayManager, AnUnreadableListCanBeLeftAndIsNotWritten)
{
    struct Case {
        const char* name;
        std::string bytes; // empty: no file at all
    };
    // The explicit length matters, since the string would otherwise end at the first zero byte.
    // The count is stored low byte first.
    const std::string damaged = std::string("\x65\x00\x00\x00", 4); // 101 records
    // The last literal is in two pieces because a and b are hex digits and would be read as part
    // of the \x05 escape. It announces one record but ends after two of its bytes.
    for (const Case& c : {Case{"missing", ""}, Case{"count past 100", damaged},
                          Case{"cut inside", std::string("\x01\x00\x00\x00\x05"
                                                         "ab",
                                                         7)}}) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const std::string path = temp.File("screen.lib");
        if (!c.bytes.empty())
            temp.Write("screen.lib", c.bytes);
        DisplayManager manager(path, false);
        EXPECT_EQ(manager.Load(), DisplayManager::LoadResult::kCannotRead);
        EXPECT_EQ(manager.Count(), 0);
        // No file was read, so the empty table does not ask for a model as an emptied readable
        // list would.
        EXPECT_EQ(manager.Leave(), DisplayManager::LeaveResult::kClose);
        EXPECT_EQ(std::filesystem::exists(path), !c.bytes.empty());
        if (!c.bytes.empty()) {
            EXPECT_EQ(temp.Read("screen.lib"), c.bytes);
        }
        // Adding and deleting again still leaves without writing.
        manager.Add(Display("X", 0, 8, 8, 2));
        manager.Delete();
        EXPECT_EQ(manager.Leave(), DisplayManager::LeaveResult::kClose);
        EXPECT_EQ(std::filesystem::exists(path), !c.bytes.empty());
        // A model the user adds is written.
        manager.Add(Display("Y", 0, 8, 8, 2));
        // One added model is enough to replace the damaged file or to create the missing one, and
        // the new file holds that model alone.
        EXPECT_EQ(manager.Leave(), DisplayManager::LeaveResult::kWritten);
        std::vector<std::string> reread;
        ASSERT_EQ(RecordListFile::Read(path, reread), RecordListFile::Result::kOk);
        EXPECT_EQ(reread, std::vector<std::string>{Display("Y", 0, 8, 8, 2)});
    }
}

// --- Display parameters -------------------------------------------------------

DisplayParameters Named(const std::string& name)
{
    DisplayParameters p("", false);
    p.TypeName(name);
    return p;
}

TEST(DisplayParameters, NewModelDefaultsAndFirstRefusals)
{
    DisplayParameters p("", false);
    EXPECT_EQ(p.Name(), "");
    EXPECT_EQ(p.Ratio(), 0);
    EXPECT_EQ(p.Width(), "1");
    EXPECT_EQ(p.Height(), "1");
    EXPECT_EQ(p.Spacing(), "1");
    EXPECT_EQ(p.StartAddress(), "0");
    EXPECT_EQ(p.EndAddress(), "0");
    ASSERT_EQ(p.KeyCount(), 2);
    // A key row holds the number, the name and the style. The star marks a system key, and a key
    // without a style leaves the last cell empty. Both arrow keys come with a new model.
    EXPECT_EQ(p.KeyRow(0), (std::vector<std::string>{" 1", " *" + kUpKey, ""}));
    EXPECT_EQ(p.KeyRow(1), (std::vector<std::string>{" 2", " *" + kDownKey, ""}));
    EXPECT_EQ(p.SelectedKey(), -1);
    EXPECT_FALSE(p.CanDeleteKey());
    EXPECT_TRUE(p.ParametersEnabled());

    auto refusal = p.Check();
    ASSERT_TRUE(refusal);
    EXPECT_STREQ(refusal->message, t::kModelNameEmpty);
    EXPECT_EQ(refusal->focus, DisplayParameters::Field::kName);
    p.TypeName("LCD");
    refusal = p.Check();
    ASSERT_TRUE(refusal);
    // With the name given, the equal addresses and the two arrow keys pass, so the first complaint
    // left is that the keys have no style yet.
    EXPECT_STREQ(refusal->message, t::kKeyNeedsStyle);
    EXPECT_EQ(refusal->focus, DisplayParameters::Field::kKeyList);
}

TEST(DisplayParameters, NumberFieldsKeepTheirRange)
{
    struct Case {
        const char* field;
        const char* typed;
        const char* kept;
    };
    // Digits are clamped to the range: 1 to 256 for the width, 1 to 10 for the spacing. An empty
    // field becomes 1, and a text with a letter is refused. 18446744073709551617 is 2 to the 64th
    // plus 1 and would wrap to 1 in 64 bits; the expected 10 shows that it counts as too large.
    for (const Case& c : {Case{"width", "0", "1"}, Case{"width", "300", "256"}, Case{"width", "12a", "1"},
                          Case{"width", "", "1"}, Case{"width", "256", "256"},
                          Case{"width", "99999999999999999999999", "256"}, Case{"height", "64", "64"},
                          Case{"height", "-5", "1"}, Case{"spacing", "11", "10"}, Case{"spacing", "0", "1"},
                          Case{"spacing", "18446744073709551617", "10"}}) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        DisplayParameters p("", false);
        const std::string field = c.field;
        if (field == "width") {
            p.TypeWidth(c.typed);
            EXPECT_EQ(p.Width(), c.kept);
        } else if (field == "height") {
            p.TypeHeight(c.typed);
            EXPECT_EQ(p.Height(), c.kept);
        } else {
            p.TypeSpacing(c.typed);
            EXPECT_EQ(p.Spacing(), c.kept);
        }
    }
    // A letter keeps what the field held before.
    DisplayParameters p("", false);
    p.TypeWidth("192");
    p.TypeWidth("192x");
    EXPECT_EQ(p.Width(), "192");
}

TEST(DisplayParameters, AddressFieldsTakeFourHexDigits)
{
    struct Case {
        const char* typed;
        const char* kept;
    };
    // Too many digits are cut to the first four, but a character that is not a hex digit refuses
    // the whole entry and keeps the 40 typed before. An empty address is allowed, unlike an empty
    // width, and the case of the letters stays as typed.
    for (const Case& c : {Case{"12345", "1234"}, Case{"7fFf", "7fFf"}, Case{"G", "40"}, Case{"4 0", "40"},
                          Case{"", ""}, Case{"ABCDEF0123", "ABCD"}}) {
        SCOPED_TRACE(c.typed);
        DisplayParameters p("", false);
        p.TypeStartAddress("40");
        p.TypeStartAddress(c.typed);
        EXPECT_EQ(p.StartAddress(), c.kept);
        p.TypeEndAddress("40");
        p.TypeEndAddress(c.typed);
        EXPECT_EQ(p.EndAddress(), c.kept);
    }
}

TEST(DisplayParameters, NamesAreCutToWholeCharacters)
{
    struct Case {
        const char* name;
        std::string typed;
        std::string kept;
    };
    const std::string ascii66(66, 'a');
    // The limit is 65 bytes. Thirty-two double-byte characters use 64, so one letter still fits
    // but a 33rd character does not. With a letter in front, the same 32 characters fill the 65
    // bytes exactly.
    for (const Case& c : {Case{"33rd double-byte character refused", Gb(33), Gb(32)},
                          Case{"letter after 32 characters", Gb(32) + "A", Gb(32) + "A"},
                          Case{"66 letters", ascii66, ascii66.substr(0, 65)},
                          Case{"letter, then 32 characters", "A" + Gb(32), "A" + Gb(32)},
                          Case{"letter, then 33 characters", "A" + Gb(33), "A" + Gb(32)}}) {
        SCOPED_TRACE(c.name);
        DisplayParameters p("", false);
        p.TypeName(c.typed);
        EXPECT_EQ(p.Name(), c.kept);
        // The key dialog has to cut names in the same way as the model name field, so the same
        // cases run through both.
        DisplayKeyInput key(false);
        key.TypeName(c.typed);
        EXPECT_EQ(key.Name(), c.kept);
    }
}

TEST(DisplayParameters, ChecksInTheirOrder)
{
    struct Case {
        const char* name;
        std::function<void(DisplayParameters&)> edit;
        const char* message; // null: accepted
        DisplayParameters::Field focus;
    };
    // Gives both arrow keys a style, which together with a name makes the model acceptable. Each
    // case then breaks or varies that state, so the refusal comes from its own edit.
    const auto styled = [](DisplayParameters& p) {
        p.SetKeyStyle(0, "H0001");
        p.SetKeyStyle(1, "H0002");
    };
    using F = DisplayParameters::Field;
    const std::vector<Case> cases = {
        {"no name before a bad range",
         [](DisplayParameters& p) {
             p.TypeName("");
             p.TypeStartAddress("10");
         },
         t::kModelNameEmpty, F::kName},
        {"end below start",
         [](DisplayParameters& p) {
             p.TypeStartAddress("10");
             p.TypeEndAddress("f");
         },
         t::kEndBelowStart, F::kEndAddress},
        {"empty start is 0",
         [](DisplayParameters& p) {
             p.TypeStartAddress("");
             p.TypeEndAddress("0");
         },
         nullptr, F::kName},
        {"equal addresses",
         [](DisplayParameters& p) {
             p.TypeStartAddress("ffff");
             p.TypeEndAddress("FFFF");
         },
         nullptr, F::kName},
        {"down key deleted",
         [](DisplayParameters& p) {
             p.FollowSelection(1);
             p.DeleteKey();
         },
         t::kNeedArrowKeys, F::kKeyList},
        {"two up arrows are no up key",
         [](DisplayParameters& p) {
             p.FollowSelection(0);
             p.DeleteKey();
             p.AddKey({true, 3, kUpKey + kUpKey});
         },
         t::kNeedArrowKeys, F::kKeyList},
        {"arrow check before style check",
         [](DisplayParameters& p) {
             p.FollowSelection(1);
             p.DeleteKey();
             p.AddKey({false, 9999, "F1"});
         },
         t::kNeedArrowKeys, F::kKeyList},
        {"a key without a style",
         [](DisplayParameters& p) {
             p.AddKey({false, 9999, "F1"});
         },
         t::kKeyNeedsStyle, F::kKeyList},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayParameters p = Named("LCD");
        styled(p);
        c.edit(p);
        const auto refusal = p.Check();
        if (c.message == nullptr) {
            // The message is streamed only when the expectation fails, so the empty refusal of an
            // accepted model is not dereferenced. The focus given for such cases is just a filler.
            EXPECT_FALSE(refusal) << refusal->message;
        } else {
            ASSERT_TRUE(refusal);
            EXPECT_STREQ(refusal->message, c.message);
            EXPECT_EQ(refusal->focus, c.focus);
        }
    }
}

TEST(DisplayParameters, BuildsTheRecordByteForByte)
{
    DisplayParameters p("", false);
    p.TypeName("LCD1");
    p.TypeWidth("192");
    p.TypeHeight("64");
    p.TypeSpacing("4");
    p.TypeStartAddress("4000");
    p.TypeEndAddress("7FFF");
    EXPECT_TRUE(p.SetKeyStyle(0, "H0001"));
    EXPECT_TRUE(p.SetKeyStyle(1, "H0002"));
    EXPECT_EQ(p.KeyRow(0)[2], " H0001");
    ASSERT_FALSE(p.Check());
    const std::string record = p.Record();
    // In order: name length, name, ratio, width 192 as 00c0, height 64 as 0040, spacing, start and
    // end address, and the number of keys. The end address was typed as 7FFF and is stored in
    // lower case.
    const std::string head =
        std::string("04") + "LCD1" + "0" + "00c0" + "0040" + "04" + "4000" + "7fff" + "02";
    // Each key entry follows its own length. Nine characters are 0 for a system key, the style
    // 0001 from "H0001", the name length 02 and the two bytes of the arrow.
    EXPECT_EQ(record, head + "09" + "0000102" + kUpKey + "09" + "0000202" + kDownKey);

    // Opening it again shows the same fields, addresses in lower-case hex.
    DisplayParameters again(record, false);
    EXPECT_EQ(again.Name(), "LCD1");
    EXPECT_EQ(again.Width(), "192");
    EXPECT_EQ(again.Height(), "64");
    EXPECT_EQ(again.Spacing(), "4");
    EXPECT_EQ(again.StartAddress(), "4000");
    EXPECT_EQ(again.EndAddress(), "7fff");
    EXPECT_EQ(again.Record(), record);

    // Upper-case digits read the same and are written lower case.
    std::string upper = record;
    // Offset 7 is the width, after two length digits, four letters and the ratio; offset 21 is the
    // end address. Another name length would move both.
    upper.replace(7, 4, "00C0");
    upper.replace(21, 4, "7FFF");
    DisplayParameters fromUpper(upper, false);
    EXPECT_EQ(fromUpper.Width(), "192");
    EXPECT_EQ(fromUpper.Record(), record);
}

TEST(DisplayParameters, KeyTableLimitsAndStyles)
{
    DisplayParameters p = Named("LCD");
    EXPECT_EQ(p.StyleColumnWidth(), 77);
    // Starts at 2 because the arrow keys fill rows 0 and 1, so k is both the new row's index and
    // the number of keys before the add. The last round brings the table to 40, its limit.
    for (int k = 2; k < 40; ++k) {
        ASSERT_TRUE(p.CanAddKey());
        DisplayKeyInput input(false);
        input.TypeName("K" + std::to_string(k));
        p.AddKey(input.Key());
        EXPECT_EQ(p.SelectedKey(), k) << "the new key is selected";
        // Row 11 is the twelfth key, and by then the style column has given up 17 of its 77 units
        // of width.
        if (k == 11) {
            EXPECT_EQ(p.StyleColumnWidth(), 60) << "12 keys";
        }
    }
    EXPECT_FALSE(p.CanAddKey());
    EXPECT_THROW(p.AddKey({false, 9999, "X"}), std::logic_error);
    EXPECT_TRUE(p.CanDeleteKey());
    // Deletes the last added key, which was still selected. That clears the selection and leaves
    // 39 keys, so row 39 no longer exists for the throw at the end.
    p.DeleteKey();
    EXPECT_EQ(p.SelectedKey(), -1);
    EXPECT_FALSE(p.CanDeleteKey());
    EXPECT_TRUE(p.CanAddKey());

    // A refused style returns false and leaves the cell as it was, but the row is selected all the
    // same.
    EXPECT_FALSE(p.SetKeyStyle(5, "Hxx12")) << "no four digits";
    EXPECT_EQ(p.KeyRow(5)[2], "");
    EXPECT_EQ(p.SelectedKey(), 5) << "the clicked row is selected either way";
    EXPECT_TRUE(p.SetKeyStyle(5, "H0042"));
    EXPECT_EQ(p.KeyRow(5), (std::vector<std::string>{" 6", " K5", " H0042"}));
    EXPECT_THROW(p.SetKeyStyle(39, "H0001"), std::out_of_range);
}

TEST(DisplayParameters, LimitedRightsKeepSystemKeysAndParameters)
{
    DisplayParameters full = Named("LCD");
    full.FollowSelection(0);
    EXPECT_TRUE(full.CanDeleteKey()) << "full rights delete system keys";

    // The second argument limits the rights. The arrow keys in rows 0 and 1 are then protected
    // from deletion, while the parameter fields are switched off altogether.
    DisplayParameters p(testing::Display("LCD1", 0, 192, 64, 4), true);
    EXPECT_FALSE(p.ParametersEnabled());
    EXPECT_FALSE(p.SystemKeyAllowed());
    p.FollowSelection(0);
    EXPECT_FALSE(p.CanDeleteKey()) << "a system key";
    p.FollowSelection(2);
    EXPECT_TRUE(p.CanDeleteKey()) << "an ordinary key";
    p.FollowSelection(1);
    EXPECT_FALSE(p.CanDeleteKey());
    // Asks for a system key, but under limited rights it is stored as an ordinary one. AddKey
    // selects it, so it can be deleted straight away.
    p.AddKey({true, 9999, "SYS"});
    EXPECT_FALSE(p.Keys().back().systemKey) << "new keys are ordinary keys";
    EXPECT_TRUE(p.CanDeleteKey());
    EXPECT_TRUE(p.SetKeyStyle(0, "H0007")) << "styles of every key may change";
}

TEST(DisplayKeyInput, BuildsTheKeyEntry)
{
    struct Case {
        bool limited;
        bool systemBox;
        const char* entry;
    };
    for (const Case& c :
         {Case{false, true, "0999902F1"}, Case{false, false, "1999902F1"}, Case{true, true, "1999902F1"}}) {
        SCOPED_TRACE(c.entry);
        DisplayKeyInput input(c.limited);
        EXPECT_EQ(input.SystemKeyAllowed(), !c.limited);
        // Check returns the message itself, or null when the input can be accepted, and a name is
        // what it needs for that.
        EXPECT_STREQ(input.Check(), t::kKeyNameEmpty);
        input.TypeName("F1");
        input.SetSystemKey(c.systemBox);
        EXPECT_EQ(input.Check(), nullptr);
        EXPECT_EQ(input.Key().Encode(), c.entry);
    }
}

} // namespace
} // namespace vyra
