/*
 * Loads one instruction series, cut down to one controller type, from a database image and answers
 * queries on its element types, operand kinds and instructions. LoadImage checks the block layout,
 * then fills a fresh object in order of dependence: elements, the kinds built from them, the
 * instructions that take those kinds. Only a complete result replaces the current object, so a
 * failed load keeps the old tables. Links between tables are indexes, with kNone for not found.
 * Element and kind accessors answer a none value or an empty text for a bad index, while
 * instruction accessors throw std::out_of_range.
 */
#include "model/InsSys.h"

#include "model/InsSysFile.h"
#include "platform/ByteReader.h"
#include "platform/GbkText.h"
#include "platform/ProgramFolder.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace model {

using namespace inssys;

namespace {

// Accessors that return a reference hand this out for an unknown index.
const std::string kEmpty;

// A controller type's element override for this code; null when it has none
// (the first override of a code is the one that counts).
const InsSysFile::ElemOverride* FindOverride(const InsSysFile::OverrideLists& lists, std::uint16_t elemCode)
{
    const auto o = std::find_if(lists.elems.begin(), lists.elems.end(),
                                [&](const InsSysFile::ElemOverride& x) { return x.code == elemCode; });
    // The pointer leads into lists and is valid only while that list is unchanged.
    return o != lists.elems.end() ? &*o : nullptr;
}

} // namespace

InsSys::InsSys()
{
    // Before the first load each code page is kNone, so FindInsByCode answers kNone without
    // touching insByCode_.
    slots_.fill(kNone);
    codePage_.fill(kNone);
}

InsSys::~InsSys() = default;

// Only stores the folder; the next Load uses it, and an empty one selects the platform's program
// folder.
void InsSys::SetProgramDir(const std::string& dir)
{
    programDir_ = dir;
}

inssys::LoadResult InsSys::Load(std::uint16_t sysCode, std::uint16_t plcType)
{
    std::string path = programDir_.empty() ? platform::ProgramFolder() : programDir_;
    // An empty path gets no slash, so the file name stays relative instead of pointing at the
    // root.
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path += '/';
    path += "InsSys.tql";
    return LoadFile(path, sysCode, plcType);
}

inssys::LoadResult InsSys::LoadFile(const std::string& path, std::uint16_t sysCode, std::uint16_t plcType)
{
    std::vector<std::uint8_t> data;
    // An unreadable file gives the same result as a damaged one.
    if (!platform::ReadWholeFile(path, data))
        return inssys::LoadResult::kBadFile;
    return LoadImage(data, sysCode, plcType);
}

