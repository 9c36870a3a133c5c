// The limits of the tests' waits: stretched by LADIX_TEST_TIME_SCALE when it
// is a positive number, and a wait that ends as soon as its condition holds.

#include "testsupport/TestTime.h"

#include "testsupport/ScopedEnv.h"

#include <gtest/gtest.h>

#include <chrono>

namespace testsupport {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

milliseconds Since(Clock::time_point start)
{
    return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

TEST(TestTime, TheScaleStretchesEveryLimitWhenItIsAPositiveNumber)
{
    struct Case {
        const char* scale; // null: unset
        milliseconds used; // for 2 s
    };
    const Case cases[] = {
        {nullptr, 2000ms}, {"2", 4000ms},    {"0.5", 1000ms}, {"1.25", 2500ms}, {"0", 2000ms},
        {"-3", 2000ms},    {"fast", 2000ms}, {"2x", 2000ms},  {"", 2000ms},
    };
    for (const Case& c : cases) {
        const ScopedEnv scale(TestTime::kScaleVariable, c.scale);
        EXPECT_EQ(TestTime::Scaled(2s), c.used) << (c.scale != nullptr ? c.scale : "unset");
    }
}

TEST(TestTime, AWaitEndsAsSoonAsItsConditionHolds)
{
    int asked = 0;
    const auto start = Clock::now();
    EXPECT_TRUE(TestTime::WaitUntil([&asked] { return ++asked == 3; }, 20s, 1ms));
    EXPECT_EQ(asked, 3);
    EXPECT_LT(Since(start), 5s);
}

TEST(TestTime, AWaitWhoseConditionNeverHoldsEndsAfterTheScaledLimit)
{
    const ScopedEnv scale(TestTime::kScaleVariable, "0.1");
    int asked = 0;
    const auto start = Clock::now();
    EXPECT_FALSE(TestTime::WaitUntil([&asked] { return ++asked < 0; }, 2000ms, 10ms));
    const milliseconds waited = Since(start);
    EXPECT_GE(waited, 200ms);
    EXPECT_LT(waited, 1500ms);
    EXPECT_GT(asked, 1);
}

} // namespace
} // namespace testsupport
