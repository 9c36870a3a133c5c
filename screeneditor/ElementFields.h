#pragma once
// Fields of the project's records as the compiler reads them: numbers read
// leniently, style names, and length-prefixed GBK texts (two hexadecimal
// length digits, then the bytes), cut at the record's end. Element records
// have their own structs (ElementRecord.h).

#include <cstddef>
#include <functional>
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

// A text embeds a style's picture as "<i>" + its name + "</i>"; custom
// pictures are named "U" and four digits.
inline constexpr std::string_view kUserTag = "<i>U";
inline constexpr std::string_view kTagEnd = "</i>";

// One step of walking the style tags of a text: the plain bytes before it,
// and the tag's name when the step is a tag (a "</i>" before any opening is
// plain text up to and including it). Both are views into the text walked.
struct TagStep {
    std::string_view plain;
    std::string_view name;
    bool tag = false;
};

// Calls `step` for each step of the tags that begin with `open`; returns the
// bytes left after the last tag.
std::string_view WalkTags(std::string_view text, std::string_view open,
                          const std::function<void(const TagStep&)>& step);

// The first `length` bytes of an information or alarm text, less a custom
// picture's tag the cut would split: what is left of a tag would be shown as
// characters in place of the picture.
std::string CutKeepingTagsWhole(std::string_view text, std::size_t length);

} // namespace vyra
