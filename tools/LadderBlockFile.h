#pragma once
// The settings file of a functional-ladder block (".DAT"): the block's
// plug-in file name, the ladder settings record and the plug-in's opaque
// parameter block, so a block set up once can be loaded again.
//
//   0   24  signature "LX LADDER BLOCK FILE", NUL-padded
//   24  128 plug-in file name of the block, NUL-padded
//   152 116 ladder settings record
//   268 32  reserved, written as zeros, skipped when read
//   300 4   u32 n, size of the parameter block
//   304 n   the parameter block

#include "tools/LadderSettingsRecord.h"

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct LadderBlockFile {
    static constexpr char kSignature[] = "LX LADDER BLOCK FILE";
    static constexpr std::size_t kSignatureSize = 24;
    static constexpr std::size_t kLibraryFileSize = 128;
    static constexpr std::size_t kReservedSize = 32;
    static constexpr std::size_t kHeadSize = 304; // everything before the parameter block
    static constexpr char kExtension[] = ".DAT";

    enum class ReadResult : int {
        kRead = 0,
        kNotBlockFile = 1, // another signature
        kOtherBlock = 2,   // saved for another block's plug-in
        kDamaged = 3,      // ends before the head or the parameter block it announces
    };

    std::string libraryFile;
    LadderSettingsRecord record;
    std::vector<std::uint8_t> parameters;

    // Reads a whole file image for the block whose plug-in file name is
    // libraryFile (exact, case counts). Anything but kRead leaves this
    // object as it was; bytes behind the parameter block are ignored.
    ReadResult Read(platform::ByteReader& in, const std::string& expectedLibraryFile);
    void Write(platform::ByteWriter& out) const;

    // The path a save goes to: ".DAT" is appended unless the file name
    // already ends in ".DAT" in any case. A name of 4 bytes or fewer always
    // gets it; an ending whose first byte is part of a double-byte character
    // is no extension.
    static std::string SavePath(const std::string& path);
    // True when the file name ends in ".DAT" in any case (by the same rule):
    // only such files are offered to a load.
    static bool HasExtension(const std::string& path);
};

} // namespace tools