// Faults in the block layout are reported before a missing series, and a missing series before a
// missing controller type.
inssys::LoadResult InsSys::LoadImage(std::span<const std::uint8_t> file, std::uint16_t sysCode,
                                     std::uint16_t plcType)
{
    platform::ByteReader r(file);
    InsSysFile::Header header;
    if (!header.Read(r) || header.signature != InsSysFile::kSignature)
        return inssys::LoadResult::kBadFile;

    // Every series block is visited: its size must agree with its counts,
    // since the start-up scan moves by the counts. The last block with the
    // requested code wins.
    InsSys next;
    // The final move replaces the whole object, so the folder has to be carried over or a later
    // Load would forget it.
    next.programDir_ = programDir_;
    std::size_t blockStart = InsSysFile::Header::kSize;
    InsSysFile::SeriesHead series;
    std::size_t seriesRecords = 0;
    bool seriesFound = false;
    for (std::size_t s = 0; s < header.seriesCount; ++s) {
        InsSysFile::SeriesHead head;
        if (!r.Seek(blockStart) || !head.Read(r))
            return inssys::LoadResult::kBadFile;
        // The subtraction cannot wrap: the seek and read just succeeded, so blockStart lies within
        // the file.
        if (head.size != InsSysFile::BlockSize(head.elemCount, head.kindCount, head.insCount) ||
            head.size > file.size() - blockStart)
            return inssys::LoadResult::kBadFile;
        if (head.code == sysCode) {
            // The table limits apply to the requested series only; other blocks just need a
            // consistent size.
            if (head.elemCount > kMaxElemTypes || head.kindCount > kMaxOpKinds ||
                head.insCount > kMaxInstructions)
                return inssys::LoadResult::kBadFile;
            series = head;
            // Only the position is kept for now, because the records can be filtered only once the
            // controller type's overrides are known.
            seriesRecords = blockStart + InsSysFile::SeriesHead::kSize;
            seriesFound = true;
        }
        blockStart += head.size;
    }

    // The controller-type records follow the last block; all of them must be
    // there. The type code alone decides: the series field is not compared.
    if (header.typeCount > (file.size() - blockStart) / InsSysFile::PlcTypeRecord::kSize)
        return inssys::LoadResult::kBadFile;
    if (!seriesFound)
        return inssys::LoadResult::kNoSeries;
    InsSysFile::PlcTypeRecord type;
    bool typeFound = false;
    r.Seek(blockStart);
    // The first record with the code wins here, and the loop stops there so that type still holds
    // it afterwards.
    for (std::size_t t = 0; t < header.typeCount && !typeFound; ++t) {
        if (!type.Read(r))
            return inssys::LoadResult::kBadFile;
        typeFound = type.code == plcType;
    }
    if (!typeFound)
        return inssys::LoadResult::kNoPlcType;
    InsSysFile::OverrideLists overrides;
    if (!overrides.Read(type.overrideArea) || overrides.remap.size() > kMaxRemapPairs)
        return inssys::LoadResult::kBadFile;
    next.sysCode_ = series.code;
    next.sysName_ = series.name;
    next.plcType_ = type.code;
    next.plcTypeName_ = type.name;
    // Any nonzero byte becomes 1, so both flags are held as 0 or 1.
    next.runStop_ = type.runStop != 0 ? 1 : 0;
    next.encryptFlag_ = type.secondFlag != 0 ? 1 : 0;
    next.remap_ = overrides.remap;

    // Elements, kinds and instructions lie one after another. Each loop below therefore reads
    // every record, even one it then drops, or the reader would be out of step for the next table.
    r.Seek(seriesRecords);
    next.elems_.clear();
    for (std::size_t i = 0; i < series.elemCount; ++i) {
        InsSysFile::ElemRecord rec;
        if (!rec.Read(r))
            return inssys::LoadResult::kBadFile;
        ElemType el{std::move(rec.name), rec.code, rec.width, rec.radix, rec.base, rec.lowest, rec.highest};
        // Names are held in upper case, and CollectDeviceUsage compares them exactly, so its
        // elemName must be in upper case too.
        platform::GbkMakeUpperAscii(el.name);
        if (const InsSysFile::ElemOverride* o = FindOverride(overrides, el.code)) {
            // A highest number of -1 removes the element type from this controller. Any other
            // value replaces the upper limit: a type of 0 to 1023 with an override of 511 loads as
            // 0 to 511.
            if (o->highest == -1)
                continue;
            el.highest = o->highest;
        }
        // Dropped records close up the table, so an index is a position among the kept types, not
        // in the file, and may differ between controller types. The code is what identifies a type
        // across loads.
        next.elems_.push_back(std::move(el));
    }

    next.opKinds_.clear();
    for (std::size_t i = 0; i < series.kindCount; ++i) {
        InsSysFile::OpKindRecord rec;
        if (!rec.Read(r) || rec.elemCount > kMaxOpElems)
            return inssys::LoadResult::kBadFile;
        OperandKind kind;
        kind.name = std::move(rec.name);
        kind.code = rec.code;
        kind.width = rec.width;
        kind.devType = rec.devType;
        kind.elemCount = rec.elemCount;
        kind.lowest = rec.lowest;
        kind.highest = rec.highest;
        kind.elems.fill(kNone);
        bool complete = true;
        for (std::size_t e = 0; e < kind.elemCount; ++e) {
            // The search must run on next, whose elements were just loaded; this object still
            // holds the previous tables.
            kind.elems[e] = next.FindElemByCode(rec.elemCodes[e]);
            if (kind.elems[e] == kNone)
                complete = false;
        }
        // A kind that uses a removed element type is dropped as a whole, so the elements of each
        // stored kind are valid indexes.
        if (!complete)
            continue;
        kind.elemText = next.BuildOpKindElemText(kind);
        next.opKinds_.push_back(std::move(kind));
    }

    next.ins_.clear();
    for (std::size_t i = 0; i < series.insCount; ++i) {
        InsSysFile::InsRecord rec;
        if (!rec.Read(r) || rec.operandCount > kMaxOperands)
            return inssys::LoadResult::kBadFile;
        // Instructions on the controller type's exclusion list are left out, which again shifts
        // the indexes of those that follow.
        if (std::find(overrides.excluded.begin(), overrides.excluded.end(), rec.code) !=
            overrides.excluded.end())
            continue;
        InsDef def;
        def.name = std::move(rec.name);
        def.description = std::move(rec.description);
        def.code = rec.code;
        def.classCode = rec.classCode;
        def.steps = rec.steps;
        def.operandCount = rec.operandCount;
        def.operandFlags = rec.operandFlags;
        def.paramLib = rec.paramLib;
        platform::GbkMakeUpperAscii(def.name);
        for (std::size_t p = 0; p < kMaxOperands; ++p) {
            def.opKinds[p].fill(kNone);
            // The list ends at the first kNone code or when it is full. A code whose kind was
            // dropped still takes its place and counts: codes 3, 7, kNone with kind 7 dropped give
            // the index of 3, then kNone, and a count of 2. Readers of the counted range must
            // therefore expect kNone entries.
            std::size_t a = 0;
            for (; a < kMaxAlternatives && rec.opKindCodes[p][a] != kNone; ++a)
                def.opKinds[p][a] = next.FindOpKindByCode(rec.opKindCodes[p][a]);
            def.altCounts[p] = static_cast<std::uint8_t>(a);
        }
        // Needs the class code, which was set above.
        DeriveLadderAttrs(def);
        next.ins_.push_back(std::move(def));
    }

    // Has to follow the loops, since the slots hold indexes into the finished kind table. Nothing
    // in the current object has changed up to this point.
    next.FillStandardSlots();
    next.BuildLookupTables();
    *this = std::move(next);
    return inssys::LoadResult::kLoaded;
}

