#include "model/InsSys.h"

#include "platform/ByteReader.h"
#include "platform/GbkText.h"
#include "platform/ProgramFolder.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace model {

using namespace inssys;

namespace {

const std::string kEmpty;

struct ElemOverride {
    std::uint8_t code;
    std::int16_t highest;
};

// The controller type's settings as read from its record.
struct PlcTypeSettings {
    std::string name;
    std::uint16_t code = 0;
    int runStop = 0;
    int encryptFlag = 0;
    std::vector<ElemOverride> elemOverrides;
    std::vector<std::uint16_t> excluded;
    std::vector<RemapPair> remap;
};

// Reads the three override lists of a controller-type record. False when the
// lists do not fit the 256-byte area or the remap list is longer than 32.
bool ReadOverrideArea(std::span<const std::uint8_t> area, PlcTypeSettings& out)
{
    platform::ByteReader r(area);
    std::uint8_t count = 0;
    if (!r.U8(count))
        return false;
    for (unsigned i = 0; i < count; ++i) {
        ElemOverride o{};
        std::uint16_t highest = 0;
        if (!r.U8(o.code) || !r.U16LE(highest))
            return false;
        o.highest = static_cast<std::int16_t>(highest);
        out.elemOverrides.push_back(o);
    }
    if (!r.U8(count))
        return false;
    for (unsigned i = 0; i < count; ++i) {
        std::uint16_t code = 0;
        if (!r.U16LE(code))
            return false;
        out.excluded.push_back(code);
    }
    if (!r.U8(count) || count > kMaxRemapPairs)
        return false;
    for (unsigned i = 0; i < count; ++i) {
        RemapPair p;
        if (!r.U16LE(p.storedCode) || !r.U16LE(p.databaseCode))
            return false;
        out.remap.push_back(p);
    }
    return true;
}

bool ReadPlcTypeRecord(platform::ByteReader& r, PlcTypeSettings& out, bool withOverrides)
{
    std::uint16_t series = 0;
    std::uint16_t runStop = 0;
    std::uint8_t second = 0;
    if (!r.FixedText(60, out.name) || !r.U16LE(out.code) || !r.U16LE(series) || !r.U16LE(runStop) ||
        !r.U8(second) || !r.Skip(9))
        return false;
    if (r.Remaining() < kOverrideAreaSize)
        return false;
    const auto area = r.Rest().first(kOverrideAreaSize);
    r.Skip(kOverrideAreaSize);
    out.runStop = runStop != 0 ? 1 : 0;
    out.encryptFlag = second != 0 ? 1 : 0;
    return !withOverrides || ReadOverrideArea(area, out);
}

} // namespace

InsSys::InsSys()
{
    slots_.fill(kNone);
}

InsSys::~InsSys() = default;

void InsSys::SetProgramDir(const std::string& dir)
{
    programDir_ = dir;
}

int InsSys::Load(std::uint16_t sysCode, std::uint16_t plcType)
{
    std::string path = programDir_.empty() ? platform::ProgramFolder() : programDir_;
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path += '/';
    path += "InsSys.tql";
    return LoadFile(path, sysCode, plcType);
}

int InsSys::LoadFile(const std::string& path, std::uint16_t sysCode, std::uint16_t plcType)
{
    std::vector<std::uint8_t> data;
    if (!platform::ReadWholeFile(path, data))
        return 1;
    return LoadImage(data, sysCode, plcType);
}

