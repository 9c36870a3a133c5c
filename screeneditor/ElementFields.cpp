#include "screeneditor/ElementFields.h"

#include "screeneditor/RecordText.h"

#include <cstdio>

namespace vyra {

namespace {

// Texts one after the other from `column`; returns the column after them.
std::vector<std::string> Sequence(std::string_view record, std::size_t column, std::size_t count)
{
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < count; ++i) {
        texts.push_back(LengthPrefixedText(record, column));
        column += 2 + HexField(record, column, 2);
    }
    return texts;
}

} // namespace

int HexNumber(std::string_view record, std::size_t column, std::size_t width)
{
    return static_cast<int>(HexField(record, column, width));
}

int DecNumber(std::string_view record, std::size_t column, std::size_t width)
{
    return static_cast<int>(DecField(record, column, width));
}

std::string StyleName(char letter, int number)
{
    char text[16];
    std::snprintf(text, sizeof text, "%c%04d", letter, number);
    return text;
}

std::string LengthPrefixedText(std::string_view record, std::size_t lengthColumn)
{
    const std::size_t length = HexField(record, lengthColumn, 2);
    if (lengthColumn + 2 >= record.size())
        return {};
    return std::string(record.substr(lengthColumn + 2, length));
}

std::vector<std::string> AlarmTexts(std::string_view record)
{
    return Sequence(record, 13, HexField(record, 0, 2));
}

} // namespace vyra
