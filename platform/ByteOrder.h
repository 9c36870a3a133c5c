#pragma once
// Fixed-width values at a known offset of a buffer whose size the caller has
// already checked: a register of a reply of known length, a field of an
// image record, the two bytes of a protocol word. Outside input of unknown
// length is read with ByteReader instead. An offset whose value would not
// fit inside the buffer is a programming error (std::out_of_range).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace platform {

namespace byte_order_detail {
inline void CheckRoom(std::size_t size, std::size_t at, std::size_t width)
{
    if (at > size || size - at < width) {
        throw std::out_of_range("byte field past the end of its buffer");
    }
}
} // namespace byte_order_detail

inline std::uint16_t LoadU16LE(std::span<const std::uint8_t> bytes, std::size_t at)
{
    byte_order_detail::CheckRoom(bytes.size(), at, 2);
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

inline std::uint16_t LoadU16BE(std::span<const std::uint8_t> bytes, std::size_t at)
{
    byte_order_detail::CheckRoom(bytes.size(), at, 2);
    return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

inline std::uint32_t LoadU32LE(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return LoadU16LE(bytes, at) | static_cast<std::uint32_t>(LoadU16LE(bytes, at + 2)) << 16;
}

inline void StoreU16LE(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value)
{
    byte_order_detail::CheckRoom(bytes.size(), at, 2);
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void StoreU16BE(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value)
{
    byte_order_detail::CheckRoom(bytes.size(), at, 2);
    bytes[at] = static_cast<std::uint8_t>(value >> 8);
    bytes[at + 1] = static_cast<std::uint8_t>(value & 0xFF);
}

// The two bytes of a word, low byte first, as a frame carries a register.
constexpr std::array<std::uint8_t, 2> U16LEBytes(std::uint16_t value)
{
    return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)};
}

} // namespace platform
