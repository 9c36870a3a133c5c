// The compiler: check messages, the tables' edge cases, the download image
// and its listing, worked out by hand on small projects.

#include "screeneditor/PanelCompiler.h"

#include "platform/ByteOrder.h"
#include "platform/GbkText.h"
#include "screeneditor/tests/RecordingView.h"
#include "screeneditor/tests/VyraTestFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace vyra {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The compiler's texts and its log are GBK, while the literals here are UTF-8.
std::string Gbk(const std::string& utf8)
{
    return platform::Utf8ToGbk(utf8).text;
}

// Pads with zeros and never cuts, so H(20, 4) is "0014" but H(256, 2) is "100". A value too large
// for its field would shift each field after it.
std::string H(int value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*x", digits, value);
    return text;
}

// Element records written column by column.
std::string Static(int x, int y, const std::string& text, int w = 8, int h = 16, int attributes = 0,
                   int font = 0)
{
    // Fields have fixed widths and no separators. Static(8, 4, "ABC") gives 000, 0008, 0004, 0,
    // 00, 08, 10, 03 and then ABC. The length counts bytes, so a GBK character counts twice.
    return "000" + H(x, 4) + H(y, 4) + H(attributes, 1) + H(font, 2) + H(w, 2) + H(h, 2) +
           H(static_cast<int>(text.size()), 2) + text;
}

std::string Dynamic(int x, int y, const std::vector<std::string>& texts, int w = 8, int h = 16,
                    int attributes = 0)
{
    // The fields up to the address take 23 characters, so the eight texts begin at index 23. Texts
    // not given are written as a zero length, since a record carries eight of them in any case.
    std::string r = "001" + H(x, 4) + H(y, 4) + H(attributes, 1) + "00" + H(w, 2) + H(h, 2) + "3" + "0010";
    for (int k = 0; k < 8; ++k) {
        const std::string t = k < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(k)] : "";
        r += H(static_cast<int>(t.size()), 2) + t;
    }
    return r;
}

// Data display on variable position 1 (D), address 5.
std::string Data(int x, int y, int digits, int decimals, char count = '1', char radix = '0',
                 char settable = '0', int w = 8, int h = 16, int font = 0)
{
    // Counted from 0, the digit for a settable display stands at index 28. The four values at the
    // end have eight hexadecimal digits each.
    return "002" + H(x, 4) + H(y, 4) + "0" + H(font, 2) + H(w, 2) + H(h, 2) + "1" + "0005" + count +
           H(digits, 1) + H(decimals, 1) + radix + "0" + settable + "000" + "00000001" + "ffffffff" +
           "00010000" + "00000000";
}

// Function key on display key 0.
std::string Key(int x, int y, int function, int target, int screen = 3, int recipe = 1)
{
    // The function, the target and the recipe direction must each be a single digit, as their
    // fields are one character wide. The screen number counts from 1, so the default 3 is compiled
    // to 2. 0020 is a bit address and 0012 a byte address, and each gets its variable's code in
    // the image.
    return "003" + H(x, 4) + H(y, 4) + "0000" + "00" + std::to_string(function) + "0" + "0020" + "1" + "0" +
           "0012" + "0007" + std::to_string(target) + H(screen, 2) + std::to_string(recipe);
}

std::string Lamp(int x, int y, const std::string& s0, const std::string& s1)
{
    // The two states are given as four-character style numbers, so "0010" is looked up as the
    // glyph "L0010".
    return "004" + H(x, 4) + H(y, 4) + "0" + "0021" + s0 + s1;
}

std::string Bar(int x, int y)
{
    // 0010 and 0030 are the width and the height in dots, 16 and 48. A trend graph has the same
    // start apart from its kind, so a test gets one by exchanging the first three characters for
    // 006.
    return "005" + H(x, 4) + H(y, 4) + "00100030" + "0" + "1" + "0000" + "1" + "0" + "00000064" + "00000000";
}

// Sets up a complete project for one test. The order of the members matters: the document takes
// the folder and the view, and the compiler takes the document, so each must be built after what
// it refers to.
struct Bench {
    testing::VyraFolder folder;
    RecordingView view;
    CVyraDoc doc{folder.folder, &view};
    CPanelCompiler compiler{doc};

    // LCD1 (192 x 64 dots at 2.25, spacing 4, 16,384 download bytes)
    // without keys, PLC1, one empty screen.
    Bench()
    {
        doc.DecodeDisplayRecord(folder.displays[0]);
        doc.DecodeDeviceRecord(folder.devices[0]);
        doc.FindFirstVariables();
        {
            // The display is changed on a copy and set again as a whole. Without keys the key
            // table of the image stays erased, which keeps the expected bytes short.
            DisplayModel changed = Store().Display();
            changed.keyCount = 0;
            Store().SetDisplay(changed);
        }
        compiler.LoadStyleSizes();
        SetScreen(0, {});
    }
    CScreenStore& Store() { return doc.Store(); }

    // Writes the header with the number of records at index 0 and the records from index 1 on. The
    // number of screens can only grow. Records of an earlier, longer screen are not cleared, so
    // the count in the header is what ends the screen. That count has two hexadecimal digits,
    // which allows 255 records.
    void SetScreen(int screen, const std::vector<std::string>& records)
    {
        Store().SetScreenCount(std::max(Store().ScreenCount(), screen + 1));
        Store().Text(screen, 0) = "0102" + H(static_cast<int>(records.size()), 2) + "00";
        for (std::size_t e = 0; e < records.size(); ++e)
            Store().Text(screen, static_cast<int>(e) + 1) = records[e];
    }

    // The compile's stages as the download dialog runs them.
    bool Compile()
    {
        // The log is emptied by hand so that a second compile on the same Bench can be compared by
        // itself.
        compiler.log.clear();
        compiler.BeginCompile();
        compiler.CheckDisplayRange();
        // Each check runs only if the ones before it found no error. A failing log therefore holds
        // the success lines of the earlier stages and then the messages of the first stage that
        // failed.
        if (compiler.errorCount == 0)
            compiler.CheckBitmapAddressing();
        if (compiler.errorCount == 0)
            compiler.CheckParameters();
        if (compiler.errorCount != 0)
            return false;
        // The image is built only for a project that passed the checks, so after a failed compile
        // its bytes do not belong to the current project.
        compiler.BuildImage();
        compiler.CountPages();
        return true;
    }

    // The range must lie within the image, as nothing here checks it.
    Bytes Image(std::size_t from, std::size_t count) const
    {
        const auto& image = compiler.Image();
        return Bytes(image.begin() + static_cast<std::ptrdiff_t>(from),
                     image.begin() + static_cast<std::ptrdiff_t>(from + count));
    }
    // Words in the image have their high byte first.
    int Word(std::size_t at) const { return platform::LoadU16BE(compiler.Image(), at); }
};

const std::string kRangeOk = "显示检查无错误。\r\n";
const std::string kBitmapsOk = "位图寻址无错误。\r\n";
const std::string kParametersOk = "一体化机下载参数检查无错误。\r\n";

