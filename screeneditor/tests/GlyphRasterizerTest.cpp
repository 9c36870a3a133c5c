/*
 * Draws texts with CGlyphRasterizer from style pictures and vector texts held in memory and checks
 * the packed dots it returns. A test fills the fixture's source first. Draw then runs a new
 * rasterizer over it, and DotsOf unpacks the matrix into a set of dark (x, y) dots, the form in
 * which expected pictures are built and compared. StyleEntryText goes the other way and packs such
 * a set into the stored text of a style. Characters come from the installed font files, so their
 * tests compare drawings with one another, and a snapshot file pins a few of them.
 */
#include "screeneditor/GlyphRasterizer.h"

#include "platform/GbkText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vyra {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Dots = std::set<std::pair<int, int>>; // (x, y) of dark dots

// The rasterizer takes GBK text, in which a Chinese character is two bytes and fills one
// double-width cell.
std::string Gbk(const std::string& utf8)
{
    return platform::Utf8ToGbk(utf8).text;
}

// The width in %04x is a minimum: a value above 0xffff would print more digits and shift the rest
// of the entry, so sizes and byte counts must stay below that.
std::string Hex4(int v)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04x", v);
    return text;
}

// A style entry as the libraries store it: width, height and byte count as
// 4 hex digits, then the rows bottom first, each padded to 4 bytes, a set
// bit white.
std::string StyleEntryText(int width, int height, const Dots& dark)
{
    // Rows are padded to whole 32-bit words: a width of 10 gives 41 / 32 * 4 = 4 bytes, and 33
    // gives 8.
    const int stored = (width + 31) / 32 * 4;
    std::string text = Hex4(width) + Hex4(height) + Hex4(stored * height);
    for (int y = height - 1; y >= 0; --y) {
        for (int b = 0; b < stored; ++b) {
            // Starting from all ones leaves the padding after the last column white.
            int byte = 0xFF;
            for (int bit = 0; bit < 8; ++bit) {
                // The leftmost dot of a byte is its high bit. Dot x = 9 is bit 1 of byte 1, so
                // 0x40 is cleared and the byte becomes bf.
                if (dark.count({b * 8 + bit, y}) != 0)
                    byte &= ~(0x80 >> bit);
            }
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02x", byte);
            text += hex;
        }
    }
    return text;
}

Dots Block(int width, int height)
{
    Dots dots;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            dots.insert({x, y});
    return dots;
}

// Stands in for the libraries with two maps that tests may also edit directly, to set up
// contradictions AddStyle would not produce. Pictures are keyed by kind and number; the names in
// these tests use L for kind 0, H for kind 1 and U for kind 2.
class FakeSource : public GlyphSource {
public:
    void AddStyle(int kind, int number, int width, int height, const Dots& dark)
    {
        styles[{kind, number}] = {width, height, StyleEntryText(width, height, dark)};
    }
    std::string StyleEntry(int kind, int index) const override
    {
        const auto it = styles.find({kind, index});
        return it == styles.end() ? std::string() : it->second.entry;
    }
    // When the picture is unknown, width and height are left as the caller had them.
    bool StyleSize(int kind, int number, int& width, int& height) const override
    {
        const auto it = styles.find({kind, number});
        if (it == styles.end())
            return false;
        width = it->second.width;
        height = it->second.height;
        return true;
    }
    bool FindVectorSlice(std::string_view name, VectorSliceSource& out) const override
    {
        for (const auto& [first, text] : vectors) {
            // Drops the leading letter and reads the rest as decimal, so "V0006" gives 6.
            // std::stoi throws if no digits follow the letter, but it is reached only when a test
            // has registered vector texts.
            const int number = std::stoi(std::string(name.substr(1)));
            // A text owns a run of consecutive slice numbers: first 5 with 3 slices answers to 5,
            // 6 and 7.
            if (number >= first && number < first + text.second) {
                out = text.first;
                return true;
            }
        }
        return false;
    }

