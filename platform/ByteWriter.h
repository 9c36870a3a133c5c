#pragma once
// Writer of binary fields into a byte buffer, the counterpart of ByteReader:
// every file or frame layout is written with the same field calls it is read
// with. The writer works on a buffer the caller owns; it writes at its
// position, over bytes already there and on past the end, which grows the
// buffer. Seeking back lets a field be filled in once its value is known
// (a block size) and lets tests change one field of an existing image.
// Over a fixed span (a record inside a caller's image) it writes in place and
// never grows: writing past the span's end is a programming error
// (std::out_of_range), as the span's size is the record's own.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

class ByteWriter {
public:
    // Starts at the end of what the buffer already holds.
    explicit ByteWriter(std::vector<std::uint8_t>& out) : grow_(&out), pos_(out.size()) {}
    // Starts at the beginning of a fixed span.
    explicit ByteWriter(std::span<std::uint8_t> fixed) : fixed_(fixed) {}

    std::size_t Position() const { return pos_; }
    // Moves to a position inside what the buffer holds; false (position
    // unchanged) beyond its end.
    bool Seek(std::size_t pos);

    void U8(std::uint8_t v);
    void U16LE(std::uint16_t v);
    void U16BE(std::uint16_t v);
    void U32LE(std::uint32_t v);
    void U32BE(std::uint32_t v);
    void I32LE(std::int32_t v);

    void Bytes(std::span<const std::uint8_t> bytes);
    // count bytes of one value: reserved space, filler.
    void Fill(std::size_t count, std::uint8_t value);
    // A fixed text field of `width` bytes: the text, cut to width - 1 bytes
    // so that a NUL always ends it, the NUL, then `pad` up to the field's end.
    void FixedText(std::size_t width, std::string_view text, std::uint8_t pad = 0);

private:
    std::uint8_t* Reserve(std::size_t count);
    std::size_t Size() const { return grow_ != nullptr ? grow_->size() : fixed_.size(); }

    std::vector<std::uint8_t>* grow_ = nullptr; // null over a fixed span
    std::span<std::uint8_t> fixed_;
    std::size_t pos_ = 0;
};

} // namespace platform
