/*
 * Turns a short text into a panel dot matrix by drawing on a byte-per-dot surface, then packing
 * that surface into column bytes. The form of the text picks the path: a style picture, a slice of
 * a vector text, a digit with its point, or one character. Characters try a bitmap strike where
 * the size fits one and otherwise an outline face, while pictures and slice texts are looked up
 * through the glyph source. Faces are opened on first use and kept, with their failures, until the
 * rasterizer goes. What cannot be found or drawn leaves its dots clear, and an undersized
 * destination throws.
 */
#include "screeneditor/GlyphRasterizer.h"

#include "platform/GbkText.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>

namespace vyra {

namespace {

// Meant for values of zero or more, so callers clamp first. For example 10 with step 4 gives 13 /
// 4 * 4 = 12, and a step of 1 or less leaves the value alone.
int RoundUp(int value, int step)
{
    return step <= 1 ? value : (value + step - 1) / step * step;
}

// An empty text is refused as well, so a text that passes can go to std::stoi without making it
// throw for want of digits.
bool AllDigits(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A bad digit clears ok and a good one leaves it as it was, so a caller can read several fields
// with one flag and test it once at the end.
int HexValue(std::string_view text, bool& ok)
{
    int value = 0;
    for (char c : text) {
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0) {
            ok = false;
            return 0;
        }
        value = value * 16 + d;
    }
    return value;
}

// The Unicode code point of one GBK character; 0 when it has none.
char32_t CodePoint(std::string_view unit)
{
    // A single byte of 0x80 or more is half of a double-byte character and has no code point of
    // its own.
    if (unit.size() == 1)
        return static_cast<std::uint8_t>(unit[0]) < 0x80 ? static_cast<char32_t>(unit[0]) : 0;
    const platform::TextConversion utf8 = platform::GbkToUtf8(unit);
    if (!utf8.Clean() || utf8.text.size() < 2)
        return 0;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.text.data());
    if ((s[0] & 0xE0) == 0xC0 && utf8.text.size() == 2)
        return static_cast<char32_t>((s[0] & 0x1F) << 6 | (s[1] & 0x3F));
    // For example the UTF-8 bytes E5 95 8A give 0x5000 + 0x540 + 0x0A = 0x554A. Sequences of four
    // bytes fall through to 0.
    if ((s[0] & 0xF0) == 0xE0 && utf8.text.size() == 3)
        return static_cast<char32_t>((s[0] & 0x0F) << 12 | (s[1] & 0x3F) << 6 | (s[2] & 0x3F));
    return 0;
}

// A W x H surface of dots, drawn on with a clip.
class Surface {
public:
    Surface(int width, int height)
        : width_(width), height_(height), dots_(static_cast<std::size_t>(width * height))
    {}
    // Dots outside the surface are dropped here, which lets callers draw at negative or overlarge
    // positions. Vector slices and the shifted digit rely on it.
    void Set(int x, int y)
    {
        if (x >= 0 && y >= 0 && x < width_ && y < height_)
            dots_[static_cast<std::size_t>(y * width_ + x)] = 1;
    }
    // Bands of 8 rows, a byte per column, bit n = row n of the band.
    void Write(std::span<std::uint8_t> out) const
    {
        // The height has to be a multiple of 8, since a partial band would be left out, and out
        // needs width x height / 8 bytes. A column dark in rows 0 and 3 of its band gives 0x09.
        std::size_t next = 0;
        for (int band = 0; band < height_ / 8; ++band) {
            for (int x = 0; x < width_; ++x) {
                std::uint8_t byte = 0;
                for (int n = 0; n < 8; ++n) {
                    if (dots_[static_cast<std::size_t>((band * 8 + n) * width_ + x)] != 0)
                        byte = static_cast<std::uint8_t>(byte | 1u << n);
                }
                out[next++] = byte;
            }
        }
    }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> dots_;
};

// Which bitmap font to try before the outline face; kNone goes straight to the outline.
enum class StrikeKind {
    kNone,
    kSong16,
    kUnifont
};

} // namespace

