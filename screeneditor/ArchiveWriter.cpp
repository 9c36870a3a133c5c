#include "screeneditor/ArchiveWriter.h"

namespace vyra {

namespace {

void PutLE(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

} // namespace

void ArchiveWriter::WriteInt(std::int32_t value)
{
    PutLE(bytes_, static_cast<std::uint32_t>(value), 4);
}

void ArchiveWriter::WriteString(std::string_view text)
{
    const std::uint64_t length = text.size();
    if (length < 0xFF) {
        bytes_.push_back(static_cast<std::uint8_t>(length));
    } else if (length < 0xFFFE) {
        bytes_.push_back(0xFF);
        PutLE(bytes_, length, 2);
    } else {
        bytes_.push_back(0xFF);
        PutLE(bytes_, 0xFFFF, 2);
        PutLE(bytes_, length, 4);
    }
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

} // namespace vyra
