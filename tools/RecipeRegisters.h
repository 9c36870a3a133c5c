#pragma once
// Where a recipe's fields lie in the controller's data registers: one
// register for a word field, two for a double word or a float, one after
// another from the recipe's first register; and the transfer bytes of those
// registers, little-endian, in field order.

#include "model/RecipeRecord.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tools {

// Registers a field of this type takes.
int RegistersOf(std::uint8_t type);
// The recipe's size in bytes, or nothing when any field's last register lies
// above `highestRegister` (a double word at the highest register would write
// one past it).
std::optional<std::uint16_t> RecipeByteCount(const model::RecipeRecord& recipe,
                                             std::uint16_t highestRegister);
// The presets as the controller holds them: two bytes of a word, four of a
// double word or float.
std::vector<std::uint8_t> PackPresets(const model::RecipeRecord& recipe);
// Bytes read from the controller into the current values, in field order; a
// word's slot keeps its high half. `bytes` must hold the recipe's byte count
// (a programming error otherwise, std::logic_error).
void UnpackCurrentValues(std::span<const std::uint8_t> bytes, model::RecipeRecord& recipe);

} // namespace tools
