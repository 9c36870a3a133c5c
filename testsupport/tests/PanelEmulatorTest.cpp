/*
 * Talks to a panel emulator over a pseudo-terminal as a downloader would, and checks its replies
 * along with its RAM, flash and counters. Pages of 128 bytes are written to RAM and acknowledged
 * one by one; a burn then copies them into flash if the guard bytes, the pages written and the
 * image's own length and checksum words agree. The free functions build requests and images, and
 * the PanelOnPty fixture starts the emulator and exchanges request and reply. Further tests switch
 * on faults and pace the replies by baud rate.
 */
#include "testsupport/PanelEmulator.h"

#include "platform/ByteOrder.h"
#include "testsupport/PtyHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {
namespace {

using namespace std::chrono_literals;

// Frames written out by hand from the wire layout: 05 02, command,
// parameter, page, data, 8-bit sum of command to the last data byte, 03.
std::string Frame(std::uint8_t command, std::uint8_t parameter, std::uint8_t page, const std::string& data)
{
    std::string f = {'\x05', '\x02', static_cast<char>(command), static_cast<char>(parameter),
                     static_cast<char>(page)};
    f += data;
    unsigned sum = 0;
    // Starting at 2 leaves out the 05 02 lead, and the checksum itself is not appended yet. A read
    // of page 1 gives 0x03 + 0x80 + 0x01 = 0x84.
    for (std::size_t i = 2; i < f.size(); ++i)
        sum += static_cast<std::uint8_t>(f[i]);
    f += static_cast<char>(sum & 0xFF);
    f += '\x03';
    return f;
}

std::string WritePage(std::uint8_t page, const std::string& data)
{
    return Frame(0x83, 0x40, page, data);
}

std::string ReadPage(std::uint8_t page)
{
    return Frame(0x03, 0x80, page, "");
}

const std::string kGuard = "\x5A\xA5\xC3\x3C\x0F";

std::string BurnFrame(std::uint8_t pages, const std::string& guard = kGuard)
{
    return Frame(0x08, 0xC1, pages, guard);
}

// An image of `length` bytes (at least 8): length and checksum words set as
// the panel checks them, the rest counting up.
std::string Image(std::size_t length)
{
    std::string image(length, '\0');
    unsigned sum = 0;
    // The sum covers the bytes from 8 on, and the length word leaves out the same 8 head bytes:
    // Image(300) stores 292. Bytes 4 to 7 stay zero.
    for (std::size_t i = 8; i < length; ++i) {
        image[i] = static_cast<char>(i * 7 + 1);
        sum += static_cast<std::uint8_t>(image[i]);
    }
    std::vector<std::uint8_t> head(4);
    platform::StoreU16BE(head, 0, static_cast<std::uint16_t>(length - 8));
    platform::StoreU16BE(head, 2, static_cast<std::uint16_t>(sum & 0xFFFF));
    std::copy(head.begin(), head.end(), image.begin());
    return image;
}

// Pads the page with 0xFF to a full 128 bytes; min() keeps substr() from throwing for a page past
// the end. Of a 300-byte image, page 2 is 44 image bytes and 84 of filler, and page 3 is filler
// alone.
std::string PageOf(const std::string& image, std::size_t page)
{
    std::string data = image.substr(std::min(image.size(), page * 128), 128);
    data.resize(128, '\xFF');
    return data;
}

// Turns the panel's byte vectors into strings, so they compare directly with what was sent or read
// on the line.
std::string Bytes(const std::vector<std::uint8_t>& v)
{
    return {v.begin(), v.end()};
}

class PanelOnPty : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, so no test talks to a panel that did not start.
    void SetUp() override { ASSERT_TRUE(panel.Start(pty)); }

    // Sends one request and reads its reply; a silent panel gives an empty string and a cut reply
    // a shorter one. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    std::string Ask(const std::string& frame, std::size_t replyLength, std::chrono::milliseconds wait = 2s)
    {
        EXPECT_TRUE(pty.WriteSlave(frame));
        return pty.ReadSlave(replyLength, wait);
    }

    // Acknowledgement bytes 2 to 6 as the downloader judges them.
    static std::string AckBody(std::uint8_t command, std::uint8_t parameter, std::uint8_t page,
                               std::uint8_t status)
    {
        std::string body = {static_cast<char>(command), static_cast<char>(parameter), static_cast<char>(page),
                            static_cast<char>(status)};
        body += static_cast<char>((command + parameter + page + status) & 0xFF);
        return body;
    }

    // Each page is acknowledged before the next goes out. The page count may go beyond the end of
    // the image; the surplus is sent as 0xFF.
    void WriteImage(const std::string& image, std::size_t pages)
    {
        for (std::size_t p = 0; p < pages; ++p)
            ASSERT_EQ(Ask(WritePage(static_cast<std::uint8_t>(p), PageOf(image, p)), 8).substr(2, 5),
                      AckBody(0x83, 0x40, static_cast<std::uint8_t>(p), 0));
    }

