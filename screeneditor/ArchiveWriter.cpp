/*
 * Appends integers and length-prefixed texts to one growing buffer, choosing the shortest prefix
 * form that ArchiveReader accepts.
 */
#include "screeneditor/ArchiveWriter.h"

#include "platform/ByteWriter.h"

namespace vyra {

void ArchiveWriter::WriteInt(std::int32_t value)
{
    platform::ByteWriter(bytes_).I32LE(value);
}

void ArchiveWriter::WriteString(std::string_view text)
{
    const std::uint64_t length = text.size();
    platform::ByteWriter out(bytes_);
    // 254 fits one byte; 255 becomes FF FF 00. 65534 takes the 4-byte form, since ArchiveReader
    // refuses FFFE.
    if (length < 0xFF) {
        out.U8(static_cast<std::uint8_t>(length));
    } else if (length < 0xFFFE) {
        out.U8(0xFF);
        out.U16LE(static_cast<std::uint16_t>(length));
    } else {
        out.U8(0xFF);
        out.U16LE(0xFFFF);
        out.U32LE(static_cast<std::uint32_t>(length));
    }
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

} // namespace vyra
