// The comment side file: its bytes, and the refusal of damaged files.

#include "model/CommentTable.h"
#include "model/tests/CommentFileBytes.h"
#include "platform/ByteWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace model {

namespace {

using Bytes = std::vector<std::uint8_t>;

using Hand = CommentFileBytes;

const std::string kPumpGbk = "\xC6\xF4\xB6\xAF\xCB\xAE\xB1\xC3"; // "启动水泵"
const std::string kMainGbk = "\xD6\xF7\xB3\xCC\xD0\xF2";         // "主程序"

// A file worked out by hand: flags 0, 2 and 3 on; two machine names (the
// second exactly 20 bytes, so without a 0 byte); one device comment in
// Chinese; one output comment; one block comment.
Bytes HandFile()
{
    Hand h;
    h.Text("Ladix Standard Project Comment File").Zero(); // 36 bytes
    h.U16(0x000D).Ff(26);                                 // flags 0, 2, 3
    h.U16(2).Ff(14);                                      // offset 64
    h.U16(0x0003).U16(16).Text("PUMP").Zero().Ff(15).Ff(24);
    h.U16(0x0005).U16(100).Text("ABCDEFGHIJKLMNOPQRST").Ff(24);
    h.U16(1).Ff(14);
    h.U16(0x0003).U16(16).Text(kPumpGbk).Zero().Ff(31).Ff(4);
    h.U16(1).Ff(14);
    h.U16(5).Text("MOTOR ON").Zero().Ff(36).Ff(1);
    h.U16(1).Ff(14);
    h.U16(0).Text(kMainGbk).Zero().Ff(243).Ff(4);
    return h.b;
}

CCommentTable::FileImage HandImage()
{
    CCommentTable::FileImage img;
    img.flagWord = 0x000D;
    img.machineNames = {{0x0003, 16, "PUMP"}, {0x0005, 100, "ABCDEFGHIJKLMNOPQRST"}};
    img.comments = {{0x0003, 16, kPumpGbk}};
    img.outputComments = {{5, "MOTOR ON"}};
    img.blockComments = {{0, kMainGbk}};
    return img;
}

TEST(CommentFile, HandFileHasTheDocumentedSize)
{
    EXPECT_EQ(HandFile().size(), 80u + 2 * 48 + 16 + 48 + 16 + 48 + 16 + 256);
}

TEST(CommentFile, EncodesByteForByte)
{
    EXPECT_EQ(CCommentTable::EncodeFile(HandImage()), HandFile());
}

TEST(CommentFile, DecodesAndRoundTrips)
{
    CCommentTable::FileImage img;
    ASSERT_EQ(CCommentTable::DecodeFile(HandFile(), img), CCommentTable::kReadOk);
    EXPECT_EQ(img, HandImage());
    EXPECT_EQ(CCommentTable::EncodeFile(img), HandFile());
}

TEST(CommentFile, EmptyImageIsHeaderAndFourEmptySections)
{
    Hand h;
    h.Text("Ladix Standard Project Comment File").Zero().U16(0x0002).Ff(26);
    for (int i = 0; i < 4; ++i)
        h.U16(0).Ff(14);
    CCommentTable::FileImage img;
    img.flagWord = 0x0002;
    EXPECT_EQ(CCommentTable::EncodeFile(img), h.b);
}

TEST(CommentFile, TextFieldsEndAtTheirFirstZeroByte)
{
    Bytes file = HandFile();
    // Bytes after the 0 byte of "PUMP" are not part of the text.
    file[80 + 4 + 5] = 'Z';
    CCommentTable::FileImage img;
    ASSERT_EQ(CCommentTable::DecodeFile(file, img), CCommentTable::kReadOk);
    EXPECT_EQ(img.machineNames[0].text, "PUMP");
}

TEST(CommentFile, TrailingBytesAfterTheLastSectionAreIgnored)
{
    Bytes file = HandFile();
    file.insert(file.end(), {1, 2, 3});
    CCommentTable::FileImage img;
    ASSERT_EQ(CCommentTable::DecodeFile(file, img), CCommentTable::kReadOk);
    EXPECT_EQ(img, HandImage());
}

TEST(CommentFile, LongTextsAreCutOnACharacterBoundaryWhenWritten)
{
    CCommentTable::FileImage img;
    // 44 bytes then a double-byte character: the field of 45 takes 44 bytes
    // and the 0 byte.
    img.outputComments = {{3, std::string(44, 'o') + "\xC6\xF4"}};
    const Bytes file = CCommentTable::EncodeFile(img);
    CCommentTable::FileImage back;
    ASSERT_EQ(CCommentTable::DecodeFile(file, back), CCommentTable::kReadOk);
    ASSERT_EQ(back.outputComments.size(), 1u);
    EXPECT_EQ(back.outputComments[0].text, std::string(44, 'o'));
    EXPECT_EQ(file.size(), 80u + 16 + 16 + 48 + 16);
}

TEST(CommentFile, ASignatureThatDiffersIsNotACommentFile)
{
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    };
    const Case cases[] = {
        {"one character", 6, 's'},
        {"first character", 0, 'l'},
        {"no 0 byte after the text", 35, ' '},
        {"text cut short", 34, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file = HandFile();
        file[c.at] = c.value;
        CCommentTable::FileImage img = HandImage();
        img.flagWord = 0x1234;
        EXPECT_EQ(CCommentTable::DecodeFile(file, img), CCommentTable::kReadBadSignature);
        EXPECT_EQ(img.flagWord, 0x1234); // untouched
    }
}

TEST(CommentFile, EveryTruncationIsRefused)
{
    const Bytes full = HandFile();
    for (std::size_t len = 0; len < full.size(); ++len) {
        const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(len));
        CCommentTable::FileImage img;
        img.flagWord = 0x4321;
        ASSERT_EQ(CCommentTable::DecodeFile(cut, img), CCommentTable::kReadDamaged) << "length " << len;
        ASSERT_EQ(img.flagWord, 0x4321) << "length " << len;
    }
}

