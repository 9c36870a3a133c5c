// The request engine on a fake clock and a fake channel: time-outs, reply
// assembly, the stall watch with its reopen, the late reply after a reopen
// and the general libraries' handling of a reply after a time-out.

#include "seriallink/LinkConstants.h"
#include "seriallink/LinkDlg.h"
#include "seriallink/tests/FakeLink.h"

#include <gtest/gtest.h>

#include <optional>

namespace seriallink {
namespace {

using testing::Bytes;
using testing::FakeChannel;
using testing::FakeClock;
using testing::Feed;

// Reply of the controller to a read of the bytes 0x34, 0x12.
std::vector<std::uint8_t> Reply3412()
{
    // Two data bytes travel as four hex digits, so the whole reply is eight characters: STX,
    // "3412", ETX and a two-digit checksum.
    std::vector<std::uint8_t> r{kStx};
    for (char c : std::string("3412")) {
        r.push_back(static_cast<std::uint8_t>(c));
    }
    r.push_back(kEtx);
    // Checksum over the digits and ETX, without STX: 0x33 + 0x34 + 0x31 + 0x32 + 0x03 = 0xCD, sent
    // as 'C' 'D'.
    r.push_back('C');
    r.push_back('D');
    return r;
}

// Each test starts with port 1 already open and no request running. The open made here counts in
// channel.opens, so one reopen brings that counter to 2.
class LinkEngineTest : public ::testing::Test {
protected:
    LinkEngineTest() : link(GeneralLink::Serlo11, channel, clock)
    {
        // The clock and the link refer to each other: link takes the clock in its constructor, so
        // the clock can get its pointer only once link exists.
        clock.Attach(&link);
        // EXPECT, not ASSERT: a fatal assertion returns from its function and cannot be used in a
        // constructor.
        EXPECT_EQ(link.OpenUartPort(1, 9600, 2, 7, 1), 1);
    }

    void Enquire() { link.ComToPlc(command::kEnquiry, 0, 0, nullptr); }
    // Asks for two bytes, the count that Reply3412 answers.
    void ReadTwo() { link.ComToPlc(command::kReadBytes, 0, 2, nullptr); }
    std::uint8_t Status() const { return link.GetCommStatus(); }

