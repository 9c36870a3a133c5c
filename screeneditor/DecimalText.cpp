/*
 * Reads the leading digits of a field's text, guarding against overflow and values too wide for a
 * record.
 */
#include "screeneditor/DecimalText.h"

#include <climits>
#include <stdexcept>
#include <string>

namespace vyra {

long DecimalText::Value(std::string_view text)
{
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        // A value that passes here can take one more digit, since value * 10 + 9 still fits within
        // LONG_MAX.
        if (value > (LONG_MAX - 9) / 10)
            return LONG_MAX;
        value = value * 10 + (c - '0');
    }
    return value;
}

int DecimalText::RecordValue(std::string_view text, std::string_view form)
{
    const long value = Value(text);
    if (value > 0xFFFF)
        throw std::logic_error(std::string(form) + ": a field outside its record width");
    return static_cast<int>(value);
}

} // namespace vyra
