/*
 * Checks a document's screens against the limits of a panel and builds the tables its download
 * data is coded from: character groups, glyphs, strings and vector slices. The picture sizes must
 * be set first, by LoadStyleSizes or the two setters, because measuring and the picture checks
 * depend on them. The check stages share log and errorCount, and CheckParameters goes on to the
 * tables only while that count is 0. It then works on a reordered copy of the screens, registers
 * what they use, distributes the glyphs over the groups, and encodes the strings last, since a
 * glyph's code is its place in a group.
 */
#include "screeneditor/PanelCompiler.h"

#include "screeneditor/DisplayTexts.h"
#include "screeneditor/ElementFields.h"
#include "screeneditor/ElementRecord.h"
#include "screeneditor/RecordText.h"
#include "screeneditor/StyleEntry.h"
#include "screeneditor/StyleLibrary.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <set>

namespace vyra {

namespace {

// Log texts (GBK).
constexpr const char* kElementLead =
    "\xb4\xed\xce\xf3:\xbb\xad\xc3\xe6 %d \xd4\xaa\xbc\xfe"; // 错误:画面 %d 元件
// This and the other texts that begin with " %d" are tails for AppendElementError: their field
// takes the element number, while kElementLead before them takes the screen number.
constexpr const char* kOutOfRange =
    " %d \xcf\xd4\xca\xbe\xb3\xac\xb3\xf6\xc6\xc1\xc4\xbb\xb7\xb6\xce\xa7!\r\n"; //  %d 显示超出屏幕范围!\r\n
constexpr const char* kNoBitmap = " %d "
                                  "\xcb\xf9\xb0\xfc\xba\xac\xb5\xc4\xce\xbb\xcd\xbc\xce\xde\xb7\xa8\xd1\xb0"
                                  "\xd6\xb7!\r\n"; //  %d 所包含的位图无法寻址!\r\n
constexpr const char* kAlarmOutOfRange = "\xb4\xed\xce\xf3:\xb1\xa8\xbe\xaf\xd0\xc5\xcf\xa2\xb4\xae %d "
                                         "\xcf\xd4\xca\xbe\xb3\xac\xb3\xf6\xc6\xc1\xc4\xbb"
                                         "\xb7\xb6\xce\xa7!\r\n"; // 错误:报警信息串 %d 显示超出屏幕范围!\r\n
constexpr const char* kAlarmNoBitmap =
    "\xb4\xed\xce\xf3:\xb1\xa8\xbe\xaf\xd0\xc5\xcf\xa2\xb4\xae %d "
    "\xcb\xf9\xb0\xfc\xba\xac\xb5\xc4\xce\xbb\xcd\xbc"
    "\xce\xde\xb7\xa8\xd1\xb0\xd6\xb7!\r\n"; // 错误:报警信息串 %d 所包含的位图无法寻址!\r\n
constexpr const char* kRangeOk =
    "\xcf\xd4\xca\xbe\xbc\xec\xb2\xe9\xce\xde\xb4\xed\xce\xf3\xa1\xa3\r\n"; // 显示检查无错误。\r\n
constexpr const char* kBitmapsOk =
    "\xce\xbb\xcd\xbc\xd1\xb0\xd6\xb7\xce\xde\xb4\xed\xce\xf3\xa1\xa3\r\n"; // 位图寻址无错误。\r\n
constexpr const char* kAlarmAddress =
    "\xd2\xbb\xcc\xe5\xbb\xaf\xbb\xfa\xb1\xa8\xbe\xaf\xb9\xd8\xc1\xaa\xb5\xd8\xd6\xb7"
    "\xb1\xd8\xd0\xeb\xc4\xdc\xb1\xbb"
    "16\xd5\xfb\xb3\xfd!\r\n"; // 一体化机报警关联地址必须能被16整除!\r\n
constexpr const char* kStartScreen =
    "\xc9\xe8\xd6\xc3\xb5\xc4\xc6\xf0\xca\xbc\xbb\xad\xc3\xe6\xba\xc5\xb2\xbb\xc4\xdc"
    "\xb4\xf3\xd3\xda\xbb\xad\xc3\xe6\xd7\xdc\xca\xfd!\r\n"; // 设置的起始画面号不能大于画面总数!\r\n
constexpr const char* kTooManyDigits =
    " %d \xb5\xc4\xcf\xd4\xca\xbe\xce\xbb\xca\xfd\xb2\xbb\xc4\xdc\xb3\xac\xb9\xfd"
    "8\xce\xbb!\r\n"; //  %d 的显示位数不能超过8位!\r\n
constexpr const char* kTooManyDecimals =
    " %d \xb5\xc4\xd0\xa1\xce\xbb\xca\xfd\xb1\xd8\xd0\xeb\xd0\xa1\xd3\xda\xd5\xfb"
    "\xca\xfd\xcf\xd4\xca\xbe\xce\xbb!\r\n"; //  %d 的小位数必须小于整数显示位!\r\n
constexpr const char* kAlarmJump =
    " %d "
    "\xb2\xbb\xc4\xdc\xd1\xa1\xd4\xf1\xcc\xf8\xd7\xaa\xb1\xa8\xbe\xaf\xbb\xad\xc3\xe6,"
    "\xd2\xbb\xcc\xe5\xbb\xaf"
    "\xbb\xfa\xb2\xbb\xd6\xa7\xb3\xd6\xb4\xcb\xb9\xa6\xc4\xdc!\r\n"; //  %d 不能选择跳转报警画面,一体化机不支持此功能!\r\n
constexpr const char* kNoBarGraph =
    "\xd2\xbb\xcc\xe5\xbb\xaf\xbb\xfa\xb2\xbb\xd6\xa7\xb3\xd6\xd6\xf9\xd7\xb4\xcd\xbc"
    "\xb9\xa6\xc4\xdc!\r\n"; // 一体化机不支持柱状图功能!\r\n
constexpr const char* kNoTrendGraph =
    "\xd2\xbb\xcc\xe5\xbb\xaf\xbb\xfa\xb2\xbb\xd6\xa7\xb3\xd6\xc7\xf7\xca\xc6\xcd\xbc"
    "\xb9\xa6\xc4\xdc!\r\n"; // 一体化机不支持趋势图功能!\r\n
constexpr const char* kDisplaySizes = "\xbc\xc4\xb4\xe6\xc6\xf7\xd4\xaa\xbc\xfe\xb5\xc4\xcf\xd4\xca\xbe\xb3"
                                      "\xdf\xb4\xe7\xb5\xc4\xb2\xbb\xcd\xac\xd7\xe9"
                                      "\xba\xcf\xb2\xbb\xc4\xdc\xb3\xac\xb9\xfd"
                                      "16\xd6\xd6!\r\n"; // 寄存器元件的显示尺寸的不同组合不能超过16种!\r\n
constexpr const char* kVectorOverflow = "\xca\xb8\xc1\xbf\xd7\xd6\xb7\xfb\xb4\xae\xb8\xf6\xca\xfd\xd2\xe7\xb3"
                                        "\xf6!\r\n"; // 矢量字符串个数溢出!\r\n
constexpr const char* kGlyphOverflow =
    "\xb2\xbb\xcd\xac\xb5\xc4\xb5\xa5\xd7\xd6\xb7\xfb\xa1\xa2\xcb\xab\xd7\xd6\xb7\xfb\xbb\xf2\xce\xbb\xcd\xbc"
    "\xd7\xe9"
    "\xba\xcf\xb8\xf6\xca\xfd\xd2\xe7\xb3\xf6!\r\n"; // 不同的单字符、双字符或位图组合个数溢出!\r\n
constexpr const char* kStringOverflow =
    "\xcf\xb5\xcd\xb3\xd6\xd0\xd7\xdc\xb9\xb2\xba\xac\xd3\xd0\xb2\xbb\xcd\xac\xb5\xc4\xb1"
    "\xa8\xbe\xaf\xa1\xa2\xbe\xb2"
    "\xcc\xac\xba\xcd\xb6\xaf\xcc\xac\xd0\xc5\xcf\xa2\xd2\xd4\xbc\xb0\xcf\xb5\xcd\xb3\xd7"
    "\xd4\xb6\xaf\xcc\xee\xb3\xe4"
    "\xd7\xd6\xb7\xfb\xb4\xae\xb8\xf6\xca\xfd\xd6\xae\xba\xcd\xb8\xf6\xca\xfd\xd2\xe7\xb3"
    "\xf6!\r\n"; // 系统中总共含有不同的报警、静态和动态信息以及系统自动填充字符串个数之和个数溢出!\r\n
constexpr const char* kStaticStringOverflow =
    "\xcf\xb5\xcd\xb3\xd6\xd0\xd7\xdc\xb9\xb2\xba\xac\xd3\xd0\xb2"
    "\xbb\xcd\xac\xb5\xc4\xb1\xa8\xbe\xaf\xa1\xa2\xbe\xb2"
    "\xcc\xac\xba\xcd\xb6\xaf\xcc\xac\xd0\xc5\xcf\xa2\xd2\xd4\xbc"
    "\xb0\xcf\xb5\xcd\xb3\xd7\xd4\xb6\xaf\xcc\xee\xb3\xe4"
    "\xd7\xd6\xb7\xfb\xb4\xae\xb8\xf6\xca\xfd\xd6\xae\xba\xcd\xd2"
    "\xe7\xb3\xf6!\r\n"; // 系统中总共含有不同的报警、静态和动态信息以及系统自动填充字符串个数之和溢出!\r\n
constexpr const char* kAlarmTooLong =
    "\xb1\xa8\xbe\xaf\xcc\xf5\xca\xfd %d "
    "\xb5\xc4\xb3\xa4\xb6\xc8\xb2\xbb\xc4\xdc\xb3\xac\xb9\xfd %d "
    "\xb8\xf6\xb5\xa5"
    "\xd7\xd6\xb7\xfb\xa1\xa2\xcb\xab\xd7\xd6\xb7\xfb\xbb\xf2\xce\xbb\xcd"
    "\xbc!\r\n"; // 报警条数 %d 的长度不能超过 %d 个单字符、双字符或位图!\r\n
constexpr const char* kElementTooLong =
    "\xb4\xed\xce\xf3:\xbb\xad\xc3\xe6 %d \xd4\xaa\xbc\xfe %d "
    "\xb5\xc4\xb3\xa4\xb6\xc8\xb2\xbb\xc4\xdc\xb3\xac\xb9\xfd"
    " %d "
    "\xb8\xf6\xb5\xa5\xd7\xd6\xb7\xfb\xa1\xa2\xcb\xab\xd7\xd6\xb7\xfb\xbb\xf2\xce\xbb\xcd"
    "\xbc!\r\n"; // 错误:画面 %d 元件 %d 的长度不能超过 %d 个单字符、双字符或位图!\r\n
constexpr const char* kGlyphSizes =
    "\xcf\xd4\xca\xbe\xb3\xdf\xb4\xe7\xb5\xc4\xb2\xbb\xcd\xac\xd7\xe9\xba\xcf\xb2\xbb"
    "\xc4\xdc\xb3\xac\xb9\xfd"
    "16\xd6\xd6!\r\n"; // 显示尺寸的不同组合不能超过16种!\r\n
// The font and style messages are joined from these pieces with names between them, so they carry
// no fields and do not pass through Format.
constexpr const char* kFontLead = "\xb4\xed\xce\xf3:\xd7\xd6\xcc\xe5 ";          // 错误:字体
constexpr const char* kFontFile = " \xb5\xc4\xd7\xd6\xbf\xe2\xce\xc4\xbc\xfe ";  //  的字库文件
constexpr const char* kFontMissing = " \xce\xde\xb7\xa8\xb4\xf2\xbf\xaa!\r\n";   //  无法打开!\r\n
constexpr const char* kStyleLead = "\xb4\xed\xce\xf3:\xd1\xf9\xca\xbd\xbf\xe2 "; // 错误:样式库
constexpr const char* kStyleOf = " \xb5\xc4\xd1\xf9\xca\xbd ";                   //  的样式
constexpr const char* kStyleNotWhole =
    " \xce\xde\xb7\xa8\xcd\xea\xd5\xfb\xb6\xc1\xc8\xa1!\r\n"; //  无法完整读取!\r\n
constexpr const char* kStyleLibUnread =
    "\xb4\xed\xce\xf3:\xd1\xf9\xca\xbd\xbf\xe2\xce\xc4\xbc\xfe style.lib "
    "\xce\xde\xb7\xa8\xb6\xc1\xc8\xa1!\r\n"; // 错误:样式库文件 style.lib 无法读取!\r\n
constexpr const char* kParametersOk =
    "\xd2\xbb\xcc\xe5\xbb\xaf\xbb\xfa\xcf\xc2\xd4\xd8\xb2\xce\xca\xfd\xbc\xec\xb2\xe9"
    "\xce\xde\xb4\xed\xce\xf3\xa1\xa3\r\n"; // 一体化机下载参数检查无错误。\r\n
constexpr const char* kSpaceAvailable =
    "\xb9\xa4\xb3\xcc\xbb\xad\xc3\xe6\xcf\xc2\xd4\xd8\xca\xfd\xbe\xdd\xbf\xc9\xd3\xc3"
    "\xbf\xd5\xbc\xe4:";                                       // 工程画面下载数据可用空间:
constexpr const char* kBytes = "\xd7\xd6\xbd\xda\xa1\xa3\r\n"; // 字节。\r\n
constexpr const char* kSpaceUsed =
    "\xb9\xa4\xb3\xcc\xbb\xad\xc3\xe6\xcf\xc2\xd4\xd8\xca\xfd\xbe\xdd\xca\xb5\xbc\xca"
    "\xca\xb9\xd3\xc3\xbf\xd5\xbc\xe4:"; // 工程画面下载数据实际使用空间:
constexpr const char* kOverflow =
    "\xb4\xed\xce\xf3!\xcf\xc2\xd4\xd8\xca\xfd\xbe\xdd\xb5\xd8\xd6\xb7\xd2\xe7\xb3\xf6"
    "\xa1\xa3\r\n"; // 错误!下载数据地址溢出。\r\n
constexpr const char* kFits =
    "\xcf\xc2\xd4\xd8\xca\xfd\xbe\xdd\xd4\xda\xba\xcf\xb7\xa8\xb5\xd8\xd6\xb7\xb6\xce\xc4\xda"
    "\xa1\xa3\r\n"; // 下载数据在合法地址段内。\r\n

// The log's message formats are the constants above, each with up to three
// %d fields.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
std::string Format(const char* format, int a, int b = 0, int c = 0)
{
    // Arguments beyond the fields of a format are ignored, so one call form serves texts with one,
    // two or three numbers. snprintf cuts anything longer than 511 characters.
    char text[512];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}
#pragma GCC diagnostic pop

std::string_view Field(std::string_view record, std::size_t pos, std::size_t length)
{
    // substr throws when the start lies behind the end, so a short record is answered with an
    // empty view here. A length that runs over the end is merely shortened: position 7, length 6
    // in a record of 10 characters gives the last 3.
    if (pos >= record.size())
        return {};
    return record.substr(pos, length);
}

bool FourDigits(std::string_view text)
{
    // Used on a picture name without its letter, before DecNumber reads it, so "0012" passes while
    // "12" and "00A2" do not.
    return text.size() == 4 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Display units of plain text: a byte of 0x80 or more takes the next one.
std::vector<std::string_view> Units(std::string_view text)
{
    // The views point into the given text, which must outlive them. The letter A followed by one
    // GBK character gives two units, of 1 and 2 bytes; a high byte that ends the text stands as a
    // unit of its own.
    std::vector<std::string_view> units;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t n = static_cast<std::uint8_t>(text[pos]) >= 0x80 && pos + 1 < text.size() ? 2 : 1;
        units.push_back(text.substr(pos, n));
        pos += n;
    }
    return units;
}

} // namespace

CPanelCompiler::CPanelCompiler(CVyraDoc& doc) : doc_(doc)
{
    image_.fill(0xFF);
}

int CPanelCompiler::Spacing() const
{
    // At least 1, because RoundUp divides by this value.
    return std::max(1, doc_.Store().Display().spacing);
}

int CPanelCompiler::RoundUp(int value) const
{
    // With a spacing of 4, 13 becomes (13 + 3) / 4 * 4 = 16, and 16 stays 16. Rounding a rounded
    // size changes nothing, which lets the tables and the searches both round without agreeing on
    // who does it first.
    const int m = Spacing();
    return (value + m - 1) / m * m;
}

std::vector<StyleLibrary::Fault> CPanelCompiler::LoadStyleSizes()
{
    const StyleLibrary library(doc_.Folder());
    StyleLibrary::Counts counts{};
    if (const auto read = library.ReadCounts(counts); read != StyleLibrary::ReadResult::kOk) {
        // Without the counts no style can be read: every count stays 0 and
        // the compile refuses a project that uses any style.
        styles_ = {};
        styleLibUnread_ = true;
        return {{read, library.StyleLibPath()}};
    }
    styleLibUnread_ = false;
    std::vector<StyleLibrary::Fault> faults;
    for (int kind = 0; kind < StyleLibrary::kKinds; ++kind) {
        std::vector<std::string> entries;
        styles_[kind].count = counts[kind];
        styles_[kind].styles.clear();
        const StyleLibrary::Fault listed = library.ListEntries(kind, entries);
        if (listed.result != StyleLibrary::ReadResult::kOk)
            faults.push_back(listed);
        // A damaged library still gives the sizes of the entries before
        // the damage; the compile refuses any used entry that is not whole.
        for (const std::string& entry : entries)
            styles_[kind].styles.push_back(
                {HexNumber(entry, 0, 4), HexNumber(entry, 4, 4), StyleEntry::Whole(entry)});
    }
    return faults;
}

// Sets one size by hand and marks the style as whole. The list grows to reach the number, so the
// number must not be negative. The count is not touched: a style also needs SetStyleCount before
// the existence checks accept it.
void CPanelCompiler::SetStyleSize(int kind, int number, int width, int height)
{
    auto& styles = styles_.at(static_cast<std::size_t>(kind)).styles;
    if (styles.size() <= static_cast<std::size_t>(number))
        styles.resize(static_cast<std::size_t>(number) + 1);
    styles[static_cast<std::size_t>(number)] = {width, height, true};
}

void CPanelCompiler::SetStyleCount(int kind, int count)
{
    styles_.at(static_cast<std::size_t>(kind)).count = count;
}

// Kind 0 holds lamp pictures, 1 key pictures and 2 the pictures tagged inside texts. The two
// failures differ: a bad kind or a negative number leaves width and height as they were, a number
// behind the list sets both to 0. Callers therefore start from values they can live with.
bool CPanelCompiler::StyleSize(int kind, int number, int& width, int& height) const
{
    if (kind < 0 || kind > 2 || number < 0)
        return false;
    const StyleSizes& s = styles_[static_cast<std::size_t>(kind)];
    if (number >= static_cast<int>(s.styles.size())) {
        width = height = 0;
        return false;
    }
    width = s.styles[static_cast<std::size_t>(number)].width;
    height = s.styles[static_cast<std::size_t>(number)].height;
    return true;
}

std::string CPanelCompiler::StyleEntry(int kind, int index) const
{
    return doc_.ReadStyleEntry(kind, index);
}

// Finds the vector text that owns a slice and hands out what is needed to draw it. A copy that
// differs only in reverse shares the slice names, so the first match serves for both.
bool CPanelCompiler::FindVectorSlice(std::string_view name, VectorSliceSource& out) const
{
    for (const VectorText& v : vectors_) {
        for (const Slice& s : v.slices) {
            if (s.name == name) {
                out.text = v.text;
                out.fontIndex = v.fontIndex;
                out.charWidth = v.charWidth;
                out.charHeight = v.charHeight;
                // The number of the text's first slice, read behind the letter. The place of the
                // wanted slice follows by subtraction: slice 14 of a text that begins at 12 is the
                // third, 16 dots from the left.
                out.firstSlice = DecNumber(v.slices.front().name, 1, 4);
                return true;
            }
        }
    }
    return false;
}

// --- Sizes in dots ------------------------------------------------------------

int CPanelCompiler::TextWidth(std::string_view text, int charWidth) const
{
    // A plain byte takes one character width, so a two-byte character takes two, and a tag takes
    // its picture's width rounded up. With characters 8 wide, a spacing of 8 and a picture 20
    // wide, two letters and the tag measure 16 + 24 = 40.
    int width = 0;
    const std::string_view rest = WalkTags(text, kUserTag, [&](const TagStep& s) {
        width += static_cast<int>(s.plain.size()) * charWidth;
        if (s.tag) {
            int w = 0;
            int h = 0;
            // The last four characters of the tag's name are the style number. A number behind the
            // list gives a width of 0 here, whereas TextFits reckons with 16 dots for such a
            // picture.
            StyleSize(2, DecNumber(s.name, s.name.size() >= 4 ? s.name.size() - 4 : 0, 4), w, h);
            width += RoundUp(w);
        }
    });
    return width + static_cast<int>(rest.size()) * charWidth;
}

int CPanelCompiler::TextHeight(std::string_view text, int charHeight) const
{
    int t = 0;
    int h = 0;
    WalkTags(text, kUserTag, [&](const TagStep& s) {
        if (s.tag) {
            int w = 0;
            StyleSize(2, DecNumber(s.name, s.name.size() >= 4 ? s.name.size() - 4 : 0, 4), w, t);
        }
        h = std::max(h, t);
    });
    // The character height is a lower bound as soon as the text holds a plain character. With
    // 16-dot characters and a 12-dot picture, the picture next to a letter measures 16, and the
    // picture alone 12 before rounding.
    if (h < charHeight && !IsBitmapOnlyText(text))
        h = charHeight;
    return RoundUp(h);
}

std::string CPanelCompiler::ElementText(std::string_view record) const
{
    StaticTextRecord text;
    text.Decode(record);
    return text.text;
}

// Gives the unrounded picture size of a function key or a lamp. A key's record names just the key,
// and the display model says which style that key shows; a key outside the model's table leaves
// the size at 0 by 0.
void CPanelCompiler::PictureSize(std::string_view record, int& width, int& height) const
{
    width = height = 0;
    if (ElementKindOf(record) == ElementKind::kFunctionKey) {
        FunctionKeyRecord key;
        key.Decode(record);
        if (key.key >= 0 && key.key < DisplayModel::kMaxKeys)
            StyleSize(1, doc_.Store().Display().keyStyles[static_cast<std::size_t>(key.key)], width, height);
        return;
    }
    LampRecord lamp;
    lamp.Decode(record);
    int w0 = 0, h0 = 0, w1 = 0, h1 = 0;
    StyleSize(0, lamp.OffStyleNumber(), w0, h0);
    StyleSize(0, lamp.OnStyleNumber(), w1, h1);
    // Each direction takes the larger of the two states, so that either picture fits: 16 by 32 and
    // 24 by 8 together give 24 by 32.
    width = std::max(w0, w1);
    height = std::max(h0, h1);
}

int CPanelCompiler::ElementWidth(std::string_view record) const
{
    int w = 0;
    int h = 0;
    switch (ElementKindOf(record)) {
    case ElementKind::kStaticText: {
        StaticTextRecord text;
        text.Decode(record);
        return TextWidth(text.text, text.font.charWidth);
    }
    case ElementKind::kDynamicText: {
        DynamicTextRecord states;
        states.Decode(record);
        // The widest state stands for the element; PadDynamicTexts fills the narrower states up to
        // this same width.
        int widest = 0;
        for (const std::string& t : states.states)
            widest = std::max(widest, TextWidth(t, states.font.charWidth));
        return widest;
    }
    case ElementKind::kDataDisplay: {
        DataDisplayRecord data;
        data.Decode(record);
        // A decimal value whose digits are all decimals takes one more column than others. At 8
        // dots per character, 4 digits with 2 decimals measure 8 * 5 = 40, and 4 digits with 4
        // decimals 8 * 6 = 48.
        const bool point = data.decimals != 0 && data.decimals == data.digits && data.radix == 0;
        return data.font.charWidth * (data.digits + (point ? 2 : 1));
    }
    case ElementKind::kFunctionKey:
    case ElementKind::kLamp:
        PictureSize(record, w, h);
        return RoundUp(w);
    case ElementKind::kBarGraph:
    case ElementKind::kTrendGraph: {
        // Both graph kinds are decoded through this one record, of which the width alone is used
        // here.
        BarGraphRecord graph;
        graph.Decode(record);
        return graph.width;
    }
    }
    return 0;
}

int CPanelCompiler::ElementHeight(std::string_view record) const
{
    int w = 0;
    int h = 0;
    switch (ElementKindOf(record)) {
    case ElementKind::kStaticText: {
        StaticTextRecord text;
        text.Decode(record);
        return TextHeight(text.text, text.font.charHeight);
    }
    case ElementKind::kDynamicText: {
        DynamicTextRecord states;
        states.Decode(record);
        const int ch = states.font.charHeight;
        // Starting from the character height gives an element without any state the height of one
        // line instead of 0.
        int tallest = ch;
        for (const std::string& t : states.states)
            tallest = std::max(tallest, t.empty() ? RoundUp(ch) : TextHeight(t, ch));
        return tallest;
    }
    case ElementKind::kDataDisplay: {
        DataDisplayRecord data;
        data.Decode(record);
        return data.font.charHeight;
    }
    case ElementKind::kFunctionKey:
    case ElementKind::kLamp:
        PictureSize(record, w, h);
        return RoundUp(h);
    case ElementKind::kBarGraph:
    case ElementKind::kTrendGraph: {
        BarGraphRecord graph;
        graph.Decode(record);
        return graph.height;
    }
    }
    return 0;
}

// --- Checks -------------------------------------------------------------------

void CPanelCompiler::ForEachElement(const std::function<void(int, int, const std::string&)>& visit) const
{
    // Calls visit with the screen number from 0 and the element number from 1, because slot 0 of a
    // screen holds its header. Callers add 1 to the screen before they print it. The header's
    // count is capped, so it cannot lead past the slots a screen has.
    const CScreenStore& store = doc_.Store();
    for (int s = 0; s < store.ScreenCount(); ++s) {
        const int n = std::min(store.HeaderElementCount(s), CScreenStore::kMaxElements);
        for (int e = 1; e <= n; ++e)
            visit(s, e, store.Text(s, e));
    }
}

void CPanelCompiler::BeginCompile()
{
    // Clears the count and leaves the log as it stands. Errors counted by the range and bitmap
    // stages after this call also keep CheckParameters from building tables.
    errorCount = 0;
}

// Writes one message from two formats and counts it as one error. The screen is given as it is to
// be printed, from 1.
void CPanelCompiler::AppendElementError(int screen, int element, const char* tail)
{
    log += Format(kElementLead, screen);
    log += Format(tail, element);
    ++errorCount;
}

// Tells whether a text at this position stays on the canvas. It measures for itself instead of
// calling TextWidth and TextHeight, because a picture that is absent must still take up room here.
bool CPanelCompiler::TextFits(int x, int y, int cw, int ch, std::string_view text) const
{
    if (text.empty())
        return true;
    const DisplayModel& d = doc_.Store().Display();
    double t = 0;
    double l = 0;
    const std::string_view rest = WalkTags(text, kUserTag, [&](const TagStep& s) {
        t += static_cast<double>(s.plain.size()) * cw;
        if (!s.tag)
            return;
        // A picture that cannot be looked up counts as 16 by 16 dots, so the range can still be
        // judged. Its absence is the bitmap stage's to report, through TextBitmapsExist.
        int u = 16;
        int w = 0;
        int h = 0;
        // The name must be a letter and four digits, and the number must lie below the library's
        // count as well as inside the list of sizes, which can be shorter or longer than that
        // count.
        if (s.name.size() == 5 && FourDigits(s.name.substr(1)) &&
            DecNumber(s.name, 1, 4) < styles_[2].count && StyleSize(2, DecNumber(s.name, 1, 4), w, h)) {
            t += RoundUp(w);
            u = h;
        } else {
            t += 16;
        }
        if (l < u)
            l = u;
        l = RoundUp(static_cast<int>(l));
    });
    t += static_cast<double>(rest.size()) * cw;
    // The character height is a lower bound here even for a text made of pictures alone, in
    // contrast to TextHeight.
    if (ch > l)
        l = ch;
    t = RoundUp(static_cast<int>(t));
    l = RoundUp(static_cast<int>(l));
    // The position is cut to whole canvas dots after scaling, while the size is scaled without
    // cutting. At scale 2 on a canvas 240 wide, x = 100 with a text of 24 dots reaches 200 + 48 =
    // 248 and does not fit; x = 96 reaches exactly 240 and does.
    const int xp = static_cast<int>(static_cast<float>(x) * d.scale);
    const int yp = static_cast<int>(static_cast<float>(y) * d.scale);
    return d.canvasWidth >= xp + t * d.scale && d.canvasHeight >= yp + l * d.scale;
}

// Tells whether a picture at this position stays on the canvas. The kind is the one
// CheckTextsAndPictures passes, 0 for a key and 1 for a lamp, and not the library's own numbering.
bool CPanelCompiler::StyleFits(int x, int y, int number, int kind) const
{
    const DisplayModel& d = doc_.Store().Display();
    int e = 0;
    int f = 0;
    if (kind == 0 || kind == 1) {
        // The library numbers the two kinds the other way round, keys 1 and lamps 0, so they are
        // swapped before the look-up.
        const int styleKind = kind == 0 ? 1 : 0;
        if (number + 1 > styles_[static_cast<std::size_t>(styleKind)].count ||
            !StyleSize(styleKind, number, e, f)) {
            // An absent style is measured as 16 by 16, as in TextFits; StyleExists is what reports
            // it.
            e = f = 16;
        }
    }
    e = RoundUp(e);
    f = RoundUp(f);
    const int xp = static_cast<int>(static_cast<float>(x) * d.scale);
    const int yp = static_cast<int>(static_cast<float>(y) * d.scale);
    return d.canvasWidth >= xp + d.scale * e && d.canvasHeight >= yp + d.scale * f;
}

// Takes the same kinds as StyleFits, 0 for keys and 1 for lamps, hence the crossed indexes. With a
// count of 20 the highest number accepted is 19. The test looks at the upper end alone, so
// CheckKeyPictures asks for a number of 0 or more beforehand.
bool CPanelCompiler::StyleExists(int number, int kind) const
{
    if (kind == 0)
        return number + 1 <= styles_[1].count;
    if (kind == 1)
        return number + 1 <= styles_[0].count;
    return true;
}

bool CPanelCompiler::TextBitmapsExist(std::string_view text) const
{
    bool ok = true;
    WalkTags(text, kUserTag, [&](const TagStep& s) {
        if (!ok || !s.tag)
            return;
        // With 20 styles in the library, U0019 passes and U0020 fails because 20 + 1 exceeds the
        // count. A name of another length or with other characters than digits fails without being
        // read as a number.
        if (s.name.size() != 5 || !FourDigits(s.name.substr(1)) ||
            DecNumber(s.name, 1, 4) + 1 > styles_[2].count)
            ok = false;
    });
    return ok;
}

// The walk that the range stage and the bitmap stage share: it finds the alarm texts and the
// elements, and the two given tests judge them. It returns true when something failed, the
// opposite sense of the tests themselves.
bool CPanelCompiler::CheckTextsAndPictures(const TextTest& textOk, const PictureTest& pictureOk,
                                           const char* alarmMessage, const char* elementTail)
{
    const CScreenStore& store = doc_.Store();
    bool failed = false;
    if (!store.AlarmSettings().empty()) {
        // Character width and height of the alarm line, two hexadecimal digits each: "0810" from
        // column 9 means 8 by 16 dots. The alarm texts have no position of their own and are
        // tested from the top left corner.
        const int w = HexNumber(store.AlarmSettings(), 9, 2);
        const int h = HexNumber(store.AlarmSettings(), 11, 2);
        const std::vector<std::string> texts = AlarmTexts(store.AlarmSettings());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (!textOk(0, 0, w, h, texts[i])) {
                log += Format(alarmMessage, static_cast<int>(i) + 1);
                ++errorCount;
                failed = true;
            }
        }
    }
    ForEachElement([&](int s, int e, const std::string& r) {
        ElementHead head;
        head.Decode(r);
        const int x = head.x;
        const int y = head.y;
        auto fail = [&] {
            AppendElementError(s + 1, e, elementTail);
            failed = true;
        };
        switch (head.kind) {
        case ElementKind::kStaticText:
        case ElementKind::kDynamicText: {
            TextFont font;
            font.Decode(r);
            // Tested text by text, so a dynamic text with two failing states gives two messages
            // with the same element number.
            for (const std::string& t : InformationTexts(r))
                if (!textOk(x, y, font.charWidth, font.charHeight, t))
                    fail();
            break;
        }
        case ElementKind::kDataDisplay:
            // A data display has no style, so the number is -1; kind 2 tells the test to go by the
            // record.
            if (!pictureOk(x, y, r, -1, 2))
                fail();
            break;
        case ElementKind::kFunctionKey: {
            FunctionKeyRecord key;
            key.Decode(r);
            // A key number at or above the size of the model's table is tested with style 0
            // instead of reading behind the table.
            const int style = key.key < DisplayModel::kMaxKeys
                                  ? store.Display().keyStyles[static_cast<std::size_t>(key.key)]
                                  : 0;
            if (!pictureOk(x, y, r, style, 0))
                fail();
            break;
        }
        case ElementKind::kLamp: {
            LampRecord lamp;
            lamp.Decode(r);
            // The state-1 picture is examined only when the state-0 one passed.
            if (!pictureOk(x, y, r, lamp.OffStyleNumber(), 1) || !pictureOk(x, y, r, lamp.OnStyleNumber(), 1))
                fail();
            break;
        }
        case ElementKind::kBarGraph:
        case ElementKind::kTrendGraph:
            break;
        }
    });
    return failed;
}