// Gives fixed slot numbers to common one-element kinds, so that callers need not search. Slots 0
// to 3 are the constants, looked up by width too, because a search by type alone would find the
// same kind for word and double word. A kind the series lacks leaves kNone in its slot.
void InsSys::FillStandardSlots()
{
    slots_[0] = FindOpKindByTypeWidth(DevType::kDecConst, 1, Width::kWord);
    slots_[1] = FindOpKindByTypeWidth(DevType::kHexConst, 1, Width::kWord);
    slots_[2] = FindOpKindByTypeWidth(DevType::kDecConst, 1, Width::kDWord);
    slots_[3] = FindOpKindByTypeWidth(DevType::kHexConst, 1, Width::kDWord);
    // The position sets the slot, not the type number: type 2 goes to slot 4, type 15 to slot 9
    // and type 24 to slot 22. Reordering the list would change what each slot means.
    static constexpr std::uint16_t kSlotTypes[] = {2,  3,  4,  5,  6,  15, 16, 7,  8, 17,
                                                   18, 19, 12, 13, 14, 9,  10, 11, 24};
    // Keeps the loop below within slots_ when the list or the slot count changes.
    static_assert(std::size(kSlotTypes) + 4 == kStandardSlotCount);
    for (std::size_t i = 0; i < std::size(kSlotTypes); ++i)
        slots_[4 + i] = FindOpKindByType(kSlotTypes[i], 1);
}

// Looks the code up in two steps: the high byte picks a page, the low byte the entry in it. Code
// 0x1234 reads codePage_[0x12] and then entry 0x34 of that page.
std::uint16_t InsSys::FindInsByCode(std::uint16_t code) const
{
    const std::uint16_t page = codePage_[code >> 8];
    return page == kNone ? kNone : insByCode_[page][code & 0xFF];
}

// Several instructions can share a class; the first in table order is returned.
std::uint16_t InsSys::FindInsByClass(std::uint16_t classCode) const
{
    for (std::size_t i = 0; i < ins_.size(); ++i)
        if (ins_[i].classCode == classCode)
            return static_cast<std::uint16_t>(i);
    return kNone;
}

