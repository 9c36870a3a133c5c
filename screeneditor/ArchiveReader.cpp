/*
 * Takes integers and length-prefixed texts one after another from a byte span, sharing one read
 * position that a failed text read puts back to where it began.
 */
#include "screeneditor/ArchiveReader.h"

namespace vyra {

bool ArchiveReader::ReadInt(std::int32_t& out)
{
    return in_.I32LE(out);
}

bool ArchiveReader::ReadString(std::string& out)
{
    const std::size_t start = in_.Position();
    auto fail = [&] {
        in_.Seek(start);
        return false;
    };
    std::uint8_t shortLength = 0;
    if (!in_.U8(shortLength))
        return fail();
    std::uint64_t length = shortLength;
    if (shortLength == 0xFF) {
        std::uint16_t middle = 0;
        if (!in_.U16LE(middle) || middle == 0xFFFE)
            return fail();
        length = middle;
        if (middle == 0xFFFF) {
            std::uint32_t longLength = 0;
            if (!in_.U32LE(longLength))
                return fail();
            length = longLength;
        }
    }
    // The length is compared in 64 bits with what follows the prefix, before anything is copied,
    // so a failed read leaves the caller's string alone.
    if (length > in_.Remaining())
        return fail();
    const auto bytes = in_.Rest().first(static_cast<std::size_t>(length));
    out.assign(bytes.begin(), bytes.end());
    in_.Skip(static_cast<std::size_t>(length));
    return true;
}

} // namespace vyra