    // The size is held beside the entry, which states its own, so that a test can make the two
    // disagree.
    struct Style {
        int width;
        int height;
        std::string entry;
    };
    std::map<std::pair<int, int>, Style> styles;
    std::map<int, std::pair<VectorSliceSource, int>> vectors; // first slice -> text, slice count
};

// GoogleTest builds a new fixture for each test, so every test starts with an empty source.
class GlyphRasterizerTest : public ::testing::Test {
protected:
    Bytes Draw(const std::string& text, int font, int w, int h, int spacing = 4)
    {
        // A new rasterizer per call, so changes a test makes to the source between drawings are
        // not hidden by anything an earlier one kept.
        CGlyphRasterizer rasterizer(source, spacing);
        // Filled with 0xAA so that a byte the rasterizer leaves unwritten shows as stray dots. A
        // blank result therefore proves that the buffer was cleared.
        Bytes out(static_cast<std::size_t>(rasterizer.MatrixBytes(w, h)), 0xAA);
        EXPECT_EQ(rasterizer.TextToDots(text, font, w, h, out), static_cast<int>(out.size()));
        EXPECT_TRUE(rasterizer.MissingFaces().empty());
        return out;
    }

    // Dark dots of a matrix W wide.
    static Dots DotsOf(const Bytes& matrix, int width)
    {
        Dots dots;
        // Byte i is column i % width of band i / width, and bit n is row n of that band. With
        // width 8, byte 11 holding 0x01 is the dot (3, 8). The width must be the rounded one, or
        // columns and bands get mixed up.
        for (std::size_t i = 0; i < matrix.size(); ++i)
            for (int n = 0; n < 8; ++n)
                if ((matrix[i] >> n & 1) != 0)
                    dots.insert({static_cast<int>(i) % width, static_cast<int>(i) / width * 8 + n});
        return dots;
    }

    FakeSource source;
};

