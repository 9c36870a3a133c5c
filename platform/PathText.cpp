#include "platform/PathText.h"

#include "platform/GbkText.h"
#include "platform/IconvConverter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>

namespace platform {

namespace {

constexpr char kUtf8[] = "UTF-8";

bool IsUtf8(std::string_view codeSet)
{
    return GbkEqualsNoCase(codeSet, "UTF-8") || GbkEqualsNoCase(codeSet, "UTF8");
}

// Length of the well-formed UTF-8 character at the start of text; 0 when the
// bytes there are none.
std::size_t Utf8CharLength(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    if (length == 0 || text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

bool IsUtf8Text(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t length = Utf8CharLength(text);
        if (length == 0)
            return false;
        text.remove_prefix(length);
    }
    return true;
}

// A UTF-8 path in GBK, one component at a time: a component that is no UTF-8
// was most likely written in GBK by another system and is kept whole, since
// some GBK pairs read as UTF-8 characters GBK itself lacks.
std::string Utf8PathToGbk(std::string_view path)
{
    std::string out;
    while (!path.empty()) {
        const std::size_t end = std::min(path.find('/'), path.size());
        const std::string_view component = path.substr(0, end);
        out += IsUtf8Text(component) ? Utf8ToGbk(component).text : std::string(component);
        if (end < path.size())
            out.push_back('/');
        path.remove_prefix(std::min(end + 1, path.size()));
    }
    return out;
}

// Converts between the file-name code set and UTF-8. What the target cannot
// hold becomes '?' (a whole character of UTF-8 input); a byte that is no
// character of the source is copied as it is. Nothing is dropped.
std::string Recode(std::string_view text, const std::string& to, const std::string& from)
{
    IconvConverter conv(to.c_str(), from.c_str());
    if (!conv.Ok())
        return std::string(text); // a code set this system does not know: the bytes as they are
    std::string out;
    while (!conv.Run(text, out) && !text.empty()) {
        const std::size_t whole = IsUtf8(from) ? Utf8CharLength(text) : 0;
        out.push_back(whole != 0 ? '?' : text[0]);
        text.remove_prefix(whole != 0 ? whole : 1);
    }
    return out;
}

} // namespace

std::string FileNameCodeSet()
{
    const char* setting = std::getenv("G_FILENAME_ENCODING");
    if (setting == nullptr || *setting == '\0')
        return kUtf8;
    const std::string first(setting, std::strcspn(setting, ","));
    if (first == "@locale") {
        const char* locale = ::nl_langinfo(CODESET);
        return locale != nullptr && *locale != '\0' ? locale : kUtf8;
    }
    return first.empty() ? kUtf8 : first;
}

std::string PathToGbk(std::string_view path)
{
    const std::string codeSet = FileNameCodeSet();
    if (IsUtf8(codeSet))
        return Utf8PathToGbk(path);
    return Utf8ToGbk(Recode(path, kUtf8, codeSet)).text;
}

std::string GbkToPath(std::string_view gbk)
{
    const std::string codeSet = FileNameCodeSet();
    const std::string utf8 = GbkToUtf8(gbk).text;
    return IsUtf8(codeSet) ? utf8 : Recode(utf8, codeSet, kUtf8);
}

} // namespace platform
