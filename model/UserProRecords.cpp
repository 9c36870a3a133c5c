// The project image and its program records: encoding the instruction list
// into 32-byte records and decoding records back into instruction lines.
//
// Record: instruction code (u16 big-endian), then five 6-byte operand fields.
// Operand field: flags, index/digit-count nibbles, address or low 16 bits of
// a constant (big-endian), high 16 bits of a 32-bit constant (big-endian).
// Every byte not written is 0xFF.

#include "model/UserPro.h"

#include "model/InsSys.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace model {

namespace {

namespace flag = image::flag;

// Both ends of the range count. The encoder gives these types a bit address whatever the width of
// their kind, and puts a digit count in the low nibble.
bool IsBitGroup(std::uint16_t devType)
{
    return devType >= inssys::DevType::kUnmonitored20 && devType <= inssys::DevType::kUnmonitored23;
}

// Device types whose field says "byte address" (bit 4).
bool UsesByteAddressFlag(std::uint16_t devType)
{
    using namespace inssys::DevType;
    // Constants are on the list as well, so their fields carry the bit too. The decoder tests the
    // constant flag first and does not reach the choice of address type for them.
    switch (devType) {
    case kDecConst:
    case kHexConst:
    case kFamily7:
    case kStatusReg:
    case kTimerValue:
    case kCounterValue:
    case kIndexHigh:
    case kIndexLow:
    case kPointerLabel:
    case kInterruptLabel:
    case kNonDevice:
    case kFamily24:
        return true;
    default:
        return false;
    }
}

// The elements with a meaning of their own inside operand fields, by name
// id (InsSys::GetElemNameId).
struct SpecialNames {
    // The digit count has the same name id as a decimal constant, so in a bit-group kind the slot
    // that IsConst finds is the count.
    std::uint8_t dec;       // decimal constant (also the digit count)
    std::uint8_t hex;       // hexadecimal constant
    std::uint8_t indexHigh; // index register, selectors 8-15
    std::uint8_t indexLow;  // index register, selectors 0-7

    explicit SpecialNames(const InsSys& sys)
        : dec(sys.GetDecConstNameId()), hex(sys.GetHexConstNameId()), indexHigh(sys.GetIndexHighNameId()),
          indexLow(sys.GetIndexLowNameId())
    {}
    // kNoneByte never matches, so a slot without a name is not taken for a constant even if dec or
    // hex itself holds kNoneByte.
    bool IsConst(std::uint8_t name) const { return name != kNoneByte && (name == dec || name == hex); }
    bool IsIndex(std::uint8_t name) const
    {
        return name != kNoneByte && (name == indexHigh || name == indexLow);
    }
};

// One element as read from a field, before an operand kind is chosen. FitOperand compares name and
// number with the slots of a kind and then settles the form.
struct DecodedElement {
    std::uint8_t name = kNoneByte; // name id
    std::int32_t number = 0;
    std::uint8_t form = NumberForm::kDecimal;
    // A hexadecimal constant: its digits follow the width of the operand
    // kind that takes it, so that the text always shows the value stored.
    bool hexConstant = false;
};

// The elements of one operand field: a constant or a device, then a digit
// count and an index register when the field has them.
struct DecodedElements {
    // Three places are exactly enough for a constant or device, a digit count and an index
    // register.
    std::array<DecodedElement, 3> items;
    std::size_t count = 0;

