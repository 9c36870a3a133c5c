// Instruction lines: the operand, line and device-text parsers of InsSys, the
// number and device formatters, the line-text builder, the switch of
// constants between decimal and hexadecimal and the switch of a comparison
// contact between its load, series and parallel forms.

#include "model/InsLine.h"
#include "model/InsSys.h"

#include "platform/GbkText.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace model {

namespace {

using inssys::OperandResult::kBadNumber;
using inssys::OperandResult::kNotOperand;
namespace LineResult = inssys::LineResult;
// The result of one operand, kept apart from LineResult::kParsed, the result of a whole line.
constexpr std::uint8_t kOperandOk = inssys::OperandResult::kParsed;

// A line break is not a blank here. Looking at single bytes works on GBK text because the second
// byte of a two-byte character is 0x40 or above.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Returns a view into the caller's text, which has to outlive it.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool HasBlank(std::string_view text)
{
    for (char c : text) {
        if (IsBlank(c)) {
            return true;
        }
    }
    return false;
}

// Sends a line without blanks to the label branch of ParseInsLine.
bool HasDigit(std::string_view text)
{
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            return true;
        }
    }
    return false;
}

// Knows upper-case digits only, so the text must be upper-cased first. The -1 ends a run of
// digits: '8' is a digit in radix 10 but not in radix 8.
int DigitValue(char c, unsigned radix)
{
    int v = -1;
    if (c >= '0' && c <= '9') {
        v = c - '0';
    } else if (c >= 'A' && c <= 'F') {
        v = c - 'A' + 10;
    }
    return (v >= 0 && static_cast<unsigned>(v) < radix) ? v : -1;
}

// Digits of an unsigned value in a radix, upper case.
std::string ToRadix(std::uint64_t value, unsigned radix, bool negative = false)
{
    // Radix 0 would divide by zero and radix 1 would never bring the value down to 0.
    if (radix < 2) {
        radix = 10;
    }
    // Enough for 64 binary digits and a sign.
    char buf[66];
    std::size_t at = sizeof buf;
    // Digits come out lowest first, so the buffer is filled from its end. The test at the bottom
    // makes 0 come out as "0" and not as an empty text.
    do {
        const auto d = static_cast<unsigned>(value % radix);
        buf[--at] = static_cast<char>(d < 10 ? '0' + d : 'A' + d - 10);
        value /= radix;
    } while (value != 0);
    if (negative) {
        buf[--at] = '-';
    }
    return std::string(buf + at, sizeof buf - at);
}

std::string FormatHex(std::uint32_t value)
{
    return ToRadix(value, 16);
}
// The 64-bit parameter lets the lowest 32-bit value, -2147483648, be negated without overflow.
std::string FormatDec(std::int64_t value)
{
    return ToRadix(static_cast<std::uint64_t>(value < 0 ? -value : value), 10, value < 0);
}

// Gives the first record with this mnemonic. Several records can share one, so ParseInsLine goes
// on searching from here.
std::uint16_t FindInsByName(const InsSys& sys, std::string_view name)
{
    for (std::uint16_t n = 0; n < sys.GetInsCount(); ++n) {
        if (sys.GetInsName(n) == name) {
            return n;
        }
    }
    return kNone;
}