TEST(CommentFile, CountsBeyondTheBytesOrTheTablesAreRefused)
{
    // Offsets of the four counts in the hand file.
    const std::size_t n1 = 64;
    const std::size_t n2 = n1 + 16 + 2 * 48;
    const std::size_t n3 = n2 + 16 + 48;
    const std::size_t n4 = n3 + 16 + 48;
    struct Case {
        const char* what;
        std::size_t at;
        std::uint16_t count;
    };
    const Case cases[] = {
        {"machine names one more than stored", n1, 3},
        {"machine names at the largest count", n1, 0xFFFF},
        {"device comments one more than stored", n2, 2},
        {"device comments at the largest count", n2, 0xFFFF},
        {"output comments one more than stored", n3, 2},
        {"output comments at the largest count", n3, 0xFFFF},
        {"block comments one more than stored", n4, 2},
        {"block comments at the largest count", n4, 0xFFFF},
        // Fewer entries than stored leaves the next count reading text bytes.
        {"machine names one fewer than stored", n1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file = HandFile();
        platform::ByteWriter out(file);
        ASSERT_TRUE(out.Seek(c.at));
        out.U16LE(c.count);
        CCommentTable::FileImage img;
        EXPECT_EQ(CCommentTable::DecodeFile(file, img), CCommentTable::kReadDamaged);
        EXPECT_EQ(img, CCommentTable::FileImage{});
    }
}

TEST(CommentFile, CountsAboveTheTableSizeAreRefusedEvenWhenTheBytesAreThere)
{
    for (const std::size_t n : {std::size_t{16000}, std::size_t{16001}}) {
        SCOPED_TRACE(n);
        CCommentTable::FileImage img;
        img.comments.assign(n, {1, 2, "c"});
        const Bytes file = CCommentTable::EncodeFile(img);
        CCommentTable::FileImage back;
        EXPECT_EQ(CCommentTable::DecodeFile(file, back),
                  n <= CCommentTable::kMaxEntries ? CCommentTable::kReadOk : CCommentTable::kReadDamaged);
        EXPECT_EQ(back.comments.size(), n <= CCommentTable::kMaxEntries ? n : 0u);
    }
}

} // namespace

} // namespace model