TEST_F(GlyphRasterizerTest, BandsOfEightRowsOneByteAColumnLowBitOnTop)
{
    struct Case {
        const char* name;
        int w, h, spacing;
        int pw, ph; // picture size, sitting on the bottom edge of the request
        Dots dark;
        std::map<std::size_t, std::uint8_t> bytes; // every other byte 0
        std::size_t size;
    };
    // In the 6 x 12 case the columns round up to 8 and the rows to 16, which makes 16 bytes. The
    // picture's rows 8 to 11 are the low four bits of band 1, hence 0x0F, and columns 6 and 7 stay
    // 0. With spacing 3, 7 columns round to 9, and one band takes 9 bytes.
    const Case cases[] = {
        {"top-left dot", 8, 16, 4, 8, 16, {{0, 0}}, {{0, 0x01}}, 16},
        {"bottom of band 0", 8, 16, 4, 8, 16, {{0, 7}}, {{0, 0x80}}, 16},
        {"band 1 starts at byte W", 8, 16, 4, 8, 16, {{3, 8}}, {{11, 0x01}}, 16},
        {"6 x 12 rounds to 8 x 16",
         6,
         12,
         4,
         6,
         12,
         Block(6, 12),
         {{0, 0xFF},
          {1, 0xFF},
          {2, 0xFF},
          {3, 0xFF},
          {4, 0xFF},
          {5, 0xFF},
          {8, 0x0F},
          {9, 0x0F},
          {10, 0x0F},
          {11, 0x0F},
          {12, 0x0F},
          {13, 0x0F}},
         16},
        {"spacing 3 rounds 7 to 9", 7, 8, 3, 7, 8, {{6, 7}}, {{6, 0x80}}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source.styles.clear();
        source.AddStyle(2, 1, c.pw, c.ph, c.dark);
        const Bytes matrix = Draw("U0001", 0, c.w, c.h, c.spacing);
        ASSERT_EQ(matrix.size(), c.size);
        // Goes through the whole matrix, so dots in the rounding columns or rows are caught too.
        for (std::size_t i = 0; i < matrix.size(); ++i) {
            const auto it = c.bytes.find(i);
            EXPECT_EQ(matrix[i], it == c.bytes.end() ? 0 : it->second) << "byte " << i;
        }
    }
}

TEST_F(GlyphRasterizerTest, StylePicturesSitOnTheBottomEdgeAndAreCut)
{
    source.AddStyle(0, 10, 10, 10, Block(10, 10)); // lamp L0010
    source.AddStyle(1, 2, 8, 24, Block(8, 24));    // key H0002, taller than asked
    source.AddStyle(2, 3, 20, 4, Block(20, 4));    // user U0003, wider than asked
    struct Case {
        std::string name;
        int w, h;
        Dots expected;
    };
    // Ten rows resting on the bottom of 16 start at row 16 - 10 = 6.
    Dots lamp;
    for (int y = 6; y < 16; ++y)
        for (int x = 0; x < 10; ++x)
            lamp.insert({x, y});
    // Four rows in a height of 8 start at row 4. Of the 20 columns, those from 8 on are cut.
    Dots wide;
    for (int y = 4; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            wide.insert({x, y});
    const Case cases[] = {
        {"L0010", 16, 16, lamp},
        {"H0002", 8, 16, Block(8, 16)},
        {"U0003", 8, 8, wide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DotsOf(Draw(c.name, 0, c.w, c.h), (c.w + 3) / 4 * 4), c.expected);
    }
}

TEST_F(GlyphRasterizerTest, MissingOrDisagreeingPicturesAndOtherLongTextsStayBlank)
{
    source.AddStyle(2, 1, 8, 8, Block(8, 8));
    source.styles[{2, 1}].width = 16; // the size table disagrees with the entry
    const Bytes blank(16, 0);
    // In order: sizes that disagree, no such picture, letters among the digits, three plain
    // letters, and two slice names with no vector text registered.
    for (const std::string text : {"U0001", "L0005", "U12AB", "ABC", "V0003", "V1"})
        EXPECT_EQ(Draw(text, 0, 8, 16), blank) << text;
}

TEST_F(GlyphRasterizerTest, StyleBitsAreMonochromeRowsTopFirst)
{
    source.AddStyle(0, 1, 10, 3, {{0, 0}, {9, 2}});
    CGlyphRasterizer rasterizer(source, 4);
    // 10 dots take 2 bytes a row (already even); clear bits are dark.
    const Bytes bits = rasterizer.StyleToBits("L0001");
    // The entry's 4-byte rows, bottom first, come out as 2-byte rows, top first. Dot (0, 0) clears
    // 0x80 in the first byte, giving 7F; dot (9, 2) clears 0x40 in the last, giving BF.
    EXPECT_EQ(bits, (Bytes{0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xBF}));
    EXPECT_TRUE(rasterizer.StyleToBits("L0002").empty());
}

// Builds the expected cell from the digit and the point drawn alone, so it holds for any font
// file. At width 8 the digit moves left by 8 / 6 = 1 and the point starts at column 8 - 32 / 11 =
// 6. At width 12 the shift is 2 and the column 12 - 48 / 11 = 8.
TEST_F(GlyphRasterizerTest, DigitWithPointShiftsTheDigitLeft)
{
    for (int w : {8, 12}) {
        SCOPED_TRACE(w);
        const int width = (w + 3) / 4 * 4;
        const Dots digit = DotsOf(Draw("5", 0, w, 16), width);
        const Dots point = DotsOf(Draw(".", 0, w, 16), width);
        ASSERT_FALSE(digit.empty());
        ASSERT_FALSE(point.empty());
        // The point's first dark column goes to w - 4w/11, inside the cell.
        int pointLeft = width;
        for (auto [x, y] : point)
            pointLeft = std::min(pointLeft, x);
        Dots expected;
        // Dots shifted past the left edge are lost, not wrapped to the other side.
        for (auto [x, y] : digit)
            if (x - w / 6 >= 0)
                expected.insert({x - w / 6, y});
        Dots shiftedPoint;
        for (auto [x, y] : point)
            shiftedPoint.insert({x - pointLeft + w - 4 * w / 11, y});
        expected.insert(shiftedPoint.begin(), shiftedPoint.end());
        const Dots both = DotsOf(Draw("5.", 0, w, 16), width);
        EXPECT_EQ(both, expected);
        EXPECT_TRUE(std::includes(both.begin(), both.end(), shiftedPoint.begin(), shiftedPoint.end()));
    }
}

TEST_F(GlyphRasterizerTest, VectorSlicesShowTheirColumnsOfTheText)
{
    // " B " at character width 8: slice V0006 (the second of the text whose
    // first slice is V0005) shows columns 8 to 15, the B.
    source.vectors[5] = {VectorSliceSource{" B ", 1, 8, 16, 5}, 3};
    // A 3-byte text at width 6, rounded to 20 dots: slices of 8, 8 and 4.
    source.vectors[20] = {VectorSliceSource{"AAA", 0, 6, 16, 20}, 3};
    const Bytes b = Draw("B", 1, 8, 16);
    // Without this, two blank matrices would satisfy the comparison that follows.
    ASSERT_NE(b, Bytes(16, 0));
    EXPECT_EQ(Draw("V0006", 1, 8, 16), b);
    EXPECT_EQ(Draw("V0005", 1, 8, 16), Bytes(16, 0)); // the blank before it

    // The text drawn whole, 24 columns wide, cut into its slices.
    const Dots whole = [&] {
        Dots all;
        for (int p = 0; p < 3; ++p) {
            // Three characters of 6 make 18 dots, rounded up to 20, which leaves 4 for the third
            // slice.
            const int width = p < 2 ? 8 : 4;
            for (auto [x, y] : DotsOf(Draw("V00" + std::to_string(20 + p), 0, width, 16), width))
                all.insert({x + 8 * p, y});
        }
        return all;
    }();
    Dots grid; // each A at its byte position times the character width
    // The letters start at columns 0, 6 and 12, while a single A comes in a matrix of 8 columns.
    // The last therefore ends at column 19 at most, inside the 20 dots.
    for (int i = 0; i < 3; ++i)
        for (auto [x, y] : DotsOf(Draw("A", 0, 6, 16), 8))
            if (x + 6 * i < 20)
                grid.insert({x + 6 * i, y});
    EXPECT_EQ(whole, grid);
}

TEST_F(GlyphRasterizerTest, FaceIndexesFallBackAndDiffer)
{
    const std::string zhong = Gbk("中");
    const Bytes song = Draw(zhong, 0, 24, 24);
    const Bytes hei = Draw(zhong, 1, 24, 24);
    const Bytes kai = Draw(zhong, 2, 24, 24);
    // Once Song is known not to be blank, the differences below mean distinct shapes and not a
    // font that drew nothing.
    EXPECT_NE(song, Bytes(song.size(), 0));
    EXPECT_NE(song, hei);
    EXPECT_NE(song, kai);
    EXPECT_NE(hei, kai);
    // Index 3 is drawn with the Kai file, and an index outside the known faces falls back to Song.
    EXPECT_EQ(Draw(zhong, 3, 24, 24), kai);
    EXPECT_EQ(Draw(zhong, 7, 24, 24), song);
    // A double-byte character takes a font of half its cell's width: the
    // same dots as drawing it in a cell of that width's double.
    EXPECT_NE(Draw(zhong, 0, 16, 16), Bytes(32, 0));
}

TEST_F(GlyphRasterizerTest, AFaceWhoseFileIsMissingIsToldAndLeftBlank)
{
    CGlyphRasterizer::FontFiles files;
    // Song and Hei keep their default files, which shows that one absent file does not affect the
    // other faces.
    files.kai = "/nonexistent/gkai00mp.ttf";
    CGlyphRasterizer rasterizer(source, 4, files);
    EXPECT_TRUE(rasterizer.FaceOpens(CGlyphRasterizer::kFaceSong));
    EXPECT_TRUE(rasterizer.FaceOpens(CGlyphRasterizer::kFaceHei));
    EXPECT_FALSE(rasterizer.FaceOpens(CGlyphRasterizer::kFaceKai));
    EXPECT_FALSE(rasterizer.FaceOpens(CGlyphRasterizer::kFaceLi)) << "clerical characters are drawn with Kai";
    EXPECT_EQ(rasterizer.FaceFile(CGlyphRasterizer::kFaceLi), files.kai);
    EXPECT_EQ(rasterizer.FaceFile(CGlyphRasterizer::kFaceHei), CGlyphRasterizer::kHeiPath);
    EXPECT_EQ(rasterizer.FaceFile(7), CGlyphRasterizer::kSongPath);
    Bytes out(static_cast<std::size_t>(rasterizer.MatrixBytes(24, 24)), 0xAA);
    // Called directly because Draw expects no missing faces.
    rasterizer.TextToDots(Gbk("中"), CGlyphRasterizer::kFaceKai, 24, 24, out);
    EXPECT_EQ(out, Bytes(out.size(), 0));
    // Listed once, although both Kai and the clerical face were tried and share this file.
    EXPECT_EQ(rasterizer.MissingFaces(), std::vector<std::string>{files.kai});
}

// Our dots for a few characters per face and size. The snapshot file pins
// them so that a change of font package or FreeType shows here; after such
// an upgrade look at the new dots and rewrite the file with
// LADIX_UPDATE_SNAPSHOTS=1.
TEST_F(GlyphRasterizerTest, DotsMatchTheSnapshots)
{
    struct Case {
        int font;
        int w, h;
        std::string text;
    };
    const std::string zhong = Gbk("中");
    const std::string wen = Gbk("文");
    const Case cases[] = {
        {0, 16, 16, zhong}, {0, 16, 16, wen},   {0, 8, 16, "A"},    {0, 8, 16, "5."},
        {0, 24, 24, zhong}, {0, 12, 24, "g"},   {1, 16, 16, zhong}, {1, 8, 16, "A"},
        {1, 32, 32, wen},   {2, 16, 16, zhong}, {2, 24, 24, wen},   {2, 12, 24, "7."},
    };
    std::ostringstream text;
    for (const Case& c : cases) {
        text << "== face " << c.font << " " << c.w << "x" << c.h << " bytes";
        // Taken as unsigned char: where plain char is signed, a GBK byte such as D6 would be
        // sign-extended, and the buffer has room for just a space and two digits.
        for (unsigned char ch : c.text) {
            char hex[4];
            std::snprintf(hex, sizeof hex, " %02X", ch);
            text << hex;
        }
        text << "\n";
        const int width = (c.w + 3) / 4 * 4;
        const Dots dots = DotsOf(Draw(c.text, c.font, c.w, c.h), width);
        for (int y = 0; y < (c.h + 7) / 8 * 8; ++y) {
            for (int x = 0; x < width; ++x)
                text << (dots.count({x, y}) != 0 ? '#' : '.');
            text << "\n";
        }
    }
    const std::string path = std::string(LADIX_TEST_SOURCE_DIR) + "/tests/data/GlyphSnapshots.txt";
    // The variable's presence is what counts, so setting it to 0 rewrites the file as well.
    if (std::getenv("LADIX_UPDATE_SNAPSHOTS") != nullptr) {
        std::ofstream(path, std::ios::binary) << text.str();
        // Skipped rather than passed, since a run that writes the snapshots has compared nothing.
        GTEST_SKIP() << "snapshots rewritten: " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no snapshot file " << path;
    // The extra parentheses keep the compiler from reading this line as a function declaration.
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.str(), stored);
}

} // namespace
} // namespace vyra
