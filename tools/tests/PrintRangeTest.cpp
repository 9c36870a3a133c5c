// The print dialog's step range: the check of the step texts, the lines of
// a range and the ladder blocks that hold them.

#include "tools/PrintRange.h"
#include "tools/tests/PrintFixture.h"

#include <gtest/gtest.h>

namespace tools {

namespace {

// Checks how PrintRange turns the step texts of the print dialog into what is printed. Check makes
// a StepRange or a refusal from the mode and two texts, Message and FocusOf tell what a refusal
// shows and which field it concerns, Lines maps steps to program lines, and Blocks maps lines to
// ladder blocks. The first tests need no program; the block tests build a small one and feed the
// stages by hand. Ranges include both ends, so 500 used steps give 0..499.
TEST(PrintRangeCheck, StepTextsAgainstTheUsedSteps)
{
    struct Case {
        const char* name;
        int mode;
        const char* start;
        const char* end;
        std::uint16_t used;
        StepRangeResult result;
        std::uint16_t first;
        std::uint16_t last;
    };
    // Mode 0 ignores the texts, mode 1 reads them. 65536 would wrap to 0 in 16 bits: as an end it
    // has to clip to 499, and as a start it has to be refused, because a wrapped 0 would pass as
    // the range 0..10. The twenty nines exceed 64 bits too, so the parse must cope with digits
    // that fit no such integer.
    const Case cases[] = {
        {"whole program ignores the texts", 0, "7", "", 500, StepRangeResult::kOk, 0, 499},
        {"a range inside", 1, "100", "200", 500, StepRangeResult::kOk, 100, 200},
        {"end beyond the program is clipped", 1, "100", "9999", 500, StepRangeResult::kOk, 100, 499},
        {"end beyond 16 bits is clipped, not reduced", 1, "0", "65536", 500, StepRangeResult::kOk, 0, 499},
        {"start beyond the program", 1, "600", "700", 500, StepRangeResult::kStartBeyondUsed, 0, 0},
        {"start of 65536 is not reduced to 0", 1, "65536", "10", 500, StepRangeResult::kStartBeyondUsed, 0,
         0},
        {"a very long start", 1, "99999999999999999999", "10", 500, StepRangeResult::kStartBeyondUsed, 0, 0},
        {"empty start", 1, "", "10", 500, StepRangeResult::kStartEmpty, 0, 0},
        {"empty end", 1, "10", "", 500, StepRangeResult::kEndEmpty, 0, 0},
        {"end before start", 1, "300", "200", 500, StepRangeResult::kEndBeforeStart, 0, 0},
        {"last used step as start", 1, "499", "499", 500, StepRangeResult::kOk, 499, 499},
    };
    for (const Case& c : cases) {
        StepRange range;
        EXPECT_EQ(PrintRange::Check(c.mode, c.start, c.end, c.used, range), c.result) << c.name;
        // For a refusal the result alone is compared; the 0, 0 in those cases are fillers.
        if (c.result == StepRangeResult::kOk) {
            EXPECT_EQ(range.start, c.first) << c.name;
            EXPECT_EQ(range.end, c.last) << c.name;
        }
    }
}

TEST(PrintRangeCheck, RefusalsNameTheirMessageAndField)
{
    struct Case {
        StepRangeResult result;
        const char* message;
        PrintRange::Field field;
    };
    const Case cases[] = {
        {StepRangeResult::kStartEmpty, "\xc6\xf0\xca\xbc\xb2\xbd\xca\xfd\xce\xaa\xbf\xd5\xa1\xa3",
         PrintRange::Field::kStart},
        {StepRangeResult::kEndEmpty, "\xbd\xe1\xca\xf8\xb2\xbd\xca\xfd\xce\xaa\xbf\xd5\xa1\xa3",
         PrintRange::Field::kEnd},
        {StepRangeResult::kStartBeyondUsed,
         "\xc6\xf0\xca\xbc\xb2\xbd\xca\xfd\xb4\xf3\xd3\xda\xb5\xb1\xc7\xb0\xb9\xa4\xb3\xcc\xca\xb9\xd3\xc3"
         "\xb2\xbd"
         "\xca\xfd\xa1\xa3",
         PrintRange::Field::kStart},
        {StepRangeResult::kEndBeforeStart,
         "\xbd\xe1\xca\xf8\xb2\xbd\xca\xfd\xd0\xa1\xd3\xda\xc6\xf0\xca\xbc\xb2\xbd\xca\xfd\xa1\xa3",
         PrintRange::Field::kEnd},
        {StepRangeResult::kOk, "", PrintRange::Field::kNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrintRange::Message(c.result), c.message);
        EXPECT_EQ(PrintRange::FocusOf(c.result), c.field);
    }
}

TEST(PrintRangeCheck, StepEditsTakeDigitsOnly)
{
    // Empty text passes here because Check has its own results for it, kStartEmpty and kEndEmpty.
    EXPECT_TRUE(PrintRange::IsStepText(""));
    EXPECT_TRUE(PrintRange::IsStepText("0123456789"));
    for (const char* text : {"1a", "-1", " 1", "1.0", "\xb2\xbd"}) {
        EXPECT_FALSE(PrintRange::IsStepText(text)) << text;
    }
}

TEST(PrintRangeBlocks, LinesOfAStepRangeAndTheBlocksHoldingThem)
{
    // Blocks: 0 = lines 0..1 (steps 0..3), 1 = lines 2..3 (steps 4..), 2 = lines 4..5, 3 = END.
    testing::PrintRig rig({"LD X0", "OUT Y0", "LD X1", "OUT Y1", "LD X2", "OUT Y2"});
    ASSERT_EQ(rig.Ladder().GetBlockCount(), 4);
    LineRange lines;
    ASSERT_TRUE(PrintRange::Lines(rig.Program(), StepRange{5, 5}, lines));
    EXPECT_EQ(lines.first, 2) << "the start snaps back to its instruction";
    EXPECT_EQ(lines.last, 2);
    ASSERT_TRUE(PrintRange::Lines(rig.Program(), StepRange{1, 6}, lines));
    EXPECT_EQ(lines.first, 0);
    EXPECT_EQ(lines.last, 3);

    std::uint16_t first = 99;
    std::uint16_t last = 99;
    ASSERT_TRUE(PrintRange::Blocks(rig.Ladder(), LineRange{1, 4}, first, last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 2);
}

TEST(PrintRangeBlocks, LinesOutsideEveryBlockTakeTheNeighbours)
{
    testing::PrintRig rig({"LD X0", "OUT Y0", "LD X1", "OUT Y1", "LD X2", "OUT Y2"});
    model::CLadderModel& ladder = rig.Ladder();
    // Blocks 0 and 1 shrink to lines 0 and 1: lines 2..3 lie in no block.
    ladder.GetBlock(0).lastLine = 0;
    ladder.GetBlock(1).firstLine = 1;
    ladder.GetBlock(1).lastLine = 1;
    std::uint16_t first = 99;
    std::uint16_t last = 99;
    ASSERT_TRUE(PrintRange::Blocks(ladder, LineRange{2, 4}, first, last));
    EXPECT_EQ(first, 2) << "the first block after the first line";
    EXPECT_EQ(last, 2);
    ASSERT_TRUE(PrintRange::Blocks(ladder, LineRange{0, 3}, first, last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1) << "the last block before the last line";
    // A range wholly inside the gap, or past every block: nothing to print.
    EXPECT_FALSE(PrintRange::Blocks(ladder, LineRange{2, 3}, first, last));
    EXPECT_FALSE(PrintRange::Blocks(ladder, LineRange{200, 300}, first, last));
}

} // namespace

} // namespace tools
