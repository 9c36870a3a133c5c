// The recipe engine on a fake clock and a fake channel: data written and
// read in chunks with the percent, import and export with their commands and
// the settle phase, the refusals (RUN, recipe index, nothing to move), the
// resends after a bad checksum and the time-out.

#include "platform/ByteOrder.h"
#include "seriallink/LinkConstants.h"
#include "seriallink/RecipeLinkDlg.h"
#include "seriallink/tests/FakeLink.h"
#include "testsupport/EmulatorFrameCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace seriallink {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testsupport::EmulatorFrame;
using testsupport::EmulatorFrameCodec;
using testsupport::EmulatorSpace;
using Kind = EmulatorFrame::Kind;

const Bytes kGuard = [] {
    const auto bytes = platform::U16LEBytes(kRecipeGuardWord);
    return Bytes(bytes.begin(), bytes.end());
}();

class RecipeLinkEngineTest : public ::testing::Test {
protected:
    // The fakes are declared before link, so both exist when its constructor receives them and
    // both outlive it when the fixture is destroyed.
    RecipeLinkEngineTest() : link(channel, clock)
    {
        clock.Attach(&link);
        // An ASSERT macro returns from the function it stands in, which a constructor does not
        // allow, so a failed open is only recorded here and the test body still runs.
        EXPECT_EQ(link.OpenUartPort(1, 9600, 2, 7, 1), 1);
    }

    ::testing::AssertionResult SentIs(Kind kind, std::uint16_t address, std::uint8_t length,
                                      const Bytes& data = {}) const
    {
        // Here testing means seriallink::testing, where the fakes live; the GoogleTest namespace
        // has to be written ::testing inside this namespace.
        return testing::SentIs(channel, kind, EmulatorSpace::Data, address, length, data);
    }
    void Ack() { testing::Feed(link, {kAck}); }
    // Encodes the bytes as the controller would answer a read and feeds them straight to the link.
    // The same helper answers the run-state read, with one byte: 0x00 lets the request go on, 0x01
    // stops it. With corrupt set, the link sees a bad checksum.
    void Data(const Bytes& data, bool corrupt = false)
    {
        const std::string r = EmulatorFrameCodec::EncodeReadReply(data, corrupt);
        testing::Feed(link, Bytes(r.begin(), r.end()));
    }
    std::uint8_t Status() const { return link.GetCommStatus(); }
    std::uint8_t Percent() const { return link.GetCommPercent(); }

    testing::FakeChannel channel;
    testing::FakeClock clock;
    CRecipeLinkDlg link;
};

// The step of 3 gives 256 different values before the pattern repeats, so a chunk taken from the
// wrong place shows up: byte 0 is 1, while byte 32, the start of the second chunk, is 97.
Bytes Pattern(std::size_t n)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(3 * i + 1);
    return b;
}

TEST_F(RecipeLinkEngineTest, WriteSendsChunksOfAtMost32BytesWithThePercent)
{
    const Bytes data = Pattern(70);
    link.WriteRecipeData(data.data(), 100, 70);
    EXPECT_EQ(Status(), status::kBusy);
    EXPECT_EQ(Percent(), 0);
    // The run state is asked first, and no data may leave before its answer has come.
    EXPECT_TRUE(SentIs(Kind::Read, kRunStateAddress, 1));
    EXPECT_EQ(channel.throttle, 0);
    Data({0x00});
    EXPECT_EQ(channel.throttle, 10) << "every acknowledge is read throttled";
    // A register holds two bytes, so register 100 starts 200 bytes after the first one.
    const std::uint16_t base = kDataRegisterAddress + 2 * 100;
    const struct {
        std::size_t at;
        std::uint8_t length;
        std::uint8_t percent;
    } chunks[] = {{0, 32, 45}, {32, 32, 91}, {64, 6, 100}};
    // The percent counts acknowledged bytes and is rounded down: 32 of 70 gives 45, 64 of 70 gives
    // 91, and the last 6 bytes complete the 100. Each chunk is sent only after the acknowledge of
    // the one before.
    for (const auto& c : chunks) {
        EXPECT_TRUE(SentIs(Kind::Write, static_cast<std::uint16_t>(base + c.at), c.length,
                           Bytes(data.begin() + static_cast<std::ptrdiff_t>(c.at),
                                 data.begin() + static_cast<std::ptrdiff_t>(c.at + c.length))));
        Ack();
        EXPECT_EQ(Percent(), c.percent);
    }
    EXPECT_EQ(Status(), status::kDone);
    // A request timer still running after the last acknowledge could turn a finished request into
    // a time-out.
    EXPECT_FALSE(clock.Running(CLinkEngine::kRequestTimer));
}

