/*
 * Drives a ByteReader over small arrays, where each successful read moves one shared position
 * forward and so decides what the next read sees. Reads report success as a bool and deliver the
 * value through an argument. A refused read leaves the position alone, and several tests rely on
 * that by carrying on with the same reader afterwards.
 */
#include "platform/ByteReader.h"

#include <gtest/gtest.h>

using platform::ByteReader;

TEST(ByteReader, ReadsBothByteOrders)
{
    const std::uint8_t data[] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
    ByteReader r(data);
    std::uint16_t be = 0, le = 0;
    std::uint8_t b = 0;
    ASSERT_TRUE(r.U16BE(be));
    ASSERT_TRUE(r.U16LE(le));
    ASSERT_TRUE(r.U8(b));
    EXPECT_EQ(be, 0x1234);
    EXPECT_EQ(le, 0x7856);
    EXPECT_EQ(b, 0x9A);
    EXPECT_EQ(r.Remaining(), 1u);
}

TEST(ByteReader, ShortReadFailsAndKeepsPosition)
{
    const std::uint8_t data[] = {1, 2, 3};
    ByteReader r(data);
    std::uint32_t v = 0;
    EXPECT_FALSE(r.U32LE(v));
    EXPECT_EQ(r.Position(), 0u);
    EXPECT_FALSE(r.Skip(4));
    std::string text;
    EXPECT_FALSE(r.FixedText(4, text));
    // Skipping all three bytes works only because the three refused calls above consumed nothing.
    EXPECT_TRUE(r.Skip(3));
    EXPECT_TRUE(r.AtEnd());
}

TEST(ByteReader, FixedTextStopsAtNulAndConsumesField)
{
    const std::uint8_t data[] = {'D', 'M', 0, 'x', 'y', 'Z'};
    ByteReader r(data);
    std::string text;
    ASSERT_TRUE(r.FixedText(5, text));
    EXPECT_EQ(text, "DM");
    // The position is 5 and not 3: the field is consumed at its full width, and 'x' and 'y' behind
    // the NUL are dropped.
    EXPECT_EQ(r.Position(), 5u);
}

TEST(ByteReader, ReadsThirtyTwoBitFields)
{
    const std::uint8_t data[] = {0x11, 0x22, 0x33, 0x44, 0xFE, 0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x03, 0x04};
    ByteReader r(data);
    std::uint32_t be = 0, le = 0;
    std::int32_t negative = 0;
    ASSERT_TRUE(r.U32BE(be));
    ASSERT_TRUE(r.I32LE(negative));
    ASSERT_TRUE(r.U32LE(le));
    EXPECT_EQ(be, 0x11223344u);
    // FE FF FF FF read low byte first is 0xFFFFFFFE, which is -2 as a signed value.
    EXPECT_EQ(negative, -2);
    EXPECT_EQ(le, 0x04030201u);
    EXPECT_TRUE(r.AtEnd());
    std::uint8_t past = 0;
    EXPECT_FALSE(r.U8(past));
}

TEST(ByteReader, FixedTextWithoutNulTakesWholeFieldAndKeepsGbkBytes)
{
    const std::uint8_t data[] = {0xD6, 0xD0, 'X', 0xCE, 0xC4, '!'};
    ByteReader r(data);
    std::string text;
    ASSERT_TRUE(r.FixedText(5, text));
    EXPECT_EQ(text, "\xD6\xD0X\xCE\xC4");
    ASSERT_TRUE(r.FixedText(1, text));
    EXPECT_EQ(text, "!");
    // A field of width zero succeeds even at the end of the data, and it clears the text left by
    // the read before.
    EXPECT_TRUE(r.FixedText(0, text));
    EXPECT_EQ(text, "");
}

TEST(ByteReader, SeekAndByteCopiesStayInsideTheBuffer)
{
    const std::uint8_t data[] = {1, 2, 3, 4};
    ByteReader r(data);
    EXPECT_FALSE(r.Seek(5));
    EXPECT_EQ(r.Position(), 0u);
    ASSERT_TRUE(r.Seek(1));
    EXPECT_EQ(r.Rest().size(), 3u);

    std::vector<std::uint8_t> copy{9};
    EXPECT_FALSE(r.Bytes(4, copy));
    EXPECT_EQ(copy, std::vector<std::uint8_t>{9}); // untouched by the failed read
    EXPECT_EQ(r.Position(), 1u);
    ASSERT_TRUE(r.Bytes(2, copy));
    // The copy replaces what the vector held; the 9 is gone.
    EXPECT_EQ(copy, (std::vector<std::uint8_t>{2, 3}));

    std::uint8_t two[2] = {};
    // Only the byte at position 3 is left, so two do not fit; the one-byte read below still finds
    // it.
    EXPECT_FALSE(r.Bytes(std::span<std::uint8_t>(two)));
    std::uint8_t one[1] = {};
    ASSERT_TRUE(r.Bytes(std::span<std::uint8_t>(one)));
    EXPECT_EQ(one[0], 4);
    // The offset just past the last byte is a valid place to seek to, while 5 was refused above.
    EXPECT_TRUE(r.Seek(4));
    EXPECT_TRUE(r.AtEnd());
}
