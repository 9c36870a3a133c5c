#pragma once
// Helpers for GBK text (code page 936). Texts stay GBK bytes everywhere in
// the model, the records and the files; only the GUI edge converts to UTF-8.
//
// A double-byte character is a lead byte 0x81-0xFE followed by a trail byte
// 0x40-0x7E or 0x80-0xFE. Any other byte, including a lead byte that is not
// followed by a trail byte, counts as one character of its own. Trail bytes
// 0x40-0x7E look like ASCII ('@', 'A'-'Z', 'a'-'z', ...), so byte-wise ASCII
// operations must step over whole characters.
//
// Conversion keeps what it cannot convert:
// - GBK -> UTF-8: a byte that does not start a valid GBK character (always a
//   byte >= 0x80) becomes the private-use character U+F700 + byte
//   (U+F780..U+F7FF), which code page 936 never produces; a lead and trail
//   pair that code page 936 leaves unassigned becomes two such escapes (its
//   trail byte may be 0x40..0x7E, so U+F740..U+F77E), so it stays one
//   character as GbkCharLength counts it. Converting back
//   turns it into the same byte again, so GbkToUtf8 followed by Utf8ToGbk
//   gives the original bytes.
// - UTF-8 -> GBK: U+F740..U+F7FF become their byte again (no report, they are
//   the escapes above); a byte that is not valid UTF-8 is copied unchanged; a
//   character code page 936 lacks becomes '?'. Both are reported.
// Every conversion lists the input offsets it could not convert, so a caller
// can tell the user instead of losing text silently.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TextConversion {
    std::string text;
    // Byte offsets in the input where a byte or character was not converted
    // (kept as an escape, copied raw, or replaced by '?').
    std::vector<std::size_t> badOffsets;
    bool Clean() const { return badOffsets.empty(); }
};

constexpr bool IsGbkLeadByte(std::uint8_t b)
{
    return b >= 0x81 && b <= 0xFE;
}
constexpr bool IsGbkTrailByte(std::uint8_t b)
{
    return b >= 0x40 && b <= 0xFE && b != 0x7F;
}

// Length in bytes (1 or 2) of the character that starts at pos; 0 at the end.
std::size_t GbkCharLength(std::string_view text, std::size_t pos);

// The longest prefix of at most maxBytes bytes that does not split a
// double-byte character.
std::size_t GbkCutLength(std::string_view text, std::size_t maxBytes);
std::string GbkCut(std::string_view text, std::size_t maxBytes);

// Upper-cases the ASCII letters a-z that are characters of their own; the
// trail bytes of double-byte characters are left alone.
void GbkMakeUpperAscii(std::string& text);
std::string GbkToUpperAscii(std::string_view text);

// Compares two texts ignoring the case of ASCII letters (as GbkToUpperAscii).
bool GbkEqualsNoCase(std::string_view a, std::string_view b);

TextConversion GbkToUtf8(std::string_view gbk);
TextConversion Utf8ToGbk(std::string_view utf8);

} // namespace platform
