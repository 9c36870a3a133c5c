/*
 * Turns the address-range file into three record lists and back. Load reads the file and hands its
 * bytes to Parse, which takes the sections strictly in order, since each one starts where the
 * previous one ends. ReadCount checks a section's count against the remaining bytes before
 * anything is sized by it. Bytes writes the same layout, so each record's Read and Write must keep
 * the same field order and add up to its kSize.
 */
#include "seriallink/AddressRangeFile.h"

#include "platform/ByteReader.h"

#include <array>

namespace seriallink {

namespace {
// Three full sections of u16 counts stay far below this.
constexpr std::size_t kMaxFileSize = 1024u * 1024u;

// Dividing the remaining bytes avoids a product that could overflow: with 20 bytes left and
// records of 8, a count of 2 passes and 3 is refused. Because whole records are then known to be
// there, Parse can ignore the results of the single reads.
bool ReadCount(platform::ByteReader& in, std::size_t recordSize, std::uint16_t& count)
{
    return in.U16LE(count) && count <= in.Remaining() / recordSize;
}
} // namespace

bool AddressRangeFile::Area::Read(platform::ByteReader& in)
{
    return in.U16LE(index) && in.U16LE(low) && in.U16LE(high) && in.U16LE(unit);
}

void AddressRangeFile::Area::Write(platform::ByteWriter& out) const
{
    out.U16LE(index);
    out.U16LE(low);
    out.U16LE(high);
    out.U16LE(unit);
}

bool AddressRangeFile::CodePair::Read(platform::ByteReader& in)
{
    return in.U16LE(instruction) && in.U16LE(pcCode) && in.U16LE(length);
}

void AddressRangeFile::CodePair::Write(platform::ByteWriter& out) const
{
    out.U16LE(instruction);
    out.U16LE(pcCode);
    out.U16LE(length);
}

bool AddressRangeFile::ControllerInstruction::Read(platform::ByteReader& in)
{
    return in.U32LE(word) && in.U8(attribute) && in.U8(operandForm) && in.U8(operandCount);
}

void AddressRangeFile::ControllerInstruction::Write(platform::ByteWriter& out) const
{
    out.U32LE(word);
    out.U8(attribute);
    out.U8(operandForm);
    out.U8(operandCount);
}

std::string AddressRangeFile::PathFor(const std::string& folder, unsigned series)
{
    return folder + "InsSys" + std::to_string(series) + ".tp";
}

std::optional<AddressRangeFile> AddressRangeFile::Parse(std::span<const std::uint8_t> bytes)
{
    platform::ByteReader in(bytes);
    AddressRangeFile file;

    std::uint16_t n = 0;
    if (!ReadCount(in, Area::kSize, n)) {
        return std::nullopt;
    }
    file.areas.resize(n);
    for (Area& a : file.areas) {
        a.Read(in);
    }

    std::uint16_t m = 0;
    if (!ReadCount(in, CodePair::kSize, m)) {
        return std::nullopt;
    }
    std::array<unsigned, kInstructionCount> pairsPerInstruction{};
    for (unsigned i = 0; i < m; ++i) {
        CodePair p;
        p.Read(in);
        // The check comes before the index is used on the counter array. The skipped pair's six
        // bytes are already consumed, so the next record still starts in the right place.
        if (p.instruction >= kInstructionCount) {
            continue;
        }
        // The sixth pair for one instruction refuses the whole file; five are accepted.
        if (++pairsPerInstruction[p.instruction] > kMaxCodePairs) {
            return std::nullopt;
        }
        file.codePairs.push_back(p);
    }

    std::uint16_t k = 0;
    if (!ReadCount(in, ControllerInstruction::kSize, k) || k > kInstructionCount) {
        return std::nullopt;
    }
    file.instructions.resize(k);
    for (ControllerInstruction& c : file.instructions) {
        c.Read(in);
    }
    // Bytes behind the last section mean the counts do not describe the file.
    if (!in.AtEnd()) {
        return std::nullopt;
    }
    return file;
}

// Pairs that Parse skipped are not in the list, so the written count and section can be shorter
// than those of the file that was read.
std::vector<std::uint8_t> AddressRangeFile::Bytes() const
{
    std::vector<std::uint8_t> bytes;
    platform::ByteWriter out(bytes);
    out.U16LE(static_cast<std::uint16_t>(areas.size()));
    for (const Area& a : areas) {
        a.Write(out);
    }
    out.U16LE(static_cast<std::uint16_t>(codePairs.size()));
    for (const CodePair& p : codePairs) {
        p.Write(out);
    }
    out.U16LE(static_cast<std::uint16_t>(instructions.size()));
    for (const ControllerInstruction& c : instructions) {
        c.Write(out);
    }
    return bytes;
}

// An unreadable file and a malformed one both give an empty result, so the caller cannot tell them
// apart.
std::optional<AddressRangeFile> AddressRangeFile::Load(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadWholeFile(path, bytes, kMaxFileSize)) {
        return std::nullopt;
    }
    return Parse(bytes);
}

} // namespace seriallink