// The free space is the fixed size of LCD1, so the lines fit only projects that leave the download
// size alone. The used space is the length of the image.
std::string MemoryLines(int used)
{
    return "工程画面下载数据可用空间: 16384 字节。\r\n工程画面下载数据实际使用空间: " + std::to_string(used) +
           " 字节。\r\n下载数据在合法地址段内。\r\n";
}

// The system data and sections of a project without keys, records or alarms,
// written from the image layout.
Bytes EmptyProjectImage()
{
    // Starting from erased bytes means that what is not set below must read 0xFF. This covers the
    // 128 bytes of the key table from 14 to 141 and the reserved bytes around 151.
    Bytes image(186, 0xFF);
    auto put = [&](std::size_t at, int v) { platform::StoreU16BE(image, at, static_cast<std::uint16_t>(v)); };
    // The length leaves out the first 8 bytes, which are the length itself, the checksum and the
    // identification: 186 - 8 = 178.
    put(0, 178);
    std::copy(panel::kUserIdentification.begin(), panel::kUserIdentification.end(), image.begin() + 4);
    put(8, 192);
    put(10, 64);
    put(12, 0);
    put(142, 0);      // start screen 1
    put(144, 0x100);  // writable byte variable 0 (D) has code 0x100
    put(146, 0xFFFF); // no password
    put(148, 0x100);
    image[151] = 0;  // no screen saver
    put(154, 0x105); // byte variable 0 (R, read-only) has code 0x105
    put(156, 0);
    put(158, 0x100);
    // Five addresses follow one another: screens, alarms, strings, fixed library and custom
    // library. They count from the start of the image, unlike the addresses inside a section.
    put(160, 170);
    put(162, 176);
    put(164, 180);
    put(166, 182);
    put(168, 184);
    put(170, 1);
    // Start entries count from the beginning of their own section: 170 + 4 = 174, where the only
    // screen has nothing but its end statement.
    put(172, 4);
    put(174, 0x00FF);
    put(176, 0);
    put(178, 0x03C0 | 0x100); // first bit variable M, code 0x100
    put(180, 0);
    put(182, 0);
    put(184, 0);
    unsigned sum = 0;
    // The sum starts at byte 8 like the length, so the checksum does not take part in its own
    // calculation. It has to be formed last, after the other fields are set, and only its low 16
    // bits are kept.
    for (std::size_t i = 8; i < image.size(); ++i)
        sum += image[i];
    put(2, static_cast<int>(sum & 0xFFFF));
    return image;
}

TEST(PanelCompilerImage, EmptyScreenGivesTheSmallestImage)
{
    Bench b;
    ASSERT_TRUE(b.Compile()) << b.compiler.log;
    EXPECT_EQ(b.compiler.log, Gbk(kRangeOk + kBitmapsOk + kParametersOk + MemoryLines(186)));
    EXPECT_EQ(b.compiler.ImageLength(), 186);
    EXPECT_EQ(b.compiler.PageCount(), 2);
    EXPECT_EQ(b.Image(0, 186), EmptyProjectImage());
    // The image has the full download size, and what lies behind the project's data must be
    // erased.
    EXPECT_EQ(b.Image(186, 16384 - 186), Bytes(16384 - 186, 0xFF));
    // The default records are set in the project without marking it modified.
    EXPECT_EQ(b.Store().ProjectSettings(), "01ffff001010000000000");
    EXPECT_EQ(b.Store().PanelRecipe(), "00000000000000");
    EXPECT_FALSE(b.doc.Modified());
}

TEST(PanelCompilerImage, ListingOfTheEmptyProject)
{
    Bench b;
    ASSERT_TRUE(b.Compile());
    const Bytes image = EmptyProjectImage();
    char checksum[16];
    // Bytes 2 and 3 of the image built by hand are the checksum, high byte first, which is how the
    // listing prints a word.
    std::snprintf(checksum, sizeof checksum, "%02X%02X", image[2], image[3]);
    // The 128 unused bytes of the key table come out as eight lines of 16. A line break with a new
    // DB stands before each sixteenth byte except the first, and a comma before the others.
    std::string undefined = "DB\t";
    for (int i = 0; i < 128; ++i)
        undefined += std::string(i == 0 ? "" : (i % 16 == 0 ? "\r\nDB\t" : ",")) + "0FFH";
    // The listing follows the image from its first byte to its last. Each word has five
    // hexadecimal digits with a zero in front, because an assembler takes a number that starts
    // with a letter for a name.
    const std::string expected = ";**********一体化机下载数据结构文件**********\r\n"
                                 "\r\n;**********系统级数据**********\r\n\r\n"
                                 "DW\t000B2H\t;文件长度\r\n"
                                 "DW\t0" +
                                 std::string(checksum) +
                                 "H\t;文件和校验\r\n"
                                 "DW\t05553H,05231H\t;用户标示\r\n"
                                 "DW\t000C0H\t;屏宽\r\n"
                                 "DW\t00040H\t;屏高\r\n"
                                 "DW\t00000H\t;按键数\r\n" +
                                 undefined +
                                 "\t;未定义的按键地址存放空间\r\n"
                                 "DW\t00000H\t;起始画面\r\n"
                                 "DW\t00100H\t;画面寄存器\r\n"
                                 "DW\t0FFFFH\t;口令\r\n"
                                 "DW\t00100H\t;口令寄存器\r\n"
                                 "DB\t0FFH,000H,0FFH,0FFH\t;4B数据保留\r\n"
                                 "DW\t00105H\t;配方寄存器\r\n"
                                 "DW\t00000H\t;配方长度\r\n"
                                 "DW\t00100H\t;配方序号寄存器\r\n"
                                 "DW\t000AAH\t;画面数据地址\r\n"
                                 "DW\t000B0H\t;报警数据地址\r\n"
                                 "DW\t000B4H\t;字符串库地址\r\n"
                                 "DW\t000B6H\t;固定库地址\r\n"
                                 "DW\t000B8H\t;定制库地址\r\n"
                                 "\r\n;**********画面级数据**********\r\n\r\n"
                                 "DW\t00001H\t;画面总数\r\n"
                                 "DW\t00004H\t;0号画面语句表起点\r\n"
                                 ";画面0语句表\r\n"
                                 "DW\t000FFH\t;画面结束语句\r\n"
                                 "DW\t00000H\t;报警个数\r\n"
                                 "DW\t003C0H\t;报警起始地址\r\n"
                                 "\r\n;**********运行库**********\r\n\r\n"
                                 "DW\t00000H\t;字符串库数量\r\n"
                                 "DW\t00000H\t;固定库数量\r\n"
                                 "DW\t00000H\t;定制库数量\r\n"
                                 "END";
    EXPECT_EQ(b.compiler.WriteListing(), Gbk(expected));
}

