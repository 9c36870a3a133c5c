/*
 * Tests that the step count authored for each instruction agrees with three other figures: the
 * length in the series' address-range file, the words taken on read-back and the words written for
 * its operand kinds. CheckStepWords builds and parses that file once per series, then walks the
 * instructions and stops at the first mismatch. It also follows the device numbers of word
 * operands through their step words to see that each lands in its own area again. The counting
 * rules in EncodedWords and DecodedWords mirror each other, so a change to one usually needs the
 * same change in the other.
 */
#include "data/StepWordCheck.h"

#include "seriallink/AddressRangeFile.h"
#include "seriallink/StepWordAreas.h"

#include <algorithm>
#include <map>
#include <optional>

namespace data {

namespace {

using Series = InsSysSource::Series;
using Ins = InsSysSource::Ins;
using Kind = InsSysSource::Kind;

// Entries whose operands the conversion carries in a form of their own.
bool IsCoil(unsigned entry)
{
    return entry >= 15 && entry <= 17;
}
bool IsLabel(unsigned entry)
{
    return entry == 26 || (entry >= 36 && entry <= 40) || entry == 42;
}
bool IsReset(unsigned entry)
{
    return entry == 196 || entry == 197;
}
constexpr unsigned kMasterEntry = 25;
constexpr unsigned kLongCoilEntry = 17;

constexpr std::uint16_t kFirstBitGroupType = 20;
constexpr std::uint16_t kLastBitGroupType = 23;
// Constants have no device address, so they are left out of the area search on read-back and
// counted by their value words alone.
bool IsConstant(const Kind& k)
{
    return k.type <= 1;
}
bool IsBitGroup(const Kind& k)
{
    return k.type >= kFirstBitGroupType && k.type <= kLastBitGroupType;
}
// Device types whose operand field is flagged as byte-addressed.
bool IsByteAddressed(std::uint16_t type)
{
    static constexpr std::uint16_t kTypes[] = {0, 1, 7, 8, 11, 14, 15, 16, 17, 18, 19, 24};
    return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

constexpr std::uint8_t kWidthWord = 2;
constexpr std::uint8_t kWidthDWord = 3;

// Step words one operand of a kind gives in the general conversion.
unsigned OperandWords(std::uint8_t form, const Kind& k)
{
    // Forms above 2 put one extra word before each operand. In form 4 a word device takes 1 + 1 =
    // 2 words and a double word device 3; in form 6 a word device takes 3 as well.
    const unsigned prefix = form > 2 ? 1 : 0;
    const bool twoValues = k.width == kWidthDWord || form > 4;
    // The kind's width decides before the form does: a word constant has one value word even in
    // form 6, giving 1 + 1 = 2 in all.
    if (IsConstant(k))
        return prefix + (k.width == kWidthWord ? 1 : twoValues ? 2 : 0);
    return prefix + 1 + (twoValues ? 1 : 0);
}

// The first slot with an area decides for the whole kind; later slots are not looked at. The
// result is -1 when no slot has one.
int AreaOfKind(const Series& s, const Kind& k)
{
    for (const auto& slot : k.slots) {
        if (s.elems[slot.elem].area >= 0)
            return s.elems[slot.elem].area;
    }
    return -1;
}

// Step words the conversion writes for one choice of operand kinds.
unsigned EncodedWords(const Series& s, const Ins& in, const std::vector<std::size_t>& kinds)
{
    const auto op = [&](std::size_t p) { return OperandWords(in.form, s.kinds[kinds[p]]); };
    // Form 0 is tested before the entry here and in DecodedWords, so an instruction of that form
    // is one word whatever its entry.
    if (in.form == 0)
        return 1;
    // The first operand is part of the fixed count and only the second is measured. Entry 15 in
    // form 4 with a word constant gives 3 + 2 = 5, and entry 17 in form 6 with a double word
    // constant 4 + 3 = 7, the two lengths DecodedWords expects.
    if (IsCoil(in.entry))
        return (in.entry == kLongCoilEntry ? 4 : 3) + (kinds.size() > 1 ? op(1) : 0);
    if (in.entry == kMasterEntry)
        return 3 + (kinds.size() > 1 ? op(1) : 0);
    if (IsLabel(in.entry))
        return 3;
    unsigned words = 1;
    for (std::size_t p = 0; p < kinds.size(); ++p) {
        const Kind& k = s.kinds[kinds[p]];
        const int area = AreaOfKind(s, k);
        // For the reset entries a word device in areas 11 to 13 takes two words whatever the form.
        // In form 6 the general rule would give 3, but the read-back counts two per operand.
        const bool element = IsReset(in.entry) && !IsConstant(k) && k.width == kWidthWord &&
                             IsByteAddressed(k.type) && area >= 11 && area <= 13;
        words += element ? 2 : op(p);
    }
    return words;
}

// Step words the read-back takes for the instruction.
unsigned DecodedWords(const Ins& in)
{
    const auto count = static_cast<unsigned>(in.ops.size());
    if (in.form == 0)
        return 1;
    if (IsCoil(in.entry))
        return in.form == 6 ? 7 : 5;
    if (in.entry == kMasterEntry)
        return 5;
    if (IsLabel(in.entry))
        return 3;
    if (IsReset(in.entry))
        return 1 + 2 * count;
    switch (in.form) {
    case 2:
        return 2;
    case 4:
        return 1 + 2 * count;
    case 6:
        return 1 + 3 * count;
    default:
        return 1;
    }
}

// Step lengths by instruction code, as the address-range file pairs them.
std::map<std::uint16_t, std::uint16_t> PairLengths(const seriallink::AddressRangeFile& tp)
{
    std::map<std::uint16_t, std::uint16_t> lengths;
    // If a code is paired more than once, the last pair counts.
    for (const auto& pair : tp.codePairs)
        lengths[pair.pcCode] = pair.length;
    return lengths;
}

// A word device whose step words fall where another area is looked up first
// would read back as that area's device.
bool WordDeviceReadsBack(const Series& s, const Kind& k,
                         const std::vector<seriallink::AddressRangeFile::Area>& areas, int& number)
{
    if (IsConstant(k) || IsBitGroup(k) || k.width == 0)
        return true;
    for (const auto& slot : k.slots) {
        const InsSysSource::Elem& e = s.elems[slot.elem];
        const auto area =
            std::find_if(areas.begin(), areas.end(), [&](const auto& a) { return a.index == e.area; });
        const auto word =
            std::find_if(seriallink::stepword::kWordAreas.begin(), seriallink::stepword::kWordAreas.end(),
                         [&](const auto& w) { return static_cast<int>(w.area) == e.area; });
        // A slot without an area in the file or in the step word table has no step word to test
        // and is passed over.
        if (area == areas.end() || word == seriallink::stepword::kWordAreas.end())
            continue;
        const unsigned size = e.width == kWidthDWord ? 4 : e.width == kWidthWord ? 2 : 1;
        // Both ends are included, and the 64-bit counter can step past the largest 32-bit limit.
        for (std::int64_t n = slot.low; n <= slot.high; ++n) {
            // Goes from device number to byte address to position in the area. With base 1000, low
            // 0 and word width, number 5 is at 1010; in an area starting at 1000 with unit 2 that
            // is element 5. The unsigned difference needs the address to be no lower than the
            // area's start.
            const auto address = static_cast<unsigned>(e.base + (n - e.low) * size);
            const unsigned element = (address - area->low) / area->unit;
            const auto stepWord = static_cast<std::uint16_t>(word->base + word->scale * element);
            const std::size_t found = seriallink::stepword::WordAreaOfStepWord(stepWord);
            // An index past the table means that no area claims the step word, which fails just
            // like a hit in another area.
            if (found >= seriallink::stepword::kWordAreas.size() ||
                seriallink::stepword::kWordAreas[found].area != word->area) {
                number = static_cast<int>(n);
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool CheckStepWords(const InsSysSource& source, std::string& error)
{
    const auto fail = [&](int line, const std::string& what) {
        error = std::to_string(line) + ": " + what;
        return false;
    };
    for (const Series& s : source.GetSeries()) {
        // The check reads the address-range file as the link libraries will.
        const std::optional<seriallink::AddressRangeFile> tp =
            seriallink::AddressRangeFile::Parse(source.BuildTp(s.code));
        if (!tp)
            return fail(s.line, "the address-range file of the series does not read back");
        const std::map<std::uint16_t, std::uint16_t> lengths = PairLengths(*tp);
        const std::vector<seriallink::AddressRangeFile::Area>& areas = tp->areas;
        for (const Ins& in : s.ins) {
            const auto pair = lengths.find(in.code);
            if (pair == lengths.end() || pair->second != in.steps)
                return fail(in.line, "the address-range file pairs " + in.name + " with another length");
            // The read-back length depends on the instruction alone, not on the kinds chosen, so
            // one test before the operand loops is enough.
            if (DecodedWords(in) != in.steps)
                return fail(in.line, in.name + " reads back in " + std::to_string(DecodedWords(in)) +
                                         " step words, not its " + std::to_string(in.steps) + " steps");
            // Every operand kind in every position, the others at their first.
            std::vector<std::size_t> kinds;
            // Takes the first kind of each position as the base choice, so no position may have an
            // empty list.
            for (const auto& alternatives : in.ops)
                kinds.push_back(alternatives.front());
            // Varying one position at a time is enough because each operand adds its words
            // independently of the others. Two positions with 3 and 4 kinds need 7 trials instead
            // of 12.
            for (std::size_t p = 0; p < in.ops.size(); ++p) {
                for (std::size_t k : in.ops[p]) {
                    std::vector<std::size_t> choice = kinds;
                    choice[p] = k;
                    const unsigned words = EncodedWords(s, in, choice);
                    if (words != in.steps)
                        return fail(in.line, in.name + " with " + s.kinds[k].handle + " writes " +
                                                 std::to_string(words) + " step words, not its " +
                                                 std::to_string(in.steps) + " steps");
                    int number = 0;
                    if (!WordDeviceReadsBack(s, s.kinds[k], areas, number))
                        return fail(s.kinds[k].line, "operand kind " + s.kinds[k].handle + " takes " +
                                                         s.kinds[k].handle + std::to_string(number) +
                                                         ", whose step word reads back as another area");
                }
            }
        }
    }
    return true;
}

} // namespace data