std::set<std::pair<int, int>> CPanelCompiler::UsedStyles() const
{
    const CScreenStore& store = doc_.Store();
    const DisplayModel& d = store.Display();
    std::set<std::pair<int, int>> used;
    const auto use = [&](int kind, int number) { used.emplace(kind, number); };
    const auto useTags = [&](std::string_view text) {
        WalkTags(text, kUserTag, [&](const TagStep& s) {
            // Malformed names are passed over here, since they name no style; TextBitmapsExist
            // reports them.
            if (s.tag && s.name.size() == 5 && FourDigits(s.name.substr(1)))
                use(2, DecNumber(s.name, 1, 4));
        });
    };
    if (!store.AlarmSettings().empty()) {
        for (const std::string& text : AlarmTexts(store.AlarmSettings()))
            useTags(text);
    }
    // Every key of the display model sends its picture, element or not.
    for (int i = 0; i < d.keyCount && i < DisplayModel::kMaxKeys; ++i)
        use(1, d.keyStyles[static_cast<std::size_t>(i)]);
    ForEachElement([&](int, int, const std::string& r) {
        switch (ElementKindOf(r)) {
        case ElementKind::kStaticText:
        case ElementKind::kDynamicText:
            for (const std::string& t : InformationTexts(r))
                useTags(t);
            break;
        case ElementKind::kFunctionKey: {
            FunctionKeyRecord key;
            key.Decode(r);
            // Adds the style of a key an element shows even when that key lies beyond the model's
            // key count, which the loop over the keys above leaves out.
            if (key.key >= 0 && key.key < DisplayModel::kMaxKeys)
                use(1, d.keyStyles[static_cast<std::size_t>(key.key)]);
            break;
        }
        case ElementKind::kLamp: {
            LampRecord lamp;
            lamp.Decode(r);
            use(0, lamp.OffStyleNumber());
            use(0, lamp.OnStyleNumber());
            break;
        }
        default:
            break;
        }
    });
    return used;
}

