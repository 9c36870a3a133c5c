/*
 * Encodes integers, raw bytes and padded text at a movable position in the caller's buffer. The
 * field methods take their room from Reserve, which checks or grows the buffer and moves the
 * position on, and then fill the bytes it returned. Values are split by shifts, so the result does
 * not depend on the host's byte order.
 */
#include "platform/ByteWriter.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace platform {

bool ByteWriter::Seek(std::size_t pos)
{
    if (pos > Size())
        return false;
    pos_ = pos;
    return true;
}

std::uint8_t* ByteWriter::Reserve(std::size_t count)
{
    // With 10 bytes held and the position at 8, a write of 4 finds only 2 left and grows the
    // vector to 12. Growth may move the storage, so the returned pointer holds only until the next
    // Reserve.
    if (Size() - pos_ < count) {
        if (grow_ == nullptr)
            throw std::out_of_range("ByteWriter: write past the end of a fixed span");
        grow_->resize(pos_ + count);
    }
    std::uint8_t* at = (grow_ != nullptr ? grow_->data() : fixed_.data()) + pos_;
    pos_ += count;
    return at;
}

void ByteWriter::U8(std::uint8_t v)
{
    *Reserve(1) = v;
}

void ByteWriter::U16LE(std::uint16_t v)
{
    std::uint8_t* at = Reserve(2);
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}

void ByteWriter::U16BE(std::uint16_t v)
{
    std::uint8_t* at = Reserve(2);
    at[0] = static_cast<std::uint8_t>(v >> 8);
    at[1] = static_cast<std::uint8_t>(v);
}

void ByteWriter::U32LE(std::uint32_t v)
{
    std::uint8_t* at = Reserve(4);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void ByteWriter::U32BE(std::uint32_t v)
{
    std::uint8_t* at = Reserve(4);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(v >> (8 * (3 - i)));
}

void ByteWriter::I32LE(std::int32_t v)
{
    U32LE(static_cast<std::uint32_t>(v));
}

void ByteWriter::Bytes(std::span<const std::uint8_t> bytes)
{
    std::uint8_t* at = Reserve(bytes.size());
    if (!bytes.empty())
        std::memcpy(at, bytes.data(), bytes.size());
}

void ByteWriter::Fill(std::size_t count, std::uint8_t value)
{
    std::fill_n(Reserve(count), count, value);
}

void ByteWriter::FixedText(std::size_t width, std::string_view text, std::uint8_t pad)
{
    if (width == 0)
        return;
    // Width 8 with "ABC" gives n = 3, the NUL at index 3 and pad in 4 to 7; a text of 10 bytes is
    // cut to 7 and leaves no pad.
    const std::size_t n = std::min(text.size(), width - 1);
    std::uint8_t* at = Reserve(width);
    if (n > 0)
        std::memcpy(at, text.data(), n);
    at[n] = 0;
    std::fill(at + n + 1, at + width, pad);
}

} // namespace platform
