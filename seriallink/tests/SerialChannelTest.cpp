/*
 * Runs a serial channel against pseudo-terminals and checks how it opens, sets up the line,
 * receives, writes, closes and reports failures. Most tests share a fixture that maps a port
 * number to a pseudo-terminal, start the channel's thread and play the far end through the master
 * side. Received bytes and line events arrive on that thread in an owner, which records them under
 * a lock while the test waits with a time limit. An owner has to outlive the thread that calls it,
 * so the channel is closed or destroyed first.
 */
#include "seriallink/SerialChannel.h"

#include "testsupport/PtyHarness.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TestTime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

using seriallink::CSerialChannel;
using testsupport::PtyHarness;
using testsupport::ScopedEnv;
using namespace std::chrono_literals;

namespace {

constexpr std::uint8_t kPort = 3;
// The receive bit makes the thread read input and hand it over; the event-character bit adds the
// line event. Some tests leave out one or both to see the other behaviour alone.
constexpr std::uint32_t kLinkMask = CSerialChannel::kEventReceiveChar | CSerialChannel::kEventCharacter;

// Keeps what the channel hands over; tests wait on it with a bound.
class RecordingOwner : public seriallink::SerialChannelHost {
public:
    // queued is the number of bytes that were waiting when this one was handed over, itself
    // included.
    struct Received {
        std::uint8_t byte;
        std::uint32_t queued;
        bool operator==(const Received&) const = default;
    };

    // Runs on the channel's thread while the test reads from its own, so both records change under
    // the lock.
    void OnSerialByte(std::uint8_t byte, std::uint32_t queued) override
    {
        std::lock_guard lock(lock_);
        bytes_.push_back({byte, queued});
        log_ += static_cast<char>(byte);
        changed_.notify_all();
    }

    // Events go into the same log as the bytes, as text such as <1032:3>, so that one string
    // comparison checks the order of bytes and events together.
    void OnSerialEvent(std::uint32_t message, std::uint8_t port) override
    {
        std::lock_guard lock(lock_);
        log_ += "<" + std::to_string(message) + ":" + std::to_string(port) + ">";
        changed_.notify_all();
    }

    // Waits until the log has at least length characters. An event adds several characters, not
    // one, so callers pass the length of the whole expected text. Returns false when the scaled
    // time limit passes first, and at once when the log is already long enough.
    bool WaitForLog(std::size_t length, std::chrono::milliseconds timeout = 2s)
    {
        std::unique_lock lock(lock_);
        return changed_.wait_for(lock, testsupport::TestTime::Scaled(timeout),
                                 [&] { return log_.size() >= length; });
    }

    // Returns a copy, since the channel's thread may add to the list as soon as the lock is
    // released.
    std::vector<Received> Bytes()
    {
        std::lock_guard lock(lock_);
        return bytes_;
    }

    std::string Log()
    {
        std::lock_guard lock(lock_);
        return log_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<Received> bytes_;
    std::string log_;
};

class SerialChannelOnPty : public ::testing::Test {
protected:
    void SetUp() override { pty.MapAsCom(kPort); }

    bool OpenAndStart(std::uint32_t mask = kLinkMask, std::size_t bufferSize = 512)
    {
        // The thread is started only if the open succeeded; a failure of either step gives false.
        return channel.Open(&owner, kPort, 9600, 'N', 8, 1, mask, bufferSize) && channel.StartThread();
    }

    termios PortSettings() const
    {
        // Line settings belong to the device and not to one descriptor, so the harness's slave
        // descriptor shows what the channel has set through its own.
        termios tio{};
        EXPECT_EQ(::tcgetattr(pty.SlaveFd(), &tio), 0);
        return tio;
    }

    bool Exclusive() const
    {
        // The exclusive flag also belongs to the device, so it can be read here whether the
        // channel is open or closed.
        int exclusive = -1;
        EXPECT_EQ(::ioctl(pty.SlaveFd(), TIOCGEXCL, &exclusive), 0);
        return exclusive != 0;
    }

