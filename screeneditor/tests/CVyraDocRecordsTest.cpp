// Element and screen-header edits through typed records: an edit that
// changes one field gives the bytes a write of that field gives, an edit
// that changes nothing leaves the record and the project's changed state
// alone, and a record the editor did not write keeps its bytes until the
// user changes that element, which then alone is written anew.

#include "screeneditor/CVyraDoc.h"

#include "screeneditor/RecordText.h"

#include "screeneditor/tests/RecordingView.h"
#include "screeneditor/tests/VyraTestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace vyra {
namespace {

// Joins the fields with nothing between them, so a record is written here field by field and its
// column boundaries stay readable.
std::string Cat(std::initializer_list<std::string> fields)
{
    std::string out;
    for (const std::string& f : fields)
        out += f;
    return out;
}

// Member order matters: the document is built from the folder and the view's address, and store is
// a reference into the document. On destruction the document therefore goes before the view it
// points to.
struct Project {
    testing::VyraFolder folder;
    RecordingView view;
    CVyraDoc doc{folder.folder, &view};
    CScreenStore& store = doc.Store();

    Project()
    {
        doc.DecodeDisplayRecord(folder.displays[0]);
        doc.DecodeDeviceRecord(folder.devices[0]);
        doc.FindFirstVariables();
        store.SetDeviceName("PLC1");
    }
    // The current screen holds exactly these records, the project unchanged.
    void Elements(const std::vector<std::string>& records)
    {
        // The store counts elements from 1, so records[0] becomes element 1.
        for (std::size_t i = 0; i < records.size(); ++i)
            store.Element(static_cast<int>(i) + 1) = records[i];
        store.SetElementCount(static_cast<int>(records.size()));
        store.SetCurrentElement(1);
        // The commit hands the working elements to the project before it is saved. The pending
        // flag is cleared separately, last, so that both flags start false and a later true can
        // only come from the edit under test.
        doc.CommitCurrentScreen();
        EXPECT_TRUE(testing::SaveAsUnmodified(doc, folder.folder));
        store.SetChangePending(false);
    }
};

// Records the editor writes.
const std::string kStatic = Cat({"0", "00", "0010", "0008", "0", "00", "08", "10", "02", "hi"});
const std::string kLamp = Cat({"0", "04", "0020", "0020", "0", "0003", "0000", "0001"});
// Limits are signed 32-bit values written as eight hex digits in two's complement: ffffff9c is
// -100.
const std::string kData =
    Cat({"0", "02", "0040", "0000", "0", "00", "08", "10",       "1",        "0005",     "1",       "5",
         "2", "0",  "1",    "0",    "1", "0",  "1",  "00000064", "ffffff9c", "00010000", "ffff0000"});
const std::string kKey = Cat({"0", "03", "0010", "0008", "0003", "0", "0", "0", "1", "0010", "0", "0", "0001",
                              "2001", "0", "01", "2"});
const std::string kTrend = Cat({"0", "06", "0000", "0000", "0060", "0030", "0", "0", "0001", "2", "1",
                                "00000000", "00000000", "0014", "0005"});

// The expected bytes are made without the typed records, by overwriting one field in the text. A
// field that the decode and encode round trip loses or shifts therefore shows up as a difference
// elsewhere in the record.
TEST(CVyraDocRecords, AnEditOfOneFieldGivesTheBytesOfThatFieldWritten)
{
    struct Case {
        const char* name;
        std::string record;
        std::size_t column;
        std::string digits;
        std::function<bool(CVyraDoc&)> edit;
    };
    // Columns count from 0 and are the sum of the field widths before them. For the lamp's on
    // style that is 1+2+4+4+1+4+4 = 20. The digits must be as wide as the field, and for a
    // negative number they are its two's complement: -1000 is fffffc18.
    const Case cases[] = {
        {"x of a static text", kStatic, 3, "00a4",
         [](CVyraDoc& d) {
             return d.EditCurrentElement<StaticTextRecord>([](auto& r) { r.head.x = 0xa4; });
         }},
        {"y of any kind", kLamp, 7, "0028",
         [](CVyraDoc& d) { return d.EditAnyElement(1, [](AnyElementRecord& r) { HeadOf(r).y = 0x28; }); }},
        {"character height", kStatic, 16, "18",
         [](CVyraDoc& d) {
             return d.EditAnyElement(1, [](AnyElementRecord& r) { FontOf(r)->charHeight = 0x18; });
         }},
        {"input lower limit", kData, 40, "fffffc18",
         [](CVyraDoc& d) {
             return d.EditCurrentElement<DataDisplayRecord>([](auto& r) { r.inputLower = -1000; });
         }},
        {"key function", kKey, 17, "2",
         [](CVyraDoc& d) {
             return d.EditCurrentElement<FunctionKeyRecord>([](auto& r) { r.function = 2; });
         }},
        {"lamp on style", kLamp, 20, "0007",
         [](CVyraDoc& d) { return d.EditCurrentElement<LampRecord>([](auto& r) { r.onStyle = "0007"; }); }},
        {"trend samples", kTrend, 43, "005e",
         [](CVyraDoc& d) {
             return d.EditCurrentElement<TrendGraphRecord>([](auto& r) { r.samples = 0x5e; });
         }},
    };
    for (const Case& c : cases) {
        Project p;
        // The second record is there to show that an edit of element 1 leaves its neighbour alone.
        p.Elements({c.record, kStatic});
        std::string expected = c.record;
        PutField(expected, c.column, c.digits);
        EXPECT_TRUE(c.edit(p.doc)) << c.name;
        EXPECT_EQ(p.store.Element(1), expected) << c.name;
        EXPECT_EQ(p.store.Element(2), kStatic) << c.name;
        EXPECT_TRUE(p.doc.Modified()) << c.name;
        EXPECT_TRUE(p.store.ChangePending()) << c.name;
    }
}

// The four refused edits come first and are checked together: one that sets the value already
// held, one for the wrong kind, and one each for an index above and below the valid range 1 to 2.
TEST(CVyraDocRecords, EditsThatChangeNothingOrMissTheirKindStoreNothing)
{
    Project p;
    p.Elements({kStatic, kLamp});
    EXPECT_FALSE(p.doc.EditCurrentElement<StaticTextRecord>([](auto& r) { r.text = "hi"; }));
    EXPECT_FALSE(p.doc.EditCurrentElement<LampRecord>([](auto& r) { r.head.x = 0; }))
        << "the current element is a static text";
    EXPECT_FALSE(p.doc.EditElement<LampRecord>(3, [](auto& r) { r.head.x = 0; })) << "no third element";
    EXPECT_FALSE(p.doc.EditAnyElement(0, [](AnyElementRecord& r) { HeadOf(r).x = 0; }));
    EXPECT_EQ(p.store.Element(1), kStatic);
    EXPECT_EQ(p.store.Element(2), kLamp);
    EXPECT_FALSE(p.doc.Modified());
    EXPECT_FALSE(p.store.ChangePending());

    EXPECT_FALSE(p.doc.ElementAs<LampRecord>(1).has_value());
    // An assertion, not an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(p.doc.ElementAs<LampRecord>(2).has_value());
    EXPECT_EQ(p.doc.ElementAs<LampRecord>(2)->onStyle, "0001");
    // Written straight into the store, since the typed edits have no record type for kind 0f. Such
    // a record cannot be decoded, so an edit must refuse it and leave its bytes as they are.
    p.store.Element(2) = Cat({"0", "0f", "0000", "0000"});
    EXPECT_FALSE(p.doc.ElementRecordAt(2).has_value()) << "a kind outside the seven";
    EXPECT_FALSE(p.doc.EditAnyElement(2, [](AnyElementRecord& r) { HeadOf(r).x = 4; }));
    EXPECT_EQ(p.store.Element(2), Cat({"0", "0f", "0000", "0000"}));
}

// Header edits follow the same rule as element edits for Modified, but not for the pending change.
TEST(CVyraDocRecords, ScreenHeaderEditsMarkTheProjectModified)
{
    Project p;
    p.Elements({kStatic});
    // A copy taken before the edits, from which the expected header is built.
    const std::string before = p.store.Header();
    // A new screen's up screen is already 1, so this sets what is there.
    EXPECT_FALSE(p.doc.EditScreenHeader([](ScreenHeader& h) { h.upScreen = 1; }));
    EXPECT_FALSE(p.doc.Modified());
    // The down screen is two hex digits at column 2, after the two of the up screen.
    EXPECT_TRUE(p.doc.EditScreenHeader([](ScreenHeader& h) { h.downScreen = 0x40; }));
    std::string expected = before;
    PutField(expected, 2, "40");
    EXPECT_EQ(p.store.Header(), expected);
    EXPECT_TRUE(p.doc.Modified());
    EXPECT_FALSE(p.store.ChangePending()) << "the undo ring keeps elements only";
    EXPECT_EQ(p.doc.CurrentScreenHeader().elementCount, 1);
}

TEST(CVyraDocRecords, RecordsTheEditorDidNotWriteKeepTheirBytesUntilTheirElementChanges)
{
    struct Case {
        const char* name;
        std::string foreign;
        std::string normalisedAtY18; // the record with y 0x18, in the editor's form
    };
    // Each foreign record decodes to valid fields but would be encoded differently: hex digits
    // come out in lower case, a flag digit of 2 reads as off and is written as 0, and bytes after
    // the last field are dropped. Apart from that only y differs, 0010 becoming 0018.
    const Case cases[] = {
        {"upper-case digits",
         Cat({"0", "02", "00A0", "0010", "0", "00", "08", "10",       "1",        "00FF",     "1",       "5",
              "0", "0",  "0",    "1",    "0", "0",  "0",  "0000000A", "00000000", "FFFFFFFF", "00000000"}),
         Cat({"0", "02", "00a0", "0018", "0", "00", "08", "10",       "1",        "00ff",     "1",       "5",
              "0", "0",  "0",    "1",    "0", "0",  "0",  "0000000a", "00000000", "ffffffff", "00000000"})},
        {"a flag digit past 1",
         Cat({"0", "03", "0030", "0010", "0003", "2", "1", "0", "1", "0010", "0", "0", "0000", "0000", "0",
              "01", "0"}),
         Cat({"0", "03", "0030", "0018", "0003", "0", "1", "0", "1", "0010", "0", "0", "0000", "0000", "0",
              "01", "0"})},
        {"bytes past the last field", Cat({"0", "04", "0040", "0010", "0", "0005", "0000", "0001", "tail"}),
         Cat({"0", "04", "0040", "0018", "0", "0005", "0000", "0001"})},
    };
    for (const Case& c : cases) {
        Project p;
        // The foreign record stands between two that the editor writes, so a rewrite that spreads
        // in either direction is noticed.
        p.Elements({kStatic, c.foreign, kLamp});

        // Other elements edited, the foreign one edited to what it holds.
        EXPECT_TRUE(p.doc.EditAnyElement(1, [](AnyElementRecord& r) { HeadOf(r).x = 0x20; })) << c.name;
        EXPECT_TRUE(p.doc.EditAnyElement(3, [](AnyElementRecord& r) { HeadOf(r).x = 0x24; })) << c.name;
        // The y is already 0x10. Encoding the record again would still change its bytes, so
        // whether an edit changed something has to be judged by the field values and not by
        // comparing the new text with the old.
        EXPECT_FALSE(p.doc.EditAnyElement(2, [](AnyElementRecord& r) { HeadOf(r).y = 0x10; })) << c.name;
        EXPECT_EQ(p.store.Element(2), c.foreign) << c.name;

        // Saved and opened again.
        p.doc.CommitCurrentScreen();
        // The document opened below reads this file, so the case cannot go on if the write fails.
        ASSERT_TRUE(p.doc.WriteProjectTo(p.folder.temp.File("p.vyra"))) << c.name;
        RecordingView view;
        CVyraDoc reopened(p.folder.folder, &view);
        ASSERT_TRUE(reopened.OpenProjectPath(p.doc.ProjectPath())) << c.name;
        // Text counts screens from 0 but elements from 1: this is the second element of the first
        // screen.
        EXPECT_EQ(reopened.Store().Text(0, 2), c.foreign) << c.name;

        // The user changes it: that record alone is written anew.
        const std::string first = reopened.Store().Text(0, 1);
        const std::string third = reopened.Store().Text(0, 3);
        EXPECT_TRUE(reopened.EditAnyElement(2, [](AnyElementRecord& r) { HeadOf(r).y = 0x18; })) << c.name;
        // No commit is needed in between: Text already gives the edited element of the current
        // screen.
        EXPECT_EQ(reopened.Store().Text(0, 2), c.normalisedAtY18) << c.name;
        EXPECT_EQ(reopened.Store().Text(0, 1), first) << c.name;
        EXPECT_EQ(reopened.Store().Text(0, 3), third) << c.name;
    }
}

} // namespace
} // namespace vyra
