// The download image of a compiled project and its listing "download.dx".

#include "screeneditor/PanelCompiler.h"

#include "platform/AtomicFileWriter.h"
#include "platform/ByteOrder.h"
#include "screeneditor/ElementFields.h"
#include "screeneditor/ElementRecord.h"
#include "screeneditor/RecordText.h"

#include <algorithm>
#include <cstdio>

namespace vyra {

namespace {

// Lays the tables of a finished compile out as the panel's binary image and prints the same bytes
// as an assembler listing. The system data up to offset 170 holds the section addresses; behind it
// follow the screens, alarms, string library, fixed library and custom library in that order. One
// cursor runs through the sections, so each section's address is known only when the previous one
// is complete. The converted screens, alarm copy, strings, glyph groups and image length must be
// filled beforehand. The listing walks the finished image with a cursor of its own and has to
// repeat the layout step by step.
constexpr const char* kListingName = "download.dx";
constexpr const char* kListingFailed = "\xc9\xfa\xb3\xc9\xca\xa7\xb0\xdc!"; // 生成失败!
constexpr const char* kListingWritten = "\xd2\xd1\xc9\xfa\xb3\xc9\xa1\xa3"; // 已生成。

// Defaults of the two records the panel cannot do without.
constexpr const char* kDefaultProjectSettings = "01ffff001010000000000";
// Fourteen digits, as many as BuildImage reads: four for the length, then twice one position digit
// and a four-digit address.
constexpr const char* kDefaultPanelRecipe = "00000000000000";

// Offsets of the system data.
constexpr std::size_t kKeyTable = 14;
// The key table takes 128 bytes whatever the key count, 14 + 128 = 142, so the fields behind it
// never move.
constexpr std::size_t kStartScreen = 142;
// Also the base of the screen offsets: these count from here, not from the start of the image.
constexpr std::size_t kScreenData = 170;

// Gives exactly two digits, 10 as "0A" and 255 as "FF", so two calls side by side form a
// four-digit word.
std::string HexByte2(int b)
{
    char text[8];
    std::snprintf(text, sizeof text, (b & 0xFF) < 16 ? "0%X" : "%X", b & 0xFF);
    return text;
}

// The panel width or height in dots from the canvas size in pixels: the
// resolution whose canvas size the display model holds (the plain quotient
// loses a dot when the scaling truncated, 130 dots at 2.25 giving 129).
int Dots(int pixels, float scale)
{
    // With 292 pixels at scale 2.25 the quotient is 129.78, cut to 129. The next line tests 130 *
    // 2.25 = 292.5, cut to 292, which equals the pixels, so 130 is returned.
    int dots = static_cast<int>(static_cast<float>(pixels) / scale);
    if (static_cast<int>(static_cast<float>(dots + 1) * scale) == pixels)
        ++dots;
    return dots;
}

} // namespace

// The image must exist before the listing, which reads its bytes back. An overrun throws from
// BuildImage before the listing file is opened. A failed write is only logged and returned as
// false: errorCount stays as it is and the built image remains in memory.
bool CPanelCompiler::Generate(const std::string& listingPath)
{
    BuildImage();
    CountPages();
    const std::string listing = WriteListing();
    platform::AtomicFileWriter writer(listingPath);
    if (writer.Open() && writer.Write(listing) && writer.Commit()) {
        log += std::string(kListingName) + kListingWritten;
        return true;
    }
    log += std::string(kListingName) + kListingFailed;
    return false;
}

// Fills the sections front to back, entering each section's address in the system data when the
// cursor reaches it. Those addresses count from the start of the image, while the index entries
// inside the screen, string and fixed sections count from their own section. imageLength_ is read
// here but not computed, so it must already be set.
void CPanelCompiler::BuildImage()
{
    CScreenStore& store = doc_.Store();
    const DisplayModel& d = store.Display();
    // Nothing of an earlier, longer compile may stay behind the new image.
    image_.fill(0xFF);
    // Keeps the low 16 bits, high byte first; -1 is stored as FFFF.
    auto put16 = [&](std::size_t at, int value) {
        platform::StoreU16BE(image_, at, static_cast<std::uint16_t>(value & 0xFFFF));
    };
    // Glyph codes are handled as text of four hex digits and become one word in the image.
    auto putCode = [&](std::size_t at, const std::string& code) { put16(at, HexNumber(code, 0, 4)); };

    // The length leaves out the first 8 bytes (length, checksum, user identification), the same
    // range that the checksum below leaves out.
    put16(0, imageLength_ - 8);
    std::copy(panel::kUserIdentification.begin(), panel::kUserIdentification.end(), image_.begin() + 4);
    put16(8, Dots(d.canvasWidth, d.scale));
    put16(10, Dots(d.canvasHeight, d.scale));
    // The count comes from the display model and indexes the key arrays, so it is limited before
    // use. Table entries behind the last key keep the 0xFF fill.
    const int keys = std::clamp(d.keyCount, 0, DisplayModel::kMaxKeys);
    put16(12, keys);
    for (int i = 0; i < keys; ++i)
        putCode(kKeyTable + 2 * static_cast<std::size_t>(i),
                FindGlyphCode(StyleName('H', d.keyStyles[static_cast<std::size_t>(i)]), 0, 0, 0, false));

    // The defaults must be in place before the fields are cut out below, since those are read at
    // fixed digit positions.
    if (store.ProjectSettings().empty())
        store.SetProjectSettings(kDefaultProjectSettings);
    if (store.PanelRecipe().empty())
        store.SetPanelRecipe(kDefaultPanelRecipe);
    const std::string& ps = store.ProjectSettings();
    // Screens count from 1 in the settings and from 0 in the image: the default "01" gives 0.
    put16(kStartScreen, HexNumber(ps, 0, 2) - 1);
    // A register is stored as one position digit followed by four address digits, here digit 16
    // and digits 17 to 20. The position selects the variable code, which is combined with the
    // address into one word.
    put16(144, HexNumber(ps, 17, 4) | FindVariableCode(1, false, HexNumber(ps, 16, 1)));
    put16(146, HexNumber(ps, 2, 4));
    put16(148, HexNumber(ps, 12, 4) | FindVariableCode(1, false, HexNumber(ps, 11, 1)));
    // Only this byte of the four reserved ones at 150 to 153 is set; the other three stay 0xFF.
    image_[151] = static_cast<std::uint8_t>(HexNumber(ps, 6, 2));
    const std::string& pr = store.PanelRecipe();
    put16(154, HexNumber(pr, 5, 4) | FindVariableCode(1, true, HexNumber(pr, 4, 1)));
    put16(156, HexNumber(pr, 0, 4));
    put16(158, HexNumber(pr, 10, 4) | FindVariableCode(1, false, HexNumber(pr, 9, 1)));
    put16(160, static_cast<int>(kScreenData));

    // Screens.
    const int screens = static_cast<int>(converted_.size());
    put16(kScreenData, screens);
    // Skips the count word and one offset word per screen. With two screens the first statement
    // lies at 170 + 2 + 4 = 176 and the first offset entry is 6.
    std::size_t p = kScreenData + 2 + 2 * static_cast<std::size_t>(screens);
    for (int s = 0; s < screens; ++s) {
        const CScreenStore::Screen& screen = converted_[static_cast<std::size_t>(s)];
        put16(kScreenData + 2 + 2 * static_cast<std::size_t>(s), static_cast<int>(p - kScreenData));
        // Record 0 of a screen is its header with the element count in digits 4 and 5; the
        // elements follow from index 1. The loop also stops at kMaxElements, so a larger count
        // cannot run past the records.
        const int n = HexNumber(screen[0], 4, 2);
        for (int e = 1; e <= n && e <= CScreenStore::kMaxElements; ++e)
            WriteStatement(p, screen[static_cast<std::size_t>(e)]);
        // Ends the statement list. A statement begins with its kind number, which is below
        // kElementKinds, so the end word has to stay outside that range. It is written for an
        // empty screen too.
        put16(p, 0x00FF);
        p += 2;
    }

    // Alarms.
    put16(162, static_cast<int>(p));
    const std::string& alarms = alarmCopy_;
    // The alarm record starts with 13 digits: count (2), variable position (1), address (4), font
    // (2), character width (2) and height (2). Without a record the section still gets its count
    // of 0 and a default address word.
    const int alarmCount = alarms.empty() ? 0 : HexNumber(alarms, 0, 2);
    put16(p, alarmCount);
    put16(p + 2, alarms.empty()
                     ? (0x03C0 | FindVariableCode(0, true, 0))
                     : (HexNumber(alarms, 3, 4) | FindVariableCode(0, true, HexNumber(alarms, 2, 1))));
    std::size_t at = 13;
    for (int i = 0; i < alarmCount; ++i) {
        const std::string text = LengthPrefixedText(alarms, at);
        // Each text follows its own two-digit hex length. With "05" at position 13 the next length
        // stands at 13 + 2 + 5 = 20.
        at += 2 + static_cast<std::size_t>(HexNumber(alarms, at, 2));
        // A text made only of bitmaps is looked up with font and size 0, whatever the alarm header
        // says; WriteStatement does the same for elements. The lookup must use the values under
        // which the string was registered.
        const bool bitmapOnly = IsBitmapOnlyText(text);
        put16(p + 4 + 2 * static_cast<std::size_t>(i),
              FindStringNumber(text, bitmapOnly ? 0 : HexNumber(alarms, 7, 2),
                               bitmapOnly ? 0 : HexNumber(alarms, 9, 2),
                               bitmapOnly ? 0 : HexNumber(alarms, 11, 2), false, false));
    }
    // The 4 bytes are the count word and the address word in front of the string numbers.
    p += 4 + 2 * static_cast<std::size_t>(alarmCount);

    // String library.
    put16(164, static_cast<int>(p));
    const std::size_t stringSection = p;
    put16(p, static_cast<int>(strings_.size()));
    // The index has two words per string, offset and glyph count, and the codes follow behind the
    // whole index. For two strings of 3 and 1 glyphs the data starts at 2 + 8 = 10, so the offsets
    // are 10 and 10 + 6 = 16.
    std::size_t data = p + 2 + 4 * strings_.size();
    for (std::size_t j = 0; j < strings_.size(); ++j) {
        const std::string& encoded = strings_[j].encoded;
        put16(p + 2 + 4 * j, static_cast<int>(data - stringSection));
        put16(p + 4 + 4 * j, static_cast<int>(encoded.size() / 4));
        // Four hex digits become one word. An incomplete group at the end is skipped here just as
        // the division above leaves it out of the count, so count and data agree.
        for (std::size_t c = 0; c + 3 < encoded.size(); c += 4) {
            putCode(data, encoded.substr(c, 4));
            data += 2;
        }
    }
    p = data;

    // Fixed library.
    put16(166, static_cast<int>(p));
    const std::size_t fixedSection = p;
    const int groups = FixedGroupsInUse();
    put16(p, groups);
    // An index entry has 6 bytes: offset word, glyph count word, height byte, width byte. With one
    // group the dot data starts 8 bytes into the section.
    p += 2 + 6 * static_cast<std::size_t>(groups);
    // The compiler passes itself as the GlyphSource, through which the rasterizer can get style
    // pictures and vector text slices. The tables behind these must therefore stay unchanged until
    // the loop ends.
    CGlyphRasterizer rasterizer(*this, Spacing(), fontFiles);
    for (int g = 0; g < groups; ++g) {
        const FixedGroup& group = fixed_[static_cast<std::size_t>(g)];
        const std::size_t entry = fixedSection + 2 + 6 * static_cast<std::size_t>(g);
        put16(entry, static_cast<int>(p - fixedSection));
        put16(entry + 2, static_cast<int>(group.entries.size()));
        image_[entry + 4] = static_cast<std::uint8_t>(group.height & 0xFF);
        image_[entry + 5] = static_cast<std::uint8_t>(group.width & 0xFF);
        for (const FixedEntry& glyph : group.entries) {
            const std::size_t bytes =
                static_cast<std::size_t>(rasterizer.MatrixBytes(group.width, group.height));
            // Must come before subspan, which does not check its range.
            if (p + bytes > image_.size())
                throw std::out_of_range("download image written past its end");
            p += static_cast<std::size_t>(
                rasterizer.TextToDots(glyph.text, glyph.fontIndex, group.width, group.height,
                                      std::span<std::uint8_t>(image_).subspan(p, bytes)));
        }
    }

    // Custom library: empty in every compile that reaches the image.
    put16(168, static_cast<int>(p));
    put16(p, CustomGroupsInUse());
    p += 2;

    // Has to be the last step, since each later write would make the sum wrong. It runs from byte
    // 8 to the image length, 0xFF fill bytes included, and its low 16 bits are stored.
    unsigned sum = 0;
    for (std::size_t i = 8; i < static_cast<std::size_t>(imageLength_) && i < image_.size(); ++i)
        sum += image_[i];
    put16(2, static_cast<int>(sum & 0xFFFF));
}

// Writes one element at p and moves p on by the fixed size of its kind. An unknown kind writes
// nothing and leaves p alone; WriteListing skips the same records, which keeps both cursors in
// step.
void CPanelCompiler::WriteStatement(std::size_t& p, const std::string& r)
{
    ElementHead head;
    head.Decode(r);
    const int kind = KindNumber(head.kind);
    if (kind < 0 || kind >= kElementKinds)
        return;
    const std::size_t length =
        static_cast<std::size_t>(panel::kStatementBytes[static_cast<std::size_t>(kind)]);
    // Tested once for the whole statement before its first byte is written, so the fields below
    // rely on kStatementBytes covering all their offsets.
    if (p + length > image_.size())
        throw std::out_of_range("download image written past its end");
    auto put16 = [&](std::size_t offset, int value) {
        platform::StoreU16BE(image_, p + offset, static_cast<std::uint16_t>(value & 0xFFFF));
    };
    auto putCode = [&](std::size_t offset, const std::string& code) { put16(offset, HexNumber(code, 0, 4)); };
    // A 32-bit value is two words, the low word first.
    auto put32 = [&](std::size_t offset, std::int32_t value) {
        // The unsigned form keeps the high word of negative values: -2 becomes FFFFFFFE and is
        // stored as FFFE, FFFF, while the signed quotient -2 / 0x10000 would be 0.
        const auto bits = static_cast<std::uint32_t>(value);
        put16(offset, static_cast<int>(bits & 0xFFFF));
        put16(offset + 2, static_cast<int>(bits / 0x10000));
    };
    // A variable's word: its address with the variable's code.
    auto variableWord = [&](const VariableRef& v, int listKind, bool any) {
        // Joined by OR, so the address must leave the bits of the code clear.
        return v.address | FindVariableCode(listKind, any, v.position);
    };
    put16(0, kind);
    if (head.kind != ElementKind::kBarGraph && head.kind != ElementKind::kTrendGraph) {
        // The position stored is the lower left corner: an element at y = 10 with a height of 16
        // gets 26.
        put16(2, head.y + ElementHeight(r));
        put16(4, head.x);
    }
    TextFont font;
    font.Decode(r);
    // Takes the text by value because an empty one is replaced before the lookup. A vector text
    // keeps its font and size even when it consists of bitmaps only.
    auto stringNumber = [&](std::string text) {
        if (text.empty())
            text = " "; // as the table phase registered it
        if (!font.Vector() && IsBitmapOnlyText(text))
            return FindStringNumber(text, 0, 0, 0, font.Reverse(), false);
        return FindStringNumber(text, font.face, font.charWidth, font.charHeight, font.Reverse(),
                                font.Vector());
    };
    switch (head.kind) {
    case ElementKind::kStaticText: {
        StaticTextRecord text;
        text.Decode(r);
        put16(6, stringNumber(text.text));
        break;
    }
    case ElementKind::kDynamicText: {
        DynamicTextRecord states;
        states.Decode(r);
        put16(6, variableWord(states.variable, 1, true));
        // One word per state from offset 8, so two states need a statement of at least 12 bytes.
        for (std::size_t k = 0; k < states.states.size(); ++k)
            put16(8 + 2 * k, stringNumber(states.states[k]));
        break;
    }
    case ElementKind::kDataDisplay: {
        DataDisplayRecord data;
        data.Decode(r);
        // The cap applies only to radix 1 with count 1; with count 2 the digits stay as set.
        int digits = data.digits;
        if (data.radix == 1 && data.count == 1 && digits > 4)
            digits = 4;
        // Digits go into the high half of the byte and decimals into the low half: 5 digits with 2
        // decimals give 0x52. Decimals must stay below 16 or they would change the digit count.
        image_[p + 6] = static_cast<std::uint8_t>((digits * 16 + data.decimals) & 0xFF);
        // Each property has its own bit, so they combine freely: limits and settable give 0x02 +
        // 0x08 = 0x0A.
        int flags = 0;
        flags |= data.mode == 1 ? 0x01 : 0;
        flags |= data.limits ? 0x02 : 0;
        flags |= data.password ? 0x04 : 0;
        flags |= data.settable ? 0x08 : 0;
        flags |= data.count == 2 ? 0x10 : 0;
        flags |= data.radix == 1 ? 0x20 : 0;
        flags |= data.signedValue ? 0x40 : 0;
        image_[p + 7] = static_cast<std::uint8_t>(flags);
        put16(8, variableWord(data.variable, 1, true));
        // Only the code of "0" is stored, in the element's font and size and never as reverse,
        // whatever the font says.
        putCode(10, FindGlyphCode("0", font.face, font.charWidth, font.charHeight, false));
        put32(12, data.inputUpper);
        put32(16, data.inputLower);
        put32(20, data.scaleUpper);
        put32(24, data.scaleLower);
        break;
    }
    case ElementKind::kFunctionKey: {
        FunctionKeyRecord key;
        key.Decode(r);
        // The function is spread over two bytes: function 0 is marked by 0x10 here, functions 1 to
        // 3 by a bit in the next byte.
        int b6 = 0;
        b6 |= key.invisible ? 0x40 : 0;
        b6 |= key.password ? 0x20 : 0;
        b6 |= key.function == 0 ? 0x10 : 0;
        static constexpr int kActionBits[] = {0x08, 0x04, 0x02, 0x01};
        // The range test guards the array index; an action outside 0 to 3 sets no bit.
        b6 |= key.coilAction >= 0 && key.coilAction <= 3 ? kActionBits[key.coilAction] : 0;
        image_[p + 6] = static_cast<std::uint8_t>(b6);
        static constexpr int kFunctionBits[] = {0x00, 0x40, 0x80, 0x20};
        // Function 2 with recipe direction 0 gives 0x80 + 0x10 = 0x90.
        int b7 = key.function >= 0 && key.function <= 3 ? kFunctionBits[key.function] : 0;
        b7 |= key.recipeDirection == 0 ? 0x10 : 0;
        image_[p + 7] = static_cast<std::uint8_t>(b7);
        put16(8, key.key);
        put16(10, variableWord(key.coil, 0, false));
        // The screen number is turned from 1-based to 0-based, like the start screen. With another
        // jump target the word is 0, which is also what a jump to screen 1 stores.
        put16(12, key.jumpTarget == 0 ? key.jumpScreen - 1 : 0);
        put16(14, variableWord(key.reg, 1, false));
        put16(16, key.value);
        break;
    }
    case ElementKind::kLamp: {
        LampRecord lamp;
        lamp.Decode(r);
        put16(6, variableWord(lamp.variable, 0, true));
        // Pictures are looked up by style name with font and size 0, as for the display keys.
        putCode(8, FindGlyphCode(StyleName('L', lamp.OffStyleNumber()), 0, 0, 0, false));
        putCode(10, FindGlyphCode(StyleName('L', lamp.OnStyleNumber()), 0, 0, 0, false));
        break;
    }
    case ElementKind::kBarGraph:
    case ElementKind::kTrendGraph:
        break; // the type word only
    }
    // The lambdas hold p by reference, so it may move only after the last field is written.
    p += length;
}

// Takes the values from image_ but the structure from the same tables BuildImage used, so both
// must be unchanged since the image was built. A field added, dropped or moved there needs the
// same step here, otherwise every later label stands beside the wrong bytes.
std::string CPanelCompiler::WriteListing() const
{
    // Indexed by the kind number, so the order must follow KindNumber.
    static const char* const kKindLabels[] = {
        "\t;\xbe\xb2\xcc\xac\xd0\xc5\xcf\xa2\r\n", // 静态信息
        "\t;\xb6\xaf\xcc\xac\xd0\xc5\xcf\xa2\r\n", // 动态信息
        "\t;\xca\xfd\xbe\xdd\xcf\xd4\xca\xbe\r\n", // 数据显示
        "\t;\xb9\xa6\xc4\xdc\xb0\xb4\xbc\xfc\r\n", // 功能按键
        "\t;\xd6\xb8\xca\xbe\xb5\xc6\r\n",         // 指示灯
        "\t;\xd6\xf9\xd7\xb4\xcd\xbc\r\n",         // 柱状图
        "\t;\xc7\xf7\xca\xc6\xcd\xbc\r\n",         // 趋势图
    };
    const DisplayModel& d = doc_.Store().Display();
    std::string out;
    std::size_t p = 0;
    auto word = [&](const std::string& label) {
        // The 0 in front is needed because an assembler reads a hex constant that starts with a
        // letter as a name: FF FF is printed as 0FFFFH.
        out += "DW\t0" + HexByte2(image_[p]) + HexByte2(image_[p + 1]) + "H" + label;
        p += 2;
    };
    auto words = [&](std::size_t count, const std::string& label) {
        out += "DW\t";
        for (std::size_t i = 0; i < count; ++i) {
            out += (i > 0 ? ",0" : "0") + HexByte2(image_[p]) + HexByte2(image_[p + 1]) + "H";
            p += 2;
        }
        out += label;
    };
    auto bytes = [&](std::size_t count, const std::string& label) {
        out += "DB\t";
        for (std::size_t i = 0; i < count; ++i) {
            out += "0" + HexByte2(image_[p]) + "H";
            ++p;
            // Starts a new DB line after 16 bytes in place of the comma: 20 bytes give a line of
            // 16 and a line of 4. The label follows the last one only.
            if (i + 1 < count)
                out += (i + 1) % 16 == 0 ? "\r\nDB\t" : ",";
        }
        out += label;
    };

    out += ";**********"
           "\xd2\xbb\xcc\xe5\xbb\xaf\xbb\xfa\xcf\xc2\xd4\xd8\xca\xfd\xbe\xdd\xbd\xe1\xb9\xb9\xce\xc4\xbc\xfe"
           "**********\r\n"; // 一体化机下载数据结构文件
    out += "\r\n;**********\xcf\xb5\xcd\xb3\xbc\xb6\xca\xfd\xbe\xdd**********\r\n\r\n"; // 系统级数据
    word("\t;\xce\xc4\xbc\xfe\xb3\xa4\xb6\xc8\r\n");                                    // 文件长度
    word("\t;\xce\xc4\xbc\xfe\xba\xcd\xd0\xa3\xd1\xe9\r\n");                            // 文件和校验
    out += "DW\t0" + HexByte2(image_[4]) + HexByte2(image_[5]) + "H,0" + HexByte2(image_[6]) +
           HexByte2(image_[7]) + "H\t;\xd3\xc3\xbb\xa7\xb1\xea\xca\xbe\r\n"; // 用户标示
    // The identification above is read by fixed offsets without moving p, so p is set behind it
    // here.
    p = 8;
    word("\t;\xc6\xc1\xbf\xed\r\n");         // 屏宽
    word("\t;\xc6\xc1\xb8\xdf\r\n");         // 屏高
    word("\t;\xb0\xb4\xbc\xfc\xca\xfd\r\n"); // 按键数
    const int keys = std::clamp(d.keyCount, 0, DisplayModel::kMaxKeys);
    for (int i = 0; i < keys; ++i)
        word("\t;" + d.keyNames[static_cast<std::size_t>(i)] + "\r\n");
    // Fills the key table up to its full 128 bytes: with 10 keys, 108 bytes bring p from 34 to
    // 142, where the start screen lies.
    bytes(128 - 2 * static_cast<std::size_t>(keys),
          "\t;"
          "\xce\xb4\xb6\xa8\xd2\xe5\xb5\xc4\xb0\xb4\xbc\xfc\xb5\xd8\xd6\xb7\xb4\xe6\xb7\xc5\xbf\xd5\xbc\xe4\r"
          "\n");                                             // 未定义的按键地址存放空间
    word("\t;\xc6\xf0\xca\xbc\xbb\xad\xc3\xe6\r\n");         // 起始画面
    word("\t;\xbb\xad\xc3\xe6\xbc\xc4\xb4\xe6\xc6\xf7\r\n"); // 画面寄存器
    word("\t;\xbf\xda\xc1\xee\r\n");                         // 口令
    word("\t;\xbf\xda\xc1\xee\xbc\xc4\xb4\xe6\xc6\xf7\r\n"); // 口令寄存器
    bytes(4, "\t;4B\xca\xfd\xbe\xdd\xb1\xa3\xc1\xf4\r\n");   // 4B数据保留
    word("\t;\xc5\xe4\xb7\xbd\xbc\xc4\xb4\xe6\xc6\xf7\r\n"); // 配方寄存器
    word("\t;\xc5\xe4\xb7\xbd\xb3\xa4\xb6\xc8\r\n");         // 配方长度
    word("\t;\xc5\xe4\xb7\xbd\xd0\xf2\xba\xc5\xbc\xc4\xb4\xe6\xc6\xf7\r\n"); // 配方序号寄存器
    word("\t;\xbb\xad\xc3\xe6\xca\xfd\xbe\xdd\xb5\xd8\xd6\xb7\r\n");         // 画面数据地址
    word("\t;\xb1\xa8\xbe\xaf\xca\xfd\xbe\xdd\xb5\xd8\xd6\xb7\r\n");         // 报警数据地址
    word("\t;\xd7\xd6\xb7\xfb\xb4\xae\xbf\xe2\xb5\xd8\xd6\xb7\r\n");         // 字符串库地址
    word("\t;\xb9\xcc\xb6\xa8\xbf\xe2\xb5\xd8\xd6\xb7\r\n");                 // 固定库地址
    word("\t;\xb6\xa8\xd6\xc6\xbf\xe2\xb5\xd8\xd6\xb7\r\n");                 // 定制库地址

    out += "\r\n;**********\xbb\xad\xc3\xe6\xbc\xb6\xca\xfd\xbe\xdd**********\r\n\r\n"; // 画面级数据
    word("\t;\xbb\xad\xc3\xe6\xd7\xdc\xca\xfd\r\n");                                    // 画面总数
    for (std::size_t s = 0; s < converted_.size(); ++s)
        word("\t;" + std::to_string(s) +
             "\xba\xc5\xbb\xad\xc3\xe6\xd3\xef\xbe\xe4\xb1\xed\xc6\xf0\xb5\xe3\r\n"); // 号画面语句表起点
    for (std::size_t s = 0; s < converted_.size(); ++s) {
        out += ";\xbb\xad\xc3\xe6" + std::to_string(s) + "\xd3\xef\xbe\xe4\xb1\xed\r\n"; // ;画面 i 语句表
        const CScreenStore::Screen& screen = converted_[s];
        const int n = HexNumber(screen[0], 4, 2);
        for (int e = 1; e <= n && e <= CScreenStore::kMaxElements; ++e) {
            // Applies the same kind test as WriteStatement; a skipped record has no bytes in the
            // image.
            const int kind = KindNumber(ElementKindOf(screen[static_cast<std::size_t>(e)]));
            if (kind >= 0 && kind < kElementKinds)
                words(static_cast<std::size_t>(panel::kStatementBytes[static_cast<std::size_t>(kind)]) / 2,
                      kKindLabels[kind]);
        }
        // The end word is printed as fixed text, so p has to be moved over it by hand.
        out += "DW\t000FFH\t;\xbb\xad\xc3\xe6\xbd\xe1\xca\xf8\xd3\xef\xbe\xe4\r\n"; // 画面结束语句
        p += 2;
    }
    word("\t;\xb1\xa8\xbe\xaf\xb8\xf6\xca\xfd\r\n");                 // 报警个数
    word("\t;\xb1\xa8\xbe\xaf\xc6\xf0\xca\xbc\xb5\xd8\xd6\xb7\r\n"); // 报警起始地址
    const int alarms = alarmCopy_.empty() ? 0 : HexNumber(alarmCopy_, 0, 2);
    for (int i = 0; i < alarms; ++i)
        word("\t;" + std::to_string(i) +
             "\xba\xc5\xb1\xa8\xbe\xaf\xd3\xef\xbe\xe4\xb5\xd8\xd6\xb7\r\n"); // 号报警语句地址

    out += "\r\n;**********\xd4\xcb\xd0\xd0\xbf\xe2**********\r\n\r\n"; // 运行库
    word("\t;\xd7\xd6\xb7\xfb\xb4\xae\xbf\xe2\xca\xfd\xc1\xbf\r\n");    // 字符串库数量
    for (std::size_t j = 0; j < strings_.size(); ++j) {
        word("\t;" + std::to_string(j) +
             "\xba\xc5\xd7\xd6\xb7\xfb\xb4\xae\xcf\xe0\xb6\xd4\xb5\xd8\xd6\xb7\r\n"); // 号字符串相对地址
        word(
            "\t;" + std::to_string(j) +
            "\xba\xc5\xd7\xd6\xb7\xfb\xb4\xae\xb0\xfc\xba\xac\xd7\xd6\xb7\xfb\xca\xfd\xc1\xbf\r\n"); // 号字符串包含字符数量
    }
    // A second loop, because in the image the complete index comes before the first string's
    // codes. Four hex digits of encoded text are one word here.
    for (std::size_t j = 0; j < strings_.size(); ++j)
        words(strings_[j].encoded.size() / 4, "\t;" + std::to_string(j) +
                                                  "\xba\xc5\xd7\xd6\xb7\xfb\xb4\xae\xb6\xd4\xcf\xf3(" +
                                                  strings_[j].text + ")\r\n"); // 号字符串对象(
    word("\t;\xb9\xcc\xb6\xa8\xbf\xe2\xca\xfd\xc1\xbf\r\n");                   // 固定库数量
    const int groups = FixedGroupsInUse();
    for (int g = 0; g < groups; ++g) {
        const std::string n = std::to_string(g);
        word("\t;" + n +
             "\xba\xc5\xb9\xcc\xb6\xa8\xbf\xe2\xcf\xe0\xb6\xd4\xb5\xd8\xd6\xb7\r\n"); // 号固定库相对地址
        word("\t;" + n + "\xba\xc5\xb9\xcc\xb6\xa8\xbf\xe2\xd4\xaa\xbc\xfe\xca\xfd\r\n"); // 号固定库元件数
        word("\t;" + n + "\xba\xc5\xb9\xcc\xb6\xa8\xbf\xe2\xb3\xdf\xb4\xe7\r\n"); // 号固定库尺寸
    }
    for (int g = 0; g < groups; ++g) {
        const FixedGroup& group = fixed_[static_cast<std::size_t>(g)];
        // Must give the byte count the rasterizer returned for the glyph. The height is rounded up
        // to whole bytes: 12 rows count as 16, so with a rounded width of 8 a glyph takes 8 * 16 /
        // 8 = 16 bytes.
        const std::size_t size =
            static_cast<std::size_t>(RoundUp(group.width) * ((group.height + 7) / 8 * 8) / 8);
        for (std::size_t k = 0; k < group.entries.size(); ++k)
            bytes(size, "\t;" + std::to_string(g) + "\xba\xc5\xb9\xcc\xb6\xa8\xbf\xe2" + std::to_string(k) +
                            "\xba\xc5\xb5\xe3\xd5\xf3(" + group.entries[k].text +
                            ")\r\n"); // 号固定库 号点阵(
    }
    // The custom library consists of its count word alone, which is the last word read from the
    // image.
    word("\t;\xb6\xa8\xd6\xc6\xbf\xe2\xca\xfd\xc1\xbf\r\n"); // 定制库数量
    out += "END";
    return out;
}

} // namespace vyra
