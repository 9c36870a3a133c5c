// The alarm list as its dialog edits it: defaults, the start address filter,
// the rows and their limits, in-place edits, bitmap tags and the record OK
// writes.

#include "screeneditor/AlarmSettings.h"
#include "screeneditor/AlarmSettingsRecord.h"
#include "screeneditor/CVyraDoc.h"
#include "screeneditor/tests/VyraTestFolder.h"

#include <gtest/gtest.h>

namespace vyra {
namespace {

using testing::TempFolder;
using testing::Variable;

// A document whose device holds the given variables.
struct AlarmRig {
    // Members are built in declaration order, so temp has to stand before doc, whose initialiser
    // already asks for the folder's path. On the way out doc goes first, while its folder still
    // exists.
    TempFolder temp;
    CVyraDoc doc{temp.Path() + "/", nullptr};

    // The variables go into the store one by one, then the same array is handed back together with
    // the number in use. The record is set last; left out, the dialog opens on the defaults of a
    // new list.
    explicit AlarmRig(const std::vector<DeviceVariable>& vars, const std::string& record = {})
    {
        CScreenStore& s = doc.Store();
        for (std::size_t i = 0; i < vars.size(); ++i)
            s.SetVariable(static_cast<int>(i), vars[i]);
        s.SetVariables(s.Variables(), static_cast<int>(vars.size()));
        s.FindFirstVariables();
        s.SetAlarmSettings(record);
    }
    // Builds a new dialog state from the store on each call, so edits on one copy are not seen by
    // the next unless they reach the store. A test that edits has to hold on to its own copy.
    AlarmSettings Dialog() const { return AlarmSettings(doc.Store()); }
};

// The 0 after the name makes this a variable the alarm list accepts, where Byte passes 1 and is
// left out. Start and end are plain numbers; radix only affects how addresses are typed and shown.
DeviceVariable Bit(const std::string& name, int start, int end, int radix = 10)
{
    return Variable(name, 0, start, end, 0, 0, 0, 0, 1, radix);
}
DeviceVariable Byte(const std::string& name)
{
    return Variable(name, 1, 0, 99);
}

// Types the texts into the empty row, one after the other.
void TypeTexts(AlarmSettings& a, int n)
{
    // The index equals the number of texts, which is where the empty row sits, so each edit
    // appends one. Numbering restarts at A0 on each call. In a full list that index has no row and
    // the edit is ignored.
    for (int i = 0; i < n; ++i)
        a.TakeEdit(static_cast<int>(a.Texts().size()), "A" + std::to_string(i));
}

std::vector<std::string> Addresses(const AlarmSettings& a)
{
    std::vector<std::string> out;
    for (const auto& row : a.Rows())
        out.push_back(row.address);
    return out;
}

TEST(AlarmSettings, NewListDefaults)
{
    struct Case {
        const char* name;
        std::vector<DeviceVariable> vars;
        const char* start;
    };
    // Only a variable named M aims at 960, kept to its range: an end of 255 gives 255, a start of
    // 1000 gives 1000. Y holds 960 too, yet opens at its own start, 5. The octal M also opens at
    // its start, 8, written as 10 in octal.
    for (const Case& c : {Case{"M reaching 960", {Byte("D"), Bit("M", 0, 1023)}, "960"},
                          Case{"M ending below 960", {Bit("M", 0, 255)}, "255"},
                          Case{"M starting above 960", {Bit("M", 1000, 1100)}, "1000"},
                          Case{"another first bit variable", {Bit("Y", 5, 999), Bit("M", 0, 1023)}, "5"},
                          Case{"octal M cannot take 960", {Bit("M", 8, 63, 8)}, "10"}}) {
        SCOPED_TRACE(c.name);
        AlarmRig rig(c.vars);
        const AlarmSettings a = rig.Dialog();
        ASSERT_TRUE(a.HasVariable());
        EXPECT_EQ(a.Resource(), 0);
        EXPECT_EQ(a.StartText(), c.start);
        EXPECT_EQ(a.Font(), 0);
        EXPECT_EQ(a.WidthPosition(), 1) << "8 dots";
        EXPECT_EQ(a.HeightPosition(), 3) << "16 dots";
        ASSERT_EQ(a.Rows().size(), 1u) << "just the empty row";
        EXPECT_EQ(a.Rows()[0].text, "");
        EXPECT_FALSE(a.Changed());
    }
    AlarmRig rig({Byte("D"), Bit("M", 0, 1023), Bit("X", 0, 63, 8)});
    // D is the device's first variable but no bit variable, so it is not offered and M takes
    // position 0. Resource positions therefore count bit variables, not device variables.
    EXPECT_EQ(rig.Dialog().ResourceNames(), (std::vector<std::string>{"M", "X"}));
    EXPECT_EQ(AlarmSettings::SizeNames().back(), "32");
}

TEST(AlarmSettings, ListLimitsFollowTheVariable)
{
    struct Case {
        int start;
        int end;
        int maxTexts;
    };
    // The limit is the number of addresses, end - start + 1, but at most 32: 10 to 41 gives
    // exactly 32, 10 to 40 gives 31, and 0 to 99 is held to 32.
    for (const Case& c : {Case{0, 7, 8}, Case{0, 99, 32}, Case{10, 41, 32}, Case{10, 40, 31}}) {
        SCOPED_TRACE(c.end);
        AlarmRig rig({Bit("B", c.start, c.end)});
        AlarmSettings a = rig.Dialog();
        EXPECT_EQ(a.MaxTexts(), c.maxTexts);
        // Stops one short of the limit, where the rows are the texts plus the empty one. The next
        // text uses up that empty row, so the row count stays the same while Full turns true.
        TypeTexts(a, c.maxTexts - 1);
        EXPECT_EQ(a.Rows().size(), static_cast<std::size_t>(c.maxTexts)) << "an empty row is left";
        TypeTexts(a, 1);
        EXPECT_TRUE(a.Full());
        EXPECT_EQ(a.Rows().size(), static_cast<std::size_t>(c.maxTexts)) << "no empty row once full";
        a.TakeEdit(c.maxTexts, "one too many");
        EXPECT_EQ(a.Texts().size(), static_cast<std::size_t>(c.maxTexts));
    }
    // The end address fills the list before the count does.
    AlarmRig rig({Bit("B", 0, 99)});
    AlarmSettings a = rig.Dialog();
    // From 97 to the end at 99 there are three addresses, so three texts fill the list although
    // the variable as a whole would allow 32.
    a.TypeStart("97");
    TypeTexts(a, 3);
    EXPECT_TRUE(a.Full());
    EXPECT_EQ(Addresses(a), (std::vector<std::string>{"B97", "B98", "B99"}));
}

TEST(AlarmSettings, StartAddressFilter)
{
    struct Case {
        const char* typed;
        const char* kept;
        bool caretMoves;
    };
    // The variable runs from 2 to 9. Numbers outside are pulled to the nearer end, so 12 becomes 9
    // and 1 becomes 2; a number too big for an integer also ends at 9. Empty input becomes the
    // start, and a letter leaves the previous value. The caret moves whenever the kept text
    // differs from the typed one.
    for (const Case& c :
         {Case{"5", "5", false}, Case{"12", "9", true}, Case{"", "2", true}, Case{"x", "4", true},
          Case{"1", "2", true}, Case{"99999999999999999999999999", "9", true}}) {
        SCOPED_TRACE(c.typed);
        AlarmRig rig({Bit("B", 2, 9)});
        AlarmSettings a = rig.Dialog();
        // Puts a known value in place first, since the case that types a letter expects this 4 to
        // remain.
        a.TypeStart("4");
        EXPECT_EQ(a.TypeStart(c.typed), c.caretMoves);
        EXPECT_EQ(a.StartText(), c.kept);
    }
    // Moving the start near the end drops the texts past it.
    AlarmRig rig({Bit("B", 0, 9)});
    AlarmSettings a = rig.Dialog();
    TypeTexts(a, 5);
    // Only addresses 8 and 9 are left from here, so of the five texts the first two survive and
    // the last three go.
    a.TypeStart("8");
    EXPECT_EQ(a.Texts(), (std::vector<std::string>{"A0", "A1"}));
    EXPECT_TRUE(a.Changed());
}

TEST(AlarmSettings, InPlaceEditsTakeOver)
{
    AlarmRig rig({Bit("M", 0, 1023)});
    AlarmSettings a = rig.Dialog();
    TypeTexts(a, 4);
    EXPECT_EQ(Addresses(a), (std::vector<std::string>{"M960", "M961", "M962", "M963", ""}));
    // Emptying a text deletes its row. A2 and A3 move up one place each and take the addresses
    // M961 and M962, because an address follows from the start and the row's position.
    a.TakeEdit(1, "");
    EXPECT_EQ(a.Texts(), (std::vector<std::string>{"A0", "A2", "A3"}));
    EXPECT_EQ(a.Rows()[2].address, "M962") << "the later rows move up";
    a.TakeEdit(0, "FIRST");
    EXPECT_EQ(a.Texts()[0], "FIRST");
    // A text longer than the list's 128 bytes is cut there, never inside a
    // double-byte character.
    a.TakeEdit(3, std::string(127, 'x') + "\xb0\xa1");
    // The 127 letters and the two-byte character make 129 bytes. A plain cut at 128 would keep the
    // character's first byte alone, so the whole character is dropped and 127 bytes remain.
    EXPECT_EQ(a.Texts()[3], std::string(127, 'x'));
    // Row 3 already holds a text by now, so this replaces it. Single-byte letters can be cut at
    // exactly 128.
    a.TakeEdit(3, std::string(200, 'y'));
    EXPECT_EQ(a.Texts()[3], std::string(128, 'y'));
    EXPECT_TRUE(a.Changed());
}

TEST(AlarmSettings, RecordByteForByte)
{
    AlarmRig rig({Byte("D"), Bit("M", 0, 1023)});
    AlarmSettings a = rig.Dialog();
    a.TakeEdit(0, "ALM1");
    a.TakeEdit(1, "ALM2");
    // The fields are hex: two digits for the number of texts, one for the variable's position,
    // four for the start (03c0 is 960), then two each for font, width (8) and height (10 is 16).
    // Each text follows its own two-digit length. M has position 0 although D comes before it on
    // the device.
    EXPECT_EQ(a.Record(), "020"
                          "03c0"
                          "00"
                          "08"
                          "10"
                          "04ALM1"
                          "04ALM2");
    // Apply returns true only when it writes a record that differs from the stored one, and then
    // it also marks the document modified.
    ASSERT_TRUE(a.Apply(rig.doc));
    EXPECT_EQ(rig.doc.Store().AlarmSettings(), a.Record());
    EXPECT_TRUE(rig.doc.Modified());

    // Opened again, the dialog shows the same list and OK changes nothing.
    ASSERT_TRUE(testing::SaveAsUnmodified(rig.doc, rig.temp.Path() + "/"));
    // Read back from the store after saving cleared the modified mark, so a false result from
    // Apply and an unmodified document show that opening and encoding give the same record.
    AlarmSettings again = rig.Dialog();
    EXPECT_EQ(again.StartText(), "960");
    EXPECT_EQ(again.Texts(), (std::vector<std::string>{"ALM1", "ALM2"}));
    EXPECT_FALSE(again.Apply(rig.doc));
    EXPECT_FALSE(rig.doc.Modified());
    // Choosing the same entries again is no change of the record.
    again.SetFont(0);
    EXPECT_FALSE(again.Apply(rig.doc));
    again.SetFont(3);
    // The setters take positions in the size list, not dots: position 7 is stored as 32 and
    // position 0 as 4.
    again.SetWidth(7);
    again.SetHeight(0);
    ASSERT_TRUE(again.Apply(rig.doc));
    AlarmSettingsRecord stored;
    ASSERT_TRUE(stored.Decode(rig.doc.Store().AlarmSettings()));
    EXPECT_EQ(stored.font, 3);
    EXPECT_EQ(stored.charWidth, 32);
    EXPECT_EQ(stored.charHeight, 4);
}

TEST(AlarmSettings, OctalVariableKeepsTheNumberItself)
{
    AlarmRig rig({Bit("M", 0, 1023), Bit("X", 0, 63, 8)});
    AlarmSettings a = rig.Dialog();
    a.SelectResource(1);
    EXPECT_EQ(a.StartText(), "0");
    // Typed text is read in the variable's radix, so 17 means 15. The next address, 16, is shown
    // as X20.
    a.TypeStart("17");
    a.TakeEdit(0, "T0");
    a.TakeEdit(1, "T1");
    EXPECT_EQ(Addresses(a), (std::vector<std::string>{"X17", "X20", ""}));
    const std::string record = a.Record();
    // The record holds the number, not its octal digits: 02 texts, variable 1, start 000f, which
    // is 15. On reopening it is shown as 17 again.
    EXPECT_EQ(record.substr(0, 7), "021000f");
    rig.doc.Store().SetAlarmSettings(record);
    EXPECT_EQ(rig.Dialog().StartText(), "17");
    EXPECT_EQ(rig.Dialog().Resource(), 1);
}

TEST(AlarmSettings, AnotherVariableCutsTheList)
{
    AlarmRig rig({Bit("M", 0, 1023), Bit("S", 0, 2)});
    AlarmSettings a = rig.Dialog();
    a.SelectResource(0);
    EXPECT_FALSE(a.Changed()) << "the same variable again";
    TypeTexts(a, 5);
    // S has only the addresses 0 to 2, so the five texts are cut to the first three and the start
    // moves from 960 to the start of S.
    a.SelectResource(1);
    EXPECT_TRUE(a.Changed());
    EXPECT_EQ(a.StartText(), "0");
    EXPECT_EQ(a.MaxTexts(), 3);
    EXPECT_EQ(a.Texts(), (std::vector<std::string>{"A0", "A1", "A2"}));
    // Two variables give the positions 0 and 1, so 2 is refused with an exception instead of being
    // pulled into range.
    EXPECT_THROW(a.SelectResource(2), std::out_of_range);
}

TEST(AlarmSettings, BitmapTags)
{
    const std::string tag = "<i>U0003</i>";
    struct Case {
        const char* name;
        int texts;
        int savedRow;
        std::string existing; // replaces text 0 when set
        AlarmSettings::TagResult result;
        int currentRow;
        std::vector<std::string> after;
    };
    using R = AlarmSettings::TagResult;
    // The tag takes 12 bytes. Added to 120 letters it makes 132 and is refused; added to 116 it
    // makes exactly 128 and still fits.
    const std::string long120(120, 'a');
    const std::string long116(116, 'a');
    const std::vector<Case> cases = {
        {"saved row of a text", 2, 1, "", R::kAdded, 1, {"A0", "A1" + tag}},
        {"the empty row", 2, 2, "", R::kNewText, 2, {"A0", "A1", tag}},
        {"no row current", 2, -1, "", R::kNewText, 2, {"A0", "A1", tag}},
        {"an empty list", 0, 0, "", R::kNewText, 0, {tag}},
        {"text and tag pass 128 bytes", 1, 0, long120, R::kTooLong, 0, {long120}},
        {"text and tag keep to 128 bytes", 1, 0, long116, R::kAdded, 0, {long116 + tag}},
        {"full list, empty row gone", 3, 3, "", R::kListFull, 3, {"A0", "A1", "A2"}},
        {"full list still takes a tag on a text", 3, 0, "", R::kAdded, 0, {"A0" + tag, "A1", "A2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three addresses give a limit of three texts, small enough for the cases to reach the
        // full list.
        AlarmRig rig({Bit("B", 0, 2)});
        AlarmSettings a = rig.Dialog();
        TypeTexts(a, c.texts);
        if (!c.existing.empty())
            a.TakeEdit(0, c.existing);
        // The saved row is where the tag goes. A row with a text gets it appended; the empty row
        // or -1 makes a new text at the end, unless the list is full.
        a.SetSavedRow(c.savedRow);
        const std::string before = a.Record();
        // A value that no case expects, so the check below proves that AddBitmap sets the row on
        // each outcome, refusals included.
        int current = -5;
        EXPECT_EQ(a.AddBitmap("U0003", current), c.result);
        EXPECT_EQ(current, c.currentRow);
        EXPECT_EQ(a.Texts(), c.after);
        // A refused tag must leave the whole record alone, not just the texts compared above.
        if (c.result == R::kTooLong || c.result == R::kListFull) {
            EXPECT_EQ(a.Record(), before);
        }
    }
}

TEST(AlarmSettings, DeviceWithoutBitVariableLeavesTheRecord)
{
    // One text, variable 0, start 0, font 0, 8 by 16 dots, then the four letters of ALM1. It is
    // well formed, so nothing but the missing bit variable keeps the dialog from showing it.
    const std::string record = "010000000081004ALM1";
    AlarmRig rig({Byte("D"), Byte("W")}, record);
    AlarmSettings a = rig.Dialog();
    EXPECT_FALSE(a.HasVariable());
    EXPECT_TRUE(a.ResourceNames().empty());
    EXPECT_TRUE(a.Rows().empty());
    EXPECT_FALSE(a.TypeStart("5"));
    a.TakeEdit(0, "X");
    int current = 0;
    EXPECT_EQ(a.AddBitmap("U0001", current), AlarmSettings::TagResult::kListFull);
    a.SetFont(2);
    // Even after SetFont nothing is written. With no bit variable to refer to, the stored record
    // has to survive as it is.
    EXPECT_FALSE(a.Apply(rig.doc));
    EXPECT_EQ(rig.doc.Store().AlarmSettings(), record);
    EXPECT_FALSE(rig.doc.Modified());
}

TEST(AlarmSettings, StoredRecordsThatDoNotFitTheDevice)
{
    struct Case {
        const char* name;
        std::string record;
        int resource;
        const char* start;
        int width;
        std::size_t texts;
    };
    // A position past the two variables falls back to 0 but keeps start 10 (000a) and the text. A
    // width of 7 is not in the size list and becomes position 1, with the rest kept. The third
    // record announces five bytes and has one, so all of it is rejected, its intact first text
    // included, and the new list defaults apply.
    for (const Case& c : {Case{"variable past the device's",
                               "015000a000810"
                               "02AB",
                               0, "10", 1, 1},
                          Case{"odd character width", "001000a000710", 1, "10", 1, 0},
                          Case{"cut inside a text", "021000a00081002AB05X", 0, "960", 1, 0}}) {
        SCOPED_TRACE(c.name);
        AlarmRig rig({Bit("M", 0, 1023), Bit("Y", 0, 99)}, c.record);
        const AlarmSettings a = rig.Dialog();
        EXPECT_EQ(a.Resource(), c.resource);
        EXPECT_EQ(a.StartText(), c.start);
        EXPECT_EQ(a.WidthPosition(), c.width);
        EXPECT_EQ(a.Texts().size(), c.texts);
    }
}

// Encodes a record through the real encoder, with font and sizes left at the struct's defaults, so
// the cases only spell out position, start and texts.
std::string AlarmRecord(int position, int start, std::vector<std::string> texts)
{
    AlarmSettingsRecord r;
    r.variablePosition = position;
    r.startAddress = start;
    r.texts = std::move(texts);
    return r.Encode();
}

// Found by fuzzing stored records: starts and texts the variable cannot hold.
TEST(AlarmSettings, StoredStartsAndTextsOpenFittedToTheVariable)
{
    // The encoder writes 32 texts at most; a stored record may count more.
    std::vector<std::string> texts;
    for (int i = 10; i < 42; ++i)
        texts.push_back("T" + std::to_string(i));
    std::string forty = AlarmRecord(0, 0, texts);
    // The first two digits are the number of texts. The encoder wrote 20, hex for 32; 28 announces
    // 40, and the loop below adds the eight missing texts, each with its length 03, to keep the
    // record decodable.
    forty.replace(0, 2, "28");
    for (int i = 42; i < 50; ++i)
        forty += "03T" + std::to_string(i);
    struct Case {
        const char* name;
        std::vector<DeviceVariable> vars;
        std::string record;
        const char* start;
        std::vector<std::string> addresses;
    };
    // A stored start outside the variable goes to the variable's first address on either side: 5
    // becomes 100 and 960 becomes 0. This differs from typing, where a number past the end gives
    // the last address. Texts without an address are dropped, and a list that is then full has no
    // empty row.
    const Case cases[] = {
        {"M of one address, two texts", {Bit("M", 0, 0)}, AlarmRecord(0, 0, {"A", "B"}), "0", {"M0"}},
        {"two texts from the last address",
         {Bit("M", 0, 255)},
         AlarmRecord(0, 255, {"A", "B"}),
         "255",
         {"M255"}},
        {"start below the variable", {Bit("M", 100, 199)}, AlarmRecord(0, 5, {"A"}), "100", {"M100", ""}},
        {"start past the variable",
         {Bit("M", 0, 99)},
         AlarmRecord(0, 960, {"A", "B"}),
         "0",
         {"M0", "M1", ""}},
        {"another device's variable falls back to the first",
         {Bit("Y", 0, 7), Bit("M", 0, 1023)},
         AlarmRecord(5, 960, {"A"}),
         "0",
         {"Y0", ""}},
        {"more than 32 texts are cut to 32", {Bit("M", 0, 1023)}, forty, "0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlarmRig rig(c.vars, c.record);
        AlarmSettings a = rig.Dialog();
        EXPECT_EQ(a.StartText(), c.start);
        // No addresses are listed for the case of 40 texts. It is checked by the number kept and
        // by the last row, M31, which is a text because a full list has no empty row.
        if (!c.addresses.empty()) {
            EXPECT_EQ(Addresses(a), c.addresses);
        } else {
            EXPECT_EQ(a.Texts().size(), 32u);
            EXPECT_EQ(a.Rows().back().address, "M31");
        }
        // Fitting is no change: OK alone leaves the record as it was.
        EXPECT_FALSE(a.Changed());
        EXPECT_FALSE(a.Apply(rig.doc));
        // Compared with the record as stored, not with the fitted list, which can differ in start,
        // variable or number of texts.
        EXPECT_EQ(rig.doc.Store().AlarmSettings(), c.record);
        EXPECT_FALSE(rig.doc.Modified());
        // After a change OK writes the fitted list.
        a.SetFont(1);
        ASSERT_TRUE(a.Apply(rig.doc));
        AlarmSettingsRecord written;
        ASSERT_TRUE(written.Decode(rig.doc.Store().AlarmSettings()));
        EXPECT_EQ(written.texts, a.Texts());
        // Reading the text as decimal works because each variable in these cases uses the default
        // radix of 10.
        EXPECT_EQ(written.startAddress, std::stoi(c.start));
    }
}

} // namespace
} // namespace vyra