bool CPanelCompiler::CheckStyleEntries()
{
    const std::set<std::pair<int, int>> used = UsedStyles();
    // An unread library leaves the counts at 0, and the loop below would then skip each style as
    // lying behind its count and report nothing. Hence one message for the whole library and an
    // early end.
    if (styleLibUnread_ && !used.empty()) {
        log += kStyleLibUnread;
        ++errorCount;
        return false;
    }
    bool whole = true;
    for (const auto& [kind, number] : used) {
        // A style behind its count is the bitmap addressing stage's to report.
        if (number < 0 || number >= styles_[static_cast<std::size_t>(kind)].count)
            continue;
        // The number lies below the count but may be missing from the list of a damaged library.
        // Such a style is reported just like one that is listed but not whole.
        const auto& styles = styles_[static_cast<std::size_t>(kind)].styles;
        if (static_cast<std::size_t>(number) < styles.size() &&
            styles[static_cast<std::size_t>(number)].whole)
            continue;
        log += std::string(kStyleLead) + StyleLibrary::FileName(kind) + kStyleOf + StyleName(kind, number) +
               kStyleNotWhole;
        ++errorCount;
        whole = false;
    }
    return whole;
}

void CPanelCompiler::CheckDisplayRange()
{
    // A used style that cannot be read whole would be measured by whatever
    // its damaged fields say and sent to the panel blank: it is reported
    // before anything is measured, and the compile ends with this stage.
    if (!CheckStyleEntries())
        return;
    const DisplayModel& d = doc_.Store().Display();
    const TextTest fits = [this](int x, int y, int w, int h, std::string_view t) {
        return TextFits(x, y, w, h, t);
    };
    const PictureTest placed = [&](int x, int y, const std::string& r, int number, int kind) {
        if (kind != 2)
            return StyleFits(x, y, number, kind);
        // A data display is measured as the canvas draws it, a HEX/BCD value
        // of one resource with at most 4 digits.
        DataDisplayRecord data;
        data.Decode(r);
        // Records are measured in their encoded form, so the limit of 4 digits goes into a
        // re-encoded copy while the stored record keeps its own digits. A HEX/BCD value of 8
        // digits is thus placed as if it had 4.
        std::string measured = r;
        if (data.radix == 1 && data.count == 1 && data.digits > 4) {
            data.digits = 4;
            measured = data.Encode();
        }
        const int xp = static_cast<int>(static_cast<float>(x) * d.scale);
        const int yp = static_cast<int>(static_cast<float>(y) * d.scale);
        const int wp = static_cast<int>(doc_.GetElementWidth(measured));
        const int hp = static_cast<int>(doc_.GetElementHeight(measured));
        return xp + wp <= d.canvasWidth && yp + hp <= d.canvasHeight;
    };
    if (!CheckTextsAndPictures(fits, placed, kAlarmOutOfRange, kOutOfRange))
        log += kRangeOk;
}

