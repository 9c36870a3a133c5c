/*
 * Converts display models and their keys to and from the flat text of a record. Numbers have fixed
 * widths, while names and key entries follow a two-digit hex length, so each position behind the
 * model name shifts with that name. Decode and ReadLeniently share ReadFields and differ in
 * whether they accept a result with something missing. Names are cut before they are measured,
 * which keeps length and text in step.
 */
#include "screeneditor/DisplayRecord.h"

#include "screeneditor/RecordText.h"

#include "platform/GbkText.h"

namespace vyra {

std::string DisplayKeyEntry::Encode() const
{
    const std::string cut = platform::GbkCut(name, kNameBytes);
    // A system key without a style and with a two-byte name becomes "0999902" plus the name, nine
    // bytes in all.
    return std::string(1, systemKey ? '0' : '1') + Dec4(static_cast<unsigned>(style % 10000)) +
           Hex2(static_cast<unsigned>(cut.size())) + cut;
}

bool DisplayKeyEntry::Decode(std::string_view entry)
{
    // Seven is the fixed part: one class digit, four style digits and two length digits.
    if (entry.size() < 7)
        return false;
    systemKey = entry[0] == '0';
    style = static_cast<int>(DecField(entry, 1, 4));
    name = std::string(entry.substr(7));
    return true;
}

std::string DisplayRecord::Encode() const
{
    const std::string cut = platform::GbkCut(name, kNameBytes);
    const std::size_t count = keys.size() < kMaxKeys ? keys.size() : kMaxKeys;
    std::string out = Hex2(static_cast<unsigned>(cut.size())) + cut;
    out += Hex1(static_cast<unsigned>(ratioIndex));
    out += EncodeHex4(static_cast<float>(width));
    out += EncodeHex4(static_cast<float>(height));
    out += Hex2(static_cast<unsigned>(spacing));
    out += EncodeHex4(static_cast<float>(downloadStart));
    out += EncodeHex4(static_cast<float>(downloadEnd));
    out += Hex2(static_cast<unsigned>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const std::string entry = keys[i].Encode();
        out += Hex2(static_cast<unsigned>(entry.size()));
        out += entry;
    }
    return out;
}

namespace {

// Every field the text holds; `whole` says whether none was missing.
DisplayRecord ReadFields(std::string_view record, bool& whole)
{
    std::uint32_t l = 0;
    // The 23 are the fixed characters around the name: 2 for its length, 1 ratio, 4 width, 4
    // height, 2 spacing, 4 start, 4 end and 2 key count.
    whole = ReadHexField(record, 0, 2, l) && record.size() >= l + 23u;
    l = HexField(record, 0, 2);
    DisplayRecord out;
    out.name = record.size() > 2 ? std::string(record.substr(2, l)) : std::string();
    out.ratioIndex = static_cast<int>(HexField(record, l + 2, 1));
    out.width = static_cast<int>(HexField(record, l + 3, 4));
    out.height = static_cast<int>(HexField(record, l + 7, 4));
    out.spacing = static_cast<int>(HexField(record, l + 11, 2));
    out.downloadStart = static_cast<int>(HexField(record, l + 13, 4));
    out.downloadEnd = static_cast<int>(HexField(record, l + 17, 4));
    const std::uint32_t k = HexField(record, l + 21, 2);
    std::size_t at = l + 23;
    for (std::uint32_t i = 0; i < k; ++i) {
        std::uint32_t m = 0;
        // The length digits must be read first: the subtraction would wrap around if the record
        // ended before them.
        if (!ReadHexField(record, at, 2, m) || record.size() - at - 2 < m) {
            whole = false;
            break;
        }
        const std::string_view entry = record.substr(at + 2, m);
        DisplayKeyEntry key;
        if (!key.Decode(entry)) {
            // The short entry still joins the list with an empty name, for ReadLeniently; Decode
            // discards the whole result.
            whole = false;
            key.systemKey = !entry.empty() && entry[0] == '0';
            key.style = static_cast<int>(DecField(entry, 1, 4));
        }
        out.keys.push_back(std::move(key));
        at += 2 + m;
    }
    return out;
}

} // namespace

bool DisplayRecord::Decode(std::string_view record)
{
    bool whole = false;
    // Reading into a local object leaves this record untouched on failure.
    DisplayRecord out = ReadFields(record, whole);
    if (!whole)
        return false;
    *this = std::move(out);
    return true;
}

DisplayRecord DisplayRecord::ReadLeniently(std::string_view record)
{
    bool whole = false;
    return ReadFields(record, whole);
}

std::string DisplayRecord::NameOf(std::string_view record)
{
    const std::uint32_t l = HexField(record, 0, 2);
    // A name that does not fit gives an empty text, not a part of it.
    if (record.size() < 2 + static_cast<std::size_t>(l))
        return {};
    return std::string(record.substr(2, l));
}

} // namespace vyra
