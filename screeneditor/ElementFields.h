#pragma once
// The texts inside element and alarm records as the compiler reads them:
// length-prefixed GBK texts (two hexadecimal length digits, then the bytes),
// cut at the record's end.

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

// The text whose length stands at `lengthColumn` (static information: 18).
std::string LengthPrefixedText(std::string_view record, std::size_t lengthColumn);
// The eight display texts of a dynamic information record (from column 23).
std::vector<std::string> StateTexts(std::string_view record);
// The alarm texts of an alarm settings record: as many as columns 0-1 say,
// from column 13.
std::vector<std::string> AlarmTexts(std::string_view record);

} // namespace vyra