void CPanelCompiler::CheckBitmapAddressing()
{
    const TextTest addressed = [this](int, int, int, int, std::string_view t) { return TextBitmapsExist(t); };
    // A data display holds no bitmap, so kind 2 passes untested.
    const PictureTest exists = [this](int, int, const std::string&, int number, int kind) {
        return kind == 2 || StyleExists(number, kind);
    };
    const bool elementsFailed = CheckTextsAndPictures(addressed, exists, kAlarmNoBitmap, kNoBitmap);
    // CheckKeyPictures stands on the left so that it runs even after an element failed; with the
    // operands exchanged, the short circuit would drop its messages.
    if (!CheckKeyPictures() && !elementsFailed)
        log += kBitmapsOk;
}

bool CPanelCompiler::CheckKeyPictures()
{
    // Every key's picture is sent, but only a key that a function-key
    // element shows is checked with its element; any other key whose style
    // lies behind the library's count would be burnt blank.
    const DisplayModel& d = doc_.Store().Display();
    std::set<int> shown;
    ForEachElement([&](int, int, const std::string& r) {
        if (ElementKindOf(r) != ElementKind::kFunctionKey)
            return;
        FunctionKeyRecord key;
        key.Decode(r);
        shown.insert(key.key);
    });
    bool failed = false;
    for (int i = 0; i < d.keyCount && i < DisplayModel::kMaxKeys; ++i) {
        const int style = d.keyStyles[static_cast<std::size_t>(i)];
        // Keys shown by an element are left out because CheckBitmapAddressing has already tested
        // their pictures; a second message for the same style would count as a second error.
        if (shown.count(i) != 0 || (style >= 0 && StyleExists(style, 0)))
            continue;
        log += std::string(kStyleLead) + StyleLibrary::FileName(1) + kStyleOf + StyleName('H', style) +
               kStyleNotWhole;
        ++errorCount;
        failed = true;
    }
    return failed;
}

