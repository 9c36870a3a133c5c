// The archive encoding of the project and library files: the three length
// prefixes at their boundaries, integers, and refusal of data that ends
// inside an item or carries the wide-text marker.

#include "screeneditor/ArchiveReader.h"
#include "screeneditor/ArchiveWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyra {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(Archive, LengthPrefixesAtTheirBoundaries)
{
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    // Up to 254 the length is one byte. From 255 on, FF leads a two-byte length, low byte first.
    // 65534 would read as FF FE FF, the wide-text marker, so the four-byte form begins there, one
    // earlier than two bytes could hold. 70000 is 0x11170, written 70 11 01 00.
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        std::string text(c.length, 'x');
        // A different last character makes a lost or shifted final byte show up in the comparison.
        if (!text.empty())
            text.back() = 'y';
        ArchiveWriter out;
        out.WriteString(text);
        const Bytes& bytes = out.Bytes();
        // Has to stop the test on a wrong size, because the next check copies the prefix from the
        // front of these bytes.
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(c.prefix.size())), c.prefix)
            << c.length;

        ArchiveReader in(bytes);
        std::string back;
        ASSERT_TRUE(in.ReadString(back)) << c.length;
        EXPECT_EQ(back, text);
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST(Archive, IntegersAreLittleEndianAndSigned)
{
    ArchiveWriter out;
    out.WriteInt(1);
    out.WriteInt(-2);
    out.WriteInt(0x12345678);
    EXPECT_EQ(out.Bytes(), (Bytes{1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}));
    ArchiveReader in(out.Bytes());
    std::int32_t a = 0, b = 0, c = 0;
    ASSERT_TRUE(in.ReadInt(a) && in.ReadInt(b) && in.ReadInt(c));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -2);
    EXPECT_EQ(c, 0x12345678);
}

TEST(Archive, DamagedItemsAreRefusedAndLeaveThePosition)
{
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Each length form is tried both cut short and pointing past the data. The last case announces
    // 4294967295 bytes with one present, the largest length the format can state.
    const Case cases[] = {
        {"empty", {}},
        {"short length runs past the data", {0x03, 'a', 'b'}},
        {"two-byte length cut", {0xFF, 0x01}},
        {"two-byte length runs past the data", {0xFF, 0x00, 0x01, 'a'}},
        {"wide-text marker", {0xFF, 0xFE, 0xFF, 'a', 'b'}},
        {"four-byte length cut", {0xFF, 0xFF, 0xFF, 0x01, 0x00}},
        {"four-byte length runs past the data", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}},
    };
    for (const auto& c : cases) {
        ArchiveReader in(c.bytes);
        std::string text = "kept";
        EXPECT_FALSE(in.ReadString(text)) << c.name;
        EXPECT_EQ(text, "kept") << c.name;
        // A failed read consumes nothing, not even the prefix it managed to read, and leaves the
        // caller's text alone.
        EXPECT_EQ(in.Position(), 0u) << c.name;
    }
    // One byte short of the four an integer takes, so the read fails and the variable keeps its 7.
    const Bytes shortInt = {1, 2, 3};
    ArchiveReader in(shortInt);
    std::int32_t v = 7;
    EXPECT_FALSE(in.ReadInt(v));
    EXPECT_EQ(v, 7);
}

} // namespace
} // namespace vyra