    PtyHarness pty;
    RecordingOwner owner;
    // Declared last and therefore destroyed first, which ends the thread while the owner and the
    // pseudo-terminal still exist, even if a test stops early.
    CSerialChannel channel;
};

} // namespace

// A port entry that names an ordinary file, a pipe, a folder or a device
// that is no terminal is not a port: the open fails as for a missing device
// and nothing is written there.
TEST(SerialChannelOpen, OnlyACharacterDeviceIsOpened)
{
    const testsupport::TempFolder temp;
    const std::filesystem::path folder = temp.Path();
    std::filesystem::create_directories(folder / "ports");
    temp.Write("frames.bin", std::string());
    ASSERT_EQ(::mkfifo(temp.File("pipe").c_str(), 0600), 0);
    // Ports 41 to 43 are reached through links in the ports folder and lead to a file, a pipe and
    // a folder. Ports 44 and 45 are named by their environment variables instead.
    std::filesystem::create_symlink(folder / "frames.bin", folder / "ports" / "COM41");
    std::filesystem::create_symlink(folder / "pipe", folder / "ports" / "COM42");
    std::filesystem::create_symlink(folder, folder / "ports" / "COM43");
    struct Case {
        std::uint8_t port;
        const char* environment; // value of COM<port>, null when unset
    };
    const std::string file = temp.File("frames.bin");
    const Case cases[] = {{41, nullptr}, {42, nullptr}, {43, nullptr}, {44, file.c_str()}, {45, "/dev/null"}};
    for (const Case& c : cases) {
        // With a null value the variable is unset for this case, so a COM variable of the machine
        // running the test cannot take the place of the link.
        ScopedEnv env("COM" + std::to_string(c.port), c.environment);
        RecordingOwner owner;
        CSerialChannel channel;
        channel.SetProgramFolder(folder.string());
        EXPECT_FALSE(channel.Open(&owner, c.port, 9600, 'N', 8, 1, kLinkMask, 512)) << "COM" << int(c.port);
        EXPECT_FALSE(channel.IsOpen());
        EXPECT_FALSE(channel.StartThread());
        // A frame given to a channel that did not open must go nowhere. Ports 41 and 44 both lead
        // to frames.bin, so the check after the loop would find a frame from either.
        channel.QueueWrite("frame");
    }
    EXPECT_EQ(temp.Read("frames.bin"), "");
}

TEST(SerialChannelOpen, MissingPortFailsAndLeavesNoThread)
{
    ScopedEnv env("COM250", "/nonexistent/ladix-tty");
    RecordingOwner owner;
    CSerialChannel channel;
    EXPECT_FALSE(channel.Open(&owner, 250, 9600, 'N', 8, 1, kLinkMask, 512));
    EXPECT_FALSE(channel.IsOpen());
    EXPECT_FALSE(channel.StartThread());
    EXPECT_FALSE(channel.IsThreadAlive());
    // The report names the call that failed, which lets a caller tell a failed open from later
    // trouble on the line.
    EXPECT_NE(channel.LastReport().find("open()"), std::string::npos);
    // Writing and closing must both be harmless on a channel that has neither a device nor a
    // thread.
    channel.QueueWrite("\x05");
    channel.Close();
}

TEST(SerialChannelLineSettings, RawModeWithRequestedFramingAndNoFlowControl)
{
    struct Case {
        std::int32_t baud;
        char parity;
        std::uint8_t dataBits;
        std::uint8_t stopBits;
        speed_t speed;
        tcflag_t parityFlags;
        tcflag_t size;
        bool twoStops;
    };
    // parityFlags and size are the exact bits expected under their masks. The start settings have
    // both parity flags set, so the rows that expect 0 prove that they are cleared and not merely
    // left unset.
    const Case cases[] = {
        {9600, 'N', 8, 1, B9600, 0, CS8, false},
        {19200, 'E', 7, 1, B19200, PARENB, CS7, false},
        {38400, 'O', 7, 2, B38400, PARENB | PARODD, CS7, true},
        {115200, 'X', 8, 2, B115200, 0, CS8, true}, // an unknown parity means none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baud);
        // Start from a cooked line with flow control on both ways.
        termios tio{};
        tio.c_iflag = ICRNL | IXON | IXOFF | IXANY | ISTRIP;
        tio.c_oflag = OPOST | ONLCR;
        tio.c_lflag = ICANON | ECHO | ISIG | IEXTEN;
        tio.c_cflag = CS8 | PARENB | PARODD | CSTOPB | CRTSCTS;
        // The settings are changed in place. Starting from unwanted flags instead of zeros makes a
        // flag that is not cleared show up.
        ASSERT_TRUE(CSerialChannel::BuildLineSettings(tio, c.baud, c.parity, c.dataBits, c.stopBits));
        EXPECT_EQ(::cfgetispeed(&tio), c.speed);
        EXPECT_EQ(::cfgetospeed(&tio), c.speed);
        EXPECT_EQ(tio.c_cflag & (PARENB | PARODD), c.parityFlags);
        EXPECT_EQ(tio.c_cflag & CSIZE, c.size);
        EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, c.twoStops);
        EXPECT_EQ(tio.c_cflag & CRTSCTS, 0u);
        // CLOCAL makes the line ignore the modem control lines and CREAD switches the receiver on;
        // without CREAD no input would arrive.
        EXPECT_EQ(tio.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
        EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | IXANY | ICRNL | ISTRIP), 0u);
        EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);
        EXPECT_EQ(tio.c_oflag & OPOST, 0u);
    }
    termios tio{};
    ::cfsetospeed(&tio, B4800);
    // A speed the channel does not know is refused and must leave the old one in place, here the
    // 4800 set just before.
    EXPECT_FALSE(CSerialChannel::BuildLineSettings(tio, 12345, 'N', 8, 1));
    EXPECT_EQ(::cfgetospeed(&tio), speed_t(B4800));
}