// The last stage: first it refuses what the target does not support, then it builds the tables,
// and finally it compares their size with the memory. The steps after the first part depend on one
// another's results, so each group of them ends the stage when it has counted an error.
void CPanelCompiler::CheckParameters()
{
    const CScreenStore& store = doc_.Store();
    // The address is four hexadecimal digits from column 3: "0120" is 288 = 18 * 16 and passes,
    // "0128" is 296 and leaves 8.
    if (!store.AlarmSettings().empty() && HexNumber(store.AlarmSettings(), 3, 4) % 16 != 0) {
        log += kAlarmAddress;
        ++errorCount;
    }
    // The start screen is counted from 1, so with 5 screens "05" is accepted and "06" refused.
    if (!store.ProjectSettings().empty() && HexNumber(store.ProjectSettings(), 0, 2) > store.ScreenCount()) {
        log += kStartScreen;
        ++errorCount;
    }
    // Graphs are only noted during the walk and reported after it, one message for each graph kind
    // however many elements use it.
    bool bar = false;
    bool trend = false;
    ForEachElement([&](int s, int e, const std::string& r) {
        switch (ElementKindOf(r)) {
        case ElementKind::kBarGraph:
            bar = true;
            break;
        case ElementKind::kTrendGraph:
            trend = true;
            break;
        case ElementKind::kDataDisplay: {
            DataDisplayRecord data;
            data.Decode(r);
            if (data.digits > 8)
                AppendElementError(s + 1, e, kTooManyDigits);
            // At least one digit must stand before the point: 4 digits allow up to 3 decimals.
            if (data.decimals >= data.digits)
                AppendElementError(s + 1, e, kTooManyDecimals);
            break;
        }
        case ElementKind::kFunctionKey: {
            FunctionKeyRecord key;
            key.Decode(r);
            if (key.function == 2 && key.jumpTarget == 1)
                AppendElementError(s + 1, e, kAlarmJump);
            break;
        }
        default:
            break;
        }
    });
    if (bar) {
        log += kNoBarGraph;
        ++errorCount;
    }
    if (trend) {
        log += kNoTrendGraph;
        ++errorCount;
    }
    if (errorCount > 0)
        return;

    // The order matters. Padding changes the texts and so must come before they are registered;
    // AddDisplaySizes empties the tables and therefore precedes whatever fills them;
    // AddVectorTexts makes the slices that RegisterTextGlyphs and AddLibraryString look up.
    CopyAndReorderScreens();
    PadDynamicTexts();
    if (!AddDisplaySizes() || errorCount > 0)
        return;
    if (!AddVectorTexts() || errorCount > 0)
        return;
    RegisterKeyPictures();
    TableAlarms();
    TableScreens();
    if (errorCount > 0)
        return;
    DistributeGlyphs();
    // DistributeGlyphs puts into custom_ what found no place in the fixed groups, and fills it
    // from group 0. One entry there means the sizes did not fit, and the compile ends.
    if (!custom_[0].entries.empty()) {
        log += kGlyphSizes;
        ++errorCount;
        return;
    }
    if (!CheckFontFiles())
        return;
    log += kParametersOk;
    // Strings are encoded after the distribution, because a code names the group and index of a
    // glyph. A glyph added or moved after this loop would make the codes point at the wrong
    // entries. CheckMemory needs the encoded lengths and follows.
    for (StringEntry& entry : strings_)
        entry.encoded = EncodeLibraryString(entry.text, entry.fontIndex, entry.charWidth, entry.charHeight,
                                            entry.reverse, entry.vector);
    CheckMemory();
}

bool CPanelCompiler::CheckFontFiles()
{
    // Faces by font index; any other index is drawn with the first.
    const std::array<const char*, 4> names = {texts::display::kFontSong, texts::display::kFontHei,
                                              texts::display::kFontKai, texts::display::kFontLi};
    std::array<bool, names.size()> used{};
    for (int g = 0; g < FixedGroupsInUse(); ++g) {
        for (const FixedEntry& entry : fixed_[static_cast<std::size_t>(g)].entries) {
            // Pictures and vector slices are entered under a name and not as characters, so they
            // say nothing about a face.
            if (CGlyphRasterizer::IsStyleName(entry.text))
                continue;
            const auto face = static_cast<std::size_t>(entry.fontIndex);
            // The unsigned cast turns a negative index into a huge one, so both ends are covered:
            // 2 marks the third face, while 7 and -1 mark the first.
            used[face < used.size() ? face : 0] = true;
        }
    }
    // A face whose file cannot be opened would leave its characters blank
    // on the panel without a word: the compile refuses instead.
    CGlyphRasterizer rasterizer(*this, Spacing(), fontFiles);
    for (std::size_t face = 0; face < used.size(); ++face) {
        // Files of faces the project does not use are not tried, so their absence does not stop
        // the compile.
        if (!used[face] || rasterizer.FaceOpens(static_cast<int>(face)))
            continue;
        log += std::string(kFontLead) + names[face] + kFontFile +
               rasterizer.FaceFile(static_cast<int>(face)) + kFontMissing;
        ++errorCount;
    }
    return errorCount == 0;
}

// --- Table phase ----------------------------------------------------------------

void CPanelCompiler::CopyAndReorderScreens()
{
    // Copies the screens and sorts the elements of the copy by kind; the document keeps its own
    // order. A screen with a static text, a lamp and a settable display becomes display, lamp,
    // static text.
    const CScreenStore& store = doc_.Store();
    converted_.assign(static_cast<std::size_t>(store.ScreenCount()), CScreenStore::Screen{});
    for (int s = 0; s < store.ScreenCount(); ++s) {
        CScreenStore::Screen& screen = converted_[static_cast<std::size_t>(s)];
        const int n = std::min(store.HeaderElementCount(s), CScreenStore::kMaxElements);
        // Starts at 0 to take the header along: the table steps read the element count from the
        // copy, at columns 4 and 5 of that header.
        for (int t = 0; t <= n; ++t)
            screen[static_cast<std::size_t>(t)] = store.Text(s, t);
        // The panel finds its settable displays first, then the other
        // statement kinds in a fixed order.
        std::vector<std::string> order;
        // Goes through the elements from first to last, so those of one kind keep their order
        // among themselves.
        auto collect = [&](const std::function<bool(const std::string&)>& wanted) {
            for (int e = 1; e <= n; ++e)
                if (wanted(screen[static_cast<std::size_t>(e)]))
                    order.push_back(screen[static_cast<std::size_t>(e)]);
        };
        auto settableDisplay = [](const std::string& r, bool settable) {
            DataDisplayRecord data;
            data.Decode(r);
            return ElementKindOf(r) == ElementKind::kDataDisplay && data.settable == settable;
        };
        auto ofKind = [](ElementKind kind) {
            return [kind](const std::string& r) { return ElementKindOf(r) == kind; };
        };
        collect([&](const std::string& r) { return settableDisplay(r, true); });
        collect([&](const std::string& r) { return settableDisplay(r, false); });
        collect(ofKind(ElementKind::kLamp));
        collect(ofKind(ElementKind::kFunctionKey));
        collect(ofKind(ElementKind::kDynamicText));
        collect(ofKind(ElementKind::kStaticText));
        // The list has no place for bar and trend graphs, which CheckParameters has refused by
        // now. If one came this far, order would be shorter than the screen, and the slots behind
        // it would keep records that had already moved forward.
        for (std::size_t i = 0; i < order.size(); ++i)
            screen[i + 1] = order[i];
    }
}

void CPanelCompiler::PadDynamicTexts()
{
    for (CScreenStore::Screen& screen : converted_) {
        // The count comes from the header text, so the loops over a copied screen test the slot
        // limit as well.
        const int n = HexNumber(screen[0], 4, 2);
        for (int e = 1; e <= n && e <= CScreenStore::kMaxElements; ++e) {
            std::string& r = screen[static_cast<std::size_t>(e)];
            if (ElementKindOf(r) != ElementKind::kDynamicText)
                continue;
            DynamicTextRecord states;
            states.Decode(r);
            const int cw = states.font.charWidth;
            // Taken from the record before any state is changed, so the states are all filled up
            // to the same width.
            const int widest = ElementWidth(r);
            // The columns before the texts are kept as they stand.
            std::string rebuilt(Field(r, 0, DynamicTextRecord::kFirstStateColumn));
            for (const std::string& t : states.states) {
                const int d = widest - TextWidth(t, cw);
                if (d >= 1 && cw > 0) {
                    // Rounded up, so a padded state is at least as wide as the widest one: 20 dots
                    // missing at 8 dots per space give 2 + 1 = 3 spaces, 24 dots.
                    const int k = d / cw + (d % cw != 0 ? 1 : 0);
                    // The two hexadecimal digits before a state count its bytes including the
                    // added spaces; a count without them would cut the state and shift the reading
                    // of the next.
                    rebuilt += Hex2(static_cast<unsigned>(t.size()) + static_cast<unsigned>(k)) + t +
                               std::string(static_cast<std::size_t>(k), ' ');
                } else {
                    // Reached by a text that is already wide enough, and also with a character
                    // width of 0, by which the number of spaces could not be computed.
                    rebuilt += Hex2(static_cast<unsigned>(t.size())) + t;
                }
            }
            r = rebuilt;
        }
    }
}

bool CPanelCompiler::AddDisplaySizes()
{
    // Drops the tables of an earlier compile. The sizes of the data displays then come first, so
    // their digits take the lowest groups.
    ResetLibraries();
    for (const CScreenStore::Screen& screen : converted_) {
        const int n = HexNumber(screen[0], 4, 2);
        for (int e = 1; e <= n && e <= CScreenStore::kMaxElements; ++e) {
            const std::string& r = screen[static_cast<std::size_t>(e)];
            if (ElementKindOf(r) != ElementKind::kDataDisplay)
                continue;
            TextFont font;
            font.Decode(r);
            if (!AddDisplaySize(font.face, font.charWidth, font.charHeight)) {
                log += kDisplaySizes;
                ++errorCount;
                // Leaves the current screen but not the outer loop, so a later screen with a size
                // that does not fit adds its own message.
                break;
            }
        }
    }
    return errorCount == 0;
}

