#pragma once
// Number fields of the screen editor's record texts. Writers produce
// lower-case hexadecimal digits with leading zeros to the field's width;
// readers convert with base 16 and take upper-case digits as well. Every
// length and column counts GBK bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vyra {

// Two-digit field: "0%x" up to 15, "%x" above (callers keep values <= 255).
std::string Hex2(unsigned value);
// One-digit field "%x".
std::string Hex1(unsigned value);
// Four-digit field of trunc(value / divisor): "000%x", "00%x", "0%x", "%x";
// a quotient of 65536 or more gives an empty text.
std::string EncodeHex4(float value, float divisor = 1.0f);
// Eight-digit field of a 32-bit value in two's complement ("%lx" padded).
std::string Hex8(std::int32_t value);
// The text left-padded with '0' to 8 characters; 8 or more unchanged, an
// empty one gives "0".
std::string PadZeros8(std::string_view text);
// Four decimal digits with leading zeros, as style numbers are written.
std::string Dec4(unsigned value);

// The field of `width` characters at `column` read in base 16 the way a
// base-16 conversion reads it: digits up to the first other character, 0
// when there are none or the field lies outside the text.
std::uint32_t HexField(std::string_view text, std::size_t column, std::size_t width);
// Same in base 10.
std::uint32_t DecField(std::string_view text, std::size_t column, std::size_t width);
// Strict form for outside input: true only when the whole field lies inside
// the text and consists of hexadecimal digits.
bool ReadHexField(std::string_view text, std::size_t column, std::size_t width, std::uint32_t& out);
// Writes `digits` over the text from `column`; the text grows when needed.
void PutField(std::string& text, std::size_t column, std::string_view digits);

// The kept text of a numeric edit: the previous text when the new one holds
// a character outside the digits of the radix (8 or 10); the minimum when it
// is empty; otherwise the value clamped into [minimum, maximum]; written in
// the radix.
std::string CheckNumberText(std::string_view previous, std::string_view typed, long minimum, long maximum,
                            int radix);

// A screen header record: up-key and down-key screens, element count and the
// description (cut to 65 bytes at a whole character).
std::string MakeScreenHeader(unsigned upScreen, unsigned downScreen, unsigned elementCount,
                             std::string_view description);

} // namespace vyra
