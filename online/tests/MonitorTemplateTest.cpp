// Device templates in "relate/PLC<type>.md": the bytes of a saved file
// worked out by hand, the other templates kept from the file, loading with
// completed rows, and foreign, short, over-long and failed files.

#include "online/tests/MonitorFixture.h"

#include "platform/AtomicFileWriter.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include "testsupport/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <vector>

namespace online::testing {
namespace {

using namespace model::testdb;
using Bytes = std::vector<std::uint8_t>;

// 已将当前监控软元件保存到模板3#。
const std::string kSaved3 = "\xd2\xd1\xbd\xab\xb5\xb1\xc7\xb0\xbc\xe0\xbf\xd8\xc8\xed\xd4\xaa\xbc\xfe\xb1\xa3"
                            "\xb4\xe6\xb5\xbd\xc4\xa3\xb0\xe5"
                            "3#\xa1\xa3";
// 保存监控软元件模板失败。
const std::string kFailed =
    "\xb1\xa3\xb4\xe6\xbc\xe0\xbf\xd8\xc8\xed\xd4\xaa\xbc\xfe\xc4\xa3\xb0\xe5\xca\xa7\xb0\xdc\xa1\xa3";

// Ten characters of text, then six zeros. With these 16 bytes a file of eight empty templates
// takes 16 + 8 x 17 = 152 bytes.
const Bytes kSignature = {'L', 'X', ' ', 'M', 'D', ' ', 'F', 'I', 'L', 'E', 0, 0, 0, 0, 0, 0};

// A template record: 16 reserved bytes, the count, the entries.
Bytes Record(std::uint8_t count, const Bytes& entries = {})
{
    Bytes r(16, 0);
    // The count is written as given and not compared with the entries, so a test can announce two
    // entries and supply one.
    r.push_back(count);
    r.insert(r.end(), entries.begin(), entries.end());
    return r;
}

// Six bytes, the two numbers least significant byte first: number 100, width 2 and mode 3 end the
// entry as 64 00 02 03 in hex. The file holds the element's code, while a row holds the index that
// Elem() gives for it.
Bytes Entry(std::uint16_t code, std::uint16_t number, std::uint8_t width, std::uint8_t mode)
{
    Bytes entry;
    platform::ByteWriter out(entry);
    out.U16LE(code);
    out.U16LE(number);
    out.U8(width);
    out.U8(mode);
    return entry;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// The tests put rows or a file in place, run the engine's save or load, and compare bytes or rows.
// The expected bytes come from Record and Entry and not from the engine, so a mistake shared by
// its reader and its writer still shows.
class MonitorTemplates : public MonitorTest {
protected:
    std::string Path() const { return folder.Path() + "relate/PLC10.md"; }
    Bytes ReadFile() const
    {
        Bytes b;
        // ASSERT_TRUE needs a function returning void. After a failed read the caller therefore
        // goes on and compares whatever b holds.
        EXPECT_TRUE(platform::ReadWholeFile(Path(), b));
        return b;
    }
    void WriteFile(const Bytes& b) const { ASSERT_TRUE(platform::WriteFileAtomically(Path(), b)); }

    void AddRow(std::uint16_t code, std::uint16_t number, std::uint8_t width, std::uint8_t mode)
    {
        const std::uint8_t k = engine->GetRowCount();
        // The row past the end is filled first and counted afterwards, so Row(k) is used while the
        // count is still k.
        DeviceRow& row = engine->Row(k);
        row.elemIndex = Elem(code);
        row.number = number;
        row.width = width;
        row.displayMode = mode;
        engine->SetRowCount(static_cast<std::uint8_t>(k + 1));
    }
};

TEST_F(MonitorTemplates, SavingIntoAFreshFileWritesEveryTemplate)
{
    AddRow(eD, 100, RowWidth::k16, DisplayMode::kHex);
    AddRow(eX, 7, RowWidth::kBit, DisplayMode::kBitPattern);
    // The argument counts from 0 and the message from 1: SaveTemplate(2) fills the third record
    // and reports 3#.
    engine->SaveTemplate(2);
    EXPECT_EQ(engine->TemplatePath(), Path());
    // Width and mode are stored as their numeric values: k16 as 2 and kHex as 3, kBit and
    // kBitPattern as 0. The six templates before and after that hold nothing still get their 17
    // bytes, which keeps the third record in its place.
    const Bytes expected = Concat({kSignature, Record(0), Record(0),
                                   Record(2, Concat({Entry(eD, 100, 2, 3), Entry(eX, 7, 0, 0)})), Record(0),
                                   Record(0), Record(0), Record(0), Record(0)});
    EXPECT_EQ(expected.size(), 152u + 6u * 2u);
    EXPECT_EQ(ReadFile(), expected);
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{kSaved3});
}

TEST_F(MonitorTemplates, SavingKeepsTheOtherTemplatesOfTheFile)
{
    WriteFile(Concat({kSignature, Record(1, Entry(eY, 3, 0, 0)), Record(0), Record(0), Record(0), Record(0),
                      Record(0), Record(0), Record(1, Entry(eSD, 10, 3, 2))}));
    AddRow(eD, 1, RowWidth::k32, DisplayMode::kReal);
    // No load comes before this, so the records of 1# and 8# survive only if the save itself takes
    // them from the file before writing.
    engine->SaveTemplate(1);
    EXPECT_EQ(ReadFile(),
              Concat({kSignature, Record(1, Entry(eY, 3, 0, 0)), Record(1, Entry(eD, 1, 3, 4)), Record(0),
                      Record(0), Record(0), Record(0), Record(0), Record(1, Entry(eSD, 10, 3, 2))}));
}

TEST_F(MonitorTemplates, LoadingCompletesTheRows)
{
    doc.AddLine("LD X0");
    doc.AddLine("OUT T5 K100");
    // The assertion makes sure the comment was really stored; otherwise the check for "oven" below
    // would fail for the wrong reason.
    ASSERT_NE(doc.comments.SetComment({"T", 5, 2}, "oven"), model::CCommentTable::kUnchanged);
    // The file ends after the first of its eight records, which is enough to load template 0.
    WriteFile(Concat(
        {kSignature, Record(3, Concat({Entry(eTw, 5, 2, 2), Entry(eD, 8, 3, 3), Entry(eCb, 2, 0, 0)}))}));
    engine->LoadTemplate(0);
    ASSERT_EQ(engine->GetRowCount(), 3);
    const DeviceRow& timer = engine->Row(0);
    EXPECT_EQ(timer.deviceText, "T5");
    EXPECT_EQ(timer.elemIndex, Elem(eTw));
    // The entry names only the timer's value. The bit element shown as contact and coil is added
    // on loading, under the same number 5.
    EXPECT_EQ(timer.contactElem, Elem(eTb));
    EXPECT_EQ(timer.coilElem, Elem(eTb));
    EXPECT_EQ(timer.contactNumber, 5);
    // Taken from the ladder line OUT T5 K100. The program has no such line for C2, so the counter
    // below gets no set value.
    EXPECT_TRUE(timer.hasSetValue);
    EXPECT_EQ(timer.setValue, 100);
    EXPECT_EQ(timer.comment, "oven");
    const DeviceRow& d = engine->Row(1);
    EXPECT_EQ(d.deviceText, "D8");
    EXPECT_EQ(d.width, RowWidth::k32);
    EXPECT_EQ(d.displayMode, DisplayMode::kHex);
    EXPECT_EQ(d.contactElem, kNone);
    EXPECT_FALSE(d.hasSetValue);
    // A counter contact becomes the counter's value with its contact and coil.
    const DeviceRow& counter = engine->Row(2);
    EXPECT_EQ(counter.elemIndex, Elem(eCw));
    EXPECT_EQ(counter.contactElem, Elem(eCb));
    EXPECT_FALSE(counter.hasSetValue);
}

TEST_F(MonitorTemplates, UnknownElementCodesAreLeftOut)
{
    WriteFile(Concat(
        {kSignature, Record(3, Concat({Entry(eD, 1, 2, 2), Entry(999, 1, 2, 2), Entry(eD, 2, 2, 2)}))}));
    engine->LoadTemplate(0);
    // The entry with code 999 takes up no row: D2, third in the file, becomes row 1.
    ASSERT_EQ(engine->GetRowCount(), 2);
    EXPECT_EQ(engine->Row(0).deviceText, "D1");
    EXPECT_EQ(engine->Row(1).deviceText, "D2");
}

TEST_F(MonitorTemplates, SignatureIsTheTextBeforeTheFirstNul)
{
    Bytes junkAfterNul = kSignature;
    // Byte 12 lies behind the text, which ends at the zero in byte 10, so the file is still
    // accepted.
    junkAfterNul[12] = 'x';
    WriteFile(Concat({junkAfterNul, Record(1, Entry(eD, 4, 2, 2))}));
    engine->LoadTemplate(0);
    EXPECT_EQ(engine->GetRowCount(), 1);

    // The first signature has no zero in its 16 bytes, so its text runs on past the expected ten
    // characters; the second differs in the tenth.
    for (const Bytes& foreign :
         {Bytes{'L', 'X', ' ', 'M', 'D', ' ', 'F', 'I', 'L', 'E', 'S', 'S', 'S', 'S', 'S', 'S'},
          Bytes{'L', 'X', ' ', 'M', 'D', ' ', 'F', 'I', 'L', 'X', 0, 0, 0, 0, 0, 0}}) {
        WriteFile(Concat({foreign, Record(2, Concat({Entry(eD, 5, 2, 2), Entry(eD, 6, 2, 2)}))}));
        engine->LoadTemplate(0);
        // The load still fills the rows, but from the template held since the first file: one row,
        // D4, and not the two of the foreign file.
        EXPECT_EQ(engine->GetRowCount(), 1) << "a foreign file leaves the templates held as they were";
        EXPECT_EQ(engine->Row(0).deviceText, "D4");
    }
}

TEST_F(MonitorTemplates, AShortFileKeepsTheTemplatesItCannotGiveWhole)
{
    engine->ReadTemplateFile(Path()); // no file: nothing changes
    EXPECT_EQ(engine->Template(0).count, 0);
    WriteFile(Concat({kSignature, Record(1, Entry(eD, 1, 2, 2)), Record(1, Entry(eD, 2, 2, 2))}));
    engine->ReadTemplateFile(Path());
    // Template 2# is cut inside its entry now: 1# is read again, 2# kept.
    Bytes cut = Concat({kSignature, Record(1, Entry(eD, 11, 2, 2)), Record(2, Entry(eD, 12, 2, 2))});
    // The second record announces two entries, 12 bytes, and the file ends after 6 of them.
    WriteFile(cut);
    engine->ReadTemplateFile(Path());
    EXPECT_EQ(engine->Template(0).entries[0].number, 11);
    // Not even the entry that could be read is taken over: the number stays 2 and does not become
    // 12.
    EXPECT_EQ(engine->Template(1).count, 1);
    EXPECT_EQ(engine->Template(1).entries[0].number, 2);
}

TEST_F(MonitorTemplates, EntriesBeyond48AreSkipped)
{
    Bytes many;
    for (std::uint16_t k = 0; k < 50; ++k) {
        // The number equals the position, so row 47 must show 47 if the first 48 entries are the
        // ones kept.
        const Bytes e = Entry(eD, k, 2, 2);
        many.insert(many.end(), e.begin(), e.end());
    }
    // The 50 entries take 300 bytes. The last 12 must be read past as well, or the next record
    // would start inside them.
    WriteFile(Concat({kSignature, Record(50, many), Record(1, Entry(eSD, 7, 2, 2))}));
    engine->LoadTemplate(0);
    EXPECT_EQ(engine->GetRowCount(), 48);
    EXPECT_EQ(engine->Row(47).number, 47);
    engine->LoadTemplate(1);
    ASSERT_EQ(engine->GetRowCount(), 1) << "the next template is read after the skipped entries";
    EXPECT_EQ(engine->Row(0).deviceText, "SD7");
}

TEST_F(MonitorTemplates, EmptyTemplateLoadsAsNoRows)
{
    // A row is present beforehand, so a count of 0 shows that loading replaced it.
    AddRow(eD, 1, 2, 2);
    WriteFile(Concat({kSignature, Record(0), Record(1, Entry(eD, 1, 2, 2))}));
    engine->LoadTemplate(0);
    EXPECT_EQ(engine->GetRowCount(), 0);
}

TEST_F(MonitorTemplates, AFailedSaveKeepsTheOldFile)
{
    const Bytes old = Concat({kSignature, Record(1, Entry(eY, 3, 0, 0)), Record(0), Record(0), Record(0),
                              Record(0), Record(0), Record(0), Record(0)});
    WriteFile(old);
    for (int k = 0; k < 10; ++k) {
        AddRow(eD, static_cast<std::uint16_t>(k), 2, 2);
    }
    // Files may not grow beyond the old file's size: the new one cannot be
    // written (even by the superuser).
    {
        // The old file has 152 + 6 = 158 bytes; with ten entries in the first template the new one
        // would need 152 + 60 = 212. The limit ends with this block.
        const testsupport::FileSizeLimit limit(old.size());
        engine->SaveTemplate(0);
    }

    EXPECT_EQ(ReadFile(), old);
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{kFailed});
    EXPECT_EQ(engine->GetRowCount(), 10) << "the rows are unchanged";
}

TEST_F(MonitorTemplates, NoMessageWithoutAMainWindow)
{
    ui.mainWindow = false;
    // 7 is the last valid template. The file is written as usual and only the message is left out.
    engine->SaveTemplate(7);
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(ReadFile().size(), 152u);
    EXPECT_THROW(engine->SaveTemplate(8), std::out_of_range);
}

} // namespace
} // namespace online::testing