TEST_F(RecipeLinkEngineTest, ReadFillsTheCallersBufferAsRepliesCome)
{
    const Bytes data = Pattern(40);
    // The fill value 0xEE does not occur in the first 40 bytes of the pattern, whose highest value
    // is 118, so a byte that was not filled in is noticed.
    Bytes buffer(40, 0xEE);
    link.ReadRecipeData(buffer.data(), 8, 40);
    EXPECT_TRUE(SentIs(Kind::Read, kDataRegisterAddress + 16, 32)) << "a read does not ask for the run state";
    Data(Bytes(data.begin(), data.begin() + 32));
    // 32 of the 40 bytes have arrived, which is 80 percent; the second read asks for the remaining
    // 8 only.
    EXPECT_EQ(Percent(), 80);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 32), Bytes(data.begin(), data.begin() + 32));
    EXPECT_TRUE(SentIs(Kind::Read, kDataRegisterAddress + 16 + 32, 8));
    Data(Bytes(data.begin() + 32, data.end()));
    EXPECT_EQ(Status(), status::kDone);
    EXPECT_EQ(Percent(), 100);
    EXPECT_EQ(buffer, data);
}

TEST_F(RecipeLinkEngineTest, ImportAndExportSendTheirCommandsThenSettle)
{
    // percents holds one entry more than commands, because the guard write moves the percent too:
    // entry 0 belongs to the guard and entry i + 1 to command i.
    struct Case {
        const char* what;
        bool import;
        std::uint16_t index;
        std::vector<Bytes> commands;
        std::vector<std::uint8_t> percents; // after the guard and each command
    } cases[] = {
        {"import of recipe 1", true, 1, {{0x01, 0x21}}, {15, 30}},
        {"export of recipe 0", false, 0, {{0x00, 0x31}, {0x00, 0x21}}, {10, 20, 30}},
    };
    // Both cases run on the same link, so the export also shows that a finished import leaves
    // nothing behind that disturbs the next request.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.import)
            link.ImportRecipe(c.index);
        else
            link.ExportRecipe(c.index);
        EXPECT_TRUE(SentIs(Kind::Read, kRunStateAddress, 1));
        Data({0x00});
        // The guard word has to go out and be acknowledged before the first command.
        EXPECT_TRUE(SentIs(Kind::Write, kRecipeGuardRegister, 2, kGuard));
        Ack();
        EXPECT_EQ(Percent(), c.percents[0]);
        for (std::size_t i = 0; i < c.commands.size(); ++i) {
            EXPECT_TRUE(SentIs(Kind::Write, kCommandRegister, 2, c.commands[i]));
            Ack();
            EXPECT_EQ(Percent(), c.percents[i + 1]);
        }
        // The controller copies the recipe: the percent climbs every 250 ms,
        // and the status stays busy until the end.
        const std::size_t sent = channel.writes.size();
        // The last command has been acknowledged, so no reply is awaited any more and the request
        // timer must be off; from here the settle timer alone moves the percent.
        EXPECT_FALSE(clock.Running(CLinkEngine::kRequestTimer));
        // Both cases enter the settle phase at 30 percent. Eight ticks of 8 lead from 38 to 94,
        // and the ninth ends at 100 instead of 102, so settling lasts 9 * 250 = 2250 ms.
        for (std::uint8_t percent = 38; percent <= 94; percent += 8) {
            clock.Advance(250);
            EXPECT_EQ(Percent(), percent);
            EXPECT_EQ(Status(), status::kBusy);
        }
        clock.Advance(250);
        EXPECT_EQ(Percent(), 100);
        EXPECT_EQ(Status(), status::kDone);
        EXPECT_EQ(channel.writes.size(), sent) << "nothing is sent while settling";
        EXPECT_FALSE(clock.Running(CRecipeLinkDlg::kSettleTimer));
    }
}

