#pragma once
// One iconv descriptor, open for the length of a conversion: the text
// conversions of the platform run their loops over it and decide themselves
// what becomes of a byte it cannot convert.

#include <iconv.h>
#include <string>
#include <string_view>

namespace platform {

class IconvConverter {
public:
    IconvConverter(const char* to, const char* from);
    ~IconvConverter();
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    // False when the system does not know one of the two code sets.
    bool Ok() const;

    // Converts as much of in as it can and appends it to out. Returns false
    // with the input positioned at the byte that could not be converted.
    bool Run(std::string_view& in, std::string& out);

private:
    iconv_t cd_;
};

} // namespace platform