int InsSys::LoadImage(std::span<const std::uint8_t> file, std::uint16_t sysCode, std::uint16_t plcType)
{
    platform::ByteReader r(file);
    std::string signature;
    std::uint16_t seriesCount = 0;
    std::uint16_t typeCount = 0;
    if (!r.FixedText(16, signature) || signature != kSignature)
        return 1;
    if (!r.U16LE(seriesCount) || !r.U16LE(typeCount) || !r.Skip(12))
        return 1;

    // Every series block is visited: its size must agree with its counts,
    // since the start-up scan moves by the counts. The last block with the
    // requested code wins.
    InsSys next;
    next.programDir_ = programDir_;
    std::size_t blockStart = kHeaderSize;
    std::size_t dataOffset = 0;
    bool seriesFound = false;
    for (unsigned s = 0; s < seriesCount; ++s) {
        std::uint32_t size = 0;
        std::string name;
        std::uint16_t code = 0;
        std::uint16_t e = 0, k = 0, n = 0;
        if (!r.Seek(blockStart) || !r.U32LE(size) || !r.Skip(12 + 256) || !r.FixedText(32, name) ||
            !r.U16LE(code) || !r.U16LE(e) || !r.U16LE(k) || !r.U16LE(n))
            return 1;
        const std::size_t expected =
            kSeriesHeadSize + kElemRecordSize * e + kOpKindRecordSize * k + kInsRecordSize * n;
        if (size != expected || size > file.size() - blockStart)
            return 1;
        if (code == sysCode) {
            if (e > kMaxElemTypes || k > kMaxOpKinds || n > kMaxInstructions)
                return 1;
            dataOffset = blockStart + 306;
            next.sysCode_ = code;
            next.sysName_ = name;
            seriesFound = true;
        }
        blockStart += size;
    }

    // The controller-type records follow the last block; all of them must be
    // there. The type code alone decides: the series field is not compared.
    if (typeCount > (file.size() - blockStart) / kPlcTypeRecordSize)
        return 1;
    if (!seriesFound)
        return 2;
    PlcTypeSettings type;
    bool typeFound = false;
    r.Seek(blockStart);
    for (unsigned t = 0; t < typeCount && !typeFound; ++t) {
        PlcTypeSettings candidate;
        const std::size_t recordStart = r.Position();
        if (!ReadPlcTypeRecord(r, candidate, false))
            return 1;
        if (candidate.code == plcType) {
            r.Seek(recordStart);
            if (!ReadPlcTypeRecord(r, type, true))
                return 1;
            typeFound = true;
        }
    }
    if (!typeFound)
        return 3;
    next.plcType_ = type.code;
    next.plcTypeName_ = type.name;
    next.runStop_ = type.runStop;
    next.encryptFlag_ = type.encryptFlag;
    next.remap_ = type.remap;

    std::uint16_t elemCount = 0, kindCount = 0, insCount = 0;
    if (!r.Seek(dataOffset) || !r.U16LE(elemCount) || !r.U16LE(kindCount) || !r.U16LE(insCount) || !r.Skip(8))
        return 1;

    next.elems_.clear();
    for (unsigned i = 0; i < elemCount; ++i) {
        ElemType el;
        if (!r.FixedText(5, el.name) || !r.Skip(21) || !r.U16LE(el.code) || !r.U8(el.width) ||
            !r.U8(el.radix) || !r.U16LE(el.base) || !r.I32LE(el.lowest) || !r.I32LE(el.highest) ||
            !r.Skip(24))
            return 1;
        platform::GbkMakeUpperAscii(el.name);
        const auto o = std::find_if(type.elemOverrides.begin(), type.elemOverrides.end(),
                                    [&](const ElemOverride& x) { return x.code == el.code; });
        if (o != type.elemOverrides.end()) {
            if (o->highest == -1)
                continue;
            el.highest = o->highest;
        }
        next.elems_.push_back(std::move(el));
    }

    next.opKinds_.clear();
    for (unsigned i = 0; i < kindCount; ++i) {
        OperandKind kind;
        std::array<std::uint16_t, kMaxOpElems> codes{};
        if (!r.FixedText(20, kind.name) || !r.U16LE(kind.code) || !r.U8(kind.width) || !r.Skip(1) ||
            !r.U16LE(kind.devType) || !r.U8(kind.elemCount) || !r.Skip(1))
            return 1;
        if (kind.elemCount > kMaxOpElems)
            return 1;
        for (auto& c : codes)
            if (!r.U16LE(c))
                return 1;
        if (!r.Skip(2))
            return 1;
        for (std::size_t e = 0; e < kMaxOpElems; ++e)
            if (!r.I32LE(kind.lowest[e]) || !r.I32LE(kind.highest[e]))
                return 1;
        if (!r.Skip(48))
            return 1;
        kind.elems.fill(kNone);
        bool complete = true;
        for (std::size_t e = 0; e < kind.elemCount; ++e) {
            kind.elems[e] = next.FindElemByCode(codes[e]);
            if (kind.elems[e] == kNone)
                complete = false;
        }
        if (!complete)
            continue;
        kind.elemText = next.BuildOpKindElemText(kind);
        next.opKinds_.push_back(std::move(kind));
    }

    next.ins_.clear();
    for (unsigned i = 0; i < insCount; ++i) {
        InsDef def;
        std::array<std::array<std::uint16_t, kMaxAlternatives>, kMaxOperands> codes{};
        if (!r.FixedText(10, def.name) || !r.FixedText(30, def.description) || !r.U16LE(def.code) ||
            !r.U16LE(def.classCode) || !r.U8(def.steps) || !r.U8(def.operandCount))
            return 1;
        if (def.operandCount > kMaxOperands)
            return 1;
        for (auto& position : codes)
            for (auto& c : position)
                if (!r.U16LE(c))
                    return 1;
        for (auto& f : def.operandFlags)
            if (!r.U8(f))
                return 1;
        if (!r.Skip(1) || !r.U16LE(def.paramLib) || !r.Skip(26))
            return 1;
        if (std::find(type.excluded.begin(), type.excluded.end(), def.code) != type.excluded.end())
            continue;
        platform::GbkMakeUpperAscii(def.name);
        for (std::size_t p = 0; p < kMaxOperands; ++p) {
            def.opKinds[p].fill(kNone);
            std::size_t a = 0;
            for (; a < kMaxAlternatives && codes[p][a] != kNone; ++a)
                def.opKinds[p][a] = next.FindOpKindByCode(codes[p][a]);
            def.altCounts[p] = static_cast<std::uint8_t>(a);
        }
        DeriveLadderAttrs(def);
        next.ins_.push_back(std::move(def));
    }

    next.FillStandardSlots();
    next.BuildLookupTables();
    *this = std::move(next);
    return 0;
}