// Does the parsed operand fit this operand kind?
bool OperandFitsKind(const InsSys& sys, std::uint16_t kind, const InsOperand& op)
{
    if (kind == kNone || sys.GetOpKindElemCount(kind) != op.elemCount) {
        return false;
    }
    const bool hex16 = sys.GetOpKindDevType(kind) == inssys::DevType::kHexConst &&
                       sys.GetOpKindWidth(kind) != inssys::Width::kDWord;
    for (std::uint8_t j = 0; j < op.elemCount; ++j) {
        // The operand holds name ids, not element indexes, so an element that shares its name with
        // the kind's element matches too. The number is then held to the limits of the kind.
        if (sys.GetOpKindElemNameId(kind, j) != op.elems[j]) {
            return false;
        }
        std::int32_t value = op.numbers[j];
        if (hex16) {
            // A 16-bit hexadecimal constant is an unsigned pattern of at most
            // four digits, compared as its signed 16-bit value.
            if (static_cast<std::uint32_t>(value) > 0xFFFFu) {
                return false;
            }
            // FFFF is compared as -1 and 7FFF as 32767, while 10000 was already refused above.
            value = static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
        }
        if (value < sys.GetOpKindMin(kind, j) || value > sys.GetOpKindMax(kind, j)) {
            return false;
        }
    }
    return true;
}

// Does position `pos` of instruction `ins` allow operand kind `kind`?
bool TakesOpKind(const InsSys& sys, std::uint16_t ins, std::uint8_t pos, std::uint16_t kind)
{
    // Asks only whether the kind is listed; the operand's number plays no part.
    const std::uint8_t alternatives = sys.GetInsOpKindCount(ins, pos);
    for (std::uint8_t a = 0; a < alternatives && a < inssys::kMaxAlternatives; ++a) {
        if (sys.GetInsOpKind(ins, pos, a) == kind) {
            return true;
        }
    }
    return false;
}

// Splits the operand part of a line at runs of blanks.
std::vector<std::string_view> SplitOperands(std::string_view rest)
{
    // The parts are views into rest. "D0  K5" gives "D0" and "K5"; repeated blanks make no empty
    // parts.
    std::vector<std::string_view> parts;
    std::size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && IsBlank(rest[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < rest.size() && !IsBlank(rest[i])) {
            ++i;
        }
        // Blanks at the end of the text leave an empty run, which is not an operand.
        if (i > start) {
            parts.push_back(rest.substr(start, i - start));
        }
    }
    return parts;
}

} // namespace

// Digits of an operand element's number in its NumberForm.
std::string NumberDigits(std::int32_t number, std::uint8_t form)
{
    // Bits 0 and 1 of form hold the width, bits 2 and 3 the radix kind: 0x09 means width 1 and
    // radix kind 2. The bits under kNotationMask choose how these are used.
    const auto width = static_cast<std::uint8_t>(form & 0x03);
    const auto radixKind = static_cast<std::uint8_t>((form >> 2) & 0x03);
    const auto low = static_cast<std::uint16_t>(number);
    switch (form & NumberForm::kNotationMask) {
    case NumberForm::kDevice:
        return InsSys::FormatDeviceNumber(number, width, radixKind);
    case NumberForm::kDeviceLow16:
        // Passing the low half as an unsigned value keeps a stored -1 at FFFF in hexadecimal, even
        // for an element 32 bits wide.
        return InsSys::FormatDeviceNumber(static_cast<std::int32_t>(low), width, radixKind);
    case NumberForm::kDecimal16:
        // Read back as signed: low bits 65535 give "-1", where the hexadecimal case below gives
        // "FFFF".
        return FormatDec(static_cast<std::int16_t>(low));
    case NumberForm::kHex16:
        return FormatHex(low);
    case NumberForm::kHex32:
        return FormatHex(static_cast<std::uint32_t>(number));
    default:
        return FormatDec(number);
    }
}

