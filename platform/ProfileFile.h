#pragma once
// Private-profile (INI) files with the rules the settings files were made
// with on Windows:
// - "[name]" starts a section; "key=value" lines belong to the section above
//   them; a line whose first non-blank character is ';' is a comment.
//   Section and key names, in the file and as callers give them, and values
//   are trimmed of blanks.
// - Section and key names compare without regard to the case of ASCII
//   letters (GBK trail bytes are never folded); the first section of a name
//   is the one used, and within it the first key of a name.
// - A missing key gives the caller's default. An integer is read from the
//   value's text: leading blanks, an optional sign, then decimal digits up to
//   the first other character (no digits: 0; arithmetic wraps at 32 bits as
//   it did there). A key with an empty value gives the caller's default for
//   an integer and the empty text for a string.
// - Texts are GBK bytes, untouched.
// - A write changes only the line of its key (rewritten as "key=value" with
//   the key as the file spells it and the line's own line ending), or inserts
//   a line after the last key line of the section, or appends the section at
//   the end of the file. Every other byte of the file stays as it was. New
//   lines end with CR LF.
// - A missing file is created by the first write; every write replaces the
//   file atomically, so a failed write leaves the old file as it was.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The integer rule of the profile files, applied to a value's text.
int ParseProfileInt(std::string_view text);

class ProfileFile {
public:
    ProfileFile() = default;

    // Reads a file. A missing file gives an empty document and true (Existed()
    // is false then); false when the file exists but cannot be read, in which
    // case the document is empty and must not be saved over that file.
    bool Load(const std::string& path);
    // Takes the document from file bytes.
    void Parse(std::string_view bytes);
    // Writes the document atomically; false (old file untouched) on failure.
    bool Save(const std::string& path) const;
    // The document's bytes as they would be written.
    std::string Text() const;
    bool Existed() const { return existed_; }

    bool HasSection(std::string_view section) const;
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue) const;
    int GetInt(std::string_view section, std::string_view key, int defaultValue) const;

    // Sets a value. False (document unchanged) for names or values that the
    // file could not hold: a line break anywhere, an empty key, a key that
    // holds '=' or starts with '[' or ';' (it would read back as something
    // else).
    bool SetString(std::string_view section, std::string_view key, std::string_view value);
    // The value as "%d".
    bool SetInt(std::string_view section, std::string_view key, int value);

private:
    struct Line {
        std::string text;
        std::string eol; // "\r\n", "\n" or "" (last line without an end)
    };
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    std::size_t FindSectionLine(std::string_view section) const;
    std::size_t SectionEnd(std::size_t headerLine) const;
    std::size_t FindKeyLine(std::size_t headerLine, std::string_view key) const;
    void EnsureLineEnd(std::size_t line);

    std::vector<Line> lines_;
    bool existed_ = false;
};

// One-call forms that read or rewrite the file each time, like the Windows
// private-profile functions.
std::string ProfileReadString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view defaultValue);
int ProfileReadInt(const std::string& path, std::string_view section, std::string_view key, int defaultValue);
// False when the file exists but cannot be read, the value cannot be held, or
// the write fails; the file is then unchanged.
bool ProfileWriteString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value);

} // namespace platform
