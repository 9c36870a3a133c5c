#include "tools/RecipeNumbers.h"

#include "model/RecipeRecord.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace tools {

namespace {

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
    const std::size_t numberStart = i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0.0f;
    // An exponent counts only with digits after it: "1e" reads as 1.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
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
    std::from_chars(text.data() + numberStart, text.data() + i, value);
    return static_cast<float>(negative ? -value : value);
}

std::string FormatRecipeFloat(float value)
{
    if (std::isnan(value) || std::isinf(value) || (value == 0.0f && std::signbit(value)))
        return kDashes;
    std::string text = ExponentForm(value);
    if (text.find('#') != std::string::npos)
        return kDashes;
    if (!(value < 0.0f))
        text.insert(text.begin(), ' ');
    if (text.size() < 3 || ReadRecipeDecimal(std::string_view(text).substr(text.size() - 3)) > 38)
        return kDashes;
    const float magnitude = std::fabs(value);
    if (value == 0.0f || (magnitude >= 0.001f && magnitude <= 1000.0f))
        text = (value < 0.0f ? "" : " ") + ThreeDecimals(value);
    return text;
}

float SlotAsFloat(std::int32_t slot)
{
    return std::bit_cast<float>(slot);
}

std::int32_t FloatAsSlot(float value)
{
    return std::bit_cast<std::int32_t>(value);
}

std::string FormatRecipeValue(std::uint8_t type, std::int32_t slot)
{
    if (type == model::RecipeRecord::kFloat)
        return FormatRecipeFloat(SlotAsFloat(slot));
    const std::int32_t value = type == model::RecipeRecord::kWord ? static_cast<std::int16_t>(slot) : slot;
    return (value < 0 ? "" : " ") + std::to_string(value);
}

} // namespace tools
