/*
 * Converts between edit texts, 4-byte slots and column texts. The two readers scan up to the first
 * character that does not fit and report no errors: a text without a number gives 0, and one out
 * of range gives a held value or an infinity that the caller has to refuse. Between integer and
 * float a slot is reinterpreted bit for bit, never converted by value. FormatRecipeValue chooses
 * the reading of a slot by the field's type.
 */
#include "tools/RecipeNumbers.h"

#include "model/RecipeRecord.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace tools {

namespace {

// Far outside 32 bits, yet small enough that ten times it plus a digit still fits 64 bits;
// clamping after each digit therefore rules out overflow however long the text is.
constexpr std::int64_t kHeld = std::int64_t{1} << 40;
constexpr char kDashes[] = " ---------";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t SkipBlanks(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return i;
}

std::string ExponentForm(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2E", value);
    return buffer;
}

std::string ThreeDecimals(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    return buffer;
}

// The power of ten of a number's first significant digit ("123.4e5" is
// 7, "0.05" is -2): past a double's range only its sign tells whether the
// number was too large or too small.
long DecimalOrder(std::string_view number)
{
    constexpr long kHeldExponent = 1'000'000;
    std::size_t i = 0;
    // Starts at -1 so that the first significant digit before the point gives 0. "123.4e5" counts
    // up to 2 and adds 5; "0.05" stays at -1 and loses one more for the zero after the point.
    long order = -1;
    bool significant = false;
    for (; i < number.size() && IsDigit(number[i]); ++i) {
        significant = significant || number[i] != '0';
        if (significant)
            ++order;
    }
    if (i < number.size() && number[i] == '.') {
        for (++i; i < number.size() && IsDigit(number[i]) && !significant; ++i) {
            if (number[i] == '0')
                --order;
            else
                significant = true;
        }
        // Once a significant digit is found, later decimals cannot change the order and are
        // skipped to reach the exponent.
        while (i < number.size() && IsDigit(number[i]))
            ++i;
    }
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        const bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '+' || number[i] == '-'))
            ++i;
        long exponent = 0;
        // Held at a million, so a long row of exponent digits cannot overflow.
        for (; i < number.size() && IsDigit(number[i]); ++i)
            exponent = std::min(kHeldExponent, exponent * 10 + (number[i] - '0'));
        order += negative ? -exponent : exponent;
    }
    return order;
}

} // namespace

std::int64_t ReadRecipeDecimal(std::string_view text)
{
    std::size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        value = std::min(kHeld, value * 10 + (text[i] - '0'));
    return negative ? -value : value;
}

float ReadRecipeFloat(std::string_view text)
{
    const std::size_t start = SkipBlanks(text);
    std::size_t i = start;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // The number starts after the sign because from_chars accepts no leading plus; a minus is
    // applied again at the end.
    const std::size_t numberStart = i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    // A sign or a point alone ends here, while ".5" and "5." each have a digit and go on.
    if (digits == 0)
        return 0.0f;
    // An exponent counts only with digits after it: "1e" reads as 1.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // A second index looks ahead, so `i` stays before the "e" when no digits follow it.
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            i = j;
        }
    }
    double value = 0;
    // On a range error from_chars leaves `value` unchanged and does not tell which end was passed.
    // The order decides: "1e400" gives 400 and an infinity, "1e-400" gives -400 and zero.
    if (std::from_chars(text.data() + numberStart, text.data() + i, value).ec ==
        std::errc::result_out_of_range)
        value = DecimalOrder(text.substr(numberStart, i - numberStart)) > 0 ? HUGE_VAL : 0.0;
    // Beyond single precision the rounding gives an infinity, which the
    // callers refuse.
    return static_cast<float>(negative ? -value : value);
}

std::string FormatRecipeFloat(float value)
{
    // -0.0 compares equal to 0, so the sign bit has to be asked for separately.
    if (std::isnan(value) || std::isinf(value) || (value == 0.0f && std::signbit(value)))
        return kDashes;
    std::string text = ExponentForm(value);
    if (text.find('#') != std::string::npos)
        return kDashes;
    if (!(value < 0.0f))
        text.insert(text.begin(), ' ');
    // The last three characters are the exponent's sign and digits: " 1.50E+20" yields "+20", read
    // as 20. The largest finite float has exponent 38.
    if (text.size() < 3 || ReadRecipeDecimal(std::string_view(text).substr(text.size() - 3)) > 38)
        return kDashes;
    const float magnitude = std::fabs(value);
    // The limits are inclusive: 1000 shows as " 1000.000", while 0.0005 keeps " 5.00E-04".
    if (value == 0.0f || (magnitude >= 0.001f && magnitude <= 1000.0f))
        text = (value < 0.0f ? "" : " ") + ThreeDecimals(value);
    return text;
}

float SlotAsFloat(std::int32_t slot)
{
    // Slot 0x3F800000 is 1.0, not 1065353216.
    return std::bit_cast<float>(slot);
}

std::int32_t FloatAsSlot(float value)
{
    return std::bit_cast<std::int32_t>(value);
}

bool IsFiniteValue(std::uint8_t type, std::int32_t slot)
{
    return type != model::RecipeRecord::kFloat || std::isfinite(SlotAsFloat(slot));
}

std::string FormatRecipeValue(std::uint8_t type, std::int32_t slot)
{
    if (type == model::RecipeRecord::kFloat)
        return FormatRecipeFloat(SlotAsFloat(slot));
    // A word's high half is left out of the text.
    const std::int32_t value = type == model::RecipeRecord::kWord ? static_cast<std::int16_t>(slot) : slot;
    return (value < 0 ? "" : " ") + std::to_string(value);
}

} // namespace tools
