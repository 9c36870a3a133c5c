/*
 * Turns a field entry into editable texts and the edited texts back into the entry. The
 * constructor formats the preset and remembers the type and text it showed; the caller then
 * changes the public members, and Apply compares them with that memory before it parses anything.
 * Apply assigns to the entry only after the last check, so a refused input leaves no half-stored
 * field. MessageOf gives the text for a refusal.
 */
#include "tools/RecipeFieldForm.h"

#include "platform/GbkText.h"
#include "tools/RecipeNumbers.h"
#include "tools/RecipeTexts.h"

#include <cstdio>
#include <limits>
#include <stdexcept>

namespace tools {

using model::RecipeRecord;

RecipeFieldForm::RecipeFieldForm(bool newMode, const RecipeRecord::Field& field) : newMode_(newMode)
{
    if (newMode)
        return;
    name = field.name;
    // A stored type above kFloat is edited as a word, and Apply then stores it as one.
    type = field.type <= RecipeRecord::kFloat ? field.type : std::uint8_t{RecipeRecord::kWord};
    presetLock = field.presetLock != 0;
    if (type == RecipeRecord::kFloat) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(SlotAsFloat(field.preset)));
        presetText = buffer;
    } else {
        // A word shows just its low half, signed: slot 0x0001FFFF reads as "-1".
        presetText = std::to_string(type == RecipeRecord::kWord ? static_cast<std::int16_t>(field.preset)
                                                                : field.preset);
    }
    shownType_ = type;
    shownPreset_ = presetText;
}

const char* RecipeFieldForm::Caption() const
{
    return newMode_ ? texts::kNewField : texts::kEditField;
}

RecipeFieldForm::Result RecipeFieldForm::Apply(RecipeRecord::Field& field) const
{
    if (type > RecipeRecord::kFloat)
        throw std::logic_error("a field type is 0, 1 or 2");
    std::int32_t preset = field.preset;
    // Parsing an untouched text would lose digits: a float of 0.0004 is shown as "0.000" and would
    // come back as 0.
    const bool keepPreset = !newMode_ && type == shownType_ && presetText == shownPreset_;
    if (!keepPreset) {
        if (type == RecipeRecord::kFloat) {
            preset = FloatAsSlot(ReadRecipeFloat(presetText));
        } else {
            const std::int64_t value = ReadRecipeDecimal(presetText);
            if (type == RecipeRecord::kWord) {
                if (value < std::numeric_limits<std::int16_t>::min() ||
                    value > std::numeric_limits<std::int16_t>::max())
                    return Result::kPresetOutOf16Bits;
                // Typing -1 over slot 0x00050003 gives 0x0005FFFF.
                const auto high = static_cast<std::uint32_t>(field.preset) & 0xFFFF0000u;
                preset = static_cast<std::int32_t>(high | static_cast<std::uint16_t>(value));
            } else {
                if (value < std::numeric_limits<std::int32_t>::min() ||
                    value > std::numeric_limits<std::int32_t>::max())
                    return Result::kPresetOutOf32Bits;
                preset = static_cast<std::int32_t>(value);
            }
        }
    }
    // A text such as "1e39" has become an infinity by now and stops here.
    if (!IsFiniteValue(type, preset))
        return Result::kPresetOutOfFloatRange;
    field.name = platform::GbkCut(name, kNameBytes);
    field.presetLock = presetLock ? 1 : 0;
    field.type = type;
    field.preset = preset;
    return Result::kOk;
}

const char* RecipeFieldForm::MessageOf(Result result)
{
    switch (result) {
    case Result::kPresetOutOf16Bits:
        return texts::kPreset16Range;
    case Result::kPresetOutOf32Bits:
        return texts::kPreset32Range;
    case Result::kPresetOutOfFloatRange:
        return texts::kPresetFloatRange;
    default:
        return "";
    }
}

} // namespace tools
