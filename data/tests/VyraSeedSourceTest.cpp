// The screen editor's seed source: sources that break a rule of the
// editor's records are refused (the build step writes nothing), and the
// library files built into the program folder decode with the editor's
// codecs and encode again byte for byte.

#include "data/VyraSeedSource.h"

#include "screeneditor/ArchiveReader.h"
#include "screeneditor/ArchiveWriter.h"
#include "screeneditor/CScreenStore.h"
#include "screeneditor/DeviceRecord.h"
#include "screeneditor/RecordListFile.h"
#include "screeneditor/StyleLibrary.h"

#include "platform/ByteReader.h"
#include "platform/GbkText.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace data {
namespace {

// The tests below break this source by replacing exact pieces of it, spaces and line ends
// included. A change here must keep those pieces, and where a piece occurs twice the first one is
// the one replaced.
const char* const kSmall = R"(style key desc="up"
  #.
  ##
end
style key
  ###
end
display name="D" ratio=0 width=192 height=64 spacing=4 start=0 end=0x3fff
key name="∧" style=0 system=1
key name="∨" style=1 system=1
device name="P" kind=0
bit name=M start=0 end=99 code=0x1000
byte name=D start=0 end=99 code=0x2000 size=2 min=-32768 max=32767 multi=1
)";

// Changes the first occurrence only. A piece that is not found is recorded as a failure and the
// text comes back unchanged, so a case cannot quietly test the intact source after an edit to it.
// The second test of the position keeps replace from throwing on npos.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Reads the authored seed from the source folder, not a built file.
std::string Shipped()
{
    std::vector<std::uint8_t> raw;
    EXPECT_TRUE(platform::ReadWholeFile(LADIX_TEST_SOURCE_DIR "/Vyra.seed", raw));
    return std::string(raw.begin(), raw.end());
}

// The file name is added to the failure message because several tests' worth of library files come
// through here.
std::vector<std::uint8_t> Built(const std::string& name)
{
    std::vector<std::uint8_t> raw;
    EXPECT_TRUE(platform::ReadWholeFile(std::string(LADIX_PROGRAM_DIR) + "/" + name, raw)) << name;
    return raw;
}

// Guards the refusal tests: if the small source were itself inconsistent, the broken variants
// would be refused for the wrong reason.
TEST(VyraSeedSource, SmallAndShippedSourcesAreConsistent)
{
    for (const std::string& text : {std::string(kSmall), Shipped()}) {
        VyraSeedSource source;
        std::string error;
        EXPECT_TRUE(source.Parse(text, error)) << error;
        EXPECT_TRUE(source.Check(error)) << error;
    }
    VyraSeedSource small;
    std::string error;
    ASSERT_TRUE(small.Parse(kSmall, error));
    // Index 1 holds the styles declared with "style key", in source order, so [0] is the two-row
    // picture at the top of the small source.
    const auto& picture = small.Styles()[1][0].picture;
    EXPECT_EQ(picture.width, 2);
    // Rows are stored bottom first, padded to four bytes, with the leftmost dot in the highest
    // bit. The lower row "##" gives 0xC0 and comes first; the upper row "#." gives 0x80 and starts
    // at byte 4.
    EXPECT_EQ(picture.dots, (std::vector<std::uint8_t>{0xC0, 0, 0, 0, 0x80, 0, 0, 0}));
    EXPECT_EQ(small.Styles()[1][0].description, "up");
}

