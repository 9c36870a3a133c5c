// The functional-ladder settings file: its bytes, the name a save goes to
// and the files a load refuses.

#include "tools/LadderBlockFile.h"

#include <gtest/gtest.h>

namespace tools {

namespace {

// Pins down the settings file byte by byte and the rules for accepting and naming it. SampleRecord
// gives a record with distinct values, and Bytes writes a file object into memory, so no disk is
// involved. The tests compare the written bytes with a layout built by hand, read them back, and
// feed damaged or foreign variants to Read, which must leave its object unchanged on refusal. The
// last test covers the path rules SavePath and HasExtension.
LadderSettingsRecord SampleRecord()
{
    LadderSettingsRecord r;
    r.selection = LadderSelection::kBoth;
    r.insertStep = 0x1234;
    r.configContact = ContactKind::kClosed;
    r.configTrigger = "M10";
    r.subroutineCall = 1;
    r.subroutineNumber = 7;
    r.execContact = ContactKind::kRising;
    r.execTrigger = "X1";
    r.word = {1, 4, "D100"};
    r.bit = {0, 0, ""};
    r.index = {1, 2, "V0"};
    return r;
}

std::vector<std::uint8_t> Bytes(const LadderBlockFile& file)
{
    std::vector<std::uint8_t> bytes;
    platform::ByteWriter out(bytes);
    file.Write(out);
    return bytes;
}

// The expected bytes are set by hand and not through the writer, so a change of the layout shows
// here even when reading and writing still agree with each other.
TEST(LadderBlockFileTest, WritesTheLayoutWorkedOutByHand)
{
    LadderBlockFile file;
    file.libraryFile = "Timer.dll";
    file.record = SampleRecord();
    file.parameters = {0xAA, 0xBB, 0xCC};
    const std::vector<std::uint8_t> bytes = Bytes(file);

    // 307 bytes are 304 for the fixed part and 3 parameters. Bytes not set below must be written
    // as zero, including the rest of each text field.
    std::vector<std::uint8_t> expected(307, 0);
    const auto put = [&](std::size_t at, const std::string& text) {
        std::copy(text.begin(), text.end(), expected.begin() + at);
    };
    put(0, "LX LADDER BLOCK FILE");
    put(24, "Timer.dll");
    // The record starts at 152 and ends where the parameter size begins, at 300, so it takes 148
    // bytes. Offsets below count from its start.
    const std::size_t r = 152;
    expected[r + 0] = 2;
    // Numbers are stored low byte first, so 0x1234 becomes 34 12.
    expected[r + 2] = 0x34;
    expected[r + 3] = 0x12;
    expected[r + 4] = 1;
    put(r + 5, "M10");
    expected[r + 24] = 1;
    expected[r + 28] = 7;
    expected[r + 30] = 2;
    put(r + 31, "X1");
    expected[r + 48] = 1;
    expected[r + 56] = 1;
    expected[r + 60] = 4;
    put(r + 62, "D100");
    expected[r + 96] = 2;
    put(r + 98, "V0");
    expected[300] = 3; // parameter block size, then the block
    expected[304] = 0xAA;
    expected[305] = 0xBB;
    expected[306] = 0xCC;
    EXPECT_EQ(bytes, expected);
}

// Compares the fields and also writes the result once more, which would show a byte lost in
// reading that the field comparison misses.
TEST(LadderBlockFileTest, ReadsBackWhatItWrote)
{
    LadderBlockFile file;
    file.libraryFile = "Timer.dll";
    file.record = SampleRecord();
    file.record.reserved21 = {1, 2, 3};             // reserved bytes survive
    file.record.execTrigger = std::string(16, 'X'); // a text filling its field
    // 1000 is 0x3E8, so the size field needs more than its lowest byte.
    file.parameters.assign(1000, 0x5A);
    const std::vector<std::uint8_t> bytes = Bytes(file);

    LadderBlockFile read;
    platform::ByteReader in(bytes);
    ASSERT_EQ(read.Read(in, "Timer.dll"), LadderBlockFile::ReadResult::kRead);
    EXPECT_EQ(read.record, file.record);
    EXPECT_EQ(read.parameters, file.parameters);
    EXPECT_EQ(Bytes(read), bytes);
}

// Each variant breaks one thing in an otherwise good file, and the result tells which check
// stopped it.
TEST(LadderBlockFileTest, RefusedFilesLeaveTheSettingsAsTheyWere)
{
    LadderBlockFile good;
    good.libraryFile = "Timer.dll";
    good.record = SampleRecord();
    good.parameters = {9, 8, 7, 6};
    const std::vector<std::uint8_t> bytes = Bytes(good);
    // The good file has 308 bytes. Cut to 303 it lacks the last of the four size bytes, and cut to
    // 306 it holds two of its four parameters.
    const auto cut = [&](std::size_t size) {
        return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + size);
    };
    std::vector<std::uint8_t> otherSignature = bytes;
    otherSignature[3] = 'l';
    std::vector<std::uint8_t> sizeTooLarge = bytes;
    sizeTooLarge[300] = 5;
    std::vector<std::uint8_t> hugeSize = bytes;
    // Sets the highest byte of the size, which then reads 0xFF000004, far more than the 4 bytes
    // that follow.
    hugeSize[303] = 0xFF;

