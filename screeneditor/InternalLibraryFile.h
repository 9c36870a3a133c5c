#pragma once
// The internal character library file "Vyra.slm" beside the program: the
// character sets that some panels carry in their firmware, each as groups of
// one character size. The compiler codes the characters of the chosen
// library as the panel's built-in characters instead of sending their dots.
//
// Layout (integers little-endian, unsigned): a 64-byte signature field whose
// text is "SLM FILE"; the library count (2 bytes); per library its version
// (2), its name (64-byte field, GBK up to a zero byte) and its group count
// (1); per group its code, character width, character height and character
// count (1 byte each); per character its font index (1) and the character (a
// 3-byte field, GBK up to a zero byte).
//
// The file is outside input: a file with more than 16 groups in a library,
// more than 255 characters in a group, a group code above 15 (a glyph code
// has one hexadecimal digit for it) or an end before its counts are
// satisfied is refused whole, like a wrong signature.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vyra {

struct InternalLibraryEntry {
    int fontIndex = 0;
    std::string text;
};

struct InternalLibraryGroup {
    std::vector<InternalLibraryEntry> entries; // at most kMaxCharacters
    int width = 0;
    int height = 0;
    std::uint8_t code = 0; // the panel's number of the group
};

// The loaded groups; groups are used from 0 upward and the first without
// entries ends the list.
struct InternalLibrary {
    static constexpr std::size_t kMaxGroups = 16;
    static constexpr std::size_t kMaxCharacters = 255;
    static constexpr std::uint8_t kMaxGroupCode = 15;

    std::array<InternalLibraryGroup, kMaxGroups> groups;

    void Clear() { groups = {}; }
    bool Empty() const { return groups[0].entries.empty(); }
};

// One row of the library list: version as " %d", name as " %s".
struct InternalLibraryRow {
    std::string version;
    std::string name;
};

enum class InternalLibraryResult : int {
    kOk = 0,
    kMissing = 1,   // no file, or it cannot be read
    kDamaged = 2,   // wrong signature, a limit broken or cut short
    kNoLibrary = 3, // the chosen library is not in the file
};

class CInternalLibraryFile {
public:
    static constexpr const char* kFileName = "Vyra.slm";
    static constexpr const char* kSignature = "SLM FILE";

    explicit CInternalLibraryFile(std::string path) : path_(std::move(path)) {}
    // The program folder's "Vyra.slm".
    static std::string DefaultPath();

    const std::string& Path() const { return path_; }

    // The rows of every library in file order; empty unless the result is kOk.
    InternalLibraryResult ReadLibraryList(std::vector<InternalLibraryRow>& rows) const;

    // Loads the groups of library `index` (0-based, any size) into `library`;
    // unless the result is kOk the library is left empty.
    InternalLibraryResult LoadSelectedLibrary(std::size_t index, InternalLibrary& library) const;

private:
    std::string path_;
};

} // namespace vyra
