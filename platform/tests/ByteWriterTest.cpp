/*
 * Checks ByteWriter over its two kinds of target: a vector, which it appends to and can grow, and
 * a fixed span, which it can only overwrite. Writes go to the current position and advance it, and
 * Seek moves it within the bytes that exist. Where the layout has a reading counterpart, a
 * ByteReader takes the same bytes apart again.
 */
#include "platform/ByteWriter.h"

#include "platform/ByteReader.h"

#include <gtest/gtest.h>

#include <span>
#include <stdexcept>

namespace platform {

using Bytes = std::vector<std::uint8_t>;

TEST(ByteWriter, WritesBothByteOrdersAsTheReaderReadsThem)
{
    Bytes out;
    ByteWriter w(out);
    w.U16BE(0x1234);
    w.U16LE(0x7856);
    w.U8(0x9A);
    w.U32BE(0x11223344u);
    w.I32LE(-2);
    w.U32LE(0x04030201u);
    EXPECT_EQ(out, (Bytes{0x12, 0x34, 0x56, 0x78, 0x9A, 0x11, 0x22, 0x33, 0x44, 0xFE, 0xFF, 0xFF, 0xFF, 0x01,
                          0x02, 0x03, 0x04}));
    EXPECT_EQ(w.Position(), out.size());

    ByteReader r(out);
    std::uint16_t be = 0, le = 0;
    std::uint8_t b = 0;
    std::uint32_t be32 = 0, le32 = 0;
    std::int32_t negative = 0;
    // The && chain runs left to right and stops at the first failure, so the fields are consumed
    // in the order they were written.
    ASSERT_TRUE(r.U16BE(be) && r.U16LE(le) && r.U8(b) && r.U32BE(be32) && r.I32LE(negative) && r.U32LE(le32));
    EXPECT_EQ(be, 0x1234);
    EXPECT_EQ(le, 0x7856);
    EXPECT_EQ(b, 0x9A);
    EXPECT_EQ(be32, 0x11223344u);
    EXPECT_EQ(negative, -2);
    EXPECT_EQ(le32, 0x04030201u);
    EXPECT_TRUE(r.AtEnd());
}

TEST(ByteWriter, AppendsToWhatTheBufferHolds)
{
    Bytes out{0xAA};
    ByteWriter w(out);
    // Over a vector the writer starts behind the existing bytes, not at zero.
    EXPECT_EQ(w.Position(), 1u);
    w.Fill(3, 0xFF);
    w.Bytes(Bytes{1, 2});
    w.Bytes({});
    EXPECT_EQ(out, (Bytes{0xAA, 0xFF, 0xFF, 0xFF, 1, 2}));
}

TEST(ByteWriter, SeekOverwritesInPlaceAndGrowsOnlyPastTheEnd)
{
    Bytes out{0, 0, 0, 0, 0};
    ByteWriter w(out);
    // Seek may reach the end, here 5, but cannot open a gap beyond it; the refused call leaves the
    // position where it was.
    EXPECT_FALSE(w.Seek(6));
    EXPECT_EQ(w.Position(), 5u);
    ASSERT_TRUE(w.Seek(1));
    w.U16LE(0xBBAA);
    EXPECT_EQ(out, (Bytes{0, 0xAA, 0xBB, 0, 0}));
    ASSERT_TRUE(w.Seek(3));
    w.U32LE(0x44332211u); // two bytes over, two past the end
    EXPECT_EQ(out, (Bytes{0, 0xAA, 0xBB, 0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ(w.Position(), 7u);
}

// The text gets at most width - 1 bytes, then comes the NUL, and the pad byte fills only what is
// left after it. With width 5, "DM" and pad 0xFF the field is 'D' 'M' 00 FF FF.
TEST(ByteWriter, FixedTextIsAlwaysEndedByANulAndPadded)
{
    struct Case {
        const char* what;
        std::size_t width;
        std::string text;
        std::uint8_t pad;
        Bytes expected;
    } cases[] = {
        {"short text, zero pad", 5, "DM", 0, {'D', 'M', 0, 0, 0}},
        {"short text, filler pad", 5, "DM", 0xFF, {'D', 'M', 0, 0xFF, 0xFF}},
        {"text as long as the field is cut", 3, "XYZ", 0, {'X', 'Y', 0}},
        {"GBK bytes kept", 4, "\xD6\xD0", 0, {0xD6, 0xD0, 0, 0}},
        {"empty text", 2, "", 0xFF, {0, 0xFF}},
        {"empty field", 0, "X", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes out;
        ByteWriter w(out);
        w.FixedText(c.width, c.text, c.pad);
        EXPECT_EQ(out, c.expected);
        ByteReader r(out);
        std::string back;
        ASSERT_TRUE(r.FixedText(c.width, back));
        // Width 0 needs its own branch because 0 - 1 wraps to the largest size, and substr would
        // then return the whole "X" instead of nothing.
        EXPECT_EQ(back, c.text.substr(0, c.width == 0 ? 0 : c.width - 1));
    }
}

TEST(ByteWriter, OverAFixedSpanWritesInPlaceAndNeverPastItsEnd)
{
    Bytes image{9, 9, 9, 9, 9, 9};
    // The span covers image[1] to image[4], and the 9 on either side shows up any write outside
    // it.
    const std::span<std::uint8_t> record(image.data() + 1, 4);
    ByteWriter w(record);
    EXPECT_EQ(w.Position(), 0u);
    w.U16BE(0x1234);
    ASSERT_TRUE(w.Seek(3));
    EXPECT_FALSE(w.Seek(5));
    // The refused seek left the position at 3, so this byte lands in image[4].
    w.U8(0x56);
    EXPECT_EQ(image, (Bytes{9, 0x12, 0x34, 9, 0x56, 9}));

    // A write that does not fit leaves the bytes around the span as they were.
    ASSERT_TRUE(w.Seek(3));
    // One byte of room is left for two. The image check below also proves that the first half,
    // 0xAB, was not written before the throw.
    EXPECT_THROW(w.U16BE(0xABCD), std::out_of_range);
    EXPECT_THROW(w.Fill(5, 0), std::out_of_range);
    EXPECT_EQ(image, (Bytes{9, 0x12, 0x34, 9, 0x56, 9}));
}

} // namespace platform
