#include "seriallink/AddressRangeFile.h"

#include "platform/ByteReader.h"

#include <array>

namespace seriallink {

namespace {
constexpr std::size_t kAreaRecordSize = 8;
constexpr std::size_t kPairRecordSize = 6;
constexpr std::size_t kInstructionRecordSize = 7;
// Three full sections of u16 counts stay far below this.
constexpr std::size_t kMaxFileSize = 1024u * 1024u;

bool ReadCount(platform::ByteReader& in, std::size_t recordSize, std::uint16_t& count)
{
    return in.U16LE(count) && count <= in.Remaining() / recordSize;
}
} // namespace

std::string AddressRangeFile::PathFor(const std::string& folder, unsigned series)
{
    return folder + "InsSys" + std::to_string(series) + ".tp";
}

std::optional<AddressRangeFile> AddressRangeFile::Parse(std::span<const std::uint8_t> bytes)
{
    platform::ByteReader in(bytes);
    AddressRangeFile file;

    std::uint16_t n = 0;
    if (!ReadCount(in, kAreaRecordSize, n)) {
        return std::nullopt;
    }
    file.areas.resize(n);
    for (Area& a : file.areas) {
        in.U16LE(a.index);
        in.U16LE(a.low);
        in.U16LE(a.high);
        in.U16LE(a.unit);
    }

    std::uint16_t m = 0;
    if (!ReadCount(in, kPairRecordSize, m)) {
        return std::nullopt;
    }
    std::array<unsigned, kInstructionCount> pairsPerInstruction{};
    for (unsigned i = 0; i < m; ++i) {
        CodePair p;
        in.U16LE(p.instruction);
        in.U16LE(p.pcCode);
        in.U16LE(p.length);
        if (p.instruction >= kInstructionCount) {
            continue;
        }
        if (++pairsPerInstruction[p.instruction] > kMaxCodePairs) {
            return std::nullopt;
        }
        file.codePairs.push_back(p);
    }

    std::uint16_t k = 0;
    if (!ReadCount(in, kInstructionRecordSize, k) || k > kInstructionCount) {
        return std::nullopt;
    }
    file.instructions.resize(k);
    for (ControllerInstruction& c : file.instructions) {
        in.U32LE(c.word);
        in.U8(c.attribute);
        in.U8(c.operandForm);
        in.U8(c.operandCount);
    }
    // Bytes behind the last section mean the counts do not describe the file.
    if (!in.AtEnd()) {
        return std::nullopt;
    }
    return file;
}

std::optional<AddressRangeFile> AddressRangeFile::Load(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadWholeFile(path, bytes, kMaxFileSize)) {
        return std::nullopt;
    }
    return Parse(bytes);
}

} // namespace seriallink