TEST(PanelCompilerImage, StaticTextOfThreeGlyphs)
{
    Bench b;
    b.SetScreen(0, {Static(8, 4, "ABC")});
    ASSERT_TRUE(b.Compile()) << b.compiler.log;
    // The statement takes 8 bytes at 174 and its end mark is at 182. The alarms follow at 184, the
    // strings at 188 with 12 bytes and the fixed library at 200 with 8 bytes of header and 3 x 16
    // bytes of dots. The custom library's count at 256 closes the image at 258.
    EXPECT_EQ(b.compiler.ImageLength(), 258);
    EXPECT_EQ(b.Word(0), 250);
    // One screen: its statements start right after its start entry, at 174.
    EXPECT_EQ(b.Image(174, 8), (Bytes{0x00, 0x00, 0x00, 20, 0x00, 8, 0x00, 0x00})); // bottom line 4 + 16
    EXPECT_EQ(b.Word(182), 0x00FF);
    EXPECT_EQ(b.Word(162), 184);
    EXPECT_EQ(b.Word(164), 188);
    EXPECT_EQ(b.Word(166), 200);
    EXPECT_EQ(b.Word(168), 256);
    // String 0: relative address 6, 3 units, codes 0000 0001 0002.
    EXPECT_EQ(b.Image(188, 12), (Bytes{0, 1, 0, 6, 0, 3, 0, 0, 0, 1, 0, 2}));
    // Fixed group 0: relative address 8, 3 glyphs of 8 x 16 (height byte first).
    EXPECT_EQ(b.Image(200, 8), (Bytes{0, 1, 0, 8, 0, 3, 16, 8}));
    // Draws the letters a second time, apart from the compile. The dots begin at 200 + 8 = 208,
    // and a glyph of 8 x 16 dots takes 16 bytes.
    CGlyphRasterizer rasterizer(b.compiler, 4);
    Bytes dots(16);
    for (int k = 0; k < 3; ++k) {
        rasterizer.TextToDots(std::string(1, static_cast<char>('A' + k)), 0, 8, 16, dots);
        EXPECT_EQ(b.Image(208 + 16 * static_cast<std::size_t>(k), 16), dots) << k;
    }
    EXPECT_EQ(b.Word(256), 0);
    EXPECT_EQ(b.compiler.Image()[258], 0xFF);
    const std::string listing = b.compiler.WriteListing();
    EXPECT_NE(listing.find("DW\t00000H,00001H,00002H\t;0" + Gbk("号字符串对象(ABC)") + "\r\n"),
              std::string::npos);
    EXPECT_NE(listing.find(Gbk("\t;0号固定库0号点阵(A)\r\n")), std::string::npos);
}

TEST(PanelCompilerImage, TwoScreensOneWithAStatement)
{
    Bench b;
    b.SetScreen(0, {Static(0, 0, "A")});
    b.SetScreen(1, {});
    ASSERT_TRUE(b.Compile()) << b.compiler.log;
    EXPECT_EQ(b.Word(170), 2);
    // With two screens there are two start entries, so the first screen begins at 170 + 6 = 176.
    // Its statement and end mark take 10 bytes, which puts the second screen at 170 + 16 = 186,
    // and the alarms follow at 188.
    EXPECT_EQ(b.Word(172), 6);
    EXPECT_EQ(b.Word(174), 16);
    EXPECT_EQ(b.Word(176), 0x0000);
    EXPECT_EQ(b.Word(184), 0x00FF);
    EXPECT_EQ(b.Word(186), 0x00FF);
    EXPECT_EQ(b.Word(162), 188);
}

TEST(PanelCompilerImage, KeyTableFillsTwoBytesPerKey)
{
    for (int keys : {0, 40}) {
        SCOPED_TRACE(keys);
        Bench b;
        DisplayModel changed = b.Store().Display();
        changed.keyCount = keys;
        for (int i = 0; i < keys; ++i) {
            // Forty keys share three styles, so their pictures need only three glyphs and the
            // codes in the table repeat 0, 1, 2.
            changed.keyStyles[static_cast<std::size_t>(i)] = i % 3;
            changed.keyNames[static_cast<std::size_t>(i)] = "K" + std::to_string(i);
        }
        b.Store().SetDisplay(changed);
        ASSERT_TRUE(b.Compile()) << b.compiler.log;
        // Key pictures of 10 x 10 dots round to 12 x 12: fixed group 0, one
        // entry per distinct style.
        for (int i = 0; i < keys; ++i)
            EXPECT_EQ(b.Word(14 + 2 * static_cast<std::size_t>(i)), i % 3) << i;
        // The table starts at 14 with two bytes per key. 40 keys fill it up to 94, and the 48
        // bytes from there to 142 stay erased.
        const std::size_t undefined = 14 + 2 * static_cast<std::size_t>(keys);
        EXPECT_EQ(b.Image(undefined, 142 - undefined), Bytes(142 - undefined, 0xFF));
        const std::string listing = b.compiler.WriteListing();
        EXPECT_EQ(listing.find("DW\t00002H\t;K2\r\n") != std::string::npos, keys == 40);
        if (keys == 40) { // 48 bytes on three lines
            EXPECT_NE(listing.find("0FFH\r\nDB\t0FFH"), std::string::npos);
        }
    }
}

TEST(PanelCompilerImage, StatementsOfEveryKind)
{
    Bench b;
    // Both sizes round to 12 x 12 dots. The style count has to cover number 11, or the bitmap
    // check would refuse the lamp's second state.
    b.compiler.SetStyleSize(0, 10, 10, 10);
    b.compiler.SetStyleSize(0, 11, 12, 12);
    b.compiler.SetStyleCount(0, 12);
    b.SetScreen(0, {Lamp(0, 0, "0010", "0011"), Key(40, 0, 2, 0), Data(80, 0, 8, 2, '1', '1'),
                    Dynamic(0, 32, {"ON", "OFF"})});
    b.SetScreen(1, {});
    b.SetScreen(2, {});
    ASSERT_TRUE(b.Compile()) << b.compiler.log;
    // Reordered: the data display, the lamp, the key, the dynamic text.
    std::size_t p = 172 + 2 * 3;
    EXPECT_EQ(b.Word(p), 2);
    // The low half of the byte is the number of decimals, 2.
    EXPECT_EQ(b.compiler.Image()[p + 6], 0x42); // 8 digits of hex on one resource shown as 4
    EXPECT_EQ(b.compiler.Image()[p + 7], 0x20); // hexadecimal
    EXPECT_EQ(b.Word(p + 8), 0x0005 | 0x100);
    // The four 32-bit values of the record are stored low word first: 00000001 becomes 0001 0000
    // and 00010000 becomes 0000 0001. Within a word the high byte still comes first.
    EXPECT_EQ(b.Image(p + 12, 16), (Bytes{0, 1, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1, 0, 0, 0, 0}));
    p += 28;
    EXPECT_EQ(b.Word(p), 4);
    EXPECT_EQ(b.Word(p + 2), 12); // 0 + the larger lamp height
    EXPECT_EQ(b.Word(p + 6), 0x0021 | 0x100);
    const std::string l10 = b.compiler.FindGlyphCode("L0010", 0, 0, 0, false);
    const std::string l11 = b.compiler.FindGlyphCode("L0011", 0, 0, 0, false);
    // "0000" is also the answer for a glyph that was not found, so this must be ruled out before
    // the codes in the statement prove anything.
    EXPECT_NE(l10, "0000");
    EXPECT_NE(l10, l11);
    EXPECT_EQ(b.Word(p + 8), std::stoi(l10, nullptr, 16));
    EXPECT_EQ(b.Word(p + 10), std::stoi(l11, nullptr, 16));
    p += 12;
    EXPECT_EQ(b.Word(p), 3);
    EXPECT_EQ(b.compiler.Image()[p + 7], 0x80); // screen jump, recipe direction 1
    EXPECT_EQ(b.Word(p + 12), 2);               // screen 3
    // The writable variable's code is added to the address from the record, so 0020 becomes
    // 0x0120.
    EXPECT_EQ(b.Word(p + 10), 0x0020 | 0x100);  // writable bit variable 0 (M)
    EXPECT_EQ(b.Word(p + 14), 0x0012 | 0x100);  // writable byte variable 0 (D)
    EXPECT_EQ(b.Word(p + 16), 0x0007);
    p += 18;
    EXPECT_EQ(b.Word(p), 1);
    // "ON" padded to "ON " for the widest text "OFF"; empty texts to 3 blanks.
    const int blanks = b.compiler.FindStringNumber("   ", 0, 8, 16, false, false);
    EXPECT_EQ(b.Word(p + 8), b.compiler.FindStringNumber("ON ", 0, 8, 16, false, false));
    EXPECT_EQ(b.Word(p + 10), b.compiler.FindStringNumber("OFF", 0, 8, 16, false, false));
    // Two lookups that both missed would agree with the image as well, so the numbers must also
    // differ.
    EXPECT_NE(b.Word(p + 8), b.Word(p + 10));
    for (int k = 2; k < 8; ++k)
        EXPECT_EQ(b.Word(p + 8 + 2 * static_cast<std::size_t>(k)), blanks);
}

