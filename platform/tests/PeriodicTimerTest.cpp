// The periodic timer thread: it calls back every period until stopped, skips
// periods it missed instead of catching up in a burst, and sleeps while the
// callback has no work until it is woken.

#include "platform/PeriodicTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Waits (bounded) until the timer has called back `count` times.
bool WaitForTicks(const PeriodicTimer& timer, std::uint64_t count)
{
    const auto end = Clock::now() + 5s;
    while (timer.Ticks() < count && Clock::now() < end) {
        std::this_thread::sleep_for(1ms);
    }
    return timer.Ticks() >= count;
}

TEST(PeriodicTimer, CallsBackUntilStopped)
{
    PeriodicTimer timer;
    std::atomic<int> calls{0};
    ASSERT_TRUE(timer.Start(1ms, [&] {
        ++calls;
        return true;
    }));
    EXPECT_FALSE(timer.Start(1ms, [] { return true; })) << "already running";
    ASSERT_TRUE(WaitForTicks(timer, 5));
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
    const int stopped = calls.load();
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(calls.load(), stopped) << "no call after Stop returned";
    timer.Stop();
}

TEST(PeriodicTimer, MissedPeriodsAreSkippedNotRunInABurst)
{
    PeriodicTimer timer;
    std::mutex lock;
    std::vector<Clock::time_point> times;
    ASSERT_TRUE(timer.Start(1ms, [&] {
        std::size_t n = 0;
        {
            std::lock_guard guard(lock);
            times.push_back(Clock::now());
            n = times.size();
        }
        if (n == 3) {
            std::this_thread::sleep_for(20ms); // one overlong callback
        }
        return true;
    }));
    ASSERT_TRUE(WaitForTicks(timer, 8));
    timer.Stop();
    EXPECT_GE(timer.Missed(), 15u);
    std::lock_guard guard(lock);
    // After the overlong call the periods go on one at a time: the next
    // four calls take about four periods, where a burst replaying the
    // missed ones would make them within a fraction of one. (A loaded
    // machine only makes the span longer.)
    ASSERT_GE(times.size(), 8u);
    EXPECT_GE(times[7] - times[3], 3ms);
}

TEST(PeriodicTimer, SleepsWithoutWorkUntilWoken)
{
    PeriodicTimer timer;
    std::atomic<bool> busy{false};
    ASSERT_TRUE(timer.Start(1ms, [&] { return busy.load(); }));
    ASSERT_TRUE(WaitForTicks(timer, 1));
    std::this_thread::sleep_for(5ms);
    const std::uint64_t idle = timer.Ticks();
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(timer.Ticks(), idle) << "asleep while there is no work";
    busy = true;
    timer.Wake();
    EXPECT_TRUE(WaitForTicks(timer, idle + 10));
    timer.Stop();
}

TEST(PeriodicTimer, RefusesABadPeriodOrNoCallback)
{
    PeriodicTimer timer;
    EXPECT_FALSE(timer.Start(0ms, [] { return true; }));
    EXPECT_FALSE(timer.Start(1ms, {}));
    EXPECT_FALSE(timer.IsRunning());
}

} // namespace
} // namespace platform
