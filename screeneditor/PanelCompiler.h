#pragma once
// Turns a panel project into the panel's 16,384-byte download image and its
// listing: the three check stages (display range, bitmap addressing,
// parameters with the table phase and the memory check), the compiler
// tables (glyph list, fixed, internal and custom libraries, string library,
// vector texts) and the generation of the image. Everything is reported into
// a GBK log text and counted in the error count; the compile goes on to the
// image only when the count stays 0.
//
// The compiler reads the document's screen store, display and device model
// and the style libraries; it writes only two default records into the store
// (without marking the document modified) when the image is built.

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/GlyphRasterizer.h"
#include "screeneditor/InternalLibraryFile.h"
#include "screeneditor/PanelProtocol.h"
#include "screeneditor/StyleLibrary.h"

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vyra {

class CPanelCompiler : public GlyphSource {
public:
    static constexpr int kMaxGlyphs = 4080;
    static constexpr int kMaxStrings = 255;
    static constexpr int kMaxVectorTexts = 255;
    static constexpr int kGroups = 16;
    static constexpr int kGroupEntries = 255;
    static constexpr int kMaxUnits = 30;
    static constexpr int kDigitGlyphs = 28;

    struct Glyph {
        int width = 0;
        int height = 0;
        int fontIndex = 0;
        std::string text;
    };
    struct FixedEntry {
        int fontIndex = 0;
        std::string text;
    };
    struct FixedGroup {
        std::vector<FixedEntry> entries;
        int width = 0;
        int height = 0;
    };
    struct CustomGroup {
        std::vector<Glyph> entries;
    };
    struct Slice {
        int width = 0;
        int height = 0;
        int fontIndex = 0;
        std::string name;
    };
    struct VectorText {
        int charWidth = 0;
        int charHeight = 0;
        int fontIndex = 0;
        std::string text;
        std::vector<Slice> slices;
        bool reverse = false;
    };
    struct StringEntry {
        int charWidth = 0;
        int charHeight = 0;
        int fontIndex = 0;
        std::string text;
        bool reverse = false;
        bool vector = false;
        std::string encoded;
    };

    explicit CPanelCompiler(CVyraDoc& doc);

    // The style size table from "style.lib" and the three style libraries
    // (the dialog's start); a library that cannot be read leaves its part
    // empty, a damaged one gives the entries before the damage. Returns the
    // files that could not be read or are damaged, for the message the
    // dialog shows for each.
    std::vector<StyleLibrary::Fault> LoadStyleSizes();
    // A size set here stands for a whole entry.
    void SetStyleSize(int kind, int number, int width, int height);
    void SetStyleCount(int kind, int count);

    // --- Compile stages -------------------------------------------------------
    void BeginCompile(); // error count 0
    // Stage 0: first every style the project uses must be a whole entry of
    // its library (each one that is not is reported with its library file
    // and name, an unread "style.lib" once, and the stage ends there); then
    // the display range.
    void CheckDisplayRange();
    // Stage 1: every picture the texts and elements name, and every display
    // key's picture, must lie within its library's count.
    void CheckBitmapAddressing();
    void CheckParameters();
    void CheckMemory();
    int ComputeUsedBytes() const;
    // Builds the image, counts its pages and writes the listing to
    // `listingPath` atomically; a listing that cannot be written is logged
    // and gives false.
    bool Generate(const std::string& listingPath);
    void BuildImage();
    void CountPages();
    std::string WriteListing() const;

    // --- Tables ----------------------------------------------------------------
    void ResetLibraries();
    bool AddDisplaySize(int fontIndex, int width, int height);
    void AddVectorString(const std::string& text, int fontIndex, int width, int height, bool reverse);
    bool RegisterGlyph(const std::string& unit, int fontIndex, int width, int height);
    bool RegisterTextGlyphs(std::string text, int fontIndex, int width, int height, bool vector);
    void DistributeGlyphs();
    bool AddLibraryString(std::string text, int fontIndex, int width, int height, bool reverse, bool vector);
    static bool IsBitmapOnlyText(std::string_view text);
    static int CountDisplayUnits(std::string_view text);
    std::string EncodeLibraryString(const std::string& text, int fontIndex, int width, int height,
                                    bool reverse, bool vector) const;
    std::string EncodeTextGlyphs(std::string_view text, int fontIndex, int width, int height,
                                 bool reverse) const;
    std::string FindGlyphCode(std::string_view unit, int fontIndex, int width, int height,
                              bool reverse) const;
    int FindStringNumber(const std::string& text, int fontIndex, int width, int height, bool reverse,
                         bool vector) const;
    int FindVariableCode(int kind, bool any, int position) const;

    // --- Sizes in dots ----------------------------------------------------------
    int TextWidth(std::string_view text, int charWidth) const;
    int TextHeight(std::string_view text, int charHeight) const;
    int ElementWidth(std::string_view record) const;
    int ElementHeight(std::string_view record) const;
    bool TextFits(int x, int y, int charWidth, int charHeight, std::string_view text) const;
    bool StyleFits(int x, int y, int number, int kind) const;
    bool StyleExists(int number, int kind) const;
    bool TextBitmapsExist(std::string_view text) const;

    // GlyphSource.
    std::string StyleEntry(int kind, int index) const override;
    bool StyleSize(int kind, int number, int& width, int& height) const override;
    bool FindVectorSlice(std::string_view name, VectorSliceSource& out) const override;

    // --- State -------------------------------------------------------------------
    std::string log;
    int errorCount = 0;
    bool useInternal = false;
    InternalLibrary internal;
    // The font files the fixed library's glyphs are drawn from.
    CGlyphRasterizer::FontFiles fontFiles;

    const std::array<std::uint8_t, panel::kImageSize>& Image() const { return image_; }
    int ImageLength() const { return imageLength_; }
    int PageCount() const { return pageCount_; }
    const std::vector<StringEntry>& Strings() const { return strings_; }
    const std::array<FixedGroup, kGroups>& Fixed() const { return fixed_; }
    const std::array<CustomGroup, kGroups>& Custom() const { return custom_; }
    const std::vector<VectorText>& VectorTexts() const { return vectors_; }
    const std::vector<Glyph>& GlyphList() const { return glyphs_; }
    const std::vector<CScreenStore::Screen>& ConvertedScreens() const { return converted_; }
    const std::string& AlarmCopy() const { return alarmCopy_; }
    int Spacing() const;

private:
    struct StyleInfo {
        int width = 0;
        int height = 0;
        bool whole = false; // StyleEntry::Whole
    };
    struct StyleSizes {
        int count = 0;
        std::vector<StyleInfo> styles; // by style number
    };

    int RoundUp(int value) const;
    // (kind, number) of every style the image would carry: user pictures in
    // alarm and information texts, the display keys' and function keys'
    // pictures, both lamp pictures.
    std::set<std::pair<int, int>> UsedStyles() const;
    // Reports an unread "style.lib" when the project uses any style, else
    // each used style within its count that is not a whole entry; true when
    // neither.
    bool CheckStyleEntries();
    // Reports each display key whose style lies behind the key library's
    // count and that no function-key element shows; true when any.
    bool CheckKeyPictures();
    int FixedGroupsInUse() const;
    int CustomGroupsInUse() const;
    void AppendElementError(int screen, int element, const char* tail);
    // A check stage: the alarm texts and every element's texts and pictures
    // (a data display's picture is the element itself, kind 2) against the
    // stage's tests; true when any failed.
    using TextTest = std::function<bool(int x, int y, int charWidth, int charHeight, std::string_view text)>;
    using PictureTest = std::function<bool(int x, int y, const std::string& record, int number, int kind)>;
    bool CheckTextsAndPictures(const TextTest& textOk, const PictureTest& pictureOk, const char* alarmMessage,
                               const char* elementTail);
    // Every element record of the project's screens, screen 0-based,
    // element 1-based.
    void ForEachElement(const std::function<void(int, int, const std::string&)>& visit) const;
    // Every face the fixed library's glyphs use must open; each that does
    // not is logged with its file and counted. True when all open.
    bool CheckFontFiles();
    void CopyAndReorderScreens();
    void PadDynamicTexts();
    bool AddDisplaySizes();
    bool AddVectorTexts();
    void RegisterKeyPictures();
    void TableAlarms();
    void TableScreens();
    // One text of an information element into the string library and the
    // glyph list, each limit reported; false when the glyph list is full.
    bool TableElementText(const std::string& text, int f, int cw, int ch, bool reverse, bool vector,
                          int screen, int element, const char* stringOverflow);
    void WriteStatement(std::size_t& p, const std::string& record);
    std::string ElementText(std::string_view record) const;
    // The picture of a function key, or the larger sizes of a lamp's two.
    void PictureSize(std::string_view record, int& width, int& height) const;

    CVyraDoc& doc_;
    std::array<StyleSizes, 3> styles_;
    bool styleLibUnread_ = false; // the last LoadStyleSizes could not read the counts
    std::vector<CScreenStore::Screen> converted_;
    std::string alarmCopy_;
    std::vector<VectorText> vectors_;
    int runningSlice_ = 0;
    std::vector<Glyph> glyphs_;
    std::array<FixedGroup, kGroups> fixed_;
    std::array<CustomGroup, kGroups> custom_;
    std::vector<StringEntry> strings_;
    std::array<std::uint8_t, panel::kImageSize> image_{};
    int imageLength_ = 0;
    int pageCount_ = 0;
};

} // namespace vyra