// Searches the table itself, so it already works during LoadImage, before the lookup tables are
// built.
std::uint16_t InsSys::FindOpKindByCode(std::uint16_t code) const
{
    for (std::size_t i = 0; i < opKinds_.size(); ++i)
        if (opKinds_[i].code == code)
            return static_cast<std::uint16_t>(i);
    return kNone;
}

std::uint16_t InsSys::FindElemByCode(std::uint16_t code) const
{
    for (std::size_t i = 0; i < elems_.size(); ++i)
        if (elems_[i].code == code)
            return static_cast<std::uint16_t>(i);
    return kNone;
}

// The element count tells a plain device from a compound kind with the same device type, such as
// one with a digit count in front.
std::uint16_t InsSys::FindOpKindByType(std::uint16_t devType, std::uint8_t elemCount) const
{
    for (std::size_t i = 0; i < opKinds_.size(); ++i)
        if (opKinds_[i].devType == devType && opKinds_[i].elemCount == elemCount)
            return static_cast<std::uint16_t>(i);
    return kNone;
}

std::uint16_t InsSys::FindOpKindByTypeWidth(std::uint16_t devType, std::uint8_t elemCount,
                                            std::uint8_t width) const
{
    for (std::size_t i = 0; i < opKinds_.size(); ++i)
        if (opKinds_[i].devType == devType && opKinds_[i].elemCount == elemCount &&
            opKinds_[i].width == width)
            return static_cast<std::uint16_t>(i);
    return kNone;
}

// Translates a stored instruction code into the database's code. The first matching pair decides
// and its result is not mapped again; a code without a pair is returned unchanged.
std::uint16_t InsSys::RemapCode(std::uint16_t code) const
{
    for (const auto& p : remap_)
        if (p.storedCode == code)
            return p.databaseCode;
    return code;
}

// Turns a device number into an address by scaling it with the element width. Number 20 adds 2 for
// bits, 20 for bytes, 40 for words and 80 for double words. For bits the result is the byte that
// holds the device; the position within it, here 20 % 8 = 4, is left to the caller.
std::uint16_t InsSys::GetDeviceAddress(std::uint16_t elemIndex, std::uint16_t number) const
{
    if (elemIndex >= elems_.size())
        return kNone;
    const ElemType& el = elems_[elemIndex];
    unsigned offset = 0;
    switch (el.width) {
    case Width::kBit:
        offset = number / 8u;
        break;
    case Width::kByte:
        offset = number;
        break;
    case Width::kWord:
        offset = 2u * number;
        break;
    case Width::kDWord:
        offset = 4u * number;
        break;
    default:
        break;
    }
    // Only the low 16 bits of the sum are kept.
    return static_cast<std::uint16_t>(el.base + offset);
}

std::uint8_t InsSys::GetRadix(std::uint8_t radixKind)
{
    switch (radixKind) {
    case Radix::kBinary:
        return 2;
    case Radix::kOctal:
        return 8;
    case Radix::kDecimal:
        return 10;
    case Radix::kHex:
        return 16;
    // Zero marks an unknown kind, so check the result before dividing by it.
    default:
        return 0;
    }
}

