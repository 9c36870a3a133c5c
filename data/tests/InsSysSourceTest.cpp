// The series source: inconsistent data is refused with a message naming its
// line, the build step refuses it with a non-zero exit and writes nothing,
// and the address-range files carry the areas and the controller
// instruction table of the shipped source.

#include "data/InsSysSource.h"

#include "platform/ByteReader.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace data {

namespace {

const char* const kSmall = R"(series 3 name="T3" desc="small"
elem X name=X code=1 width=bit  radix=oct base=0     low=0 high=0o17 area=0
elem D name=D code=2 width=word radix=dec base=0x100 low=0 high=9 area=9
elem P name=P code=3 width=byte radix=dec base=0x200 low=0 high=9 area=16
elem K name=K code=4 width=dword radix=dec base=0 low=-2147483648 high=2147483647
elem H name=H code=5 width=dword radix=hex base=0 low=-2147483648 high=2147483647
kind K16 code=1 name="k" type=0  width=word elems=K[-32768..32767]
kind H16 code=2 name="h" type=1  width=word elems=H[-32768..32767]
kind X   code=3 name="x" type=2  width=bit  elems=X
kind D   code=4 name="d" type=7  width=word elems=D
kind P   code=5 name="p" type=17 width=byte elems=P
ins LD  code=1 class=0 steps=2 entry=0 word=0x10 form=2 op=X desc="ld"
ins MOV code=2 class=0xFFFF steps=5 entry=1 word=0x11 form=4 op=K16|H16|D op=D desc="mov"
ins P   code=3 class=30 steps=3 entry=36 word=0x12 form=4 op=P desc="p"
ins NOP code=4 class=25 steps=1 entry=2 word=0x13 form=0 desc="nop"
ins END code=5 class=26 steps=1 entry=3 word=0x14 form=0 desc="end"
plc 7 series=3 name="T3-A" runstop=1 encrypt=0
)";

// Changes only the first match, so the pattern must be long enough to hit the intended statement.
// A missing pattern is reported as a failure and the text comes back unchanged, which keeps a case
// from passing after the base text was reworded.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Returns line times over; the line must bring its own newline to form separate statements.
std::string Repeat(const std::string& line, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += line;
    return out;
}

// The full source, for cases that need something the small one lacks, such as the SD registers or
// the kind of type 19. An unreadable file fails the test and gives an empty text.
std::string ShippedSource()
{
    std::vector<std::uint8_t> raw;
    EXPECT_TRUE(platform::ReadWholeFile(LADIX_TEST_SOURCE_DIR "/InsSys.series", raw));
    return std::string(raw.begin(), raw.end());
}

} // namespace

// Both base texts must pass before their damaged variants mean anything: if one were refused as it
// stands, the refusals in the next test could come from the base and not from the change.
TEST(InsSysSource, SmallAndShippedSourcesAreConsistent)
{
    for (const std::string& text : {std::string(kSmall), ShippedSource()}) {
        InsSysSource src;
        std::string error;
        EXPECT_TRUE(src.Parse(text, error)) << error;
        EXPECT_TRUE(src.Check(error)) << error;
    }
}