    using R = LadderBlockFile::ReadResult;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string library;
        R result;
    };
    const Case cases[] = {
        {"empty", {}, "Timer.dll", R::kDamaged},
        {"another signature", otherSignature, "Timer.dll", R::kNotBlockFile},
        {"another block's file", bytes, "Counter.dll", R::kOtherBlock},
        {"the name in another case", bytes, "timer.dll", R::kOtherBlock},
        {"cut in the record", cut(200), "Timer.dll", R::kDamaged},
        {"ending before the size", cut(303), "Timer.dll", R::kDamaged},
        {"fewer bytes than the size", cut(306), "Timer.dll", R::kDamaged},
        {"a size beyond the file", sizeTooLarge, "Timer.dll", R::kDamaged},
        {"a size of 4 GB", hugeSize, "Timer.dll", R::kDamaged},
    };
    for (const Case& c : cases) {
        LadderBlockFile file;
        // Values that no case contains, so even a partial takeover before the refusal would show.
        file.libraryFile = "kept";
        file.parameters = {1};
        platform::ByteReader in(c.bytes);
        EXPECT_EQ(file.Read(in, c.library), c.result) << c.name;
        EXPECT_EQ(file.libraryFile, "kept") << c.name;
        EXPECT_EQ(file.record, LadderSettingsRecord{}) << c.name;
        EXPECT_EQ(file.parameters, std::vector<std::uint8_t>{1}) << c.name;
    }
}

// Saving appends .DAT unless the name already has it in some letter case, and the chosen spelling
// is kept. Loading never appends and only accepts or refuses.
TEST(LadderBlockFileTest, SavesAndLoadsOnlyUnderTheDatExtension)
{
    struct Case {
        std::string chosen;
        std::string saved;
        bool loadable;
    };
    const Case cases[] = {
        {"/p/block", "/p/block.DAT", false},
        {"/p/block.dat", "/p/block.dat", true},
        {"/p/block.Dat", "/p/block.Dat", true},
        {"/p/block.txt", "/p/block.txt.DAT", false},
        {"/p/.DAT", "/p/.DAT.DAT", true}, // a name of 4 bytes gets the extension on saving
        {"/p/a.DA", "/p/a.DA.DAT", false},
        {"/p/x.d/name", "/p/x.d/name.DAT", false}, // only the file name counts
        // A name ending in a double-byte character whose trail bytes read
        // like ".DAT" has no extension.
        {"/p/\xb0.DAT\xb1\xa1", "/p/\xb0.DAT\xb1\xa1.DAT", false},
        {"/p/ab\xb1\xa1\xb2\xa2", "/p/ab\xb1\xa1\xb2\xa2.DAT", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LadderBlockFile::SavePath(c.chosen), c.saved) << c.chosen;
        EXPECT_EQ(LadderBlockFile::HasExtension(c.chosen), c.loadable) << c.chosen;
        // Whatever name is chosen, the path a save produces must be one that a load accepts, or a
        // saved file could not be opened again.
        EXPECT_TRUE(LadderBlockFile::HasExtension(LadderBlockFile::SavePath(c.chosen))) << c.chosen;
    }
}

} // namespace

} // namespace tools