// Works out how an instruction is drawn and connected in the ladder from its class code alone. The
// attributes are not part of the file record, so a new class needs a case here.
void InsSys::DeriveLadderAttrs(InsDef& def)
{
    struct Attrs {
        std::uint8_t kind, width, side, valid, conn;
    };
    static constexpr std::uint8_t kContactKinds[4] = {LadderKind::kContact, LadderKind::kBreakContact,
                                                      LadderKind::kRisingContact,
                                                      LadderKind::kFallingContact};
    constexpr Attrs box8{LadderKind::kBox, LadderWidth::kOutput, LadderSide::kMnemonicCell, 1,
                         ConnKind::kOutput};
    // Differs from box8 only in the connection kind.
    constexpr Attrs box16{LadderKind::kBox, LadderWidth::kOutput, LadderSide::kMnemonicCell, 1,
                          ConnKind::kBusOutput};
    constexpr Attrs none{LadderKind::kNone, LadderWidth::kNone, LadderSide::kOperandsOnly, 1,
                         ConnKind::kNone};
    // Labels are the one group with valid set to 0.
    constexpr Attrs label{LadderKind::kLabel, LadderWidth::kLabel, LadderSide::kOperandsOnly, 0,
                          ConnKind::kLabel};

    const std::uint16_t c = def.classCode;
    Attrs a{};
    // Codes 0 to 11 form a grid of three connections by four contact kinds. Class 6 gives 6 % 4 =
    // 2, a rising contact, and 6 / 4 = 1, a series connection.
    if (c <= 11) {
        static constexpr std::uint8_t kConn[3] = {ConnKind::kLoad, ConnKind::kSeries, ConnKind::kParallel};
        a = {kContactKinds[c % 4], LadderWidth::kContactSide, LadderSide::kOperandsOnly, 1, kConn[c / 4]};
    } else if (c >= InsClass::kCompareLoad && c <= InsClass::kCompareOr) {
        // The three compare classes must stay consecutive, in the order load, series, parallel,
        // since the difference from kCompareLoad is the index.
        static constexpr std::uint8_t kConn[3] = {ConnKind::kLoad, ConnKind::kSeries, ConnKind::kParallel};
        a = {LadderKind::kBox, LadderWidth::kContactSide, LadderSide::kCompareBox, 1,
             kConn[c - InsClass::kCompareLoad]};
    } else {
        switch (c) {
        case InsClass::kAndBlock:
        case InsClass::kOrBlock:
        case InsClass::kStackPush:
        case InsClass::kStackRead:
        case InsClass::kStackPop:
        case InsClass::kNop:
            a = none;
            break;
        case InsClass::kCoil:
            a = {LadderKind::kCoil, LadderWidth::kOutput, LadderSide::kOperandsOnly, 1, ConnKind::kOutput};
            break;
        case InsClass::kBox15:
        case InsClass::kBox16:
        case InsClass::kBox17:
        case InsClass::kBox18:
        case InsClass::kMasterControl:
        case InsClass::kCall:
        case InsClass::kJump:
        case InsClass::kBox44:
        case InsClass::kGeneric:
            a = box8;
            break;
        case InsClass::kMasterControlReset:
        case InsClass::kEnd:
        case InsClass::kStepStart:
        case InsClass::kStepEnd:
        case InsClass::kMainEnd:
        case InsClass::kSubReturn:
        case InsClass::kInterruptReturn:
        case InsClass::kBox36:
        case InsClass::kBox37:
        case InsClass::kLoopStart:
        case InsClass::kLoopEnd:
        case InsClass::kBox43:
        case InsClass::kBox45:
            a = box16;
            break;
        case InsClass::kInvert:
            a = {LadderKind::kInvert, LadderWidth::kContactSide, LadderSide::kMnemonicCell, 1,
                 ConnKind::kSeries};
            break;
        case InsClass::kPointerLabel:
        case InsClass::kInterruptLabel:
            a = label;
            break;
        default:
            return; // a class of no known role: the attributes stay as they are
        }
    }
    def.ladderKind = a.kind;
    def.ladderWidth = a.width;
    def.side = a.side;
    def.valid = a.valid;
    def.connKind = a.conn;
}

// Joins the element names in order, so elements named K, Y and Z give "KYZ". One unknown element
// empties the whole text.
std::string InsSys::BuildOpKindElemText(const OperandKind& kind) const
{
    std::string text;
    for (std::size_t e = 0; e < kind.elemCount && e < kMaxOpElems; ++e) {
        if (kind.elems[e] >= elems_.size())
            return {};
        text += elems_[kind.elems[e]].name;
    }
    return text;
}

// ---- Accessors -------------------------------------------------------------

const ElemType* InsSys::GetElemType(std::uint16_t i) const
{
    return i < elems_.size() ? &elems_[i] : nullptr;
}

const OperandKind* InsSys::GetOperandKind(std::uint16_t k) const
{
    return k < opKinds_.size() ? &opKinds_[k] : nullptr;
}

const InsDef* InsSys::GetInsDef(std::uint16_t n) const
{
    return n < ins_.size() ? &ins_[n] : nullptr;
}

const std::string& InsSys::GetElemName(std::uint16_t i) const
{
    const ElemType* el = GetElemType(i);
    return el ? el->name : kEmpty;
}

