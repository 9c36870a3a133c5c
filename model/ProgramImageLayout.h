#pragma once
// The byte layout of the project image: a 32-byte head followed by one
// 32-byte program record per instruction. The model encodes and decodes it,
// the program-transfer link library sends and receives it; both take the
// layout from here. Header-only and free of the model's classes, so the link
// library includes it without depending on the instruction-system database
// or the model library.
//
// Head (big-endian numbers): signature 11 22 33 44 55, series code, controller
// type, capacity in steps, then 0xFF up to byte 31.
// Record: instruction code (big-endian), then five 6-byte operand fields:
// flags, index/digit-count nibbles, address or low 16 bits of a constant,
// high 16 bits of a 32-bit constant (both big-endian). Unused bytes are 0xFF.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace model::image {

inline constexpr std::size_t kHeaderSize = 32;
inline constexpr std::size_t kRecordSize = 32;
inline constexpr std::size_t kFieldSize = 6;
inline constexpr std::size_t kFieldCount = 5;
inline constexpr std::array<std::uint8_t, 5> kSignature{0x11, 0x22, 0x33, 0x44, 0x55};

// Offsets inside the head.
namespace head {
inline constexpr std::size_t kSeries = 5;
inline constexpr std::size_t kPlcType = 7;
inline constexpr std::size_t kCapacity = 9;
} // namespace head

// Offsets inside a record and inside one of its operand fields.
namespace record {
inline constexpr std::size_t kCode = 0;
inline constexpr std::size_t kFirstField = 2;
} // namespace record
namespace field {
inline constexpr std::size_t kFlags = 0;
inline constexpr std::size_t kNibbles = 1;
inline constexpr std::size_t kValue = 2;
inline constexpr std::size_t kSecondValue = 4;
} // namespace field

// Bits of an operand field's flags byte.
namespace flag {
inline constexpr std::uint8_t kConst = 0x80;
inline constexpr std::uint8_t kWidthMask = 0x60; // 00 bit, 01 byte, 10 word, 11 double word
inline constexpr std::uint8_t kWide16 = 0x40;
inline constexpr std::uint8_t kWide32 = 0x60;
inline constexpr std::uint8_t kByteAddress = 0x10;
inline constexpr std::uint8_t kDigitCount = 0x02;
inline constexpr std::uint8_t kIndex = 0x01;
} // namespace flag

inline constexpr std::size_t FieldOffset(std::size_t k)
{
    return record::kFirstField + kFieldSize * k;
}

inline std::uint16_t GetU16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

inline void PutU16(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<std::uint8_t>(value >> 8);
    bytes[at + 1] = static_cast<std::uint8_t>(value);
}

inline bool HasSignature(std::span<const std::uint8_t> headBytes)
{
    return headBytes.size() >= kSignature.size() &&
           std::equal(kSignature.begin(), kSignature.end(), headBytes.begin());
}

} // namespace model::image