    // There is no bounds check. DecodeOperands keeps within the array by pushing one main element
    // and at most two extras.
    void Push(const DecodedElement& element) { items[count++] = element; }
    std::size_t size() const { return count; }
    const DecodedElement& operator[](std::size_t i) const { return items[i]; }
};

// Chooses the first allowed operand kind at position k that takes every
// decoded element (same name, number within the slot's range) and stores
// the elements in the kind's slot order.
bool FitOperand(const InsSys& sys, std::uint16_t insIndex, std::uint8_t k, const DecodedElements& elements,
                std::uint16_t& kindOut, InsOperand& out)
{
    // Alternatives are tried in database order and the first fit wins, so that order decides
    // between kinds with overlapping ranges. The slot count must equal the element count: a device
    // with an index register never fits a one-slot kind. kindOut and out are written only on
    // success.
    const std::uint8_t alternatives = sys.GetInsOpKindCount(insIndex, k);
    for (std::uint8_t a = 0; a < alternatives && a < inssys::kMaxAlternatives; ++a) {
        const std::uint16_t kind = sys.GetInsOpKind(insIndex, k, a);
        if (kind == kNone || sys.GetOpKindElemCount(kind) != elements.size()) {
            continue;
        }
        // slotOf[s] is the index of the decoded element that goes into slot s.
        std::array<int, InsOperand::kMaxElements> slotOf{-1, -1, -1, -1, -1};
        std::array<bool, InsOperand::kMaxElements> taken{};
        bool fits = true;
        // Each element takes the first free slot with its name id and a range that holds its
        // number. As the counts are equal and a slot is taken once, success means every slot in
        // use has its element and no -1 is read below. A choice made for one element is not
        // revised for a later one.
        for (std::size_t d = 0; d < elements.size() && fits; ++d) {
            fits = false;
            for (std::uint8_t s = 0; s < elements.size(); ++s) {
                if (taken[s] || sys.GetOpKindElemNameId(kind, s) != elements[d].name ||
                    elements[d].number < sys.GetOpKindMin(kind, s) ||
                    elements[d].number > sys.GetOpKindMax(kind, s)) {
                    continue;
                }
                taken[s] = true;
                slotOf[s] = static_cast<int>(d);
                fits = true;
                break;
            }
        }
        if (!fits) {
            continue;
        }
        out = InsOperand{};
        out.elemCount = static_cast<std::uint8_t>(elements.size());
        const bool wideKind = sys.GetOpKindWidth(kind) == inssys::Width::kDWord;
        for (std::size_t s = 0; s < elements.size(); ++s) {
            // Elements arrive as device, digit count, index. For a kind with the slots count,
            // device, index, slotOf starts 1, 0, 2 and the operand is stored in that order.
            const DecodedElement& e = elements[static_cast<std::size_t>(slotOf[s])];
            out.elems[s] = e.name;
            out.numbers[s] = e.number;
            // The stored number stays signed; only the form depends on the width. A hexadecimal -1
            // gets the 16-bit form in a word kind and the 32-bit form in a double-word kind.
            out.forms[s] = e.hexConstant ? (wideKind ? NumberForm::kHex32 : NumberForm::kHex16) : e.form;
        }
        kindOut = kind;
        return true;
    }
    return false;
}

} // namespace

// --- encoder ------------------------------------------------------------

