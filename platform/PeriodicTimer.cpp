/*
 * Runs a callback on a thread of its own at absolute monotonic deadlines. Start stores the period
 * and the callback before it launches Run, which alternates between SleepUntil and the callback
 * while there is work and parks in WaitForWake when there is none. Stop raises the stop flag, then
 * wakes and joins the thread.
 */
#include "platform/PeriodicTimer.h"

#include <cerrno>
#include <ctime>
#include <system_error>

namespace platform {

namespace {

using Nanos = std::int64_t;
constexpr Nanos kPerSecond = 1'000'000'000;

Nanos Now()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<Nanos>(ts.tv_sec) * kPerSecond + ts.tv_nsec;
}

// Sleeps until the absolute monotonic time; a signal only shortens the sleep.
void SleepUntil(Nanos deadline)
{
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(deadline / kPerSecond);
    ts.tv_nsec = static_cast<long>(deadline % kPerSecond);
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

} // namespace

PeriodicTimer::~PeriodicTimer()
{
    Stop();
}

bool PeriodicTimer::Start(std::chrono::nanoseconds period, Callback callback)
{
    if (thread_.joinable() || period.count() <= 0 || !callback) {
        return false;
    }
    period_ = period;
    callback_ = std::move(callback);
    stop_ = false;
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void PeriodicTimer::Stop()
{
    if (!thread_.joinable()) {
        return;
    }
    // Set before Wake(), so that a parked thread sees it when notified. A thread inside SleepUntil
    // is not interrupted and sees it at its deadline, so this can wait up to about a period.
    stop_ = true;
    Wake();
    thread_.join();
}

void PeriodicTimer::Wake()
{
    {
        std::lock_guard guard(wakeLock_);
        wakePending_ = true;
    }
    wakeSignal_.notify_one();
}

bool PeriodicTimer::WaitForWake()
{
    std::unique_lock guard(wakeLock_);
    wakeSignal_.wait(guard, [this] { return wakePending_ || stop_.load(); });
    wakePending_ = false;
    return !stop_.load();
}

void PeriodicTimer::Run()
{
    const Nanos period = period_.count();
    Nanos deadline = Now() + period;
    while (!stop_.load()) {
        SleepUntil(deadline);
        if (stop_.load()) {
            break;
        }
        ticks_.fetch_add(1, std::memory_order_relaxed);
        const bool busy = callback_();
        if (!busy) {
            {
                // A Wake() that came before the callback's answer is still
                // pending here, so the thread does not fall asleep on it.
                std::lock_guard guard(wakeLock_);
                if (wakePending_) {
                    wakePending_ = false;
                    deadline += period;
                    continue;
                }
            }
            if (!WaitForWake()) {
                break;
            }
            // Counted afresh from now, so that the idle time is not taken for missed periods.
            deadline = Now() + period;
            continue;
        }
        deadline += period;
        const Nanos now = Now();
        if (now >= deadline) {
            // With a period of 10 ms, a deadline at 100 and now at 125, late is 25 / 10 + 1 = 3,
            // and the deadline moves to 130, still on the old grid.
            const Nanos late = (now - deadline) / period + 1;
            missed_.fetch_add(static_cast<std::uint64_t>(late), std::memory_order_relaxed);
            deadline += late * period;
        }
    }
}

} // namespace platform