TEST(PanelCompilerImage, FunctionKeyJumpTargetsAndRecipeDirection)
{
    struct Case {
        int function, target, recipe;
        int byte7, jump;
    };
    // A recipe direction of 0 adds 0x10: the same key gives 0x80 with direction 1 and 0x90 with
    // direction 0. In the last case the record names screen 3 too, but a key without a jump
    // function stores 0 as its target.
    const Case cases[] = {{2, 0, 1, 0x80, 2}, {2, 0, 0, 0x90, 2}, {3, 0, 0, 0x30, 2}, {0, 1, 1, 0x00, 0}};
    for (const Case& c : cases) {
        Bench b;
        b.SetScreen(0, {Key(0, 0, c.function, c.target, 3, c.recipe)});
        ASSERT_TRUE(b.Compile()) << b.compiler.log;
        // With a single screen its first statement lies at 174, right behind one start entry.
        EXPECT_EQ(b.compiler.Image()[174 + 7], c.byte7);
        EXPECT_EQ(b.Word(174 + 12), c.jump);
    }
}

TEST(PanelCompilerImage, LengthAgreesWithTheSectionsBuilt)
{
    // The projects bring in what changes the size of a section: characters shared by a plain and a
    // reversed text, dynamic texts of different lengths, displays of two sizes, a vector text and
    // a picture inside a text.
    std::vector<std::vector<std::string>> projects = {
        {},
        {Static(0, 0, "ABC")},
        {Static(0, 0, Gbk("中文")), Static(0, 16, Gbk("中文"), 8, 16, 1), Data(64, 0, 5, 2)},
        {Dynamic(0, 0, {"A", "BB", "CCC"}), Data(64, 0, 3, 0, '2'),
         Data(64, 20, 4, 1, '1', '0', '1', 12, 24)},
        {Static(0, 0, "VEC", 8, 16, 8), Static(0, 20, "<i>U0001</i>x")},
    };
    for (std::size_t i = 0; i < projects.size(); ++i) {
        SCOPED_TRACE(i);
        Bench b;
        b.SetScreen(0, projects[i]);
        ASSERT_TRUE(b.Compile()) << b.compiler.log;
        const int length = b.compiler.ImageLength();
        EXPECT_EQ(b.Word(0), length - 8);
        // These projects define no custom glyphs, so that section is just its two-byte count. If
        // the length were reckoned differently from the way the sections are built, the two would
        // part here.
        EXPECT_EQ(b.Word(168) + 2, length); // the custom library's count ends the image
        EXPECT_EQ(b.compiler.Image()[static_cast<std::size_t>(length)], 0xFF);
    }
}

TEST(PanelCompilerImage, ShortCompileAfterALongOneLeavesErasedBytesPastItsEnd)
{
    Bench b;
    std::vector<std::string> many;
    for (int i = 0; i < 20; ++i)
        many.push_back(Static(0, 0, std::string(1, static_cast<char>('A' + i)) + "xyz"));
    b.SetScreen(0, many);
    ASSERT_TRUE(b.Compile());
    const int longLength = b.compiler.ImageLength();
    // The old records stay in the store, but the count in the header is now 0, so the compile sees
    // an empty screen.
    b.SetScreen(0, {});
    ASSERT_TRUE(b.Compile());
    ASSERT_LT(b.compiler.ImageLength(), longLength);
    const std::size_t end = static_cast<std::size_t>(b.compiler.ImageLength());
    // The second image is shorter, so bytes of the first would remain behind it if the image were
    // not erased before each build.
    EXPECT_EQ(b.Image(end, 16384 - end), Bytes(16384 - end, 0xFF));
}

TEST(PanelCompilerImage, PanelSizeIsTheResolutionInDots)
{
    Bench b;
    DisplayModel changed = b.Store().Display();
    // 130 dots at 2.25 are 292.5, kept as 292. Dividing back gives 129.8, so simply cutting off
    // the fraction would report a panel of 129 dots. The width must come back as 130.
    changed.canvasWidth = static_cast<int>(130 * 2.25f); // 292
    changed.canvasHeight = static_cast<int>(64 * 2.25f);
    b.Store().SetDisplay(changed);
    ASSERT_TRUE(b.Compile());
    EXPECT_EQ(b.Word(8), 130);
    EXPECT_EQ(b.Word(10), 64);
}

