/*
 * Formats into a fixed buffer of 256 bytes and returns the text as a string, empty when formatting
 * fails.
 */
#include "curve/TextFormat.h"

#include <cstdarg>
#include <cstdio>

namespace curve {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
std::string FormatText(const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n < 0) {
        return {};
    }
    // vsnprintf returns the full length wanted, so a 300-byte result is cut to the 255 bytes that
    // fit.
    return std::string(text, static_cast<std::size_t>(n) < sizeof text ? static_cast<std::size_t>(n)
                                                                       : sizeof text - 1);
}
#pragma GCC diagnostic pop

} // namespace curve
