#pragma once
// The byte layout of the project image: a 32-byte head followed by one
// 32-byte program record per instruction. The model encodes and decodes it,
// the program-transfer link library sends and receives it; both take the
// layout from here. Header-only and free of the model's classes, so the link
// library includes it without depending on the instruction-system database
// or the model library; the numbers go through the platform's byte reader
// and writer.
//
// Head (big-endian numbers): signature 11 22 33 44 55, series code, controller
// type, capacity in steps, then 0xFF up to byte 31.
// Record: instruction code (big-endian), then five 6-byte operand fields:
// flags, index/digit-count nibbles, address or low 16 bits of a constant,
// high 16 bits of a 32-bit constant (both big-endian). Unused bytes are 0xFF.

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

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

// The numbers of the head.
struct Head {
    std::uint16_t series = 0xFFFF;
    std::uint16_t plcType = 0xFFFF;
    std::uint16_t capacity = 0xFFFF;

    // False when the bytes are too short for a head; the signature is the
    // caller's to check (HasSignature).
    bool Read(platform::ByteReader& in)
    {
        return in.Skip(kSignature.size()) && in.U16BE(series) && in.U16BE(plcType) && in.U16BE(capacity) &&
               in.Skip(kHeaderSize - head::kCapacity - 2);
    }
    // The signature, the numbers, then 0xFF up to the head's end.
    void Write(platform::ByteWriter& out) const
    {
        out.Bytes(kSignature);
        out.U16BE(series);
        out.U16BE(plcType);
        out.U16BE(capacity);
        out.Fill(kHeaderSize - head::kCapacity - 2, 0xFF);
    }
};

// One operand field of a record.
struct OperandField {
    std::uint8_t flags = 0xFF;
    std::uint8_t nibbles = 0xFF;
    std::uint16_t value = 0xFFFF;       // address, or the low 16 bits of a constant
    std::uint16_t secondValue = 0xFFFF; // high 16 bits of a 32-bit constant

    bool Read(platform::ByteReader& in)
    {
        return in.U8(flags) && in.U8(nibbles) && in.U16BE(value) && in.U16BE(secondValue);
    }
    void Write(platform::ByteWriter& out) const
    {
        out.U8(flags);
        out.U8(nibbles);
        out.U16BE(value);
        out.U16BE(secondValue);
    }
};

// Field k (0..4) of a record of kRecordSize bytes; a shorter record or a k
// beyond the fields is a programming error (std::out_of_range).
inline OperandField ReadField(std::span<const std::uint8_t> record, std::size_t k)
{
    platform::ByteReader in(record);
    OperandField field;
    if (k >= kFieldCount || !in.Seek(FieldOffset(k)) || !field.Read(in))
        throw std::out_of_range("program record field beyond the record");
    return field;
}
inline void WriteField(std::span<std::uint8_t> record, std::size_t k, const OperandField& field)
{
    if (k >= kFieldCount)
        throw std::out_of_range("program record field beyond the record");
    platform::ByteWriter out(record);
    if (!out.Seek(FieldOffset(k)))
        throw std::out_of_range("program record field beyond the record");
    field.Write(out);
}

// The instruction code at the start of a record (programming error as above
// when the record is shorter than the code).
inline std::uint16_t ReadCode(std::span<const std::uint8_t> record)
{
    platform::ByteReader in(record);
    std::uint16_t code = 0;
    if (!in.U16BE(code))
        throw std::out_of_range("program record shorter than its code");
    return code;
}
inline void WriteCode(std::span<std::uint8_t> record, std::uint16_t code)
{
    platform::ByteWriter out(record);
    out.U16BE(code);
}

inline bool HasSignature(std::span<const std::uint8_t> headBytes)
{
    return headBytes.size() >= kSignature.size() &&
           std::equal(kSignature.begin(), kSignature.end(), headBytes.begin());
}

} // namespace model::image
