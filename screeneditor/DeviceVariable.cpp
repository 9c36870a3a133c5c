/*
 * Converts a variable between its fields and a compact record whose only part of varying length is
 * the name. The kind digit comes first and decides the layout: byte variables add multi-select,
 * item size and value limits. FormatAddress stands apart and renders an address as octal or
 * decimal text.
 */
#include "screeneditor/DeviceVariable.h"

#include "screeneditor/RecordText.h"

#include "platform/GbkText.h"

#include <cstdio>

namespace vyra {

namespace {

// Variable names hold at most two bytes (one double-byte character).
constexpr std::size_t kNameBytes = 2;

char Flag(int value)
{
    return value != 0 ? '1' : '0';
}

} // namespace

std::string DeviceVariable::EncodeRecord() const
{
    const std::string cut = platform::GbkCut(name, kNameBytes);
    std::string out;
    out += IsByte() ? '1' : '0';
    // The cut name has 0 to 2 bytes, so one digit holds its length.
    out += static_cast<char>('0' + cut.size());
    out += cut;
    if (IsByte()) {
        out += Flag(multiSelect);
        out += Flag(readOnly);
        // Only 1 and 2 exist; any other size counts as 2 wherever it is used.
        out += bytesPerItem == 1 ? '1' : '2';
    } else {
        out += Flag(readOnly);
    }
    // 'a' is the hex digit for ten, which DecodeRecord reads back as radix 10.
    out += radix == 8 ? '8' : 'a';
    out += EncodeHex4(static_cast<float>(start));
    out += EncodeHex4(static_cast<float>(end));
    out += EncodeHex4(static_cast<float>(code));
    if (IsByte()) {
        out += Hex8(minimum);
        out += Hex8(maximum);
    }
    return out;
}

bool DeviceVariable::DecodeRecord(std::string_view record)
{
    if (record.size() < 2 || (record[0] != '0' && record[0] != '1'))
        return false;
    const bool isByte = record[0] == '1';
    const std::size_t m = HexField(record, 1, 1);
    // Besides the name, a bit record has 2 + 1 + 1 + 12 = 16 bytes and a byte record 2 + 3 + 1 +
    // 12 + 16 = 34. Testing the total first leaves the fields untouched on failure and keeps the
    // reads below in range.
    if (record.size() < (isByte ? 34u : 16u) + m)
        return false;
    name = std::string(record.substr(2, m));
    std::size_t at = m + 2;
    kind = isByte ? 1 : 0;
    if (isByte) {
        multiSelect = record[at++] == '1' ? 1 : 0;
        readOnly = static_cast<int>(HexField(record, at++, 1));
        bytesPerItem = static_cast<int>(HexField(record, at++, 1));
    } else {
        readOnly = static_cast<int>(HexField(record, at++, 1));
        bytesPerItem = 1;
    }
    radix = static_cast<int>(HexField(record, at++, 1));
    start = static_cast<int>(HexField(record, at, 4));
    end = static_cast<int>(HexField(record, at + 4, 4));
    code = static_cast<int>(HexField(record, at + 8, 4));
    if (isByte) {
        // The cast restores the sign: FFFFFFFF becomes -1.
        minimum = static_cast<std::int32_t>(HexField(record, at + 12, 8));
        maximum = static_cast<std::int32_t>(HexField(record, at + 20, 8));
    }
    return true;
}

std::string DeviceVariable::FormatAddress(long address, int radix)
{
    char buf[32];
    // Address 8 gives "10" in octal and "8" otherwise.
    if (radix == 8)
        std::snprintf(buf, sizeof buf, "%lo", static_cast<unsigned long>(address));
    else
        std::snprintf(buf, sizeof buf, "%ld", address);
    return buf;
}

} // namespace vyra
