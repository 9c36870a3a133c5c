#include "testsupport/ControllerEmulator.h"
#include "testsupport/EmulatorFrameCodec.h"
#include "testsupport/PtyHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using testsupport::ControllerEmulator;
using testsupport::EmulatorFaults;
using testsupport::EmulatorFrame;
using testsupport::EmulatorSpace;
using testsupport::PtyHarness;
using namespace std::chrono_literals;

namespace {

const std::string kAck = "\x06";

// STX + body + ETX + checksum digits, the checksums worked out by hand.
std::string Frame(const std::string& body, const std::string& sum)
{
    return "\x02" + body + "\x03" + sum;
}

// The test plays the link library on the slave side of the line.
class EmulatorOnPty : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(plc.Start(pty)); }

    std::string Ask(const std::string& frame, std::size_t replyLength)
    {
        EXPECT_TRUE(pty.WriteSlave(frame));
        return pty.ReadSlave(replyLength, 2s);
    }

    // Sends a frame and waits until the emulator has dealt with it, so that
    // any undelayed reply is already on the line.
    void SendAndWait(const std::string& frame)
    {
        const std::size_t before = plc.FramesReceived();
        ASSERT_TRUE(pty.WriteSlave(frame));
        ASSERT_TRUE(plc.WaitForFrames(before + 1, 2s));
    }

    PtyHarness pty;
    ControllerEmulator plc;
};

} // namespace

TEST_F(EmulatorOnPty, AcknowledgesAnEnquiry)
{
    EXPECT_EQ(Ask("\x05", 1), kAck);
    // The reply is counted just after it is written: waited for, not read
    // at once.
    ASSERT_TRUE(plc.WaitForFrames(1, 2s));
    EXPECT_EQ(plc.FramesReceived(), 1u);
    EXPECT_EQ(plc.RepliesSent(), 1u);
    EXPECT_EQ(plc.LastFrame().kind, EmulatorFrame::Kind::Enquiry);
}

TEST_F(EmulatorOnPty, ReadsAndWritesTheDataSpace)
{
    const std::vector<std::uint8_t> value = {0x34, 0x12};
    plc.SetBytes(EmulatorSpace::Data, 0x4000, value);
    EXPECT_EQ(Ask(Frame("E00400002", "CE"), 8), Frame("3412", "CD"));

    plc.SetWord(EmulatorSpace::Data, 0x4000, 0);
    EXPECT_EQ(Ask(Frame("E104000023412", "99"), 1), kAck);
    EXPECT_EQ(plc.GetBytes(EmulatorSpace::Data, 0x4000, 2), value);
    EXPECT_EQ(plc.GetWord(EmulatorSpace::Data, 0x4000), 0x1234);
}

TEST_F(EmulatorOnPty, ExtendedAndProgramSpacesAreApartFromTheDataSpace)
{
    const std::vector<std::uint8_t> data = {1, 2, 3, 4};
    const std::vector<std::uint8_t> extended = {0xAB, 0xCD, 0xEF, 0x01};
    plc.SetBytes(EmulatorSpace::Data, 0x9010, data);
    plc.SetBytes(EmulatorSpace::Extended, 0x9010, extended);
    EXPECT_EQ(Ask(Frame("E20901004", "D8"), 12), Frame("ABCDEF01", "F9"));

    // An extended write leaves the data space alone.
    EXPECT_EQ(Ask(Frame("E30901002ABCD", "E1"), 1), kAck);
    EXPECT_EQ(plc.GetBytes(EmulatorSpace::Data, 0x9010, 4), data);

    plc.SetWord(EmulatorSpace::Program, 0x8080, 0x0201);
    EXPECT_EQ(Ask(Frame("E01808002", "DB"), 8), Frame("0102", "C6"));
}

