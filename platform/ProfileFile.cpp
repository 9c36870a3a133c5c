/*
 * Keeps an INI file in memory as its raw lines, each split into text and line ending, so joining
 * them again gives back the bytes that were read. No index is built: each lookup runs Classify
 * over the lines from the top, first to find the section header, then to find the key before the
 * next header. SetString rewrites or inserts single lines in memory, and Save puts the joined text
 * on disk. The free functions at the end load the file afresh on each call, and the writing one
 * goes on to Save only after Load and SetString have succeeded.
 */
#include "platform/ProfileFile.h"

#include "platform/AtomicFileWriter.h"
#include "platform/ByteReader.h"
#include "platform/GbkText.h"

#include <cerrno>
#include <cstdint>
#include <sys/stat.h>

namespace platform {

namespace {

// Built by appending: GCC 12 reports false restrict/overlap warnings for
// chains of operator+ on temporaries at -O3.
std::string Concat(std::string_view a, std::string_view b, std::string_view c)
{
    std::string out;
    out.reserve(a.size() + b.size() + c.size());
    out.append(a).append(b).append(c);
    return out;
}

// Settings files are small; anything near this size is not one.
constexpr std::size_t kMaxProfileSize = 16u * 1024u * 1024u;
// '\n' is absent because Parse has already split the text there. '\r' is listed so that a stray
// one at the end of a line does not become part of a name or value.
constexpr std::string_view kBlanks = " \t\r\f\v";
constexpr std::string_view kNewLine = "\r\n";

std::string_view Trim(std::string_view s)
{
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

// Other is a line that starts with '[' but has no ']'. It is neither header nor key, so it ends no
// section and lookups pass over it.
enum class LineKind {
    Blank,
    Comment,
    Section,
    Key,
    Other
};

// Both views point into the text given to Classify, so they are valid only while that string lives
// unchanged.
struct LineInfo {
    LineKind kind = LineKind::Blank;
    std::string_view name;  // section or key name
    std::string_view value; // key lines only
};

// The first non-blank character decides the kind. Any text that does not start with ';' or '[' is
// a key line, even without '=': "abc" is key "abc" with an empty value. The first '=' splits, so
// "path = a=b" gives name "path" and value "a=b".
LineInfo Classify(std::string_view text)
{
    LineInfo info;
    const std::string_view t = Trim(text);
    if (t.empty())
        return info;
    if (t.front() == ';') {
        info.kind = LineKind::Comment;
        return info;
    }
    if (t.front() == '[') {
        // The last ']' closes the name, so "[a]b] x" names the section "a]b" and the rest of the
        // line is ignored.
        const auto close = t.rfind(']');
        if (close == std::string_view::npos || close == 0) {
            info.kind = LineKind::Other;
            return info;
        }
        info.kind = LineKind::Section;
        info.name = Trim(t.substr(1, close - 1));
        return info;
    }
    info.kind = LineKind::Key;
    const auto eq = t.find('=');
    if (eq == std::string_view::npos) {
        info.name = t;
    } else {
        info.name = Trim(t.substr(0, eq));
        info.value = Trim(t.substr(eq + 1));
    }
    return info;
}

// SetString refuses such text because an LF would split the line at the next Parse, and a CR
// before a bare LF would be read as part of the line ending.
bool HasLineBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

// Digits are gathered in an unsigned number because its overflow is defined to wrap: "4294967297"
// gives 1. The sign is applied last, so "-5x" becomes 0u - 5, which is -5 as an int. A blank after
// the sign ends the number at once and gives 0.
int ParseProfileInt(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    std::uint32_t value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10u + static_cast<std::uint32_t>(text[pos] - '0');
        ++pos;
    }
    if (negative)
        value = 0u - value;
    return static_cast<int>(value);
}

bool ProfileFile::Load(const std::string& path)
{
    lines_.clear();
    existed_ = false;
    struct stat st {};
    // Only ENOENT counts as a missing file. After any other stat error the read is still tried, so
    // the file is reported as unreadable and not as absent.
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT)
        return true;
    existed_ = true;
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, kMaxProfileSize))
        return false;
    Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return true;
}

// "a=1\r\nb=2" becomes the text "a=1" with "\r\n" and the text "b=2" with an empty ending. Only
// the last line can have an empty ending, and Text() relies on the endings being kept exactly.
void ProfileFile::Parse(std::string_view bytes)
{
    lines_.clear();
    while (!bytes.empty()) {
        const auto nl = bytes.find('\n');
        if (nl == std::string_view::npos) {
            lines_.push_back({std::string(bytes), std::string()});
            break;
        }
        std::string_view text = bytes.substr(0, nl);
        const bool crlf = !text.empty() && text.back() == '\r';
        if (crlf)
            text.remove_suffix(1);
        lines_.push_back({std::string(text), std::string(crlf ? "\r\n" : "\n")});
        bytes.remove_prefix(nl + 1);
    }
}

std::string ProfileFile::Text() const
{
    std::string out;
    for (const Line& line : lines_) {
        out += line.text;
        out += line.eol;
    }
    return out;
}