TEST(InsSysSource, InconsistentDataIsRefused)
{
    // Each case damages a valid text at one point and names a part of the message it must cause.
    // The message matters as much as the refusal, since it shows that the intended rule caught the
    // change.
    struct Case {
        const char* what;
        // Several values sit just past a limit. Base 0x2000 times 8 is bit address 0x10000, the
        // first beyond 16 bits. A highest number of 2147483647 gives 2147483648 words of 2 bytes,
        // together 2 to the power 32, which wraps to 0 in 32 bits and would look like an empty
        // range. Octal 1777 makes 1024 bits for area 0.
        std::string text;
        // Where the text starts with a number, as in "13: operand 1 takes K16 but not", the case
        // also pins the reported line.
        const char* message; // part of the expected message
    } cases[] = {
        {"bit element not starting at a multiple of 8", Replace(kSmall, "low=0 high=0o17", "low=4 high=0o17"),
         "2: a bit element must start at a multiple of 8"},
        {"bit addresses beyond 16 bits", Replace(kSmall, "radix=oct base=0 ", "radix=oct base=0x2000 "),
         "bit addresses"},
        {"nesting level that a read-back would give other flags",
         Replace(ShippedSource(), "type=19 width=word", "type=19 width=byte"),
         "would not read back as written"},
        {"element range whose size wraps 32 bits", Replace(kSmall, "high=9 area=9", "high=2147483647 area=9"),
         "3: element does not fit the 16-bit address space"},
        {"overlapping address ranges", Replace(kSmall, "base=0x100", "base=0x001"), "overlap"},
        {"an area holding more than the controller numbers", Replace(kSmall, "high=0o17", "high=0o1777"),
         "area 0 holds more"},
        {"decimal constant without its hexadecimal twin", Replace(kSmall, "op=K16|H16|D", "op=K16|D"),
         "13: operand 1 takes K16 but not"},
        {"hexadecimal constant without its decimal twin", Replace(kSmall, "op=K16|H16|D", "op=H16|D"),
         "operand 1 takes H16"},
        {"element name longer than its field", Replace(kSmall, "name=X code=1", "name=XXXXX code=1"),
         "element name"},
        {"lower-case element name", Replace(kSmall, "name=X code=1", "name=x code=1"), "element name"},
        {"mnemonic longer than its field", Replace(kSmall, "ins LD ", "ins LDLDLDLDLD "), "mnemonic"},
        {"description longer than 29 bytes",
         Replace(
             kSmall, "desc=\"ld\"",
             "desc=\"\xE5\x8F\x96\xE5\xB8\xB8\xE5\xBC\x80\xE8\xA7\xA6\xE7\x82\xB9"
             "\xE5\x8F\x96\xE5\xB8\xB8\xE5\xBC\x80\xE8\xA7\xA6\xE7\x82\xB9"
             "\xE5\x8F\x96\xE5\xB8\xB8\xE5\xBC\x80\xE8\xA7\xA6\xE7\x82\xB9\"" /* 15 Chinese characters */),
         "description longer than 29 bytes"},
        {"step count disagreeing with the step words", Replace(kSmall, "steps=5 entry=1", "steps=4 entry=1"),
         "step count 4 disagrees"},
        {"16-bit constant in an instruction of 32-bit operands",
         Replace(kSmall, "steps=5 entry=1 word=0x11 form=4", "steps=7 entry=1 word=0x11 form=6"),
         "13: MOV with K16 writes 6 step words, not its 7 steps"},
        {"special registers numbered where the index registers read back",
         Replace(ShippedSource(), "elems=SD[0..99]\n", "elems=SD\n"), "operand kind SD takes SD100"},
        {"pointer label line in a general entry", Replace(kSmall, "entry=36", "entry=9"),
         "label, jump and nesting"},
        {"controller word shared by two entries", Replace(kSmall, "word=0x11", "word=0x10"),
         "controller word shared"},
        {"more than five operands", Replace(kSmall, "op=K16|H16|D op=D", "op=D op=D op=D op=D op=D op=D"),
         "more than five operands"},
        {"operand form 2 with a word device", Replace(kSmall, "form=2 op=X", "form=2 op=D"), "form 2"},
        {"controller type code used twice",
         std::string(kSmall) + "plc 7 series=3 name=\"T3-B\" runstop=0 encrypt=0\n",
         "controller type code 7 used twice"},
        {"controller type of an unknown series", Replace(kSmall, "plc 7 series=3", "plc 7 series=4"),
         "unknown series"},
        {"override of an element code above 255",
         Replace(kSmall, "name=D code=2 ", "name=D code=300 ") + "override D high=5\n",
         "element code above 255"},
        {"more remap pairs than the table holds",
         std::string(kSmall) +
             [] {
                 std::string r;
                 // 33 pairs are one more than allowed. The codes 100 to 132 are not used by the
                 // series and the target 2 is MOV, so the other remap rules have nothing to
                 // refuse.
                 for (int i = 0; i < 33; ++i)
                     r += "remap " + std::to_string(100 + i) + " 2\n";
                 return r;
             }(),
         "more than 32 remap pairs"},
        {"override raising an element above its range", std::string(kSmall) + "override D high=10\n",
         "override raises D above its highest number"},
        {"element overridden twice", std::string(kSmall) + "override D high=5\noverride D high=4\n",
         "element D overridden twice"},
        {"remap to an instruction the controller type excludes",
         std::string(kSmall) + "exclude 2\nremap 100 2\n",
         "remap to code 2 that the controller type excludes"},
        {"remap of a code the series uses", std::string(kSmall) + "remap 1 2\n",
         "remap of code 1 that is an instruction of the series"},
        {"device range not starting at the element's lowest number",
         Replace(kSmall, "type=7  width=word elems=D", "type=7  width=word elems=D[1..9]"),
         "10: range of D must start at the element's lowest number"},
        {"override lists longer than the area", std::string(kSmall) + Repeat("exclude 2\n", 127),
         "longer than the 256-byte area"},
        {"more element types than the table holds",
         Replace(kSmall, "kind K16",
                 [] {
                     std::string e;
                     // 124 extra elements and the five of the small source make 129. Codes run
                     // from 100 to 223, and each element has one word at its own base, 0x1000,
                     // 0x1002 and so on up to 0x10F6, so neither shared codes nor overlapping
                     // ranges can be refused before the count.
                     for (int i = 0; i < 124; ++i)
                         e += "elem E" + std::to_string(i) + " name=E code=" + std::to_string(100 + i) +
                              " width=word radix=dec base=" + std::to_string(0x1000 + 2 * i) +
                              " low=0 high=0 area=10\n";
                     // Puts back the text that Replace takes out, so the new elements stand in
                     // front of the first kind.
                     return e + "kind K16";
                 }()),
         "more element types"},
        {"series without END", Replace(kSmall, "class=26", "class=0xFFFF"), "class 26"},
        {"unknown operand kind", Replace(kSmall, "op=X desc", "op=Q desc"), "unknown operand kind Q"},
        {"unterminated quote", Replace(kSmall, "desc=\"ld\"", "desc=\"ld"), "unterminated quote"},
        {"unknown statement", std::string(kSmall) + "macro X\n", "unknown statement macro"},
    };
    // A fresh source object per case keeps records of one text from reaching the next, and the
    // trace names the case in a failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InsSysSource src;
        std::string error;
        // Check runs only if Parse succeeds, so the message comes from whichever stage refuses
        // first; a case does not say which one that is.
        const bool ok = src.Parse(c.text, error) && src.Check(error);
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// Runs the generator as a separate program, first on refused data and then on valid data in the
// same folder. The order matters: files from a good run would make the test for missing output
// fail.
TEST(InsSysSource, BuildStepRefusesBadDataAndWritesNothing)
{
    const testsupport::TempFolder folder;
    const std::filesystem::path dir = folder.Path();
    // Created before the bad run, so that the missing InsSys3.tp there comes from the refusal and
    // not from a missing folder.
    std::filesystem::create_directories(dir / "relate");
    const auto write = [&](const std::string& name, const std::string& text) {
        // The temporary stream is destroyed at the end of this statement, so the file is written
        // and closed before the generator opens it.
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    };
    const std::string command = std::string(GEN_INSSYS_PATH) + " ";

    const std::string bad = write("bad.series", Replace(kSmall, "low=0 high=0o17", "low=4 high=0o17"));
    // Standard error is discarded because a message is expected here. The good run below leaves it
    // visible to help with a failure.
    const int badStatus = std::system((command + bad + " " + dir.string() + " 2>/dev/null").c_str());
    EXPECT_NE(badStatus, 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "InsSys.tql"));
    EXPECT_FALSE(std::filesystem::exists(dir / "relate" / "InsSys3.tp"));

    const std::string good = write("good.series", kSmall);
    // Stops the test on failure, since the comparisons below need the files.
    ASSERT_EQ(std::system((command + good + " " + dir.string()).c_str()), 0);
    InsSysSource src;
    std::string error;
    ASSERT_TRUE(src.Parse(kSmall, error));
    std::vector<std::uint8_t> tql, tp;
    ASSERT_TRUE(platform::ReadWholeFile((dir / "InsSys.tql").string(), tql));
    ASSERT_TRUE(platform::ReadWholeFile((dir / "relate" / "InsSys3.tp").string(), tp));
    // The files must equal, byte for byte, what the same text gives inside this process; this ties
    // the program to BuildTql and BuildTp.
    EXPECT_EQ(tql, src.BuildTql());
    // 3 is the series number from the first line of the small source and also the number in the
    // file name.
    EXPECT_EQ(tp, src.BuildTp(3));
}

