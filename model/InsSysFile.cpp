/*
 * Converts the records of the database file between bytes and structs, one field at a time and in
 * file order, so a Read and its Write must list the same fields and gaps. A record Read stops at
 * the first field that does not arrive, which leaves the members before it overwritten.
 * PlcTypeRecord carries its override area as raw bytes; OverrideLists decodes and encodes that
 * area in a second step and changes its target only when the whole operation succeeds. BlockSize
 * turns a series head's counts into the byte length that the head's size field has to hold.
 */
#include "model/InsSysFile.h"

#include <algorithm>
#include <utility>

namespace model {

namespace {

// Field widths and reserved runs of the records, in file order.
constexpr std::size_t kSignatureField = 16;
// The reserved runs bring the records to their kSize; here 16 + 2 + 2 + 12 = 32. A changed width
// shifts everything behind it in the file.
constexpr std::size_t kHeaderReserved = 12;

constexpr std::size_t kBlockSizeReserved = 12;
constexpr std::size_t kDescriptionField = 256;
constexpr std::size_t kSeriesNameField = 32;
constexpr std::size_t kSeriesHeadReserved = 8;

constexpr std::size_t kElemNameField = 5;
constexpr std::size_t kElemName2Field = 21;
constexpr std::size_t kElemReserved = 24;

constexpr std::size_t kKindNameField = 20;
constexpr std::size_t kKindCodesReserved = 2;
constexpr std::size_t kKindReserved = 48;

constexpr std::size_t kInsNameField = 10;
constexpr std::size_t kInsDescriptionField = 30;
constexpr std::size_t kInsReserved = 26;

constexpr std::size_t kPlcNameField = 60;
constexpr std::size_t kPlcReserved = 9;

constexpr std::size_t kMaxListEntries = 255; // a list's count is one byte

} // namespace

bool InsSysFile::Header::Read(platform::ByteReader& in)
{
    return in.FixedText(kSignatureField, signature) && in.U16LE(seriesCount) && in.U16LE(typeCount) &&
           in.Skip(kHeaderReserved);
}

void InsSysFile::Header::Write(platform::ByteWriter& out) const
{
    out.FixedText(kSignatureField, signature);
    out.U16LE(seriesCount);
    out.U16LE(typeCount);
    out.Fill(kHeaderReserved, 0);
}

bool InsSysFile::SeriesHead::Read(platform::ByteReader& in)
{
    // 4 + 12 + 256 + 32 + 4 * 2 + 8 = 320 bytes, the kSize that BlockSize counts for a head.
    return in.U32LE(size) && in.Skip(kBlockSizeReserved) && in.FixedText(kDescriptionField, description) &&
           in.FixedText(kSeriesNameField, name) && in.U16LE(code) && in.U16LE(elemCount) &&
           in.U16LE(kindCount) && in.U16LE(insCount) && in.Skip(kSeriesHeadReserved);
}

void InsSysFile::SeriesHead::Write(platform::ByteWriter& out) const
{
    out.U32LE(size);
    out.Fill(kBlockSizeReserved, 0);
    out.FixedText(kDescriptionField, description);
    out.FixedText(kSeriesNameField, name);
    out.U16LE(code);
    out.U16LE(elemCount);
    out.U16LE(kindCount);
    out.U16LE(insCount);
    out.Fill(kSeriesHeadReserved, 0);
}

bool InsSysFile::ElemRecord::Read(platform::ByteReader& in)
{
    // 5 + 21 + 2 + 1 + 1 + 2 + 4 + 4 + 24 = 64 bytes.
    return in.FixedText(kElemNameField, name) && in.FixedText(kElemName2Field, name2) && in.U16LE(code) &&
           in.U8(width) && in.U8(radix) && in.U16LE(base) && in.I32LE(lowest) && in.I32LE(highest) &&
           in.Skip(kElemReserved);
}

void InsSysFile::ElemRecord::Write(platform::ByteWriter& out) const
{
    out.FixedText(kElemNameField, name);
    out.FixedText(kElemName2Field, name2);
    out.U16LE(code);
    out.U8(width);
    out.U8(radix);
    out.U16LE(base);
    out.I32LE(lowest);
    out.I32LE(highest);
    out.Fill(kElemReserved, 0);
}

bool InsSysFile::OpKindRecord::Read(platform::ByteReader& in)
{
    // The single skipped bytes follow one-byte fields; they put devType at offset 24 and the
    // element codes at offset 28.
    if (!in.FixedText(kKindNameField, name) || !in.U16LE(code) || !in.U8(width) || !in.Skip(1) ||
        !in.U16LE(devType) || !in.U8(elemCount) || !in.Skip(1))
        return false;
    // The file holds all code slots whatever elemCount says. Stopping at elemCount would shift
    // every field behind the codes.
    for (std::uint16_t& c : elemCodes)
        if (!in.U16LE(c))
            return false;
    if (!in.Skip(kKindCodesReserved))
        return false;
    // The file stores the limits as lowest/highest pairs per element, while the struct keeps two
    // separate arrays.
    for (std::size_t e = 0; e < inssys::kMaxOpElems; ++e)
        if (!in.I32LE(lowest[e]) || !in.I32LE(highest[e]))
            return false;
    return in.Skip(kKindReserved);
}

void InsSysFile::OpKindRecord::Write(platform::ByteWriter& out) const
{
    out.FixedText(kKindNameField, name);
    out.U16LE(code);
    out.U8(width);
    out.Fill(1, 0);
    out.U16LE(devType);
    out.U8(elemCount);
    out.Fill(1, 0);
    for (std::uint16_t c : elemCodes)
        out.U16LE(c);
    out.Fill(kKindCodesReserved, 0);
    for (std::size_t e = 0; e < inssys::kMaxOpElems; ++e) {
        out.I32LE(lowest[e]);
        out.I32LE(highest[e]);
    }
    out.Fill(kKindReserved, 0);
}

// Default of opKindCodes. A zero-filled table would read as lists of kind code 0, because only
// kNone ends a list.
InsSysFile::InsRecord::OpKindCodes InsSysFile::InsRecord::EmptyOpKindCodes()
{
    OpKindCodes codes;
    for (auto& position : codes)
        position.fill(kNone);
    return codes;
}

bool InsSysFile::InsRecord::Read(platform::ByteReader& in)
{
    if (!in.FixedText(kInsNameField, name) || !in.FixedText(kInsDescriptionField, description) ||
        !in.U16LE(code) || !in.U16LE(classCode) || !in.U8(steps) || !in.U8(operandCount))
        return false;
    for (auto& position : opKindCodes)
        for (std::uint16_t& c : position)
            if (!in.U16LE(c))
                return false;
    for (std::uint8_t& f : operandFlags)
        if (!in.U8(f))
            return false;
    return in.Skip(1) && in.U16LE(paramLib) && in.Skip(kInsReserved);
}

void InsSysFile::InsRecord::Write(platform::ByteWriter& out) const
{
    out.FixedText(kInsNameField, name);
    out.FixedText(kInsDescriptionField, description);
    out.U16LE(code);
    out.U16LE(classCode);
    out.U8(steps);
    out.U8(operandCount);
    for (const auto& position : opKindCodes)
        for (std::uint16_t c : position)
            out.U16LE(c);
    for (std::uint8_t f : operandFlags)
        out.U8(f);
    out.Fill(1, 0);
    out.U16LE(paramLib);
    out.Fill(kInsReserved, 0);
}

bool InsSysFile::PlcTypeRecord::Read(platform::ByteReader& in)
{
    return in.FixedText(kPlcNameField, name) && in.U16LE(code) && in.U16LE(series) && in.U16LE(runStop) &&
           in.U8(secondFlag) && in.Skip(kPlcReserved) && in.Bytes(overrideArea);
}

void InsSysFile::PlcTypeRecord::Write(platform::ByteWriter& out) const
{
    out.FixedText(kPlcNameField, name);
    out.U16LE(code);
    out.U16LE(series);
    out.U16LE(runStop);
    out.U8(secondFlag);
    out.Fill(kPlcReserved, 0);
    // Copied as it stands, so the lists have to be packed into the area beforehand.
    out.Bytes(overrideArea);
}

// An area of zeros gives three empty lists. Bytes behind the third list are ignored.
bool InsSysFile::OverrideLists::Read(std::span<const std::uint8_t> area)
{
    platform::ByteReader in(area);
    // The lists are built aside and moved in at the end, so a truncated area leaves the old
    // contents in place.
    OverrideLists lists;
    std::uint8_t count = 0;
    if (!in.U8(count))
        return false;
    // A one-byte count asks for 255 entries at most. If the area is shorter than that, the reads
    // below fail.
    lists.elems.resize(count);
    for (ElemOverride& o : lists.elems) {
        std::uint16_t highest = 0;
        if (!in.U8(o.code) || !in.U16LE(highest))
            return false;
        // The two bytes are taken as a signed number: 0xFFFF becomes -1, the mark for a dropped
        // element.
        o.highest = static_cast<std::int16_t>(highest);
    }
    if (!in.U8(count))
        return false;
    lists.excluded.resize(count);
    for (std::uint16_t& code : lists.excluded)
        if (!in.U16LE(code))
            return false;
    if (!in.U8(count))
        return false;
    lists.remap.resize(count);
    for (RemapPair& p : lists.remap)
        if (!in.U16LE(p.storedCode) || !in.U16LE(p.databaseCode))
            return false;
    *this = std::move(lists);
    return true;
}

std::size_t InsSysFile::OverrideLists::Size() const
{
    // Three count bytes, then 3 bytes per element override, 2 per excluded code and 4 per remap
    // pair: 2, 3 and 1 entries take 3 + 6 + 6 + 4 = 19.
    return 3 + 3 * elems.size() + 2 * excluded.size() + 4 * remap.size();
}

bool InsSysFile::OverrideLists::Write(std::array<std::uint8_t, inssys::kOverrideAreaSize>& area) const
{
    // Checked before anything is written: the cast to one byte would cut a larger count, and too
    // many bytes would make the fill length below wrap around.
    if (elems.size() > kMaxListEntries || excluded.size() > kMaxListEntries ||
        remap.size() > kMaxListEntries || Size() > area.size())
        return false;
    std::vector<std::uint8_t> bytes;
    platform::ByteWriter out(bytes);
    out.U8(static_cast<std::uint8_t>(elems.size()));
    for (const ElemOverride& o : elems) {
        out.U8(o.code);
        out.U16LE(static_cast<std::uint16_t>(o.highest));
    }
    out.U8(static_cast<std::uint8_t>(excluded.size()));
    for (std::uint16_t code : excluded)
        out.U16LE(code);
    out.U8(static_cast<std::uint8_t>(remap.size()));
    for (const RemapPair& p : remap) {
        out.U16LE(p.storedCode);
        out.U16LE(p.databaseCode);
    }
    // Pads to exactly the area's length, so the copy replaces every old byte.
    out.Fill(area.size() - bytes.size(), 0);
    std::copy(bytes.begin(), bytes.end(), area.begin());
    return true;
}

std::size_t InsSysFile::BlockSize(std::size_t elemCount, std::size_t kindCount, std::size_t insCount)
{
    // 2 elements, 3 kinds and 10 instructions make 320 + 128 + 384 + 7200 = 8032 bytes.
    return SeriesHead::kSize + ElemRecord::kSize * elemCount + OpKindRecord::kSize * kindCount +
           InsRecord::kSize * insCount;
}

} // namespace model
