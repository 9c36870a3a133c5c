/*
 * Converts between a screen header's fields and its text, where four two-digit numbers at columns
 * 0, 2, 4 and 6 precede the description. Decode fills the fields as far as it can and reports
 * separately whether the text was complete.
 */
#include "screeneditor/ScreenHeader.h"

#include "screeneditor/RecordText.h"

#include "platform/GbkText.h"

namespace vyra {

std::string ScreenHeader::Encode() const
{
    // The cut comes first so that the length field counts the bytes really written.
    const std::string text = platform::GbkCut(description, kDescriptionBytes);
    return Hex2(static_cast<unsigned>(upScreen)) + Hex2(static_cast<unsigned>(downScreen)) +
           Hex2(static_cast<unsigned>(elementCount)) + Hex2(static_cast<unsigned>(text.size())) + text;
}

bool ScreenHeader::Decode(std::string_view header)
{
    bool whole = true;
    auto number = [&](std::size_t column) {
        std::uint32_t strict = 0;
        whole = ReadHexField(header, column, 2, strict) && whole;
        return static_cast<int>(HexField(header, column, 2));
    };
    upScreen = number(0);
    downScreen = number(2);
    elementCount = number(4);
    const auto length = static_cast<std::size_t>(number(6));
    // substr takes what is there: a length field of "0a" followed by three bytes yields those
    // three, and the size test below then returns false.
    description = header.size() > 8 ? std::string(header.substr(8, length)) : std::string();
    return whole && header.size() >= 8 + length;
}

int ScreenHeader::ElementCountOf(std::string_view header)
{
    return static_cast<int>(HexField(header, 4, 2));
}

bool ScreenHeader::ReadElementCount(std::string_view header, int& count)
{
    std::uint32_t n = 0;
    if (!ReadHexField(header, 4, 2, n))
        return false;
    count = static_cast<int>(n);
    return true;
}

} // namespace vyra