// Splits an operand such as "K4M0" into elements, each a name followed by digits. At every
// position the element types are tried in table order, and the first whose name, digits and range
// all fit takes its part of the text. The operand parses only when nothing is left over. On the
// two early refusals out keeps its old contents; after them it is reset.
std::uint8_t InsSys::ParseOperandText(const std::string& text, InsOperand& out) const
{
    if (text.empty()) {
        return kNotOperand;
    }
    const std::string upper = platform::GbkToUpperAscii(text);
    const std::string_view trimmed = Trim(upper);
    if (HasBlank(trimmed)) {
        return kNotOperand;
    }
    out = InsOperand{};
    std::string_view rest = trimmed;
    std::uint8_t count = 0;
    // Decides between the two failures: once a known name was followed by digits, the text counts
    // as an operand with a bad number.
    bool digitsSeen = false;

    while (!rest.empty()) {
        bool applied = false;
        for (std::uint16_t e = 0; e < GetElemCount() && !applied; ++e) {
            const std::string& name = GetElemName(e);
            // A short name may match the start of a longer one. With names "T" and "TS", the text
            // "TS5" fails for "T" because no digit follows, and the search goes on to "TS".
            if (name.empty() || rest.substr(0, name.size()) != name) {
                continue;
            }
            if (count < InsOperand::kMaxElements) {
                // Named before its digits are read: a label whose number
                // fails is still known as a label.
                out.elems[count] = GetElemNameId(e);
            }
            std::string_view after = rest.substr(name.size());
            const std::uint8_t radixKind = GetElemRadix(e);
            const unsigned radix = GetRadix(radixKind);
            // Without a radix no digits can be read for this element type.
            if (radix == 0) {
                continue;
            }
            bool negative = false;
            // Only decimal elements take a sign; elsewhere the '-' counts as no digit.
            if (radixKind == inssys::Radix::kDecimal && !after.empty() && after.front() == '-') {
                negative = true;
                after.remove_prefix(1);
            }
            std::size_t n = 0;
            // Takes as many digits as the radix allows. In radix 16 the letters A to F belong to
            // the number even where they could start another element's name.
            while (n < after.size() && DigitValue(after[n], radix) >= 0) {
                ++n;
            }
            if (n == 0) {
                continue; // no digit: the next element type may apply
            }
            digitsSeen = true;
            if (count >= InsOperand::kMaxElements) {
                // A sixth element does not fit the operand record.
                out.elemCount = count;
                return kBadNumber;
            }
            std::string_view digits = after.substr(0, n);
            while (!digits.empty() && digits.front() == '0') {
                digits.remove_prefix(1);
            }
            // Every radix is held to 32 bits: decimal to the signed range,
            // the others to the unsigned pattern.
            std::uint64_t magnitude = 0;
            for (char c : digits) {
                magnitude = magnitude * radix + static_cast<unsigned>(DigitValue(c, radix));
                // Tested after each digit, so the 64-bit product cannot overflow: the largest
                // value carried on is FFFFFFFF. Unlike a number outside an element's range, this
                // ends the parse without trying other elements.
                if (magnitude > 0xFFFFFFFFull) {
                    out.elemCount = count;
                    return kBadNumber;
                }
            }
            std::int32_t value = 0;
            if (radixKind == inssys::Radix::kDecimal) {
                // The negative side reaches one further: -2147483648 is accepted, 2147483648 is
                // not.
                if (negative ? magnitude > 0x80000000ull : magnitude > 0x7FFFFFFFull) {
                    out.elemCount = count;
                    return kBadNumber;
                }
                // Negated in 64 bits, since 2147483648 itself does not fit a signed 32-bit value.
                value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                                 : static_cast<std::int32_t>(magnitude);
            } else {
                // Keeps the bit pattern: FFFFFFFF becomes -1, and the range test below sees that
                // signed value.
                value = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
            }
            // Elements may share a name and divide its numbers. If the first covers 0 to 199 and
            // the second 200 to 255, number 210 is refused by the first and taken by the second.
            if (value < GetElemMin(e) || value > GetElemMax(e)) {
                continue; // out of this element's range: try the next one
            }
            out.elems[count] = GetElemNameId(e);
            // Width and radix come from the element that took the number; the name id alone could
            // stand for several elements.
            out.forms[count] = NumberForm::Device(GetElemWidth(e), radixKind);
            out.numbers[count] = value;
            ++count;
            rest = after.substr(n);
            applied = true;
        }
        if (!applied) {
            // Counts only complete elements. ParseInsLine relies on this: 0 together with
            // kBadNumber means the very first number was refused.
            out.elemCount = count;
            return digitsSeen ? kBadNumber : kNotOperand;
        }
    }
    out.elemCount = count;
    return kOperandOk;
}

