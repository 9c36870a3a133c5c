// The device parameters dialog without its window: a device opened for
// editing, the variable list's rows, adding, changing and removing
// variables, the name and convention fields, and the checks of OK.

#include "screeneditor/DeviceParameters.h"
#include "screeneditor/DeviceTexts.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vyra {
namespace {

namespace t = texts::devices;

// A bit variable: kind 0, name length 1, name M, 0 for read/write, radix a (10), range 0000 to
// 00ff, then the address 0100.
const std::string kBitM = "01M0a000000ff0100";
// A byte variable: kind 1 and the name D, then 0 for no multi-select, 0 for read/write, 2 bytes,
// radix a, range 0000 to 03e7 (999), address 0200, and the limits ffff8000 (-32768) and 00007fff
// (32767) as 32-bit two's complement.
const std::string kByteD = "11D002a000003e70200ffff800000007fff";
// The two variables above inside a device, each behind its length in hex: 11 for 17 characters, 23
// for 35. The closing "0000" is the length of an empty convention.
const std::string kPlc1 = "004PLC1021101M0a000000ff01002311D002a000003e70200ffff800000007fff0000";
const std::string kGb = "\xb0\xa1"; // a GB2312 character

std::string Repeat(const std::string& text, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += text;
    return out;
}

TEST(DeviceParameters, OpensANewOrAStoredDevice)
{
    const DeviceParameters fresh("");
    EXPECT_EQ(fresh.kind, 0);
    EXPECT_EQ(fresh.name, "");
    EXPECT_EQ(fresh.Count(), 0);
    EXPECT_TRUE(fresh.CanAdd());
    EXPECT_FALSE(fresh.CanEdit());

    // The leading 1 is the kind, and the convention length 0004 counts the CR and LF along with
    // "ab".
    const DeviceParameters plc("104PLC1021101M0a000000ff01002311D002a000003e70200ffff800000007fff0004ab\r\n");
    EXPECT_EQ(plc.kind, 1);
    EXPECT_EQ(plc.name, "PLC1");
    ASSERT_EQ(plc.Count(), 2);
    EXPECT_EQ(plc.Variable(0), kBitM);
    EXPECT_EQ(plc.Variable(1), kByteD);
    EXPECT_EQ(plc.convention, "ab\r\n");
    EXPECT_FALSE(plc.CanEdit()) << "modify waits for a selected row";
}

TEST(DeviceParameters, VariableRowsShowEachField)
{
    struct Case {
        const char* what;
        std::string record;
        int row;
        std::vector<std::string> cells;
    };
    // Numbers are stored in hex and shown in decimal, so 0014 becomes 20, while the address is
    // shown as hex text without leading zeros: 0110 becomes 110. A cell that does not apply shows
    // "--", and the row number is the index plus one.
    const Case cases[] = {
        {"read/write byte",
         kByteD,
         0,
         {" 1", t::kRowByte, " D", t::kRowNo, t::kRowReadWrite, " 2", " 10", " 0", " 999", " 200", " -32768",
          " 32767"}},
        {"read-only multi-select byte",
         "11W111a000a00140110ffffff8000000007f",
         4,
         {" 5", t::kRowByte, " W", t::kRowYes, t::kRowReadOnly, " 1", " 10", " 10", " 20", " 110", " --",
          " --"}},
        {"bit",
         kBitM,
         1,
         {" 2", t::kRowBit, " M", " --", t::kRowReadWrite, " 1", " 10", " 0", " 255", " 100", " --", " --"}},
        {"octal read-only bit",
         "02XY18000000ffabcd",
         15,
         {" 16", t::kRowBit, " XY", " --", t::kRowReadOnly, " 1", " 8", " 0", " 255", " abcd", " --", " --"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DeviceParameters::RowTexts(c.record, c.row), c.cells);
    }
    EXPECT_EQ(DeviceParameters::KindOf(kByteD), 1);
    EXPECT_EQ(DeviceParameters::KindOf(kBitM), 0);
    // The kind is the first digit; one other than 0 or 1 gives -1 instead of a guess.
    EXPECT_EQ(DeviceParameters::KindOf("2x"), -1);
}

TEST(DeviceParameters, AddsUpToSixteenAndRemovesFromTheMiddle)
{
    DeviceParameters device("");
    for (int i = 0; i < DeviceParameters::kMaxVariables; ++i) {
        EXPECT_TRUE(device.CanAdd());
        // Names the variables A to P, so that a row can be recognised by its letter after the
        // table shifts. The returned index is also the current row.
        EXPECT_EQ(device.Add("01" + std::string(1, static_cast<char>('A' + i)) + "0a000000ff0100"), i);
        EXPECT_EQ(device.CurrentRow(), i);
        EXPECT_TRUE(device.CanEdit());
    }
    EXPECT_FALSE(device.CanAdd());
    EXPECT_THROW(device.Add(kBitM), std::logic_error);
    device.Remove(7);
    EXPECT_TRUE(device.CanAdd());
    EXPECT_FALSE(device.CanEdit()) << "modify and delete wait for a selected row again";
    EXPECT_EQ(device.Count(), 15);
    EXPECT_EQ(device.Variable(7)[2], 'I') << "the later rows move up";
    device.Choose(3);
    EXPECT_TRUE(device.CanEdit());
    EXPECT_FALSE(device.Modify(3, device.Variable(3))) << "unchanged";
    EXPECT_TRUE(device.Modify(3, kByteD));
    EXPECT_EQ(device.Variable(3), kByteD);
    // Fifteen variables are left, so 15 is just past the last row.
    EXPECT_THROW(device.Remove(15), std::out_of_range);
    EXPECT_THROW(device.Choose(-1), std::out_of_range);
}

TEST(DeviceParameters, NameKeepsSixteenBytesOfWholeCharacters)
{
    // Fourteen bytes, two short of the limit: room for one more double-byte character or two
    // letters.
    const std::string seven = Repeat(kGb, 7);
    struct Case {
        const char* what;
        std::string typed;
        std::string kept;
    };
    // The limit counts bytes, but a character is never split. After seven characters and a letter,
    // 15 bytes are used; the next character needs two, so it is dropped whole and the last byte
    // stays free.
    const Case cases[] = {
        {"an eighth GB2312 character is kept", seven + kGb, seven + kGb},
        {"a ninth is dropped", seven + kGb + kGb, seven + kGb},
        {"a letter after seven", seven + "a", seven + "a"},
        {"two letters after seven", seven + "ab", seven + "ab"},
        {"a GB2312 character after seven and a letter", seven + "a" + kGb, seven + "a"},
        {"seventeen letters", std::string(17, 'x'), std::string(16, 'x')},
        {"short", "PLC", "PLC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DeviceParameters::FilterName(c.typed), c.kept);
    }
}

TEST(DeviceParameters, ConventionTakesLineBreaksBothWaysAndFitsItsLength)
{
    EXPECT_EQ(DeviceParameters::ConventionForEdit("a\r\nb\r\n"), "a\nb\n");
    EXPECT_EQ(DeviceParameters::ConventionFromEdit("a\nb\n"), "a\r\nb\r\n");
    EXPECT_EQ(DeviceParameters::ConventionFromEdit("a\r\nb"), "a\r\nb") << "no second CR";
    const std::string big(70000, 'z');
    // 65535 is ffff, the largest length that the four hex digits in front of the convention can
    // express.
    EXPECT_EQ(DeviceParameters::ConventionFromEdit(big).size(), 65535u);
    // A line break that would straddle the limit is left out whole.
    const std::string straddle = std::string(65534, 'z') + "\n";
    EXPECT_EQ(DeviceParameters::ConventionFromEdit(straddle), std::string(65534, 'z'));
    // One letter and 32767 double-byte characters fill exactly 65535 bytes, so the extra character
    // at the end has to go as a whole.
    const std::string wide = "z" + Repeat(kGb, 32767) + kGb;
    EXPECT_EQ(DeviceParameters::ConventionFromEdit(wide).size(), 65535u);
    DeviceParameters device("");
    device.name = "P";
    device.convention = std::string(300, 'c');
    // Reads as kind 0, name length 01, P, 00 variables and the length 012c, which is 300.
    // BuildRecord does not run Check itself, or a device without variables would not get this far.
    EXPECT_EQ(device.BuildRecord(), "001P00012c" + std::string(300, 'c'));
}

TEST(DeviceParameters, OkChecksNameThenWritableBitThenWritableByte)
{
    struct Case {
        const char* what;
        std::string name;
        std::vector<std::string> variables;
        const char* message;
    };
    const std::string readOnlyBit = "01M1a000000ff0100";
    const std::string readOnlyByte = "11D012a000003e70200ffff800000007fff";
    // The longer name moves the read/write digit one place to the right, so the check must find it
    // by the name's length and not at a fixed position.
    const std::string twoLetterBit = "02MM0a000000ff0100";
    // Where several things are wrong, the first check decides: a device without variables lacks
    // both kinds, yet the message is about the bit. A null message means the device is accepted.
    const Case cases[] = {
        {"no name", "", {kBitM, kByteD}, t::kDeviceNameEmpty},
        {"no variables", "P", {}, t::kNeedWritableBit},
        {"read-only bits only", "P", {readOnlyBit, kByteD}, t::kNeedWritableBit},
        {"read-only bytes only", "P", {kBitM, readOnlyByte}, t::kNeedWritableByte},
        {"both writable", "P", {readOnlyBit, readOnlyByte, twoLetterBit, kByteD}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeviceParameters device("");
        device.name = c.name;
        for (const auto& v : c.variables)
            device.Add(v);
        const DeviceParameters::Refusal r = device.Check();
        if (c.message == nullptr) {
            EXPECT_TRUE(r.Ok()) << r.message;
        } else {
            EXPECT_STREQ(r.message, c.message);
            // Only the empty name sends the focus to the name field.
            EXPECT_EQ(r.focusName, c.name.empty());
        }
    }
}

TEST(DeviceParameters, OkBuildsTheDeviceRecord)
{
    DeviceParameters device("");
    device.name = "PLC1";
    device.Add(kBitM);
    device.Add(kByteD);
    EXPECT_EQ(device.BuildRecord(), kPlc1);
    const DeviceParameters reopened(kPlc1);
    EXPECT_EQ(reopened.BuildRecord(), kPlc1);
    DeviceParameters full("");
    full.name = std::string(16, 'n');
    for (int i = 0; i < 16; ++i)
        full.Add(kBitM);
    const std::string record = full.BuildRecord();
    // Lengths and counts are hex, so sixteen is written "10". The variable count sits at offset
    // 19, after one kind digit, two length digits and sixteen letters.
    EXPECT_EQ(record.substr(0, 3), "010");
    EXPECT_EQ(record.substr(19, 2), "10") << "sixteen variables";
}

} // namespace
} // namespace vyra