TEST(PanelCompilerImage, FaultySpacingsStillFindEveryStringAndDigitSet)
{
    for (int spacing : {3, 5}) {
        SCOPED_TRACE(spacing);
        Bench b;
        {
            DisplayModel changed = b.Store().Display();
            // The sizes of 7 x 14 used below are multiples of neither 3 nor 5, so the size a glyph
            // is stored under and the size it is looked up by must be rounded in the same way.
            changed.spacing = spacing;
            b.Store().SetDisplay(changed);
        }
        // The second of each lands in a second group or entry: a lookup
        // that missed it would give 0.
        b.SetScreen(0, {Static(0, 0, "X", spacing * 3, spacing * 4), Static(0, 30, "AB", 7, 14),
                        Data(60, 0, 3, 0, '1', '0', '0', spacing * 2, spacing * 4),
                        Data(60, 30, 3, 0, '1', '0', '0', 7, 14)});
        ASSERT_TRUE(b.Compile()) << b.compiler.log;
        // Reordered: the two data displays first, then the texts.
        EXPECT_EQ(b.Word(174 + 10), 0x0000);
        // The second display finds its digits in group 1, starting at entry 0. Its statement
        // follows the first one, which takes 28 bytes.
        EXPECT_EQ(b.Word(174 + 28 + 10), 0x0100);
        EXPECT_EQ(b.Word(174 + 56 + 6), 0);
        // The texts come behind two displays, at 174 + 56, and take 8 bytes each with the string
        // number in the last two.
        EXPECT_EQ(b.Word(174 + 64 + 6), 1);
    }
}

TEST(PanelCompilerImage, InternalLibraryCharactersLeaveTheFixedLibrary)
{
    Bench b;
    b.compiler.useInternal = true;
    b.compiler.internal.groups[0].code = 3;
    b.compiler.internal.groups[0].width = 8;
    b.compiler.internal.groups[0].height = 16;
    // The same letter is entered under two faces. The text uses face 0, so it must pass over entry
    // 0 and take entry 1.
    b.compiler.internal.groups[0].entries = {{1, "A"}, {0, "A"}};
    b.SetScreen(0, {Static(0, 0, "AB"), Static(0, 20, "AB", 8, 16, 1)});
    ASSERT_TRUE(b.Compile()) << b.compiler.log;
    ASSERT_EQ(b.compiler.Fixed()[0].entries.size(), 1u);
    EXPECT_EQ(b.compiler.Fixed()[0].entries[0].text, "B");
    // 4301 is the mark 0x4000 for the internal library, group code 3 and entry 1. The B behind it
    // is entry 0 of fixed group 0, hence 0000. The reversed text has the same codes with 0x2000
    // added, 6301 and 2000.
    EXPECT_EQ(b.compiler.Strings()[0].encoded, "43010000");
    EXPECT_EQ(b.compiler.Strings()[1].encoded, "63012000");
}

// --- Checks ---------------------------------------------------------------------

