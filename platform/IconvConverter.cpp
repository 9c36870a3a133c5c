/*
 * Converts text through iconv in pieces of up to 4096 output bytes, moving the caller's view past
 * what was consumed, so that a caller can handle the byte it stopped at and call Run again.
 */
#include "platform/IconvConverter.h"

#include <cerrno>

namespace platform {

IconvConverter::IconvConverter(const char* to, const char* from) : cd_(::iconv_open(to, from))
{}

IconvConverter::~IconvConverter()
{
    if (Ok())
        ::iconv_close(cd_);
}

bool IconvConverter::Ok() const
{
    return cd_ != reinterpret_cast<iconv_t>(-1);
}

bool IconvConverter::Run(std::string_view& in, std::string& out)
{
    char buffer[4096];
    while (!in.empty()) {
        char* src = const_cast<char*>(in.data()); // iconv's signature; the input is not written
        std::size_t srcLeft = in.size();
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        const std::size_t rc = ::iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
        // Saved at once, because the append below may allocate and change errno.
        const int err = errno;
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        in.remove_prefix(in.size() - srcLeft);
        if (rc != static_cast<std::size_t>(-1))
            continue;
        // Only the buffer was full, so the next pass goes on.
        if (err == E2BIG)
            continue;
        return false;
    }
    return true;
}

} // namespace platform
