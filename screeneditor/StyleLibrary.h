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

    // How a read of the library files went.
    enum class ReadResult : int {
        kOk = 0,
        kUnreachable = 1, // the file cannot be opened, read or written
        kDamaged = 2,     // it is read, but ends inside an item or holds a count outside 0..999
    };
    // The file a read or a change could not use, and why.
    struct Fault {
        ReadResult result = ReadResult::kOk;
        std::string path;
        bool operator==(const Fault&) const = default;
    };

    // The message box text of a fault (GBK): the file named as unreachable
    // or as damaged.
    static std::string Message(const Fault& fault);

    // folder: the program folder, ending in '/'.
    explicit StyleLibrary(std::string folder);

    static const char* FileName(int kind); // "lamp.lib", "funckey.lib", "user.lib"
    std::string LibraryPath(int kind) const;
    std::string StyleLibPath() const;

    // The three counts of "style.lib".
    ReadResult ReadCounts(Counts& counts) const;
    // Counts and descriptions; descriptions missing behind the counts read as
    // empty texts.
    ReadResult ReadDescriptions(Counts& counts, Descriptions& descriptions) const;
    // Entry `index` of a kind; empty when it lies at or past the count or
    // cannot be read whole from the file. `fault` (when given) receives the
    // file that could not be opened, or that ends before the entry does.
    std::string ReadEntry(int kind, int index, Fault* fault = nullptr) const;
    // The counted entries of a kind; entries missing behind the end of the
    // file read as empty. A library that ends inside an entry is kDamaged:
    // the entries before that one are listed and the rest read as empty. On
    // a fault that names "style.lib" or an unreachable library, `entries` is
    // left as it was.
    Fault ListEntries(int kind, std::vector<std::string>& entries) const;

    // The toolbox's changes. Each rewrites the library and then "style.lib";
    // when the second write fails the library is put back as it was. A
    // damaged library is never rewritten: what it still holds behind the
    // damage would be lost. `fault` (when given) receives the file that
    // could not be read or written, for the message.
    bool AppendEntry(int kind, const std::string& entry, const std::string& description = {},
                     Fault* fault = nullptr);
    bool ReplaceEntry(int kind, int index, const std::string& entry, Fault* fault = nullptr);
    bool RemoveEntry(int kind, int index, Fault* fault = nullptr);
    // Writes "style.lib" from counts and descriptions (each cut to 65 bytes at
    // a whole character; missing ones written empty).
    bool WriteStyleLib(const Counts& counts, const Descriptions& descriptions) const;

private:
    bool WriteLibrary(int kind, const std::vector<std::string>& entries) const;
    // The first `count` entries of a kind's library (see ListEntries).
    Fault ReadEntries(int kind, std::size_t count, std::vector<std::string>& entries) const;
    // Counts, descriptions and the counted entries of a kind, for a change.
    bool ReadForChange(int kind, Counts& counts, Descriptions& descriptions,
                       std::vector<std::string>& entries, Fault* fault) const;
    // Writes the library, then "style.lib"; restores the library when the
    // second write fails.
    bool Commit(int kind, const std::vector<std::string>& entries, const Counts& counts,
                const Descriptions& descriptions, Fault* fault) const;

    std::string folder_;
};

} // namespace vyra
