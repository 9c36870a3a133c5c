// The library's event-loop thread: work handed over by Call runs on it,
// timers drive the engine there, and a received byte is handed over
// synchronously, also while the loop itself waits for a receive thread.

#include "seriallink/LinkLoop.h"
#include "seriallink/LinkConstants.h"
#include "seriallink/LinkDlg.h"
#include "seriallink/tests/FakeLink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace seriallink {
namespace {

using namespace std::chrono_literals;

class LinkLoopTest : public ::testing::Test {
protected:
    LinkLoopTest() : link(GeneralLink::Serlo11, channel, loop)
    {
        loop.Attach(&link);
        loop.Call([&] { link.OpenUartPort(1, 9600, 0, 8, 1); });
    }
    ~LinkLoopTest() override { loop.Stop(); }

    void Enquire()
    {
        loop.Call([&] { link.ComToPlc(command::kEnquiry, 0, 0, nullptr); });
    }

    // Waits (bounded) until the status leaves busy.
    std::uint8_t FinalStatus()
    {
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (link.GetCommStatus() == status::kBusy && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(5ms);
        }
        return link.GetCommStatus();
    }

    testing::FakeChannel channel;
    CLinkLoop loop;
    CLinkDlg link;
};

TEST_F(LinkLoopTest, CallRunsOnTheLoopThreadAndWaits)
{
    bool onLoop = false;
    int value = 0;
    loop.Call([&] {
        onLoop = loop.OnLoopThread();
        std::this_thread::sleep_for(20ms);
        value = 7;
    });
    EXPECT_TRUE(onLoop);
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(loop.OnLoopThread());
    // A nested call runs at once.
    loop.Call([&] { loop.Call([&] { value = 8; }); });
    EXPECT_EQ(value, 8);
}

TEST_F(LinkLoopTest, RequestTimerEndsARequestWithATimeout)
{
    loop.Call([&] { link.SetTimeouts(300); });
    const auto start = std::chrono::steady_clock::now();
    Enquire();
    EXPECT_EQ(FinalStatus(), status::kTimeout);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 250ms);
}

TEST_F(LinkLoopTest, ByteIsHandledBeforeDeliverReturns)
{
    loop.Call([&] { link.SetTimeouts(5000); });
    Enquire();
    std::thread receiver([&] { loop.DeliverByte(kAck, 1); });
    receiver.join();
    EXPECT_EQ(link.GetCommStatus(), status::kAcknowledged);
}

TEST_F(LinkLoopTest, PendingByteIsTakenWhileTheLoopWaitsForTheReceiver)
{
    loop.Call([&] { link.SetTimeouts(5000); });
    Enquire();
    loop.Call([&] {
        // As a port closing on the loop thread waits for its receive thread,
        // which waits to hand over a byte.
        std::atomic<bool> finished{false};
        std::thread receiver([&] {
            loop.DeliverByte(kAck, 1);
            finished = true;
        });
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (!finished && std::chrono::steady_clock::now() < end) {
            loop.DispatchPendingByte();
            std::this_thread::sleep_for(1ms);
        }
        receiver.join();
    });
    EXPECT_EQ(link.GetCommStatus(), status::kAcknowledged);
}

TEST_F(LinkLoopTest, StoppedLoopReleasesCallersAndReceivers)
{
    loop.Stop();
    bool ran = false;
    loop.Call([&] { ran = true; });
    EXPECT_FALSE(ran);
    loop.DeliverByte(kAck, 1); // returns at once instead of waiting for ever
}

} // namespace
} // namespace seriallink
