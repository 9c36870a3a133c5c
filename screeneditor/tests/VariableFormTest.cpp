// The byte and bit variable dialogs without their windows: defaults, the
// filters of every text field, the checks of OK in their order and the
// records OK builds.

#include "screeneditor/VariableForm.h"
#include "screeneditor/DeviceTexts.h"

#include <gtest/gtest.h>

namespace vyra {
namespace {

namespace t = texts::devices;
using Field = VariableForm::Field;

// A VariableForm is opened from a stored record or from an empty one, its public fields are set as
// a user would set them, and it is then asked for a refusal or for a new record. The first
// constructor argument chooses between the byte and the bit dialog. The filters are static and
// work on single texts while typing; ranges and the relations between fields are left to Check.
// BuildRecord is the reverse of opening, so a record that is read and written back must come out
// unchanged.
const std::string kBitM = "01M0a000000ff0100";
// Read in order: "11" for a byte variable with a name of one byte, the name D, multi-select 0,
// access 0, size 2, "a" for decimal addresses, start 0000, end 03e7 (999), code 0200, then the
// limits as 32-bit two's complement, ffff8000 (-32768) and 00007fff (32767).
const std::string kByteD = "11D002a000003e70200ffff800000007fff";
const std::string kGb = "\xb0\xa1"; // a GB2312 character

TEST(VariableForm, NewVariablesOpenWithTheirDefaults)
{
    // An empty record means a new variable, which is what sets `adding` and picks the title for
    // adding.
    const VariableForm byte(true, "");
    EXPECT_TRUE(byte.adding);
    EXPECT_STREQ(byte.Title(), t::kAddByteVariable);
    EXPECT_EQ(byte.access, 0);
    EXPECT_EQ(byte.size, 1);
    EXPECT_FALSE(byte.octal);
    EXPECT_FALSE(byte.multiSelect);
    EXPECT_EQ(byte.minimum, "-128");
    EXPECT_EQ(byte.maximum, "127");
    EXPECT_TRUE(byte.LimitsEnabled());

    const VariableForm bit(false, "");
    EXPECT_STREQ(bit.Title(), t::kAddBitVariable);
    EXPECT_EQ(bit.access, 0);
    EXPECT_FALSE(bit.octal);
    EXPECT_EQ(bit.name, "");
}

TEST(VariableForm, StoredVariablesOpenDecoded)
{
    const VariableForm byte(true, kByteD);
    EXPECT_FALSE(byte.adding);
    EXPECT_STREQ(byte.Title(), t::kModifyByteTitle);
    EXPECT_EQ(byte.name, "D");
    EXPECT_EQ(byte.size, 2);
    EXPECT_EQ(byte.start, "0");
    EXPECT_EQ(byte.end, "999");
    EXPECT_EQ(byte.code, "200");
    EXPECT_EQ(byte.minimum, "-32768");
    EXPECT_EQ(byte.maximum, "32767");

    // Upper-case digits, octal, read-only and a code above 9.
    const VariableForm bit(false, "01X18000A00FFABCD");
    // The addresses are stored in hexadecimal but shown in decimal: 000A becomes "10" and 00FF
    // becomes "255". The code stays hexadecimal and only changes to lower case. The 8 behind the
    // access digit marks octal, where other records have "a".
    EXPECT_STREQ(bit.Title(), t::kModifyBitTitle);
    EXPECT_EQ(bit.access, 1);
    EXPECT_TRUE(bit.octal);
    EXPECT_EQ(bit.start, "10");
    EXPECT_EQ(bit.end, "255");
    EXPECT_EQ(bit.code, "abcd");

    // A read-only byte variable keeps its limits, in disabled fields.
    const VariableForm readOnly(true, "11W011a000a00140110ffffff9c00000064");
    EXPECT_FALSE(readOnly.multiSelect);
    EXPECT_EQ(readOnly.access, 1);
    EXPECT_FALSE(readOnly.LimitsEnabled());
    EXPECT_EQ(readOnly.size, 1);
    // Stored as ffffff9c, which is -100 only when read as a signed 32-bit number; read as unsigned
    // it would be 4294967196.
    EXPECT_EQ(readOnly.minimum, "-100");
    EXPECT_EQ(readOnly.maximum, "100");
}

TEST(VariableForm, SizeChoiceReplacesTypedLimits)
{
    VariableForm form(true, "");
    form.minimum = "-5";
    form.maximum = "9";
    // Choosing a size always writes that size's full signed range, even over limits the user has
    // typed. Code that fills a form must therefore choose the size first.
    form.SelectSize(2);
    EXPECT_EQ(form.minimum, "-32768");
    EXPECT_EQ(form.maximum, "32767");
    form.SelectSize(1);
    EXPECT_EQ(form.minimum, "-128");
    EXPECT_EQ(form.maximum, "127");
}

TEST(VariableForm, FieldFiltersKeepOnlyWhatTheFieldTakes)
{
    using Filter = std::string (*)(std::string_view, std::string_view);
    struct Case {
        const char* what;
        Filter filter;
        // The text in the field before the change, handed to the filter together with the new
        // text.
        const char* previous;
        std::string typed;
        std::string kept;
    };
    const Filter address = &VariableForm::FilterAddress;
    const Filter code = &VariableForm::FilterCode;
    const Filter maximum = &VariableForm::FilterMaximum;
    const Filter minimum = &VariableForm::FilterMinimum;
    // Addresses and codes are cut to four characters. The maximum has no such cut here, so 13
    // digits pass and are left to the range check. The minimum keeps 11 characters, sign included:
    // "-123456789012" shrinks to the sign and ten digits, and the same digits without a sign to
    // eleven.
    const Case cases[] = {
        {"letter in an address", address, "12", "12a", "12"},
        {"fifth address digit", address, "1234", "12345", "1234"},
        {"pasted long address", address, "", "987654", "9876"},
        {"empty address", address, "7", "", ""},
        {"sign in an address", address, "1", "-1", "1"},
        {"hex code pasted", code, "", "AbCd", "AbCd"},
        {"fifth code digit", code, "abcd", "abcde", "abcd"},
        {"no hex letter", code, "ab", "abg", "ab"},
        {"minus in the maximum", maximum, "12", "-12", "12"},
        {"long maximum stays whole", maximum, "", "4294967295000", "4294967295000"},
        {"blank in the maximum", maximum, "1", "1 ", "1"},
        {"lone minus", minimum, "", "-", "-"},
        {"minus after a digit", minimum, "5", "5-", "5"},
        {"second minus", minimum, "-", "--", "-"},
        {"twelve digits behind the sign", minimum, "", "-123456789012", "-1234567890"},
        {"twelve digits without a sign", minimum, "", "123456789012", "12345678901"},
        {"ten digits behind the sign stay", minimum, "", "-1234567890", "-1234567890"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.filter(c.previous, c.typed), c.kept);
    }
}

TEST(VariableForm, NamesKeepOneWholeCharacterOrTwoSingleBytes)
{
    struct Case {
        const char* what;
        std::string typed;
        std::string kept;
    };
    // The limit is two bytes, but a double-byte character must not be split: "A" followed by one
    // makes three bytes, and cutting after two would leave half a character, so only "A" stays. In
    // the last row the second byte is 0x40, an ASCII value, so a character has to be recognised by
    // its first byte.
    const Case cases[] = {
        {"three letters", "XYZ", "XY"},
        {"one letter", "M", "M"},
        {"a GB2312 character", kGb, kGb},
        {"a GB2312 character and a letter", kGb + "A", kGb},
        {"a letter and a GB2312 character", "A" + kGb, "A"},
        {"two GB2312 characters", kGb + kGb, kGb},
        {"a GBK character with a low trail byte", "\x81\x40x", "\x81\x40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(VariableForm::FilterName(c.typed), c.kept);
    }
}

// A byte form filled as the user would fill it.
VariableForm Byte(const char* start, const char* end, const char* minimum, const char* maximum,
                  bool multi = false, int size = 1)
{
    VariableForm f(true, "");
    f.name = "D";
    f.start = start;
    f.end = end;
    f.code = "1";
    // Must come before the limits are set, because SelectSize overwrites both of them.
    f.SelectSize(size);
    f.minimum = minimum;
    f.maximum = maximum;
    f.multiSelect = multi;
    return f;
}

TEST(VariableForm, OkChecksInOrderWithMessageAndField)
{
    struct Case {
        const char* what;
        VariableForm form;
        const char* message;
        Field field;
    };
    // With the other fields empty too, the message shows which check comes first.
    VariableForm noName = Byte("", "", "", "");
    noName.name.clear();
    VariableForm noCode = Byte("1", "2", "0", "0");
    noCode.code.clear();
    // A minimum below the one-byte range on a form whose limit fields are disabled.
    VariableForm readOnly = Byte("0", "9", "-129", "0");
    readOnly.access = 1;
    VariableForm multiFull2 = Byte("0", "1", "-32768", "32767", true, 2);
    // Multi-select needs at least two addresses, so 10 to 10 is refused and 10 to 11 passes, and
    // it needs the full range of the size. The 32-bit rows guard against cut-off values:
    // -4294967296 reduced to 32 bits is 0, which would be accepted. The maximum of 30 digits does
    // not fit 64 bits either and must still count as too large.
    const Case cases[] = {
        {"everything empty: the name first", noName, t::kVariableNameEmpty, Field::kName},
        {"no start", Byte("", "", "", ""), t::kStartEmpty, Field::kStart},
        {"no end", Byte("1", "", "", ""), t::kEndEmpty, Field::kEnd},
        {"no code", noCode, t::kCodeEmpty, Field::kCode},
        {"end below start", Byte("11", "10", "0", "0"), t::kEndBelowStart, Field::kEnd},
        {"multi-select over one address", Byte("10", "10", "-128", "127", true), t::kMultiTooShort,
         Field::kEnd},
        {"multi-select over two addresses", Byte("10", "11", "-128", "127", true), nullptr, Field::kNone},
        {"multi-select without the full range", Byte("10", "11", "-127", "127", true),
         t::kMultiNeedsFullRange, Field::kMaximum},
        {"multi-select, two bytes, full range", multiFull2, nullptr, Field::kNone},
        {"minimum below the size", Byte("0", "9", "-129", "0"), t::kMinimumOutOfRange, Field::kMinimum},
        {"maximum above the size", Byte("0", "9", "0", "128"), t::kMaximumOutOfRange, Field::kMaximum},
        {"maximum of 32 bits", Byte("0", "9", "0", "4294967295"), t::kMaximumOutOfRange, Field::kMaximum},
        {"maximum of 30 digits", Byte("0", "9", "0", "100000000000000000000000000000"), t::kMaximumOutOfRange,
         Field::kMaximum},
        {"minimum of 32 bits", Byte("0", "9", "-4294967296", "0"), t::kMinimumOutOfRange, Field::kMinimum},
        {"maximum below minimum", Byte("0", "9", "5", "4"), t::kMaximumBelowMinimum, Field::kMaximum},
        {"lone minus reads as 0", Byte("0", "9", "-", "0"), nullptr, Field::kNone},
        {"read-only limits are still checked", readOnly, t::kMinimumOutOfRange, Field::kMinimum},
        {"two bytes take 32767", Byte("0", "9", "-32768", "32767", false, 2), nullptr, Field::kNone},
        {"two bytes refuse 32768", Byte("0", "9", "0", "32768", false, 2), t::kMaximumOutOfRange,
         Field::kMaximum},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const VariableForm::Refusal r = c.form.Check();
        // A null message in the table stands for a form that OK accepts; its field is then not
        // compared.
        if (c.message == nullptr) {
            EXPECT_TRUE(r.Ok()) << r.message;
        } else {
            EXPECT_STREQ(r.message, c.message);
            EXPECT_EQ(r.field, c.field);
        }
    }
    // The bit dialog has the first five checks only.
    VariableForm bit(false, "");
    bit.name = "M";
    bit.start = "5";
    bit.end = "4";
    bit.code = "1";
    EXPECT_STREQ(bit.Check().message, t::kEndBelowStart);
    // Start and end may be equal: a single address is a valid range when multi-select is not
    // involved.
    bit.end = "5";
    EXPECT_TRUE(bit.Check().Ok());
}

TEST(VariableForm, OkBuildsTheRecordByteForByte)
{
    VariableForm bit(false, "");
    bit.name = "M";
    bit.start = "0";
    bit.end = "255";
    bit.code = "100";
    // Start 0 and end 255 become 0000 and 00ff, and the code "100" is filled up to 0100 without
    // being converted, as it is hexadecimal already.
    EXPECT_EQ(bit.BuildRecord(), kBitM);
    bit.code = "AbCd";
    bit.octal = true;
    bit.access = 1;
    EXPECT_EQ(bit.BuildRecord(), "01M18000000ffabcd");

    VariableForm byte = Byte("0", "999", "-32768", "32767", false, 2);
    byte.code = "200";
    EXPECT_EQ(byte.BuildRecord(), kByteD);
    // A lone minus is written as 0, so both limits end up as eight zeros.
    byte.minimum = "-";
    byte.maximum = "0";
    byte.name = kGb;
    // The second digit is the length of the name in bytes, so it changes from 1 to 2 with the
    // double-byte name.
    EXPECT_EQ(byte.BuildRecord(), "12" + kGb + "002a000003e702000000000000000000");

    // Opened and accepted unchanged, a stored record comes back the same.
    for (const std::string& record : {kBitM, kByteD, std::string("11W011a000a00140110ffffff9c00000064")}) {
        SCOPED_TRACE(record);
        // The first character of a record tells its kind, 1 for byte and 0 for bit, and the form
        // must be opened with the matching flag.
        const VariableForm form(record[0] == '1', record);
        // Stops the test if a stored record is refused, since the record is built only after the
        // checks have passed.
        ASSERT_TRUE(form.Check().Ok());
        EXPECT_EQ(form.BuildRecord(), record);
    }
}

} // namespace
} // namespace vyra