void InsSys::FillStandardSlots()
{
    slots_[0] = FindOpKindByTypeWidth(DevType::kDecConst, 1, Width::kWord);
    slots_[1] = FindOpKindByTypeWidth(DevType::kHexConst, 1, Width::kWord);
    slots_[2] = FindOpKindByTypeWidth(DevType::kDecConst, 1, Width::kDWord);
    slots_[3] = FindOpKindByTypeWidth(DevType::kHexConst, 1, Width::kDWord);
    static constexpr std::uint16_t kSlotTypes[] = {2,  3,  4,  5,  6,  15, 16, 7,  8, 17,
                                                   18, 19, 12, 13, 14, 9,  10, 11, 24};
    static_assert(std::size(kSlotTypes) + 4 == kStandardSlotCount);
    for (std::size_t i = 0; i < std::size(kSlotTypes); ++i)
        slots_[4 + i] = FindOpKindByType(kSlotTypes[i], 1);
}

std::uint16_t InsSys::FindInsByCode(std::uint16_t code) const
{
    return code < insByCode_.size() ? insByCode_[code] : kNone;
}

std::uint16_t InsSys::FindInsByClass(std::uint16_t classCode) const
{
    for (std::size_t i = 0; i < ins_.size(); ++i)
        if (ins_[i].classCode == classCode)
            return static_cast<std::uint16_t>(i);
    return kNone;
}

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

std::uint16_t InsSys::RemapCode(std::uint16_t code) const
{
    for (const auto& p : remap_)
        if (p.storedCode == code)
            return p.databaseCode;
    return code;
}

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
    default:
        return 0;
    }
}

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
    constexpr Attrs box16{LadderKind::kBox, LadderWidth::kOutput, LadderSide::kMnemonicCell, 1,
                          ConnKind::kBusOutput};
    constexpr Attrs none{LadderKind::kNone, LadderWidth::kNone, LadderSide::kOperandsOnly, 1,
                         ConnKind::kNone};
    constexpr Attrs label{LadderKind::kLabel, LadderWidth::kLabel, LadderSide::kOperandsOnly, 0,
                          ConnKind::kLabel};

    const std::uint16_t c = def.classCode;
    Attrs a{};
    if (c <= 11) {
        static constexpr std::uint8_t kConn[3] = {ConnKind::kLoad, ConnKind::kSeries, ConnKind::kParallel};
        a = {kContactKinds[c % 4], LadderWidth::kContactSide, LadderSide::kOperandsOnly, 1, kConn[c / 4]};
    } else if (c >= InsClass::kCompareLoad && c <= InsClass::kCompareOr) {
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

void CheckPosition(std::uint8_t p)
{
    if (p >= kMaxOperands) {
        throw std::out_of_range("operand position beyond the instruction's five");
    }
}

} // namespace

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

} // namespace model