struct CGlyphRasterizer::Impl {
    // Held by reference, so the glyph source must outlive the rasterizer.
    const GlyphSource& source;
    int spacing;
    FontFiles files;
    FT_Library library = nullptr;
    std::map<std::string, FT_Face> faces; // by path; null when it did not open
    std::vector<std::string> missing;

    Impl(const GlyphSource& s, int m, FontFiles f) : source(s), spacing(std::max(1, m)), files(std::move(f))
    {
        // With a null library each Face call fails and records its path, so characters stay blank
        // while style pictures still draw.
        if (FT_Init_FreeType(&library) != 0)
            library = nullptr;
    }
    ~Impl()
    {
        // Faces go first: FT_Done_FreeType also destroys the faces still open in the library, and
        // their pointers here would then dangle.
        for (auto& [path, face] : faces) {
            if (face != nullptr)
                FT_Done_Face(face);
        }
        if (library != nullptr)
            FT_Done_FreeType(library);
    }

    // Opens a file on its first request and answers later ones from the map. The returned face
    // stays owned by the map and is shared, so each user has to set the size it needs before
    // loading a glyph.
    FT_Face Face(const std::string& path)
    {
        const auto it = faces.find(path);
        if (it != faces.end())
            return it->second;
        FT_Face face = nullptr;
        if (library == nullptr || FT_New_Face(library, path.c_str(), 0, &face) != 0) {
            face = nullptr;
            missing.push_back(path);
        } else if (face->charmap == nullptr && face->num_charmaps > 0) {
            // The GuoBiao strike has only its own GB 2312 code table.
            FT_Set_Charmap(face, face->charmaps[0]);
        }
        // A failure is stored as null too, so the file is not tried again and appears once in the
        // missing list.
        faces[path] = face;
        return face;
    }

    const std::string& OutlinePath(int fontIndex) const
    {
        switch (fontIndex) {
        case kFaceHei:
            return files.hei;
        case kFaceKai:
        case kFaceLi:
            return files.kai;
        default:
            return files.song;
        }
    }

    // Must agree with the default case of OutlinePath, or a strike would stand in for a different
    // typeface.
    static bool UsesSong(int fontIndex)
    {
        return fontIndex != kFaceHei && fontIndex != kFaceKai && fontIndex != kFaceLi;
    }

    // Draws the bitmap of the glyph loaded into `face` with its pen at x and
    // its baseline at row `baseline`.
    static bool Dark(const FT_Bitmap& bitmap, unsigned row, unsigned col)
    {
        // The row is made signed before multiplying because pitch is a signed int, and unsigned
        // arithmetic would wrap a negative one.
        const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
            return (line[col / 8] & (0x80u >> (col % 8))) != 0;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
            return line[col] >= 128;
        return false;
    }