// Takes one of three paths: a blank inside the line means a mnemonic with operands, digits without
// a blank mean a label, and the rest is a bare mnemonic. With strict, a mnemonic's record must
// want exactly as many operands as were typed. insIndex and classCode change only on success, but
// a failed line may already have overwritten some of out's operands.
std::uint8_t InsSys::ParseInsLine(const std::string& text, InsLine& out, bool strict) const
{
    const std::string upper = platform::GbkToUpperAscii(Trim(text));
    const std::string_view line = upper;

    auto clearOperandsFrom = [&out](std::size_t first) {
        for (std::size_t i = first; i < InsLine::kMaxOperands; ++i) {
            out.operands[i] = InsOperand{};
            out.opKinds[i] = kNone;
        }
    };

    const std::size_t blank = line.find_first_of(" \t");
    // The line was trimmed, so text follows this blank and there is at least one operand.
    if (blank != std::string_view::npos) {
        const std::string_view mnemonic = line.substr(0, blank);
        const std::uint16_t first = FindInsByName(*this, mnemonic);
        // An unknown mnemonic means this is no instruction line at all; later failures on this
        // path are reported as faults of the operands.
        if (first == kNone) {
            return LineResult::kNotLine;
        }
        const std::vector<std::string_view> texts = SplitOperands(line.substr(blank + 1));
        // Must come before the loop, which writes straight into the fixed operand array of out.
        if (texts.size() > InsLine::kMaxOperands) {
            return LineResult::kBadOperand;
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::uint8_t r = ParseOperandText(std::string(texts[i]), out.operands[i]);
            if (r == kNotOperand) {
                return LineResult::kBadOperand;
            }
            if (r == kBadNumber) {
                return LineResult::kBadNumber;
            }
        }
        // out may still hold a longer line from earlier use; its extra operands would otherwise
        // stay.
        clearOperandsFrom(texts.size());

        std::uint16_t found = kNone;
        // Records with the same mnemonic differ in the operands they accept. They are tried in
        // table order, and the first in which every typed operand fits is taken.
        for (std::uint16_t n = first; n < GetInsCount() && found == kNone; ++n) {
            if (GetInsName(n) != mnemonic) {
                continue;
            }
            // Without strict, a record that wants more operands than were typed can still be
            // chosen.
            if (strict && GetInsOperandCount(n) != texts.size()) {
                continue;
            }
            // Collected aside, so that a record which fits only in part leaves nothing in
            // out.opKinds.
            std::array<std::uint16_t, InsLine::kMaxOperands> kinds{};
            kinds.fill(kNone);
            bool fits = true;
            for (std::size_t i = 0; i < texts.size() && fits; ++i) {
                const auto pos = static_cast<std::uint8_t>(i);
                const std::uint8_t alternatives = GetInsOpKindCount(n, pos);
                bool any = false;
                for (std::uint8_t a = 0; a < alternatives && a < inssys::kMaxAlternatives && !any; ++a) {
                    const std::uint16_t kind = GetInsOpKind(n, pos, a);
                    // The first alternative that fits is kept, so the order in the record decides
                    // when an operand suits several kinds.
                    if (OperandFitsKind(*this, kind, out.operands[i])) {
                        kinds[i] = kind;
                        any = true;
                    }
                }
                fits = any;
            }
            if (fits) {
                found = n;
                out.opKinds = kinds;
            }
        }
        if (found == kNone) {
            return LineResult::kBadOperand;
        }
        out.insIndex = found;
        out.classCode = GetInsClass(found);

        // A 16-bit hexadecimal constant keeps its typed digits but stores
        // the signed 16-bit value (FFFF is kept as -1).
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::uint16_t kind = out.opKinds[i];
            // 32-bit hexadecimal kinds are left out: their numbers already hold the full pattern.
            if (GetOpKindDevType(kind) != inssys::DevType::kHexConst ||
                GetOpKindWidth(kind) != inssys::Width::kWord) {
                continue;
            }
            InsOperand& op = out.operands[i];
            for (std::uint8_t j = 0; j < op.elemCount; ++j) {
                if (hexConstName_ != kNoneByte && op.elems[j] == hexConstName_) {
                    op.numbers[j] = static_cast<std::int16_t>(static_cast<std::uint16_t>(op.numbers[j]));
                    // Only the notation changes; the low four bits keep width and radix. This way
                    // the stored -1 is written as FFFF again.
                    op.forms[j] = static_cast<std::uint8_t>(NumberForm::kDeviceLow16 | (op.forms[j] & 0x0F));
                }
            }
        }
        return LineResult::kParsed;
    }

    if (HasDigit(line)) {
        // Only a label line is written without a blank and with digits.
        InsOperand op;
        // Parsed into a local operand, so a line that turns out to be no label leaves out
        // untouched.
        const std::uint8_t r = ParseOperandText(upper, op);
        if (r == kNotOperand) {
            return LineResult::kNotLine;
        }
        std::uint16_t classCode = kNone;
        std::uint16_t kind = kNone;
        const std::string pointerName = GetOpKindElemText(GetOpKindType17());
        const std::string interruptName = GetOpKindElemText(GetOpKindType18());
        const std::string& firstName = GetOperandElemName(op, 0);
        // The test for an empty name keeps a kind without a name from matching an operand without
        // one.
        if (!pointerName.empty() && firstName == pointerName) {
            classCode = inssys::InsClass::kPointerLabel;
            kind = GetOpKindType17();
        } else if (!interruptName.empty() && firstName == interruptName) {
            classCode = inssys::InsClass::kInterruptLabel;
            kind = GetOpKindType18();
        }
        if (classCode == kNone) {
            return LineResult::kNotLine;
        }
        if (r == kBadNumber) {
            // Only a label number its element refuses is a bad number; a
            // label followed by anything else is no line at all.
            return op.elemCount == 0 ? LineResult::kBadNumber : LineResult::kNotLine;
        }
        if (op.elemCount != 1) {
            return LineResult::kNotLine;
        }
        // A label line is stored as the instruction record of its class, with the label as operand
        // 0.
        const std::uint16_t index = FindInsByClass(classCode);
        if (index == kNone) {
            return LineResult::kNotLine;
        }
        clearOperandsFrom(1);
        out.operands[0] = op;
        out.opKinds[0] = kind;
        out.insIndex = index;
        out.classCode = classCode;
        return LineResult::kParsed;
    }

    for (std::uint16_t n = 0; n < GetInsCount(); ++n) {
        // With strict, only a record without operands will do. Otherwise the first record with
        // this name is taken, even if it wants operands.
        if (GetInsName(n) != line || (strict && GetInsOperandCount(n) != 0)) {
            continue;
        }
        clearOperandsFrom(0);
        out.insIndex = n;
        out.classCode = GetInsClass(n);
        // kEnd is reported only here; an end instruction typed with operands comes back as
        // kParsed.
        return out.classCode == inssys::InsClass::kEnd ? LineResult::kEnd : LineResult::kParsed;
    }
    return LineResult::kNotLine;
}

