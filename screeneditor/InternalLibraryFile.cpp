/*
 * Reads the library file whole, checks it, and then hands out one part of it: the list rows, or
 * the character groups of one library. Both public readers go through ReadFile and Parse again on
 * each call, so nothing is kept between them and a file changed meanwhile is read as it then
 * stands. Parse fills a list local to the call, so damage near the end of the file also withholds
 * the libraries read before it.
 */
#include "screeneditor/InternalLibraryFile.h"

#include "platform/ByteReader.h"
#include "platform/ProgramFolder.h"

#include <utility>

namespace vyra {

namespace {

constexpr std::size_t kSignatureField = 64;
constexpr std::size_t kNameField = 64;
constexpr std::size_t kCharacterField = 3;
// Far above any real library file, low enough to refuse an unrelated file.
constexpr std::size_t kMaxFileBytes = 16u * 1024u * 1024u;

struct ParsedLibrary {
    InternalLibraryRow row;
    InternalLibrary groups;
};

// Reads and checks the whole file; false when it is damaged.
bool Parse(const std::vector<std::uint8_t>& bytes, std::vector<ParsedLibrary>& libraries)
{
    platform::ByteReader reader(bytes);
    std::string signature;
    if (!reader.FixedText(kSignatureField, signature) || signature != CInternalLibraryFile::kSignature)
        return false;
    std::uint16_t count = 0;
    if (!reader.U16LE(count))
        return false;
    for (std::uint16_t i = 0; i < count; ++i) {
        ParsedLibrary library;
        std::uint16_t version = 0;
        std::uint8_t groupCount = 0;
        if (!reader.U16LE(version) || !reader.FixedText(kNameField, library.row.name) ||
            !reader.U8(groupCount))
            return false;
        // Tested before the loop because g indexes the fixed array of groups; 16 is the highest
        // count that stays inside it.
        if (groupCount > InternalLibrary::kMaxGroups)
            return false;
        // The leading space is part of the row text, so version 3 becomes " 3"; code that compares
        // rows with bare values has to allow for it.
        library.row.version = " " + std::to_string(version);
        library.row.name = " " + library.row.name;
        for (std::uint8_t g = 0; g < groupCount; ++g) {
            InternalLibraryGroup& group = library.groups.groups[g];
            std::uint8_t code = 0;
            std::uint8_t width = 0;
            std::uint8_t height = 0;
            std::uint8_t characters = 0; // one byte: never above the 255 a group holds
            if (!reader.U8(code) || !reader.U8(width) || !reader.U8(height) || !reader.U8(characters))
                return false;
            if (code > InternalLibrary::kMaxGroupCode)
                return false;
            group.code = code;
            group.width = width;
            group.height = height;
            for (std::uint8_t c = 0; c < characters; ++c) {
                std::uint8_t font = 0;
                InternalLibraryEntry entry;
                if (!reader.U8(font) || !reader.FixedText(kCharacterField, entry.text))
                    return false;
                entry.fontIndex = font;
                group.entries.push_back(std::move(entry));
            }
        }
        libraries.push_back(std::move(library));
    }
    return true;
}

InternalLibraryResult ReadFile(const std::string& path, std::vector<ParsedLibrary>& libraries)
{
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadWholeFile(path, bytes, kMaxFileBytes))
        return InternalLibraryResult::kMissing;
    if (!Parse(bytes, libraries)) {
        // Parse may have appended complete libraries before it met the damage; they are dropped so
        // that content comes with kOk alone.
        libraries.clear();
        return InternalLibraryResult::kDamaged;
    }
    return InternalLibraryResult::kOk;
}

} // namespace

std::string CInternalLibraryFile::DefaultPath()
{
    return platform::ProgramPath(kFileName);
}

InternalLibraryResult CInternalLibraryFile::ReadLibraryList(std::vector<InternalLibraryRow>& rows) const
{
    rows.clear();
    std::vector<ParsedLibrary> libraries;
    const InternalLibraryResult result = ReadFile(path_, libraries);
    for (ParsedLibrary& library : libraries)
        rows.push_back(std::move(library.row));
    return result;
}

InternalLibraryResult CInternalLibraryFile::LoadSelectedLibrary(std::size_t index,
                                                                InternalLibrary& library) const
{
    // Cleared first, so the early returns below leave an empty library and not the one loaded
    // before.
    library.Clear();
    std::vector<ParsedLibrary> libraries;
    const InternalLibraryResult result = ReadFile(path_, libraries);
    if (result != InternalLibraryResult::kOk)
        return result;
    // A file can be sound and still hold fewer libraries than the choice expects: index 3 needs at
    // least four of them.
    if (index >= libraries.size())
        return InternalLibraryResult::kNoLibrary;
    library = std::move(libraries[index].groups);
    return InternalLibraryResult::kOk;
}

} // namespace vyra