// Each case starts from the small source and makes one change or addition, so a refusal can be
// traced to that one rule.
TEST(VyraSeedSource, BrokenSourcesAreRefused)
{
    struct Case {
        const char* name;
        std::string text;
    };
    const std::string s = kSmall;
    // Some values are chosen for their bits or sizes. Code 0x0040 shares a bit with addresses such
    // as 99, which is 0x63. Limits of -32768 to 32767 need two bytes, so size=1 cannot hold them.
    // Making the only bit variable read-only leaves no writable one, and style=2 is past the two
    // key styles, which count from 0.
    const Case cases[] = {
        {"no down key", Replace(s, "key name=\"∨\"", "key name=\"v\"")},
        {"a missing key style", Replace(s, "style=1 system=1", "style=2 system=1")},
        {"code shares a bit with an address", Replace(s, "code=0x1000", "code=0x0040")},
        {"multi-select without the full range", Replace(s, "min=-32768", "min=-5")},
        {"multi-select of one address",
         Replace(s, "start=0 end=99 code=0x2000", "start=5 end=5 code=0x2000")},
        {"limits past the size", Replace(s, "size=2", "size=1")},
        {"no writable bit variable", Replace(s, "code=0x1000", "code=0x1000 readonly=1")},
        {"device name of 17 bytes", Replace(s, "name=\"P\"", "name=\"PPPPPPPPPPPPPPPPP\"")},
        {"variable name of 3 bytes", Replace(s, "name=M", "name=MMM")},
        {"end below start", Replace(s, "start=0 end=99 code=0x1000", "start=9 end=8 code=0x1000")},
        {"spacing 11", Replace(s, "spacing=4", "spacing=11")},
        {"width 257", Replace(s, "width=192", "width=257")},
        {"download end below start", Replace(s, "start=0 end=0x3fff", "start=9 end=8")},
        {"rows of two widths", Replace(s, "  ##\n", "  ###\n")},
        {"a strange dot", Replace(s, "  ##\n", "  #x\n")},
        {"a picture without its end", s + "style user\n  #\n"},
        {"an unknown statement", s + "lamp name=x\n"},
        {"a key without a display", "key name=x style=0\n" + s},
        {"a number that is not one", Replace(s, "height=64", "height=6x4")},
        {"a missing setting", Replace(s, " ratio=0", "")},
        {"an unbalanced quote", Replace(s, "name=\"P\"", "name=\"P")},
    };
    for (const auto& c : cases) {
        VyraSeedSource source;
        std::string error;
        // Check runs only when Parse succeeds. Unlike the comment table tests, this one does not
        // care which of the two refuses.
        const bool ok = source.Parse(c.text, error) && source.Check(error);
        EXPECT_FALSE(ok) << c.name;
        // The build step prints this text after the source path, so a refusal without a message
        // would leave its user with nothing to go on.
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

// Runs the real generator as a separate process, which covers its exit status and file writing as
// well as the checks.
TEST(VyraSeedSource, BuildStepRefusesAndWritesNothing)
{
    testsupport::TempFolder folder;
    // The small source has two key styles, so style 7 does not exist and Check has to refuse it.
    folder.Write("bad.seed", Replace(kSmall, "style=1 system=1", "style=7 system=1"));
    // The error output is thrown away because the refusal is expected and would only clutter the
    // test log.
    const std::string command =
        std::string(GEN_VYRA_LIB_PATH) + " " + folder.File("bad.seed") + " " + folder.Path() + " 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
    // The one entry is bad.seed itself, so no library file was left behind.
    EXPECT_EQ(folder.Entries().size(), 1u);
    folder.Write("good.seed", kSmall);
    const std::string good =
        std::string(GEN_VYRA_LIB_PATH) + " " + folder.File("good.seed") + " " + folder.Path();
    // Success in the same folder also shows that the earlier failure came from the source, not
    // from a generator that could not start.
    EXPECT_EQ(std::system(good.c_str()), 0);
    EXPECT_EQ(folder.Entries().size(), 9u); // two sources and seven library files
}

// For each library the records are read, decoded, encoded again and gathered in an ArchiveWriter
// in the file's own layout, then compared with the whole file. A field that a codec drops or
// rewrites, or a stray byte between records, shows up as a difference.
TEST(VyraSeedSource, BuiltFilesDecodeAndEncodeAgain)
{
    using vyra::RecordListFile;
    const std::string dir = std::string(LADIX_PROGRAM_DIR) + "/";
    std::vector<std::string> displays;
    std::vector<std::string> devices;
    ASSERT_EQ(RecordListFile::Read(dir + "screen.lib", displays), RecordListFile::Result::kOk);
    ASSERT_EQ(RecordListFile::Read(dir + "device.lib", devices), RecordListFile::Result::kOk);

    // The layout of screen.lib is a 32-bit record count followed by the record texts; device.lib
    // below is the same.
    vyra::ArchiveWriter screens;
    screens.WriteInt(static_cast<std::int32_t>(displays.size()));
    vyra::CScreenStore store;
    // These record whether the shipped list contains particular displays. They are gathered over
    // the whole loop because the order of displays is not fixed.
    bool small = false, wide = false;
    for (const auto& text : displays) {
        vyra::DisplayRecord record;
        ASSERT_TRUE(record.Decode(text));
        EXPECT_EQ(record.Encode(), text);
        screens.WriteString(record.Encode());
        // The record keeps an index for the ratio, so the store decodes the same text to give the
        // canvas size in dots.
        store.DecodeDisplayRecord(text);
        small = small || (store.Display().canvasWidth == 432 && store.Display().canvasHeight == 144 &&
                          store.Display().spacing == 4 && store.Display().downloadSize == 16384);
        wide = wide || (record.ratioIndex == 1 && store.Display().canvasWidth == 240 &&
                        store.Display().canvasHeight == 64);
        // The bytes are the GBK codes of ∧ and ∨, the up and down keys, expected as the first two
        // keys of each display.
        EXPECT_EQ(record.keys[0].name, "\xa1\xc4");
        EXPECT_EQ(record.keys[1].name, "\xa1\xc5");
    }
    EXPECT_TRUE(small);
    EXPECT_TRUE(wide);
    EXPECT_EQ(screens.Bytes(), Built("screen.lib"));

    vyra::ArchiveWriter deviceList;
    deviceList.WriteInt(static_cast<std::int32_t>(devices.size()));
    // The seed must give the editor at least one example of each of these, though not all in one
    // device.
    bool sixteen = false, octal = false, readOnly = false, multi2 = false;
    for (const auto& text : devices) {
        vyra::DeviceRecord record;
        ASSERT_TRUE(record.Decode(text));
        // A device holds its variables as encoded texts, so each needs its own decode and encode
        // before the device as a whole is encoded again.
        for (const auto& v : record.variables) {
            vyra::DeviceVariable variable;
            ASSERT_TRUE(variable.DecodeRecord(v));
            EXPECT_EQ(variable.EncodeRecord(), v);
            octal = octal || variable.radix == 8;
            readOnly = readOnly || variable.readOnly == 1;
            multi2 = multi2 || (variable.multiSelect == 1 && variable.bytesPerItem == 2);
        }
        sixteen = sixteen || record.variables.size() == 16;
        EXPECT_EQ(record.Encode(), text);
        deviceList.WriteString(record.Encode());
    }
    EXPECT_TRUE(sixteen && octal && readOnly && multi2);
    EXPECT_EQ(deviceList.Bytes(), Built("device.lib"));

    vyra::StyleLibrary styles(dir);
    vyra::StyleLibrary::Counts counts{};
    vyra::StyleLibrary::Descriptions descriptions;
    ASSERT_EQ(styles.ReadDescriptions(counts, descriptions), vyra::StyleLibrary::ReadResult::kOk);
    // The first kind must have exactly two styles; the other two may grow without breaking the
    // test.
    EXPECT_EQ(counts[0], 2);
    EXPECT_GE(counts[1], 6);
    EXPECT_GE(counts[2], 2);
    // style.lib starts with the counts, then lists the descriptions kind by kind in the same
    // order.
    vyra::ArchiveWriter styleLib;
    for (int c : counts)
        styleLib.WriteInt(c);
    for (int k = 0; k < 3; ++k) {
        for (const auto& d : descriptions[static_cast<std::size_t>(k)])
            styleLib.WriteString(d);
        std::vector<std::string> entries;
        // A value-initialised Fault is what a read without trouble returns.
        ASSERT_EQ(styles.ListEntries(k, entries), vyra::StyleLibrary::Fault{});
        // Unlike screen.lib, a style library file has no count in front: its entries follow one
        // another from the first byte, and the counts are in style.lib.
        vyra::ArchiveWriter library;
        for (const auto& e : entries) {
            vyra::StyleEntry entry;
            ASSERT_TRUE(entry.Decode(e));
            EXPECT_EQ(entry.Encode(), e);
            library.WriteString(entry.Encode());
        }
        EXPECT_EQ(library.Bytes(), Built(vyra::StyleLibrary::FileName(k)));
    }
    EXPECT_EQ(styleLib.Bytes(), Built("style.lib"));

    const auto slm = Built("Vyra.slm");
    // Stops the test on a wrong size, since the lines below index up to byte 65.
    ASSERT_EQ(slm.size(), 66u);
    EXPECT_EQ(std::string(slm.begin(), slm.begin() + 8), "SLM FILE");
    EXPECT_EQ(slm[8], 0);
    // The OR is zero only when both closing bytes are zero.
    EXPECT_EQ(slm[64] | slm[65], 0);
}

// The suite speaks Chinese to its users: no seed device's convention is an
// English text.
TEST(VyraSeedSource, EveryDevicesConventionIsTheSuitesOwnChinese)
{
    std::vector<std::string> devices;
    ASSERT_EQ(vyra::RecordListFile::Read(std::string(LADIX_PROGRAM_DIR) + "/device.lib", devices),
              vyra::RecordListFile::Result::kOk);
    // Without this an empty list would pass, as the loop would check nothing.
    ASSERT_FALSE(devices.empty());
    for (const auto& text : devices) {
        vyra::DeviceRecord record;
        ASSERT_TRUE(record.Decode(text));
        EXPECT_TRUE(platform::GbkToUtf8(record.convention).Clean()) << record.name;
        // ASCII bytes have the high bit clear and a GBK Chinese character starts with a byte that
        // has it set, so one such byte shows that the text is not plain ASCII.
        EXPECT_TRUE(std::any_of(record.convention.begin(), record.convention.end(),
                                [](char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; }))
            << record.name << ": " << record.convention;
        // Model names such as "LX1" may stand in it; English words may not.
        EXPECT_TRUE(std::none_of(record.convention.begin(), record.convention.end(),
                                 [](char c) { return c >= 'a' && c <= 'z'; }))
            << record.name << ": " << record.convention;
    }
}

} // namespace
} // namespace data
