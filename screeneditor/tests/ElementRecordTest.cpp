// Element records: every kind's fields read from records written column by
// column, the records the editor writes coming back byte for byte, and
// damaged records read the lenient way the editor always read them.

#include "screeneditor/ElementRecord.h"

#include "platform/GbkText.h"
#include "screeneditor/CVyraDoc.h"
#include "screeneditor/tests/RecordingView.h"
#include "screeneditor/tests/VyraTestFolder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace vyra {
namespace {

// Record lengths count GBK bytes, so fixture texts are converted before they are measured or
// compared: "动态文字" takes 8 bytes in GBK, matching its length field 08, but 12 in UTF-8.
std::string Gbk(const std::string& utf8)
{
    return platform::Utf8ToGbk(utf8).text;
}

// A failed Decode is reported without ending the test. Encode still runs on whatever was read, so
// the caller's comparison also shows which columns differ.
template <typename Record>
std::string RoundTrip(const std::string& text)
{
    Record r;
    EXPECT_TRUE(r.Decode(text)) << text;
    return r.Encode();
}

// Picks the record class from the kind stored in the text itself. A kind with no case falls out of
// the switch into ADD_FAILURE, and the empty string returned then fails the caller's comparison
// too.
std::string RoundTripAny(const std::string& text)
{
    switch (ElementKindOf(text)) {
    case ElementKind::kStaticText:
        return RoundTrip<StaticTextRecord>(text);
    case ElementKind::kDynamicText:
        return RoundTrip<DynamicTextRecord>(text);
    case ElementKind::kDataDisplay:
        return RoundTrip<DataDisplayRecord>(text);
    case ElementKind::kFunctionKey:
        return RoundTrip<FunctionKeyRecord>(text);
    case ElementKind::kLamp:
        return RoundTrip<LampRecord>(text);
    case ElementKind::kBarGraph:
        return RoundTrip<BarGraphRecord>(text);
    case ElementKind::kTrendGraph:
        return RoundTrip<TrendGraphRecord>(text);
    }
    ADD_FAILURE() << "no element kind: " << text;
    return {};
}

// Joins the fields with nothing between them. A record has no separators, so a field given one
// digit too many or too few shifts all the columns after it.
std::string Cat(std::initializer_list<std::string> fields)
{
    std::string out;
    for (const std::string& f : fields)
        out += f;
    return out;
}

// Records of every kind as the editor and the compiler tests write them.
const std::vector<std::string>& Fixtures()
{
    // FieldsOfEveryKind picks its records by index, so new ones belong at the end. Kinds 00 to 04
    // have two records each, at 0-1, 2-3, 4-5, 6-7 and 8-9. Kind 05 is at 10 and kind 06 at 11.
    static const std::vector<std::string> records = {
        Cat({"0", "00", "00a0", "0140", "0", "00", "08", "10", "05", "Hello"}),
        Cat({"1", "00", "0000", "0000", "9", "00", "c2", "01", "0c", Gbk("<i>U0001</i>")}),
        Cat({"0", "01", "0000", "0000", "0", "00", "08", "10", "0", "0005", "02ON", "03OFF", "00", "00", "00",
             "00", "00", "00"}),
        Cat({"1",  "01", "0100", "0288", "0",  "0c", "18", "30",       "3", "0010", "08", Gbk("动态文字"),
             "00", "00", "00",   "00",   "00", "00", "04", Gbk("关闭")}),
        Cat({"0", "02", "0040", "0000", "0", "00", "08", "10",       "1",        "0005",     "1",       "5",
             "2", "0",  "1",    "0",    "1", "0",  "1",  "00000064", "ffffff9c", "00010000", "ffff0000"}),
        Cat({"1", "02", "0000", "0000", "0", "00", "08", "10", "0", "0000", "1", "5", "0000000", "00000000",
             "00000000", "00000000", "00000000"}),
        Cat({"0", "03", "0010", "0008", "0003", "0", "0", "0", "1", "2010", "0", "0", "0001", "2001", "0",
             "01", "2"}),
        Cat({"1", "03", "0000", "0000", "0000", "0", "0", "2", "0", "0000", "3", "1", "0000", "0000", "1",
             "ff", "1"}),
        Cat({"0", "04", "0080", "0014", "0", "0003", "0000", "0001"}),
        Cat({"1", "04", "0000", "0000", "0", "0000", "9999", "0123"}),
        Cat({"0", "05", "0020", "0020", "0020", "0100", "0", "4", "0120", "1", "0", "00000064", "fffffc18"}),
        Cat({"0", "06", "0000", "0000", "0060", "0030", "0", "0", "0001", "2", "1", "00000000", "00000000",
             "0014", "0005"}),
    };
    return records;
}

TEST(ElementRecord, FixturesComeBackByteForByte)
{
    // Equality of the whole text also pins what a field check would miss: lowercase hex such as
    // "c2", leading zeros as in "00a0", and the "00" written for an empty state text.
    for (const std::string& record : Fixtures())
        EXPECT_EQ(RoundTripAny(record), record);
}

// Takes its records from the document's own AddElement and text setters, so a disagreement between
// those and the record classes shows here even when the handwritten fixtures still pass.
TEST(ElementRecord, RecordsOfNewElementsComeBackByteForByte)
{
    testing::VyraFolder folder;
    RecordingView view;
    CVyraDoc doc{folder.folder, &view};
    doc.DecodeDisplayRecord(folder.displays[0]);
    doc.DecodeDeviceRecord(folder.devices[0]);
    doc.FindFirstVariables();
    for (int kind = 0; kind < kElementKinds; ++kind) {
        doc.AddElement(kind, 9.0f * static_cast<float>(kind), 18.0f);
        // Element numbers start at 1, so the count is also the number of the element just added.
        const std::string record = doc.Store().Element(doc.Store().ElementCount());
        EXPECT_EQ(KindNumber(ElementKindOf(record)), kind);
        EXPECT_EQ(RoundTripAny(record), record);
    }
    // Elements were added in kind order, so number 2 is the dynamic text and number 1 the static
    // text. The text setters take no element number, so the current element must be set before
    // each call.
    doc.Store().SetCurrentElement(2);
    // A state text is stored with its length, so filling state 3 moves the columns of states 4 to
    // 7. The round trip below checks that they are still found.
    doc.SetStateText(3, Gbk("第三"));
    doc.Store().SetCurrentElement(1);
    doc.SetStaticText(Gbk("<i>U0002</i>文字"));
    EXPECT_EQ(RoundTripAny(doc.Store().Element(1)), doc.Store().Element(1));
    EXPECT_EQ(RoundTripAny(doc.Store().Element(2)), doc.Store().Element(2));
}

TEST(ElementRecord, FieldsOfEveryKind)
{
    const auto& f = Fixtures();
    StaticTextRecord text;
    // Decoding is asserted rather than expected, since the field checks after it mean nothing if
    // the record was refused.
    ASSERT_TRUE(text.Decode(f[1]));
    EXPECT_TRUE(text.head.selected);
    EXPECT_EQ(text.head.kind, ElementKind::kStaticText);
    // The attribute is a set of bits: 9 is 8 + 1, and those two bits make both Reverse and Vector
    // true.
    EXPECT_EQ(text.font.attribute, 9);
    EXPECT_EQ(text.head.x, 0);
    EXPECT_TRUE(text.font.Reverse());
    EXPECT_TRUE(text.font.Vector());
    EXPECT_EQ(text.font.face, 0);
    EXPECT_EQ(text.font.charWidth, 0xc2);
    EXPECT_EQ(text.font.charHeight, 0x01);
    EXPECT_EQ(text.text, Gbk("<i>U0001</i>"));

    DynamicTextRecord states;
    ASSERT_TRUE(states.Decode(f[3]));
    EXPECT_EQ(states.head.x, 0x0100);
    EXPECT_EQ(states.head.y, 0x0288);
    EXPECT_EQ(states.variable.position, 3);
    EXPECT_EQ(states.variable.address, 0x10);
    EXPECT_EQ(states.states[0], Gbk("动态文字"));
    // The last of eight states is reached by stepping over six empty ones, each a bare "00"
    // length.
    EXPECT_EQ(states.states[7], Gbk("关闭"));
    // The fixed part takes 1+2+4+4+1+2+2+2+1+4 = 23 columns. State 0 adds its 2-digit length and 8
    // bytes of text, so state 1 starts at column 33.
    EXPECT_EQ(DynamicTextRecord::StateColumn(f[3], 1), 23u + 2u + 8u);

    DataDisplayRecord data;
    ASSERT_TRUE(data.Decode(f[4]));
    EXPECT_EQ(data.variable.position, 1);
    EXPECT_EQ(data.variable.address, 5);
    EXPECT_EQ(data.count, 1);
    EXPECT_EQ(data.digits, 5);
    EXPECT_EQ(data.decimals, 2);
    EXPECT_EQ(data.radix, 0);
    EXPECT_TRUE(data.signedValue);
    EXPECT_FALSE(data.settable);
    EXPECT_TRUE(data.password);
    EXPECT_FALSE(data.limits);
    EXPECT_EQ(data.mode, 1);
    EXPECT_EQ(data.inputUpper, 100);
    // Limits and scales are 32-bit two's complement in 8 hex digits: ffffff9c is -100 and ffff0000
    // is -0x10000.
    EXPECT_EQ(data.inputLower, -100);
    EXPECT_EQ(data.scaleUpper, 0x10000);
    EXPECT_EQ(data.scaleLower, -0x10000);

    FunctionKeyRecord key;
    ASSERT_TRUE(key.Decode(f[6]));
    EXPECT_EQ(key.key, 3);
    EXPECT_FALSE(key.invisible);
    EXPECT_FALSE(key.password);
    EXPECT_EQ(key.function, 0);
    EXPECT_EQ(key.coil.position, 1);
    EXPECT_EQ(key.coil.address, 0x2010);
    EXPECT_EQ(key.coilAction, 0);
    EXPECT_EQ(key.reg.position, 0);
    EXPECT_EQ(key.reg.address, 0x0001);
    EXPECT_EQ(key.value, 0x2001);
    EXPECT_EQ(key.jumpTarget, 0);
    EXPECT_EQ(key.jumpScreen, 1);
    EXPECT_EQ(key.recipeDirection, 2);

    LampRecord lamp;
    ASSERT_TRUE(lamp.Decode(f[9]));
    // Lamp styles stay as four characters, which keeps the leading zero of "0123". Their numbers
    // are decimal, unlike the hex fields around them: "9999" gives 9999, not 0x9999.
    EXPECT_EQ(lamp.offStyle, "9999");
    EXPECT_EQ(lamp.onStyle, "0123");
    EXPECT_EQ(lamp.OffStyleNumber(), 9999);
    EXPECT_EQ(lamp.OnStyleNumber(), 123);

    BarGraphRecord bar;
    ASSERT_TRUE(bar.Decode(f[10]));
    EXPECT_EQ(bar.width, 0x20);
    EXPECT_EQ(bar.height, 0x100);
    EXPECT_EQ(bar.direction, 0);
    EXPECT_EQ(bar.variable.position, 4);
    EXPECT_EQ(bar.variable.address, 0x0120);
    EXPECT_EQ(bar.count, 1);
    EXPECT_FALSE(bar.signedValue);
    EXPECT_EQ(bar.fullScale, 100);
    // The scales are signed whatever the signedValue flag says: it is 0 here, yet fffffc18 reads
    // as -1000.
    EXPECT_EQ(bar.zeroScale, -1000);

    TrendGraphRecord trend;
    ASSERT_TRUE(trend.Decode(f[11]));
    // A trend graph keeps the fields it shares with a bar graph in its graph member, whose head
    // still carries the trend graph's own kind.
    EXPECT_EQ(trend.graph.head.kind, ElementKind::kTrendGraph);
    EXPECT_EQ(trend.graph.width, 0x60);
    EXPECT_EQ(trend.samples, 0x14);
    EXPECT_EQ(trend.interval, 5);
}

TEST(ElementRecord, DamagedRecordsReadLikeTheEditorReadsThem)
{
    struct Case {
        const char* name;
        std::string record;
    };
    // The length field announces 0a, ten bytes, but three follow.
    const std::string textCut = Cat({"0", "00", "0000", "0000", "0", "00", "08", "10", "0a", "abc"});
    // Two faults in one record: a letter in the variable's address, and an upper input limit of
    // two digits where the field has eight, with nothing after it.
    const std::string letters = Cat({"0", "02", "0000", "0000", "0", "00", "08", "10", "1", "x000",
                                     "1", "5",  "2",    "0",    "1", "0",  "0",  "0",  "0", "64"});
    const Case cases[] = {
        {"empty", ""},
        {"head only", "0000010002"},
        {"text longer than the record", textCut},
        {"letters in a number", letters},
        {"lamp style not digits", Cat({"0", "04", "0000", "0000", "0", "0000", "00ab", "0001"})},
    };
    for (const Case& c : cases) {
        // Fresh records for each case, so no field decoded earlier can influence the result.
        StaticTextRecord text;
        DataDisplayRecord data;
        LampRecord lamp;
        switch (ElementKindOf(c.record)) {
        case ElementKind::kStaticText:
            EXPECT_FALSE(text.Decode(c.record)) << c.name;
            break;
        case ElementKind::kDataDisplay:
            EXPECT_FALSE(data.Decode(c.record)) << c.name;
            break;
        default:
            EXPECT_FALSE(lamp.Decode(c.record)) << c.name;
            break;
        }
    }

    StaticTextRecord cut;
    // The false result is already checked above. What matters here is that Decode keeps the fields
    // it could read.
    cut.Decode(textCut);
    EXPECT_EQ(cut.text, "abc") << "the text is what the record still holds";
    EXPECT_EQ(cut.font.charHeight, 16);
    DataDisplayRecord data;
    ASSERT_FALSE(data.Decode(letters));
    EXPECT_EQ(data.variable.address, 0) << "'x' reads as 0";
    EXPECT_EQ(data.digits, 5);
    EXPECT_EQ(data.decimals, 2);
    EXPECT_EQ(data.inputUpper, 0x64) << "a short last field reads its digits";
    // The record ends before this field, so it reads as 0.
    EXPECT_EQ(data.inputLower, 0);
    ElementHead none;
    none.Decode("");
    EXPECT_FALSE(none.selected);
    EXPECT_EQ(none.x, 0);
}

TEST(ElementRecord, ValuesOutsideTheirFieldsAreProgrammingErrors)
{
    StaticTextRecord text;
    // Coordinates have four hex digits, so 0xffff is the largest that fits. Encode throws rather
    // than write a fifth digit, which would shift the rest of the record.
    text.head.x = 0x10000;
    EXPECT_THROW(text.Encode(), std::out_of_range);
    // Put back in range, so that the next throw can come from the text length alone.
    text.head.x = 0;
    // The length has two hex digits and can say at most 255 bytes.
    text.text = std::string(256, 'a');
    EXPECT_THROW(text.Encode(), std::out_of_range);
    FunctionKeyRecord key;
    key.jumpScreen = -1;
    EXPECT_THROW(key.Encode(), std::out_of_range);
    LampRecord lamp;
    // A style must fill its four columns. Two characters would pull the following columns forward.
    lamp.onStyle = "12";
    EXPECT_THROW(lamp.Encode(), std::out_of_range);
    // States are numbered 0 to 7, so 8 is refused even when there is no record to search.
    EXPECT_THROW(DynamicTextRecord::StateColumn("", 8), std::out_of_range);
}

} // namespace
} // namespace vyra