    // Draws the bitmap of the glyph loaded into `face` with its pen at x and
    // its baseline at row `baseline`; with inkAtPen its first dark column
    // lands on the pen.
    static void Blit(FT_Face face, Surface& surface, int penX, int baseline, bool inkAtPen)
    {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        int left = penX + face->glyph->bitmap_left;
        if (inkAtPen) {
            // Each dark dot found narrows the column range for the following rows, so first ends
            // as the leftmost dark column of the whole glyph. A blank glyph leaves it at the
            // bitmap width, and nothing is drawn.
            unsigned first = bitmap.width;
            for (unsigned row = 0; row < bitmap.rows; ++row)
                for (unsigned col = 0; col < first; ++col)
                    if (Dark(bitmap, row, col))
                        first = col;
            left = penX - static_cast<int>(first);
        }
        // bitmap_top counts rows upward from the baseline while surface rows count downward. With
        // the baseline at 14 and bitmap_top 11, the glyph begins at row 3.
        const int top = baseline - face->glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned col = 0; col < bitmap.width; ++col)
                if (Dark(bitmap, row, col))
                    surface.Set(left + static_cast<int>(col), top + static_cast<int>(row));
    }

    // Returns false before touching the surface when the strike, its size or the glyph is
    // unavailable, so the caller can still draw the character from the outline face.
    bool DrawFromStrike(StrikeKind kind, std::string_view unit, Surface& surface, int penX, bool inkAtPen)
    {
        FT_Face face = Face(kind == StrikeKind::kSong16 ? files.song16 : files.unifont);
        if (face == nullptr || face->num_fixed_sizes < 1 || FT_Select_Size(face, 0) != 0)
            return false;
        FT_ULong code = 0;
        if (kind == StrikeKind::kSong16) {
            // The strike's table is indexed by 7-bit GB 2312 codes, so the high bit of both bytes
            // is dropped: B0 A1 becomes 0x3021. The unit must have two bytes here.
            code = static_cast<FT_ULong>((static_cast<std::uint8_t>(unit[0]) & 0x7F) << 8 |
                                         (static_cast<std::uint8_t>(unit[1]) & 0x7F));
        } else {
            code = CodePoint(unit);
        }
        const FT_UInt index = code == 0 ? 0 : FT_Get_Char_Index(face, code);
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
            return false;
        // FreeType gives size metrics in 1/64 pixel, hence the shift by 6.
        Blit(face, surface, penX, static_cast<int>(face->size->metrics.ascender >> 6), inkAtPen);
        return true;
    }

    // One character of font width fw and height h, pen at penX; with
    // inkAtPen its first dark column, rather than its origin, is put there.
    void DrawCharacter(std::string_view unit, int fontIndex, int fontWidth, int height, Surface& surface,
                       int penX, bool inkAtPen = false)
    {
        if (fontWidth <= 0 || height <= 0)
            return;
        if (UsesSong(fontIndex) && height == 16) {
            // The font width is 8 in both cases: a double-byte character takes two such widths and
            // so fills 16 x 16, a single byte fills 8 x 16.
            const StrikeKind strike = unit.size() == 2 && fontWidth == 8   ? StrikeKind::kSong16
                                      : unit.size() == 1 && fontWidth == 8 ? StrikeKind::kUnifont
                                                                           : StrikeKind::kNone;
            if (strike != StrikeKind::kNone && DrawFromStrike(strike, unit, surface, penX, inkAtPen))
                return;
        }
        FT_Face face = Face(OutlinePath(fontIndex));
        const char32_t code = CodePoint(unit);
        if (face == nullptr || code == 0 || !FT_IS_SCALABLE(face))
            return;
        if (FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(2 * fontWidth), static_cast<FT_UInt>(height)) != 0)
            return;
        const FT_UInt index = FT_Get_Char_Index(face, code);
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
            return;
        const int span = face->ascender - face->descender;
        // With ascender 880, descender -120 and height 16 the baseline is round(16 x 880 / 1000) =
        // 14. A face whose span is not positive would make the division useless, so the baseline
        // then falls on the bottom edge.
        const int baseline =
            span > 0 ? static_cast<int>(std::lround(static_cast<double>(height) * face->ascender / span))
                     : height;
        Blit(face, surface, penX, baseline, inkAtPen);
    }

    // Every character of a text on the grid of its byte positions.
    void DrawText(std::string_view text, int fontIndex, int charWidth, int height, Surface& surface, int penX)
    {
        std::size_t pos = 0;
        while (pos < text.size()) {
            // A high byte takes the next byte with it. One at the very end of the text stands
            // alone, has no code point and leaves its cell blank, and the walk still ends.
            const std::size_t length =
                static_cast<std::uint8_t>(text[pos]) >= 0x80 && pos + 1 < text.size() ? 2 : 1;
            // With charWidth 8, a single-byte character followed by a double-byte one puts their
            // pens at 0 and 8, and the character after them at 24.
            DrawCharacter(text.substr(pos, length), fontIndex, charWidth, height, surface,
                          penX + static_cast<int>(pos) * charWidth);
            pos += length;
        }
    }

    // Decodes a style entry: three fields of four hex digits for width, height and byte count,
    // then two digits per byte. Any disagreement with the size table gives an empty result, though
    // width and height may already be set, so callers test the result and not the sizes.
    std::vector<std::uint8_t> StyleBits(std::string_view name, int& width, int& height) const
    {
        if (name.size() != 5 || !AllDigits(name.substr(1)))
            return {};
        const int kind = name[0] == 'L' ? 0 : name[0] == 'H' ? 1 : 2;
        const int number = std::stoi(std::string(name.substr(1)));
        if (!source.StyleSize(kind, number, width, height) || width <= 0 || height <= 0)
            return {};
        const std::string entry = source.StyleEntry(kind, number);
        if (entry.size() < 12)
            return {};
        bool ok = true;
        const int entryWidth = HexValue(std::string_view(entry).substr(0, 4), ok);
        const int entryHeight = HexValue(std::string_view(entry).substr(4, 4), ok);
        const int count = HexValue(std::string_view(entry).substr(8, 4), ok);
        // Bitmap rows are padded to 2 bytes and stored rows to 4. A width of 36 needs 5 bytes,
        // giving rowBytes 6 and storedRow 8; at height 10 the count must then be 80 and the entry
        // at least 172 characters long.
        int rowBytes = (width + 7) / 8;
        rowBytes += rowBytes % 2; // monochrome bitmap rows are whole 16-bit words
        const int storedRow = (rowBytes + 3) / 4 * 4;
        if (!ok || entryWidth != width || entryHeight != height || count != storedRow * height ||
            entry.size() < 12 + 2 * static_cast<std::size_t>(count))
            return {};
        std::vector<std::uint8_t> bits(static_cast<std::size_t>(rowBytes * height), 0);
        // Stored rows run from the bottom up; bytes past a bitmap row are
        // the stored row's padding.
        for (int t = 0; t < count; ++t) {
            // With height 10 and storedRow 8, bytes 0 to 7 belong to row 9 and bytes 72 to 79 to
            // row 0.
            const int row = height - 1 - t / storedRow;
            const int column = t % storedRow;
            const int byte =
                HexValue(std::string_view(entry).substr(12 + 2 * static_cast<std::size_t>(t), 2), ok);
            if (!ok)
                return {};
            if (column < rowBytes)
                bits[static_cast<std::size_t>(row * rowBytes + column)] = static_cast<std::uint8_t>(byte);
        }
        return bits;
    }

    void DrawStyle(std::string_view name, int height, Surface& surface) const
    {
        int sw = 0;
        int sh = 0;
        const std::vector<std::uint8_t> bits = StyleBits(name, sw, sh);
        if (bits.empty())
            return;
        int rowBytes = (sw + 7) / 8;
        rowBytes += rowBytes % 2;
        // The picture sits on the left edge and the bottom of the request.
        const int top = height - sh;
        for (int y = 0; y < sh; ++y) {
            for (int x = 0; x < sw; ++x) {
                const std::uint8_t byte = bits[static_cast<std::size_t>(y * rowBytes + x / 8)];
                // A clear bit is the dark dot here, the reverse of the surface and the finished
                // matrix.
                if ((byte & (0x80u >> (x % 8))) == 0)
                    surface.Set(x, top + y);
            }
        }
    }

    void DrawSlice(std::string_view name, Surface& surface)
    {
        if (name.size() < 5 || !AllDigits(name.substr(name.size() - 4)))
            return;
        VectorSliceSource text;
        if (!source.FindVectorSlice(name, text))
            return;
        const int slice = std::stoi(std::string(name.substr(name.size() - 4)));
        // A slice is 8 columns wide. The whole text is drawn each time, shifted left: for the
        // slice three after the first the pen is at -24, so column 24 of the text lands on column
        // 0 and the clip cuts the rest.
        DrawText(text.text, text.fontIndex, text.charWidth, text.charHeight, surface,
                 -8 * (slice - text.firstSlice));
    }
};