    PtyHarness pty;
    PanelEmulator panel;
};

TEST_F(PanelOnPty, StoresWrittenPagesAndReadsThemBack)
{
    const std::string data = PageOf(Image(300), 1);
    const std::string ack = Ask(WritePage(1, data), 8);
    ASSERT_EQ(ack.size(), 8u);
    EXPECT_EQ(ack.substr(2, 5), AckBody(0x83, 0x40, 1, 0));
    EXPECT_EQ(Bytes(panel.RamPage(1)), data);

    const std::string back = Ask(ReadPage(1), 135);
    ASSERT_EQ(back.size(), 135u);
    EXPECT_EQ(back.substr(5, 128), data);
    // The read-back sum starts from 259 plus the page number, and its low byte travels at offset
    // 133, behind 5 leading bytes and 128 data bytes.
    unsigned sum = 259 + 1;
    for (char c : data)
        sum += static_cast<std::uint8_t>(c);
    EXPECT_EQ(static_cast<std::uint8_t>(back[133]), sum & 0xFF);
    // The flash is untouched until a burn.
    EXPECT_EQ(panel.FlashPage(1), std::vector<std::uint8_t>(128, 0));
}

TEST_F(PanelOnPty, ReadBackChecksumOfAnErasedPage)
{
    const std::string erased(128, '\xFF');
    Ask(WritePage(5, erased), 8);
    const std::string back = Ask(ReadPage(5), 135);
    ASSERT_EQ(back.size(), 135u);
    // 259 + 5 + 128 x 255 = 32904 = 0x8088, so the low byte is 0x88.
    EXPECT_EQ(static_cast<std::uint8_t>(back[133]), 0x88);
}

TEST_F(PanelOnPty, WriteWithBadChecksumIsRefusedWithStatusOne)
{
    std::string frame = WritePage(2, std::string(128, '\x11'));
    // Byte 133 is the checksum, so the data itself is intact and the sum alone causes the refusal.
    frame[133] = static_cast<char>(frame[133] + 1);
    EXPECT_EQ(Ask(frame, 8).substr(2, 5), AckBody(0x83, 0x40, 2, 1));
    EXPECT_EQ(panel.RamPage(2), std::vector<std::uint8_t>(128, 0));
    EXPECT_EQ(panel.BadFrames(), 1u);
}

TEST_F(PanelOnPty, BurnCopiesWrittenPagesIntoFlash)
{
    const std::string image = Image(300); // pages 0..2 hold it, N = 3
    WriteImage(image, 4);
    EXPECT_EQ(Ask(BurnFrame(4), 8).substr(2, 5), AckBody(0x08, 0xC1, 4, 0));
    // The flash is compared only once the burn has been counted; the acknowledgement alone is not
    // taken as proof that it is done.
    ASSERT_TRUE(panel.WaitForBurns(1, 2s));
    EXPECT_EQ(Bytes(panel.Flash(300)), image);
    // Page 3 holds filler only, but it was among the 4 pages burnt: 0xFF tells it from the zeros
    // of untouched flash.
    EXPECT_EQ(Bytes(panel.FlashPage(3)), std::string(128, '\xFF'));
}

