// Record texts of the libraries and the project: worked examples byte for
// byte, upper-case input, the widest fields and names cut at whole GBK
// characters.

#include "screeneditor/AlarmSettingsRecord.h"
#include "screeneditor/DeviceRecord.h"
#include "screeneditor/DeviceVariable.h"
#include "screeneditor/DisplayRecord.h"
#include "screeneditor/ElementFields.h"
#include "screeneditor/PanelRecipeRecord.h"
#include "screeneditor/ProjectSettingsRecord.h"
#include "screeneditor/RecordText.h"
#include "screeneditor/ScreenHeader.h"
#include "screeneditor/StyleEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace vyra {
namespace {

// The sample characters are spelled as GBK bytes, so the expected records do not depend on the
// encoding the compiler assumes for the source. Each is two bytes long, which the length fields
// below count as 2.
const std::string kUp = "\xa1\xc4";   // ∧
const std::string kDown = "\xa1\xc5"; // ∨
const std::string kHan = "\xb0\xa1";  // 啊, a GB2312 character

std::string Upper(std::string s)
{
    // The lambda takes an unsigned char because toupper is undefined for negative values, and a
    // GBK byte such as 0xb0 is negative where char is signed. In the C locale such bytes come back
    // unchanged, so only letters and hex digits differ from the original record.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Encodes to 17 characters, hence the "11" that stands before it in the device record below.
// Changing a value here changes the literals of several tests.
DeviceVariable BitM()
{
    DeviceVariable v;
    v.name = "M";
    v.kind = 0;
    v.radix = 10;
    v.start = 0;
    v.end = 255;
    v.code = 0x100;
    return v;
}

// Encodes to 35 characters, "23" in hex. Its two limits take eight hex digits each, which the
// record of a bit variable does not have.
DeviceVariable ByteD()
{
    DeviceVariable v;
    v.name = "D";
    v.kind = 1;
    v.radix = 10;
    v.bytesPerItem = 2;
    v.start = 0;
    v.end = 999;
    v.code = 0x200;
    v.minimum = -32768;
    v.maximum = 32767;
    return v;
}

TEST(RecordCodec, VariableRecords)
{
    struct Case {
        const char* name;
        DeviceVariable variable;
        std::string record;
    };
    DeviceVariable octalReadOnly = BitM();
    octalReadOnly.name = "X";
    octalReadOnly.radix = 8;
    octalReadOnly.readOnly = 1;
    DeviceVariable multi = ByteD();
    multi.name = kHan;
    multi.multiSelect = 1;
    multi.bytesPerItem = 1;
    multi.minimum = -128;
    multi.maximum = 127;
    // A bit record is kind, name length, name, read-only flag, radix digit, then start, end and
    // code in four hex digits each: 0, 1, M, 0, a, 0000, 00ff, 0100. A byte variable has a
    // multi-select flag before the read-only flag and a size digit after it, and ends with minimum
    // and maximum in two's complement, so -128 is ffffff80.
    const Case cases[] = {
        {"bit M", BitM(), "01M0a000000ff0100"},
        {"byte D", ByteD(), "11D002a000003e70200ffff800000007fff"},
        {"octal read-only bit", octalReadOnly, "01X18000000ff0100"},
        {"one GB2312 character names a multi-select byte variable", multi,
         "12" + kHan + "101a000003e70200ffffff800000007f"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.variable.EncodeRecord(), c.record) << c.name;
        // Both spellings must decode alike, while encoding again gives lower case, so the result
        // is compared with the original record and not with the text that was read.
        for (const std::string& text : {c.record, Upper(c.record)}) {
            DeviceVariable back;
            ASSERT_TRUE(back.DecodeRecord(text)) << c.name;
            EXPECT_EQ(back.EncodeRecord(), c.record) << c.name;
            EXPECT_EQ(back.start, c.variable.start);
            EXPECT_EQ(back.minimum, c.variable.minimum);
            EXPECT_EQ(back.maximum, c.variable.maximum);
        }
    }
    // A size other than 1 is written as 2, the size every reader takes it for.
    DeviceVariable four = ByteD();
    four.bytesPerItem = 4;
    EXPECT_EQ(four.EncodeRecord(), ByteD().EncodeRecord());
    // A three-byte name keeps its first whole character only.
    DeviceVariable long_ = BitM();
    long_.name = "A" + kHan;
    EXPECT_EQ(long_.EncodeRecord().substr(0, 3), "01A");
    DeviceVariable broken;
    // The first text ends after the start field. The second has kind 2 and a name length that is
    // no hex digit.
    EXPECT_FALSE(broken.DecodeRecord("11D002a0000"));
    EXPECT_FALSE(broken.DecodeRecord("2xyz"));
}

TEST(RecordCodec, DeviceRecords)
{
    DeviceRecord plc;
    plc.kind = 0;
    plc.name = "PLC1";
    plc.variables = {BitM().EncodeRecord(), ByteD().EncodeRecord()};
    // The layout is kind 0, name length 04, the name, variable count 02, each variable behind its
    // two-digit length, and a four-digit convention length. The size adds up as 1 + 2 + 4 + 2 + (2
    // + 17) + (2 + 35) + 4 = 69.
    const std::string worked = "004PLC1021101M0a000000ff01002311D002a000003e70200ffff800000007fff0000";
    EXPECT_EQ(plc.Encode(), worked);
    EXPECT_EQ(worked.size(), 69u);
    for (const std::string& text : {worked, Upper(worked)}) {
        DeviceRecord back;
        ASSERT_TRUE(back.Decode(text));
        EXPECT_EQ(back.variables.size(), 2u);
        DeviceVariable v;
        ASSERT_TRUE(v.DecodeRecord(back.variables[1]));
        EXPECT_EQ(v.end, 999);
    }
    EXPECT_EQ(DeviceRecord::NameOf(worked), "PLC1");

    // Widest fields: a 16-byte name, 16 variables, a 300-byte convention.
    DeviceRecord wide;
    wide.kind = 1;
    wide.name = Repeat(kHan, 8);
    wide.variables.assign(16, BitM().EncodeRecord());
    wide.convention = std::string(300, 'c');
    const std::string record = wide.Encode();
    EXPECT_EQ(record.substr(0, 3), "110");
    // The count follows one kind digit, two length digits and 16 name bytes, so it stands at 19;
    // "10" is 16 in hex. From the end, the 300 convention bytes and their four length digits make
    // 304.
    EXPECT_EQ(record.substr(19, 2), "10");
    EXPECT_EQ(record.substr(record.size() - 304, 4), "012c");
    DeviceRecord back;
    ASSERT_TRUE(back.Decode(record));
    EXPECT_EQ(back.name, wide.name);
    EXPECT_EQ(back.convention, wide.convention);

    // A ninth GB2312 character does not fit a 16-byte name and is dropped.
    wide.name = Repeat(kHan, 9);
    EXPECT_EQ(DeviceRecord::NameOf(wide.Encode()), Repeat(kHan, 8));
    // A seventeenth variable is left out.
    wide.variables.push_back(ByteD().EncodeRecord());
    ASSERT_TRUE(back.Decode(wide.Encode()));
    EXPECT_EQ(back.variables.size(), 16u);

    // The texts stop at successive fields: nothing at all, after the kind, inside the name, before
    // the first variable and inside it. The last two have no variables: one holds only two of the
    // four convention length digits, the other announces 10 bytes and has none.
    for (const char* cut :
         {"", "0", "004PLC", "004PLC102", "004PLC1021101M0a", "004PLC10000", "004PLC100000a"}) {
        DeviceRecord d;
        EXPECT_FALSE(d.Decode(cut)) << cut;
    }
}

TEST(RecordCodec, DisplayRecords)
{
    DisplayRecord lcd;
    lcd.name = "LCD1";
    lcd.ratioIndex = 0;
    lcd.width = 192;
    lcd.height = 64;
    lcd.spacing = 4;
    lcd.downloadStart = 0x4000;
    lcd.downloadEnd = 0x7fff;
    lcd.keys = {{true, 1, kUp}, {true, 2, kDown}};
    // After the name come the ratio digit, width 00c0, height 0040, spacing 04, the download range
    // and the key count. A key entry is 9 bytes: a flag, four style digits, a two-digit name
    // length and a two-byte name. The flag is inverted, 0 for a system key and 1 for any other.
    const std::string worked = "04LCD1000c0004004"
                               "40007fff02"
                               "09"
                               "00001"
                               "02" +
                               kUp +
                               "09"
                               "00002"
                               "02" +
                               kDown;
    EXPECT_EQ(lcd.Encode(), worked);
    for (const std::string& text : {worked, Upper(worked)}) {
        DisplayRecord back;
        ASSERT_TRUE(back.Decode(text));
        EXPECT_EQ(back.Encode(), worked);
        EXPECT_EQ(back.width, 192);
        EXPECT_EQ(back.downloadEnd, 0x7fff);
        ASSERT_EQ(back.keys.size(), 2u);
        EXPECT_EQ(back.keys[1].style, 2);
    }
    EXPECT_EQ(DisplayRecord::NameOf(worked), "LCD1");

    // Widest fields: 65-byte names, 256 dots, spacing 10, 40 keys.
    DisplayRecord wide = lcd;
    wide.name = std::string(65, 'n');
    wide.width = 256;
    wide.height = 15;
    wide.spacing = 10;
    // One key more than the record holds, so the count has to come out as "28", which is 40.
    wide.keys.assign(41, DisplayKeyEntry{false, 9999, std::string(65, 'k')});
    const std::string record = wide.Encode();
    // With 2 length digits and 65 name bytes the ratio digit stands at 67 and the width at 68;
    // later fields follow at fixed distances.
    EXPECT_EQ(record.substr(0, 2), "41");
    EXPECT_EQ(record.substr(68, 4), "0100");
    EXPECT_EQ(record.substr(72, 4), "000f");
    EXPECT_EQ(record.substr(76, 2), "0a");
    EXPECT_EQ(record.substr(86, 2), "28");
    // The entry length is 1 + 4 + 2 + 65 = 72, hex 48. The style number is written in decimal,
    // since 9999 appears as it is and not as 270f.
    EXPECT_EQ(record.substr(88, 9), "48"
                                    "19999"
                                    "41");
    DisplayRecord back;
    ASSERT_TRUE(back.Decode(record));
    EXPECT_EQ(back.keys.size(), 40u);

    // A 33rd GB2312 character does not fit a 65-byte name.
    wide.name = Repeat(kHan, 33);
    EXPECT_EQ(DisplayRecord::NameOf(wide.Encode()), Repeat(kHan, 32));

    // The last text lacks a single byte, the second half of the last key's name, and strict
    // decoding still refuses it.
    for (const std::string& cut :
         {std::string(""), std::string("04LCD1000c0"), worked.substr(0, worked.size() - 1)}) {
        DisplayRecord d;
        EXPECT_FALSE(d.Decode(cut)) << cut;
    }
}

TEST(RecordCodec, ChosenModelsReadLeniently)
{
    // The second entry announces 3 bytes but only one follows, so just the first key is kept,
    // where Decode would refuse the whole record.
    const std::string worked = "04LCD1000c0004004"
                               "40007fff02"
                               "09"
                               "00001"
                               "02" +
                               kUp + "03" + "1";
    // The second key entry is cut short, the third missing.
    DisplayRecord lcd = DisplayRecord::ReadLeniently(worked);
    EXPECT_EQ(lcd.width, 192);
    EXPECT_EQ(lcd.downloadEnd, 0x7fff);
    ASSERT_EQ(lcd.keys.size(), 1u);
    EXPECT_EQ(lcd.keys[0].name, kUp);
    // This entry fits its length of 3 but ends early. Its flag 1 means no system key, the two
    // digits left read as style 12, and the name stays empty.
    const DisplayRecord shortKey = DisplayRecord::ReadLeniently("04LCD1000c0004004"
                                                                "40007fff01"
                                                                "03"
                                                                "112");
    ASSERT_EQ(shortKey.keys.size(), 1u);
    EXPECT_FALSE(shortKey.keys[0].systemKey);
    EXPECT_EQ(shortKey.keys[0].style, 12);
    EXPECT_TRUE(shortKey.keys[0].name.empty());
    // Only three of the four width digits are there; "00c" reads as 12, not as 192.
    EXPECT_EQ(DisplayRecord::ReadLeniently("04LCD1000c").width, 0xc) << "fields past the end read 0";

    DeviceVariable m;
    m.name = "M";
    m.end = 255;
    const std::string bit = m.EncodeRecord();
    // The trailing "40" announces a second variable of 64 bytes with nothing behind it. Reading
    // leniently keeps the first variable, and strict decoding rejects the same text.
    const std::string device = "004PLC102" + Hex2(static_cast<unsigned>(bit.size())) + bit + "40";
    const DeviceRecord plc = DeviceRecord::ReadLeniently(device);
    EXPECT_EQ(plc.name, "PLC1");
    ASSERT_EQ(plc.variables.size(), 1u) << "the second variable's length does not fit";
    EXPECT_EQ(plc.variables[0], bit);
    DeviceRecord strict;
    EXPECT_FALSE(strict.Decode(device));
}

TEST(RecordCodec, ScreenHeaders)
{
    const std::string description = "\xbb\xad\xc3\xe6\xc3\xe8\xca\xf6"; // 画面描述
    // Two hex digits each give the screen above, the screen below, the element count and the
    // description length. Only these eight digits are put in upper case, and the description bytes
    // are left alone.
    const std::string worked = "01020a08" + description;
    for (const std::string& text : {worked, Upper("01020a08") + description}) {
        ScreenHeader header;
        ASSERT_TRUE(header.Decode(text));
        EXPECT_EQ(header.upScreen, 1);
        EXPECT_EQ(header.downScreen, 2);
        EXPECT_EQ(header.elementCount, 10);
        EXPECT_EQ(header.description, description);
        EXPECT_EQ(header.Encode(), worked);
        EXPECT_EQ(ScreenHeader::ElementCountOf(text), 10);
    }
    ScreenHeader wide;
    wide.upScreen = 0xff;
    wide.elementCount = 0xff;
    // The text is 66 bytes long. Keeping 65 would split the last character, so 64 remain, which is
    // hex 40.
    wide.description = std::string(64, 'd') + kHan;
    EXPECT_EQ(wide.Encode().substr(0, 8), "ff02ff40") << "a description cut at a whole character";

    struct Case {
        const char* name;
        std::string header;
        bool whole;
        int count;
    };
    // A header that is not whole still gives its element count when the count's two digits can be
    // read: "0102030axyz" promises 10 description bytes and has 3, yet counts 3 elements. Digits
    // that cannot be read, or are absent, leave 0.
    const Case cases[] = {
        {"description cut", "0102030axyz", false, 3},
        {"count not a number", "0102x308" + description, false, 0},
        {"count only", "010203", false, 3},
        {"empty", "", false, 0},
    };
    for (const Case& c : cases) {
        ScreenHeader header;
        EXPECT_EQ(header.Decode(c.header), c.whole) << c.name;
        EXPECT_EQ(header.elementCount, c.count) << c.name;
        int strict = -1;
        // The strict reader needs the six digits up to the count and a readable number there. A
        // count of 0 can stand for an unreadable one here because no row holds a genuine 00.
        EXPECT_EQ(ScreenHeader::ReadElementCount(c.header, strict), c.header.size() >= 6 && c.count != 0)
            << c.name;
    }
}

TEST(RecordCodec, ProjectRecords)
{
    AlarmSettingsRecord alarm;
    alarm.variablePosition = 0;
    alarm.startAddress = 960;
    alarm.font = 0;
    alarm.charWidth = 8;
    alarm.charHeight = 16;
    alarm.texts = {"ALM1", "ALM2"};
    // Two texts, variable position 0 and address 03c0, which is 960, come first. The font's zeros
    // follow, then 08 and 10 for a character 8 wide and 16 high. This head takes 13 characters, so
    // the first text's length stands at 13.
    const std::string alarmText = "02003c0000810"
                                  "04ALM1"
                                  "04ALM2";
    EXPECT_EQ(alarm.Encode(), alarmText);
    AlarmSettingsRecord alarmBack;
    ASSERT_TRUE(alarmBack.Decode(Upper(alarmText)));
    EXPECT_EQ(alarmBack.startAddress, 960);
    EXPECT_EQ(alarmBack.texts, (std::vector<std::string>{"ALM1", "ALM2"}));
    // No length field is written past what two hex digits hold.
    alarm.texts = {std::string(254, 'a') + kHan};
    EXPECT_EQ(alarm.Encode().substr(13, 2), "fe");
    EXPECT_FALSE(alarmBack.Decode("02003c0000810"
                                  "04ALM1"
                                  "05ALM2"));

    ProjectSettingsRecord settings;
    settings.passwordLinkAddress = 100;
    settings.screenLinkPosition = 3;
    settings.screenLinkAddress = 0x1234;
    // The start screen is 01 and the password, not set here, is ffff. The two links close the
    // record, each as one position digit and four address digits: 0 with 0064 for 100, and 3 with
    // 1234.
    EXPECT_EQ(settings.Encode(), "01ffff02101"
                                 "00064"
                                 "31234");
    settings.password = 9999;
    settings.startScreen = 255;
    EXPECT_EQ(settings.Encode().substr(0, 6), "ff270f");
    ProjectSettingsRecord settingsBack;
    ASSERT_TRUE(settingsBack.Decode(Upper(settings.Encode())));
    EXPECT_EQ(settingsBack.Encode(), settings.Encode());
    // Both links are missing, so the record is refused instead of being filled up with defaults.
    EXPECT_FALSE(settingsBack.Decode("01ffff02101"));

    // 15 and 32767 show the field widths: 15 still fits its single hex digit as f, and 32767 fills
    // four as 7fff.
    PanelRecipeRecord recipe{32767, 2, 100, 15, 0x270f};
    EXPECT_EQ(recipe.Encode(), "7fff"
                               "20064"
                               "f270f");
    PanelRecipeRecord recipeBack;
    ASSERT_TRUE(recipeBack.Decode("7FFF20064F270F"));
    EXPECT_EQ(recipeBack.Encode(), recipe.Encode());
    EXPECT_FALSE(recipeBack.Decode("7fff2006"));
}

TEST(RecordCodec, StyleEntries)
{
    StyleEntry small{3, 2, {0x5f, 0, 0, 0, 0xff, 0, 0, 0}};
    // Width, height and byte count take four hex digits each. Every row is padded to a multiple of
    // 4 bytes, so 3 dots need 4 bytes and two rows need 8.
    const std::string worked = "000300020008"
                               "5f000000"
                               "ff000000"
                               "\n";
    EXPECT_EQ(small.Encode(), worked);
    // The third text lacks the closing line feed, which decoding does not require.
    for (const std::string& text : {worked, Upper(worked), worked.substr(0, worked.size() - 1)}) {
        StyleEntry back;
        ASSERT_TRUE(back.Decode(text));
        EXPECT_EQ(back.width, 3);
        EXPECT_EQ(back.dots, small.dots);
    }
    EXPECT_EQ(StyleEntry::ByteCount(1, 1), 4u);
    EXPECT_EQ(StyleEntry::ByteCount(32, 1), 4u);
    EXPECT_EQ(StyleEntry::ByteCount(33, 1), 8u);
    StyleEntry largest{256, 256, std::vector<std::uint8_t>(8192, 0xA5)};
    const std::string big = largest.Encode();
    // 256 dots are 32 bytes a row, 8192 for 256 rows. Two digits a byte, 12 header digits and the
    // line feed give 16397.
    EXPECT_EQ(big.size(), 16397u);
    EXPECT_EQ(big.substr(8, 4), "2000");
    StyleEntry back;
    EXPECT_FALSE(back.Decode("000300020008"
                             "5f000000"
                             "ff0000"));
    // The unreadable byte only pads the second row, as 3 dots fit in the first of its 4 bytes, but
    // it belongs to the row and the entry is refused.
    EXPECT_FALSE(back.Decode("000300020008"
                             "5f000000"
                             "ff0000zz"));
    // Rows of a picture 0 dots wide hold no bytes: what its byte count
    // names lies outside them and reads as 0, whatever it is.
    struct Empty {
        const char* entry;
        int height;
        std::vector<std::uint8_t> dots;
    };
    // In the second entry the readable byte 0a keeps its value, and only the two zz bytes become
    // 0. Decode accepts all three entries, and Whole rejects them.
    for (const Empty& e : {Empty{"000000010001zz", 1, {0}}, Empty{"000000030003zz0azz", 3, {0, 0x0a, 0}},
                           Empty{"000000000000", 0, {}}}) {
        SCOPED_TRACE(e.entry);
        StyleEntry empty;
        ASSERT_TRUE(empty.Decode(e.entry));
        EXPECT_EQ(empty.width, 0);
        EXPECT_EQ(empty.height, e.height);
        EXPECT_EQ(empty.dots, e.dots);
        EXPECT_FALSE(StyleEntry::Whole(e.entry)) << "no picture is 0 dots wide";
    }
    // Whole: both sides 1..256, the byte count of exactly its rows.
    EXPECT_TRUE(StyleEntry::Whole(worked));
    EXPECT_TRUE(StyleEntry::Whole(big));
    // The byte count is 4 and then 12 where the rows need 8. Next comes a width of 257 whose 36
    // bytes do match its row, so only the side limit rejects it. The rest have a height of 0, an
    // unreadable width, and a count of ffff for 8 bytes.
    for (const std::string& damaged :
         {std::string("000300020004") + "5f000000", "00030002000c" + worked.substr(12) + "00000000",
          "010100010024" + std::string(72, '0'), std::string("000300000000"),
          "zzzz00020008" + worked.substr(12), "00030002ffff" + worked.substr(12)})
        EXPECT_FALSE(StyleEntry::Whole(damaged)) << damaged;
    EXPECT_EQ(StyleName(0, 0), "L0000");
    // The number is padded to four decimal digits: 42 gives 0042, not 002a.
    EXPECT_EQ(StyleName(1, 42), "H0042");
    EXPECT_EQ(StyleName(2, 12), "U0012");
}

TEST(RecordCodec, NumberFields)
{
    EXPECT_EQ(EncodeHex4(16.0f), "0010");
    EXPECT_EQ(EncodeHex4(65535.0f), "ffff");
    // 65536 needs a fifth hex digit, and the result is an empty text, not a wrapped 0000.
    EXPECT_EQ(EncodeHex4(65536.0f), "");
    // The first number is divided by the second: 18.25 / 2.25 is about 8.11 and is written as 8.
    EXPECT_EQ(EncodeHex4(18.25f, 2.25f), "0008");
    EXPECT_EQ(Hex2(15), "0f");
    EXPECT_EQ(Hex2(16), "10");
    EXPECT_EQ(Hex8(-128), "ffffff80");
    EXPECT_EQ(Hex8(127), "0000007f");
    EXPECT_EQ(PadZeros8(""), "0");
    EXPECT_EQ(PadZeros8("123456789"), "123456789");
    EXPECT_EQ(HexField("0010ABz", 0, 4), 0x10u);
    // Reading stops at the first character that is no hex digit, so "ABz" gives AB. A field that
    // starts past the end gives 0.
    EXPECT_EQ(HexField("0010ABz", 4, 3), 0xABu);
    EXPECT_EQ(HexField("01", 5, 2), 0u);
    EXPECT_EQ(MakeScreenHeader(1, 2, 0, "\xbb\xad\xc3\xe6\xc3\xe8\xca\xf6"),
              "01020008\xbb\xad\xc3\xe6\xc3\xe8\xca\xf6");
    // A description whose 66th byte starts a character keeps 65 bytes.
    EXPECT_EQ(MakeScreenHeader(1, 2, 0, std::string(65, 'd') + kHan).substr(6, 2), "41");
    EXPECT_EQ(MakeScreenHeader(1, 2, 0, std::string(64, 'd') + kHan).substr(6, 2), "40");

    struct Case {
        const char* name;
        const char* previous;
        const char* typed;
        long minimum, maximum;
        int radix;
        const char* kept;
    };
    // A character that is no digit of the radix brings back the previous text, while a number out
    // of range is moved to the nearer limit. "17" in octal is 15, lies within 0 to 100 and is
    // written back as 17. The minus sign is refused even though the minimum is -5.
    const Case cases[] = {
        {"octal refuses 9", "7", "79", 0, 100, 8, "7"},
        {"clamped to the maximum", "25", "250", 0, 100, 10, "100"},
        {"empty gives the minimum", "3", "", 5, 100, 10, "5"},
        {"below the minimum", "3", "2", 5, 100, 10, "5"},
        {"octal written in octal", "", "17", 0, 100, 8, "17"},
        {"a sign is not a digit", "1", "-1", -5, 5, 10, "1"},
        {"long runs of digits stay clamped", "", "99999999999999999999999", 0, 255, 10, "255"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckNumberText(c.previous, c.typed, c.minimum, c.maximum, c.radix), c.kept) << c.name;
}

TEST(RecordCodec, ACutTakesOffWholeTheBitmapTagItWouldSplit)
{
    // The tag is 12 bytes long, so 116 letters and the tag fill 128 bytes exactly, and one more
    // byte in front pushes its closing bracket over the limit.
    const std::string tag = "<i>U0001</i>";
    const std::string full = std::string(116, 'a') + tag; // 128 bytes
    struct Case {
        const char* name;
        std::string text;
        std::size_t length;
        std::string kept;
    };
    // When the cut falls inside a complete tag, the text ends before that tag: a cut at 121 would
    // leave "<i>U0", so 116 bytes remain. Cuts exactly before or after a tag remove nothing more.
    // Without a closing after the opening there is no tag to protect, and the text is cut at the
    // plain length.
    const Case cases[] = {
        {"a key typed at the start of a full text", "x" + full, 128, "x" + std::string(116, 'a')},
        {"two characters pasted at the start", kHan + kHan + full, 128, kHan + kHan + std::string(116, 'a')},
        {"inside the opening", full, 117, std::string(116, 'a')},
        {"inside the name", full, 121, std::string(116, 'a')},
        {"one byte short of the end", full, 127, std::string(116, 'a')},
        {"right after the tag", full + "b", 128, full},
        {"right before the tag", full, 116, std::string(116, 'a')},
        {"a tag before the cut stays", tag + std::string(120, 'a'), 128, tag + std::string(116, 'a')},
        {"the second of two tags", tag + std::string(110, 'a') + tag, 128, tag + std::string(110, 'a')},
        {"an opening without a closing is text", std::string(124, 'a') + "<i>U0001", 128,
         std::string(124, 'a') + "<i>U"},
        {"a closing before the opening is text", std::string(120, 'a') + "</i>" + "<i>U0", 128,
         std::string(120, 'a') + "</i>" + "<i>U"},
        {"a text within the length", full, 128, full},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutKeepingTagsWhole(c.text, c.length), c.kept) << c.name;
}

} // namespace
} // namespace vyra
