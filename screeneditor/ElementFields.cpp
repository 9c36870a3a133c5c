/*
 * Reads numbers and counted texts out of record columns, and walks the picture tags embedded in a
 * text. AlarmTexts chains counted texts through Sequence, and CutKeepingTagsWhole uses WalkTags to
 * find the tag a cut would fall into. The views WalkTags hands out point into the caller's text,
 * which must outlive them.
 */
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
        // The step uses the stored length, not the bytes found, so a text cut short still moves
        // the column on: 03abc at column 13 leads to column 18.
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
    // substr throws for a start past the end, hence this test; a length that reaches too far is
    // merely cut by substr.
    if (lengthColumn + 2 >= record.size())
        return {};
    return std::string(record.substr(lengthColumn + 2, length));
}

std::vector<std::string> AlarmTexts(std::string_view record)
{
    return Sequence(record, 13, HexField(record, 0, 2));
}

std::string_view WalkTags(std::string_view text, std::string_view open,
                          const std::function<void(const TagStep&)>& step)
{
    for (;;) {
        const std::size_t p = text.find(open);
        const std::size_t q = text.find(kTagEnd);
        if (p == std::string_view::npos || q == std::string_view::npos)
            return text;
        TagStep s;
        if (q < p) {
            s.plain = text.substr(0, q + kTagEnd.size());
        } else {
            s.plain = text.substr(0, p);
            // Only the three bytes before the kind letter are skipped, so the name keeps it, as in
            // U0001.
            s.name = text.substr(p + 3, q - p - 3);
            s.tag = true;
        }
        step(s);
        text = text.substr(q + kTagEnd.size());
    }
}

std::string CutKeepingTagsWhole(std::string_view text, std::size_t length)
{
    // The tags paired as the canvas and the compiler pair them.
    const auto offset = [text](std::string_view part) {
        return static_cast<std::size_t>(part.data() - text.data());
    };
    std::size_t cut = length;
    WalkTags(text, kUserTag, [&](const TagStep& s) {
        if (!s.tag)
            return;
        const std::size_t open = offset(s.plain) + s.plain.size();
        const std::size_t end = offset(s.name) + s.name.size() + kTagEnd.size();
        // With length 128, a twelve-byte tag at 120 ends at 132 and moves the cut to 120; a tag
        // ending exactly at 128 stays.
        if (open < length && length < end)
            cut = open;
    });
    return std::string(text.substr(0, cut));
}

} // namespace vyra