std::uint16_t InsSys::ParseDeviceText(const std::string& text, std::int32_t& number) const
{
    return ParseDeviceText(text, number, false);
}

// Returns an element index. The parsed operand keeps just a name id, so the element is found again
// by name and range among the listed kinds. number is written only on success.
std::uint16_t InsSys::ParseDeviceText(const std::string& text, std::int32_t& number,
                                      bool constantsAllowed) const
{
    InsOperand op;
    // Text made of blanks alone parses with no elements, and a compound operand has several;
    // neither is a single device.
    if (ParseOperandText(text, op) != kOperandOk || op.elemCount != 1) {
        return kNone;
    }
    const std::string& name = GetOperandElemName(op, 0);
    const std::uint16_t nonDevices[] = {GetDecConstOpKind(), GetHexConstOpKind(), GetOpKindType19(),
                                        GetIndexHighOpKind(), GetIndexLowOpKind()};
    // Refused by name, so this also catches a constant's element that a device kind would share.
    if (!constantsAllowed) {
        for (std::uint16_t kind : nonDevices) {
            if (kind != kNone && GetOpKindElemText(kind) == name) {
                return kNone;
            }
        }
    }
    // The order counts: the first kind whose element has the name and covers the number wins.
    std::vector<std::uint16_t> kinds = {GetOpKindType2(),     GetOpKindType3(),       GetOpKindType6(),
                                        GetOpKindType4(),     GetStatusRelayOpKind(), GetOpKindType7(),
                                        GetStatusRegOpKind(), GetOpKindType17(),      GetOpKindType18(),
                                        GetOpKindType12(),    GetOpKindType9(),       GetOpKindType24()};
    if (constantsAllowed) {
        kinds.insert(kinds.end(),
                     {GetDecConstOpKind(), GetHexConstOpKind(), GetDecConst32OpKind(), GetHexConst32OpKind(),
                      GetOpKindType19(), GetIndexHighOpKind(), GetIndexLowOpKind()});
    }
    for (std::uint16_t kind : kinds) {
        if (kind == kNone || GetOpKindElemText(kind) != name) {
            continue;
        }
        const std::uint16_t elem = GetOpKindElem(kind, 0);
        // Tests the element's own range, not the kind's limits. On a miss the search goes on, as
        // another kind may hold an element of the same name with other numbers.
        if (op.numbers[0] >= GetElemMin(elem) && op.numbers[0] <= GetElemMax(elem)) {
            number = op.numbers[0];
            return elem;
        }
    }
    return kNone;
}