TEST_F(SerialChannelOnPty, OpenAppliesLineSettingsToTheDevice)
{
    // A pseudo-terminal keeps speed, stop bits and the raw mode, but always
    // reports 8 data bits without parity, so only those are checked here.
    ASSERT_TRUE(channel.Open(&owner, kPort, 19200, 'E', 8, 2, kLinkMask, 512));
    const termios tio = PortSettings();
    EXPECT_EQ(::cfgetospeed(&tio), speed_t(B19200));
    EXPECT_NE(tio.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(tio.c_cflag & CRTSCTS, 0u);
    EXPECT_NE(tio.c_cflag & CLOCAL, 0u);
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF), 0u);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO), 0u);
}

TEST_F(SerialChannelOnPty, LineWithoutModemLinesOpensWithoutAReport)
{
    // A pseudo-terminal has no RTS line to raise; that is no failure of
    // the port, so nothing reaches the hook, whose owner shows each report.
    std::vector<std::string> reports;
    channel.SetReportHook([&](const std::string& report) { reports.push_back(report); });
    ASSERT_TRUE(OpenAndStart());
    channel.QueueWrite("frame");
    char received[5] = {};
    std::size_t got = 0;
    // A read may bring part of the frame or nothing yet, so the pieces are collected for up to 200
    // rounds with 5 ms pauses, about a second in all.
    for (int i = 0; i < 200 && got < sizeof received; ++i) {
        const ssize_t n = ::read(pty.MasterFd(), received + got, sizeof received - got);
        if (n > 0)
            got += static_cast<std::size_t>(n);
        else
            std::this_thread::sleep_for(5ms);
    }
    // Closing ends the thread that could call the hook, so reports can be read below without a
    // lock.
    channel.Close();
    EXPECT_EQ(std::string(received, got), "frame");
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(reports.empty()) << reports.front();
    EXPECT_EQ(channel.LastReport(), "");
}

TEST_F(SerialChannelOnPty, PortIsExclusiveOnlyWhileOpen)
{
    EXPECT_FALSE(Exclusive());
    ASSERT_TRUE(OpenAndStart());
    EXPECT_TRUE(Exclusive());
    // The harness keeps its own descriptor on the device, so the exclusive flag does not vanish
    // when the channel's descriptor is closed; Close has to clear it.
    channel.Close();
    EXPECT_FALSE(channel.IsOpen());
    EXPECT_FALSE(Exclusive());
}

