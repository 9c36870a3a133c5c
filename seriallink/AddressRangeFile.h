#pragma once
// The address-range file "InsSys<series>.tp" of one instruction-system
// series (little-endian throughout):
//   u16 n, n x {u16 area index, u16 low, u16 high, u16 unit}
//   u16 m, m x {u16 instruction index, u16 PC instruction code, u16 length in steps}
//   u16 k, k x {u32 controller instruction word, u8 attribute, u8 operand form, u8 operand count}
// The file comes from outside: every count is bounded by the bytes that
// remain and by the tables it fills, and a short, overlong or overfull file
// is refused as a whole. Each record has one reader and one writer; the
// build step that generates the files writes them with Bytes.

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace seriallink {

class AddressRangeFile {
public:
    static constexpr unsigned kInstructionCount = 512; // entries of the instruction table
    static constexpr unsigned kMaxCodePairs = 5;       // PC codes per instruction entry

    struct Area {
        static constexpr std::size_t kSize = 8;
        std::uint16_t index = 0;
        std::uint16_t low = 0;
        std::uint16_t high = 0;
        std::uint16_t unit = 0;

        bool Read(platform::ByteReader& in);
        void Write(platform::ByteWriter& out) const;
    };
    struct CodePair {
        static constexpr std::size_t kSize = 6;
        std::uint16_t instruction = 0; // below kInstructionCount
        std::uint16_t pcCode = 0;
        std::uint16_t length = 0;

        bool Read(platform::ByteReader& in);
        void Write(platform::ByteWriter& out) const;
    };
    struct ControllerInstruction {
        static constexpr std::size_t kSize = 7;
        std::uint32_t word = 0;
        std::uint8_t attribute = 0;
        std::uint8_t operandForm = 0;
        std::uint8_t operandCount = 0;

        bool Read(platform::ByteReader& in);
        void Write(platform::ByteWriter& out) const;
    };

    // Every area record in file order (indexes of any value; the tables that
    // use them skip what they cannot hold).
    std::vector<Area> areas;
    // Section-2 pairs in file order; records naming an instruction beyond the
    // table are skipped.
    std::vector<CodePair> codePairs;
    // Section-3 records: entry i fills instruction i.
    std::vector<ControllerInstruction> instructions;

    // "InsSys<series>.tp" inside the folder (the folder as given, which ends
    // in its separator).
    static std::string PathFor(const std::string& folder, unsigned series);

    static std::optional<AddressRangeFile> Parse(std::span<const std::uint8_t> bytes);
    // The file's bytes, every record as it stands (no record is judged).
    std::vector<std::uint8_t> Bytes() const;
    static std::optional<AddressRangeFile> Load(const std::string& path);
};

} // namespace seriallink
