#pragma once
// The local time stamp that starts every operation log line:
// "YYYY-MM-DD hh:mm:ss " (format "%.4d-%.2d-%.2d %.2d:%.2d:%.2d ", a blank at
// the end).

#include <ctime>
#include <functional>
#include <string>

namespace platform {

// Formats broken-down local time fields (tm_year counts from 1900, tm_mon
// from 0, as in struct tm).
std::string FormatLogTimeStamp(const std::tm& local);
// Formats a moment in the local time zone.
std::string LogTimeStamp(std::time_t when);

// Source of the current time; code that stamps lines takes one so that tests
// can give a fixed moment.
using WallClock = std::function<std::time_t()>;
WallClock SystemWallClock();

} // namespace platform
