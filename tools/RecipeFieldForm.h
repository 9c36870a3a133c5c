#pragma once
// The field dialog's texts and its OK step, without a window: name, type,
// preset text and lock, stored into one field entry. A preset text the user
// left as shown keeps the preset's bytes (the text shows a float with three
// decimals only); a word or double-word preset outside its width is refused
// rather than narrowed, and so is a float preset beyond single precision
// (the controller would be sent an infinity).

#include "model/RecipeRecord.h"

#include <cstdint>
#include <string>

namespace tools {

class RecipeFieldForm {
public:
    static constexpr std::size_t kNameBytes = 24;

    enum class Result : std::uint8_t {
        kOk,
        kPresetOutOf16Bits, // the preset edit takes the focus
        kPresetOutOf32Bits,
        kPresetOutOfFloatRange, // also a kept preset that is no finite float
    };

    // New mode: empty texts, type word, no lock. Edit mode: the field's name,
    // type, lock and preset ("%d" for words and double words, "%.3f" for
    // floats).
    RecipeFieldForm(bool newMode, const model::RecipeRecord::Field& field);

    bool IsNew() const { return newMode_; }
    // "新建域名" or "编辑域名".
    const char* Caption() const;
    // On kOk stores name (24 bytes, cut on a character boundary), lock, type
    // and preset; a word keeps the slot's high half. Anything else leaves
    // the field as it was.
    Result Apply(model::RecipeRecord::Field& field) const;
    static const char* MessageOf(Result result);

    std::string name;
    std::uint8_t type = model::RecipeRecord::kWord; // 0..2, the type list's index
    std::string presetText;
    bool presetLock = false;

private:
    bool newMode_;
    std::uint8_t shownType_ = model::RecipeRecord::kWord;
    std::string shownPreset_;
};

} // namespace tools
