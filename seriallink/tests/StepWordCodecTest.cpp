// The conversion between program records and step words: every instruction
// of the shipped series 1 through the generated address-range file and back,
// and the conversion's rules on a small table worked out by hand.

#include "seriallink/StepWordCodec.h"
#include "seriallink/AddressRangeFile.h"
#include "seriallink/tests/SeriesProgram.h"
#include "seriallink/tests/TestFiles.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace seriallink {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Words = std::vector<std::uint16_t>;
namespace image = model::image;

// Returns the codec by value even when the file is missing, since an ASSERT cannot be used in a
// function that returns a value. The caller then goes on with a codec that holds no tables, and
// the EXPECT failures here tell why its own checks fail.
StepWordCodec LoadShipped(std::uint16_t series)
{
    StepWordCodec codec;
    const auto file = AddressRangeFile::Load(
        AddressRangeFile::PathFor(std::string(LADIX_PROGRAM_DIR) + "/relate/", series));
    EXPECT_TRUE(file.has_value());
    if (file) {
        EXPECT_EQ(codec.Load(*file), StepWordCodec::LoadResult::kOk);
    }
    return codec;
}

// A view into the vector, not a copy, so the vector must outlive it and must not grow meanwhile.
// Nothing checks i: the vector needs at least (i + 1) * kRecordSize bytes.
std::span<const std::uint8_t, image::kRecordSize> RecordAt(const Bytes& records, std::size_t i)
{
    return std::span<const std::uint8_t, image::kRecordSize>(records.data() + i * image::kRecordSize,
                                                             image::kRecordSize);
}

TEST(StepWordCodecShipped, EveryInstructionOfSeriesOneEncodesInItsStepsAndDecodesBack)
{
    const auto program = testing::EveryInstructionProgram(1, 10, 16000);
    ASSERT_TRUE(program.has_value());
    const StepWordCodec codec = LoadShipped(1);
    // Cuts the image down to its records: the head before them and the unused room after END are
    // left out.
    const Bytes records(program->image.begin() + image::kHeaderSize,
                        program->image.begin() + image::kHeaderSize + program->lines * image::kRecordSize);

    Words words;
    for (std::size_t i = 0; i < program->lines; ++i) {
        // words collects the whole program, so the length of one record is the growth since this
        // point.
        const std::size_t before = words.size();
        const auto record = RecordAt(records, i);
        const std::uint16_t code = image::ReadCode(record);
        ASSERT_TRUE(codec.EncodeRecord(record, words)) << "record " << i;
        // The write walk counts steps by the lengths of the table; the words
        // must fill exactly those steps.
        const auto steps = codec.StepLength(code);
        ASSERT_TRUE(steps.has_value());
        EXPECT_EQ(words.size() - before, *steps) << "record " << i << " code " << code;
    }
    EXPECT_EQ(words.size(), program->usedSteps);

    // Four records more than the program needs, filled with 0xFF, so that writing past the last
    // record would show in the check at the end.
    Bytes back(records.size() + 4 * image::kRecordSize, 0xFF);
    EXPECT_EQ(codec.Decode(words, back), program->lines);
    for (std::size_t i = 0; i < program->lines; ++i) {
        const auto got = RecordAt(back, i);
        const auto want = RecordAt(records, i);
        ASSERT_TRUE(std::equal(got.begin(), got.end(), want.begin())) << "record " << i;
    }
    EXPECT_TRUE(std::all_of(back.begin() + static_cast<std::ptrdiff_t>(records.size()), back.end(),
                            [](std::uint8_t b) { return b == 0xFF; }));
}

// ---- Rules on a small table ---------------------------------------------------

constexpr std::uint16_t kMov = 0x0080;   // entry 0: form 4, two operands
constexpr std::uint16_t kDmov = 0x0081;  // entry 1: form 6, two operands
constexpr std::uint16_t kLong = 0x0200;  // entry 2, length 5
constexpr std::uint16_t kShort = 0x0201; // entry 2, length 3: the same controller word
constexpr std::uint16_t kLd = 0x0001;    // entry 3: form 2

// The entry number in a code pair ties it to the instruction at that position: pair {1, kDmov, 7}
// belongs to the instruction with controller word 0x1043. Changing the order of the instructions
// changes what every pair means.
AddressRangeFile SmallFile()
{
    AddressRangeFile tp;
    // Each area is index, first address, last address and unit. The addresses of area 2 are bytes,
    // while a record names a bit device by its bit, so the tests write 0x0080 * 8 + 5 for the
    // sixth bit of that area.
    tp.areas = {{2, 0x0080, 0x01FF, 1},  {9, 0x1000, 0x1FFF, 2},  {10, 0x5000, 0x51FF, 2},
                {12, 0x5600, 0x56DF, 4}, {14, 0x5710, 0x571F, 2}, {15, 0x5700, 0x570F, 2}};
    // The last number is the length in words, the instruction word included. Form 4 takes two
    // words an operand, so kMov has 1 + 2 * 2 = 5; form 6 takes three, so kDmov has 1 + 2 * 3 = 7;
    // form 2 takes one, so kLd has 2.
    tp.codePairs = {{0, kMov, 5}, {1, kDmov, 7}, {2, kLong, 5}, {2, kShort, 3}, {3, kLd, 2}};
    tp.instructions = {{0x1042, 0, 4, 2}, {0x1043, 0, 6, 2}, {0x1050, 0, 4, 1}, {0x1000, 0, 2, 1}};
    return tp;
}