bool CPanelCompiler::AddVectorTexts()
{
    vectors_.clear();
    // Slices are numbered through the whole project and not per text, which makes a slice name
    // enough to find its glyph.
    runningSlice_ = 0;
    for (const CScreenStore::Screen& screen : converted_) {
        const int n = HexNumber(screen[0], 4, 2);
        bool skipScreen = false;
        for (int e = 1; e <= n && e <= CScreenStore::kMaxElements && !skipScreen; ++e) {
            const std::string& r = screen[static_cast<std::size_t>(e)];
            const ElementKind kind = ElementKindOf(r);
            TextFont font;
            font.Decode(r);
            if ((kind != ElementKind::kStaticText && kind != ElementKind::kDynamicText) || !font.Vector())
                continue;
            std::vector<std::string> texts = InformationTexts(r);
            for (std::string& t : texts) {
                // An empty text is registered as one space. RegisterTextGlyphs and
                // AddLibraryString make the same replacement, so their search for the text finds
                // this entry.
                if (t.empty())
                    t = " ";
                AddVectorString(t, font.face, font.charWidth, font.charHeight, font.Reverse());
                if (static_cast<int>(vectors_.size()) > kMaxVectorTexts) {
                    log += kVectorOverflow;
                    ++errorCount;
                    // After an overflow in a static text the rest of the screen is skipped; after
                    // one in a dynamic text, just that element's remaining states are.
                    skipScreen = kind == ElementKind::kStaticText;
                    break;
                }
            }
        }
    }
    return errorCount == 0;
}

void CPanelCompiler::RegisterKeyPictures()
{
    const DisplayModel& d = doc_.Store().Display();
    for (int i = 0; i < d.keyCount && i < DisplayModel::kMaxKeys; ++i) {
        // The sizes are given as 0 because RegisterGlyph takes the size of a named picture from
        // the style library. The first key that finds no room ends the step, so a full table gives
        // one message.
        if (!RegisterGlyph(StyleName('H', d.keyStyles[static_cast<std::size_t>(i)]), 0, 0, 0)) {
            log += kGlyphOverflow;
            ++errorCount;
            return;
        }
    }
}

void CPanelCompiler::TableAlarms()
{
    const std::string& record = doc_.Store().AlarmSettings();
    if (record.empty()) {
        alarmCopy_.clear();
        return;
    }
    const int f = HexNumber(record, 7, 2);
    const int cw = HexNumber(record, 9, 2);
    const int ch = HexNumber(record, 11, 2);
    // Columns 0 to 12 hold the settings of the alarm line and are kept; the texts behind them are
    // written anew with their padding.
    alarmCopy_ = std::string(Field(record, 0, 13));
    const std::vector<std::string> texts = AlarmTexts(record);
    int widest = 0;
    for (const std::string& t : texts)
        widest = std::max(widest, TextWidth(t, cw));
    // Unlike in PadDynamicTexts, the target width is rounded up to the spacing first. With 8-dot
    // characters and a spacing of 16, a widest text of 40 dots gives 48, so even that text
    // receives one space.
    widest = RoundUp(widest);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::string text = texts[i];
        const int d = widest - TextWidth(text, cw);
        if (d >= 1 && cw > 0) {
            const int k = d / cw + (d % cw != 0 ? 1 : 0);
            // The length is written before the spaces are appended to the text, so k is added by
            // hand. The padded text, and not the original, is what goes into the string table
            // below.
            alarmCopy_ += Hex2(static_cast<unsigned>(text.size()) + static_cast<unsigned>(k));
            text += std::string(static_cast<std::size_t>(k), ' ');
        } else {
            alarmCopy_ += Hex2(static_cast<unsigned>(text.size()));
        }
        alarmCopy_ += text;
        // A full string table or a text that is too long is counted and the loop goes on, so
        // further texts are still examined. A full glyph table ends the step, since the texts that
        // follow would mostly meet the same limit.
        if (!AddLibraryString(text, f, cw, ch, false, false)) {
            log += kStringOverflow;
            ++errorCount;
        }
        if (CountDisplayUnits(text) > kMaxUnits) {
            log += Format(kAlarmTooLong, static_cast<int>(i), kMaxUnits);
            ++errorCount;
        }
        if (!RegisterTextGlyphs(text, f, cw, ch, false)) {
            log += kGlyphOverflow;
            ++errorCount;
            return;
        }
    }
}

// Enters one text of an element into the string table and its characters into the glyph table.
// False means the glyph table is full; the two other errors are counted but return true, so the
// caller goes on and more problems reach the log in one compile.
bool CPanelCompiler::TableElementText(const std::string& text, int f, int cw, int ch, bool reverse,
                                      bool vector, int screen, int element, const char* stringOverflow)
{
    if (!AddLibraryString(text, f, cw, ch, reverse, vector)) {
        log += stringOverflow;
        ++errorCount;
    }
    // Vector texts are drawn as slices: their length is not held to the limit.
    if (!vector && CountDisplayUnits(text) > kMaxUnits) {
        log += Format(kElementTooLong, screen, element, kMaxUnits);
        ++errorCount;
    }
    if (!RegisterTextGlyphs(text, f, cw, ch, vector)) {
        log += kGlyphOverflow;
        ++errorCount;
        return false;
    }
    return true;
}

void CPanelCompiler::TableScreens()
{
    for (std::size_t s = 0; s < converted_.size(); ++s) {
        const CScreenStore::Screen& screen = converted_[s];
        const int n = HexNumber(screen[0], 4, 2);
        bool skipScreen = false;
        for (int e = 1; e <= n && e <= CScreenStore::kMaxElements && !skipScreen; ++e) {
            const std::string& r = screen[static_cast<std::size_t>(e)];
            TextFont font;
            font.Decode(r);
            const int f = font.face;
            const int cw = font.charWidth;
            const int ch = font.charHeight;
            const bool reverse = font.Reverse();
            const bool vector = font.Vector();
            switch (ElementKindOf(r)) {
            case ElementKind::kDynamicText:
                // A full glyph table ends the states of this element alone; the lamp and static
                // text cases give up the rest of the screen.
                for (const std::string& t : InformationTexts(r)) {
                    if (!TableElementText(t, f, cw, ch, reverse, vector, static_cast<int>(s) + 1, e,
                                          kStringOverflow))
                        break;
                }
                break;
            case ElementKind::kLamp: {
                LampRecord lamp;
                lamp.Decode(r);
                for (const std::string* style : {&lamp.offStyle, &lamp.onStyle}) {
                    int w = 0;
                    int h = 0;
                    StyleSize(0, static_cast<int>(DecField(*style, 0, 4)), w, h);
                    // The name is the letter L and the style text of the record. RegisterGlyph
                    // recognises a name by its text, so a picture shared by several lamps takes up
                    // one glyph.
                    if (!RegisterGlyph("L" + *style, 0, w, h)) {
                        log += kGlyphOverflow;
                        ++errorCount;
                        skipScreen = true;
                        break;
                    }
                }
                break;
            }
            case ElementKind::kStaticText: {
                std::string t = ElementText(r);
                if (t.empty())
                    t = " ";
                if (!TableElementText(t, f, cw, ch, reverse, vector, static_cast<int>(s) + 1, e,
                                      kStaticStringOverflow))
                    skipScreen = true;
                break;
            }
            // Data displays and function keys need nothing here: AddDisplaySizes has entered the
            // digits and RegisterKeyPictures the key pictures.
            default:
                break;
            }
        }
    }
}

// --- Tables -------------------------------------------------------------------

void CPanelCompiler::ResetLibraries()
{
    // A group counts as free when it has no entries, so its old size may remain; whoever fills it
    // sets the size anew. The vector texts are not touched here, AddVectorTexts empties those
    // itself.
    for (FixedGroup& g : fixed_)
        g.entries.clear();
    for (CustomGroup& g : custom_)
        g.entries.clear();
    strings_.clear();
    glyphs_.clear();
}

bool CPanelCompiler::AddDisplaySize(int fontIndex, int width, int height)
{
    // Kept rounded up, as the glyph searches compare sizes.
    width = RoundUp(width);
    height = RoundUp(height);
    // Looks for a group of this size and stops at the first empty one, as groups are used from 0
    // upward without gaps. After the loop g is the group to extend, the group to open, or kGroups
    // when other sizes hold them all.
    int g = 0;
    for (; g < kGroups; ++g) {
        FixedGroup& group = fixed_[static_cast<std::size_t>(g)];
        if (group.entries.empty())
            break;
        if (group.width == width && group.height == height) {
            // The digits of this face are already there. Another face of the same size goes on to
            // add its own set to the same group, so two faces at 8 by 16 use one group with 56
            // entries.
            for (const FixedEntry& e : group.entries)
                if (e.fontIndex == fontIndex)
                    return true;
            break;
        }
    }
    if (g == kGroups)
        return false;
    FixedGroup& group = fixed_[static_cast<std::size_t>(g)];
    group.width = width;
    group.height = height;
    // A data display can show any of these while it runs, so the whole set is entered whatever the
    // project's texts contain. A digit with its point is one glyph, which lets the point share the
    // digit's column.
    static const char* const kDigits[kDigitGlyphs] = {
        "0", "1", "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "A",  "B",  "C", "D",
        "E", "F", "0.", "1.", "2.", "3.", "4.", "5.", "6.", "7.", "8.", "9.", " ", "-"};
    for (const char* digit : kDigits)
        group.entries.push_back({fontIndex, digit});
    return true;
}

void CPanelCompiler::AddVectorString(const std::string& text, int fontIndex, int width, int height,
                                     bool reverse)
{
    for (const VectorText& v : vectors_) {
        if (v.text == text && v.fontIndex == fontIndex && v.charWidth == width && v.charHeight == height) {
            if (v.reverse == reverse)
                return;
            VectorText copy = v; // the slices, and so the glyphs, are shared
            copy.reverse = reverse;
            // The function returns right after this, because push_back may move the list and leave
            // v and the loop invalid.
            vectors_.push_back(std::move(copy));
            return;
        }
    }
    VectorText v;
    v.charWidth = width;
    v.charHeight = height;
    v.fontIndex = fontIndex;
    v.text = text;
    v.reverse = reverse;
    // Counted in bytes, so a two-byte character takes two character widths, as in TextWidth.
    const int total = RoundUp(static_cast<int>(text.size()) * width);
    const int hs = RoundUp(height);
    // Every slice is kept: a text of 256 dots needs 32 of them.
    for (int i = 0; i < (total + 7) / 8; ++i) {
        // Slices are 8 dots wide, and a last one that would pass the end is 4. Three characters of
        // 12 dots with a spacing of 4 make 36 dots: (36 + 7) / 8 = 5 slices, four of 8 and one of
        // 4.
        v.slices.push_back({(i + 1) * 8 <= total ? 8 : 4, hs, fontIndex, StyleName('V', runningSlice_)});
        ++runningSlice_;
    }
    vectors_.push_back(std::move(v));
}