// Reads the file once from front to back: areas, instruction records, then the controller table. A
// part read with the wrong length would shift everything after it.
TEST(InsSysSource, AddressRangeFileOfSeriesOne)
{
    std::vector<std::uint8_t> raw;
    ASSERT_TRUE(platform::ReadWholeFile(LADIX_PROGRAM_DIR "/relate/InsSys1.tp", raw));
    platform::ByteReader r(raw);

    // Both bounds are inclusive. Area 9 runs from 0x1000 to 0x4E7F, which is 16000 bytes or 8000
    // units of 2; area 12 has 224 bytes, or 56 units of 4. The order follows the index and not the
    // address: area 3 starts at 0x0280, area 4 at 0x0200.
    struct Area {
        std::uint16_t index, low, high, unit;
    } expected[] = {
        {0, 0x0000, 0x003F, 1},  {1, 0x0040, 0x007F, 1},  {2, 0x0080, 0x01FA, 1},  {3, 0x0280, 0x029F, 1},
        {4, 0x0200, 0x027F, 1},  {5, 0x02E0, 0x02FF, 1},  {6, 0x02C0, 0x02D8, 1},  {7, 0x02A0, 0x02B8, 1},
        {8, 0x0300, 0x031F, 1},  {9, 0x1000, 0x4E7F, 2},  {10, 0x5000, 0x51FF, 2}, {11, 0x5200, 0x538F, 2},
        {12, 0x5600, 0x56DF, 4}, {13, 0x5400, 0x558F, 2}, {14, 0x5710, 0x571F, 2}, {15, 0x5700, 0x570F, 2},
        {16, 0x8000, 0x807F, 1}, {17, 0x8080, 0x80BF, 1}, {18, 0x80C0, 0x80CF, 2}, {19, 0x6000, 0x7F3F, 2},
    };
    std::uint16_t n = 0;
    ASSERT_TRUE(r.U16LE(n));
    // Must hold before the loop, which takes as many records from the file as the list has.
    ASSERT_EQ(n, std::size(expected));
    for (const auto& a : expected) {
        std::uint16_t index = 0, low = 0, high = 0, unit = 0;
        // The && keeps the four fields in file order and stops at the first failed read.
        ASSERT_TRUE(r.U16LE(index) && r.U16LE(low) && r.U16LE(high) && r.U16LE(unit));
        EXPECT_EQ(index, a.index);
        EXPECT_EQ(low, a.low) << a.index;
        EXPECT_EQ(high, a.high) << a.index;
        EXPECT_EQ(unit, a.unit) << a.index;
    }

    // One (entry, PC code, length) record per instruction of the series.
    std::uint16_t m = 0;
    ASSERT_TRUE(r.U16LE(m));
    // Only an expectation: the loop goes by the count in the file, so the reader stays in step
    // with the data even if the number differs.
    EXPECT_EQ(m, 82);
    bool sawTimerCoil = false;
    for (unsigned i = 0; i < m; ++i) {
        std::uint16_t entry = 0, code = 0, length = 0;
        ASSERT_TRUE(r.U16LE(entry) && r.U16LE(code) && r.U16LE(length));
        if (code == 0x0011) { // OUT T<n> K<n>
            EXPECT_EQ(entry, 16);
            EXPECT_EQ(length, 5);
            sawTimerCoil = true;
        }
    }
    // Without this flag the test would pass if code 0x0011 were absent, because the checks inside
    // the loop would not run.
    EXPECT_TRUE(sawTimerCoil);

    // Controller instruction table up to the last entry used (197); unused
    // entries are all 0xFF.
    std::uint16_t k = 0;
    ASSERT_TRUE(r.U16LE(k));
    // Entries count from 0, so a last used entry of 197 gives 198.
    EXPECT_EQ(k, 198);
    std::vector<std::uint8_t> table;
    // Seven bytes per entry, 1386 in all. Stopping here on a short read protects the lambda below,
    // which indexes the table without a bounds check.
    ASSERT_TRUE(r.Bytes(7u * k, table));
    EXPECT_TRUE(r.AtEnd());
    // Copies bytes 7i to 7i + 6; entry 17 is bytes 119 to 125. The index must stay below k.
    const auto entry = [&](unsigned i) {
        return std::vector<std::uint8_t>(table.begin() + 7 * i, table.begin() + 7 * i + 7);
    };
    EXPECT_EQ(entry(17), (std::vector<std::uint8_t>{0x11, 0x10, 0, 0, 0, 6, 2})); // OUT C<32-bit>: form 6
    EXPECT_EQ(entry(29), (std::vector<std::uint8_t>{0x0F, 0x00, 0, 0, 0, 0, 0})); // END
    EXPECT_EQ(entry(42), (std::vector<std::uint8_t>{0x2A, 0x10, 0, 0, 0, 4, 1})); // interrupt label
    // Entry 100 lies among the used ones and is still stored, so an entry number times 7 gives its
    // position.
    EXPECT_EQ(entry(100), std::vector<std::uint8_t>(7, 0xFF));
}

} // namespace data