TEST_F(EmulatorOnPty, ForcesSetAndClearSingleBitsOfTheDataSpace)
{
    EXPECT_EQ(Ask(Frame("E70500", "44"), 1), kAck);
    EXPECT_EQ(plc.GetBytes(EmulatorSpace::Data, 0, 1), std::vector<std::uint8_t>{0x20});
    EXPECT_TRUE(plc.GetBit(0x0005));

    // Bit address 0x1234 is bit 4 of byte 0x0246.
    const std::vector<std::uint8_t> ones = {0xFF};
    plc.SetBytes(EmulatorSpace::Data, 0x0246, ones);
    EXPECT_EQ(Ask(Frame("E83412", "4A"), 1), kAck);
    EXPECT_EQ(plc.GetBytes(EmulatorSpace::Data, 0x0246, 1), std::vector<std::uint8_t>{0xEF});
    EXPECT_EQ(plc.LastFrame().address, 0x1234);
    EXPECT_EQ(plc.LastFrame().raw, Frame("E83412", "4A"));
}

TEST_F(EmulatorOnPty, ServesAFrameArrivingInPiecesAfterNoise)
{
    const std::string frame = Frame("E00400002", "CE");
    ASSERT_TRUE(pty.WriteSlave("junk"));
    for (char c : frame)
        ASSERT_TRUE(pty.WriteSlave(std::string(1, c)));
    EXPECT_EQ(pty.ReadSlave(8, 2s), Frame("0000", "C3"));
}

TEST_F(EmulatorOnPty, BadFramesAreCountedAndNeverAnswered)
{
    SendAndWait(Frame("E00400002", "CF")); // wrong checksum
    SendAndWait(Frame("E10400002", "CF")); // a write without its data
    EXPECT_EQ(plc.BadFrames(), 2u);
    EXPECT_EQ(plc.RepliesSent(), 0u);
    EXPECT_EQ(pty.SlaveQueued(), 0);
    // Still serving, and the acknowledge is the first byte on the line.
    EXPECT_EQ(Ask("\x05", 1), kAck);
}

TEST_F(EmulatorOnPty, RunStateShowsInTheRunStateByte)
{
    plc.SetRunning(true);
    EXPECT_TRUE(plc.IsControllerRunning());
    EXPECT_EQ(Ask(Frame("E0001C001", "DD"), 6), Frame("01", "64"));
    plc.SetRunning(false);
    EXPECT_FALSE(plc.IsControllerRunning());
    EXPECT_EQ(Ask(Frame("E0001C001", "DD"), 6), Frame("00", "63"));
}

TEST_F(EmulatorOnPty, SilentControllerTakesFramesButNeitherServesNorAnswers)
{
    EmulatorFaults faults;
    faults.silent = true;
    plc.SetFaults(faults);
    SendAndWait("\x05");
    SendAndWait(Frame("E104000023412", "99"));
    EXPECT_EQ(plc.FramesReceived(), 2u);
    EXPECT_EQ(plc.RepliesSent(), 0u);
    EXPECT_EQ(pty.SlaveQueued(), 0);
    EXPECT_EQ(plc.GetWord(EmulatorSpace::Data, 0x4000), 0);

    plc.SetFaults({});
    EXPECT_EQ(Ask("\x05", 1), kAck);
}

TEST_F(EmulatorOnPty, LateReplyGoesOutAfterTheDelay)
{
    EmulatorFaults faults;
    faults.replyDelay = 300ms;
    plc.SetFaults(faults);
    const auto sent = std::chrono::steady_clock::now();
    SendAndWait(Frame("E104000023412", "99"));
    // The frame is served at once; only its reply waits. Read in this
    // order: a test thread held up past the delay finds the reply out, but
    // never before its time.
    const std::uint16_t word = plc.GetWord(EmulatorSpace::Data, 0x4000);
    const std::size_t replies = plc.RepliesSent();
    const auto looked = std::chrono::steady_clock::now() - sent;
    EXPECT_EQ(word, 0x1234);
    EXPECT_TRUE(replies == 0 || looked >= 300ms) << "the reply went out before its delay";
    EXPECT_EQ(pty.ReadSlave(1, 2s), kAck);
    EXPECT_GE(std::chrono::steady_clock::now() - sent, 300ms);
    EXPECT_TRUE(plc.WaitForReplies(1, 2s));
}

