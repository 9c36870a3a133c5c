#pragma once
// Writer of the archive encoding (see ArchiveReader.h) into a byte buffer;
// the caller hands the finished buffer to platform::AtomicFileWriter, so a
// file is never left half-written.

#include <cstdint>
#include <string_view>
#include <vector>

namespace vyra {

class ArchiveWriter {
public:
    void WriteInt(std::int32_t value);
    void WriteString(std::string_view text);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }
    // Empties the buffer and keeps its memory, for writers that hand the
    // bytes on piece by piece.
    void Clear() { bytes_.clear(); }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace vyra
