/*
 * Checks the codec of the emulator's wire protocol both ways: bytes go in one at a time and come
 * out as decoded frames, and data bytes are encoded into read replies. Frame() builds the wire
 * text and FeedAll() pushes a string through a codec, collecting what it reports. The codec keeps
 * its state between bytes and between calls, so the table tests make a new one per case, while the
 * overlong test goes on with the same one.
 */
#include "testsupport/EmulatorFrameCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::EmulatorFrame;
using testsupport::EmulatorFrameCodec;
using testsupport::EmulatorSpace;
using Kind = EmulatorFrame::Kind;

namespace {

// STX + body + ETX + checksum digits, the checksums worked out by hand.
std::string Frame(const std::string& body, const std::string& sum)
{
    return "\x02" + body + "\x03" + sum;
}

// A frame comes back only on the byte that completes or drops it. The codec is taken by reference,
// so a second call carries on where the first one stopped.
std::vector<EmulatorFrame> FeedAll(EmulatorFrameCodec& codec, const std::string& bytes)
{
    std::vector<EmulatorFrame> frames;
    for (char c : bytes) {
        if (auto frame = codec.Feed(static_cast<std::uint8_t>(c)))
            frames.push_back(*frame);
    }
    return frames;
}

} // namespace

// E104000023412 splits into E1 (write), 0 (data space), 4000 (address), 02 (length) and 3412 (the
// bytes 0x34 and 0x12). Command digits 2 and 3 read and write the extended space in the same
// layout.
TEST(EmulatorFrameCodec, DecodesEveryRequestShape)
{
    struct Case {
        std::string raw;
        Kind kind;
        EmulatorSpace space;
        std::uint16_t address;
        // Counts data bytes, not hex digits; 0 for enquiries and force frames, which carry no
        // length.
        std::uint8_t length;
        std::vector<std::uint8_t> data;
    };
    const Case cases[] = {
        {"\x05", Kind::Enquiry, EmulatorSpace::Data, 0, 0, {}},
        {Frame("E00400002", "CE"), Kind::Read, EmulatorSpace::Data, 0x4000, 2, {}},
        {Frame("E104000023412", "99"), Kind::Write, EmulatorSpace::Data, 0x4000, 2, {0x34, 0x12}},
        {Frame("E20901004", "D8"), Kind::Read, EmulatorSpace::Extended, 0x9010, 4, {}},
        {Frame("E30901002ABCD", "E1"), Kind::Write, EmulatorSpace::Extended, 0x9010, 2, {0xAB, 0xCD}},
        {Frame("E01808002", "DB"), Kind::Read, EmulatorSpace::Program, 0x8080, 2, {}},
        // Force frames carry the bit address low byte first.
        {Frame("E70500", "44"), Kind::ForceOn, EmulatorSpace::Data, 0x0005, 0, {}},
        {Frame("E83412", "4A"), Kind::ForceOff, EmulatorSpace::Data, 0x1234, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EmulatorFrameCodec codec;
        const std::vector<EmulatorFrame> frames = FeedAll(codec, c.raw);
        // Fatal, because frames[0] below needs an element.
        ASSERT_EQ(frames.size(), 1u);
        const EmulatorFrame& f = frames[0];
        EXPECT_TRUE(f.checksumOk);
        EXPECT_EQ(f.kind, c.kind);
        EXPECT_EQ(f.space, c.space);
        EXPECT_EQ(f.address, c.address);
        EXPECT_EQ(f.length, c.length);
        EXPECT_EQ(f.data, c.data);
        EXPECT_EQ(f.raw, c.raw);
    }
}

// Checksum and shape are judged apart: a wrong checksum leaves the decoded kind standing, and a
// right one does not make a malformed body valid. E00400002 plus ETX adds up to 0x1CE, so CE
// passes, in upper case only.
TEST(EmulatorFrameCodec, RefusesBadChecksumsAndUnknownShapes)
{
    struct Case {
        std::string raw;
        Kind kind; // what the body says, even when the checksum is wrong
        bool checksumOk;
    };
    const Case cases[] = {
        {Frame("E00400002", "CF"), Kind::Read, false},   // one off
        {Frame("E00400002", "ce"), Kind::Read, false},   // lower-case digits
        {Frame("E10400002", "CF"), Kind::Invalid, true}, // length 2 without its data
        {Frame("E5123", "13"), Kind::Invalid, true},     // unknown command digit
        {Frame("E21901004", "D9"), Kind::Invalid, true}, // extended range has no program words
        {Frame("E01C001", "7D"), Kind::Invalid, true},   // address cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EmulatorFrameCodec codec;
        const std::vector<EmulatorFrame> frames = FeedAll(codec, c.raw);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].kind, c.kind);
        EXPECT_EQ(frames[0].checksumOk, c.checksumOk);
    }
}

TEST(EmulatorFrameCodec, AssemblesFromTheStartCharacterAndRestartsOnASecondOne)
{
    EmulatorFrameCodec codec;
    // The 0x02 has a literal of its own because a hex escape swallows every hex digit after it,
    // here the E0. That unfinished E0 is discarded at the second 0x02, and the last 0x05 is a
    // frame by itself.
    const std::string stream = "noise\x06" + std::string("\x02") + "E0" + Frame("E00400002", "CE") + "\x05";
    const std::vector<EmulatorFrame> frames = FeedAll(codec, stream);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].raw, Frame("E00400002", "CE"));
    EXPECT_TRUE(frames[0].checksumOk);
    EXPECT_EQ(frames[1].kind, Kind::Enquiry);
}

TEST(EmulatorFrameCodec, OverlongInputIsDroppedAsOneInvalidFrame)
{
    EmulatorFrameCodec codec;
    const std::string flood = "\x02" + std::string(2 * EmulatorFrameCodec::kMaxFrameBytes, 'A');
    const std::vector<EmulatorFrame> dropped = FeedAll(codec, flood);
    // The 'A's left over after the drop give no more frames, as none of them is a start character.
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].kind, Kind::Invalid);
    EXPECT_LE(dropped[0].raw.size(), EmulatorFrameCodec::kMaxFrameBytes + 1);
    // The codec is back to waiting for a start character.
    const std::vector<EmulatorFrame> next = FeedAll(codec, Frame("E70500", "44"));
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].kind, Kind::ForceOn);
}

// Passing true sends a checksum one too high: 3412 plus ETX adds up to 0xCD, and the reply carries
// CE. An empty reply is still framed, with ETX alone as its sum.
TEST(EmulatorFrameCodec, EncodesReadReplies)
{
    const std::vector<std::uint8_t> data = {0x34, 0x12};
    EXPECT_EQ(EmulatorFrameCodec::EncodeReadReply(data, false), Frame("3412", "CD"));
    EXPECT_EQ(EmulatorFrameCodec::EncodeReadReply(data, true), Frame("3412", "CE"));
    EXPECT_EQ(EmulatorFrameCodec::EncodeReadReply({}, false), Frame("", "03"));
    const std::vector<std::uint8_t> wraps = {0xFF, 0xFF, 0xFF, 0xFF};
    // 'F' x 8 + ETX = 0x233: only the low byte counts.
    EXPECT_EQ(EmulatorFrameCodec::EncodeReadReply(wraps, false), Frame("FFFFFFFF", "33"));
}
