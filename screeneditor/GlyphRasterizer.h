#pragma once
// Draws the panel's dot matrices: one character (1 or 2 bytes, or a digit
// followed by "."), one style picture ("L", "H" or "U" and 4 digits) or one
// column slice of a vector-font text ("V" and 4 digits), in monochrome with
// FreeType from font files opened by path.
//
// Dot matrix of a request w x h: W = w rounded up to the panel's minimum
// spacing, H = h rounded up to 8; H / 8 bands from the top, each W bytes, one
// per column from the left; bit n of a byte is row 8 x band + n. A set bit is
// a dark dot. Dots beyond W x H are cut.
//
// Faces by font index: 0 (and any index outside 0 to 3) AR PL SungtiL GB,
// 1 WenQuanYi Zen Hei, 2 AR PL KaitiM GB, 3 (no free clerical face) as 2. Face
// 0 draws 16 x 16 double-byte characters from the GuoBiao Song 16 strike and
// 8 x 16 single-byte characters from the Unifont strike, as a panel font of
// that size would; a character a strike lacks comes from the outline face.
//
// Placement, fixed here so that the dots depend only on font files and
// FreeType: a character of font width fw (the cell width; half of it for a
// double-byte character) and height h is drawn at pixel size 2 x fw by h,
// since a character set's average width is half its full width; its
// baseline lies on row round(h x ascender / (ascender - descender)) of the
// outline face, or on the strike's own ascent. The pen starts at the cell's
// left edge; a vector text puts each character at its byte position times
// the character width, the grid its slices were cut on.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vyra {

// A vector-font text as the slices of its dot matrix know it.
struct VectorSliceSource {
    std::string text;
    int fontIndex = 0;
    int charWidth = 0;
    int charHeight = 0;
    int firstSlice = 0; // the number of the text's first slice
};

// Where pictures and vector texts come from (the compile's tables and the
// style libraries).
class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    // Style kind 0 lamp, 1 function key, 2 user: the style entry text of that
    // index; empty when the library does not hold it.
    virtual std::string StyleEntry(int kind, int index) const = 0;
    // The size in dots that the style size table gives; false when it holds
    // no such style.
    virtual bool StyleSize(int kind, int number, int& width, int& height) const = 0;
    // The vector text that has a slice of this name; false when none has.
    virtual bool FindVectorSlice(std::string_view name, VectorSliceSource& out) const = 0;
};

class CGlyphRasterizer {
public:
    static constexpr int kFaceSong = 0;
    static constexpr int kFaceHei = 1;
    static constexpr int kFaceKai = 2;
    static constexpr int kFaceLi = 3;

    // Font files (Debian fonts-arphic-gbsn00lp, fonts-wqy-zenhei,
    // fonts-arphic-gkai00mp, xfonts-intl-chinese, xfonts-unifont).
    static constexpr const char* kSongPath = "/usr/share/fonts/truetype/arphic-gbsn00lp/gbsn00lp.ttf";
    static constexpr const char* kHeiPath = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
    static constexpr const char* kKaiPath = "/usr/share/fonts/truetype/arphic-gkai00mp/gkai00mp.ttf";
    static constexpr const char* kSong16Path = "/usr/share/fonts/X11/misc/guob16.pcf.gz";
    static constexpr const char* kUnifontPath = "/usr/share/fonts/X11/misc/unifont.pcf.gz";

    // The files the faces are drawn from; the defaults are where the
    // packages put them.
    struct FontFiles {
        std::string song = kSongPath;
        std::string hei = kHeiPath;
        std::string kai = kKaiPath;
        std::string song16 = kSong16Path;
        std::string unifont = kUnifontPath;
    };

    // minimumSpacing: the display model's step (at least 1).
    CGlyphRasterizer(const GlyphSource& source, int minimumSpacing);
    CGlyphRasterizer(const GlyphSource& source, int minimumSpacing, FontFiles files);
    ~CGlyphRasterizer();
    CGlyphRasterizer(const CGlyphRasterizer&) = delete;
    CGlyphRasterizer& operator=(const CGlyphRasterizer&) = delete;

    // W x H / 8 for a request w x h.
    int MatrixBytes(int width, int height) const;

    // Draws `text` as a w x h dot matrix into the first MatrixBytes bytes of
    // `destination` and returns that count. A destination too small is a
    // programming error (std::out_of_range). A face file that cannot be
    // opened leaves its characters blank.
    int TextToDots(std::string_view text, int fontIndex, int width, int height,
                   std::span<std::uint8_t> destination);

    // The style's dots as monochrome bitmap rows, top row first, each row
    // ((width + 7) / 8 made even) bytes, a clear bit a dark dot; empty when
    // the entry is missing or disagrees with the style size table.
    std::vector<std::uint8_t> StyleToBits(std::string_view name) const;

    // Face files that could not be opened so far (for diagnosis).
    std::vector<std::string> MissingFaces() const;

    // A text TextToDots draws as a style picture, in no face.
    static bool IsStyleName(std::string_view text);

    // The outline file the characters of a font index are drawn from, and
    // whether it opens; without it they stay blank.
    const std::string& FaceFile(int fontIndex) const;
    bool FaceOpens(int fontIndex);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace vyra
