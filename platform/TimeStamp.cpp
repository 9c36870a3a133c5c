/*
 * Formats the time prefix of log lines and supplies the system clock as a replaceable function.
 */
#include "platform/TimeStamp.h"

#include <cstdio>

namespace platform {

std::string FormatLogTimeStamp(const std::tm& local)
{
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, "%.4d-%.2d-%.2d %.2d:%.2d:%.2d ", local.tm_year + 1900,
                                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    if (n < 0)
        return {};
    // snprintf returns the length it needed, so a longer text is limited to the 63 characters
    // stored.
    return std::string(buffer, static_cast<std::size_t>(n) < sizeof buffer ? static_cast<std::size_t>(n)
                                                                           : sizeof buffer - 1);
}

std::string LogTimeStamp(std::time_t when)
{
    std::tm local{};
    // A moment that cannot be converted gives "1900-01-00 00:00:00 " from the zeroed fields.
    if (::localtime_r(&when, &local) == nullptr)
        return FormatLogTimeStamp(std::tm{});
    return FormatLogTimeStamp(local);
}

WallClock SystemWallClock()
{
    return [] { return std::time(nullptr); };
}

} // namespace platform