TEST_F(EmulatorOnPty, BadChecksumFaultCorruptsReadRepliesOnly)
{
    EmulatorFaults faults;
    faults.badChecksum = true;
    plc.SetFaults(faults);
    const std::vector<std::uint8_t> value = {0x34, 0x12};
    plc.SetBytes(EmulatorSpace::Data, 0x4000, value);
    EXPECT_EQ(Ask(Frame("E00400002", "CE"), 8), Frame("3412", "CE"));
    EXPECT_EQ(Ask("\x05", 1), kAck);
}

TEST_F(EmulatorOnPty, BytesAroundAReplyComeInTheSameBurst)
{
    EmulatorFaults faults;
    faults.bytesBefore = {'z', 0x03};
    faults.bytesAfter = {0x06, 0x02};
    plc.SetFaults(faults);
    SendAndWait("\x05");
    // All of it arrives at once, so the reply's last byte is not the last
    // byte waiting.
    for (int i = 0; i < 400 && pty.SlaveQueued() == 0; ++i)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(pty.SlaveQueued(), 5);
    EXPECT_EQ(pty.ReadSlave(5, 2s), std::string("z\x03\x06\x06\x02"));
}

TEST_F(EmulatorOnPty, PacedLineTakesTheWireTimeOfEveryByteBothWays)
{
    // Slow enough that the reply takes over half a second on the line: a
    // test thread held up for a while on a busy machine still finds most of
    // it not yet sent.
    constexpr std::int32_t kBaud = 1200;
    plc.SetPacing(kBaud);
    std::vector<std::uint8_t> block(32);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::uint8_t>(0xA0 + i);
    plc.SetBytes(EmulatorSpace::Data, 0x4000, block);
    const std::string body = "E00400020";
    const std::string frame =
        "\x02" + body + "\x03" + testsupport::EmulatorFrameCodec::Checksum(body + "\x03");
    const std::string reply = testsupport::EmulatorFrameCodec::EncodeReadReply(block, false);

    const auto sent = std::chrono::steady_clock::now();
    ASSERT_TRUE(pty.WriteSlave(frame));
    // The frame is taken only once its last byte has crossed the line, and
    // the reply's first byte takes its own byte time.
    const std::string first = pty.ReadSlave(1, 20s);
    EXPECT_GE(std::chrono::steady_clock::now() - sent, ControllerEmulator::WireTime(frame.size() + 1, kBaud));
    // The reply trickles in: its first byte is there long before the rest.
    // Read in this order: a test thread held up past the reply's wire time
    // finds it whole, but never before that time.
    const int queued = pty.SlaveQueued();
    const auto looked = std::chrono::steady_clock::now() - sent;
    EXPECT_TRUE(queued < static_cast<int>(reply.size()) - 1 ||
                looked >= ControllerEmulator::WireTime(frame.size() + reply.size(), kBaud))
        << "the reply came in one burst";
    const std::string rest = pty.ReadSlave(reply.size() - 1, 20s);
    EXPECT_GE(std::chrono::steady_clock::now() - sent,
              ControllerEmulator::WireTime(frame.size() + reply.size(), kBaud));
    EXPECT_EQ(first + rest, reply);

    // Pacing off again: the next exchange is served as before.
    plc.SetPacing(0);
    EXPECT_EQ(Ask("\x05", 1), kAck);
}

