#include "screeneditor/PortReportQueue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vyra {
namespace {

const std::string kWrite =
    "WARNING:  write() Failed with the following error: \nInput/output error\nPort: 1\n";
const std::string kPoll = "WARNING:  poll() Failed with the following error: \nInput/output error\nPort: 1\n";

// Shows what waits, one box at a time, and closes each: the texts the user
// met, in order.
std::vector<std::string> ShowAll(PortReportQueue& queue)
{
    std::vector<std::string> met;
    while (const std::optional<std::string> report = queue.TakeToShow()) {
        met.push_back(*report);
        queue.Closed();
    }
    return met;
}

TEST(PortReportQueue, ReportsWaitWhileOneIsOnTheScreen)
{
    PortReportQueue queue;
    queue.Add(kPoll);
    ASSERT_EQ(queue.TakeToShow(), kPoll);
    queue.Add(kWrite);
    EXPECT_EQ(queue.TakeToShow(), std::nullopt) << "a second box over the first";
    EXPECT_TRUE(queue.OnScreen());
    queue.Closed();
    EXPECT_EQ(ShowAll(queue), std::vector<std::string>{kWrite});
    EXPECT_FALSE(queue.OnScreen());
}

TEST(PortReportQueue, ReportTheUserHasNotClosedIsNotShownAgain)
{
    struct Case {
        const char* name;
        std::vector<std::string> whileOnScreen; // reported while kWrite stands
        std::vector<std::string> metAfterClosing;
    };
    const Case cases[] = {
        {"the same failure again and again", {kWrite, kWrite, kWrite}, {}},
        {"another failure, repeated while it waits", {kPoll, kWrite, kPoll}, {kPoll}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PortReportQueue queue;
        queue.Add(kWrite);
        ASSERT_EQ(queue.TakeToShow(), kWrite);
        for (const std::string& report : c.whileOnScreen)
            queue.Add(report);
        queue.Closed();
        EXPECT_EQ(ShowAll(queue), c.metAfterClosing);
    }
}

TEST(PortReportQueue, FailureAfterTheUserClosedItsBoxIsShownAgain)
{
    PortReportQueue queue;
    queue.Add(kWrite);
    EXPECT_EQ(ShowAll(queue), std::vector<std::string>{kWrite});
    queue.Add(kWrite);
    EXPECT_EQ(ShowAll(queue), std::vector<std::string>{kWrite});
}

} // namespace
} // namespace vyra