TEST_F(SerialChannelOnPty, BytesReachOwnerInOrderWithQueueCountsThenLineEvent)
{
    // The read throttle may change the pace but not the order, the counts or the event, so both
    // values have the same expected result.
    for (int throttle : {0, 10}) {
        SCOPED_TRACE(throttle);
        RecordingOwner fresh;
        // Closes the channel when the round is left early by a failed ASSERT. It is declared after
        // fresh and so destroyed before it; otherwise the fixture's channel would go on calling an
        // owner that no longer exists.
        struct CloseFirst {
            CSerialChannel& channel;
            ~CloseFirst() { channel.Close(); }
        } closeFirst{channel};
        ASSERT_TRUE(channel.Open(&fresh, kPort, 9600, 'N', 8, 1, kLinkMask, 512));
        ASSERT_TRUE(channel.StartThread());
        channel.SetReadThrottle(throttle);
        ASSERT_TRUE(pty.WriteMaster("ABq"));
        const std::string expected = "ABq<1032:3>"; // event character message 0x408 for port 3
        // The expected text has 11 characters, 3 bytes and 8 for the event, so the wait ends only
        // after the event has been logged too.
        ASSERT_TRUE(fresh.WaitForLog(expected.size()));
        EXPECT_EQ(fresh.Log(), expected);
        // The three bytes are written together, so the first one sees 3 in the queue and the count
        // falls to 1 with the last.
        const std::vector<RecordingOwner::Received> want = {{'A', 3}, {'B', 2}, {'q', 1}};
        EXPECT_EQ(fresh.Bytes(), want);
        channel.Close();
    }
}

TEST_F(SerialChannelOnPty, MaskWithoutEventCharacterSendsNoLineEvent)
{
    ASSERT_TRUE(OpenAndStart(CSerialChannel::kEventReceiveChar));
    ASSERT_TRUE(pty.WriteMaster("Z"));
    ASSERT_TRUE(owner.WaitForLog(1));
    // A further byte proves the thread went round again without an event.
    ASSERT_TRUE(pty.WriteMaster("Y"));
    ASSERT_TRUE(owner.WaitForLog(2));
    EXPECT_EQ(owner.Log(), "ZY");
}

TEST_F(SerialChannelOnPty, QueuedFrameGoesOutWhole)
{
    ASSERT_TRUE(OpenAndStart());
    // The literal is split because a hex escape takes in every hex digit that follows: \x02E0...
    // and \x03CE would each be read as one oversized character.
    const std::string frame = "\x02"
                              "E00400002\x03"
                              "CE";
    channel.QueueWrite(frame.c_str());
    EXPECT_EQ(pty.ReadMaster(frame.size(), 2s), frame);

    // The block contains a zero byte, at which a plain C string would end, so it is passed with
    // its length, and the expected string is built with its length as well.
    const std::uint8_t block[] = {0x02, 0x00, 0x41, 0x03};
    channel.QueueWrite(block, sizeof block);
    EXPECT_EQ(pty.ReadMaster(sizeof block, 2s), std::string("\x02\x00\x41\x03", 4));
}

TEST_F(SerialChannelOnPty, FrameLongerThanWriteBufferIsCutToIt)
{
    // The write buffer holds 8 bytes, so the last 4 of the 12 characters below are dropped and not
    // sent as a second frame.
    ASSERT_TRUE(OpenAndStart(kLinkMask, 8));
    channel.QueueWrite("0123456789AB");
    EXPECT_EQ(pty.ReadMaster(8, 2s), "01234567");
    channel.QueueWrite("\x05"); // the next frame's byte shows where the first one ended
    EXPECT_EQ(pty.ReadMaster(1, 2s), "\x05");
}

TEST_F(SerialChannelOnPty, FrameQueuedWhileClosedIsNeverSent)
{
    channel.QueueWrite("lost");
    ASSERT_TRUE(OpenAndStart());
    channel.Close();
    // Frames queued before the first open and between two opens are dropped, not kept for the next
    // thread. Had one been kept, it would come out in place of "sent" or after it.
    channel.QueueWrite("lost too");
    ASSERT_TRUE(OpenAndStart());
    channel.QueueWrite("sent");
    EXPECT_EQ(pty.ReadMaster(4, 2s), "sent");
    EXPECT_EQ(pty.ReadMaster(1, 50ms), "");
}

