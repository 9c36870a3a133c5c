#pragma once
// Fields of the project's records as the compiler reads them: numbers read
// leniently, style names, and length-prefixed GBK texts (two hexadecimal
// length digits, then the bytes), cut at the record's end. Element records
// have their own structs (ElementRecord.h).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vyra {

// A number field read as an int the lenient way (see HexField).
int HexNumber(std::string_view record, std::size_t column, std::size_t width);
int DecNumber(std::string_view record, std::size_t column, std::size_t width);
// A style's name: its kind letter and four decimal digits ("L0003").
std::string StyleName(char letter, int number);

// The text whose length stands at `lengthColumn`.
std::string LengthPrefixedText(std::string_view record, std::size_t lengthColumn);
// The alarm texts of an alarm settings record: as many as columns 0-1 say,
// from column 13.
std::vector<std::string> AlarmTexts(std::string_view record);

// The first `length` bytes of an information or alarm text, less a bitmap
// tag ("<i>U" up to the next "</i>") the cut would split: what is left of a
// tag would be shown as characters in place of the picture.
std::string CutKeepingTagsWhole(std::string_view text, std::size_t length);

} // namespace vyra