// Enters a glyph unless it is known, and returns false when the table is full. A unit of 1 or 2
// bytes is a character, told apart by face and size; anything longer is a name, for which the text
// alone decides.
bool CPanelCompiler::RegisterGlyph(const std::string& unit, int fontIndex, int width, int height)
{
    const int wr = RoundUp(width);
    const int hr = RoundUp(height);
    for (const Glyph& g : glyphs_) {
        if (g.text != unit)
            continue;
        if (unit.size() > 2)
            return true;
        // A two-byte character is twice as wide as the given width, and the doubling follows the
        // rounding: 10 dots at a spacing of 8 become 16 and then 32. EncodeTextGlyphs computes it
        // the same way, otherwise the glyph would not be found again.
        if (g.fontIndex == fontIndex && g.height == hr && g.width == (unit.size() == 2 ? 2 * wr : wr))
            return true;
    }
    // Tested after the search, so a glyph that is already registered is still accepted when the
    // table is full.
    if (static_cast<int>(glyphs_.size()) >= kMaxGlyphs)
        return false;
    Glyph g;
    g.text = unit;
    if (unit.size() > 2) {
        // The given size stands for names with another first letter, which is how vector slices
        // keep the width of 8 or 4 they were cut to. Pictures take their size from the library
        // instead.
        int w = width;
        int h = height;
        const int number = DecNumber(unit, 1, 4);
        switch (unit[0]) {
        case 'U':
            StyleSize(2, number, w, h);
            break;
        case 'H':
            StyleSize(1, number, w, h);
            break;
        case 'L':
            StyleSize(0, number, w, h);
            break;
        default:
            break;
        }
        g.width = RoundUp(w);
        g.height = RoundUp(h);
        g.fontIndex = 0;
    } else {
        g.width = unit.size() == 2 ? 2 * wr : wr;
        g.height = hr;
        g.fontIndex = fontIndex;
    }
    glyphs_.push_back(std::move(g));
    return true;
}

bool CPanelCompiler::RegisterTextGlyphs(std::string text, int fontIndex, int width, int height, bool vector)
{
    if (text.empty())
        text = " ";
    if (vector) {
        for (const VectorText& v : vectors_) {
            if (v.text == text && v.fontIndex == fontIndex && v.charWidth == width &&
                v.charHeight == height) {
                // A vector text needs glyphs for its slices and none for its characters.
                for (const Slice& s : v.slices)
                    if (!RegisterGlyph(s.name, fontIndex, s.width, s.height))
                        return false;
                return true;
            }
        }
        // A vector text that AddVectorTexts has not entered registers nothing and does not count
        // as a failure.
        return true;
    }
    std::string plain;
    bool tagged = false;
    bool ok = true;
    const std::string_view rest = WalkTags(text, kUserTag, [&](const TagStep& s) {
        // The pieces between the tags are gathered and split into units after the walk, so
        // pictures are registered before the characters of the same text.
        plain += s.plain;
        if (s.tag) {
            tagged = true;
            // The first failure is kept, and no further picture is tried after it.
            ok = ok && RegisterGlyph(std::string(s.name), fontIndex, width, height);
        }
    });
    if (!ok)
        return false;
    plain += rest;
    if (plain.empty() && !tagged)
        plain = text;
    for (std::string_view unit : Units(plain))
        if (!RegisterGlyph(std::string(unit), fontIndex, width, height))
            return false;
    return true;
}

// Gives the registered glyphs their places. A glyph the internal library holds is dropped; the
// others go to a fixed group of their size, then to new groups opened for the most frequent sizes,
// and what remains goes to custom_. An emptied text marks a glyph as settled, so the glyph list is
// used up by this and has to be built again for another run.
void CPanelCompiler::DistributeGlyphs()
{
    struct Count {
        int width = 0;
        int height = 0;
        int count = 0;
    };
    std::vector<Count> histogram;
    int free = 0;
    auto sameUnit = [](const std::string& entry, int entryFont, const std::string& unit, int font) {
        // Faces are compared for characters only; a name means the same picture whatever face is
        // noted with it.
        return entry == unit && (unit.size() > 2 || entryFont == font);
    };
    for (Glyph& glyph : glyphs_) {
        if (useInternal) {
            for (const InternalLibraryGroup& group : internal.groups) {
                if (group.entries.empty())
                    break;
                if (group.width != glyph.width || group.height != glyph.height)
                    continue;
                for (const InternalLibraryEntry& e : group.entries)
                    if (sameUnit(e.text, e.fontIndex, glyph.text, glyph.fontIndex))
                        glyph.text.clear(); // the panel holds it
                if (glyph.text.empty())
                    break;
            }
            if (glyph.text.empty())
                continue;
        }
        bool placed = false;
        int g = 0;
        for (; g < kGroups; ++g) {
            FixedGroup& group = fixed_[static_cast<std::size_t>(g)];
            if (group.entries.empty()) {
                // No group is opened during this pass, so the number is the same each time it is
                // set. A glyph that goes into the histogram has run through the whole search and
                // so has set it, either here or to 0 below.
                free = kGroups - g;
                break;
            }
            if (group.width == glyph.width && group.height == glyph.height &&
                static_cast<int>(group.entries.size()) < kGroupEntries) {
                // The digits of the data displays were entered without passing through the glyph
                // list, so a text with the same digit finds it present and shares it.
                bool present = false;
                for (const FixedEntry& e : group.entries)
                    present = present || sameUnit(e.text, e.fontIndex, glyph.text, glyph.fontIndex);
                if (!present)
                    group.entries.push_back({glyph.fontIndex, glyph.text});
                glyph.text.clear();
                placed = true;
                break;
            }
        }
        if (g == kGroups)
            free = 0;
        if (placed)
            continue;
        auto it = std::find_if(histogram.begin(), histogram.end(), [&](const Count& c) {
            return c.width == glyph.width && c.height == glyph.height;
        });
        if (it != histogram.end())
            ++it->count;
        else
            histogram.push_back({glyph.width, glyph.height, 1});
    }
    // New groups for the most frequent sizes while groups are free.
    while (free > 0) {
        // Picks the largest remaining count; among equal counts the size met first wins, which
        // keeps the result the same from one compile to the next.
        auto best = histogram.end();
        for (auto it = histogram.begin(); it != histogram.end(); ++it)
            if (it->count > 0 && (best == histogram.end() || it->count > best->count))
                best = it;
        if (best == histogram.end())
            break;
        // The first empty group: with 3 groups in use, free is kGroups - 3 and the index is 3.
        FixedGroup& group = fixed_[static_cast<std::size_t>(kGroups - free)];
        group.width = best->width;
        group.height = best->height;
        for (Glyph& glyph : glyphs_) {
            if (glyph.text.empty() || glyph.width != group.width || glyph.height != group.height)
                continue;
            if (static_cast<int>(group.entries.size()) >= kGroupEntries)
                break;
            group.entries.push_back({glyph.fontIndex, glyph.text});
            glyph.text.clear();
            if (--best->count == 0) {
                // Takes the size out of the selection, which looks at counts above 0. When the
                // group fills up first, the remaining count stays and competes again for the next
                // group.
                best->count = -1;
                break;
            }
        }
        // A size left over when its group is full gets the next free group.
        --free;
    }
    for (Glyph& glyph : glyphs_) {
        if (glyph.text.empty())
            continue;
        // Each leftover goes to the first custom group with room, whatever its size, because these
        // entries carry their own width and height.
        for (CustomGroup& group : custom_) {
            if (static_cast<int>(group.entries.size()) < kGroupEntries) {
                group.entries.push_back(glyph);
                break;
            }
        }
        glyph.text.clear();
    }
}

bool CPanelCompiler::AddLibraryString(std::string text, int fontIndex, int width, int height, bool reverse,
                                      bool vector)
{
    if (text.empty())
        text = " ";
    if (vector) {
        for (const VectorText& v : vectors_) {
            if (v.text == text && v.fontIndex == fontIndex && v.charWidth == width &&
                v.charHeight == height) {
                // A vector text is stored as the tags of its slices with face and size 0, as in
                // "<i>V0000</i><i>V0001</i>". FindStringNumber builds the same text to find it
                // again, so the two must change together.
                std::string tags;
                for (const Slice& s : v.slices)
                    tags += "<i>" + s.name + "</i>";
                for (const StringEntry& e : strings_)
                    if (e.text == tags && e.charWidth == 0 && e.charHeight == 0 && e.fontIndex == 0 &&
                        e.reverse == reverse)
                        return true;
                if (static_cast<int>(strings_.size()) >= kMaxStrings)
                    return false;
                strings_.push_back({0, 0, 0, tags, reverse, true, {}});
                return true;
            }
        }
        // An unknown vector text adds no string and reports success, just as RegisterTextGlyphs
        // does.
        return true;
    }
    // Face and size mean nothing to a text of pictures alone. Setting them to 0 lets elements with
    // different fonts share one entry for the same pictures.
    const bool bitmapOnly = IsBitmapOnlyText(text);
    // Kept rounded up, as the string and glyph searches compare sizes.
    width = bitmapOnly ? 0 : RoundUp(width);
    height = bitmapOnly ? 0 : RoundUp(height);
    if (bitmapOnly)
        fontIndex = 0;
    // Reverse is part of the comparison because it changes the codes: the same text shown both
    // ways takes two entries.
    for (const StringEntry& e : strings_)
        if (e.text == text && e.reverse == reverse &&
            (bitmapOnly || (e.fontIndex == fontIndex && e.charWidth == width && e.charHeight == height)))
            return true;
    if (static_cast<int>(strings_.size()) >= kMaxStrings)
        return false;
    strings_.push_back({width, height, fontIndex, text, reverse, false, {}});
    return true;
}

bool CPanelCompiler::IsBitmapOnlyText(std::string_view text)
{
    // An empty text is no picture, and TextHeight relies on that to give it the character height.
    if (text.empty())
        return false;
    bool only = true;
    const std::string_view rest = WalkTags(text, kUserTag, [&](const TagStep& s) {
        // Characters before a tag show up in plain, and those after the last one in rest; either
        // makes the answer false.
        if (!s.tag || !s.plain.empty())
            only = false;
    });
    return only && rest.empty();
}