std::uint16_t InsSys::GetElemCode(std::uint16_t i) const
{
    const ElemType* el = GetElemType(i);
    return el ? el->code : kNone;
}

std::uint8_t InsSys::GetElemWidth(std::uint16_t i) const
{
    const ElemType* el = GetElemType(i);
    return el ? el->width : kNoneByte;
}

std::uint8_t InsSys::GetElemRadix(std::uint16_t i) const
{
    const ElemType* el = GetElemType(i);
    return el ? el->radix : kNoneByte;
}

std::uint16_t InsSys::GetElemBase(std::uint16_t i) const
{
    const ElemType* el = GetElemType(i);
    return el ? el->base : kNone;
}

// For an unknown index kNone is returned as a 32-bit number that is not negative, so its sign does
// not give it away; check the index first where that matters.
std::int32_t InsSys::GetElemMin(std::uint16_t i) const
{
    const ElemType* el = GetElemType(i);
    return el ? el->lowest : kNone;
}

std::int32_t InsSys::GetElemMax(std::uint16_t i) const
{
    const ElemType* el = GetElemType(i);
    return el ? el->highest : kNone;
}

const std::string& InsSys::GetOpKindElemText(std::uint16_t k) const
{
    const OperandKind* kind = GetOperandKind(k);
    return kind ? kind->elemText : kEmpty;
}

const std::string& InsSys::GetOpKindName(std::uint16_t k) const
{
    const OperandKind* kind = GetOperandKind(k);
    return kind ? kind->name : kEmpty;
}

std::uint16_t InsSys::GetOpKindCode(std::uint16_t k) const
{
    const OperandKind* kind = GetOperandKind(k);
    return kind ? kind->code : kNone;
}

std::uint8_t InsSys::GetOpKindWidth(std::uint16_t k) const
{
    const OperandKind* kind = GetOperandKind(k);
    return kind ? kind->width : kNoneByte;
}

std::uint16_t InsSys::GetOpKindDevType(std::uint16_t k) const
{
    const OperandKind* kind = GetOperandKind(k);
    return kind ? kind->devType : kNone;
}

// An unknown kind answers kNoneByte, not 0. A loop bounded by this count alone still runs, with
// GetOpKindElem giving kNone each time.
std::uint8_t InsSys::GetOpKindElemCount(std::uint16_t k) const
{
    const OperandKind* kind = GetOperandKind(k);
    return kind ? kind->elemCount : kNoneByte;
}

std::uint16_t InsSys::GetOpKindElem(std::uint16_t k, std::uint8_t e) const
{
    const OperandKind* kind = GetOperandKind(k);
    return kind && e < kind->elemCount && e < kMaxOpElems ? kind->elems[e] : kNone;
}

// These limits belong to the kind and come straight from its record. A controller type's override
// changes only the element type's highest number, so the two can differ.
std::int32_t InsSys::GetOpKindMin(std::uint16_t k, std::uint8_t e) const
{
    const OperandKind* kind = GetOperandKind(k);
    return kind && e < kind->elemCount && e < kMaxOpElems ? kind->lowest[e] : kNone;
}

std::int32_t InsSys::GetOpKindMax(std::uint16_t k, std::uint8_t e) const
{
    const OperandKind* kind = GetOperandKind(k);
    return kind && e < kind->elemCount && e < kMaxOpElems ? kind->highest[e] : kNone;
}

namespace {

// Guards the fixed arrays of InsDef, which an index from outside could otherwise overrun.
void CheckPosition(std::uint8_t p)
{
    if (p >= kMaxOperands) {
        throw std::out_of_range("operand position beyond the instruction's five");
    }
}

} // namespace

// The instruction accessors all go through this check. Unlike the element and kind accessors they
// have no none value to return, so a kNone from a failed search must be caught by the caller
// before it is passed on.
const InsDef& InsSys::InsAt(std::uint16_t n) const
{
    if (n >= ins_.size()) {
        throw std::out_of_range("instruction index beyond the table");
    }
    return ins_[n];
}

const std::string& InsSys::GetInsName(std::uint16_t n) const
{
    return InsAt(n).name;
}

const std::string& InsSys::GetInsText2(std::uint16_t n) const
{
    return InsAt(n).description;
}

