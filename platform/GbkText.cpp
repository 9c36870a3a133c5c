#include "platform/GbkText.h"

#include "platform/IconvConverter.h"

namespace platform {

namespace {

constexpr char32_t kEscapeBase = 0xF700;
// Escaped bytes are lone bytes >= 0x80 and the two bytes of unassigned
// pairs, whose trail bytes start at 0x40.
constexpr char32_t kLowestEscapedByte = 0x40;

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes one well-formed UTF-8 sequence at the start of text (no overlong
// forms, no surrogates, nothing above U+10FFFF). Returns its length, or 0
// when the bytes there are not valid UTF-8.
std::size_t DecodeUtf8(std::string_view text, char32_t& cp)
{
    if (text.empty())
        return 0;
    const auto b0 = static_cast<std::uint8_t>(text[0]);
    std::size_t len = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < len)
        return 0;
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<std::uint8_t>(text[i]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

} // namespace

std::size_t GbkCharLength(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return 0;
    if (IsGbkLeadByte(static_cast<std::uint8_t>(text[pos])) && pos + 1 < text.size() &&
        IsGbkTrailByte(static_cast<std::uint8_t>(text[pos + 1])))
        return 2;
    return 1;
}

std::size_t GbkCutLength(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text.size();
    std::size_t pos = 0;
    for (;;) {
        const std::size_t len = GbkCharLength(text, pos);
        if (len == 0 || pos + len > maxBytes)
            return pos;
        pos += len;
    }
}

std::string GbkCut(std::string_view text, std::size_t maxBytes)
{
    return std::string(text.substr(0, GbkCutLength(text, maxBytes)));
}

void GbkMakeUpperAscii(std::string& text)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t len = GbkCharLength(text, pos);
        if (len == 1 && text[pos] >= 'a' && text[pos] <= 'z')
            text[pos] = static_cast<char>(text[pos] - 'a' + 'A');
        pos += len;
    }
}

std::string GbkToUpperAscii(std::string_view text)
{
    std::string out(text);
    GbkMakeUpperAscii(out);
    return out;
}

bool GbkEqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && GbkToUpperAscii(a) == GbkToUpperAscii(b);
}

TextConversion GbkToUtf8(std::string_view gbk)
{
    TextConversion result;
    result.text.reserve(gbk.size() + gbk.size() / 2);
    IconvConverter conv("UTF-8", "CP936");
    std::string_view in = gbk;
    while (!in.empty()) {
        if (conv.Ok() && conv.Run(in, result.text))
            break;
        if (!conv.Ok() && static_cast<std::uint8_t>(in[0]) < 0x80) {
            // Without the converter only ASCII passes through.
            result.text.push_back(in[0]);
            in.remove_prefix(1);
            continue;
        }
        // in starts at a byte that begins no valid character: keep it as an
        // escape that Utf8ToGbk turns back into the same byte. A lead and
        // trail pair that code page 936 leaves unassigned is one character
        // to the rest of the system (cuts, columns), so both its bytes are
        // escaped; else its trail byte could pair with the next byte and
        // hide a character of the text.
        const std::size_t badLength = GbkCharLength(in, 0);
        for (std::size_t i = 0; i < badLength; ++i) {
            result.badOffsets.push_back(gbk.size() - in.size());
            AppendUtf8(result.text, kEscapeBase + static_cast<std::uint8_t>(in[0]));
            in.remove_prefix(1);
        }
    }
    return result;
}

TextConversion Utf8ToGbk(std::string_view utf8)
{
    TextConversion result;
    result.text.reserve(utf8.size());
    IconvConverter conv("CP936", "UTF-8");
    std::string_view in = utf8;
    while (!in.empty()) {
        if (conv.Ok() && conv.Run(in, result.text))
            break;
        const std::size_t offset = utf8.size() - in.size();
        char32_t cp = 0;
        const std::size_t len = DecodeUtf8(in, cp);
        if (len == 0) {
            // Not UTF-8: copied unchanged.
            result.badOffsets.push_back(offset);
            result.text.push_back(in[0]);
            in.remove_prefix(1);
        } else if (cp >= kEscapeBase + kLowestEscapedByte && cp <= kEscapeBase + 0xFF) {
            result.text.push_back(static_cast<char>(cp - kEscapeBase));
            in.remove_prefix(len);
        } else if (cp < 0x80) {
            result.text.push_back(static_cast<char>(cp));
            in.remove_prefix(len);
        } else {
            // A character code page 936 does not have.
            result.badOffsets.push_back(offset);
            result.text.push_back('?');
            in.remove_prefix(len);
        }
    }
    return result;
}

} // namespace platform