int CPanelCompiler::CountDisplayUnits(std::string_view text)
{
    if (text.empty())
        return 0;
    int valid = 0;
    WalkTags(text, kUserTag, [&](const TagStep& s) {
        if (s.tag && s.name.size() == 5 && FourDigits(s.name.substr(1)))
            ++valid;
    });
    // A well-formed tag is 12 characters long and was split into 12 units, so 11 are taken off to
    // count it as one. "AB<i>U0012</i>" gives 14 - 11 = 3. A malformed tag counts with its full
    // length.
    return static_cast<int>(Units(text).size()) - 11 * valid;
}

std::string CPanelCompiler::EncodeTextGlyphs(std::string_view text, int fontIndex, int width, int height,
                                             bool reverse) const
{
    const int wr = RoundUp(width);
    const int hr = RoundUp(height);
    std::string codes;
    // Yields four characters of code for each unit. The width of a two-byte character is doubled
    // after rounding, to agree with what RegisterGlyph stored.
    for (std::string_view unit : Units(text))
        codes += FindGlyphCode(unit, fontIndex, unit.size() == 2 ? 2 * wr : wr, hr, reverse);
    return codes;
}

std::string CPanelCompiler::EncodeLibraryString(const std::string& text, int fontIndex, int width, int height,
                                                bool reverse, bool vector) const
{
    std::string codes;
    if (vector) {
        // The text is the row of slice tags built by AddLibraryString, so nothing stands between
        // them that would need a code.
        WalkTags(text, "<i>V", [&](const TagStep& s) {
            if (s.tag)
                codes += FindGlyphCode(s.name, 0, 0, 0, reverse);
        });
        return codes;
    }
    const std::string_view rest = WalkTags(text, kUserTag, [&](const TagStep& s) {
        codes += EncodeTextGlyphs(s.plain, fontIndex, width, height, reverse);
        // Pictures are found by name, so the size and face are given as 0.
        if (s.tag)
            codes += FindGlyphCode(s.name, 0, 0, 0, reverse);
    });
    return codes + EncodeTextGlyphs(rest, fontIndex, width, height, reverse);
}

// Returns the four-digit code of a unit from the first table that holds it, with the fixed groups
// tried first and the internal library next. Face and size must agree for characters, while a name
// is matched by its text.
std::string CPanelCompiler::FindGlyphCode(std::string_view unit, int fontIndex, int width, int height,
                                          bool reverse) const
{
    const int wr = RoundUp(width);
    const int hr = RoundUp(height);
    auto code = [](char type, int group, int index) {
        char text[16];
        // One digit each for type and group and two for the index, all hexadecimal; the format
        // adds the zero that an index below 16 lacks. Type 0, group 3 and index 10 give "030A",
        // index 200 gives "03C8". The index must stay below 256 to keep the code at four
        // characters.
        std::snprintf(text, sizeof text, index < 16 ? "%c%X0%X" : "%c%X%X", type, group, index);
        return std::string(text);
    };
    for (int j = 0; j < kGroups && !fixed_[static_cast<std::size_t>(j)].entries.empty(); ++j) {
        const FixedGroup& g = fixed_[static_cast<std::size_t>(j)];
        for (std::size_t k = 0; k < g.entries.size(); ++k)
            if (g.entries[k].text == unit &&
                (unit.size() > 2 || (g.entries[k].fontIndex == fontIndex && g.width == wr && g.height == hr)))
                return code(reverse ? '2' : '0', j, static_cast<int>(k));
    }
    if (useInternal) {
        for (const InternalLibraryGroup& g : internal.groups) {
            if (g.entries.empty())
                break;
            for (std::size_t k = 0; k < g.entries.size(); ++k)
                if (g.entries[k].text == unit && (unit.size() > 2 || (g.entries[k].fontIndex == fontIndex &&
                                                                      g.width == wr && g.height == hr)))
                    return code(reverse ? '6' : '4', g.code, static_cast<int>(k));
        }
    }
    for (int j = 0; j < kGroups && !custom_[static_cast<std::size_t>(j)].entries.empty(); ++j) {
        const CustomGroup& g = custom_[static_cast<std::size_t>(j)];
        for (std::size_t k = 0; k < g.entries.size(); ++k) {
            const Glyph& e = g.entries[k];
            if (e.text == unit &&
                (unit.size() > 2 || (e.fontIndex == fontIndex && e.width == wr && e.height == hr)))
                return code(reverse ? '3' : '0', j, static_cast<int>(k));
        }
    }
    // The answer for a unit in no table. It has the same form as the code of the first entry in
    // fixed group 0, so a caller cannot tell the two apart.
    return "0000";
}

// Returns the position of a string that AddLibraryString stored. The arguments must match what it
// stored: a text of pictures alone has to be asked for with face and size 0, and an empty text as
// one space.
int CPanelCompiler::FindStringNumber(const std::string& text, int fontIndex, int width, int height,
                                     bool reverse, bool vector) const
{
    std::string wanted = text;
    if (vector) {
        const auto it = std::find_if(vectors_.begin(), vectors_.end(), [&](const VectorText& v) {
            // Vector texts keep the size as given, so it is compared before the rounding further
            // down; the string table holds rounded sizes.
            return v.text == text && v.fontIndex == fontIndex && v.charWidth == width &&
                   v.charHeight == height && v.reverse == reverse;
        });
        if (it == vectors_.end())
            return 0;
        wanted.clear();
        for (const Slice& s : it->slices)
            wanted += "<i>" + s.name + "</i>";
        fontIndex = width = height = 0;
    }
    width = RoundUp(width);
    height = RoundUp(height);
    for (std::size_t j = 0; j < strings_.size(); ++j) {
        const StringEntry& e = strings_[j];
        if (e.text == wanted && e.fontIndex == fontIndex && e.charWidth == width && e.charHeight == height &&
            e.reverse == reverse)
            return static_cast<int>(j);
    }
    // 0 is also the number of the first string, so it does not show that the search failed.
    return 0;
}

int CPanelCompiler::FindVariableCode(int kind, bool any, int position) const
{
    const CScreenStore& store = doc_.Store();
    // The list holds indexes into the variable table, and position counts within that list, not
    // within the table. A position outside it gives the code 0.
    const std::vector<int> list = store.VariableList(kind, !any);
    if (position < 0 || position >= static_cast<int>(list.size()))
        return 0;
    return store.Variables()[static_cast<std::size_t>(list[static_cast<std::size_t>(position)])].code;
}

// --- Memory -------------------------------------------------------------------

int CPanelCompiler::FixedGroupsInUse() const
{
    // Groups are filled from 0 upward without gaps, so the first empty one gives the number in
    // use.
    int g = 0;
    while (g < kGroups && !fixed_[static_cast<std::size_t>(g)].entries.empty())
        ++g;
    return g;
}

int CPanelCompiler::CustomGroupsInUse() const
{
    int g = 0;
    while (g < kGroups && !custom_[static_cast<std::size_t>(g)].entries.empty())
        ++g;
    return g;
}

// Adds up the size of the download data from the tables without writing it. It must follow the
// encoding of the strings, whose lengths it counts, and any change to the layout of the data has
// to be repeated here.
int CPanelCompiler::ComputeUsedBytes() const
{
    const CScreenStore& store = doc_.Store();
    // The part that depends on the number of screens alone: 5 screens give 170 + 2 + 10 = 182
    // bytes.
    int used = 170 + 2 + 2 * store.ScreenCount();
    for (const CScreenStore::Screen& screen : converted_) {
        const int n = HexNumber(screen[0], 4, 2);
        for (int e = 1; e <= n && e <= CScreenStore::kMaxElements; ++e) {
            const int kind = KindNumber(ElementKindOf(screen[static_cast<std::size_t>(e)]));
            // The size of an element depends on its kind and not on its content; a kind outside
            // the table adds nothing.
            used += kind >= 0 && kind < kElementKinds ? panel::kStatementBytes[static_cast<std::size_t>(kind)]
                                                      : 0;
        }
        used += 2;
    }
    // Columns 0 and 1 of the alarm settings are a hexadecimal count, and each unit of it takes two
    // bytes: "0A" adds 20 to the 4 that are there in any case.
    used += 4 + (store.AlarmSettings().empty() ? 0 : 2 * HexNumber(store.AlarmSettings(), 0, 2));
    used += 2 + 4 * static_cast<int>(strings_.size());
    // The codes are hexadecimal text, two characters to a byte, so a string of three glyphs has 12
    // characters and takes 6 bytes.
    for (const StringEntry& e : strings_)
        used += static_cast<int>(e.encoded.size()) / 2;
    used += 2 + 6 * FixedGroupsInUse();
    for (int g = 0; g < FixedGroupsInUse(); ++g) {
        const FixedGroup& group = fixed_[static_cast<std::size_t>(g)];
        // One bit per dot, with the height filled up to whole bytes whatever the spacing: a glyph
        // of 16 by 12 dots counts as 16 * 16 / 8 = 32 bytes.
        used +=
            RoundUp(group.width) * ((group.height + 7) / 8 * 8) * static_cast<int>(group.entries.size()) / 8;
    }
    used += 2 + 4 * CustomGroupsInUse();
    // Entries of a custom group can differ in size, so each is counted alone, with 4 bytes added
    // to its dots.
    for (int g = 0; g < CustomGroupsInUse(); ++g) {
        for (const Glyph& e : custom_[static_cast<std::size_t>(g)].entries)
            used += 4 + RoundUp(e.width) * ((e.height + 7) / 8 * 8) / 8;
    }
    return used;
}

void CPanelCompiler::CheckMemory()
{
    const int available = doc_.Store().Display().downloadSize;
    log += kSpaceAvailable + Format(" %d ", available) + kBytes;
    // Kept in the object because CountPages works from it.
    imageLength_ = ComputeUsedBytes();
    log += kSpaceUsed + Format(" %d ", imageLength_) + kBytes;
    // Two limits apply: the space the display model states, and the fixed size of the image
    // buffer, which holds even when a model states more.
    if (imageLength_ > available || imageLength_ > static_cast<int>(panel::kImageSize)) {
        log += kOverflow;
        ++errorCount;
    } else {
        log += kFits;
    }
}

void CPanelCompiler::CountPages()
{
    // Rounded up, so one byte more than a full page makes a second page, and at least one page for
    // a length of 0. CheckMemory must have set the length before.
    pageCount_ = std::max(1, (imageLength_ + static_cast<int>(panel::kPageSize) - 1) /
                                 static_cast<int>(panel::kPageSize));
}

} // namespace vyra