TEST(PanelCompilerChecks, EachMessageWithItsCountAndTheStagesSkipped)
{
    // The log is compared as a whole, so it shows both the message and where the compile stopped.
    // Alarm and settings records left empty put no rule of their own to the test.
    struct Case {
        const char* name;
        std::vector<std::string> screen0;
        std::vector<std::string> screen1;
        std::string alarms;
        std::string settings;
        std::string log;
        int errors;
    };
    // 30 letters of 8 dots are 240 dots, more than the 192 of the panel. Two of the five texts
    // below are this wide, and the element is reported once for each.
    const std::string wide(30, 'W');
    // Each project is meant to break a single rule or a chosen pair. The static text ends at 180 +
    // 8 x 8 = 244, beyond 192. The address 0a28 is 2600, which leaves 8 when divided by 16, while
    // 0a20 divides evenly. The text of 31 units is only 4 dots a letter, so its 124 dots pass the
    // range check and the unit rule alone fires. Three bars and one trend graph make two messages,
    // one for each kind.
    const Case cases[] = {
        {"static text beyond the right edge",
         {Static(0, 0, "A"), Static(180, 0, "ABCDEFGH")},
         {},
         "",
         "",
         "错误:画面 1 元件 2 显示超出屏幕范围!\r\n",
         1},
        {"two dynamic texts too wide",
         {Dynamic(0, 0, {"A", wide, "B", "C", wide})},
         {},
         "",
         "",
         "错误:画面 1 元件 1 显示超出屏幕范围!\r\n错误:画面 1 元件 1 显示超出屏幕范围!\r\n",
         2},
        {"alarm text too wide",
         {},
         {},
         "010" + std::string("0a20") + "000810" + "28" + Gbk("中文中文中文中文中文中文中文中文中文中文") + "",
         "",
         "错误:报警信息串 1 显示超出屏幕范围!\r\n",
         1},
        {"lamp style missing: its state-1 style not examined",
         {Lamp(0, 0, "0005", "0009")},
         {},
         "",
         "",
         kRangeOk + "错误:画面 1 元件 1 所包含的位图无法寻址!\r\n",
         1},
        {"malformed tag",
         {Static(0, 0, "a<i>U12</i>")},
         {},
         "",
         "",
         kRangeOk + "错误:画面 1 元件 1 所包含的位图无法寻址!\r\n",
         1},
        {"alarm address not a multiple of 16",
         {},
         {},
         "000" + std::string("0a28") + "000810",
         "",
         kRangeOk + kBitmapsOk + "一体化机报警关联地址必须能被16整除!\r\n",
         1},
        {"start screen beyond the screens",
         {},
         {},
         "",
         "02ffff001010000000000",
         kRangeOk + kBitmapsOk + "设置的起始画面号不能大于画面总数!\r\n",
         1},
        {"nine digits with nine decimals",
         {Data(0, 0, 9, 9)},
         {},
         "",
         "",
         kRangeOk + kBitmapsOk +
             "错误:画面 1 元件 1 的显示位数不能超过8位!\r\n错误:画面 1 元件 1 "
             "的小位数必须小于整数显示位!\r\n",
         2},
        {"jump to the alarm screen",
         {Key(0, 0, 2, 1)},
         {},
         "",
         "",
         kRangeOk + kBitmapsOk + "错误:画面 1 元件 1 不能选择跳转报警画面,一体化机不支持此功能!\r\n",
         1},
        {"bar and trend graphs reported once",
         {Bar(0, 0), Bar(40, 0)},
         {Bar(0, 0), "006" + Bar(0, 0).substr(3)},
         "",
         "",
         kRangeOk + kBitmapsOk + "一体化机不支持柱状图功能!\r\n一体化机不支持趋势图功能!\r\n",
         2},
        {"a text of 31 units",
         {Static(0, 0, std::string(31, 'a'), 4, 8)},
         {},
         "",
         "",
         kRangeOk + kBitmapsOk + "错误:画面 1 元件 1 的长度不能超过 30 个单字符、双字符或位图!\r\n",
         1},
        {"an alarm of 32 units",
         {},
         {},
         "010" + std::string("0a20") + "000408" + "20" + std::string(32, 'b'),
         "",
         kRangeOk + kBitmapsOk + "报警条数 0 的长度不能超过 30 个单字符、双字符或位图!\r\n",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        b.SetScreen(0, c.screen0);
        // An empty second screen must not be set, since that would raise the number of screens to
        // 2 and make start screen 2 valid.
        if (!c.screen1.empty())
            b.SetScreen(1, c.screen1);
        b.Store().SetAlarmSettings(c.alarms);
        b.Store().SetProjectSettings(c.settings);
        EXPECT_FALSE(b.Compile());
        EXPECT_EQ(b.compiler.log, Gbk(c.log));
        EXPECT_EQ(b.compiler.errorCount, c.errors);
    }
}

TEST(PanelCompilerChecks, TableLimitsEndTheStage)
{
    // Heights run from 4 to 32 and the width grows by 4 after eight of them, which gives 17
    // different sizes that all fit on the panel.
    std::vector<std::string> displays;
    for (int i = 0; i < 17; ++i)
        displays.push_back(Data(0, 0, 1, 0, '1', '0', '0', 4 + 4 * (i / 8), 4 + 4 * (i % 8)));
    std::vector<std::string> sizes;
    for (int i = 0; i < 17; ++i)
        sizes.push_back(Static(0, 0, "A", 4 + 4 * (i / 8), 4 + 4 * (i % 8)));
    // A screen holds at most 255 records, as its count has two hexadecimal digits. The 256th
    // vector text therefore has to come from a second screen.
    std::vector<std::string> vectors;
    for (int i = 0; i < 255; ++i)
        vectors.push_back(Static(0, 0, "v" + std::to_string(i), 8, 16, 8));
    struct Case {
        const char* name;
        std::vector<std::string> screen0;
        std::vector<std::string> screen1;
        std::string tail;
    };
    const Case cases[] = {
        {"17 data display sizes", displays, {}, "寄存器元件的显示尺寸的不同组合不能超过16种!\r\n"},
        {"17 glyph sizes", sizes, {}, "显示尺寸的不同组合不能超过16种!\r\n"},
        {"256 vector texts", vectors, {Static(0, 0, "last", 8, 16, 8)}, "矢量字符串个数溢出!\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        b.SetScreen(0, c.screen0);
        if (!c.screen1.empty())
            b.SetScreen(1, c.screen1);
        EXPECT_FALSE(b.Compile());
        EXPECT_EQ(b.compiler.log, Gbk(kRangeOk + kBitmapsOk + c.tail));
        // The stage ends at the overflow, so a full table is reported once.
        EXPECT_EQ(b.compiler.errorCount, 1);
    }
}

TEST(PanelCompilerChecks, GlyphListOverflowSkipsTheRestOfTheScreen)
{
    Bench b;
    {
        DisplayModel changed = b.Store().Display();
        // A text below has 30 characters of 8 dots, 240 in all. On the normal width of 192 the
        // range check would stop the compile before the glyphs are counted.
        changed.canvasWidth = 2000; // room for texts of 30 double-byte characters
        b.Store().SetDisplay(changed);
    }
    std::vector<std::string> texts;
    int next = 0;
    for (int t = 0; t < 140; ++t) {
        std::string text;
        // Counts through double-byte characters with 94 to a first byte, so the 4200 characters of
        // the 140 texts are all different and none is saved by sharing.
        for (int k = 0; k < 30; ++k, ++next)
            text += std::string{static_cast<char>(0xB0 + next / 94), static_cast<char>(0xA1 + next % 94)};
        texts.push_back(Static(0, 0, text, 4, 8));
    }
    b.SetScreen(0, texts);
    b.SetScreen(1, {Dynamic(0, 0, {std::string(31, 'd')}, 4, 8)});
    EXPECT_FALSE(b.Compile());
    // 4080 glyphs fill the list in the 137th text; the screen's rest is
    // skipped, the next screen still checked.
    EXPECT_EQ(b.compiler.log, Gbk(kRangeOk + kBitmapsOk + "不同的单字符、双字符或位图组合个数溢出!\r\n" +
                                  "错误:画面 2 元件 1 的长度不能超过 30 个单字符、双字符或位图!\r\n" +
                                  "不同的单字符、双字符或位图组合个数溢出!\r\n"));
    // 136 texts of 30 characters fill the list exactly, so the next text is the first to fail. The
    // second screen adds two errors of its own: its text is too long, and the list is still full.
    EXPECT_EQ(b.compiler.errorCount, 3);
    EXPECT_EQ(b.compiler.GlyphList().size(), 4080u);
}

TEST(PanelCompilerChecks, RulesThatPass)
{
    // The second key names the alarm screen but has no jump function, so the rule against that
    // jump does not apply. The text is 19 + 12 = 31 bytes long, which would be too many if bytes
    // were counted instead of units.
    const std::vector<std::vector<std::string>> passing = {
        {Key(0, 0, 2, 0)},
        {Key(0, 0, 0, 1)},
        {Static(0, 0, std::string(19, 'a') + "<i>U0001</i>", 4,
                8)}, // 19 characters and one picture: 20 units
    };
    for (const auto& screen : passing) {
        Bench b;
        b.SetScreen(0, screen);
        b.Store().SetAlarmSettings("000" + std::string("0a20") + "000810");
        b.Store().SetProjectSettings("01ffff001010000000000");
        EXPECT_TRUE(b.Compile()) << b.compiler.log;
    }
}

TEST(PanelCompilerChecks, AMissingFontFileOfAFaceInUseIsAnError)
{
    const std::string missing = "/nonexistent/font.ttf";
    struct Case {
        const char* name;
        int font;      // of the project's one text
        int missingOf; // the face whose file is missing
        const char* face;
    };
    // The clerical face has no file of its own here and is drawn from the Kai file. The message
    // must still name the face the text asks for, since that is what the user chose.
    const Case cases[] = {
        {"Kai text", CGlyphRasterizer::kFaceKai, CGlyphRasterizer::kFaceKai, "楷体"},
        {"clerical text, drawn with Kai", CGlyphRasterizer::kFaceLi, CGlyphRasterizer::kFaceKai, "隶书"},
        {"Song text", CGlyphRasterizer::kFaceSong, CGlyphRasterizer::kFaceSong, "宋体"},
        {"Hei text", CGlyphRasterizer::kFaceHei, CGlyphRasterizer::kFaceHei, "黑体"},
        {"a face no text uses", CGlyphRasterizer::kFaceSong, CGlyphRasterizer::kFaceHei, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        CGlyphRasterizer::FontFiles& files = b.compiler.fontFiles;
        (c.missingOf == CGlyphRasterizer::kFaceSong  ? files.song
         : c.missingOf == CGlyphRasterizer::kFaceHei ? files.hei
                                                     : files.kai) = missing;
        b.SetScreen(0, {Static(0, 0, Gbk("中文"), 16, 16, 0, c.font)});
        // No face name means that the compile must pass: the file of a face that no text uses is
        // not required.
        if (c.face == nullptr) {
            EXPECT_TRUE(b.Compile()) << b.compiler.log;
            continue;
        }
        EXPECT_FALSE(b.Compile());
        EXPECT_EQ(b.compiler.errorCount, 1);
        EXPECT_NE(b.compiler.log.find(Gbk(std::string("错误:字体 ") + c.face + " 的字库文件 ") + missing +
                                      Gbk(" 无法打开!\r\n")),
                  std::string::npos)
            << platform::GbkToUtf8(b.compiler.log).text;
    }
}

TEST(PanelCompilerChecks, MemoryOverflowAtTheDownloadSize)
{
    Bench exact;
    {
        DisplayModel changed = exact.Store().Display();
        // The empty project needs exactly 186 bytes, so the limit itself still fits and one byte
        // less is refused. The refusal comes from the checks, before an image is built.
        changed.downloadSize = 186;
        exact.Store().SetDisplay(changed);
    }
    EXPECT_TRUE(exact.Compile()) << exact.compiler.log;
    Bench over;
    {
        DisplayModel changed = over.Store().Display();
        changed.downloadSize = 185;
        over.Store().SetDisplay(changed);
    }
    EXPECT_FALSE(over.Compile());
    EXPECT_NE(over.compiler.log.find(Gbk("错误!下载数据地址溢出。\r\n")), std::string::npos);
}

// --- Sizes ------------------------------------------------------------------------

TEST(PanelCompilerSizes, ElementsInDots)
{
    Bench b;
    b.compiler.SetStyleSize(2, 3, 10, 12);
    b.compiler.SetStyleSize(2, 4, 6, 6);
    struct Case {
        std::string record;
        int width, height;
    };
    // Sizes are rounded up to multiples of 4, so the 6 x 6 picture takes 8 x 8 and the 10 x 12 one
    // takes 12 x 12. A text made only of a picture has the picture's height and not that of its
    // font. A closing tag without an opening one counts as plain characters: six of 8 dots plus
    // the picture make 60. Five digits with two decimals need six places for the point, and three
    // with three decimals need five, because a zero goes before the point.
    const Case cases[] = {
        {Static(0, 0, "AB"), 16, 16},
        {Static(0, 0, Gbk("中")), 16, 16},
        {Static(0, 0, "<i>U0003</i>x", 8, 10), 20, 12},
        {Static(0, 0, "<i>U0004</i>", 8, 16), 8, 8},
        {Static(0, 0, "a</i>b<i>U0003</i>", 8, 16), 6 * 8 + 12, 16},
        {Data(0, 0, 5, 2), 48, 16},
        {Data(0, 0, 3, 3), 40, 16},
        {Bar(0, 0), 16, 48},
        {Dynamic(0, 0, {}, 8, 14), 0, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(b.compiler.ElementWidth(c.record), c.width);
        EXPECT_EQ(b.compiler.ElementHeight(c.record), c.height);
    }
}

// --- Tables --------------------------------------------------------------------------

TEST(PanelCompilerTables, GlyphsAreRegisteredOnceBySizeAndFace)
{
    Bench b;
    CPanelCompiler& c = b.compiler;
    const std::string zhong = Gbk("中");
    // A double-byte character is twice as wide as the given 8 dots, and the height 14 rounds up to
    // 16. The same character asked for at height 16 is therefore already in the list, and this
    // also counts as success.
    ASSERT_TRUE(c.RegisterGlyph(zhong, 0, 8, 14));
    ASSERT_EQ(c.GlyphList().size(), 1u);
    EXPECT_EQ(c.GlyphList()[0].width, 16);
    EXPECT_EQ(c.GlyphList()[0].height, 16);
    ASSERT_TRUE(c.RegisterGlyph(zhong, 0, 8, 16));
    EXPECT_EQ(c.GlyphList().size(), 1u);
    c.RegisterGlyph("A", 0, 8, 16);
    // The same letter in another face looks different and must have an entry of its own.
    c.RegisterGlyph("A", 1, 8, 16);
    EXPECT_EQ(c.GlyphList().size(), 3u);
}

TEST(PanelCompilerTables, DigitSetsPerSize)
{
    Bench b;
    CPanelCompiler& c = b.compiler;
    EXPECT_TRUE(c.AddDisplaySize(0, 8, 16));
    EXPECT_TRUE(c.AddDisplaySize(0, 8, 16));
    // A digit set has 28 entries. Adding the same face and size again changes nothing, while
    // another face of that size adds its set to the same group.
    EXPECT_EQ(c.Fixed()[0].entries.size(), 28u);
    EXPECT_TRUE(c.AddDisplaySize(1, 8, 16));
    EXPECT_EQ(c.Fixed()[0].entries.size(), 56u);
    // Heights 20 to 76 take groups 1 to 15. All 16 groups are then in use, so one more size is
    // refused.
    for (int i = 1; i < 16; ++i)
        EXPECT_TRUE(c.AddDisplaySize(0, 8, 16 + 4 * i));
    EXPECT_FALSE(c.AddDisplaySize(0, 12, 12));
    // Entry 5 of group 1 is the digit 5.
    EXPECT_EQ(c.FindGlyphCode("5", 0, 8, 20, false), "0105");
    // 2105 is the code 0105 with 0x2000 added for a reversed glyph.
    EXPECT_EQ(c.FindGlyphCode("5", 0, 8, 20, true), "2105");
    // Height 56 is 16 + 4 x 10, so it is group 10, or 0A. The minus sign is entry 27, or 1B, the
    // last of the 28.
    EXPECT_EQ(c.FindGlyphCode("-", 0, 8, 56, false), "0A1B");
    // Face 2 was never added. A lookup that finds nothing gives "0000", the same text as entry 0
    // of group 0.
    EXPECT_EQ(c.FindGlyphCode("5", 2, 8, 20, false), "0000");
}

TEST(PanelCompilerTables, EntryIndexOfTwoDigits)
{
    Bench b;
    CPanelCompiler& c = b.compiler;
    std::vector<std::string> units;
    for (int i = 0; i < 201; ++i)
        units.push_back(std::string{static_cast<char>(0xB0 + i / 94), static_cast<char>(0xA1 + i % 94)});
    for (const std::string& u : units)
        ASSERT_TRUE(c.RegisterGlyph(u, 0, 8, 16));
    c.DistributeGlyphs();
    // Entry 200 is C8 in hexadecimal, which needs both digits of the entry part. The lookup takes
    // the finished width of 16, while the registration above was given 8 for the same character.
    EXPECT_EQ(c.FindGlyphCode(units[200], 0, 16, 16, false), "00C8");
    EXPECT_EQ(c.FindGlyphCode(units[5], 0, 16, 16, false), "0005");
}

TEST(PanelCompilerTables, NewGroupsGoToTheMostFrequentSizesFirst)
{
    Bench b;
    CPanelCompiler& c = b.compiler;
    // Takes groups 0 and 1, so the groups for the glyphs below start at 2.
    c.AddDisplaySize(0, 4, 4);
    c.AddDisplaySize(0, 4, 8);
    // Builds double-byte characters from one first byte and a running second byte. The width
    // passed is that of a single-byte letter, so the glyphs come out twice as wide.
    auto many = [&](int count, int width, const char* tag) {
        for (int i = 0; i < count; ++i)
            c.RegisterGlyph(std::string{tag[0], static_cast<char>(0xA1 + i)}, 0, width, 16);
    };
    many(10, 8, "\xb0");  // 16 x 16, counted first
    many(50, 12, "\xb1"); // 24 x 16
    many(50, 16, "\xb2"); // 32 x 16
    c.DistributeGlyphs();
    // The sizes with 50 glyphs go before the one with 10, although that was registered first.
    // Between the two equal counts the order of registration holds, so 24 comes before 32.
    EXPECT_EQ(c.Fixed()[2].width, 24);
    EXPECT_EQ(c.Fixed()[2].entries.size(), 50u);
    EXPECT_EQ(c.Fixed()[3].width, 32);
    EXPECT_EQ(c.Fixed()[3].entries.size(), 50u);
    EXPECT_EQ(c.Fixed()[4].width, 16);
    EXPECT_EQ(c.Fixed()[4].entries.size(), 10u);
    EXPECT_TRUE(c.Custom()[0].entries.empty());
}

TEST(PanelCompilerTables, SizeWithMoreGlyphsThanAGroupHoldsGetsTwoGroups)
{
    Bench b;
    CPanelCompiler& c = b.compiler;
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(c.RegisterGlyph(
            std::string{static_cast<char>(0xB0 + i / 94), static_cast<char>(0xA1 + i % 94)}, 0, 8, 16));
    c.DistributeGlyphs();
    // A group holds at most 255 entries, so 300 glyphs of one size split into 255 and 45. The rest
    // opens a second group of the same size and does not go to the custom library.
    EXPECT_EQ(c.Fixed()[0].entries.size(), 255u);
    EXPECT_EQ(c.Fixed()[1].entries.size(), 45u);
    EXPECT_EQ(c.Fixed()[1].width, 16);
    EXPECT_TRUE(c.Custom()[0].entries.empty());
}

TEST(PanelCompilerTables, VectorTextsAreCutIntoNamedSlices)
{
    Bench b;
    CPanelCompiler& c = b.compiler;
    // Two letters of 8 dots are 16 dots wide and are cut into slices of 8, named V0000 and V0001.
    // The numbering runs on over all texts, so the next text starts at V0002.
    c.AddVectorString("ab", 0, 8, 16, false);
    c.AddVectorString("cd", 0, 8, 16, false);
    c.AddVectorString("abc", 0, 6, 14, false);
    ASSERT_EQ(c.VectorTexts().size(), 3u);
    EXPECT_EQ(c.VectorTexts()[0].slices[1].name, "V0001");
    EXPECT_EQ(c.VectorTexts()[1].slices[0].name, "V0002");
    const auto& third = c.VectorTexts()[2].slices;
    ASSERT_EQ(third.size(), 3u);
    EXPECT_EQ(third[0].width, 8);
    // Three letters of 6 dots are 18, rounded up to 20, which cuts into 8, 8 and 4. The height 14
    // becomes 16.
    EXPECT_EQ(third[2].width, 4);
    EXPECT_EQ(third[2].height, 16);
    // A reversed copy shares the slices.
    c.AddVectorString("ab", 0, 8, 16, true);
    EXPECT_EQ(c.VectorTexts()[3].slices[0].name, "V0000");
    // 256 dots of text keep every one of their 32 slices.
    c.AddVectorString(std::string(32, 'w'), 0, 8, 16, false);
    EXPECT_EQ(c.VectorTexts().back().slices.size(), 32u);

    ASSERT_TRUE(c.AddLibraryString("ab", 0, 8, 16, false, true));
    // The string entry does not keep the letters but names the slices as pictures, so that they
    // can be encoded like other pictures in a text.
    EXPECT_EQ(c.Strings().back().text, "<i>V0000</i><i>V0001</i>");
    ASSERT_TRUE(c.RegisterTextGlyphs("ab", 0, 8, 16, true));
    c.DistributeGlyphs();
    // Two slices at four hexadecimal digits each.
    EXPECT_EQ(c.EncodeLibraryString(c.Strings().back().text, 0, 0, 0, false, true).size(), 8u);
}

TEST(PanelCompilerTables, UnitsBitmapsAndStringEntries)
{
    const std::string three = Gbk("中文字");
    EXPECT_EQ(CPanelCompiler::CountDisplayUnits(three + "<i>U0003</i>"), 4);
    // The picture number has too few digits, so the tag is no picture and its ten characters count
    // singly, together with the three before it.
    EXPECT_EQ(CPanelCompiler::CountDisplayUnits(three + "<i>U12</i>"), 13);
    EXPECT_EQ(CPanelCompiler::CountDisplayUnits(""), 0);
    EXPECT_TRUE(CPanelCompiler::IsBitmapOnlyText("<i>U0001</i><i>U0002</i>"));
    EXPECT_FALSE(CPanelCompiler::IsBitmapOnlyText("<i>U0001</i> <i>U0002</i>"));
    EXPECT_FALSE(CPanelCompiler::IsBitmapOnlyText(""));

    Bench b;
    CPanelCompiler& c = b.compiler;
    ASSERT_TRUE(c.AddLibraryString("", 0, 8, 16, false, false));
    // An empty text is kept as a single blank, so this adds no second entry.
    ASSERT_TRUE(c.AddLibraryString(" ", 0, 8, 16, false, false));
    EXPECT_EQ(c.Strings().size(), 1u);
    // 254 different numbers join the blank and fill the table at 255 strings, so the next new text
    // is refused.
    for (int i = 1; i < 255; ++i)
        ASSERT_TRUE(c.AddLibraryString(std::to_string(i), 0, 8, 16, false, false));
    EXPECT_FALSE(c.AddLibraryString("full", 0, 8, 16, false, false));
}

TEST(PanelCompilerTables, TablePhaseReordersAndPads)
{
    Bench b;
    b.SetScreen(0, {Static(0, 40, "s"), Lamp(0, 0, "0000", "0001"), Data(60, 0, 3, 0, '1', '0', '1'),
                    Key(100, 0, 0, 0), Data(60, 20, 3, 0), Dynamic(100, 20, {"ON", "OFF"})});
    b.Store().SetAlarmSettings("020" + std::string("0a20") + "000810" + "04abcd" + "06abcdef");
    ASSERT_TRUE(b.Compile()) << b.compiler.log;
    const auto& screen = b.compiler.ConvertedScreens()[0];
    // Data displays come first, then the lamp, the key, the dynamic text and the static text. The
    // statements of the image follow this order and not that of the project.
    const std::vector<int> kinds = {2, 2, 4, 3, 1, 0};
    for (std::size_t e = 0; e < kinds.size(); ++e)
        EXPECT_EQ(std::stoi(screen[e + 1].substr(1, 2), nullptr, 16), kinds[e]) << e;
    // The character at index 28 is the settable digit, so this is the display at height 0 and not
    // the one at 20.
    EXPECT_EQ(screen[1][28], '1');
    // Each of the eight texts is padded to the widest one, "OFF", and the six left empty become
    // three blanks. Equal lengths make a change of state cover the whole text shown before.
    EXPECT_EQ(screen[5].substr(23), "03ON 03OFF03   03   03   03   03   03   ");
    // Alarm texts are padded in the same way, so "abcd" gets two blanks and its length goes from
    // 04 to 06.
    EXPECT_EQ(b.compiler.AlarmCopy(), "020" + std::string("0a20") + "000810" + "06abcd  " + "06abcdef");
}

} // namespace
} // namespace vyra