// A reply that takes long on the line (a paced one, with bytes behind it)
// shows the two moments apart: the frame counts before its reply goes out,
// and the wait for it ends only once the whole reply is written and
// counted.
TEST_F(EmulatorOnPty, AFrameCountsBeforeItsReplyAndIsWaitedForUntilTheReplyIsOut)
{
    constexpr std::int32_t kBaud = 1200;
    constexpr std::size_t kTrailing = 48; // 400 ms on the line
    EmulatorFaults trailing;
    trailing.bytesAfter.assign(kTrailing, 'x');
    plc.SetFaults(trailing);
    plc.SetPacing(kBaud);
    ASSERT_TRUE(pty.WriteSlave("\x05"));
    ASSERT_EQ(pty.ReadSlave(1, 20s), kAck);

    // The caller has the reply: a fault set now, by the frame count, falls
    // on the frames that follow. The second from now goes unanswered.
    EXPECT_EQ(plc.FramesReceived(), 1u);
    EmulatorFaults cut;
    cut.silentFromFrame = plc.FramesReceived() + 2;
    plc.SetFaults(cut);

    ASSERT_TRUE(plc.WaitForFrames(1, 20s));
    EXPECT_EQ(plc.RepliesSent(), 1u) << "the wait ended before the reply was out";
    EXPECT_EQ(pty.ReadSlave(kTrailing, 2s), std::string(kTrailing, 'x'));

    plc.SetPacing(0);
    EXPECT_EQ(Ask("\x05", 1), kAck);
    SendAndWait("\x05");
    EXPECT_EQ(plc.FramesReceived(), 3u);
    EXPECT_EQ(plc.RepliesSent(), 2u);
    EXPECT_EQ(pty.SlaveQueued(), 0);
}

TEST_F(EmulatorOnPty, StopDropsPendingRepliesAndStartServesAgain)
{
    EmulatorFaults faults;
    faults.replyDelay = 10s;
    plc.SetFaults(faults);
    SendAndWait("\x05");
    plc.Stop();
    EXPECT_FALSE(plc.IsRunning());
    plc.Stop();
    EXPECT_EQ(plc.RepliesSent(), 0u);

    plc.SetFaults({});
    ASSERT_TRUE(plc.Start(pty.MasterFd()));
    EXPECT_FALSE(plc.Start(pty.MasterFd())); // already running
    EXPECT_EQ(Ask("\x05", 1), kAck);
}

namespace {

// A request frame with its checksum worked out by the emulator's own codec.
std::string Request(const std::string& body)
{
    return "\x02" + body + "\x03" + testsupport::EmulatorFrameCodec::Checksum(body + "\x03");
}

} // namespace

TEST_F(EmulatorOnPty, RunCommandBitStartsAndStopsOnlyBehindTheGuardWord)
{
    // Bit 0x0E04 forced on and off: low byte first.
    EXPECT_EQ(Ask(Request("E7040E"), 1), kAck);
    EXPECT_FALSE(plc.IsControllerRunning()) << "no guard word, no run";
    EXPECT_TRUE(plc.GetBit(0x0E04));
    EXPECT_EQ(Ask(Request("E100E0802A55A"), 1), kAck); // the guard word 0x5AA5, low byte first
    EXPECT_EQ(Ask(Request("E7040E"), 1), kAck);
    EXPECT_TRUE(plc.IsControllerRunning());
    EXPECT_EQ(Ask(Request("E8040E"), 1), kAck);
    EXPECT_FALSE(plc.IsControllerRunning());
}

