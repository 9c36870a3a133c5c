#pragma once
// The comment block file "relate/PLCCmt.prc": ready-made device comment
// tables per controller type, delivered with the program. The layout is
// written down once here and used by the reader, the build step that makes
// the file and the tests that damage it.
//
//   16 bytes  signature "LX PRC FILE", 0-filled
//    1 byte   section count
//  256 bytes  header text (not used)
//   sections: u16 controller type, u32 body length, body
//   body:     u16 table count, tables
//   table:    32 name, 128 description, u8 start choice, u16 element code,
//             u16 fixed first number, u16 comment count, 32 bytes a comment
//
// Numbers are little-endian, texts GBK ending at their first 0 byte.

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace model {

namespace commentblock {
inline constexpr char kSignature[] = "LX PRC FILE";
inline constexpr std::size_t kSignatureBytes = 16;
inline constexpr std::size_t kHeaderTextBytes = 256;
inline constexpr std::size_t kNameBytes = 32;
inline constexpr std::size_t kDescriptionBytes = 128;
inline constexpr std::size_t kCommentBytes = 32;
// What the dialog lists of one controller type's section.
inline constexpr std::size_t kMaxTables = 64;
inline constexpr std::size_t kMaxComments = 512;
// The relative path below the program folder.
inline constexpr char kRelativePath[] = "relate/PLCCmt.prc";

// Where a table's first device number comes from.
namespace StartChoice {
inline constexpr std::uint8_t kFixed = 0;
inline constexpr std::uint8_t kUser = 1;
} // namespace StartChoice
} // namespace commentblock

struct CommentBlockTable {
    std::string name;
    std::string description;
    std::uint8_t startChoice = commentblock::StartChoice::kUser;
    std::uint16_t elemCode = 0;
    std::uint16_t fixedStart = 0;
    std::vector<std::string> comments;

    // Reads one table; false (the reader somewhere inside it) when the
    // bytes end first. A table of more comments than kMaxComments is read
    // over but its comments are not kept: tooLong tells.
    bool Read(platform::ByteReader& in, bool& tooLong);
    void Write(platform::ByteWriter& out) const;
    bool operator==(const CommentBlockTable&) const = default;
};

struct CommentBlockSection {
    std::uint16_t plcType = 0;
    std::vector<CommentBlockTable> tables;
    bool operator==(const CommentBlockSection&) const = default;
};

class CommentBlockFile {
public:
    enum class ReadResult : int {
        kRead = 0,         // the controller type's tables (perhaps none)
        kBadSignature = 1, // not a comment block file: no tables
        kNoSection = 2,    // no section for the controller type: no tables
    };

    // The tables of one controller type, as the dialog lists them: at most
    // kMaxTables, a table of more than kMaxComments comments skipped, and a
    // table running past its section's body or the file ends the section.
    static ReadResult ReadTables(std::span<const std::uint8_t> bytes, std::uint16_t plcType,
                                 std::vector<CommentBlockTable>& tables);

    // The whole file for the given sections (the build step and tests).
    static std::vector<std::uint8_t> Encode(const std::vector<CommentBlockSection>& sections,
                                            const std::string& headerText = {});
    // One section's body, so a test can write a section whose length field
    // disagrees with it.
    static std::vector<std::uint8_t> EncodeBody(const std::vector<CommentBlockTable>& tables);
};

} // namespace model