    // Declaration order matters: link is built from channel and clock, so they must be constructed
    // before it and destroyed after it.
    FakeChannel channel;
    FakeClock clock;
    CLinkDlg link;
};

TEST_F(LinkEngineTest, OpenKeepsSettingsAndMapsParityCodes)
{
    EXPECT_EQ(Status(), status::kIdle);
    EXPECT_TRUE(link.PortOpen());
    EXPECT_EQ(channel.lastSettings.port, 1);
    EXPECT_EQ(channel.lastSettings.baud, 9600);
    EXPECT_EQ(channel.lastSettings.parity, 'E');
    EXPECT_EQ(channel.lastSettings.dataBits, 7);
    EXPECT_EQ(channel.lastSettings.stopBits, 1);
    EXPECT_EQ(channel.lastSettings.eventMask, 3);
    EXPECT_EQ(channel.lastSettings.writeBufferSize, 512);

    // Only 1 and 2 select a parity; the other codes tried here, up to 255, come out as 'N'.
    const std::pair<std::uint8_t, char> parities[] = {{0, 'N'}, {1, 'O'}, {2, 'E'}, {3, 'N'}, {255, 'N'}};
    for (auto [code, expected] : parities) {
        const int closesBefore = channel.closes;
        EXPECT_EQ(link.OpenUartPort(2, 19200, code, 8, 2), 1);
        EXPECT_EQ(channel.closes, closesBefore + 1) << "an open port is closed first";
        EXPECT_EQ(channel.lastSettings.parity, expected) << int(code);
    }
}

TEST_F(LinkEngineTest, FailedOpenReturnsZeroAndLeavesTheStatus)
{
    link.SetCommStatus(162);
    channel.openSucceeds = false;
    // The fixture's port was open before this call, so PortOpen turning false shows that the old
    // port is gone even though the new one could not be opened.
    EXPECT_EQ(link.OpenUartPort(7, 9600, 0, 8, 1), 0);
    EXPECT_FALSE(link.PortOpen());
    EXPECT_EQ(Status(), 162);
}

// Ticks the request must wait before 162, by the SetTimeouts argument
// (nullopt: no call).
TEST_F(LinkEngineTest, TimeoutTicksFollowSetTimeouts)
{
    // One tick is 100 ms. The value is divided by 100 and rounded down, but never below one tick:
    // 250 gives 2, 99 gives 1. Without a call the default is 10 ticks, one second.
    const std::pair<std::optional<std::uint32_t>, unsigned> cases[] = {
        {std::nullopt, 10}, {0, 1}, {99, 1}, {100, 1}, {250, 2}, {10000, 100}, {100000, 1000}};
    for (auto [ms, ticks] : cases) {
        // Fresh objects for each case, so that no time-out or status carries over from the case
        // before.
        FakeChannel ch;
        FakeClock clk;
        CLinkDlg l(GeneralLink::Serlo11, ch, clk);
        clk.Attach(&l);
        ASSERT_EQ(l.OpenUartPort(1, 9600, 0, 8, 1), 1);
        if (ms) {
            l.SetTimeouts(*ms);
        }
        EXPECT_EQ(l.TimeoutTicks(), ticks);
        l.ComToPlc(command::kEnquiry, 0, 0, nullptr);
        // Fires ticks - 1 times, so the request must still be busy afterwards; with a single tick
        // the loop does not run at all.
        for (unsigned t = 1; t < ticks; ++t) {
            clk.Fire(CLinkEngine::kRequestTimer);
        }
        EXPECT_EQ(l.GetCommStatus(), status::kBusy) << "one tick before the time-out, ms=" << ms.value_or(0);
        clk.Fire(CLinkEngine::kRequestTimer);
        EXPECT_EQ(l.GetCommStatus(), status::kTimeout) << ms.value_or(0);
        EXPECT_FALSE(clk.Running(CLinkEngine::kRequestTimer));
    }
}

TEST_F(LinkEngineTest, HugeTimeoutDoesNotWrapIntoAShortOne)
{
    // 0xFFFFFFFF / 100 is 42949672 ticks. Cut to 16 bits that would be 23592, so the count has to
    // stop at 0xFFFF instead.
    link.SetTimeouts(0xFFFFFFFFu);
    EXPECT_EQ(link.TimeoutTicks(), 0xFFFF);
}

TEST_F(LinkEngineTest, AcknowledgeCompletesWithStatusOneAndThrottlesReads)
{
    Enquire();
    EXPECT_EQ(Status(), status::kBusy);
    EXPECT_EQ(channel.LastFrame(), "<05>");
    EXPECT_EQ(channel.throttle, 10);
    EXPECT_TRUE(clock.Running(CLinkEngine::kRequestTimer));
    Feed(link, {kAck});
    EXPECT_EQ(Status(), status::kAcknowledged);
    EXPECT_FALSE(clock.Running(CLinkEngine::kRequestTimer));
}

TEST_F(LinkEngineTest, AnotherByteNeverCompletesAnAcknowledge)
{
    Enquire();
    Feed(link, {0x15});
    Feed(link, {'A'});
    EXPECT_EQ(Status(), status::kBusy);
    // No SetTimeouts call was made, so the default of ten ticks ends the request at 1000 ms.
    clock.Advance(1000);
    EXPECT_EQ(Status(), status::kTimeout) << "a refusal shows as a time-out";
}

TEST_F(LinkEngineTest, AssemblySkipsBytesBeforeTheStartCharacter)
{
    ReadTwo();
    EXPECT_EQ(channel.throttle, 0);
    std::vector<std::uint8_t> bytes = Bytes("7F?");
    // Kept in a variable because begin() and end() must come from the same vector; two calls of
    // Reply3412 would give iterators into different ones.
    const auto reply = Reply3412();
    bytes.insert(bytes.end(), reply.begin(), reply.end());
    Feed(link, bytes);
    ASSERT_EQ(Status(), status::kDataReady);
    EXPECT_EQ(link.GetResDataFromPlc()[0], 0x34);
    EXPECT_EQ(link.GetResDataFromPlc()[1], 0x12);
}

TEST_F(LinkEngineTest, SecondStartCharacterRestartsTheAssembly)
{
    ReadTwo();
    std::vector<std::uint8_t> bytes{kStx, '9', '9', kStx};
    const auto reply = Reply3412();
    // Skips the reply's own STX, since the second kStx above takes its place. The "99" must be
    // forgotten, or both length and checksum would be wrong.
    bytes.insert(bytes.end(), reply.begin() + 1, reply.end());
    Feed(link, bytes);
    ASSERT_EQ(Status(), status::kDataReady);
    EXPECT_EQ(link.GetResDataFromPlc()[0], 0x34);
}

TEST_F(LinkEngineTest, CompleteReplyWithMoreBytesQueuedIsNotTaken)
{
    ReadTwo();
    Feed(link, Reply3412(), 1); // one more byte is already waiting behind it
    EXPECT_EQ(Status(), status::kBusy);
    Feed(link, {'X'});
    EXPECT_EQ(Status(), status::kBusy) << "the extra byte makes the reply too long";
    // Still null because this link has not taken a single good reply yet.
    EXPECT_EQ(link.GetResDataFromPlc(), nullptr);
    clock.Advance(1000);
    EXPECT_EQ(Status(), status::kTimeout);
}

TEST_F(LinkEngineTest, StallWatchStartsAtOneAndAHalfSecondsAndReopens)
{
    // The default time-out of one second would end the request before the stall watch starts.
    link.SetTimeouts(10000);
    ReadTwo();
    // Tick 15 only starts the watch; tick 16 is the first that can find the line silent and
    // reopen.
    clock.Advance(1500);
    EXPECT_EQ(channel.closes, 0);
    EXPECT_EQ(channel.writes.size(), 1u);
    // The first tick after the watch started with no new byte reopens.
    clock.Advance(100);
    EXPECT_EQ(channel.closes, 1);
    EXPECT_EQ(channel.opens, 2);
    ASSERT_EQ(channel.writes.size(), 2u);
    EXPECT_EQ(channel.writes[1], channel.writes[0]) << "the request frame is sent again";
    EXPECT_EQ(clock.sleeps, std::vector<unsigned>{100});
    EXPECT_TRUE(link.PortOpen());
    EXPECT_EQ(Status(), status::kBusy);
    // Without progress it repeats 1.6 s after the port came back.
    clock.Advance(1500);
    EXPECT_EQ(channel.closes, 1);
    clock.Advance(100);
    EXPECT_EQ(channel.closes, 2);
    EXPECT_EQ(channel.writes.size(), 3u);
}

TEST_F(LinkEngineTest, ArrivingBytesHoldOffTheReopen)
{
    link.SetTimeouts(10000);
    ReadTwo();
    clock.Advance(1500);
    // A byte between two ticks counts as progress. Ticks 16 and 17 each find a new byte, tick 18
    // finds none and reopens.
    Feed(link, {kStx}, 5);
    clock.Advance(100);
    Feed(link, {'3'}, 4);
    clock.Advance(100);
    EXPECT_EQ(channel.closes, 0);
    clock.Advance(100);
    EXPECT_EQ(channel.closes, 1) << "a tick without a new byte reopens";
}

TEST_F(LinkEngineTest, TimeoutStillCountsFromTheRequestAfterAReopen)
{
    // 20 ticks in all. The reopen at tick 16 must not restart the count, or a dead line would keep
    // the request busy without end.
    link.SetTimeouts(2000);
    ReadTwo();
    clock.Advance(1600);
    ASSERT_EQ(channel.closes, 1);
    // 16 ticks are gone; four more end the request.
    clock.Advance(300);
    EXPECT_EQ(Status(), status::kBusy);
    clock.Advance(100);
    EXPECT_EQ(Status(), status::kTimeout);
}

TEST_F(LinkEngineTest, OneSecondTimeoutNeverReopens)
{
    link.SetTimeouts(1000);
    ReadTwo();
    // The request ends at tick 10, before the watch would start at tick 15. The remaining four
    // seconds show that nothing reopens afterwards either.
    clock.Advance(5000);
    EXPECT_EQ(Status(), status::kTimeout);
    EXPECT_EQ(channel.closes, 0);
    EXPECT_EQ(channel.writes.size(), 1u);
}

TEST_F(LinkEngineTest, FailedReopenSendsNothingAndTimesOut)
{
    link.SetTimeouts(3000);
    ReadTwo();
    // Switched off only after the request went out, so the first open and write succeed and just
    // the reopen fails.
    channel.openSucceeds = false;
    clock.Advance(1600);
    EXPECT_EQ(channel.closes, 1);
    EXPECT_FALSE(link.PortOpen());
    EXPECT_EQ(channel.writes.size(), 1u);
    // 1600 + 1500 = 3100 ms, past the 3000 ms limit: the request timer has to keep running without
    // a port so that the caller still gets a final status.
    clock.Advance(1500);
    EXPECT_EQ(Status(), status::kTimeout);
}

TEST_F(LinkEngineTest, CloseAfterAFailedReopenStopsTheRetries)
{
    link.SetTimeouts(5000);
    ReadTwo();
    channel.openSucceeds = false;
    clock.Advance(1600);
    ASSERT_FALSE(link.PortOpen());
    // The port is already down here, yet the request timer still runs and would try to reopen. The
    // close has to end that request too.
    link.CloseUartPort();
    EXPECT_FALSE(clock.Running(CLinkEngine::kRequestTimer));
    // The line comes back, but the caller has closed the port: nothing may
    // open it again.
    channel.openSucceeds = true;
    const int opens = channel.opens;
    clock.Advance(5000);
    EXPECT_EQ(channel.opens, opens);
    EXPECT_FALSE(link.PortOpen());
}

TEST_F(LinkEngineTest, ReplyAfterAReopenIsHandledTwoSecondsLater)
{
    link.SetTimeouts(10000);
    ReadTwo();
    clock.Advance(1600);
    ASSERT_EQ(channel.closes, 1);
    // After a reopen a complete reply is not taken at once; it waits on its own two-second timer
    // while the status stays busy.
    Feed(link, Reply3412());
    EXPECT_EQ(Status(), status::kBusy);
    EXPECT_TRUE(clock.Running(CLinkEngine::kLateReplyTimer));
    // Ends at 3599 ms after the request. Without the hold a second reopen would have come at 3200
    // ms, inside this span.
    clock.Advance(1999);
    EXPECT_EQ(Status(), status::kBusy);
    EXPECT_EQ(channel.closes, 1) << "no reopen while the late reply waits";
    clock.Advance(1);
    ASSERT_EQ(Status(), status::kDataReady);
    EXPECT_EQ(link.GetResDataFromPlc()[1], 0x12);
    EXPECT_FALSE(clock.Running(CLinkEngine::kRequestTimer));
    EXPECT_FALSE(clock.Running(CLinkEngine::kLateReplyTimer));
}

TEST_F(LinkEngineTest, LateReplyFollowedByMoreBytesIsDropped)
{
    link.SetTimeouts(10000);
    ReadTwo();
    clock.Advance(1600);
    Feed(link, Reply3412());
    // A ninth character behind the eight of the reply, so when the late timer fires the reply no
    // longer has the expected length.
    Feed(link, {'0'});
    clock.Advance(2000);
    EXPECT_EQ(Status(), status::kBusy);
    EXPECT_EQ(link.GetResDataFromPlc(), nullptr);
}

TEST_F(LinkEngineTest, LateReplyCutOffByTheTimeout)
{
    link.SetTimeouts(2500);
    ReadTwo();
    clock.Advance(1600);
    Feed(link, Reply3412());
    // The late reply would be due at 3600 ms, but the request times out at 2500 ms and must take
    // the waiting timer down with it.
    clock.Advance(1000);
    EXPECT_EQ(Status(), status::kTimeout);
    EXPECT_FALSE(clock.Running(CLinkEngine::kLateReplyTimer));
    // Runs past 3600 ms, to show that the dropped reply does not replace the time-out status
    // later.
    clock.Advance(2000);
    EXPECT_EQ(Status(), status::kTimeout);
}

TEST_F(LinkEngineTest, ReplyAfterATimeoutIsStillHandled)
{
    // Zero becomes one tick, so 100 ms is enough for the time-out. No reopen happens that early,
    // and the reply is therefore handled at once, without the two-second wait.
    link.SetTimeouts(0);
    Enquire();
    clock.Advance(100);
    ASSERT_EQ(Status(), status::kTimeout);
    Feed(link, {kAck});
    EXPECT_EQ(Status(), status::kAcknowledged);

    ReadTwo();
    clock.Advance(100);
    ASSERT_EQ(Status(), status::kTimeout);
    Feed(link, Reply3412());
    EXPECT_EQ(Status(), status::kDataReady);
}

TEST_F(LinkEngineTest, RequestWhileBusyIsIgnored)
{
    Enquire();
    ReadTwo();
    EXPECT_EQ(channel.writes.size(), 1u);
    // An acknowledge completes the enquiry but not a read, so this status proves that the ignored
    // read did not replace the pending request.
    Feed(link, {kAck});
    EXPECT_EQ(Status(), status::kAcknowledged) << "still the enquiry's reply";
}

TEST_F(LinkEngineTest, UnknownCommandSendsNothingAndIsIdle)
{
    // The status must not turn busy: with no timer running, nothing would ever end the wait.
    link.ComToPlc(9, 0, 0, nullptr);
    EXPECT_EQ(Status(), status::kIdle);
    EXPECT_TRUE(channel.writes.empty());
    EXPECT_FALSE(clock.Running(CLinkEngine::kRequestTimer));
    // Only the low byte of the command counts: 0x100 is an enquiry.
    link.ComToPlc(0x100, 0, 0, nullptr);
    EXPECT_EQ(channel.LastFrame(), "<05>");
}

TEST_F(LinkEngineTest, RequestsTheFramesCannotCarryAreRefused)
{
    // One byte over the write limit; the accepted write below sends the first 120 of the same
    // data.
    const std::vector<std::uint8_t> data(121, 0x11);
    link.ComToPlc(command::kWriteBytes, 0, 121, data.data());
    EXPECT_EQ(Status(), status::kIdle);
    link.ComToPlc(command::kReadBytes, 0, 126, nullptr);
    EXPECT_EQ(Status(), status::kIdle);
    link.ComToPlc(command::kWriteBytes, 0, 2, nullptr);
    EXPECT_EQ(Status(), status::kIdle);
    EXPECT_TRUE(channel.writes.empty());

    link.ComToPlc(command::kWriteBytes, 0, 120, data.data());
    EXPECT_EQ(Status(), status::kBusy);
    // Two hex digits per data byte plus 13 characters around them: 253 for 120 bytes.
    EXPECT_EQ(channel.writes.back().size(), 2u * 120 + 13);
}

TEST_F(LinkEngineTest, ReadOfZeroBytes)
{
    link.ComToPlc(command::kReadBytes, 0, 0, nullptr);
    // With no data the checksum covers ETX alone, 0x03, sent as '0' '3'. The result pointer must
    // still be non-null, which tells an empty reply from none.
    Feed(link, {kStx, kEtx, '0', '3'});
    EXPECT_EQ(Status(), status::kDataReady);
    EXPECT_NE(link.GetResDataFromPlc(), nullptr);
}

TEST_F(LinkEngineTest, ChecksumMismatchKeepsThePreviousData)
{
    ReadTwo();
    Feed(link, Reply3412());
    ASSERT_EQ(Status(), status::kDataReady);
    ReadTwo();
    // The right length but the wrong sum: these digits and ETX add up to 0xDD, not 0xCD. Unlike a
    // reply that is too long, this ends the request at once.
    Feed(link, {kStx, '5', '6', '7', '8', kEtx, 'C', 'D'});
    EXPECT_EQ(Status(), status::kChecksumError);
    EXPECT_EQ(link.GetResDataFromPlc()[0], 0x34);
    EXPECT_FALSE(clock.Running(CLinkEngine::kRequestTimer));
}

TEST_F(LinkEngineTest, SecondGoodReadReplacesTheData)
{
    ReadTwo();
    Feed(link, Reply3412());
    ReadTwo();
    // '5' + '6' + '7' + '8' + ETX = 0xDD
    Feed(link, {kStx, '5', '6', '7', '8', kEtx, 'D', 'D'});
    ASSERT_EQ(Status(), status::kDataReady);
    EXPECT_EQ(link.GetResDataFromPlc()[0], 0x56);
    EXPECT_EQ(link.GetResDataFromPlc()[1], 0x78);
}

TEST_F(LinkEngineTest, CloseFreesTheDataAndStopsTheTimers)
{
    ReadTwo();
    Feed(link, Reply3412());
    // Leaves a request pending, so that the close has a running timer to stop as well as data to
    // free.
    Enquire();
    link.CloseUartPort();
    EXPECT_EQ(link.GetResDataFromPlc(), nullptr);
    EXPECT_FALSE(link.PortOpen());
    EXPECT_EQ(channel.closes, 1);
    EXPECT_FALSE(clock.Running(CLinkEngine::kRequestTimer));
    // Without an open port only the buffers are freed.
    link.CloseUartPort();
    EXPECT_EQ(channel.closes, 1);
}

TEST_F(LinkEngineTest, SetCommStatusSetsAnyValue)
{
    link.SetCommStatus(161);
    EXPECT_EQ(Status(), 161);
    link.SetCommStatus(0);
    EXPECT_EQ(Status(), 0);
}

} // namespace
} // namespace seriallink
