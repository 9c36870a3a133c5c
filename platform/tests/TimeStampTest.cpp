/*
 * Checks log time stamps at three levels: formatting given calendar fields, turning a time into
 * local time, and reading the system clock.
 */
#include "platform/TimeStamp.h"
#include "testsupport/ScopedEnv.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>

using namespace platform;

struct StampCase {
    int year, month, day, hour, minute, second;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const StampCase& c);
// GoogleTest prints a case through this operator.
std::ostream& operator<<(std::ostream& os, const StampCase& c)
{
    return os << c.expected;
}

class TimeStampTest : public ::testing::TestWithParam<StampCase> {};

TEST_P(TimeStampTest, FormatsFieldsWithZeroPadding)
{
    const StampCase& c = GetParam();
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so year 999 is stored as -901.
    t.tm_year = c.year - 1900;
    t.tm_mon = c.month - 1;
    t.tm_mday = c.day;
    t.tm_hour = c.hour;
    t.tm_min = c.minute;
    t.tm_sec = c.second;
    EXPECT_EQ(FormatLogTimeStamp(t), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeStampTest,
                         ::testing::Values(StampCase{2020, 1, 1, 8, 0, 0, "2020-01-01 08:00:00 "},
                                           StampCase{2026, 12, 31, 23, 59, 59, "2026-12-31 23:59:59 "},
                                           StampCase{999, 3, 4, 5, 6, 7, "0999-03-04 05:06:07 "},
                                           StampCase{12345, 1, 1, 0, 0, 0, "12345-01-01 00:00:00 "}));

TEST(TimeStamp, UsesTheLocalTimeZone)
{
    {
        // POSIX offsets count westward, hence the minus. The block ends the variable's life before
        // the last tzset, which then takes up the environment as it is afterwards.
        const testsupport::ScopedEnv zone("TZ", "CST-8"); // China Standard Time, eight hours east
        ::tzset();
        EXPECT_EQ(LogTimeStamp(0), "1970-01-01 08:00:00 ");
        // One second before 2027 in UTC; the eight hours carry it into the new year.
        EXPECT_EQ(LogTimeStamp(1798761599), "2027-01-01 07:59:59 ");
    }
    ::tzset();
}

TEST(TimeStamp, SystemClockIsNow)
{
    // Readings on both sides bracket the clock's; equality is allowed, as all may fall within one
    // second.
    const std::time_t before = std::time(nullptr);
    const std::time_t now = SystemWallClock()();
    EXPECT_GE(now, before);
    EXPECT_LE(now, std::time(nullptr));
}
