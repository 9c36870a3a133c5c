/*
 * Checks and converts the dialog's text before it is used as registers or file names. Digits pass
 * AcceptDigitsText, become a 64-bit number in DigitsValue and reach CheckBlock still unnarrowed.
 * The file name rules look at the part after the last slash and count UTF-8 characters, not bytes.
 * The functions keep no state.
 */
#include "curve/GrafelInput.h"

#include <cstdio>
#include <limits>
#include <vector>

namespace curve {

namespace {

constexpr std::uint64_t kRegisterLimit = 8001;

// The start offset of each character of a UTF-8 path (a continuation byte
// never starts one), so tests on the last characters never split one.
std::vector<std::size_t> CharStarts(std::string_view s)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            starts.push_back(i);
        }
    }
    return starts;
}

std::string_view FileName(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool EndsWithTxt(std::string_view name)
{
    const std::vector<std::size_t> starts = CharStarts(name);
    if (starts.size() < 4) {
        return false;
    }
    const std::string_view tail = name.substr(starts[starts.size() - 4]);
    // Four characters must also be four bytes; a multi-byte character among them makes the tail
    // longer and rules out ".txt".
    if (tail.size() != 4) {
        return false;
    }
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return tail[0] == '.' && lower(tail[1]) == 't' && lower(tail[2]) == 'x' && lower(tail[3]) == 't';
}

} // namespace

bool AcceptDigitsText(std::string_view text)
{
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

std::uint64_t DigitsValue(std::string_view text)
{
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // The test comes before the multiplication, which could otherwise wrap. Once v is kMax,
        // further digits leave it there.
        v = v > (kMax - digit) / 10 ? kMax : v * 10 + digit;
    }
    return v;
}

BlockCheck CheckBlock(std::uint64_t start, std::uint64_t count)
{
    if (start >= kRegisterLimit) {
        return BlockCheck::kBadStart;
    }
    if (count == 0 || count % 2 != 0) {
        return BlockCheck::kBadCount;
    }
    // Count is tested alone first because the sum can wrap: 18446744073709551614 + 2 gives 0.
    // Start 7998 with count 2 passes, as the sum is 8000; start 8000 passes the first check but
    // fails here with count 2.
    if (count >= kRegisterLimit || start + count >= kRegisterLimit) {
        return BlockCheck::kBadRange;
    }
    return BlockCheck::kOk;
}

std::string WithTxtExtension(const std::string& path)
{
    const std::string_view name = FileName(path);
    // "a.TXT" stays as it is, while a bare ".txt" becomes ".txt.txt".
    if (CharStarts(name).size() > 4 && EndsWithTxt(name)) {
        return path;
    }
    return path + ".txt";
}

bool IsTxtFileName(const std::string& path)
{
    return EndsWithTxt(FileName(path));
}

std::string DefaultCurveFileName(const std::tm& local)
{
    char name[96];
    std::snprintf(name, sizeof name, "%d.%d.%d  %d.%d.%d.txt", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return name;
}

} // namespace curve