bool ProfileFile::Save(const std::string& path) const
{
    return WriteFileAtomically(path, std::string_view(Text()));
}

std::size_t ProfileFile::FindSectionLine(std::string_view section) const
{
    // Names given by a caller are trimmed like the names in the file.
    section = Trim(section);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const LineInfo info = Classify(lines_[i].text);
        if (info.kind == LineKind::Section && GbkEqualsNoCase(info.name, section))
            return i;
    }
    return npos;
}

// Gives the index one past the section's last line, which is lines_.size() for the last section.
// headerLine must be a real index; callers rule out npos first.
std::size_t ProfileFile::SectionEnd(std::size_t headerLine) const
{
    std::size_t i = headerLine + 1;
    while (i < lines_.size() && Classify(lines_[i].text).kind != LineKind::Section)
        ++i;
    return i;
}

std::size_t ProfileFile::FindKeyLine(std::size_t headerLine, std::string_view key) const
{
    key = Trim(key);
    const std::size_t end = SectionEnd(headerLine);
    for (std::size_t i = headerLine + 1; i < end; ++i) {
        const LineInfo info = Classify(lines_[i].text);
        if (info.kind == LineKind::Key && GbkEqualsNoCase(info.name, key))
            return i;
    }
    return npos;
}

bool ProfileFile::HasSection(std::string_view section) const
{
    return FindSectionLine(section) != npos;
}

std::optional<std::string> ProfileFile::Find(std::string_view section, std::string_view key) const
{
    const std::size_t header = FindSectionLine(section);
    if (header == npos)
        return std::nullopt;
    const std::size_t line = FindKeyLine(header, key);
    if (line == npos)
        return std::nullopt;
    // The value is copied out because Classify returns a view into lines_, which a later change
    // could invalidate.
    return std::string(Classify(lines_[line].text).value);
}

std::string ProfileFile::GetString(std::string_view section, std::string_view key,
                                   std::string_view defaultValue) const
{
    auto value = Find(section, key);
    return value ? std::move(*value) : std::string(defaultValue);
}

int ProfileFile::GetInt(std::string_view section, std::string_view key, int defaultValue) const
{
    const auto value = Find(section, key);
    if (!value || value->empty())
        return defaultValue;
    return ParseProfileInt(*value);
}

// Called before a line is added below this one. Without it, a file ending in "a=1" with no line
// end would run together with the new line as "a=1b=2".
void ProfileFile::EnsureLineEnd(std::size_t line)
{
    if (line < lines_.size() && lines_[line].eol.empty())
        lines_[line].eol = kNewLine;
}

// All checks come before the first change, so a refusal leaves the lines as they were. The key is
// tested for line breaks untrimmed, since Trim would drop a '\r' at its end unseen.
bool ProfileFile::SetString(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string_view trimmedKey = Trim(key);
    section = Trim(section);
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) || trimmedKey.empty() ||
        trimmedKey.find('=') != std::string_view::npos || trimmedKey.front() == '[' ||
        trimmedKey.front() == ';')
        return false;

    const std::size_t header = FindSectionLine(section);
    if (header == npos) {
        if (!lines_.empty())
            EnsureLineEnd(lines_.size() - 1);
        lines_.push_back({Concat("[", section, "]"), std::string(kNewLine)});
        lines_.push_back({Concat(trimmedKey, "=", value), std::string(kNewLine)});
        return true;
    }
    const std::size_t existing = FindKeyLine(header, key);
    if (existing != npos) {
        Line& line = lines_[existing];
        // Concat builds a new string before the assignment, which matters because the name it
        // copies is a view into line.text itself.
        line.text = Concat(Classify(line.text).name, "=", value);
        return true;
    }
    // After the section's last key line, so blank lines and comments that
    // close the section stay where they are.
    std::size_t after = header;
    const std::size_t end = SectionEnd(header);
    // With "[A]", "x=1", a blank line and "[B]", a new key of A lands right below "x=1". In a
    // section without keys, after stays at the header and the new line follows it.
    for (std::size_t i = header + 1; i < end; ++i) {
        if (Classify(lines_[i].text).kind == LineKind::Key)
            after = i;
    }
    EnsureLineEnd(after);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after + 1),
                  Line{Concat(trimmedKey, "=", value), std::string(kNewLine)});
    return true;
}

bool ProfileFile::SetInt(std::string_view section, std::string_view key, int value)
{
    return SetString(section, key, std::to_string(value));
}

std::string ProfileReadString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view defaultValue)
{
    ProfileFile file;
    // The result can be ignored: a failed load leaves no lines, so the lookup falls back to the
    // default.
    file.Load(path);
    return file.GetString(section, key, defaultValue);
}

int ProfileReadInt(const std::string& path, std::string_view section, std::string_view key, int defaultValue)
{
    ProfileFile file;
    file.Load(path);
    return file.GetInt(section, key, defaultValue);
}

bool ProfileWriteString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value)
{
    ProfileFile file;
    // The order matters: a failed Load stops here, so an empty document never replaces a file that
    // could not be read.
    return file.Load(path) && file.SetString(section, key, value) && file.Save(path);
}

} // namespace platform