// Cuts the number to the element's width, then writes it signed in decimal and unsigned in other
// radixes: 65535 as a word gives "-1" in decimal and "FFFF" in hexadecimal. Widths other than byte
// and word keep all 32 bits.
std::string InsSys::FormatDeviceNumber(std::int32_t number, std::uint8_t width, std::uint8_t radixKind)
{
    unsigned radix = GetRadix(radixKind);
    // An unknown radix falls back to decimal here and so also gets the sign.
    if (radix == 0) {
        radix = 10;
    }
    const bool isSigned = radix == 10;
    std::int64_t value = 0;
    switch (width) {
    case inssys::Width::kByte:
        value = isSigned ? static_cast<std::int8_t>(static_cast<std::uint8_t>(number))
                         : static_cast<std::uint8_t>(number);
        break;
    case inssys::Width::kWord:
        value = isSigned ? static_cast<std::int16_t>(static_cast<std::uint16_t>(number))
                         : static_cast<std::uint16_t>(number);
        break;
    default:
        value = isSigned ? static_cast<std::int64_t>(number)
                         : static_cast<std::int64_t>(static_cast<std::uint32_t>(number));
        break;
    }
    std::string text = ToRadix(static_cast<std::uint64_t>(value < 0 ? -value : value), radix, value < 0);
    if (radixKind == inssys::Radix::kOctal) {
        // Octal device numbers have three digits at least. The converted
        // value is compared as a signed 32-bit value, so a 32-bit pattern
        // with the top bit set is padded as well.
        const auto compared = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
        // 64 is 100 in octal, the first value with three digits of its own. 5 becomes "005", 8
        // becomes "010", 63 becomes "077".
        if (compared < 64) {
            std::string padded(compared < 8 ? "00" : "0");
            padded += text;
            return padded;
        }
    }
    return text;
}

