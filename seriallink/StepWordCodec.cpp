/*
 * Converts program records (a code plus operand fields) into controller step words and back, using
 * the tables that Load fills from an address-range file. Encoding finds the entry by the record's
 * code and appends the controller word, then the operand words; decoding finds the entry by the
 * controller word, reads its operands and picks the code by how many words were taken. Both ways
 * pass through SpecialOf, which sends coils, resets, labels and master control past the general
 * operand form. The loaded tables are the state they share, so Load has to come first, and the
 * encode and decode branches must keep the same word layout for a round trip to hold.
 */
#include "seriallink/StepWordCodec.h"

#include "seriallink/StepWordAreas.h"

#include <algorithm>

namespace seriallink {

namespace {

namespace image = model::image;

using stepword::BitArea;
using stepword::kBitAreas;
using stepword::kBitDecodeOrder;
using stepword::kWordAreas;
using stepword::WordArea;

// Areas of the element numbers that the special entries carry.
constexpr unsigned kAreaPointer = 16;
constexpr unsigned kAreaInterrupt = 17;
constexpr unsigned kAreaNesting = 18;
constexpr unsigned kAreaTimerValue = 11;
constexpr unsigned kAreaLongCounterValue = 12;
constexpr unsigned kAreaCounterValue = 13;

// Element words of the timer and counter coils and resets: timers and the
// 32-bit counters share one block (the counters 200 places in), the 16-bit
// counters have their own.
constexpr std::uint16_t kTimerElementBase = 0x6E00;
// Timers therefore hold 0x6E00 to 0x6EC7 and the 32-bit counters 0x6EC8 to 0x6EFF; decoding splits
// the block at this same value.
constexpr std::uint16_t kLongCounterElementBase = 0x6E00 + 200;
constexpr std::uint16_t kCounterElementBase = 0x6C00;
constexpr std::uint16_t kElementBlockLast = 0xFF; // each block holds 256 words

// The prefix word of the master-control entries: a 16-bit word device.
constexpr std::uint16_t kNestingPrefix = 0xD000;
// Flags a read-back gives the element of a coil or reset.
constexpr std::uint8_t kWordDeviceFlags = 0x50;
// Differs from the 16-bit flags by bit 0x20 alone, the lowest bit of what Width returns.
constexpr std::uint8_t kLongDeviceFlags = 0x70;

// Stays in a decoded record as its code when no code of the entry has the length that was read.
constexpr std::uint16_t kUnusedEntryWord = 0xFFFF;

std::uint8_t Width(std::uint8_t flags)
{
    return static_cast<std::uint8_t>((flags & image::flag::kWidthMask) >> 5);
}

// Keeps the low 16 bits, so a difference below zero wraps round instead of failing: 0x6C00 -
// 0x6E00 becomes 0xFE00. Callers that need a real offset check the range first.
std::uint16_t U16(unsigned value)
{
    return static_cast<std::uint16_t>(value & 0xFFFFu);
}

} // namespace

// Takes step words one by one; past the end it gives 0xFFFF, the value of
// program memory that was never written, so that a cut-off instruction still
// decodes into one record.
class StepWordCodec::WordReader {
public:
    explicit WordReader(std::span<const std::uint16_t> words) : words_(words) {}
    bool AtEnd() const { return position_ >= words_.size(); }
    std::uint16_t Take()
    {
        // Words past the end count too. A three-word instruction cut off after two still reports
        // three, so Decode can match it to its code by length.
        ++taken_;
        return position_ < words_.size() ? words_[position_++] : 0xFFFF;
    }
    // Restarts the count for one instruction; the read position carries on.
    void StartInstruction() { taken_ = 0; }
    unsigned Taken() const { return taken_; }

private:
    std::span<const std::uint16_t> words_;
    std::size_t position_ = 0;
    unsigned taken_ = 0;
};

// Replaces the tables with those of the file. Units are checked before anything is changed, so
// kBadUnit leaves the tables of the previous load in place. Areas numbered kAreaCount or higher
// are ignored, even with a unit of zero.
StepWordCodec::LoadResult StepWordCodec::Load(const AddressRangeFile& file)
{
    for (const AddressRangeFile::Area& a : file.areas) {
        if (a.index < kAreaCount && a.unit == 0)
            return LoadResult::kBadUnit;
    }
    areas_.fill(Area{});
    for (const AddressRangeFile::Area& a : file.areas) {
        if (a.index < kAreaCount)
            areas_[a.index] = Area{a.low, a.high, a.unit};
    }
    // Nothing of an earlier series' table may survive into this one.
    instructions_.fill(Instruction{});
    for (Instruction& ins : instructions_) {
        ins.pairCount = 0;
        ins.attribute = 2;
    }
    for (const AddressRangeFile::CodePair& p : file.codePairs) {
        // The at() call throws std::out_of_range for an instruction number outside the table. Once
        // an entry's pair slots are full, further pairs are dropped, so the first ones in file
        // order count.
        Instruction& ins = instructions_.at(p.instruction);
        if (ins.pairCount >= ins.pcCodes.size())
            continue;
        ins.pcCodes[ins.pairCount] = p.pcCode;
        ins.lengths[ins.pairCount] = p.length;
        ++ins.pairCount;
    }
    // The position in the file is the entry number, which SpecialOf depends on. Members are
    // assigned one by one so that the code pairs stored above survive.
    for (std::size_t i = 0; i < file.instructions.size() && i < kInstructionCount; ++i) {
        const AddressRangeFile::ControllerInstruction& c = file.instructions[i];
        Instruction& ins = instructions_[i];
        ins.word = c.word;
        ins.attribute = c.attribute;
        ins.operandForm = c.operandForm;
        ins.operandCount = c.operandCount;
    }
    return LoadResult::kOk;
}

// Returns the lowest entry that lists the code; a code listed under two entries resolves to the
// first.
std::optional<unsigned> StepWordCodec::FindEntryByCode(std::uint16_t pcCode) const
{
    for (unsigned i = 0; i < kInstructionCount; ++i) {
        const Instruction& ins = instructions_[i];
        for (unsigned p = 0; p < ins.pairCount; ++p) {
            if (ins.pcCodes[p] == pcCode)
                return i;
        }
    }
    return std::nullopt;
}

// Compares the low 16 bits only, and the lowest matching entry wins. Entries sharing a controller
// word are therefore decoded by the first one's operand form and code pairs.
std::optional<unsigned> StepWordCodec::FindEntryByWord(std::uint16_t word) const
{
    for (unsigned i = 0; i < kInstructionCount; ++i) {
        // Entries the file left unfilled hold 0xFF throughout and stand for
        // no instruction, not for the step word 0xFFFF of unwritten memory.
        const Instruction& ins = instructions_[i];
        if (ins.word != 0xFFFFFFFF && (ins.word & 0xFFFF) == word)
            return i;
    }
    return std::nullopt;
}

// The length includes the controller word itself, because Decode compares the same figure with a
// count that starts at that word. Empty for a code that no entry lists.
std::optional<std::uint16_t> StepWordCodec::StepLength(std::uint16_t pcCode) const
{
    const std::optional<unsigned> entry = FindEntryByCode(pcCode);
    if (!entry)
        return std::nullopt;
    const Instruction& ins = instructions_[*entry];
    for (unsigned p = 0; p < ins.pairCount; ++p) {
        if (ins.pcCodes[p] == pcCode)
            return ins.lengths[p];
    }
    return std::nullopt;
}

// Compares controller words rather than entry numbers, so an entry outside the list is still
// special when it shares a listed entry's word.
StepWordCodec::Special StepWordCodec::SpecialOf(unsigned entry) const
{
    struct Named {
        unsigned entry;
        Special special;
    };
    // These are positions in the file's instruction list; a change of order there has to be
    // followed here.
    static constexpr Named kNamed[] = {
        {15, Special::kCounterCoil}, {16, Special::kTimerCoil},   {17, Special::kLongCounterCoil},
        {25, Special::kMaster},      {26, Special::kMasterReset}, {36, Special::kPointer},
        {37, Special::kPointer},     {38, Special::kPointer},     {39, Special::kPointer},
        {40, Special::kPointer},     {42, Special::kInterrupt},   {196, Special::kReset},
        {197, Special::kReset}};
    // The special conversions go by the controller word of the named entries.
    const std::uint32_t word = instructions_[entry].word & 0xFFFF;
    for (const Named& n : kNamed) {
        const Instruction& named = instructions_[n.entry];
        if (named.word != 0xFFFFFFFF && (named.word & 0xFFFF) == word)
            return n.special;
    }
    return Special::kNone;
}

// Both bounds are inclusive and the lowest area index wins where ranges overlap. Bit addresses
// must be shifted down to their byte address before they are tested.
std::optional<unsigned> StepWordCodec::AreaOf(std::uint16_t test) const
{
    for (unsigned i = 0; i < kAreaCount; ++i) {
        const Area& a = areas_[i];
        if (a.Used() && a.low <= test && test <= a.high)
            return i;
    }
    return std::nullopt;
}

// With low 0x1000 and unit 2, address 0x1006 gives (0x1006 - 0x1000) / 2 = 3. The caller must know
// that the address lies in the area, since one below low wraps to a large element. Load refuses a
// unit of zero for the sake of this division.
std::uint16_t StepWordCodec::Element(unsigned area, std::uint16_t address) const
{
    const Area& a = areas_[area];
    return static_cast<std::uint16_t>(U16(address - a.low) / a.unit);
}

// Inverse of Element, giving the first address of the element: low 0x1000, unit 2 and element 3
// give 0x1006. The sum wraps at 16 bits and is not checked against the area's high end.
std::uint16_t StepWordCodec::AddressOf(unsigned area, std::uint32_t element) const
{
    const Area& a = areas_[area];
    return U16(a.low + U16(element) * a.unit);
}

// The low three bits of a bit address are the bit number and the rest is the byte address, hence
// the shift by 3 and the factor 8. If area 1 starts at byte 0x100, address 0x0805 is its bit 5 and
// becomes 0x4800 + 5 = 0x4805. An address outside the bit areas gives 0.
std::uint16_t StepWordCodec::BitWord(std::uint16_t address) const
{
    const std::optional<unsigned> area = AreaOf(static_cast<std::uint16_t>(address >> 3));
    if (!area || *area >= kBitAreas.size())
        return 0;
    return U16(address - areas_[*area].low * 8u + kBitAreas[*area].base);
}

// The row is chosen by area number, not by lookup order. Element 5 of area 12 takes two step words
// per element and so becomes 0x3F00 + 2 * 5 = 0x3F0A. An area without a row gives 0.
std::uint16_t StepWordCodec::WordWord(std::uint16_t address) const
{
    const std::optional<unsigned> area = AreaOf(address);
    if (!area)
        return 0;
    for (const WordArea& w : kWordAreas) {
        if (w.area == *area)
            return U16(w.base + w.scale * Element(*area, address));
    }
    return 0;
}

// Inverse of BitWord. A step word outside the bit areas falls back to the first bit of area 0.
std::uint16_t StepWordCodec::BitDevice(std::uint16_t word) const
{
    for (unsigned area : kBitDecodeOrder) {
        const BitArea& b = kBitAreas[area];
        if (b.base <= word && word <= b.last)
            return U16(word - b.base + areas_[area].low * 8u);
    }
    return U16(areas_[0].low * 8u);
}

// The first matching row wins, so 0x3065 is element 1 of area 15 although area 10 covers it too.
// In area 12 both words of an element lead to the same address: 0x3F0A and 0x3F0B are element 5. A
// word outside the rows gives the start of area 0.
std::uint16_t StepWordCodec::WordDevice(std::uint16_t word) const
{
    for (const WordArea& w : kWordAreas) {
        if (w.base <= word && word <= w.last)
            return AddressOf(w.area, (word - w.base) / w.scale);
    }
    return areas_[0].low;
}

// ---- Encoding ---------------------------------------------------------------

void StepWordCodec::EncodeField(const Field& f, std::uint8_t form, std::vector<std::uint16_t>& words) const
{
    // Forms up to 2 have no prefix word. In the others, flags go in the high byte and nibbles in
    // the low byte, so flags 0x50 with nibbles 0 give 0x5000.
    if (form > 2)
        words.push_back(U16(f.flags << 8 | f.nibbles));
    const std::uint8_t width = Width(f.flags);
    const bool twoValueWords = width == 3 || form > 4;
    if ((f.flags & image::flag::kConst) != 0) {
        if (width == 2) {
            words.push_back(f.value);
        } else if (twoValueWords) {
            words.push_back(f.value);
            words.push_back(f.second);
        }
        return;
    }
    const bool bitDevice = (f.flags & image::flag::kDigitCount) != 0 || width == 0;
    words.push_back(bitDevice ? BitWord(f.value) : WordWord(f.value));
    // A device needs one step word; the zero fills the second place. DecodeGeneral ignores that
    // word, but it still counts towards the instruction's length.
    if (twoValueWords)
        words.push_back(0x0000);
}

// Appends the operand words of a special entry; EncodeRecord has already appended the controller
// word. The order of words in each case is the order in which DecodeOperands takes them.
void StepWordCodec::EncodeSpecial(Special special, std::span<const std::uint8_t, kRecordSize> record,
                                  const Instruction& ins, std::vector<std::uint16_t>& words) const
{
    const image::OperandField r0 = image::ReadField(record, 0);
    const auto field = [&](std::size_t k) {
        const image::OperandField r = image::ReadField(record, k);
        return Field{r.flags, r.nibbles, r.value, r.secondValue};
    };
    // Labels carry the constant flag in their prefix whatever the record says; DecodeOperands
    // masks the high byte with 0x7F on the way back.
    const std::uint16_t labelPrefix = U16((r0.flags | image::flag::kConst) << 8 | r0.nibbles);
    switch (special) {
    case Special::kMaster:
    case Special::kMasterReset:
        words.push_back(kNestingPrefix);
        words.push_back(Element(kAreaNesting, r0.value) & 0xFF);
        // Master control is followed by its contact, while its reset ends after the nesting
        // number.
        if (special == Special::kMaster)
            EncodeField(field(1), ins.operandForm, words);
        return;
    case Special::kPointer:
        words.push_back(labelPrefix);
        words.push_back(Element(kAreaPointer, r0.value) & 0xFF);
        return;
    case Special::kInterrupt:
        words.push_back(labelPrefix);
        words.push_back(Element(kAreaInterrupt, r0.value));
        return;
    case Special::kCounterCoil:
    case Special::kTimerCoil:
    case Special::kLongCounterCoil:
        words.push_back(0x0000);
        if (special == Special::kCounterCoil) {
            words.push_back(U16(Element(kAreaCounterValue, r0.value) + kCounterElementBase));
        } else if (special == Special::kTimerCoil) {
            words.push_back(U16(Element(kAreaTimerValue, r0.value) + kTimerElementBase));
        } else {
            words.push_back(U16(Element(kAreaLongCounterValue, r0.value) + kLongCounterElementBase));
            // Second word of the 32-bit element, which DecodeOperands takes and discards when the
            // operand form is 6.
            words.push_back(0x0000);
        }
        EncodeField(field(1), ins.operandForm, words);
        return;
    case Special::kReset:
        for (std::size_t k = 0; k < std::min<std::size_t>(ins.operandCount, image::kFieldCount); ++k) {
            const Field f = field(k);
            // A timer or counter value is reset through its element word.
            const bool element = (f.flags & image::flag::kConst) == 0 && Width(f.flags) == 2 &&
                                 (f.flags & image::flag::kByteAddress) != 0;
            const std::optional<unsigned> area = element ? AreaOf(f.value) : std::nullopt;
            if (area &&
                (*area == kAreaTimerValue || *area == kAreaLongCounterValue || *area == kAreaCounterValue)) {
                // Only the low four flag bits are kept, because a zero upper half is how decoding
                // recognises an element word. Flags 0x52 are stored as 0x02, and decoding adds
                // 0x50 again.
                words.push_back(U16((f.flags & 0x0F) << 8 | f.nibbles));
                const std::uint16_t e = Element(*area, f.value);
                words.push_back(*area == kAreaTimerValue         ? U16(e + kTimerElementBase)
                                : *area == kAreaLongCounterValue ? U16(e + kLongCounterElementBase)
                                                                 : U16(e + kCounterElementBase));
            } else {
                EncodeField(f, ins.operandForm, words);
            }
        }
        return;
    case Special::kNone:
        return;
    }
}

// Appends to `words` without clearing it, so a program is built by calling this record after
// record. An unknown code returns false before anything is appended.
bool StepWordCodec::EncodeRecord(std::span<const std::uint8_t, kRecordSize> record,
                                 std::vector<std::uint16_t>& words) const
{
    const std::optional<unsigned> entry = FindEntryByCode(image::ReadCode(record));
    if (!entry)
        return false;
    const Instruction& ins = instructions_[*entry];
    words.push_back(static_cast<std::uint16_t>(ins.word & 0xFFFF));
    const Special special = SpecialOf(*entry);
    if (special != Special::kNone) {
        EncodeSpecial(special, record, ins, words);
        return true;
    }
    for (std::size_t k = 0; k < std::min<std::size_t>(ins.operandCount, image::kFieldCount); ++k) {
        const image::OperandField r = image::ReadField(record, k);
        EncodeField(Field{r.flags, r.nibbles, r.value, r.secondValue}, ins.operandForm, words);
    }
    return true;
}

// ---- Decoding ---------------------------------------------------------------

namespace {

void WriteField(std::span<std::uint8_t> record, std::size_t k, std::uint8_t flags, std::uint8_t nibbles,
                std::uint16_t value, std::uint16_t second = 0xFFFF)
{
    image::WriteField(record, k, image::OperandField{flags, nibbles, value, second});
}

} // namespace

// Splits the prefix into flags and nibbles, then lets the flags decide what the first word means:
// a constant is taken as it stands, a device is converted back to an address. A second word is
// kept for constants only; otherwise the field's second value is 0xFFFF.
StepWordCodec::Field StepWordCodec::DecodeGeneral(std::uint16_t prefix, std::uint16_t first,
                                                  std::optional<std::uint16_t> second) const
{
    Field f;
    f.flags = static_cast<std::uint8_t>(prefix >> 8);
    f.nibbles = static_cast<std::uint8_t>(prefix & 0xFF);
    f.second = 0xFFFF;
    if ((f.flags & image::flag::kConst) != 0) {
        f.value = first;
        if (second)
            f.second = *second;
    } else {
        f.value = (f.flags & image::flag::kByteAddress) != 0 ? WordDevice(first) : BitDevice(first);
    }
    return f;
}

// Fills the operand fields and takes the instruction's remaining words. Decode picks the code by
// the number taken, so a word without content must be taken as well. Fields that a branch does not
// write keep what the caller's buffer held.
void StepWordCodec::DecodeOperands(Special special, const Instruction& ins, WordReader& in,
                                   std::span<std::uint8_t> record) const
{
    const std::uint8_t form = ins.operandForm;
    const std::size_t count = std::min<std::size_t>(ins.operandCount, image::kFieldCount);
    const auto put = [&](std::size_t k, const Field& f) {
        WriteField(record, k, f.flags, f.nibbles, f.value, f.second);
    };
    const auto general = [&](std::size_t k) {
        const std::uint16_t prefix = in.Take();
        const std::uint16_t first = in.Take();
        const std::optional<std::uint16_t> second =
            form == 6 ? std::optional<std::uint16_t>(in.Take()) : std::nullopt;
        put(k, DecodeGeneral(prefix, first, second));
    };
    if (form == 0)
        return;
    switch (special) {
    case Special::kCounterCoil:
    case Special::kTimerCoil:
    case Special::kLongCounterCoil: {
        in.Take(); // the coil's empty prefix
        const std::uint16_t element = in.Take();
        // The operand form, not the special kind, tells a 32-bit counter coil from the others:
        // form 6 has an extra word after the element. In the shorter layout, 0x6E05 is timer
        // element 5.
        if (form != 6) {
            const std::uint16_t address =
                special == Special::kCounterCoil
                    ? AddressOf(kAreaCounterValue, U16(element - kCounterElementBase))
                    : AddressOf(kAreaTimerValue, U16(element - kTimerElementBase));
            WriteField(record, 0, kWordDeviceFlags, 0, address);
        } else {
            in.Take();
            WriteField(record, 0, kLongDeviceFlags, 0,
                       AddressOf(kAreaLongCounterValue, U16(element - kLongCounterElementBase)));
        }
        // Field 1, the operand after the coil's own device, follows in the general layout.
        general(1);
        return;
    }
    case Special::kMaster:
    case Special::kMasterReset:
    case Special::kPointer:
    case Special::kInterrupt: {
        const unsigned area = special == Special::kPointer     ? kAreaPointer
                              : special == Special::kInterrupt ? kAreaInterrupt
                                                               : kAreaNesting;
        const std::uint16_t prefix = in.Take();
        const std::uint16_t element = in.Take();
        WriteField(record, 0, static_cast<std::uint8_t>((prefix >> 8) & 0x7F),
                   static_cast<std::uint8_t>(prefix & 0xFF), AddressOf(area, element));
        if (special == Special::kMaster) {
            in.Take(); // the contact's prefix
            WriteField(record, 1, 0, 0, BitDevice(in.Take()));
        }
        return;
    }
    case Special::kReset:
        // Each operand is two words here, prefix and value, whatever the form.
        for (std::size_t k = 0; k < count; ++k) {
            const std::uint16_t prefix = in.Take();
            const std::uint16_t w = in.Take();
            const auto high = static_cast<std::uint8_t>(prefix >> 8);
            const auto nibbles = static_cast<std::uint8_t>(prefix & 0xFF);
            const bool plainPrefix = (high & 0xF0) == 0;
            // The prefix is tested as well as the range, because bit areas 6 and 8 use the same
            // step words as the two element blocks. Within this block 0x6EC8 is the dividing line,
            // so 0x6ECA is element 2 of the 32-bit counters.
            if (plainPrefix && w >= kTimerElementBase && w <= kTimerElementBase + kElementBlockLast) {
                const std::uint16_t address =
                    w < kLongCounterElementBase
                        ? AddressOf(kAreaTimerValue, U16(w - kTimerElementBase))
                        : AddressOf(kAreaLongCounterValue, U16(w - kLongCounterElementBase));
                WriteField(record, k, high | kWordDeviceFlags, nibbles, address);
            } else if (plainPrefix && w >= kCounterElementBase &&
                       w <= kCounterElementBase + kElementBlockLast) {
                WriteField(record, k, high | kWordDeviceFlags, nibbles,
                           AddressOf(kAreaCounterValue, U16(w - kCounterElementBase)));
            } else {
                put(k, DecodeGeneral(prefix, w, std::nullopt));
            }
        }
        return;
    case Special::kNone:
        break;
    }
    // A single bit device without a prefix, matching EncodeField, which writes none for this form.
    if (form == 2) {
        WriteField(record, 0, 0, 0, BitDevice(in.Take()));
        return;
    }
    if (form == 4 || form == 6) {
        for (std::size_t k = 0; k < count; ++k)
            general(k);
    }
}

// Returns the number of records written and stops at the end of the words or when the records are
// full. A remainder smaller than one record is left unused.
std::size_t StepWordCodec::Decode(std::span<const std::uint16_t> words, std::span<std::uint8_t> records) const
{
    const std::size_t capacity = records.size() / kRecordSize;
    std::size_t written = 0;
    WordReader in(words);
    while (!in.AtEnd() && written < capacity) {
        in.StartInstruction();
        const std::optional<unsigned> entry = FindEntryByWord(in.Take());
        // An unknown word is skipped without a record, and the search for an instruction resumes
        // at the next word.
        if (!entry)
            continue;
        const Instruction& ins = instructions_[*entry];
        const std::span<std::uint8_t> record = records.subspan(written * kRecordSize, kRecordSize);
        // Must run before the code is chosen, since only then is the instruction's length known.
        DecodeOperands(SpecialOf(*entry), ins, in, record);
        // Two codes of one entry are told apart by the words they take.
        std::uint16_t code = kUnusedEntryWord;
        // With form 4 and two operands the count is 1 + 2 * 2 = 5, so the pair of length 5
        // supplies the code. The first pair of that length wins.
        for (unsigned p = 0; p < ins.pairCount; ++p) {
            if (ins.lengths[p] == in.Taken()) {
                code = ins.pcCodes[p];
                break;
            }
        }
        image::WriteCode(record, code);
        ++written;
    }
    return written;
}

} // namespace seriallink
