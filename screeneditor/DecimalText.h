#pragma once
// Reads the decimal texts that the forms' numeric fields keep, where a field
// may still hold more digits than any value it allows.

#include <string_view>

namespace vyra {

struct DecimalText {
    // The value of the leading digits; a text of any length saturates at
    // LONG_MAX rather than wrapping, so it can never pass for a small number.
    static long Value(std::string_view text);
    // The value of a field bound for a four-digit record field. Every field's
    // check keeps it inside that width, so a larger value is a programming
    // error of the named form (std::logic_error).
    static int RecordValue(std::string_view text, std::string_view form);
};

} // namespace vyra
