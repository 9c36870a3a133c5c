/*
 * Turns typed text into the bits to write, a uniform display text and a result code.
 * ParseWriteValue sets the width and byte count, normalises the text and picks a parser by its
 * first letter. The parsers receive the partly filled WriteValue by value and return it. Its
 * result starts as kBadValue, so a plain early return is a refusal, and value and valueText are
 * filled only on success.
 */
#include "online/WriteValue.h"

#include "online/OnlineTexts.h"

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace online {

namespace {

bool OnlyOf(std::string_view text, std::string_view allowed)
{
    // Empty text passes as well, so callers have to rule it out themselves.
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

// A minus only as the first character and only once.
bool MinusOnlyFirst(std::string_view text)
{
    // If the last minus is at position 0, there can be no other; in "--5" the last one is at 1.
    const std::size_t last = text.rfind('-');
    return last == std::string_view::npos || last == 0;
}

// The text without blanks at both ends, upper-cased; false when it is empty
// or a blank remains inside.
bool Normalise(const std::string& text, std::string& out)
{
    // Only the space character counts as a blank; a tab stays in and fails the parsers' character
    // checks.
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) {
        return false;
    }
    const std::size_t end = text.find_last_not_of(' ');
    out = text.substr(begin, end - begin + 1);
    if (out.find(' ') != std::string::npos) {
        return false;
    }
    for (char& c : out) {
        // The cast matters for bytes above 0x7F: a negative char passed to toupper is undefined
        // behaviour.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return true;
}

WriteValue Decimal(std::string_view digits, WriteValue v)
{
    // A lone minus has no digits: it names no value, so nothing is written.
    if (!OnlyOf(digits, "-0123456789") || !MinusOnlyFirst(digits) ||
        digits.find_first_of("0123456789") == std::string_view::npos) {
        return v;
    }
    const bool negative = digits.front() == '-';
    std::string_view magnitude = digits.substr(negative ? 1 : 0);
    // Leading zeros must not count towards the digit limit. The last digit is kept, so "000"
    // becomes "0".
    while (magnitude.size() > 1 && magnitude.front() == '0') {
        magnitude.remove_prefix(1);
    }
    const std::uint8_t over = v.width == 2 ? WriteValueResult::kOver16 : WriteValueResult::kOver32;
    // More than eighteen digits leave every range far behind (and int64 too).
    if (magnitude.size() > 18) {
        v.result = over;
        return v;
    }
    long long value = std::strtoll(std::string(magnitude).c_str(), nullptr, 10);
    value = negative ? -value : value;
    // Decimal is signed: at 16 bits -32768 passes and 40000 is refused, although its bits can be
    // entered as H9C40. The check runs on the wide value, before it is narrowed.
    const long long low = v.width == 2 ? -32768LL : -2147483648LL;
    const long long high = v.width == 2 ? 32767LL : 2147483647LL;
    if (value < low || value > high) {
        v.result = over;
        return v;
    }
    v.value = static_cast<std::int32_t>(value);
    char text[24];
    // Built from the number and not from the typed text, so "k007" is shown as K7.
    std::snprintf(text, sizeof text, "K%d", v.value);
    v.valueText = text;
    v.result = WriteValueResult::kOk;
    return v;
}

WriteValue Hexadecimal(std::string_view digits, WriteValue v)
{
    if (!OnlyOf(digits, "0123456789ABCDEF")) {
        return v;
    }
    // Here all zeros go, so "H0000" leaves nothing and is read as 0 below.
    while (!digits.empty() && digits.front() == '0') {
        digits.remove_prefix(1);
    }
    // Four hex digits are exactly 16 bits and eight are 32, so the digit count is the range check:
    // H00FFFF fits 16 bits, H10000 does not.
    if (digits.size() > (v.width == 2 ? 4u : 8u)) {
        v.result = v.width == 2 ? WriteValueResult::kOver16 : WriteValueResult::kOver32;
        return v;
    }
    const unsigned long value = digits.empty() ? 0 : std::strtoul(std::string(digits).c_str(), nullptr, 16);
    // The bits are kept, not the sign: HFFFFFFFF becomes -1. At 16 bits HFFFF is stored as 65535
    // while decimal -1 is stored as -1, with the same low 16 bits.
    v.value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    char text[16];
    std::snprintf(text, sizeof text, "H%X", static_cast<unsigned>(value));
    v.valueText = text;
    v.result = WriteValueResult::kOk;
    return v;
}

WriteValue Floating(std::string_view digits, WriteValue v)
{
    const std::size_t firstDot = digits.find('.');
    // Exponents are refused because E is not in the allowed set. A dot may end the text but not
    // start it, so "5." passes and ".5" does not.
    if (!OnlyOf(digits, "-0123456789.") || digits.front() == '.' || !MinusOnlyFirst(digits) ||
        (firstDot != std::string_view::npos && digits.find('.', firstDot + 1) != std::string_view::npos) ||
        digits.find_first_of("0123456789") == std::string_view::npos) {
        return v;
    }
    const float value = std::strtof(std::string(digits).c_str(), nullptr);
    // Digits past the largest single-precision value come back as infinity,
    // which the controller would take as a value nobody typed.
    if (!std::isfinite(value)) {
        return v;
    }
    // Copies the bit pattern and converts nothing: F1 gives 0x3F800000.
    v.value = static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value));
    char text[64];
    // The display text rounds to three places while value keeps full precision, so F0.0004 is
    // shown as F0.000. The largest float has 39 digits before the point and fits the buffer.
    std::snprintf(text, sizeof text, "F%.3f", static_cast<double>(value));
    v.valueText = text;
    v.byteCount = 4;
    v.result = WriteValueResult::kOk;
    return v;
}

} // namespace

WriteValue ParseWriteValue(const std::string& text, bool width32)
{
    WriteValue v;
    v.width = width32 ? 3 : 2;
    v.byteCount = width32 ? 4 : 2;
    std::string t;
    if (!Normalise(text, t)) {
        return v;
    }
    const char prefix = t.front();
    // Without a prefix the first character stays in the text, so an unknown letter reaches Decimal
    // and is refused there.
    const bool prefixed = prefix == 'H' || prefix == 'F' || prefix == 'K';
    const std::string_view rest = std::string_view(t).substr(prefixed ? 1 : 0);
    // A prefix alone names no value, and the parsers below can count on at least one character.
    if (rest.empty()) {
        return v;
    }
    switch (prefix) {
    case 'H':
        return Hexadecimal(rest, v);
    case 'F':
        // A float is always four bytes: a 16-bit write cannot hold one.
        if (!width32) {
            v.result = WriteValueResult::kFloatAt16;
            return v;
        }
        return Floating(rest, v);
    default:
        return Decimal(rest, v);
    }
}

const char* WriteValueMessage(std::uint8_t result)
{
    switch (result) {
    case WriteValueResult::kOk:
        return "";
    case WriteValueResult::kOver16:
        return texts::kValueOver16;
    case WriteValueResult::kOver32:
        return texts::kValueOver32;
    case WriteValueResult::kFloatAt16:
        return texts::kFloatNot16;
    // Covers kBadValue and any code not listed above.
    default:
        return texts::kBadValue;
    }
}

} // namespace online
