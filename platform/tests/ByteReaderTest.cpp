#include "ByteReader.h"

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
    EXPECT_EQ(r.Position(), 5u);
}
