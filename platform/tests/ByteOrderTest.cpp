/*
 * Checks the load and store helpers that take an offset, using the bytes a ByteWriter produces as
 * the expected image. The first test lays several fields out in one buffer and finds each again by
 * its offset. The second shows that a field which does not fit throws and leaves the buffer as it
 * was.
 */
#include "platform/ByteOrder.h"

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace platform {

using Bytes = std::vector<std::uint8_t>;

// The helpers at an offset agree with the reader and the writer, which
// walk the same fields in order.
TEST(ByteOrder, ValuesAtAnOffsetMatchTheReaderAndWriter)
{
    const std::uint16_t words[] = {0x0000, 0x00FF, 0xFF00, 0x1234, 0xFFFF};
    for (const std::uint16_t w : words) {
        SCOPED_TRACE(w);
        Bytes written;
        ByteWriter writer(written);
        writer.U8(0xAA);
        writer.U16LE(w);
        writer.U16BE(w);
        // The high bit makes the top byte nonzero: for w = 0x1234 the four bytes from offset 5 are
        // 34 12 00 80.
        writer.U32LE(0x80000000u | w);

        EXPECT_EQ(LoadU16LE(written, 1), w);
        EXPECT_EQ(LoadU16BE(written, 3), w);
        EXPECT_EQ(LoadU32LE(written, 5), 0x80000000u | w);
        const auto pair = U16LEBytes(w);
        EXPECT_EQ(Bytes(pair.begin(), pair.end()), Bytes(written.begin() + 1, written.begin() + 3));

        Bytes stored(7, 0xAA);
        StoreU16LE(stored, 1, w);
        StoreU16BE(stored, 3, w);
        EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 5), Bytes(written.begin(), written.begin() + 5));
        EXPECT_EQ(stored[5], 0xAA); // nothing written past the field
    }
}

TEST(ByteOrder, AFieldPastTheEndIsRefusedWithoutTouchingTheBuffer)
{
    Bytes three = {1, 2, 3};
    EXPECT_THROW(LoadU16LE(three, 2), std::out_of_range);
    EXPECT_THROW(LoadU16BE(three, 3), std::out_of_range);
    EXPECT_THROW(LoadU32LE(three, 0), std::out_of_range);
    // This offset plus the two bytes of the field wraps round to 1, so a bounds check that simply
    // added them would accept it.
    EXPECT_THROW(LoadU16LE(three, static_cast<std::size_t>(-1)), std::out_of_range);
    EXPECT_THROW(StoreU16BE(three, 2, 0xFFFF), std::out_of_range);
    EXPECT_THROW(StoreU16LE(three, 5, 0xFFFF), std::out_of_range);
    EXPECT_EQ(three, (Bytes{1, 2, 3}));
    EXPECT_EQ(LoadU16BE(three, 1), 0x0203);
}

} // namespace platform
