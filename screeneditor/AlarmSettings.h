#pragma once
// The project's alarm list as the alarm settings dialog edits it: the bit
// variable the texts are tied to, the start address in that variable's
// radix, the font and character size, and up to 32 texts, one per address
// from the start on. A stored record opens fitted to its variable. OK writes
// the alarm settings record only when something changed. A device without a bit variable offers nothing to tie texts to:
// the lists are empty and the record stays as it was.

#include "screeneditor/DeviceVariable.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vyra {

class CScreenStore;
class CVyraDoc;

class AlarmSettings {
public:
    static constexpr int kMaxTexts = 32;
    // The in-place editor's limit, which a bitmap tag must keep to as well.
    static constexpr std::size_t kMaxTextBytes = 128;
    static constexpr int kSizes = 8; // 4 to 32 dots in steps of 4
    static constexpr int kFonts = 4;

    struct Row {
        std::string address; // variable name and address in its radix
        std::string text;
    };

    enum class TagResult {
        kAdded,    // to the saved row's text
        kNewText,  // as a new text
        kTooLong,  // the text with the tag would pass 128 bytes: nothing changed
        kListFull, // no room for a new text: nothing changed
    };

    explicit AlarmSettings(const CScreenStore& store);

    bool HasVariable() const { return !bits_.empty(); }
    // Names of the device's bit variables in device order.
    std::vector<std::string> ResourceNames() const;
    static std::array<const char*, kFonts> FontNames();
    static std::array<std::string, kSizes> SizeNames();

    int Resource() const { return resource_; }
    int Font() const { return font_; }
    int WidthPosition() const { return width_; }
    int HeightPosition() const { return height_; }
    const std::string& StartText() const { return startText_; }
    const std::vector<std::string>& Texts() const { return texts_; }
    int MaxTexts() const { return maxTexts_; }
    bool Changed() const { return changed_; }
    // The alarm list: one row per text, then an empty row for a new text
    // unless the list is full.
    std::vector<Row> Rows() const;
    bool Full() const;

    // Another position in the resource list.
    void SelectResource(int position);
    void SetFont(int position);
    void SetWidth(int position);
    void SetHeight(int position);
    // The user typed into the start address field: it shows StartText()
    // afterwards; true when the caret goes to the end because the text was
    // changed by the filter.
    bool TypeStart(std::string_view typed);
    // A finished in-place edit of the list's text column.
    void TakeEdit(int row, std::string_view text);
    // The list lost the focus with `row` current (-1 none).
    void SetSavedRow(int row) { savedRow_ = row; }
    int SavedRow() const { return savedRow_; }
    // A custom style picked for a bitmap tag; `currentRow` says which row
    // the list makes current afterwards.
    TagResult AddBitmap(std::string_view styleName, int& currentRow);

    // OK: the record built from the fields replaces the project's when
    // something changed and it differs; then the document is modified.
    bool Apply(CVyraDoc& doc) const;
    // The record the fields give.
    std::string Record() const;

private:
    const DeviceVariable& Variable() const;
    void TakeVariable(int position);
    void FitStored(int startAddress);
    int StartAddress() const;
    std::string AddressText(int address) const;

    std::vector<DeviceVariable> bits_;
    int resource_ = 0;
    int font_ = 0;
    int width_ = 1;
    int height_ = 3;
    std::string startText_;
    std::vector<std::string> texts_;
    int maxTexts_ = 0;
    bool changed_ = false;
    int savedRow_ = 0;
};

} // namespace vyra