// elemCode is the code stored in the database, not an index; an unknown one gives an empty text.
std::string InsSys::FormatDeviceByCode(std::uint16_t elemCode, std::uint16_t number) const
{
    const std::uint16_t e = FindElemByCode(elemCode);
    if (e == kNone) {
        return {};
    }
    return GetElemName(e) + FormatDeviceNumber(number, GetElemWidth(e), GetElemRadix(e));
}

// Each part is followed by a blank, so the text ends in one; ParseInsLine trims it away. An index
// outside the table gives an empty text.
std::string InsSys::BuildLineText(const InsLine& line) const
{
    std::string text;
    if (line.insIndex >= GetInsCount()) {
        return text;
    }
    // For other values of this flag the line consists of its operands alone.
    if (GetInsValid(line.insIndex) == 1) {
        text = GetInsName(line.insIndex) + " ";
    }
    const std::uint8_t count = GetInsOperandCount(line.insIndex);
    for (std::uint8_t p = 0; p < count && p < InsLine::kMaxOperands; ++p) {
        const std::string operand = GetOperandText(line.operands[p]);
        // An operand without elements adds nothing, not even its blank.
        if (!operand.empty()) {
            text += operand;
            text += ' ';
        }
    }
    return text;
}

const std::string& InsSys::GetOperandElemName(const InsOperand& operand, int element) const
{
    // The result is a reference, so the empty name needs storage that outlives the call.
    static const std::string kNoName;
    if (element < 0 || element >= InsOperand::kMaxElements) {
        return kNoName;
    }
    // A name id is the index of the first element with that name, so it can be used as an element
    // index here.
    return GetElemName(operand.elems[static_cast<std::size_t>(element)]);
}

// Reverses ParseOperandText: each element gives its name and then its digits in the stored form.
std::string InsSys::GetOperandText(const InsOperand& operand) const
{
    std::string text;
    for (std::size_t j = 0; j < operand.elemCount && j < InsOperand::kMaxElements; ++j) {
        text += GetElemName(operand.elems[j]);
        text += NumberDigits(operand.numbers[j], operand.forms[j]);
    }
    return text;
}

// Must walk the elements just as GetOperandText does, or the length no longer matches the text.
std::size_t InsSys::GetOperandTextLength(const InsOperand& operand) const
{
    std::size_t length = 0;
    for (std::size_t j = 0; j < operand.elemCount && j < InsOperand::kMaxElements; ++j) {
        // The digits fit the short-string buffer: no allocation.
        length +=
            GetElemName(operand.elems[j]).size() + NumberDigits(operand.numbers[j], operand.forms[j]).size();
    }
    return length;
}

// Changes the name and notation of the first element that carries the old constant's name; the
// number itself stays. A 16-bit 4000 is then shown as FA0, and -1 as FFFF. Nothing happens when
// either constant has no name in the database.
void InsSys::SwitchConstRadix(InsOperand& op, bool toHex, std::uint8_t width) const
{
    const bool wide = width == inssys::Width::kDWord;
    const std::uint16_t decKind = wide ? GetDecConst32OpKind() : GetDecConstOpKind();
    const std::uint16_t hexKind = wide ? GetHexConst32OpKind() : GetHexConstOpKind();
    const std::uint8_t oldName = GetOpKindElemNameId(toHex ? decKind : hexKind, 0);
    const std::uint8_t newName = GetOpKindElemNameId(toHex ? hexKind : decKind, 0);
    if (oldName == kNoneByte || newName == kNoneByte) {
        return;
    }
    for (std::uint8_t j = 0; j < op.elemCount && j < InsOperand::kMaxElements; ++j) {
        if (op.elems[j] != oldName) {
            continue;
        }
        // "%X" / "%d" on the low 16 bits (width 2) or on the 32-bit value.
        op.elems[j] = newName;
        if (toHex) {
            op.forms[j] = wide ? NumberForm::kHex32 : NumberForm::kHex16;
        } else {
            // The 16-bit form reads the low half as signed, so FFFF turns into -1 and not 65535.
            op.forms[j] = wide ? NumberForm::kDecimal : NumberForm::kDecimal16;
        }
        return;
    }
}