// Each case breaks one condition and gets status 3, with no burn counted and the flash still zero.
// The image of 300 bytes needs 3 pages, so burning 2 covers just 256 bytes of it.
TEST_F(PanelOnPty, BurnIsRefusedUnlessGuardPagesAndWordsAgree)
{
    struct Case {
        const char* name;
        std::size_t pagesWritten;
        std::uint8_t pagesBurnt;
        std::string guard;
        int corruptByte; // image byte changed after the words were set, -1 none
    };
    const Case cases[] = {
        {"wrong guard", 4, 4, "\x5A\xA5\xC3\x3C\x0E", -1},
        {"a page not written", 3, 4, kGuard, -1},
        {"length beyond the pages burnt", 4, 2, kGuard, -1},
        {"checksum word disagrees", 4, 4, kGuard, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new emulator for each case, so that no page written earlier carries over.
        PanelEmulator fresh;
        PtyHarness line;
        ASSERT_TRUE(fresh.Start(line));
        std::string image = Image(300);
        // Flipping the lowest bit of byte 200 moves the data sum by one, while the checksum word
        // in the head keeps the old value.
        if (c.corruptByte >= 0)
            image[static_cast<std::size_t>(c.corruptByte)] ^= 1;
        for (std::size_t p = 0; p < c.pagesWritten; ++p) {
            ASSERT_TRUE(line.WriteSlave(WritePage(static_cast<std::uint8_t>(p), PageOf(image, p))));
            ASSERT_EQ(line.ReadSlave(8, 2s).size(), 8u);
        }
        ASSERT_TRUE(line.WriteSlave(BurnFrame(c.pagesBurnt, c.guard)));
        EXPECT_EQ(line.ReadSlave(8, 2s).substr(2, 5), AckBody(0x08, 0xC1, c.pagesBurnt, 3));
        EXPECT_EQ(fresh.Burns(), 0u);
        EXPECT_EQ(fresh.FlashPage(0), std::vector<std::uint8_t>(128, 0));
    }
}

TEST_F(PanelOnPty, FramesAreFoundBehindNoiseAndUnknownCommandsAreDropped)
{
    const std::string noise = "\x00\x05\x07\x02\x03";
    const std::string unknown = {'\x05', '\x02', '\x44'};
    ASSERT_TRUE(pty.WriteSlave(std::string(noise.data(), 5) + unknown));
    EXPECT_EQ(Ask(ReadPage(0), 135).size(), 135u);
    // The unknown command is logged in order of arrival and counted as bad, and the read request
    // right behind it is still answered.
    EXPECT_EQ(panel.Commands(), (std::vector<std::uint8_t>{0x44, 0x03}));
    EXPECT_EQ(panel.BadFrames(), 1u);
}

// Each SetFaults() call names one fault and leaves the other fields at their defaults, so the
// faults are seen one at a time.
TEST_F(PanelOnPty, FaultSwitchesChangeTheReplies)
{
    const std::string data(128, '\x22');
    // Silent: counted, not stored, not answered.
    panel.SetFaults({.silent = true});
    EXPECT_EQ(Ask(WritePage(0, data), 8, 200ms), "");
    EXPECT_EQ(panel.FramesReceived(), 1u);
    EXPECT_EQ(panel.RamPage(0), std::vector<std::uint8_t>(128, 0));

    // Two bad acknowledgements, then good ones; the page is stored anyway.
    panel.SetFaults({.badAcks = 2});
    for (int i = 0; i < 3; ++i) {
        const std::string ack = Ask(WritePage(0, data), 8);
        ASSERT_EQ(ack.size(), 8u);
        // Byte 6 is the sum of the acknowledgement, 0xC3 when page 0 is accepted. A bad
        // acknowledgement keeps its full 8 bytes, so only this byte is judged here.
        const bool good = static_cast<std::uint8_t>(ack[6]) == ((0x83 + 0x40 + 0 + 0) & 0xFF);
        EXPECT_EQ(good, i == 2) << i;
    }
    EXPECT_EQ(Bytes(panel.RamPage(0)), data);

    // A wrong read-back byte whose checksum matches the wrong data.
    panel.SetFaults({.wrongReadBack = true});
    const std::string back = Ask(ReadPage(0), 135);
    ASSERT_EQ(back.size(), 135u);
    EXPECT_NE(back.substr(5, 128), data);
    unsigned sum = 259;
    for (std::size_t i = 5; i < 133; ++i)
        sum += static_cast<std::uint8_t>(back[i]);
    EXPECT_EQ(static_cast<std::uint8_t>(back[133]), sum & 0xFF);

    // One stray byte in front of the next reply only.
    panel.SetFaults({.strayBytes = 1});
    // Nine bytes are asked for because the stray zero pushes the acknowledgement back by one; its
    // body then starts at 3 instead of 2.
    const std::string stray = Ask(WritePage(0, data), 9);
    EXPECT_EQ(stray.substr(0, 1), std::string(1, '\0'));
    EXPECT_EQ(stray.substr(3, 5), AckBody(0x83, 0x40, 0, 0));
    EXPECT_EQ(Ask(WritePage(0, data), 8).substr(2, 5), AckBody(0x83, 0x40, 0, 0));

    // Short replies lack their last byte.
    panel.SetFaults({.shortReplies = true});
    // The eighth byte does not come, so the short wait keeps this read from running for the
    // default 2 s.
    EXPECT_EQ(Ask(WritePage(0, data), 8, 300ms).size(), 7u);
}

TEST_F(PanelOnPty, PacedRepliesLeaveAfterTheWireTimeOfFrameAndReply)
{
    // At 2400 baud a write frame and its acknowledgement take 143 bytes x
    // 10 bits = 596 ms on the wire.
    panel.SetBaudRate(2400);
    // Taken before the write, so the measured time covers the request as well as the reply.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(pty.WriteSlave(WritePage(0, std::string(128, '\x01'))));
    // 100 ms is far below the 596 ms due, so a reply sent without pacing would show up here.
    EXPECT_EQ(pty.ReadSlave(8, 100ms), "");
    EXPECT_EQ(pty.ReadSlave(8, 3s).size(), 8u);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 596ms);
}

} // namespace
} // namespace testsupport
