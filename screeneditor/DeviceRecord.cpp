/*
 * Converts a device between its fields and one text of length-prefixed parts. Encode and Decode
 * use the same field order, so a position depends on the lengths before it. Decode demands every
 * field, while ReadLeniently keeps the variables gathered before the first one that does not fit
 * and leaves the convention empty.
 */
#include "screeneditor/DeviceRecord.h"

#include "screeneditor/RecordText.h"

#include "platform/GbkText.h"

namespace vyra {

std::string DeviceRecord::Encode() const
{
    const std::string cutName = platform::GbkCut(name, kNameBytes);
    const std::string cutText = platform::GbkCut(convention, kMaxConventionBytes);
    const std::size_t count = variables.size() < kMaxVariables ? variables.size() : kMaxVariables;
    std::string out;
    out += kind == 1 ? '1' : '0';
    out += Hex2(static_cast<unsigned>(cutName.size()));
    out += cutName;
    out += Hex2(static_cast<unsigned>(count));
    for (std::size_t i = 0; i < count; ++i) {
        // A variable record is at most 36 bytes; anything longer is not one.
        const std::string v = variables[i].substr(0, 255);
        // 255 is the most that two hex digits can express.
        out += Hex2(static_cast<unsigned>(v.size()));
        out += v;
    }
    // A float holds integers up to 2^24 exactly, so a size of 65535 survives the cast.
    out += EncodeHex4(static_cast<float>(cutText.size()));
    out += cutText;
    return out;
}

bool DeviceRecord::Decode(std::string_view record)
{
    std::uint32_t n = 0;
    std::uint32_t v = 0;
    // For a two-byte name the count sits at 3 + 2 = 5 and the first variable's length at 7.
    if (record.empty() || !ReadHexField(record, 1, 2, n) || !ReadHexField(record, 3 + n, 2, v))
        return false;
    // Filled aside and moved over at the end, so a failed Decode leaves the object unchanged.
    DeviceRecord out;
    out.kind = record[0] == '1' ? 1 : 0;
    out.name = std::string(record.substr(3, n));
    std::size_t at = 5 + n;
    for (std::uint32_t i = 0; i < v; ++i) {
        std::uint32_t length = 0;
        // The subtraction has to follow the field read: with the length digits outside the text,
        // the unsigned result would wrap.
        if (!ReadHexField(record, at, 2, length) || record.size() - at - 2 < length)
            return false;
        out.variables.emplace_back(record.substr(at + 2, length));
        at += 2 + length;
    }
    std::uint32_t t = 0;
    if (!ReadHexField(record, at, 4, t) || record.size() - at - 4 < t)
        return false;
    out.convention = std::string(record.substr(at + 4, t));
    *this = std::move(out);
    return true;
}

DeviceRecord DeviceRecord::ReadLeniently(std::string_view record)
{
    DeviceRecord out;
    const std::size_t n = HexField(record, 1, 2);
    out.kind = !record.empty() && record[0] == '1' ? 1 : 0;
    out.name = NameOf(record);
    const std::uint32_t count = HexField(record, n + 3, 2);
    std::size_t at = n + 5;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t length = 0;
        if (!ReadHexField(record, at, 2, length) || record.size() - at - 2 < length)
            break;
        out.variables.emplace_back(record.substr(at + 2, length));
        at += 2 + length;
    }
    return out;
}

std::string DeviceRecord::NameOf(std::string_view record)
{
    const std::uint32_t n = HexField(record, 1, 2);
    if (record.size() < 3 + static_cast<std::size_t>(n))
        return {};
    return std::string(record.substr(3, n));
}

} // namespace vyra
