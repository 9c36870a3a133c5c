#pragma once
// Reader of the archive encoding shared by the project file and every library
// file: 4-byte little-endian signed integers and length-prefixed GBK texts.
// A text's prefix is one byte below 255; 0xFF and a 2-byte length up to
// 65533; 0xFF 0xFF 0xFF and a 4-byte length beyond. The 2-byte length 0xFFFE
// is the marker of a wide-character text, which these files never hold, so it
// is refused like a length that runs past the data.

#include "platform/ByteReader.h"

#include <cstdint>
#include <span>
#include <string>

namespace vyra {

class ArchiveReader {
public:
    explicit ArchiveReader(std::span<const std::uint8_t> data) : in_(data) {}

    // False (position unchanged) when the data ends before the item does.
    bool ReadInt(std::int32_t& out);
    bool ReadString(std::string& out);

    bool AtEnd() const { return in_.AtEnd(); }
    std::size_t Position() const { return in_.Position(); }

private:
    platform::ByteReader in_;
};

} // namespace vyra
