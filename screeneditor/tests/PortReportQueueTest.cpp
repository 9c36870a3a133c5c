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
const std::string kRelease =
    "WARNING:  ioctl(TIOCNXCL) Failed with the following error: \nInput/output error\nPort: 1\n";

// What happens to the port and its box, in order: the port is opened, the
// user closes the box on the screen, or the port fails with the report.
const std::string kOpen = "open";
const std::string kClose = "close";

// Runs the steps as the download dialog does (a box is shown as soon as
// none stands); the texts the user met, in order.
std::vector<std::string> Met(const std::vector<std::string>& steps)
{
    PortReportQueue queue;
    std::vector<std::string> met;
    for (const std::string& step : steps) {
        if (step == kOpen)
            queue.Opened();
        else if (step == kClose)
            queue.Closed();
        else
            queue.Add(step);
        if (const std::optional<std::string> report = queue.TakeToShow())
            met.push_back(*report);
    }
    return met;
}

TEST(PortReportQueue, OnlyThePortsFirstFailureSinceItWasOpenedIsShown)
{
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        std::vector<std::string> met;
    };
    const Case cases[] = {
        {"a line hung up mid-download, the user answering each box at once",
         {kOpen, kPoll, kClose, kWrite, kClose, kWrite, kWrite, kClose, kRelease},
         {kPoll}},
        {"the same failure again while its box stands", {kOpen, kWrite, kWrite, kWrite, kClose}, {kWrite}},
        {"opened again: its first failure is shown",
         {kOpen, kWrite, kClose, kOpen, kWrite, kPoll, kClose},
         {kWrite, kWrite}},
        {"the next opening's failure waits for the box still standing",
         {kOpen, kPoll, kOpen, kWrite, kClose},
         {kPoll, kWrite}},
        {"the next opening says what the standing box says",
         {kOpen, kWrite, kOpen, kWrite, kClose},
         {kWrite}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Met(c.steps), c.met);
    }
}

TEST(PortReportQueue, ABoxStandsAloneUntilTheUserClosesIt)
{
    PortReportQueue queue;
    queue.Opened();
    queue.Add(kPoll);
    ASSERT_EQ(queue.TakeToShow(), kPoll);
    queue.Opened();
    queue.Add(kWrite);
    EXPECT_EQ(queue.TakeToShow(), std::nullopt) << "a second box over the first";
    EXPECT_TRUE(queue.OnScreen());
    EXPECT_EQ(queue.Waiting(), 1u);
    queue.Closed();
    EXPECT_EQ(queue.TakeToShow(), kWrite);
    queue.Closed();
    EXPECT_FALSE(queue.OnScreen());
    EXPECT_EQ(queue.Waiting(), 0u);
}

} // namespace
} // namespace vyra
