#pragma once
// The one value for "none" in the model: no index (element type, operand
// kind, instruction, line, block), no code, and 0xFF for small attributes.

#include <cstdint>

namespace model {

inline constexpr std::uint16_t kNone = 0xFFFF;
inline constexpr std::uint8_t kNoneByte = 0xFF;

} // namespace model
