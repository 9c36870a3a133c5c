// BMP files built here byte by byte: every depth and 16-bit layout, odd
// widths, palettes, top-down rows, the size limit, and files that are cut,
// run-length coded or point outside themselves.

#include "screeneditor/BmpConverter.h"

#include "platform/ByteWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace vyra {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Rgb {
    std::uint8_t r, g, b;
};

// Describes one file to build. The header fields are independent of the data, so the number of
// colours can disagree with the palette and the compression with the masks. Rows are counted in
// file order: row 0 is the bottom row unless the height is negative.
struct BmpSpec {
    int width = 1;
    int height = 1; // negative: top-down
    int bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t colours = 0;
    std::vector<Rgb> palette;
    Bytes masks; // placed between the header and the pixels
    // Pixel value at (x, row in file order).
    std::function<std::uint32_t(int, int)> pixel = [](int, int) { return 0u; };
};

BmpSpec Spec(int width, int height, int bits)
{
    BmpSpec s;
    s.width = width;
    s.height = height;
    s.bits = bits;
    return s;
}

// Rows are filled up to a multiple of four bytes. With 1 bit and a width of 33, (33 + 31) / 32 is
// 2, which gives 8 bytes.
std::size_t Stride(int bits, int width)
{
    return static_cast<std::size_t>(((width * bits + 31) / 32) * 4);
}

