/*
 * Loads and stores a block's settings as one flat byte image, and decides from a path's last four
 * bytes whether it names such a file. Read and Write must go through the fields in the same order,
 * since nothing in the image marks where a field starts.
 */
#include "tools/LadderBlockFile.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace tools {

namespace {

// The view points into path, so it is valid only as long as that string. Cutting the folders off
// keeps them out of the name length.
std::string_view FileName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
}

// The last four bytes of the name upper-cased; empty when the name is too
// short or those bytes start inside a double-byte character.
std::string Ending(const std::string& path, std::size_t minNameLength)
{
    const std::string_view name = FileName(path);
    // minNameLength must be at least 4, or the subtraction below would wrap for shorter names.
    if (name.size() < minNameLength)
        return {};
    std::string ending(name.substr(name.size() - 4));
    if (static_cast<unsigned char>(ending[0]) >= 0x80)
        return {};
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return ending;
}

} // namespace

// Fills a local object and moves it over this one at the very end, so each early return leaves the
// old settings intact. The signature is compared before the library name, so a foreign file is
// reported as such.
LadderBlockFile::ReadResult LadderBlockFile::Read(platform::ByteReader& in,
                                                  const std::string& expectedLibraryFile)
{
    std::string signature;
    if (!in.FixedText(kSignatureSize, signature))
        return ReadResult::kDamaged;
    if (signature != kSignature)
        return ReadResult::kNotBlockFile;
    LadderBlockFile file;
    if (!in.FixedText(kLibraryFileSize, file.libraryFile))
        return ReadResult::kDamaged;
    if (file.libraryFile != expectedLibraryFile)
        return ReadResult::kOtherBlock;
    std::uint32_t size = 0;
    if (!file.record.Read(in) || !in.Skip(kReservedSize) || !in.U32LE(size))
        return ReadResult::kDamaged;
    // The size is only believed when the file holds that many bytes.
    if (size > in.Remaining() || !in.Bytes(size, file.parameters))
        return ReadResult::kDamaged;
    *this = std::move(file);
    return ReadResult::kRead;
}

void LadderBlockFile::Write(platform::ByteWriter& out) const
{
    out.FixedText(kSignatureSize, kSignature);
    out.FixedText(kLibraryFileSize, libraryFile);
    record.Write(out);
    out.Fill(kReservedSize, 0);
    out.U32LE(static_cast<std::uint32_t>(parameters.size()));
    out.Bytes(parameters);
}

// The minimum of 5 asks for a character before the extension: "a.dat" stays as it is, while ".DAT"
// becomes ".DAT.DAT". HasExtension takes 4 and accepts a bare ".DAT".
std::string LadderBlockFile::SavePath(const std::string& path)
{
    return Ending(path, 5) == kExtension ? path : path + kExtension;
}

bool LadderBlockFile::HasExtension(const std::string& path)
{
    return Ending(path, 4) == kExtension;
}

} // namespace tools
