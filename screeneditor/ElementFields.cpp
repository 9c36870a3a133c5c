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

std::string CutKeepingTagsWhole(std::string_view text, std::size_t length)
{
    constexpr std::string_view kOpen = "<i>U";
    constexpr std::string_view kClose = "</i>";
    // The tags as the canvas and the compiler pair them: the first opening
    // and the first closing of what follows the last closing.
    std::size_t from = 0;
    while (from < length) {
        const std::size_t open = text.find(kOpen, from);
        const std::size_t close = text.find(kClose, from);
        if (open == std::string_view::npos || close == std::string_view::npos)
            break;
        const std::size_t end = close + kClose.size();
        if (open < close && open < length && length < end)
            return std::string(text.substr(0, open));
        from = end;
    }
    return std::string(text.substr(0, length));
}

} // namespace vyra