bool CUserPro::EncodeProgram(std::span<std::uint8_t> image) const
{
    // This must come before the subtraction below: with more used steps than capacity the
    // difference would be negative and turn into a huge unsigned count.
    if (!IsValidCapacity(capacity_) || usedSteps_ > capacity_) {
        return false;
    }
    // Each free step becomes one NOP record, while a line takes one record however many steps it
    // has. Two lines of 3 steps with 4 free steps make 2 + 4 = 6 records, not 10.
    const std::size_t fill = static_cast<std::size_t>(capacity_ - usedSteps_);
    const std::uint16_t nop = sys_.FindInsByClass(inssys::InsClass::kNop);
    if (fill > 0 && nop == kNone) {
        return false;
    }
    const std::size_t records = entries_.size() + fill;
    // The first test keeps the unsigned subtraction in the second from wrapping around.
    if (image.size() < kHeaderSize || (image.size() - kHeaderSize) / kRecordSize < records) {
        return false;
    }
    // Every line must be complete: a known instruction and a known operand
    // kind at every operand position (a partly typed search pattern is not).
    for (const ProEntry& entry : entries_) {
        // All checks run before the first byte is written, so a false result leaves the image
        // untouched.
        if (!entry.hasLine || entry.line.insIndex >= sys_.GetInsCount()) {
            return false;
        }
        const std::uint8_t count = sys_.GetInsOperandCount(entry.line.insIndex);
        for (std::uint8_t k = 0; k < count && k < InsLine::kMaxOperands; ++k) {
            if (entry.line.opKinds[k] >= sys_.GetOpKindCount()) {
                return false;
            }
        }
    }

    platform::ByteWriter head(image.first(kHeaderSize));
    image::Head{sys_.GetSysCode(), sys_.GetPlcType(), capacity_}.Write(head);

    std::size_t offset = kHeaderSize;
    for (const ProEntry& entry : entries_) {
        auto record = image.subspan(offset).first<kRecordSize>();
        // The fill has to come first: EncodeLine writes the code and the fields of existing
        // operands, and leaves the other fields as it finds them.
        std::fill(record.begin(), record.end(), std::uint8_t{0xFF});
        EncodeLine(record, entry.line);
        offset += kRecordSize;
    }
    std::array<std::uint8_t, kRecordSize> nopRecord;
    nopRecord.fill(0xFF);
    // Without a NOP instruction the check above has made sure that fill is zero, so the template
    // is not copied.
    if (nop != kNone) {
        image::WriteCode(nopRecord, sys_.GetInsDefCode(nop));
    }
    for (std::size_t i = 0; i < fill; ++i) {
        std::copy(nopRecord.begin(), nopRecord.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
        offset += kRecordSize;
    }
    // An image longer than needed keeps its old bytes after the last record.
    return true;
}

// Expects a valid instruction index and valid operand kinds, which EncodeProgram has checked, and
// a record already filled with 0xFF.
void CUserPro::EncodeLine(std::span<std::uint8_t, kRecordSize> record, const InsLine& line) const
{
    image::WriteCode(record, sys_.GetInsDefCode(line.insIndex));
    const std::uint8_t count = sys_.GetInsOperandCount(line.insIndex);
    for (std::uint8_t k = 0; k < count && k < InsLine::kMaxOperands; ++k) {
        // Field k starts at byte 2 + 6k: operand 0 at byte 2, operand 4 at byte 26, which ends
        // with the last byte of the record.
        EncodeOperand(record.subspan(2 + kFieldSize * k).first<kFieldSize>(), line.opKinds[k],
                      line.operands[k]);
    }
}

// Derives flags, nibbles and address from the kind's device type, width and slot names, then
// writes the field in one go. DecodeOperands reads the same bits back, so a change to a flag or
// nibble here needs its counterpart there.
void CUserPro::EncodeOperand(std::span<std::uint8_t, kFieldSize> field, std::uint16_t kind,
                             InsOperand operand) const
{
    const SpecialNames names(sys_);
    const std::uint16_t devType = sys_.GetOpKindDevType(kind);
    const std::uint8_t width = sys_.GetOpKindWidth(kind);
    const std::uint8_t count =
        std::min<std::uint8_t>(sys_.GetOpKindElemCount(kind), InsOperand::kMaxElements);
    const auto slotName = [&](std::uint8_t s) { return sys_.GetOpKindElemNameId(kind, s); };
    // Gives the first slot whose name id satisfies the predicate, or -1; callers must test for -1
    // before using it as an index.
    const auto firstSlot = [&](auto&& predicate) -> int {
        for (std::uint8_t s = 0; s < count; ++s) {
            if (predicate(slotName(s))) {
                return s;
            }
        }
        return -1;
    };

    image::OperandField out;
    std::uint8_t flags = 0;
    std::uint8_t nibbles = 0;
    if (devType == inssys::DevType::kDecConst || devType == inssys::DevType::kHexConst) {
        flags |= flag::kConst;
        const int slot = firstSlot([&](std::uint8_t n) { return names.IsConst(n); });
        // The unsigned cast keeps the bit pattern of negative numbers: -2 becomes 0xFFFFFFFE,
        // stored as 0xFFFE with a high half of 0xFFFF in a double-word kind. A kind without a
        // constant slot stores 0.
        const auto value =
            static_cast<std::uint32_t>(slot >= 0 ? operand.numbers[static_cast<std::size_t>(slot)] : 0);
        out.value = static_cast<std::uint16_t>(value);
        if (width == inssys::Width::kDWord) {
            flags |= flag::kWide32;
            out.secondValue = static_cast<std::uint16_t>(value >> 16);
        } else {
            flags |= flag::kWide16;
        }
    } else {
        int slot = -1;
        if (width == inssys::Width::kBit) {
            slot = firstSlot([&](std::uint8_t n) { return !names.IsConst(n) && !names.IsIndex(n); });
        } else {
            // The two low bits of the width go to bits 5 and 6; a bit kind leaves them zero, which
            // the decoder reads as a bit address.
            flags |= static_cast<std::uint8_t>((width & 0x03) << 5);
            // Index names are not skipped here, because an index register can itself be the word
            // device. In an indexed word kind the device slot must therefore come before the index
            // slot.
            slot = firstSlot([&](std::uint8_t n) { return !names.IsConst(n); });
        }
        if (slot >= 0) {
            const auto s = static_cast<std::uint8_t>(slot);
            const std::uint16_t elem = sys_.GetOpKindElem(kind, s);
            const std::int32_t number = operand.numbers[s];
            if (width == inssys::Width::kBit || IsBitGroup(devType)) {
                out.value = BitAddress(elem, number);
            } else {
                out.value = WordAddress(elem, number);
            }
        }
    }
    if (UsesByteAddressFlag(devType)) {
        flags |= flag::kByteAddress;
    }
    if (IsBitGroup(devType)) {
        flags |= flag::kDigitCount;
        const int slot = firstSlot([&](std::uint8_t n) { return names.IsConst(n); });
        if (slot >= 0) {
            // Only the low four bits fit: a count of 4 gives 0x04.
            nibbles |= static_cast<std::uint8_t>(
                static_cast<std::uint32_t>(operand.numbers[static_cast<std::size_t>(slot)]) & 0x0Fu);
        }
    }
    // In a kind with a single slot an index register is the device itself, already stored as an
    // address, so it must not set the index flag.
    if (count > 1) {
        const int high = firstSlot([&](std::uint8_t n) { return n != kNoneByte && n == names.indexHigh; });
        const int low = firstSlot([&](std::uint8_t n) { return n != kNoneByte && n == names.indexLow; });
        if (high >= 0) {
            flags |= flag::kIndex;
            const auto number = static_cast<std::uint32_t>(operand.numbers[static_cast<std::size_t>(high)]);
            // Adding 8 moves the number into selectors 8-15: number 2 becomes 10, or 0xA0, and
            // together with a digit count of 4 the byte is 0xA4.
            nibbles |= static_cast<std::uint8_t>(((number + 8u) & 0x0Fu) << 4);
        } else if (low >= 0) {
            flags |= flag::kIndex;
            const auto number = static_cast<std::uint32_t>(operand.numbers[static_cast<std::size_t>(low)]);
            // The number is the selector itself: number 3 gives 0x30.
            nibbles |= static_cast<std::uint8_t>((number & 0x0Fu) << 4);
        }
    }
    out.flags = flags;
    out.nibbles = nibbles;
    platform::ByteWriter writer(field);
    out.Write(writer);
}

std::uint16_t CUserPro::BitAddress(std::uint16_t elem, std::int32_t number) const
{
    // The element's base counts bytes, hence the factor 8. With base 0x100, minimum 0 and number 5
    // the address is 2048 + 5 = 0x0805. The sum is made in 64 bits and then cut to the 16 bits of
    // the field.
    const std::int64_t address = 8 * static_cast<std::int64_t>(sys_.GetElemBase(elem)) +
                                 (static_cast<std::int64_t>(number) - sys_.GetElemMin(elem));
    return static_cast<std::uint16_t>(address);
}

std::uint16_t CUserPro::WordAddress(std::uint16_t elem, std::int32_t number) const
{
    // The step between neighbours is the size of the element, not of the operand kind. With base
    // 0x1000, minimum 0, number 10 and 2 bytes each, the address is 0x1000 + 20 = 0x1014.
    const std::int64_t size = inssys::Width::Bytes(sys_.GetElemWidth(elem));
    const std::int64_t address = static_cast<std::int64_t>(sys_.GetElemBase(elem)) +
                                 (static_cast<std::int64_t>(number) - sys_.GetElemMin(elem)) * size;
    return static_cast<std::uint16_t>(address);
}

// --- decoder ------------------------------------------------------------

DecodeResult CUserPro::DecodeProgram(std::span<std::uint8_t> image)
{
    // The document is marked as not ready before the entries go, so it does not count as ready
    // while the list is empty or half built.
    if (document_ != nullptr) {
        document_->SetModelReady(false);
    }
    // Cleared before any check, so a failed decode leaves an empty program instead of the former
    // one.
    entries_.clear();
    usedSteps_ = 0;
    if (image.size() < kHeaderSize) {
        return DecodeResult::kFailed;
    }
    platform::ByteReader in(image);
    image::Head head;
    if (!head.Read(in)) {
        return DecodeResult::kFailed;
    }
    const std::uint16_t capacity = head.capacity;
    if (!IsValidCapacity(capacity)) {
        return DecodeResult::kFailed;
    }
    // Set before the records are read, so the header's capacity stays in place even when a later
    // step fails.
    capacity_ = capacity;

    // At most one record per step of the capacity, and never past the image.
    const std::size_t maxRecords =
        std::min<std::size_t>({capacity, (image.size() - kHeaderSize) / kRecordSize, kMaxLines});
    const std::uint16_t nop = sys_.FindInsByClass(inssys::InsClass::kNop);
    // One table for every record the image may hold: filled in place, never
    // moved while it grows.
    entries_.reserve(maxRecords);
    // Wider than 16 bits, so that a sum above 0xFFFF can be seen after the loop instead of
    // wrapping.
    unsigned steps = 0;
    bool substituted = false;
    bool ended = false;
    // The end instruction stops the loop, so the NOP records that fill the image after it do not
    // become entries. The bound on steps also keeps the cast of the start step within 16 bits.
    for (std::size_t r = 0; r < maxRecords && steps < capacity && !ended; ++r) {
        auto record = image.subspan(kHeaderSize + r * kRecordSize).first<kRecordSize>();
        ProEntry& entry = entries_.emplace_back();
        entry.startStep = static_cast<std::uint16_t>(steps);
        entry.hasLine = true;
        InsLine& line = entry.line;
        if (DecodeRecord(line, record)) {
            ended = line.classCode == inssys::InsClass::kEnd;
        } else {
            if (nop == kNone) {
                entries_.clear();
                return DecodeResult::kFailed;
            }
            substituted = true;
            // DecodeRecord may have filled part of the line before it failed, so the line is reset
            // before it becomes a NOP.
            line = InsLine{};
            line.classCode = inssys::InsClass::kNop;
            line.insIndex = nop;
        }
        // Counted after any substitution: an unreadable record adds the steps of the NOP, and the
        // start steps of later lines follow from that.
        steps += StepsOf(&line);
    }
    // Readable records are not enough: a program whose end instruction was not reached is refused.
    if (!ended || steps > 0xFFFFu) {
        entries_.clear();
        return DecodeResult::kFailed;
    }
    usedSteps_ = static_cast<std::uint16_t>(steps);
    if (BuildBlocks() == BlocksResult::kNoBlock) {
        entries_.clear();
        usedSteps_ = 0;
        return DecodeResult::kFailed;
    }
    return substituted ? DecodeResult::kNopSubstituted : DecodeResult::kDecoded;
}

// Writes the remapped code back into the caller's image, which is why the image is not const. On
// false the line may be partly filled, and the caller has to reset it.
bool CUserPro::DecodeRecord(InsLine& line, std::span<std::uint8_t, kRecordSize> record) const
{
    const std::uint16_t code = sys_.RemapCode(image::ReadCode(record));
    image::WriteCode(record, code);
    const std::uint16_t index = sys_.FindInsByCode(code);
    if (index == kNone) {
        return false;
    }
    line.insIndex = index;
    line.classCode = sys_.GetInsClass(index);
    // Past the two code bytes, 30 bytes remain for the five fields of 6 bytes.
    return DecodeOperands(index, line.opKinds, line.operands, record.subspan<2>());
}

bool CUserPro::DecodeOperands(std::uint16_t insIndex,
                              std::array<std::uint16_t, InsLine::kMaxOperands>& opKinds,
                              std::array<InsOperand, InsLine::kMaxOperands>& operands,
                              std::span<const std::uint8_t, kRecordSize - 2> fields) const
{
    const SpecialNames names(sys_);
    const std::uint8_t count = sys_.GetInsOperandCount(insIndex);
    // Runs over all positions, not just those in use, so that unused ones end up empty with kind
    // kNone.
    for (std::uint8_t k = 0; k < InsLine::kMaxOperands; ++k) {
        if (k >= count) {
            operands[k] = InsOperand{};
            opKinds[k] = kNone;
            continue;
        }
        platform::ByteReader in(fields.subspan(kFieldSize * k, kFieldSize));
        image::OperandField field;
        field.Read(in);
        const std::uint8_t flags = field.flags;
        const std::uint8_t nibbles = field.nibbles;

        // The elements that follow the constant or device: digit count, index.
        DecodedElements extras;
        if (flags & flag::kDigitCount) {
            extras.Push({names.dec, nibbles & 0x0F, NumberForm::kDecimal, false});
        }
        if (flags & flag::kIndex) {
            const int selector = nibbles >> 4;
            // The reverse of the encoder: selector 3 is number 3 of the low name, selector 10 is
            // number 2 of the high name.
            extras.Push({selector < 8 ? names.indexLow : names.indexHigh,
                         selector < 8 ? selector : selector - 8, NumberForm::kDecimal, false});
        }

        bool fitted = false;
        if (flags & flag::kConst) {
            std::int32_t value = 0;
            switch (flags & flag::kWidthMask) {
            case flag::kWide16:
                // The sign is extended, so 0xFFFF becomes -1 and is compared with the kind's range
                // as a signed number.
                value = static_cast<std::int16_t>(field.value);
                break;
            case flag::kWide32:
                value = static_cast<std::int32_t>((static_cast<std::uint32_t>(field.secondValue) << 16) |
                                                  field.value);
                break;
            default:
                // A constant with neither of the two widths cannot be read, and the whole record
                // fails.
                return false;
            }
            // The display setting's notation first; a constant that only the
            // other notation's kinds take is decoded in that one.
            const std::uint8_t mode = ConstMode();
            for (int attempt = 0; attempt < 2 && !fitted; ++attempt) {
                // With mode 0 the first attempt is decimal and the second hexadecimal; with
                // another mode it is the other way round.
                const bool hex = (attempt == 0) == (mode != 0);
                // Hexadecimal digits are written once the kind is known; a
                // negative 16-bit value then shows as its 16-bit pattern.
                DecodedElements elements;
                elements.Push({hex ? names.hex : names.dec, value, NumberForm::kDecimal, hex});
                for (std::size_t x = 0; x < extras.size(); ++x) {
                    elements.Push(extras[x]);
                }
                fitted = FitOperand(sys_, insIndex, k, elements, opKinds[k], operands[k]);
            }
        } else {
            DecodedElement device;
            const std::uint16_t address = field.value;
            // A byte address needs both a width and the byte-address flag. Bit groups have bit
            // addresses in the encoder, so a field with a width but without the flag is looked up
            // as a bit device.
            const bool bitAddress = (flags & flag::kWidthMask) == 0 || (flags & flag::kByteAddress) == 0;
            const std::uint16_t elem = bitAddress ? sys_.FindBitDevice(address, device.number)
                                                  : sys_.FindWordDevice(address, device.number);
            if (elem == kNone) {
                return false;
            }
            // The name and form come from the element found at the address; FitOperand then has to
            // find a kind that takes this name and number.
            device.name = sys_.GetElemNameId(elem);
            device.form = NumberForm::Device(sys_.GetElemWidth(elem), sys_.GetElemRadix(elem));
            DecodedElements elements;
            elements.Push(device);
            for (std::size_t x = 0; x < extras.size(); ++x) {
                elements.Push(extras[x]);
            }
            fitted = FitOperand(sys_, insIndex, k, elements, opKinds[k], operands[k]);
        }
        // One operand that fits no allowed kind fails the whole record, which DecodeProgram then
        // replaces with a NOP.
        if (!fitted) {
            return false;
        }
    }
    return true;
}

bool CUserPro::DecodeBitDevice(std::uint16_t address, std::int32_t& number, std::string& name,
                               std::string& text) const
{
    // The lookup fills in number, which DescribeDevice then turns into text.
    const std::uint16_t elem = sys_.FindBitDevice(address, number);
    return DescribeDevice(elem, number, name, text);
}

bool CUserPro::DecodeWordDevice(std::uint16_t address, std::int32_t& number, std::string& name,
                                std::string& text) const
{
    const std::uint16_t elem = sys_.FindWordDevice(address, number);
    return DescribeDevice(elem, number, name, text);
}

bool CUserPro::DescribeDevice(std::uint16_t elem, std::int32_t number, std::string& name,
                              std::string& text) const
{
    // With no device at the address, name and text keep what the caller had in them.
    if (elem == kNone) {
        return false;
    }
    name = sys_.GetElemName(elem);
    text = name + InsSys::FormatDeviceNumber(number, sys_.GetElemWidth(elem), sys_.GetElemRadix(elem));
    return true;
}

} // namespace model
