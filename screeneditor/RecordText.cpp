/*
 * Turns numbers into fixed-width text fields and back. HexField and DecField share one lenient
 * reader that stops at the first foreign character, while ReadHexField refuses anything but a full
 * field of digits. PutField overwrites a field in place, CheckNumberText filters an edited number,
 * and MakeScreenHeader passes its values to ScreenHeader for encoding.
 */
#include "screeneditor/RecordText.h"

#include "screeneditor/ScreenHeader.h"

#include <cstdio>

namespace vyra {

namespace {

int DigitValue(char c, int radix)
{
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    // Letters are valued before the radix is considered, so 'a' gives 10 and is turned into -1
    // here when the radix is 10.
    return v < radix ? v : -1;
}

std::uint32_t Field(std::string_view text, std::size_t column, std::size_t width, int radix)
{
    if (column >= text.size())
        return 0;
    // substr shortens a field that runs past the end, so "1f" read with width 4 in base 16 still
    // gives 31.
    const std::string_view field = text.substr(column, width);
    std::uint32_t value = 0;
    for (char c : field) {
        const int d = DigitValue(c, radix);
        if (d < 0)
            break;
        value = value * static_cast<std::uint32_t>(radix) + static_cast<std::uint32_t>(d);
    }
    return value;
}

} // namespace

std::string Hex2(unsigned value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02x", value);
    return buf;
}

std::string Hex1(unsigned value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%x", value);
    return buf;
}

std::string EncodeHex4(float value, float divisor)
{
    const float quotient = value / divisor;
    // The negated comparison also catches NaN, which must not reach the cast to long.
    if (!(quotient < 65536.0f))
        return {};
    const long q = static_cast<long>(quotient);
    // The cast truncates toward zero, so a quotient of -0.5 is written as "0000" and only -1 or
    // less gives the empty text.
    if (q < 0)
        return {};
    char buf[24];
    std::snprintf(buf, sizeof buf, "%04lx", static_cast<unsigned long>(q));
    return buf;
}

std::string Hex8(std::int32_t value)
{
    char buf[16];
    // The unsigned cast prints the two's complement pattern: -2 gives "fffffffe".
    std::snprintf(buf, sizeof buf, "%x", static_cast<std::uint32_t>(value));
    return PadZeros8(buf);
}

std::string PadZeros8(std::string_view text)
{
    if (text.empty())
        return "0";
    if (text.size() >= 8)
        return std::string(text);
    return std::string(8 - text.size(), '0') + std::string(text);
}

std::string Dec4(unsigned value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04u", value);
    return buf;
}

std::uint32_t HexField(std::string_view text, std::size_t column, std::size_t width)
{
    return Field(text, column, width, 16);
}

std::uint32_t DecField(std::string_view text, std::size_t column, std::size_t width)
{
    return Field(text, column, width, 10);
}

bool ReadHexField(std::string_view text, std::size_t column, std::size_t width, std::uint32_t& out)
{
    // The column is tested first so that the subtraction cannot wrap below zero.
    if (column > text.size() || width > text.size() - column || width == 0)
        return false;
    std::uint32_t value = 0;
    for (char c : text.substr(column, width)) {
        const int d = DigitValue(c, 16);
        if (d < 0)
            return false;
        value = value * 16 + static_cast<std::uint32_t>(d);
    }
    // The caller's variable is set only here, so a refused field leaves it unchanged.
    out = value;
    return true;
}

void PutField(std::string& text, std::size_t column, std::string_view digits)
{
    // The gap up to the column is filled with '0': putting "7f" at column 4 of "ab" gives
    // "ab007f".
    if (text.size() < column + digits.size())
        text.resize(column + digits.size(), '0');
    text.replace(column, digits.size(), digits);
}

std::string CheckNumberText(std::string_view previous, std::string_view typed, long minimum, long maximum,
                            int radix)
{
    auto write = [radix](long value) {
        char buf[32];
        if (radix == 8)
            std::snprintf(buf, sizeof buf, "%lo", static_cast<unsigned long>(value));
        else
            std::snprintf(buf, sizeof buf, "%ld", value);
        return std::string(buf);
    };
    if (typed.empty())
        return write(minimum);
    long value = 0;
    bool overflow = false;
    // The loop runs on after an overflow because a later bad character must still bring back the
    // previous text. In base 10 with a maximum of 255, "999" gives 255 but "999x" gives the
    // previous text. A minus sign counts as a bad character too.
    for (char c : typed) {
        const int d = (c >= '0' && c <= '9') ? c - '0' : -1;
        if (d < 0 || d >= radix)
            return std::string(previous);
        // Once above the maximum the value is clamped anyway; stop before it
        // could overflow.
        if (!overflow) {
            value = value * radix + d;
            overflow = value > maximum;
        }
    }
    if (overflow || value > maximum)
        value = maximum;
    if (value < minimum)
        value = minimum;
    return write(value);
}

std::string MakeScreenHeader(unsigned upScreen, unsigned downScreen, unsigned elementCount,
                             std::string_view description)
{
    ScreenHeader header;
    header.upScreen = static_cast<int>(upScreen);
    header.downScreen = static_cast<int>(downScreen);
    header.elementCount = static_cast<int>(elementCount);
    header.description = std::string(description);
    return header.Encode();
}

} // namespace vyra
