#pragma once
// The value text of the device value dialog: "K" (or no prefix) decimal,
// "H" hexadecimal, "F" single-precision floating point, checked against the
// chosen width. Typed text: every refusal is a result, never a write.

#include <cstdint>
#include <string>

namespace online {

namespace WriteValueResult {
inline constexpr std::uint8_t kOk = 0;
inline constexpr std::uint8_t kBadValue = 1;  // "写入值不正确。"
inline constexpr std::uint8_t kOver16 = 2;    // "写入值超出16位范围。"
inline constexpr std::uint8_t kOver32 = 3;    // "写入值超出32位范围。"
inline constexpr std::uint8_t kFloatAt16 = 4; // "写入值为浮点数,不能指定为16位。"
} // namespace WriteValueResult

struct WriteValue {
    std::uint8_t result = WriteValueResult::kBadValue;
    std::int32_t value = 0; // the bits to write (a float's IEEE-754 pattern)
    std::string valueText;  // "K%d", "H%X" or "F%.3f"
    std::uint8_t width = 2; // 2 16-bit, 3 32-bit (also every float)
    std::uint8_t byteCount = 2;
};

// Parses the text for a 16-bit (width32 false) or 32-bit write.
WriteValue ParseWriteValue(const std::string& text, bool width32);

// The message of a refusal (GBK); empty for kOk.
const char* WriteValueMessage(std::uint8_t result);

} // namespace online