// Goes through Bytes and Parse rather than handing the struct over directly, so the codec gets the
// tables as they come out of a file.
StepWordCodec SmallCodec()
{
    StepWordCodec codec;
    const auto file = AddressRangeFile::Parse(SmallFile().Bytes());
    EXPECT_TRUE(file.has_value());
    if (file) {
        EXPECT_EQ(codec.Load(*file), StepWordCodec::LoadResult::kOk);
    }
    return codec;
}

// A record: code, then fields of {flags, nibbles, value, second}.
struct FieldSpec {
    std::uint8_t flags;
    std::uint8_t nibbles;
    std::uint16_t value;
    std::uint16_t second;
};
Bytes Record(std::uint16_t code, std::initializer_list<FieldSpec> fields)
{
    // Fields that are not given stay 0xFF. Decoded records are compared byte for byte with these,
    // so the filling has to match what the decoder leaves in unused fields.
    Bytes r(image::kRecordSize, 0xFF);
    image::WriteCode(r, code);
    std::size_t k = 0;
    for (const FieldSpec& f : fields)
        image::WriteField(r, k++, image::OperandField{f.flags, f.nibbles, f.value, f.second});
    return r;
}

struct RoundTripCase {
    const char* what;
    Bytes record;
    Words words;
};

// Each operand of form 4 becomes a word of flags and digit count, then its value. In the first
// case flags 0x50 and count 0 give 0x5000, and device 0x100E, 14 bytes into area 9 with unit 2, is
// element 7 and gives 0x1007.
TEST(StepWordCodecRules, RecordsEncodeIntoTheWordsOfTheirFormAndBack)
{
    const StepWordCodec codec = SmallCodec();
    const RoundTripCase cases[] = {
        {"16-bit constant and a word device in form 4",
         Record(kMov, {{0xD0, 0x00, 0x1234, 0xFFFF}, {0x50, 0x00, 0x1000 + 2 * 7, 0xFFFF}}),
         {0x1042, 0xD000, 0x1234, 0x5000, 0x1007}},
        {"32-bit constant in form 6 keeps its high half",
         Record(kDmov, {{0xF0, 0x00, 0x5678, 0x1234}, {0x70, 0x00, 0x5600 + 4 * 3, 0xFFFF}}),
         {0x1043, 0xF000, 0x5678, 0x1234, 0x7000, 0x3F06, 0x0000}},
        {"word device in form 6 is followed by an empty word",
         Record(kDmov, {{0x70, 0x00, 0x1000, 0xFFFF}, {0x70, 0x00, 0x1002, 0xFFFF}}),
         {0x1043, 0x7000, 0x1000, 0x0000, 0x7000, 0x1001, 0x0000}},
        {"index register Z at the start of the special registers' range",
         Record(kMov, {{0x50, 0x00, 0x5710, 0xFFFF}, {0x50, 0x00, 0x5000, 0xFFFF}}),
         {0x1042, 0x5000, 0x306C, 0x5000, 0x3000}},
        {"bit device in form 2", Record(kLd, {{0x00, 0x00, 0x0080 * 8 + 5, 0xFFFF}}), {0x1000, 0x0005}},
        {"bit group: digit count, then the bit device's word",
         Record(kMov, {{0x42, 0x04, 0x0080 * 8 + 16, 0xFFFF}, {0x50, 0x00, 0x1000, 0xFFFF}}),
         {0x1042, 0x4204, 0x0010, 0x5000, 0x1000}},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.what);
        Words words;
        ASSERT_TRUE(codec.EncodeRecord(RecordAt(c.record, 0), words));
        EXPECT_EQ(words, c.words);
        // Room for two records, so a count of 1 comes from the words and not from a full buffer.
        Bytes back(2 * image::kRecordSize, 0xFF);
        ASSERT_EQ(codec.Decode(words, back), 1u);
        EXPECT_EQ(Bytes(back.begin(), back.begin() + image::kRecordSize), c.record);
    }
}

