#pragma once
// Numbers of the recipe dialogs as the user types and sees them: decimal and
// float reading of an edit text, and the texts of the value columns.

#include <cstdint>
#include <string>
#include <string_view>

namespace tools {

// Leading white space, an optional sign, then decimal digits up to the first
// other character; no digits give 0. The value is kept wide enough that a
// text beyond 32 bits still reads as beyond them (it is held at +-2^40), so
// callers check ranges before they narrow.
std::int64_t ReadRecipeDecimal(std::string_view text);
// Leading white space, an optional sign, digits with an optional decimal
// point and an optional exponent; no number gives 0. Rounded to single
// precision: a number beyond its range reads as an infinity, one too small
// for it as zero.
float ReadRecipeFloat(std::string_view text);

// The float column: " ---------" for NaN, infinities and -0.0; the exponent
// form "%.2E" otherwise, or "%.3f" for 0 and magnitudes from 0.001 to 1000;
// a blank before values that are not negative.
std::string FormatRecipeFloat(float value);
// A field's value by its type (model::RecipeRecord::ValueType) from its
// 4-byte slot: words and double words with "%d" and a blank before values
// that are not negative, floats as FormatRecipeFloat.
std::string FormatRecipeValue(std::uint8_t type, std::int32_t slot);
// False for a float slot that holds an infinity or NaN: no preset the
// controller may be sent. Words and double words are always values.
bool IsFiniteValue(std::uint8_t type, std::int32_t slot);
// The slot's bits as a float and back.
float SlotAsFloat(std::int32_t slot);
std::int32_t FloatAsSlot(float value);

} // namespace tools