// Mode 0 asks for decimal constants, any other value for hexadecimal. Operands that are no
// constants, or already have the wanted notation, are passed over.
void InsSys::ApplyConstMode(InsLine& line, int constMode) const
{
    if (line.insIndex >= GetInsCount()) {
        return;
    }
    const std::uint8_t count = GetInsOperandCount(line.insIndex);
    for (std::uint8_t p = 0; p < count && p < InsLine::kMaxOperands; ++p) {
        const std::uint16_t kind = line.opKinds[p];
        const std::uint16_t devType = GetOpKindDevType(kind);
        // Any width but 32 bits counts as a word, which selects the 16-bit constant kinds.
        const std::uint8_t width =
            GetOpKindWidth(kind) == inssys::Width::kDWord ? inssys::Width::kDWord : inssys::Width::kWord;
        const bool wide = width == inssys::Width::kDWord;
        std::uint16_t newKind = kNone;
        bool toHex = false;
        if (devType == inssys::DevType::kDecConst && constMode != 0) {
            newKind = wide ? GetHexConst32OpKind() : GetHexConstOpKind();
            toHex = true;
        } else if (devType == inssys::DevType::kHexConst && constMode == 0) {
            newKind = wide ? GetDecConst32OpKind() : GetDecConstOpKind();
        } else {
            continue;
        }
        if (newKind == kNone || !TakesOpKind(*this, line.insIndex, p, newKind)) {
            // The database has no kind to switch to, or this position of the
            // instruction does not take it: the constant keeps its notation
            // rather than leave a line its instruction does not accept.
            continue;
        }
        // The kind and the operand have to change together, because the kind tells the next call
        // which notation the constant has.
        line.opKinds[p] = newKind;
        SwitchConstRadix(line.operands[p], toHex, width);
    }
}

// Works on the text: the load, series or parallel mnemonic at the front is replaced and the line
// is parsed again, which finds the matching record. If those mnemonics are "LD" and "AND", then
// "LD= D0 K5" becomes "AND= D0 K5". The line stays as it is when either class is not a comparison
// contact.
void InsSys::SetCompareClass(std::uint16_t classCode, InsLine& line) const
{
    auto prefixOf = [this](std::uint16_t compareClass) -> std::string {
        std::uint16_t contactClass = kNone;
        switch (compareClass) {
        case inssys::InsClass::kCompareLoad:
            contactClass = inssys::InsClass::kLoad;
            break;
        case inssys::InsClass::kCompareAnd:
            contactClass = inssys::InsClass::kAnd;
            break;
        case inssys::InsClass::kCompareOr:
            contactClass = inssys::InsClass::kOr;
            break;
        default:
            return {};
        }
        // The prefix is the name of the plain contact instruction, read from the database, so it
        // follows whatever mnemonics the file defines.
        const std::uint16_t n = FindInsByClass(contactClass);
        return n == kNone ? std::string() : GetInsName(n);
    };
    const std::string oldPrefix = prefixOf(line.classCode);
    const std::string newPrefix = prefixOf(classCode);
    const std::string lineText = BuildLineText(line);
    // An empty prefix would match the start of any text, so it is ruled out before the comparison.
    if (oldPrefix.empty() || newPrefix.empty() || lineText.compare(0, oldPrefix.size(), oldPrefix) != 0) {
        return;
    }
    const std::string text = newPrefix + lineText.substr(oldPrefix.size());
    // The text is already a separate copy, so the parser may overwrite line. Strict parsing keeps
    // a record with the same name but another number of operands from being chosen.
    ParseInsLine(text, line, true);
}

} // namespace model