Bytes MakeBmp(const BmpSpec& s)
{
    const int rows = s.height < 0 ? -s.height : s.height;
    Bytes pixels;
    for (int r = 0; r < rows; ++r) {
        // Starts at zero because the 1-bit and 4-bit cases only set bits, and because the bytes
        // after the last pixel are written as they stand.
        Bytes row(Stride(s.bits, s.width), 0);
        for (int x = 0; x < s.width; ++x) {
            const std::uint32_t v = s.pixel(x, r);
            switch (s.bits) {
            // The leftmost of eight pixels is the top bit: x = 0 sets 0x80 and x = 9 sets 0x40 in
            // the second byte.
            case 1:
                if (v)
                    row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
                break;
            case 4:
                // Two pixels share a byte, the even one in the upper half.
                row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(x % 2 ? v : v << 4);
                break;
            default: {
                // The pixel's low bytes first, as many as the depth takes.
                Bytes value;
                platform::ByteWriter(value).U32LE(v);
                // Takes two, three or four of the four bytes written, or one at 8 bits. At a depth
                // of 2 the count is 0, so that file gets blank rows of the right length.
                std::copy_n(value.begin(), s.bits / 8,
                            row.begin() + static_cast<std::ptrdiff_t>(x * s.bits / 8));
            }
            }
        }
        pixels.insert(pixels.end(), row.begin(), row.end());
    }
    // The pixels follow 14 bytes of file header, 40 of info header, the masks and four bytes per
    // palette entry. Three masks and no palette give 66.
    const std::uint32_t offset = static_cast<std::uint32_t>(54 + s.palette.size() * 4 + s.masks.size());
    Bytes out = {'B', 'M'};
    platform::ByteWriter w(out);
    w.U32LE(offset + static_cast<std::uint32_t>(pixels.size()));
    w.U32LE(0);
    w.U32LE(offset);
    w.U32LE(40);
    w.I32LE(s.width);
    // Written with its sign, since a negative height is what marks a file as top-down.
    w.I32LE(s.height);
    w.U16LE(1);
    w.U16LE(static_cast<std::uint16_t>(s.bits));
    w.U32LE(s.compression);
    w.U32LE(static_cast<std::uint32_t>(pixels.size()));
    w.U32LE(0);
    w.U32LE(0);
    w.U32LE(s.colours);
    w.U32LE(0);
    out.insert(out.end(), s.masks.begin(), s.masks.end());
    for (const auto& c : s.palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

// Blue sits in the lowest byte, so writing the value low byte first puts blue, green and red in
// file order. At 32 bits the fourth byte is 0.
std::uint32_t Bgr(Rgb c)
{
    return static_cast<std::uint32_t>(c.b) | (static_cast<std::uint32_t>(c.g) << 8) |
           (static_cast<std::uint32_t>(c.r) << 16);
}

Bytes Converted(const Bytes& file)
{
    BmpConverter::Picture picture;
    // A non-fatal check, since the fatal ones cannot be used in a function that returns a value.
    // If the conversion fails, the test goes on with whatever dots the picture holds.
    EXPECT_EQ(BmpConverter::Convert(file, picture), BmpConverter::Result::kOk);
    return picture.style.dots;
}

TEST(BmpConverter, LuminanceDecidesEachDot)
{
    struct Case {
        const char* name;
        Rgb colour;
        bool bright;
    };
    // A dot is bright from 128 on, the limit included. The exact cases fit weights of 0.299, 0.587
    // and 0.144: for 33 175 107 that is 9.867 + 102.725 + 15.408 = 128. Single precision would
    // turn these dots dark.
    const Case cases[] = {
        {"blue is dark (36.72)", {0, 0, 255}, false},
        {"green is bright (149.685)", {0, 255, 0}, true},
        {"white clamps to 255", {255, 255, 255}, true},
        {"black", {0, 0, 0}, false},
        {"grey 128 is bright", {128, 128, 128}, true},
        {"grey 124 is dark (127.5)", {124, 124, 124}, false},
        // Luminance exactly 128: a sum in single precision falls just below.
        {"33 175 107 is bright (128)", {33, 175, 107}, true},
        {"48 160 137 is bright (128)", {48, 160, 137}, true},
        {"52 156 145 is bright (128)", {52, 156, 145}, true},
        {"67 141 175 is bright (128)", {67, 141, 175}, true},
        {"71 137 183 is bright (128)", {71, 137, 183}, true},
        {"82 126 205 is bright (128)", {82, 126, 205}, true},
        {"86 122 213 is bright (128)", {86, 122, 213}, true},
        {"90 118 221 is bright (128)", {90, 118, 221}, true},
    };
    for (const auto& c : cases) {
        for (int bits : {24, 32}) {
            BmpSpec s;
            s.bits = bits;
            s.pixel = [&](int, int) { return Bgr(c.colour); };
            // One pixel uses bit 7; the seven bits beyond the width are set, so bright gives FF
            // and dark 7F. Three zero bytes fill the row to four.
            EXPECT_EQ(Converted(MakeBmp(s)),
                      (Bytes{static_cast<std::uint8_t>(c.bright ? 0xFF : 0x7F), 0, 0, 0}))
                << c.name << " " << bits;
        }
    }
}

TEST(BmpConverter, RowsArePackedAndPadded)
{
    // Ten black pixels: one full byte, then bits 7 and 6 dark with the six
    // bits beyond the width set, and two zero bytes to fill the row.
    BmpSpec black;
    black.width = 10;
    EXPECT_EQ(Converted(MakeBmp(black)), (Bytes{0x00, 0x3F, 0x00, 0x00}));

    // An odd width over several rows: the bottom row comes first.
    BmpSpec odd;
    odd.width = 33;
    odd.height = 2;
    odd.pixel = [](int x, int row) { return (row == 1 && x == 32) || (row == 0 && x == 0) ? 0xFFFFFFu : 0u; };
    // Each row takes 8 bytes here, 33 dots rounded up to 64. The bottom row has only its first dot
    // bright, 80, and its dark 33rd dot gives 7F. In the row above only the 33rd is bright, which
    // gives FF.
    EXPECT_EQ(Converted(MakeBmp(odd)), (Bytes{0x80, 0, 0, 0, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0}));

    // Top-down: the first file row is the top one, stored last.
    BmpSpec top = odd;
    top.height = -2;
    // The file rows are the same as before, but the output always begins with the bottom row, so
    // the two halves change places.
    EXPECT_EQ(Converted(MakeBmp(top)), (Bytes{0, 0, 0, 0, 0xFF, 0, 0, 0, 0x80, 0, 0, 0, 0x7F, 0, 0, 0}));
}

TEST(BmpConverter, EveryDepth)
{
    const std::vector<Rgb> palette4 = {{0, 0, 0}, {255, 255, 255}, {0, 0, 255}, {0, 255, 0}};
    struct Case {
        const char* name;
        BmpSpec spec;
        Bytes dots;
        bool beep;
    };
    auto pattern = [](std::uint32_t a, std::uint32_t b) {
        // Captures by copy, because the returned function is called long after the parameters are
        // gone.
        return [a, b](int x, int) { return x % 2 ? b : a; };
    };
    // Nine alternating pixels give AA 80. The bits beyond the width stay 0 here, unlike the other
    // depths that set them, because 1-bit rows are copied and not worked out dot by dot.
    BmpSpec one = Spec(9, 1, 1);
    one.pixel = pattern(1, 0);
    BmpSpec four = Spec(5, 1, 4);
    four.colours = 4;
    four.palette = palette4;
    // The indices 0, 1, 2, 3, 0 are black, white, blue, green, black. Blue counts as dark and
    // green as bright, so the dots are 01010, and with three set bits behind them 57.
    four.pixel = [](int x, int) { return static_cast<std::uint32_t>(x % 4); };
    BmpSpec eight = Spec(3, 1, 8);
    eight.palette = std::vector<Rgb>(256, Rgb{255, 255, 255});
    eight.palette[0] = {0, 0, 0};
    eight.pixel = pattern(0, 7);
    BmpSpec outside = Spec(3, 1, 8);
    outside.colours = 2;
    outside.palette = {{255, 255, 255}, {255, 255, 255}};
    // Indices 0, 100 and 200 against a palette of two: the first is white, the others have no
    // entry and come out dark. That is 100 and five set bits, 9F.
    outside.pixel = [](int x, int) { return static_cast<std::uint32_t>(x * 100); };
    BmpSpec rgb555 = Spec(3, 1, 16);
    rgb555.pixel = pattern(0x7FFF, 0x001F);
    // Compression 3 announces masks, here F800, 07E0 and 001F. Full green is bright and full red
    // dark, so the dots are 10 and six set bits, BF.
    BmpSpec rgb565 = Spec(2, 1, 16);
    rgb565.compression = 3;
    rgb565.masks = {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0};
    rgb565.pixel = pattern(0x07E0, 0xF800);
    BmpSpec fields555 = rgb555;
    fields555.compression = 3;
    fields555.masks = {0x00, 0x7C, 0, 0, 0xE0, 0x03, 0, 0, 0x1F, 0, 0, 0};
    // Red and blue masks swapped. The result is still kOk with the width set, but the dots stay
    // zero, without even the set bits beyond the width.
    BmpSpec otherMask = rgb565;
    otherMask.masks = {0x1F, 0, 0, 0, 0xE0, 0x07, 0, 0, 0x00, 0xF8, 0, 0};
    BmpSpec otherCompression = rgb555;
    otherCompression.compression = 6;
    const Case cases[] = {
        {"1 bit copied", one, {0xAA, 0x80, 0, 0}, false},
        {"4 bits through the palette", four, {0x57, 0, 0, 0}, false},
        {"8 bits through the palette", eight, {0x5F, 0, 0, 0}, false},
        {"an index past the palette is dark", outside, {0x9F, 0, 0, 0}, false},
        {"16 bits 5-5-5", rgb555, {0xBF, 0, 0, 0}, false},
        {"16 bits 5-6-5 bit fields", rgb565, {0xBF, 0, 0, 0}, false},
        {"16 bits 5-5-5 bit fields beep", fields555, {0xBF, 0, 0, 0}, true},
        {"16 bits with another mask convert nothing", otherMask, {0, 0, 0, 0}, false},
        {"16 bits with another compression convert nothing", otherCompression, {0, 0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        BmpConverter::Picture picture;
        ASSERT_EQ(BmpConverter::Convert(MakeBmp(c.spec), picture), BmpConverter::Result::kOk) << c.name;
        EXPECT_EQ(picture.style.dots, c.dots) << c.name;
        EXPECT_EQ(picture.style.width, c.spec.width) << c.name;
        EXPECT_EQ(picture.beep, c.beep) << c.name;
    }
}

TEST(BmpConverter, SizeLimitAndDamagedFiles)
{
    BmpConverter::Picture picture;
    const BmpSpec largest = Spec(256, -256, 1);
    ASSERT_EQ(BmpConverter::Convert(MakeBmp(largest), picture), BmpConverter::Result::kOk);
    // 256 dots are 32 bytes per row, times 256 rows. The encoded style starts with width, height
    // and this size as four hex digits each, the height positive although the file is top-down.
    EXPECT_EQ(picture.style.dots.size(), 8192u);
    EXPECT_EQ(picture.style.Encode().substr(0, 12), "01000100"
                                                    "2000");

    const BmpSpec wide = Spec(257, 10, 1);
    const BmpSpec tall = Spec(10, -257, 24);
    BmpSpec rle = Spec(4, 1, 8);
    rle.compression = 1;
    rle.palette = std::vector<Rgb>(256);
    BmpSpec rle4 = Spec(4, 1, 4);
    rle4.compression = 2;
    rle4.palette = std::vector<Rgb>(16);
    const BmpSpec twoBits = Spec(4, 1, 2);
    // Four bits can address 16 colours, so 17 is one too many.
    BmpSpec bigPalette = Spec(4, 1, 4);
    bigPalette.colours = 17;
    bigPalette.palette = std::vector<Rgb>(17);
    // Five pixels of three bytes fill up to 16, and three rows make 48 bytes of pixels after the
    // 54 of the headers, 102 in all. The damaged cases are cut or patched from this file.
    const Bytes good = MakeBmp(Spec(5, 3, 24));
    // Overwrites four bytes, low byte first, in a fresh copy. The places used below are 10 for the
    // data offset, 14 for the info header size, 18 for the width and 22 for the height.
    auto patched = [&](std::size_t at, std::uint32_t v) {
        Bytes b = good;
        for (int i = 0; i < 4; ++i)
            b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
        return b;
    };
    struct Case {
        const char* name;
        Bytes file;
        BmpConverter::Result result;
    };
    // The byte missing from the cut pixel data is only filling of the last row, and the file is
    // refused all the same. A height of 4 would need 64 bytes where 48 are present.
    const Case cases[] = {
        {"257 wide", MakeBmp(wide), BmpConverter::Result::kTooLarge},
        {"257 high top-down", MakeBmp(tall), BmpConverter::Result::kTooLarge},
        {"not BM", Bytes{'P', 'K', 3, 4}, BmpConverter::Result::kNotBitmap},
        {"empty", Bytes{}, BmpConverter::Result::kNotBitmap},
        {"header cut", Bytes(good.begin(), good.begin() + 30), BmpConverter::Result::kDamaged},
        {"pixel data cut", Bytes(good.begin(), good.end() - 1), BmpConverter::Result::kDamaged},
        {"offset past the end", patched(10, 100000), BmpConverter::Result::kDamaged},
        {"offset at the end", patched(10, static_cast<std::uint32_t>(good.size())),
         BmpConverter::Result::kDamaged},
        {"height past the data", patched(22, 4), BmpConverter::Result::kDamaged},
        {"zero width", patched(18, 0), BmpConverter::Result::kDamaged},
        {"negative width", patched(18, 0xFFFFFFFF), BmpConverter::Result::kDamaged},
        {"small info header", patched(14, 12), BmpConverter::Result::kDamaged},
        {"run-length 8 bits", MakeBmp(rle), BmpConverter::Result::kDamaged},
        {"run-length 4 bits", MakeBmp(rle4), BmpConverter::Result::kDamaged},
        {"2 bits", MakeBmp(twoBits), BmpConverter::Result::kDamaged},
        {"palette larger than the depth", MakeBmp(bigPalette), BmpConverter::Result::kDamaged},
    };
    for (const auto& c : cases) {
        BmpConverter::Picture kept;
        // A marker no conversion here would produce: a refused file must leave the caller's
        // picture untouched.
        kept.style.width = 77;
        EXPECT_EQ(BmpConverter::Convert(c.file, kept), c.result) << c.name;
        EXPECT_EQ(kept.style.width, 77) << c.name;
        EXPECT_FALSE(BmpConverter::Message(c.result).empty());
    }
    // A palette said to lie before the start of the file.
    Bytes early = MakeBmp(Spec(4, 1, 8));
    early[10] = 60; // data offset 60 leaves no room for 256 palette entries
    early[11] = 0;
    EXPECT_EQ(BmpConverter::Convert(early, picture), BmpConverter::Result::kDamaged);
    // A file that cannot be opened is reported as damaged; it has no result of its own.
    EXPECT_EQ(BmpConverter::ReadBmpFile("/nonexistent/x.bmp", picture), BmpConverter::Result::kDamaged);
}

} // namespace
} // namespace vyra
