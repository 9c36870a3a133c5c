#include "workbench/gui/StartupProbe.h"

#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace workbench::gui::startup_probe {

namespace {

constexpr char kVariable[] = "LADIX_STARTUP_PROBE";

// The start time the benchmark passed, in nanoseconds; negative when the
// probe is off.
long long StartNs()
{
    static const long long start = [] {
        const char* text = std::getenv(kVariable);
        if (text == nullptr || *text == '\0')
            return -1LL;
        char* end = nullptr;
        const long long ns = std::strtoll(text, &end, 10);
        return (*end == '\0' && ns >= 0) ? ns : -1LL;
    }();
    return start;
}

double MsSinceStart()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    return static_cast<double>(ns - StartNs()) / 1e6;
}

// A "Name:   <n> kB" line of /proc/self/status; -1 when it cannot be read.
long StatusKib(const std::string& name)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return -1;
    const std::string prefix = name + ":";
    long kib = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, prefix.c_str(), prefix.size()) == 0) {
            kib = std::strtol(line + prefix.size(), nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kib;
}

// Processor time of the process so far (user and system, every thread): on
// a busy machine the wall time also holds the waits for a processor.
double CpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
}

} // namespace

void Mark(const char* phase)
{
    if (StartNs() < 0)
        return;
    std::printf("phase=%s ms=%.3f cpu_ms=%.3f rss_kib=%ld\n", phase, MsSinceStart(), CpuMs(),
                StatusKib("VmRSS"));
    // A start that never paints still shows how far it came.
    std::fflush(stdout);
}

void Painted()
{
    if (StartNs() < 0)
        return;
    std::printf("painted ms=%.3f cpu_ms=%.3f peak_rss_kib=%ld\n", MsSinceStart(), CpuMs(),
                StatusKib("VmHWM"));
    std::fflush(stdout);
    // The benchmark measures the start only: nothing of the shut-down.
    std::_Exit(0);
}

} // namespace workbench::gui::startup_probe
