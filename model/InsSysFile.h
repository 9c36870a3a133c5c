#pragma once
// The layout of the instruction-system database file "InsSys.tql", written
// down once: every record has one reader and one writer, used by the
// database loader, the build step that generates the file and the test
// databases. All integers are little-endian; texts are GBK, NUL-terminated
// inside their fixed fields.
//
// The file: a header, then the series blocks back to back (each a head
// followed by its element-type, operand-kind and instruction records), then
// the controller-type records. A block's size is stored in its head and must
// equal BlockSize of its counts: the loader moves from block to block by the
// size, the start-up scan by the counts.
//
// Readers consume exactly one record and return false when the input ends
// inside it; they check no value (that is the loader's business). Writers
// write the record's reserved bytes as 0.

#include "model/InsSys.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace model {

class InsSysFile {
public:
    static constexpr char kSignature[] = "LX PLC TQL FILE";

    struct Header {
        static constexpr std::size_t kSize = 32;
        std::string signature = kSignature;
        std::uint16_t seriesCount = 0;
        std::uint16_t typeCount = 0;

        bool Read(platform::ByteReader& in);
        void Write(platform::ByteWriter& out) const;
    };

    // The head of a series block.
    struct SeriesHead {
        static constexpr std::size_t kSize = 320;
        std::uint32_t size = 0; // of the whole block, this head included
        std::string description;
        std::string name;
        std::uint16_t code = 0;
        std::uint16_t elemCount = 0;
        std::uint16_t kindCount = 0;
        std::uint16_t insCount = 0;

        bool Read(platform::ByteReader& in);
        void Write(platform::ByteWriter& out) const;
    };

    struct ElemRecord {
        static constexpr std::size_t kSize = 64;
        std::string name;  // up to 4 characters
        std::string name2; // not interpreted
        std::uint16_t code = 0;
        std::uint8_t width = 0;
        std::uint8_t radix = 0;
        std::uint16_t base = 0;
        std::int32_t lowest = 0;
        std::int32_t highest = 0;

        bool Read(platform::ByteReader& in);
        void Write(platform::ByteWriter& out) const;
    };

    struct OpKindRecord {
        static constexpr std::size_t kSize = 128;
        std::string name;
        std::uint16_t code = 0;
        std::uint8_t width = 0;
        std::uint16_t devType = 0;
        std::uint8_t elemCount = 0;
        std::array<std::uint16_t, inssys::kMaxOpElems> elemCodes{}; // first elemCount used
        std::array<std::int32_t, inssys::kMaxOpElems> lowest{};
        std::array<std::int32_t, inssys::kMaxOpElems> highest{};

        bool Read(platform::ByteReader& in);
        void Write(platform::ByteWriter& out) const;
    };

    struct InsRecord {
        static constexpr std::size_t kSize = 720;
        using OpKindCodes =
            std::array<std::array<std::uint16_t, inssys::kMaxAlternatives>, inssys::kMaxOperands>;
        std::string name; // mnemonic
        std::string description;
        std::uint16_t code = 0;
        std::uint16_t classCode = 0;
        std::uint8_t steps = 0;
        std::uint8_t operandCount = 0;
        // Per operand position the codes of the allowed operand kinds; a list
        // ends at the first 0xFFFF (all of them 0xFFFF to begin with).
        OpKindCodes opKindCodes = EmptyOpKindCodes();
        std::array<std::uint8_t, inssys::kMaxOperands> operandFlags{};
        std::uint16_t paramLib = kNone;

        static OpKindCodes EmptyOpKindCodes();
        bool Read(platform::ByteReader& in);
        void Write(platform::ByteWriter& out) const;
    };

    struct PlcTypeRecord {
        static constexpr std::size_t kSize = 332;
        std::string name;
        std::uint16_t code = 0;
        std::uint16_t series = 0;
        std::uint16_t runStop = 0;
        std::uint8_t secondFlag = 0;
        // Three lists back to back, read with OverrideLists.
        std::array<std::uint8_t, inssys::kOverrideAreaSize> overrideArea{};

        bool Read(platform::ByteReader& in);
        void Write(platform::ByteWriter& out) const;
    };

    // The override area of a controller-type record: element overrides
    // (one-byte element code, new highest number, -1 drops the element),
    // excluded instruction codes and remap pairs, each list behind its u8
    // count.
    struct ElemOverride {
        std::uint8_t code = 0;
        std::int16_t highest = 0;
    };
    struct OverrideLists {
        std::vector<ElemOverride> elems;
        std::vector<std::uint16_t> excluded;
        std::vector<RemapPair> remap;

        // False when a list runs past the area.
        bool Read(std::span<const std::uint8_t> area);
        // Bytes the lists take in the area, counts included.
        std::size_t Size() const;
        // False (area untouched) when a list has more than 255 entries or the
        // lists do not fit the area; the rest of the area is 0.
        bool Write(std::array<std::uint8_t, inssys::kOverrideAreaSize>& area) const;
    };

    // Size of a series block with these counts.
    static std::size_t BlockSize(std::size_t elemCount, std::size_t kindCount, std::size_t insCount);
};

} // namespace model
