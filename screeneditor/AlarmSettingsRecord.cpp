/*
 * Turns the alarm list into one text and back. Encode writes 13 characters of header (count,
 * variable position, start address, font, width, height), then each text behind its two-digit byte
 * length; Decode walks the same offsets, so a change to one side must be made in the other.
 */
#include "screeneditor/AlarmSettingsRecord.h"

#include "screeneditor/RecordText.h"

#include "platform/GbkText.h"

namespace vyra {

std::string AlarmSettingsRecord::Encode() const
{
    const std::size_t count = texts.size() < kMaxTexts ? texts.size() : kMaxTexts;
    std::string out = Hex2(static_cast<unsigned>(count));
    out += Hex1(static_cast<unsigned>(variablePosition));
    out += EncodeHex4(static_cast<float>(startAddress));
    out += Hex2(static_cast<unsigned>(font));
    out += Hex2(static_cast<unsigned>(charWidth));
    out += Hex2(static_cast<unsigned>(charHeight));
    for (std::size_t i = 0; i < count; ++i) {
        // The length written is that of the cut text, so a character dropped at the limit is not
        // counted.
        const std::string cut = platform::GbkCut(texts[i], kMaxTextBytes);
        out += Hex2(static_cast<unsigned>(cut.size()));
        out += cut;
    }
    return out;
}

// Fields collect in a local record, so a failure leaves this one untouched.
bool AlarmSettingsRecord::Decode(std::string_view record)
{
    std::uint32_t count = 0;
    if (!ReadHexField(record, 0, 2, count) || record.size() < 13)
        return false;
    AlarmSettingsRecord out;
    out.variablePosition = static_cast<int>(HexField(record, 2, 1));
    out.startAddress = static_cast<int>(HexField(record, 3, 4));
    out.font = static_cast<int>(HexField(record, 7, 2));
    out.charWidth = static_cast<int>(HexField(record, 9, 2));
    out.charHeight = static_cast<int>(HexField(record, 11, 2));
    std::size_t at = 13;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t length = 0;
        if (!ReadHexField(record, at, 2, length) || record.size() - at - 2 < length)
            return false;
        out.texts.emplace_back(record.substr(at + 2, length));
        // With a first text of 2 bytes, the next length field is at 13 + 2 + 2 = 17.
        at += 2 + length;
    }
    *this = std::move(out);
    return true;
}

} // namespace vyra
