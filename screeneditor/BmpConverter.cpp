/*
 * Turns a bitmap file into a picture of one bit per dot, bright or dark. Convert checks the
 * header, the size limits and the pixel range before it touches any pixel, then takes the rows one
 * by one: 1-bit rows are copied, while other depths are brought to red, green and blue, judged by
 * Bright and packed by RowPacker. The caller's picture is replaced only on success; otherwise the
 * Result tells why, and Message gives the text for it.
 */
#include "screeneditor/BmpConverter.h"

#include "platform/ByteReader.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>

namespace vyra {

namespace {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

bool Bright(const Rgb& c)
{
    // The sum is taken in double and only then rounded to single precision:
    // summed in float, colours whose luminance is exactly 128 fall a hair
    // short and turn dark.
    float l = static_cast<float>(0.299 * c.red + 0.587 * c.green + 0.144 * c.blue);
    if (l > 255.0f)
        l = 255.0f;
    // The cast drops the fraction, so 127.9 is still dark.
    return static_cast<int>(l) >= 128;
}

// Collects one row of dots most significant bit first; a byte the row ends
// inside keeps its lower bits set, and zero bytes fill the row to its size.
class RowPacker {
public:
    explicit RowPacker(std::uint8_t* row) : row_(row) {}
    void Put(bool bright)
    {
        current_ = static_cast<std::uint8_t>((current_ << 1) | (bright ? 1 : 0));
        if (++bits_ == 8) {
            row_[at_++] = current_;
            current_ = 0;
            bits_ = 0;
        }
    }
    void Finish()
    {
        if (bits_ > 0) {
            const int rest = 8 - bits_;
            // Two dots 1 and 0 left over give rest 6: 10 shifted up, then six ones, 0xBF.
            row_[at_++] = static_cast<std::uint8_t>((current_ << rest) | ((1 << rest) - 1));
        }
    }

private:
    std::uint8_t* row_;
    std::size_t at_ = 0;
    std::uint8_t current_ = 0;
    int bits_ = 0;
};

// Bytes one row takes in the file, where rows are padded to a multiple of four. Convert divides by
// the result, so it must refuse other depths before it calls this and gets 0.
std::size_t FileStride(int bits, int width)
{
    const auto w = static_cast<std::size_t>(width);
    switch (bits) {
    case 1:
        return StyleEntry::RowBytes(width);
    case 4:
        return ((w + 7) / 8 * 8) / 2;
    case 8:
        return (w + 3) / 4 * 4;
    case 16:
        return (w + 1) / 2 * 2 * 2;
    case 24:
        // 3w + w % 4 is a multiple of four for each width: 5 dots give 15 + 1 = 16 bytes, 6 give
        // 18 + 2 = 20.
        return w * 3 + w % 4;
    case 32:
        return w * 4;
    default:
        return 0;
    }
}

// Stretches a colour field to 0..255, rounding down: 31 of 31 gives 255, 16 of 31 gives 131.
int Scale(unsigned value, unsigned max)
{
    return static_cast<int>(value * 255u / max);
}

} // namespace

BmpConverter::Result BmpConverter::Convert(std::span<const std::uint8_t> file, Picture& out)
{
    platform::ByteReader in(file);
    std::uint16_t type = 0;
    // The letters BM, read as a little-endian number.
    if (!in.U16LE(type) || type != 0x4D42)
        return Result::kNotBitmap;
    std::uint32_t fileSize = 0;
    std::uint32_t reserved = 0;
    std::uint32_t offset = 0;
    std::uint32_t infoSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bits = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::int32_t xppm = 0;
    std::int32_t yppm = 0;
    std::uint32_t colours = 0;
    if (!in.U32LE(fileSize) || !in.U32LE(reserved) || !in.U32LE(offset) || !in.U32LE(infoSize) ||
        !in.I32LE(width) || !in.I32LE(height) || !in.U16LE(planes) || !in.U16LE(bits) ||
        !in.U32LE(compression) || !in.U32LE(imageSize) || !in.I32LE(xppm) || !in.I32LE(yppm) ||
        !in.U32LE(colours))
        return Result::kDamaged;
    // A negative height is valid and marks rows stored top first. INT32_MIN has no positive
    // counterpart, so std::abs below could not take it.
    if (infoSize < 40 || width <= 0 || height == 0 || height == INT32_MIN)
        return Result::kDamaged;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return Result::kDamaged;
    // Run-length and other packed forms of palette files are not a plain
    // pixel array; refusing them keeps the conversion inside the data.
    if ((bits == 4 || bits == 8) && compression != 0)
        return Result::kDamaged;
    const bool topDown = height < 0;
    const int rows = std::abs(height);
    if (width > StyleEntry::kMaxSide || rows > StyleEntry::kMaxSide)
        return Result::kTooLarge;

    const std::size_t stride = FileStride(bits, width);
    // The offset is tested first so that the unsigned subtraction cannot wrap; dividing by the
    // stride then asks for whole rows without a product that could overflow.
    if (offset > file.size() || (file.size() - offset) / stride < static_cast<std::size_t>(rows))
        return Result::kDamaged;
    const std::uint8_t* pixels = file.data() + offset;

    std::vector<Rgb> palette;
    if (bits == 4 || bits == 8) {
        const std::size_t full = bits == 4 ? 16 : 256;
        // A colour count of 0 means the full palette of the depth.
        const std::size_t n = colours != 0 ? colours : full;
        if (n > full || n * 4 > offset)
            return Result::kDamaged;
        // The palette is found backwards from the pixels, not forwards from the header: 16 colours
        // occupy the 64 bytes before offset. The test above keeps this from reaching before the
        // file. Entries are stored blue, green, red and a spare byte.
        const std::uint8_t* p = file.data() + offset - n * 4;
        for (std::size_t i = 0; i < n; ++i)
            palette.push_back(Rgb{p[4 * i + 2], p[4 * i + 1], p[4 * i]});
    }
    // 16-bit layouts: 0 converts nothing, 1 is 5-5-5, 2 is 5-6-5.
    int layout16 = 0;
    bool beep = false;
    if (bits == 16) {
        if (compression == 0) {
            layout16 = 1;
        } else if (compression == 3) {
            if (offset < 12)
                return Result::kDamaged;
            // The red mask leads the three masks just before the pixels.
            platform::ByteReader masks(file);
            std::uint32_t redMask = 0;
            if (!masks.Seek(offset - 12) || !masks.U32LE(redMask))
                return Result::kDamaged;
            if (redMask == 0x7C00) {
                layout16 = 1;
                // Only 5-5-5 files that state their masks set this; plain 16-bit files use the
                // same layout without it.
                beep = true;
            } else if (redMask == 0xF800) {
                layout16 = 2;
            }
        }
    }

    Picture picture;
    picture.beep = beep;
    picture.style.width = width;
    picture.style.height = rows;
    const std::size_t rowBytes = StyleEntry::RowBytes(width);
    // The zeros matter: RowPacker writes only the bytes its dots reach, and rows skipped below
    // stay as they are here.
    picture.style.dots.assign(rowBytes * static_cast<std::size_t>(rows), 0);
    for (int r = 0; r < rows; ++r) {
        const std::uint8_t* src = pixels + static_cast<std::size_t>(r) * stride;
        // The picture keeps the bottom row first, as files of positive height do. Of three
        // top-down rows, file row 0 goes to row 2.
        const int target = topDown ? rows - 1 - r : r;
        std::uint8_t* dst = picture.style.dots.data() + static_cast<std::size_t>(target) * rowBytes;
        if (bits == 1) {
            // FileStride gives RowBytes for this depth, so source and target rows have equal
            // length. The file's palette is not consulted.
            std::copy(src, src + rowBytes, dst);
            continue;
        }
        if (bits == 16 && layout16 == 0)
            continue;
        RowPacker row(dst);
        platform::ByteReader fileRow(std::span<const std::uint8_t>(src, stride));
        for (int x = 0; x < width; ++x) {
            Rgb c;
            const auto ux = static_cast<std::size_t>(x);
            switch (bits) {
            case 4:
            case 8: {
                // At 4 bits the left dot of a pair is in the high half of the byte: dot 5 is the
                // low half of byte 2.
                const unsigned index =
                    bits == 8 ? src[ux] : ((x % 2 == 0) ? src[ux / 2] >> 4 : src[ux / 2] & 0x0F);
                // An index past a shortened palette leaves the colour black, so the dot is dark.
                if (index < palette.size())
                    c = palette[index];
                break;
            }
            case 16: {
                std::uint16_t v = 0;
                if (!fileRow.Seek(2 * ux) || !fileRow.U16LE(v))
                    return Result::kDamaged; // the row is inside the file: never taken
                c.blue = Scale(v & 0x1F, 31);
                if (layout16 == 1) {
                    c.green = Scale((v >> 5) & 0x1F, 31);
                    c.red = Scale((v >> 10) & 0x1F, 31);
                } else {
                    c.green = Scale((v >> 5) & 0x3F, 63);
                    c.red = Scale((v >> 11) & 0x1F, 31);
                }
                break;
            }
            case 24:
                c = Rgb{src[3 * ux + 2], src[3 * ux + 1], src[3 * ux]};
                break;
            default:
                c = Rgb{src[4 * ux + 2], src[4 * ux + 1], src[4 * ux]};
                break;
            }
            row.Put(Bright(c));
        }
        // Without this the last dots of a width that is not a multiple of 8 would be lost.
        row.Finish();
    }
    out = std::move(picture);
    return Result::kOk;
}

// A failed file read is reported as kDamaged too, which is why that message speaks of a file in
// use or damaged.
BmpConverter::Result BmpConverter::ReadBmpFile(const std::string& path, Picture& out)
{
    std::vector<std::uint8_t> raw;
    // The largest file of at most 256 x 256 dots is well below 1 MB.
    if (!platform::ReadWholeFile(path, raw, 16u * 1024u * 1024u))
        return Result::kDamaged;
    return Convert(raw, out);
}

// The texts are GBK bytes; kOk gives an empty one.
std::string BmpConverter::Message(Result result)
{
    switch (result) {
    case Result::kNotBitmap:
        return "\xb7\xc7\xce\xbb\xcd\xbc\xce\xc4\xbc\xfe\x21"; // 非位图文件!
    case Result::kDamaged:
        // 指定位图被占用或者已损坏。
        return "\xd6\xb8\xb6\xa8\xce\xbb\xcd\xbc\xb1\xbb\xd5\xbc\xd3\xc3\xbb\xf2\xd5\xdf\xd2\xd1\xcb\xf0\xbb"
               "\xb5\xa1\xa3";
    // The literal is split before 256 because a hex escape takes in all hex digits that follow it.
    case Result::kTooLarge:
        // 指定位图的尺寸不得大于256X256。
        return "\xd6\xb8\xb6\xa8\xce\xbb\xcd\xbc\xb5\xc4\xb3\xdf\xb4\xe7\xb2\xbb\xb5\xc3\xb4\xf3\xd3\xda"
               "256X256\xa1\xa3";
    case Result::kOk:
        break;
    }
    return {};
}

} // namespace vyra