TEST_F(RecipeLinkEngineTest, ControllerInRunRefusesEverythingButARead)
{
    const Bytes data = Pattern(4);
    link.WriteRecipeData(data.data(), 0, 4);
    Data({0x01});
    EXPECT_EQ(Status(), status::kRecipeRun);
    // The count runs on over both requests: one run-state read for the write, and a second one for
    // the export.
    EXPECT_EQ(channel.writes.size(), 1u) << "nothing but the run-state read went out";
    link.ExportRecipe(1);
    Data({0x01});
    EXPECT_EQ(Status(), status::kRecipeRun);
    EXPECT_EQ(channel.writes.size(), 2u);
}

TEST_F(RecipeLinkEngineTest, RefusedRequestsSendNothing)
{
    Bytes buffer(8);
    // Two is the first index refused; recipes 0 and 1 are accepted in the other tests.
    link.ImportRecipe(2);
    EXPECT_EQ(Status(), status::kRecipeIndex);
    link.ExportRecipe(7);
    EXPECT_EQ(Status(), status::kRecipeIndex);
    // Nothing to move (the percent would divide by zero), no buffer, or a
    // block past the end of the address space: refused as a request that
    // cannot be built.
    link.WriteRecipeData(buffer.data(), 0, 0);
    EXPECT_EQ(Status(), status::kIdle);
    link.ReadRecipeData(buffer.data(), 0, 0);
    EXPECT_EQ(Status(), status::kIdle);
    link.ReadRecipeData(nullptr, 0, 8);
    EXPECT_EQ(Status(), status::kIdle);
    link.WriteRecipeData(buffer.data(), 0x5FFF, 8);
    EXPECT_EQ(Status(), status::kIdle);
    // The channel has recorded nothing since the fixture was built, so this one check covers all
    // the calls above: not even a run-state read was sent.
    EXPECT_TRUE(channel.writes.empty());
    EXPECT_FALSE(clock.Running(CLinkEngine::kRequestTimer));
}

TEST_F(RecipeLinkEngineTest, BadChecksumIsAnsweredByThreeResendsThen161)
{
    Bytes buffer(4);
    link.ReadRecipeData(buffer.data(), 0, 4);
    // This is a copy, since writes grows with each resend and a reference into it could become
    // invalid.
    const auto frame = channel.writes.back();
    // Three bad replies are each answered with the identical frame, which makes four writes with
    // the first one; the fourth bad reply ends the request with the error.
    for (int resend = 1; resend <= 3; ++resend) {
        Data(Pattern(4), true);
        EXPECT_EQ(Status(), status::kBusy);
        EXPECT_EQ(channel.writes.back(), frame);
    }
    EXPECT_EQ(channel.writes.size(), 4u);
    Data(Pattern(4), true);
    EXPECT_EQ(Status(), status::kChecksumError);
    EXPECT_EQ(buffer, Bytes(4, 0)) << "no bad data reaches the buffer";
}

TEST_F(RecipeLinkEngineTest, TimeoutDisarmsTheReplyAndTheNextRequestStartsAfresh)
{
    link.SetTimeouts(300);
    const Bytes data = Pattern(40);
    // 40 bytes need two chunks, so a late acknowledge wrongly taken would send the second chunk
    // and raise the percent to 80.
    link.WriteRecipeData(data.data(), 0, 40);
    Data({0x00});
    clock.Advance(300);
    EXPECT_EQ(Status(), status::kTimeout);
    Ack(); // the late acknowledge of the first chunk
    EXPECT_EQ(Status(), status::kTimeout);
    EXPECT_EQ(Percent(), 0);
    link.WriteRecipeData(data.data(), 0, 40);
    // The new request begins with the run-state read again and does not go on at the chunk where
    // the old one stopped.
    EXPECT_TRUE(SentIs(Kind::Read, kRunStateAddress, 1));
}

TEST_F(RecipeLinkEngineTest, NewRequestDuringTheSettlePhaseEndsIt)
{
    link.ImportRecipe(0);
    Data({0x00});
    // These two acknowledges answer the guard and the single import command, which brings the link
    // into the settle phase.
    Ack();
    Ack();
    ASSERT_TRUE(clock.Running(CRecipeLinkDlg::kSettleTimer));
    Bytes buffer(2);
    link.ReadRecipeData(buffer.data(), 0, 2);
    EXPECT_FALSE(clock.Running(CRecipeLinkDlg::kSettleTimer));
    EXPECT_EQ(Percent(), 0);
    Data({0x12, 0x34});
    EXPECT_EQ(Status(), status::kDone);
    clock.Advance(3000);
    EXPECT_EQ(Percent(), 100) << "the settle phase of the import is gone";
}

} // namespace
} // namespace seriallink