CGlyphRasterizer::CGlyphRasterizer(const GlyphSource& source, int minimumSpacing)
    : CGlyphRasterizer(source, minimumSpacing, FontFiles{})
{}

CGlyphRasterizer::CGlyphRasterizer(const GlyphSource& source, int minimumSpacing, FontFiles files)
    : impl_(std::make_unique<Impl>(source, minimumSpacing, std::move(files)))
{}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
CGlyphRasterizer::~CGlyphRasterizer() = default;

int CGlyphRasterizer::MatrixBytes(int width, int height) const
{
    // The division is exact, as the rounded height is a multiple of 8. With spacing 4, a 10 x 20
    // request takes 12 x 24 / 8 = 36 bytes. Negative sizes count as 0.
    return RoundUp(std::max(0, width), impl_->spacing) * RoundUp(std::max(0, height), 8) / 8;
}

int CGlyphRasterizer::TextToDots(std::string_view text, int fontIndex, int width, int height,
                                 std::span<std::uint8_t> destination)
{
    const int bytes = MatrixBytes(width, height);
    // Checked before any drawing, so a throw leaves the destination untouched.
    if (destination.size() < static_cast<std::size_t>(bytes))
        throw std::out_of_range("dot matrix destination too small");
    Surface surface(RoundUp(std::max(0, width), impl_->spacing), RoundUp(std::max(0, height), 8));
    // Has to come before the length tests, since style names are longer than two bytes too. Other
    // long texts are drawn if they start with V and stay blank otherwise.
    if (IsStyleName(text)) {
        impl_->DrawStyle(text, height, surface);
    } else if (text.size() > 2) {
        if (text[0] == 'V')
            impl_->DrawSlice(text, surface);
    } else if (text.size() == 2 && text[1] == '.') {
        // A digit with its point in one cell: the digit moves left to make
        // room for the point. The point's ink starts at its place: our faces
        // centre the point in its advance, which would push it out of the
        // cell.
        impl_->DrawCharacter(text.substr(0, 1), fontIndex, width, height, surface, -(width / 6));
        // For a cell 8 wide the digit's pen is at -1 and the point's first dark column at 8 - 32 /
        // 11 = 6.
        impl_->DrawCharacter(".", fontIndex, width, height, surface, width - (4 * width) / 11, true);
    } else if (text.size() == 2) {
        // The cell holds two font widths, so a 16 x 16 cell passes 8 and thereby qualifies for the
        // Song strike.
        impl_->DrawCharacter(text, fontIndex, width / 2, height, surface, 0);
    } else if (text.size() == 1) {
        impl_->DrawCharacter(text, fontIndex, width, height, surface, 0);
    }
    // Runs even when nothing was drawn, so old contents of the destination are overwritten with
    // clear dots. Bytes past the returned count are left alone.
    surface.Write(destination);
    return bytes;
}

std::vector<std::uint8_t> CGlyphRasterizer::StyleToBits(std::string_view name) const
{
    int width = 0;
    int height = 0;
    return impl_->StyleBits(name, width, height);
}

std::vector<std::string> CGlyphRasterizer::MissingFaces() const
{
    return impl_->missing;
}

bool CGlyphRasterizer::IsStyleName(std::string_view text)
{
    // Looks at the length and first letter, not the digits. A text such as L12x4 is therefore
    // taken as a style, fails in StyleBits and comes out blank.
    return text.size() == 5 && (text[0] == 'L' || text[0] == 'H' || text[0] == 'U');
}

const std::string& CGlyphRasterizer::FaceFile(int fontIndex) const
{
    return impl_->OutlinePath(fontIndex);
}

bool CGlyphRasterizer::FaceOpens(int fontIndex)
{
    // Not const because it may open the file, keep the face for later drawing, or add the path to
    // the missing list.
    return impl_->Face(impl_->OutlinePath(fontIndex)) != nullptr;
}

} // namespace vyra
