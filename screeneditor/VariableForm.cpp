/*
 * Keeps the dialog's fields as texts and converts them to numbers only to check or store them. The
 * constructor fills them from a record or with defaults, the filters decide what each edit leaves
 * in a field, and SelectSize rewrites both limits. Check must pass before BuildRecord, which
 * converts the texts without reporting errors. The bit dialog shares the name, address and code
 * rules but skips size, limits and multi-select.
 */
#include "screeneditor/VariableForm.h"

#include "screeneditor/DeviceTexts.h"
#include "screeneditor/DeviceVariable.h"

#include "platform/GbkText.h"

#include <cstdint>
#include <limits>

namespace vyra {

namespace {

namespace t = texts::devices;

constexpr std::size_t kNameBytes = 2;
constexpr std::size_t kAddressDigits = 4;
// A sign and ten digits hold every 32-bit value.
constexpr std::size_t kMinimumChars = 11;

constexpr std::string_view kDecimal = "0123456789";
constexpr std::string_view kHex = "0123456789AaBbCcDdEeFf";

bool OnlyOf(std::string_view text, std::string_view allowed)
{
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

// A signed decimal text read without wrapping: a value beyond what the
// type holds stays beyond every limit the checks test against. An empty
// text or a lone sign reads as 0.
long long ReadNumber(std::string_view text)
{
    // Below this ceiling, ten times the value plus 9 still fits. Once the value reaches it,
    // further digits are dropped, leaving a number far outside the 16-bit limits.
    constexpr long long kCeiling = std::numeric_limits<long long>::max() / 10 - 9;
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        if (value < kCeiling)
            value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

int ReadHex(std::string_view text)
{
    // Upper and lower case may mix: "1aF" gives 256 + 160 + 15 = 431. FilterCode's four digits
    // keep a typed code at or below 65535.
    int value = 0;
    for (char c : text) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value;
}

struct Range {
    long long low;
    long long high;
};

Range RangeOf(int size)
{
    return size == 1 ? Range{-128, 127} : Range{-32768, 32767};
}

std::string Hex(int value)
{
    static const char* kDigits = "0123456789abcdef";
    std::string out;
    // The body runs at least once, so 0 becomes "0" and not an empty text, which Check would
    // refuse. Digits are put in front as they come: 431 gives f, a, 1 and so "1af".
    do {
        out.insert(out.begin(), kDigits[value % 16]);
        value /= 16;
    } while (value != 0);
    return out;
}

} // namespace

VariableForm::VariableForm(bool byte, std::string_view record) : isByte(byte)
{
    DeviceVariable v;
    // A record that does not decode is treated like an empty one: the form stays in adding mode
    // with its defaults, and nothing of the failed decode is copied.
    if (!record.empty() && v.DecodeRecord(record)) {
        adding = false;
        name = v.name;
        access = v.readOnly == 0 ? 0 : 1;
        octal = v.radix == 8;
        start = std::to_string(v.start);
        end = std::to_string(v.end);
        code = Hex(v.code);
        if (isByte) {
            size = v.bytesPerItem == 2 ? 2 : 1;
            multiSelect = v.multiSelect != 0;
            minimum = std::to_string(v.minimum);
            maximum = std::to_string(v.maximum);
        }
        return;
    }
    if (isByte)
        SelectSize(1);
}

const char* VariableForm::Title() const
{
    if (isByte)
        return adding ? t::kAddByteVariable : t::kModifyByteTitle;
    return adding ? t::kAddBitVariable : t::kModifyBitTitle;
}

void VariableForm::SelectSize(int bytes)
{
    // Any choice other than 2 counts as 1, so RangeOf and BuildRecord see only these two sizes.
    size = bytes == 2 ? 2 : 1;
    const Range r = RangeOf(size);
    minimum = std::to_string(r.low);
    maximum = std::to_string(r.high);
}

std::string VariableForm::FilterName(std::string_view typed)
{
    // One double-byte character or two single-byte ones, never half of one.
    return platform::GbkCut(typed, kNameBytes);
}

std::string VariableForm::FilterAddress(std::string_view previous, std::string_view typed)
{
    // An empty text passes, so the field can be cleared. "12a" restores the previous text, while
    // "12345" is cut to "1234".
    if (!OnlyOf(typed, kDecimal))
        return std::string(previous);
    return std::string(typed.substr(0, kAddressDigits));
}

std::string VariableForm::FilterCode(std::string_view previous, std::string_view typed)
{
    if (!OnlyOf(typed, kHex))
        return std::string(previous);
    return std::string(typed.substr(0, kAddressDigits));
}

std::string VariableForm::FilterMaximum(std::string_view previous, std::string_view typed)
{
    // The length is not cut here; an overlong number stays in the field and Check refuses it as
    // out of range.
    return std::string(OnlyOf(typed, kDecimal) ? typed : previous);
}

std::string VariableForm::FilterMinimum(std::string_view previous, std::string_view typed)
{
    // The sign is set aside only for the digit test and stays in the result. A lone "-" is
    // accepted, since it is the first step in typing a negative number.
    const std::string_view digits = !typed.empty() && typed[0] == '-' ? typed.substr(1) : typed;
    if (!OnlyOf(digits, kDecimal))
        return std::string(previous);
    return std::string(typed.substr(0, kMinimumChars));
}

VariableForm::Refusal VariableForm::Check() const
{
    if (name.empty())
        return {t::kVariableNameEmpty, Field::kName};
    if (start.empty())
        return {t::kStartEmpty, Field::kStart};
    if (end.empty())
        return {t::kEndEmpty, Field::kEnd};
    if (code.empty())
        return {t::kCodeEmpty, Field::kCode};
    const long long first = ReadNumber(start);
    const long long last = ReadNumber(end);
    // Equal addresses are allowed and mean a single resource.
    if (first > last)
        return {t::kEndBelowStart, Field::kEnd};
    if (!isByte)
        return {};
    // Both ends count: 10 to 10 is one resource and is refused, 10 to 11 is two and passes.
    if (multiSelect && last - first + 1 < 2)
        return {t::kMultiTooShort, Field::kEnd};
    // The limits are checked whatever the access: a read-only variable
    // stores the texts its disabled fields hold.
    const Range r = RangeOf(size);
    const long long low = ReadNumber(minimum);
    const long long high = ReadNumber(maximum);
    if (low < r.low || low > r.high)
        return {t::kMinimumOutOfRange, Field::kMinimum};
    if (high < r.low || high > r.high)
        return {t::kMaximumOutOfRange, Field::kMaximum};
    if (high < low)
        return {t::kMaximumBelowMinimum, Field::kMaximum};
    // Multi-select accepts only the size's whole range, for one byte exactly -128 to 127, which is
    // what SelectSize fills in.
    if (multiSelect && (low != r.low || high != r.high))
        return {t::kMultiNeedsFullRange, Field::kMaximum};
    return {};
}

std::string VariableForm::BuildRecord() const
{
    DeviceVariable v;
    // The name is a public field that can be set without its filter, so it is cut again here.
    v.name = FilterName(name);
    v.kind = isByte ? 1 : 0;
    v.readOnly = access;
    v.radix = octal ? 8 : 10;
    // The address texts are read as decimal even when octal is set; the choice is stored in radix
    // alone.
    v.start = static_cast<int>(ReadNumber(start));
    v.end = static_cast<int>(ReadNumber(end));
    v.code = ReadHex(code);
    if (isByte) {
        v.multiSelect = multiSelect ? 1 : 0;
        v.bytesPerItem = size;
        // Check has already held both limits within the size's range, so narrowing to 32 bits
        // loses nothing.
        v.minimum = static_cast<std::int32_t>(ReadNumber(minimum));
        v.maximum = static_cast<std::int32_t>(ReadNumber(maximum));
    }
    return v.EncodeRecord();
}

} // namespace vyra