TEST(StepWordCodecRules, DoubleWidthCounterValuesCountTwoControllerWordsAnElement)
{
    const StepWordCodec codec = SmallCodec();
    // Element 3 of area 12 starts 3 * 4 = 12 bytes into it, but 3 * 2 = 6 words past 0x3F00 on the
    // controller's side.
    EXPECT_EQ(codec.WordWord(0x5600 + 4 * 3), 0x3F06);
    EXPECT_EQ(codec.WordDevice(0x3F06), 0x5600 + 4 * 3);
    // The index registers are found before the special registers they lie in.
    EXPECT_EQ(codec.WordDevice(0x306C), 0x5710);
    // Area 15 is the other range inside the special registers, while 0x3001 lies in neither and so
    // falls to area 10, as its second element.
    EXPECT_EQ(codec.WordDevice(0x3064), 0x5700);
    EXPECT_EQ(codec.WordDevice(0x3001), 0x5002);
}

TEST(StepWordCodecRules, UnknownWordsAreSkippedAndTheRestStaysUnwritten)
{
    const StepWordCodec codec = SmallCodec();
    // Only the middle two words make an instruction. An unknown word before it must not shift the
    // decoding, and one after it must not add a record.
    const Words words = {0x9999, 0x1000, 0x0005, 0x7777};
    Bytes back(3 * image::kRecordSize, 0xFF);
    ASSERT_EQ(codec.Decode(words, back), 1u);
    EXPECT_EQ(Bytes(back.begin(), back.begin() + image::kRecordSize),
              Record(kLd, {{0x00, 0x00, 0x0080 * 8 + 5, 0xFFFF}}));
    EXPECT_TRUE(
        std::all_of(back.begin() + image::kRecordSize, back.end(), [](std::uint8_t b) { return b == 0xFF; }));
}

TEST(StepWordCodecRules, OneControllerWordWithTwoCodesDecodesToTheCodeOfItsLength)
{
    const StepWordCodec codec = SmallCodec();
    const Bytes shortRecord = Record(kShort, {{0x50, 0x00, 0x1004, 0xFFFF}});
    Words words;
    ASSERT_TRUE(codec.EncodeRecord(RecordAt(shortRecord, 0), words));
    // 0x1004 lies 4 bytes into area 9, so it is element 2 and becomes 0x1002.
    EXPECT_EQ(words, (Words{0x1050, 0x5000, 0x1002}));
    Bytes back(image::kRecordSize, 0xFF);
    ASSERT_EQ(codec.Decode(words, back), 1u);
    EXPECT_EQ(back, shortRecord) << "the three words are the length of the second code";
    EXPECT_EQ(codec.StepLength(kLong), 5);
    EXPECT_EQ(codec.StepLength(kShort), 3);
}

TEST(StepWordCodecRules, RecordOfAnUnknownCodeIsRefused)
{
    const StepWordCodec codec = SmallCodec();
    // The word already there shows that a refused record neither appends anything nor clears what
    // earlier records left. The temporary record lives until the end of the call, which is as long
    // as the view of it is needed.
    Words words = {0x1234};
    EXPECT_FALSE(codec.EncodeRecord(RecordAt(Record(0x0999, {}), 0), words));
    EXPECT_EQ(words, Words{0x1234});
    EXPECT_FALSE(codec.StepLength(0x0999).has_value());
}

TEST(StepWordCodecRules, FileWithAnAreaOfUnitZeroIsRefusedAndTheTablesStay)
{
    StepWordCodec codec = SmallCodec();
    AddressRangeFile bad = SmallFile();
    // This is area 9, the second in the list. Parse still accepts the file, so it is Load that has
    // to refuse it, and before it replaces any table: the old unit 2 must still be there.
    bad.areas[1].unit = 0;
    bad.instructions.clear();
    const auto file = AddressRangeFile::Parse(bad.Bytes());
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(codec.Load(*file), StepWordCodec::LoadResult::kBadUnit);
    EXPECT_EQ(codec.StepLength(kMov), 5);
    EXPECT_EQ(codec.AreaAt(9).unit, 2);
}

TEST(StepWordCodecRules, SecondFileLeavesNothingOfTheFirst)
{
    StepWordCodec codec = SmallCodec();
    AddressRangeFile other;
    // Area 9 and kLd are in both files with other contents around them, so tables that were merged
    // instead of replaced would still know kMov and area 2.
    other.areas = {{9, 0x2000, 0x2FFF, 2}};
    other.codePairs = {{0, kLd, 2}};
    other.instructions = {{0x1000, 0, 2, 1}};
    const auto file = AddressRangeFile::Parse(other.Bytes());
    ASSERT_TRUE(file.has_value());
    ASSERT_EQ(codec.Load(*file), StepWordCodec::LoadResult::kOk);
    EXPECT_FALSE(codec.StepLength(kMov).has_value());
    EXPECT_FALSE(codec.AreaAt(2).Used());
    Bytes back(image::kRecordSize, 0xFF);
    EXPECT_EQ(codec.Decode(Words{0x1043, 0x1042}, back), 0u)
        << "words of the first file's entries are unknown now";
}

} // namespace
} // namespace seriallink
