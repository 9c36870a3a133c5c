#pragma once
// A periodic timer on a thread of its own (what stands in for the Windows
// multimedia timer): the thread sleeps to absolute deadlines
// (clock_nanosleep with TIMER_ABSTIME on the monotonic clock), so the period
// does not drift with the time the callback takes. A deadline that has
// already passed by whole periods when the thread wakes is counted as missed
// and skipped: the callback never runs in a burst to catch up.
//
// The callback returns whether it has work. When it returns false the thread
// sleeps until Wake() (or Stop()) instead of waking every period; a Wake()
// that races with that answer is never lost.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class PeriodicTimer {
public:
    using Callback = std::function<bool()>;

    PeriodicTimer() = default;
    // Stops (and joins) the thread.
    ~PeriodicTimer();
    PeriodicTimer(const PeriodicTimer&) = delete;
    PeriodicTimer& operator=(const PeriodicTimer&) = delete;

    // Starts the thread; the first call comes one period after the start.
    // False when already running or the thread cannot be started.
    bool Start(std::chrono::nanoseconds period, Callback callback);
    // Ends the thread and waits for it; a callback that runs is finished
    // first. Safe to call twice; must not be called from the callback.
    void Stop();
    // Ends an idle sleep: the callback runs again from the next period on.
    void Wake();

    bool IsRunning() const { return thread_.joinable(); }
    // Callbacks run, and periods skipped because their deadline had passed.
    std::uint64_t Ticks() const { return ticks_.load(std::memory_order_relaxed); }
    std::uint64_t Missed() const { return missed_.load(std::memory_order_relaxed); }

private:
    void Run();
    // Waits for Wake() or Stop(); true when woken to go on.
    bool WaitForWake();

    std::chrono::nanoseconds period_{0};
    Callback callback_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<std::uint64_t> ticks_{0};
    std::atomic<std::uint64_t> missed_{0};
    std::mutex wakeLock_;
    std::condition_variable wakeSignal_;
    bool wakePending_ = false;
};

} // namespace platform