std::uint16_t InsSys::GetInsDefCode(std::uint16_t n) const
{
    return InsAt(n).code;
}

std::uint16_t InsSys::GetInsClass(std::uint16_t n) const
{
    return InsAt(n).classCode;
}

std::uint8_t InsSys::GetInsSteps(std::uint16_t n) const
{
    return InsAt(n).steps;
}

std::uint8_t InsSys::GetInsOperandCount(std::uint16_t n) const
{
    return InsAt(n).operandCount;
}

// Counts the listed alternatives, including those whose kind this controller type lacks.
std::uint8_t InsSys::GetInsOpKindCount(std::uint16_t n, std::uint8_t p) const
{
    CheckPosition(p);
    return InsAt(n).altCounts[p];
}

std::uint16_t InsSys::GetInsOpKind(std::uint16_t n, std::uint8_t p, std::uint8_t a) const
{
    CheckPosition(p);
    if (a >= kMaxAlternatives) {
        throw std::out_of_range("operand-kind alternative beyond the 64 of a position");
    }
    // Places past the count hold kNone, as the array is filled with it before loading.
    return InsAt(n).opKinds[p][a];
}

std::uint8_t InsSys::GetInsOperandFlag(std::uint16_t n, std::uint8_t p) const
{
    CheckPosition(p);
    return InsAt(n).operandFlags[p];
}

std::uint16_t InsSys::GetInsParamLib(std::uint16_t n) const
{
    return InsAt(n).paramLib;
}

// This and the four accessors below return what DeriveLadderAttrs set during the load.
std::uint8_t InsSys::GetInsElemKind(std::uint16_t n) const
{
    return InsAt(n).ladderKind;
}

std::uint8_t InsSys::GetInsElemWidth(std::uint16_t n) const
{
    return InsAt(n).ladderWidth;
}

std::uint8_t InsSys::GetInsSide(std::uint16_t n) const
{
    return InsAt(n).side;
}

std::uint8_t InsSys::GetInsValid(std::uint16_t n) const
{
    return InsAt(n).valid;
}

std::uint8_t InsSys::GetInsConnKind(std::uint16_t n) const
{
    return InsAt(n).connKind;
}

// Reads the element types of a series without choosing a controller type. No overrides are applied
// and the names keep the file's spelling, so the result can differ from the table LoadImage
// builds. The first block with the code is taken, where LoadImage takes the last.
inssys::LoadResult InsSys::ReadSeriesElemTypes(std::span<const std::uint8_t> file, std::uint16_t sysCode,
                                               std::vector<ElemType>& out)
{
    platform::ByteReader r(file);
    InsSysFile::Header header;
    if (!header.Read(r) || header.signature != InsSysFile::kSignature)
        return inssys::LoadResult::kBadFile;
    std::size_t blockStart = InsSysFile::Header::kSize;
    for (unsigned s = 0; s < header.seriesCount; ++s) {
        InsSysFile::SeriesHead head;
        // Blocks are skipped by their stated size, which must at least cover the head and stay
        // within the file. The counts are not compared with it here.
        if (!r.Seek(blockStart) || !head.Read(r) || head.size < InsSysFile::SeriesHead::kSize ||
            head.size > file.size() - blockStart)
            return inssys::LoadResult::kBadFile;
        if (head.code != sysCode) {
            blockStart += head.size;
            continue;
        }
        // The records must fit inside the block, or the reads below would run on into the next
        // one.
        if (InsSysFile::SeriesHead::kSize + InsSysFile::ElemRecord::kSize * std::size_t{head.elemCount} >
            head.size)
            return inssys::LoadResult::kBadFile;
        // Filled locally first, so out is changed only when the result is kLoaded.
        std::vector<ElemType> elems(head.elemCount);
        for (ElemType& el : elems) {
            InsSysFile::ElemRecord rec;
            if (!rec.Read(r))
                return inssys::LoadResult::kBadFile;
            el = ElemType{std::move(rec.name), rec.code,   rec.width, rec.radix, rec.base,
                          rec.lowest,          rec.highest};
        }
        out = std::move(elems);
        return inssys::LoadResult::kLoaded;
    }
    return inssys::LoadResult::kNoSeries;
}

} // namespace model
