// Lookup tables of the instruction-system database, built once after every
// load: opening a project decodes up to 16000 records and formats their
// operands, and each of them would otherwise scan the tables and compare
// element names.

#include "model/InsSys.h"

#include <algorithm>

namespace model {

using namespace inssys;

// The order of the steps matters: the operand-kind name ids are taken from elemNameIds_, the
// constant names from opKindNameIds_, and the address ranges leave out constants through
// IsConstNamed, which needs the results of both.
void InsSys::BuildLookupTables()
{
    codePage_.fill(kNone);
    insByCode_.clear();
    for (const InsDef& def : ins_) {
        std::uint16_t& page = codePage_[def.code >> 8];
        if (page == kNone) {
            // Pages are handed out only for high bytes in use. With codes 0x0010, 0x0011 and
            // 0x1234, high byte 0x00 gets page 0 and 0x12 gets page 1, so 0x1234 is found at
            // insByCode_[1][0x34].
            page = static_cast<std::uint16_t>(insByCode_.size());
            insByCode_.emplace_back().fill(kNone);
        }
    }
    // Walking backwards leaves the first definition of each code.
    for (std::size_t n = ins_.size(); n-- > 0;) {
        insByCode_[codePage_[ins_[n].code >> 8]][ins_[n].code & 0xFF] = static_cast<std::uint16_t>(n);
    }

    elemNameIds_.assign(elems_.size(), kNoneByte);
    for (std::size_t e = 0; e < elems_.size(); ++e) {
        // An element without a name names nothing (and is no constant).
        if (!elems_[e].name.empty()) {
            // The id is the index of the first element with this name. Elements that share a name
            // therefore share an id, and names can be compared as single bytes.
            elemNameIds_[e] = static_cast<std::uint8_t>(FindElemByName(elems_[e].name));
        }
    }
    opKindNameIds_.assign(opKinds_.size(), {});
    for (std::size_t k = 0; k < opKinds_.size(); ++k) {
        opKindNameIds_[k].fill(kNoneByte);
        for (std::size_t e = 0; e < opKinds_[k].elemCount && e < kMaxOpElems; ++e) {
            opKindNameIds_[k][e] = GetElemNameId(opKinds_[k].elems[e]);
        }
    }
    const auto firstElemName = [this](std::uint16_t kind) {
        return kind == kNone ? kNoneByte : GetOpKindElemNameId(kind, 0);
    };
    decConstName_ = firstElemName(GetDecConstOpKind());
    hexConstName_ = firstElemName(GetHexConstOpKind());
    indexHighName_ = firstElemName(GetIndexHighOpKind());
    indexLowName_ = firstElemName(GetIndexLowOpKind());

    bitRanges_.clear();
    wordRanges_.clear();
    for (std::size_t i = 0; i < elems_.size(); ++i) {
        const auto e = static_cast<std::uint16_t>(i);
        const ElemType& el = elems_[i];
        if (IsConstNamed(e)) {
            continue;
        }
        // Taken in 64 bits, since the distance between two 32-bit limits can overflow 32.
        const std::int64_t span = static_cast<std::int64_t>(el.highest) - el.lowest;
        AddressRange range;
        range.elem = e;
        range.lowest = el.lowest;
        if (el.width == Width::kBit) {
            // base counts bytes, bit ranges count bits: base 16 with numbers 0 to 7 covers 128 to
            // 135.
            range.low = 8 * static_cast<std::int64_t>(el.base);
            range.high = range.low + span;
            bitRanges_.push_back(range);
            continue;
        }
        // Also the divisor in FindWordDevice. For words, base 4096 with numbers 0 to 9 covers 4096
        // to 4115.
        range.size = el.width == Width::kWord ? 2 : el.width == Width::kDWord ? 4 : 1;
        range.low = el.base;
        range.high = (el.width == Width::kByte || el.width == Width::kWord)
                         ? range.low + (span + 1) * range.size - 1
                         : range.low + 4 * span + 3;
        wordRanges_.push_back(range);
    }
}

std::uint16_t InsSys::FindElemByName(std::string_view name) const
{
    for (std::size_t e = 0; e < elems_.size(); ++e) {
        if (elems_[e].name == name) {
            return static_cast<std::uint16_t>(e);
        }
    }
    return kNone;
}

std::uint8_t InsSys::GetElemNameId(std::uint16_t e) const
{
    return e < elemNameIds_.size() ? elemNameIds_[e] : kNoneByte;
}

std::uint8_t InsSys::GetOpKindElemNameId(std::uint16_t k, std::uint8_t e) const
{
    // Slots behind the kind's elemCount were filled with kNoneByte, so they name nothing either.
    return k < opKindNameIds_.size() && e < kMaxOpElems ? opKindNameIds_[k][e] : kNoneByte;
}

bool InsSys::IsConstNamed(std::uint16_t e) const
{
    if (e >= elems_.size() || elems_[e].name.empty()) {
        return false;
    }
    const std::uint8_t id = GetElemNameId(e);
    // A constant kind the database lacks leaves its name at kNoneByte; the first test keeps that
    // from matching.
    return id != kNoneByte && (id == decConstName_ || id == hexConstName_);
}

// Here address counts bits. Ranges are tried in element order and the first hit wins; number is
// set only on a hit.
std::uint16_t InsSys::FindBitDevice(std::uint16_t address, std::int32_t& number) const
{
    for (const AddressRange& range : bitRanges_) {
        if (address >= range.low && address <= range.high) {
            number = static_cast<std::int32_t>(address - range.low + range.lowest);
            return range.elem;
        }
    }
    return kNone;
}

std::uint16_t InsSys::FindWordDevice(std::uint16_t address, std::int32_t& number) const
{
    for (const AddressRange& range : wordRanges_) {
        if (address >= range.low && address <= range.high) {
            // Any byte of a device leads to its number: in a word range from 4096 that starts at
            // number 0, address 4099 gives 3 / 2 = 1.
            number = static_cast<std::int32_t>((address - range.low) / range.size + range.lowest);
            return range.elem;
        }
    }
    return kNone;
}

} // namespace model