TEST_F(SerialChannelOnPty, WritingAFrameDropsUnreadInput)
{
    // Without the receive-character bit the thread leaves input unread, so
    // the stale bytes are still queued when the frame is written.
    ASSERT_TRUE(OpenAndStart(0));
    ASSERT_TRUE(pty.WriteMaster("stale"));
    // The stale bytes need a moment to cross to the slave side. If the frame were written earlier,
    // they could arrive after the input was dropped and still be there at the end.
    testsupport::TestTime::WaitUntil([&] { return pty.SlaveQueued() >= 5; }, 2s, 1ms);
    ASSERT_EQ(pty.SlaveQueued(), 5);
    channel.QueueWrite("F");
    EXPECT_EQ(pty.ReadMaster(1, 2s), "F");
    // Once the far end has the frame, the input must already be gone, as it is dropped before the
    // write and not after it.
    EXPECT_EQ(pty.SlaveQueued(), 0);
}

TEST_F(SerialChannelOnPty, ReopenCarriesBytesAgain)
{
    ASSERT_TRUE(OpenAndStart());
    ASSERT_TRUE(OpenAndStart()); // a second open ends the running thread first
    channel.Close();
    ASSERT_TRUE(OpenAndStart());
    ASSERT_TRUE(pty.WriteMaster("R"));
    ASSERT_TRUE(owner.WaitForLog(1));
    // Only the first character is compared, because a line event may already have followed the
    // byte into the log.
    EXPECT_EQ(owner.Log().substr(0, 1), "R");
    channel.QueueWrite("W");
    EXPECT_EQ(pty.ReadMaster(1, 2s), "W");
}

namespace {

// An owner that, like a link library's event loop, lets the byte be stored
// only by the thread that also closes the channel.
class HandOverOwner : public seriallink::SerialChannelHost {
public:
    // Holds the channel's thread inside the call until the byte counts as stored. The wait has no
    // time limit: only OnCloseWait lets it go.
    void OnSerialByte(std::uint8_t, std::uint32_t) override
    {
        std::unique_lock lock(lock_);
        waiting_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return stored_; });
        waiting_ = false;
    }

    // Called while the channel is closing, on the thread that closes it. It releases a waiting
    // byte once; with nothing waiting, or after the release, a further call changes nothing, so
    // the count stays at 1.
    void OnCloseWait() override
    {
        std::lock_guard lock(lock_);
        if (waiting_ && !stored_) {
            stored_ = true;
            ++dispatched_;
            changed_.notify_all();
        }
    }

    // Returns false if no byte has been handed over within two seconds. Closing earlier would not
    // test the blocked hand-over.
    bool WaitUntilWaiting()
    {
        std::unique_lock lock(lock_);
        return changed_.wait_for(lock, 2s, [&] { return waiting_; });
    }

    int Dispatched()
    {
        std::lock_guard lock(lock_);
        return dispatched_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool waiting_ = false;
    bool stored_ = false;
    int dispatched_ = 0;
};

} // namespace

TEST_F(SerialChannelOnPty, CloseCompletesWhileByteHandOverWaitsOnClosingThread)
{
    HandOverOwner handOver;
    ASSERT_TRUE(channel.Open(&handOver, kPort, 9600, 'N', 8, 1, kLinkMask, 512));
    ASSERT_TRUE(channel.StartThread());
    ASSERT_TRUE(pty.WriteMaster("H"));
    ASSERT_TRUE(handOver.WaitUntilWaiting());
    // The channel's thread is stuck in OnSerialByte at this point. A Close that simply waited for
    // the thread would never return; it has to keep calling OnCloseWait from here while it waits.
    channel.Close();
    EXPECT_FALSE(channel.IsThreadAlive());
    EXPECT_FALSE(channel.IsOpen());
    EXPECT_EQ(handOver.Dispatched(), 1);
}

