#pragma once
// The style libraries beside the program: "lamp.lib", "funckey.lib" and
// "user.lib" hold the style entries of the three kinds as archived texts in
// index order; "style.lib" holds the three counts (authoritative: entries
// behind a count are ignored) followed by one description per style.
// Every change is written through platform::AtomicFileWriter, so a failed
// write leaves both the library and "style.lib" as they were.

#include <array>
#include <string>
#include <vector>

namespace vyra {

class StyleLibrary {
public:
    static constexpr int kKinds = 3; // 0 lamp, 1 function key, 2 custom
    static constexpr int kMaxStyles = 999;
    static constexpr std::size_t kDescriptionBytes = 65;

    using Counts = std::array<int, kKinds>;
    using Descriptions = std::array<std::vector<std::string>, kKinds>;

    // folder: the program folder, ending in '/'.
    explicit StyleLibrary(std::string folder);

    static const char* FileName(int kind); // "lamp.lib", "funckey.lib", "user.lib"
    std::string LibraryPath(int kind) const;
    std::string StyleLibPath() const;

    // The three counts; false when "style.lib" cannot be read or a count lies
    // outside 0..999.
    bool ReadCounts(Counts& counts) const;
    // Counts and descriptions; descriptions missing behind the counts read as
    // empty texts.
    bool ReadDescriptions(Counts& counts, Descriptions& descriptions) const;
    // Entry `index` of a kind; empty when it lies at or past the count or a
    // file cannot be read. `fileError` (when given) receives the path of a
    // file that could not be opened.
    std::string ReadEntry(int kind, int index, std::string* fileError = nullptr) const;
    // The counted entries of a kind; entries missing behind the count read as
    // empty. False when a file cannot be read or is damaged.
    bool ListEntries(int kind, std::vector<std::string>& entries) const;

    // The toolbox's changes. Each rewrites the library and then "style.lib";
    // when the second write fails the library is put back as it was.
    // `fileError` (when given) receives the path of the file that could not
    // be read or written, for the file-error message.
    bool AppendEntry(int kind, const std::string& entry, const std::string& description = {},
                     std::string* fileError = nullptr);
    bool ReplaceEntry(int kind, int index, const std::string& entry, std::string* fileError = nullptr);
    bool RemoveEntry(int kind, int index, std::string* fileError = nullptr);
    // Writes "style.lib" from counts and descriptions (each cut to 65 bytes at
    // a whole character; missing ones written empty).
    bool WriteStyleLib(const Counts& counts, const Descriptions& descriptions) const;

private:
    bool WriteLibrary(int kind, const std::vector<std::string>& entries) const;
    // Counts, descriptions and the counted entries of a kind, for a change.
    bool ReadForChange(int kind, Counts& counts, Descriptions& descriptions,
                       std::vector<std::string>& entries, std::string* fileError) const;
    // Writes the library, then "style.lib"; restores the library when the
    // second write fails.
    bool Commit(int kind, const std::vector<std::string>& entries, const Counts& counts,
                const Descriptions& descriptions, std::string* fileError) const;

    std::string folder_;
};

} // namespace vyra