TEST_F(EmulatorOnPty, CommandRegisterMakesPermanentAndMovesRecipes)
{
    EXPECT_EQ(Ask(Request("E100E0A020020"), 1), kAck);
    EXPECT_EQ(plc.PermanentWrites(), 0u) << "no guard word";
    EXPECT_EQ(Ask(Request("E100E0802A55A"), 1), kAck);
    EXPECT_EQ(Ask(Request("E100E0A020020"), 1), kAck);
    EXPECT_EQ(plc.PermanentWrites(), 1u);

    // Registers 4-5 hold the recipe; store into slot 1, end the store, load back.
    plc.SetRecipeBlock(4, 4);
    const std::vector<std::uint8_t> recipe = {1, 2, 3, 4};
    plc.SetBytes(EmulatorSpace::Data, 0x4008, recipe);
    const std::string recipeGuard = Request("E100FFC025AA5");
    EXPECT_EQ(Ask(recipeGuard, 1), kAck);
    EXPECT_EQ(Ask(Request("E100E0A020131"), 1), kAck);
    EXPECT_EQ(plc.RecipeSlot(1), recipe);
    EXPECT_EQ(plc.GetWord(EmulatorSpace::Data, 0x0FFC), 0) << "the command used the guard word up";
    plc.SetBytes(EmulatorSpace::Data, 0x4008, std::vector<std::uint8_t>(4, 0));
    EXPECT_EQ(Ask(Request("E100E0A020021"), 1), kAck);
    EXPECT_EQ(plc.RecipeLoads(), 0u) << "the end of a store is no load";
    EXPECT_EQ(Ask(Request("E100E0A020121"), 1), kAck);
    EXPECT_EQ(plc.RecipeLoads(), 0u) << "no guard word, no load";
    EXPECT_EQ(Ask(recipeGuard, 1), kAck);
    EXPECT_EQ(Ask(Request("E100E0A020121"), 1), kAck);
    EXPECT_EQ(plc.RecipeLoads(), 1u);
    EXPECT_EQ(plc.GetBytes(EmulatorSpace::Data, 0x4008, 4), recipe);
}

TEST_F(EmulatorOnPty, ServoBlockReportsFreeStopAfterItsReads)
{
    const std::string read = Request("E00421C0C");
    const std::string moving = testsupport::EmulatorFrameCodec::EncodeReadReply(
        std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false);
    const std::string free =
        testsupport::EmulatorFrameCodec::EncodeReadReply(std::vector<std::uint8_t>(12, 0), false);
    EXPECT_EQ(Ask(read, free.size()), free) << "at rest by default";
    plc.SetServoReadsUntilFreeStop(2);
    EXPECT_EQ(Ask(read, moving.size()), moving);
    EXPECT_EQ(Ask(read, moving.size()), moving);
    EXPECT_EQ(Ask(read, free.size()), free);
    plc.SetServoReadsUntilFreeStop(-1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Ask(read, moving.size()), moving);
    EXPECT_EQ(plc.ServoReads(), 7u);
}

TEST(ControllerEmulatorMemory, StepWordsLieInTheProgramSpace)
{
    ControllerEmulator plc;
    plc.SetStepWord(3, 0x1234);
    EXPECT_EQ(plc.GetWord(EmulatorSpace::Program, 0x8086), 0x1234);
    EXPECT_EQ(plc.StepWord(3), 0x1234);
    EXPECT_EQ(plc.GetWord(EmulatorSpace::Data, 0x8086), 0);
    const std::vector<std::uint8_t> head = {0x11, 0x22, 0x33, 0x44, 0x55};
    plc.SetBytes(EmulatorSpace::Data, 0x8010, head);
    EXPECT_TRUE(std::equal(head.begin(), head.end(), plc.ProgramHead().begin()));
    EXPECT_EQ(plc.ProgramHead().size(), 32u);
}

TEST(ControllerEmulatorMemory, WordsAreLowByteFirstAndAddressesWrap)
{
    ControllerEmulator plc; // never started: the memory works without a line
    plc.SetWord(EmulatorSpace::Data, 0xFFFF, 0xBEEF);
    EXPECT_EQ(plc.GetBytes(EmulatorSpace::Data, 0xFFFF, 1), std::vector<std::uint8_t>{0xEF});
    EXPECT_EQ(plc.GetBytes(EmulatorSpace::Data, 0x0000, 1), std::vector<std::uint8_t>{0xBE});
    EXPECT_EQ(plc.GetWord(EmulatorSpace::Data, 0xFFFF), 0xBEEF);
    EXPECT_EQ(plc.GetWord(EmulatorSpace::Extended, 0xFFFF), 0);
    plc.SetBit(0x0E04, true);
    EXPECT_EQ(plc.GetBytes(EmulatorSpace::Data, 0x01C0, 1), std::vector<std::uint8_t>{0x10});
    EXPECT_FALSE(plc.IsRunning());
}
