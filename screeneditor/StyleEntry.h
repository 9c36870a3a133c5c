#pragma once
// One style picture as the style libraries keep it: width, height and byte
// count as 4 hex digits, then the dot bytes as 2 hex digits each and a line
// feed. Rows run from the bottom row up, each ((width + 31) / 32) x 4 bytes,
// the leftmost dot in the most significant bit, 1 a bright dot.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vyra {

struct StyleEntry {
    static constexpr int kMaxSide = 256;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> dots; // bottom row first

    static std::size_t RowBytes(int width) { return static_cast<std::size_t>((width + 31) / 32) * 4; }
    static std::size_t ByteCount(int width, int height)
    {
        return RowBytes(width) * static_cast<std::size_t>(height);
    }

    // The entry text of the picture (the byte count field is dots.size()).
    std::string Encode() const;
    // Reads the three fields and the dot bytes the byte count names; false
    // when the text ends before them or a dot byte of a row is not two hex
    // digits (a byte past the rows, or any byte of a picture 0 dots wide,
    // reads as 0). The end mark is not looked at.
    bool Decode(std::string_view entry);
    // The same read for the bitmap library, which shows only the first
    // `shownBytes(width)` bytes of each row of `RowBytes(width)`: a dot byte
    // outside them that is not two hex digits reads as 0 instead of
    // refusing the entry, as the library has always read it.
    bool DecodeShown(std::string_view entry, std::size_t (*shownBytes)(int width));
    // True when the entry holds a whole picture as the writers make it: both
    // sides 1..256, the byte count of exactly its rows, and every byte there
    // as two hex digits. The lenient readers show what they can of anything
    // else; the compiler sends only whole pictures to the panel.
    static bool Whole(std::string_view entry);
    // Width and height of a stored entry read the lenient way (see HexField),
    // also from a damaged one, as the style lists show them.
    static StyleEntry SizeOf(std::string_view entry);
};

// Style kinds and their name letters: 0 lamp "L", 1 function key "H",
// 2 custom "U". A style name is the letter and the index as 4 digits.
std::string StyleName(int kind, int index);
// The number a style name's four digits give ("L0003" 3), also of the four
// digits alone ("0003"); read the lenient way (see DecField).
int StyleNumberOf(std::string_view name);

} // namespace vyra
