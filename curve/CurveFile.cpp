#include "curve/CurveFile.h"

#include "curve/GrafelText.h"
#include "platform/AtomicFileWriter.h"
#include "platform/ByteReader.h"
#include "platform/PathText.h"

#include <cerrno>
#include <cstdio>
#include <limits>
#include <unistd.h>
#include <vector>

namespace curve {

namespace {

// Larger than any curve file can be; guards against a device or a huge
// unrelated file behind a ".txt" name.
constexpr std::size_t kMaxFileSize = 64u * 1024u * 1024u;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Moves i past leading blanks and an optional sign; true for '-'.
bool SkipBlanksAndSign(std::string_view s, std::size_t& i)
{
    while (i < s.size() && IsBlank(s[i])) {
        ++i;
    }
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    return negative;
}

// The user's message for a file the system would not open or read: the file
// by its path, and the reason in the suite's own words.
std::string CannotReadMessage(const std::string& path, int error)
{
    const std::string shown = platform::PathToGbk(path);
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return text::kFileNotFound + shown + text::kFullStop;
    case EACCES:
    case EPERM:
        return text::kFileAccessDenied + shown + text::kFullStop;
    case EISDIR:
        return shown + text::kFileIsFolder;
    default:
        return text::kFileReadBefore + shown + text::kFileReadAfter;
    }
}

// Splits text into lines as a text-mode reader sees them: a line ends at LF,
// and a CR right before that LF belongs to the line end.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    // The next line; empty once the text is used up.
    std::string_view Next()
    {
        if (pos_ >= text_.size()) {
            return {};
        }
        const std::size_t nl = text_.find('\n', pos_);
        std::string_view line;
        if (nl == std::string_view::npos) {
            line = text_.substr(pos_);
            pos_ = text_.size();
        } else {
            line = text_.substr(pos_, nl - pos_);
            pos_ = nl + 1;
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
        }
        return line;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Leading blanks, an optional sign, decimal digits up to the first other
// character; no digits give 0. Held at full size (saturating), so a long
// number cannot wrap into a valid one.
std::int64_t ParseDecimal(std::string_view s)
{
    std::size_t i = 0;
    const bool negative = SkipBlanksAndSign(s, i);
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 10 - 10;
    std::int64_t v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        if (v < kLimit) {
            v = v * 10 + (s[i] - '0');
        }
    }
    return negative ? -v : v;
}

// A value line read as a signed decimal number, held within 32 bits as the
// controller's longs are.
std::uint32_t ParseDecimalValue(std::string_view s)
{
    std::int64_t v = ParseDecimal(s);
    v = std::max<std::int64_t>(v, std::numeric_limits<std::int32_t>::min());
    v = std::min<std::int64_t>(v, std::numeric_limits<std::int32_t>::max());
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(v));
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A value line read as an unsigned hexadecimal number with an optional "0x";
// reading stops at the first character that is no digit; more than 32 bits
// give 0xFFFFFFFF.
std::uint32_t ParseHexValue(std::string_view s)
{
    std::size_t i = 0;
    const bool negative = SkipBlanksAndSign(s, i);
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X') && i + 2 < s.size() &&
        HexDigit(s[i + 2]) >= 0) {
        i += 2;
    }
    std::uint64_t v = 0;
    for (; i < s.size() && HexDigit(s[i]) >= 0; ++i) {
        v = std::min<std::uint64_t>(v * 16 + static_cast<std::uint64_t>(HexDigit(s[i])), 0xFFFFFFFFu);
    }
    const auto r = static_cast<std::uint32_t>(v);
    return negative ? 0u - r : r;
}

} // namespace

std::string CurveFile::Format(std::uint16_t start, std::span<const std::uint16_t> words, bool hex, bool wide)
{
    std::string out;
    out.reserve(32 + words.size() * 8);
    char line[32];
    auto put = [&](int n) { out.append(line, static_cast<std::size_t>(n)); };
    out += kCurveSignature;
    out += "\r\n";
    put(std::snprintf(line, sizeof line, "%d\r\n%d\r\n%d\r\n", start, static_cast<int>(words.size()),
                      (hex ? 1 : 0) + (wide ? 2 : 0)));
    for (std::size_t i = 0; i < words.size();) {
        if (!wide) {
            const std::uint16_t w = words[i];
            put(hex ? std::snprintf(line, sizeof line, "%.4X\r\n", w)
                    : std::snprintf(line, sizeof line, "%d\r\n", static_cast<std::int16_t>(w)));
            i += 1;
        } else {
            const std::uint32_t high = i + 1 < words.size() ? words[i + 1] : 0;
            const std::uint32_t v = words[i] + 65536u * high;
            put(hex ? std::snprintf(line, sizeof line, "%.8X\r\n", v)
                    : std::snprintf(line, sizeof line, "%d\r\n", static_cast<std::int32_t>(v)));
            i += 2;
        }
    }
    return out;
}

bool CurveFile::Save(const std::string& path, std::uint16_t start, std::span<const std::uint16_t> words,
                     bool hex, bool wide)
{
    platform::AtomicFileWriter writer(path);
    return writer.Open() && writer.Write(Format(start, words, hex, wide)) && writer.Commit();
}

CurveFile::ReadResult CurveFile::Parse(std::string_view text, RegisterTable& table)
{
    LineReader lines(text);
    if (lines.Next() != kCurveSignature) {
        return ReadResult::kBadFormat;
    }
    const std::int64_t start = ParseDecimal(lines.Next());
    const std::int64_t count = ParseDecimal(lines.Next());
    const std::int64_t flags = ParseDecimal(lines.Next());
    const bool hex = (flags & 1) != 0;
    const bool wide = (flags & 2) != 0;
    const auto registers = static_cast<std::int64_t>(kRegisterCount);
    if (start < 0 || start >= registers || count < 1 || count > registers || start + count > registers ||
        (wide && count % 2 != 0)) {
        return ReadResult::kBadFormat;
    }
    head_ = {static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(count), hex, wide};
    const auto end = static_cast<std::size_t>(start + count);
    for (auto r = static_cast<std::size_t>(start); r < end;) {
        const std::string_view line = lines.Next();
        const std::uint32_t v = hex ? ParseHexValue(line) : ParseDecimalValue(line);
        table.value[r] = static_cast<std::uint16_t>(v & 0xFFFF);
        if (wide) {
            table.value[r + 1] = static_cast<std::uint16_t>(v >> 16);
            r += 2;
        } else {
            r += 1;
        }
    }
    return ReadResult::kOk;
}

CurveFile::ReadResult CurveFile::Load(const std::string& path, RegisterTable& table)
{
    reason_.clear();
    auto fail = [&](int error) {
        reason_ = CannotReadMessage(path, error);
        return ReadResult::kCannotOpen;
    };
    // A pipe or a device is refused as a file that cannot be read, without
    // waiting on it.
    const int fd = platform::OpenRegularFile(path);
    if (fd < 0) {
        return fail(errno);
    }
    std::FILE* f = ::fdopen(fd, "rb");
    if (f == nullptr) {
        const int error = errno;
        ::close(fd);
        return fail(error);
    }
    std::string text;
    char chunk[65536];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0 && text.size() <= kMaxFileSize) {
        text.append(chunk, n);
    }
    const int error = std::ferror(f) != 0 ? errno : 0;
    std::fclose(f);
    if (error != 0) {
        return fail(error);
    }
    if (text.size() > kMaxFileSize) {
        return ReadResult::kBadFormat;
    }
    return Parse(text, table);
}

} // namespace curve
