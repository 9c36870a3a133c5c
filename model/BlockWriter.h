#pragma once
// Builds the little-endian byte blocks the model writes (the recipe side file,
// the clipboard blocks): numbers least significant byte first, fixed text
// fields cut on a character boundary and NUL-padded, counted texts.

#include "platform/GbkText.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace model {

class BlockWriter {
public:
    void U8(std::uint8_t v) { bytes_.push_back(v); }
    void U16(std::uint16_t v)
    {
        bytes_.push_back(static_cast<std::uint8_t>(v & 0xFF));
        bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void I32(std::int32_t value)
    {
        const auto v = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            bytes_.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
        }
    }
    void Zeros(std::size_t count) { bytes_.resize(bytes_.size() + count, 0); }
    void Raw(std::string_view s)
    {
        const std::size_t at = bytes_.size();
        bytes_.resize(at + s.size());
        if (!s.empty()) {
            std::memcpy(bytes_.data() + at, s.data(), s.size());
        }
    }
    // The text cut to width - 1 bytes on a character boundary, then NULs up
    // to the field's width, so the field always holds its terminator.
    void TextField(std::string_view text, std::size_t width)
    {
        const std::size_t keep = platform::GbkCutLength(text, width - 1);
        Raw(text.substr(0, keep));
        Zeros(width - keep);
    }

    std::size_t Size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace model
