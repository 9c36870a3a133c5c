#pragma once
// printf-style formatting of the program's GBK texts, whose formats are
// named constants (curve/GrafelText.h) rather than literals at the call.

#include <string>

namespace curve {

std::string FormatText(const char* format, ...);

} // namespace curve
