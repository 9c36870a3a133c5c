// The canvas's bitmap cache: entry texts turned into top-down rows, removal
// moving the last slot into the hole, refusal of short entries and a 101st
// bitmap, and pictures 0 dots wide taken as empty.

#include "screeneditor/CBitmapLibrary.h"

#include "screeneditor/StyleEntry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace vyra {
namespace {

// Builds the text of a valid entry from a size alone, for tests that don't care about the picture
// itself. Going through StyleEntry keeps the header and the dot bytes in step.
std::string Entry(int width, int height, std::uint8_t fill = 0)
{
    StyleEntry e;
    e.width = width;
    e.height = height;
    // The length comes from ByteCount for this size, since an entry whose byte count falls below
    // its rows is refused as damaged.
    e.dots.assign(StyleEntry::ByteCount(width, height), fill);
    return e.Encode();
}

TEST(CBitmapLibrary, RowsTurnTopDown)
{
    CBitmapLibrary lib;
    // The header reads width 8, height 2 and 8 dot bytes, so each text row is four bytes, with the
    // bottom row first.
    ASSERT_EQ(lib.Add("U0001", "000800020008"
                               "80000000"
                               "01000000"),
              CBitmapLibrary::AddResult::kOk);
    const auto& b = lib.GetBitmap(0);
    EXPECT_EQ(b.rowBytes, 2u);
    // Row 01 00 stood second in the text and now comes first. Only two of each row's four bytes
    // are kept, as rowBytes is 2.
    EXPECT_EQ(b.bits, (std::vector<std::uint8_t>{0x01, 0x00, 0x80, 0x00}));
    EXPECT_EQ(lib.GetWidth(0), 8u);
    EXPECT_EQ(lib.GetHeight(0), 2u);

    // 17 dots need three bytes, rounded up to four here, so the whole stored row is kept, 0xDD
    // included.
    StyleEntry wide;
    wide.width = 17;
    wide.height = 1;
    wide.dots = {0xAA, 0xBB, 0xCC, 0xDD};
    ASSERT_EQ(lib.Add("U0002", wide.Encode()), CBitmapLibrary::AddResult::kOk);
    EXPECT_EQ(lib.GetBitmap(1).rowBytes, 4u);
    EXPECT_EQ(lib.GetBitmap(1).bits, (std::vector<std::uint8_t>{0xAA, 0xBB, 0xCC, 0xDD}));
}

TEST(CBitmapLibrary, RemovalMovesTheLastSlot)
{
    CBitmapLibrary lib;
    for (const char* name : {"L0000", "H0001", "U0002"})
        ASSERT_EQ(lib.Add(name, Entry(4, 4)), CBitmapLibrary::AddResult::kOk);
    // U0002, last of three, moves into slot 0 while H0001 stays at 1. An index found before a
    // removal may therefore name another bitmap afterwards.
    lib.Remove(0);
    EXPECT_EQ(lib.GetCount(), 2u);
    EXPECT_EQ(lib.Find("U0002"), 0);
    EXPECT_EQ(lib.Find("H0001"), 1);
    EXPECT_EQ(lib.Find("L0000"), -1);
    // Slot 1 is now the last, so nothing has to move. The indexes -1 and 5 are outside the list
    // and are ignored without throwing.
    lib.Remove(1);
    lib.Remove(-1);
    lib.Remove(5);
    EXPECT_EQ(lib.GetCount(), 1u);
    EXPECT_EQ(lib.GetName(0), "U0002");
    // Past the count GetName answers with empty text, whereas GetWidth throws, as checked below.
    EXPECT_EQ(lib.GetName(100), "");
    lib.RemoveAll();
    EXPECT_EQ(lib.GetCount(), 0u);
    EXPECT_THROW(lib.GetWidth(0), std::out_of_range);
}

TEST(CBitmapLibrary, ReadsOnlyTheBytesARowShows)
{
    // An 8-dot row shows two bytes of its four; the padding of an entry
    // another editor wrote may hold anything.
    CBitmapLibrary lib;
    ASSERT_EQ(lib.Add("U0001", "000800020008"
                               "8001zz00"
                               "0102zzzz\n"),
              CBitmapLibrary::AddResult::kOk);
    ASSERT_EQ(lib.GetCount(), 1u);
    EXPECT_EQ(lib.GetWidth(0), 8u);
    EXPECT_EQ(lib.GetHeight(0), 2u);
    // The first text row is the bottom row.
    EXPECT_EQ(lib.GetBitmap(0).bits, (std::vector<std::uint8_t>{0x01, 0x02, 0x80, 0x01}));
}

TEST(CBitmapLibrary, RefusesWhatItCannotHold)
{
    CBitmapLibrary lib;
    struct Case {
        const char* name;
        std::string entry;
        CBitmapLibrary::AddResult result;
    };
    // In the second case two rows of 8 dots need 2 x 4 = 8 bytes, but the header announces 4.
    const Case cases[] = {
        {"empty", "", CBitmapLibrary::AddResult::kEmpty},
        {"byte count below the rows",
         "000800020004"
         "80000000",
         CBitmapLibrary::AddResult::kDamaged},
        {"text shorter than its byte count",
         "000800020008"
         "80000000"
         "0100",
         CBitmapLibrary::AddResult::kDamaged},
        {"fields not hexadecimal",
         "00x800020008"
         "80000000"
         "01000000",
         CBitmapLibrary::AddResult::kDamaged},
        {"header cut", "0008", CBitmapLibrary::AddResult::kDamaged},
        {"a shown dot byte not hexadecimal",
         "000800020008"
         "80zz0000"
         "01000000",
         CBitmapLibrary::AddResult::kDamaged},
        // Rows 0 dots wide show no bytes: taken as an empty picture.
        {"0 dots wide, a byte that is no hex pair", "000000010001zz", CBitmapLibrary::AddResult::kOk},
        {"0 dots wide, several rows", "000000030004zz00zzzz\n", CBitmapLibrary::AddResult::kOk},
        {"0 dots wide and high", "000000000000", CBitmapLibrary::AddResult::kOk},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lib.Add("U0000", c.entry), c.result) << c.name;
        const bool added = c.result == CBitmapLibrary::AddResult::kOk;
        ASSERT_EQ(lib.GetCount(), added ? 1u : 0u) << c.name;
        if (added) {
            EXPECT_EQ(lib.GetWidth(0), 0u) << c.name;
            EXPECT_TRUE(lib.GetBitmap(0).bits.empty()) << c.name;
        }
        // Each case must start from an empty library, because the count check expects exactly 0 or
        // 1.
        lib.RemoveAll();
    }
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(lib.Add(StyleName(2, i), Entry(1, 1)), CBitmapLibrary::AddResult::kOk);
    // The 100 bitmaps before it fill the library. The refused one must neither change the count
    // nor be found by name.
    EXPECT_EQ(lib.Add("U0100", Entry(1, 1)), CBitmapLibrary::AddResult::kFull);
    EXPECT_EQ(lib.GetCount(), 100u);
    EXPECT_EQ(lib.Find("U0100"), -1);
}

} // namespace
} // namespace vyra
