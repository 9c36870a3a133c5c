#pragma once
// What an open costs the process that does it, read by the open benchmarks
// in their fresh child processes.

#include <sys/resource.h>

#include <cstdio>

namespace model::bench {

// Page faults served without I/O so far: each is a page of fresh memory
// mapped on first touch, the main cost of an open.
inline long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Processor time of this process so far (user and system): on a busy machine
// the wall time of an open also holds the time spent waiting for a processor.
inline double CpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
}

// The process's own peak resident memory (VmHWM). getrusage's peak is not
// used: Linux carries it over an exec, so a child started from a large
// process would report the parent's.
inline long PeakKib()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) {
        return -1;
    }
    long kib = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) {
            break;
        }
    }
    std::fclose(status);
    return kib;
}

} // namespace model::bench
