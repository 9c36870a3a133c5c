#include "model/OperationLog.h"

#include "platform/AtomicFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace model {

namespace {

constexpr std::time_t kSecondsPerDay = 86400;
// The first line is a time stamp and a short text; more than this is not a
// log line of ours.
constexpr std::size_t kMaxFirstLine = 4096;

// The first line of the file, without its line end; false when the file
// cannot be opened or read.
bool ReadFirstLine(const std::string& path, std::string& line)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    line.clear();
    bool ok = true;
    for (;;) {
        const int c = std::fgetc(file);
        if (c == EOF) {
            ok = std::ferror(file) == 0;
            break;
        }
        if (c == '\n' || line.size() >= kMaxFirstLine) {
            break;
        }
        line.push_back(static_cast<char>(c));
    }
    std::fclose(file);
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return ok;
}

// The local time the line starts with; false when it gives no six numbers
// or they are no valid time.
bool ParseStamp(const std::string& line, std::time_t& when)
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (std::sscanf(line.c_str(), "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second) != 6) {
        return false;
    }
    if (year < 1970 || year > 3000 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return false;
    }
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    std::tm normalised = local;
    when = std::mktime(&normalised);
    // mktime moves 31 February into March; such a day is no valid time.
    return when != static_cast<std::time_t>(-1) && normalised.tm_mday == day &&
           normalised.tm_mon == month - 1;
}

} // namespace

OperationLog::OperationLog(std::string path, platform::WallClock clock)
    : path_(std::move(path)), clock_(std::move(clock))
{}

void OperationLog::SetPolicy(int typeMask, std::uint8_t keepDays)
{
    typeMask_ = typeMask;
    keepDays_ = keepDays;
}

bool OperationLog::Exists() const
{
    struct stat info {};
    return ::stat(path_.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool OperationLog::StartAfresh()
{
    return platform::WriteFileAtomically(path_, std::string_view{});
}

OperationLog::PruneResult OperationLog::Prune()
{
    if (!Exists()) {
        return StartAfresh() ? PruneResult::kStarted : PruneResult::kFailed;
    }
    std::string line;
    if (!ReadFirstLine(path_, line)) {
        return PruneResult::kUnreadable;
    }
    if (line.empty()) {
        return PruneResult::kKept;
    }
    std::time_t first = 0;
    const std::time_t now = clock_();
    bool afresh = !ParseStamp(line, first) || first > now;
    if (!afresh) {
        const std::time_t days = (now - first) / kSecondsPerDay;
        afresh = days > static_cast<std::time_t>(keepDays_);
    }
    if (!afresh) {
        return PruneResult::kKept;
    }
    return StartAfresh() ? PruneResult::kStarted : PruneResult::kFailed;
}

std::string OperationLog::Escape(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

bool OperationLog::Append(std::string_view text)
{
    const std::string line = platform::LogTimeStamp(clock_()) + Escape(text) + "\r\n";
    // The log is shared with the upload tool: append to the file in place,
    // never create it here (a deleted log stays off until the next prune).
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    std::size_t done = 0;
    bool ok = true;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        ok = false;
    }
    return ok;
}

bool OperationLog::Write(Kind kind, std::string_view text)
{
    if ((typeMask_ & kind) == 0 || !Exists()) {
        return false;
    }
    return Append(text);
}

} // namespace model