TEST(SerialChannelHangUp, FarEndGoneLeavesTheChannelClosable)
{
    // A pair of our own, without the harness's spare slave descriptor, so
    // closing the master hangs the line up.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    // The slave side can be opened only after grantpt and unlockpt, so both come before the
    // channel gets its name through COM9.
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    char name[128] = {};
    ASSERT_EQ(::ptsname_r(master, name, sizeof name), 0);
    ScopedEnv env("COM9", name);
    RecordingOwner owner;
    CSerialChannel channel;
    ASSERT_TRUE(channel.Open(&owner, 9, 9600, 'N', 8, 1, kLinkMask, 512));
    ASSERT_TRUE(channel.StartThread());
    ASSERT_EQ(::write(master, "X", 1), 1);
    // The byte proves that the thread is up and reading the line before the far end goes away.
    ASSERT_TRUE(owner.WaitForLog(1));
    ::close(master);
    EXPECT_TRUE(testsupport::TestTime::WaitUntil(
        [&] { return channel.LastReport().find("poll()") != std::string::npos; }, 1s, 5ms))
        << channel.LastReport();
    // The hang-up is reported but does not end the thread; that is left to Close.
    EXPECT_TRUE(channel.IsThreadAlive());
    channel.QueueWrite("lost"); // nowhere to go, and no harm done
    channel.Close();
    EXPECT_FALSE(channel.IsThreadAlive());
    EXPECT_EQ(owner.Log().substr(0, 1), "X");
}

TEST_F(SerialChannelOnPty, WriteThatOutlastsItsTimeOutGoesToTheReportHook)
{
    // A frame far larger than the line can take while nobody reads it: the
    // write gives up after the channel's write time-out and reports it.
    struct Reports {
        std::mutex lock;
        std::condition_variable changed;
        std::vector<std::string> texts;
    };
    auto reports = std::make_shared<Reports>(); // outlives the channel's thread
    // The hook runs on the channel's thread. It holds its own share of the reports, so they exist
    // for as long as the channel keeps the hook.
    channel.SetReportHook([reports](const std::string& report) {
        std::lock_guard guard(reports->lock);
        reports->texts.push_back(report);
        reports->changed.notify_all();
    });
    channel.SetWriteTimeout(50);
    EXPECT_EQ(channel.WriteTimeout(), 50);
    // One mebibyte, used for the write buffer as well as for the frame; with a smaller buffer the
    // frame would be cut and might fit into the line.
    constexpr std::size_t kHuge = 1u << 20;
    ASSERT_TRUE(OpenAndStart(kLinkMask, kHuge));
    const std::vector<std::uint8_t> frame(kHuge, 0x55);
    channel.QueueWrite(frame.data(), frame.size());
    // Reads the shared list, so the lock must be held; wait_for holds it each time it calls this.
    auto written = [&] {
        return !reports->texts.empty() && reports->texts.back().find("write()") != std::string::npos;
    };
    std::vector<std::string> seen;
    {
        std::unique_lock guard(reports->lock);
        EXPECT_TRUE(reports->changed.wait_for(guard, 5s, written));
        // Copied under the lock so that the checks after Close can work on it without one.
        seen = reports->texts;
    }
    channel.Close();
    ASSERT_FALSE(seen.empty());
    EXPECT_NE(seen.back().find("Connection timed out\nPort: 3"), std::string::npos) << seen.back();
    // The hook and LastReport must give the same text for the last failure.
    EXPECT_EQ(seen.back(), channel.LastReport());
}

TEST(SerialChannelOpen, PortThatDoesNotOpenIsNotSentToTheReportHook)
{
    ScopedEnv env("COM250", "/nonexistent/ladix-tty");
    RecordingOwner owner;
    CSerialChannel channel;
    int hookCalls = 0;
    channel.SetReportHook([&](const std::string&) { ++hookCalls; });
    // No write time-out has been set on this channel, so the default applies.
    EXPECT_EQ(channel.WriteTimeout(), CSerialChannel::kPortTimeoutMs);
    EXPECT_FALSE(channel.Open(&owner, 250, 9600, 'N', 8, 1, kLinkMask, 512));
    // A failed open is told by the return value and by LastReport alone. The hook stays silent, so
    // an owner that shows each report does not show this one.
    EXPECT_EQ(hookCalls, 0);
    EXPECT_NE(channel.LastReport().find("open()"), std::string::npos);
}
