// The block read over a fake link: the chunks it asks for, how it ends on
// each status, and the byte order of the stored registers.

#include "curve/BlockReader.h"
#include "curve/tests/CurveTestDoubles.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace curve {
namespace {

using testing::FakeLink;

// Bundles what one read needs: the script that sets the link's replies and records its requests,
// the link, the reader and a zeroed buffer of kRegisterCount registers. The script must stay
// declared before the link, because members are initialised in order and the link is built from
// it. Tests keep changing the script through the shared pointer after the link exists.
struct Reading {
    std::shared_ptr<FakeLink::Script> script = std::make_shared<FakeLink::Script>();
    FakeLink link{script};
    BlockReader reader;
    std::array<std::uint16_t, kRegisterCount> samples{};

    // Polls until the read ends; the states seen on the way.
    std::vector<BlockReader::State> Run()
    {
        std::vector<BlockReader::State> states;
        // The cap turns a read that never ends into a failed check instead of a hang. The final
        // state is recorded too, since Running() is tested before the poll that ends the read.
        for (int i = 0; i < 100000 && reader.Running(); ++i) {
            states.push_back(reader.Poll());
        }
        return states;
    }
};

struct ChunkCase {
    const char* name;
    // Byte address of D0; a register lies two bytes per step above it, so D100 over 0x1000 is
    // asked for at 0x10C8.
    std::uint16_t dBase;
    std::uint16_t start;
    std::uint16_t count;
    std::vector<std::pair<std::uint16_t, std::uint8_t>> requests; // address, bytes
};

class BlockReaderChunks : public ::testing::TestWithParam<ChunkCase> {};

TEST_P(BlockReaderChunks, AskForTwentyRegistersAtATime)
{
    const ChunkCase& c = GetParam();
    Reading r;
    r.reader.Start(r.link, c.dBase, c.start, c.count, r.samples);
    const auto states = r.Run();
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), BlockReader::State::kDone);
    ASSERT_EQ(r.script->requests.size(), c.requests.size());
    for (std::size_t i = 0; i < c.requests.size(); ++i) {
        EXPECT_EQ(r.script->requests[i].command, 4) << i;
        EXPECT_EQ(r.script->requests[i].address, c.requests[i].first) << i;
        EXPECT_EQ(r.script->requests[i].length, c.requests[i].second) << i;
    }
}

// Lengths are in bytes, so a full chunk of 20 registers is 40. Fifty registers give 40, 40 and 20
// bytes, and exactly forty must not add an empty third request.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockReaderChunks,
    ::testing::Values(ChunkCase{"FiftyFromD100", 0x1000, 100, 50, {{0x10C8, 40}, {0x10F0, 40}, {0x1118, 20}}},
                      ChunkCase{"TwoAtTheEnd", 0x1000, 7998, 2, {{0x1000 + 2 * 7998, 4}}},
                      ChunkCase{"ExactlyForty", 0x2000, 0, 40, {{0x2000, 40}, {0x2028, 40}}},
                      ChunkCase{"OtherBase", 0x4000, 10, 22, {{0x4014, 40}, {0x403C, 4}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(BlockReader, WholeBlockTakesFourHundredRequestsLowByteFirst)
{
    Reading r;
    for (std::size_t i = 0; i < r.script->words.size(); ++i) {
        // The pattern exposes swapped bytes: D0 is read from word 0x800, which holds 0x1A34, and
        // would come back as 0x341A in the wrong order.
        r.script->words[i] = static_cast<std::uint16_t>(i * 0x0101 + 0x1234);
    }
    r.script->busyPolls = 2;
    r.reader.Start(r.link, 0x1000, 0, 8000, r.samples);
    const auto states = r.Run();
    EXPECT_EQ(r.script->requests.size(), 400u);
    // Two busy polls for each of the 400 chunks make 800. The last chunk reports kDone instead of
    // kNextChunk, hence 399 below.
    EXPECT_EQ(std::count(states.begin(), states.end(), BlockReader::State::kWaiting), 800);
    EXPECT_EQ(std::count(states.begin(), states.end(), BlockReader::State::kNextChunk), 399);
    for (std::size_t i = 0; i < 8000; ++i) {
        // The script's memory is indexed in words, so byte address 0x1000 is word 0x800.
        ASSERT_EQ(r.samples[i], r.script->words[0x800 + i]) << i;
    }
}

TEST(BlockReader, ProgressNamesTheNextChunk)
{
    Reading r;
    r.reader.Start(r.link, 0x1000, 100, 50, r.samples);
    EXPECT_EQ(r.reader.CurrentRegister(), 100);
    EXPECT_EQ(r.reader.Poll(), BlockReader::State::kNextChunk);
    EXPECT_EQ(r.reader.CurrentRegister(), 120);
    EXPECT_EQ(r.reader.Poll(), BlockReader::State::kNextChunk);
    EXPECT_EQ(r.reader.CurrentRegister(), 140);
    EXPECT_EQ(r.reader.Poll(), BlockReader::State::kDone);
    EXPECT_FALSE(r.reader.Running());
    // A finished read reports kDone once; polling again gives kIdle.
    EXPECT_EQ(r.reader.Poll(), BlockReader::State::kIdle);
}

struct StatusCase {
    const char* name;
    std::uint8_t status;
    BlockReader::State state;
};

class BlockReaderStatuses : public ::testing::TestWithParam<StatusCase> {};

TEST_P(BlockReaderStatuses, EndTheReadOrWait)
{
    Reading r;
    r.script->replyStatus = GetParam().status;
    // A non-zero fill, so that a stray store of zeros would show as well.
    r.samples.fill(0x7777);
    r.reader.Start(r.link, 0x1000, 0, 40, r.samples);
    EXPECT_EQ(r.reader.Poll(), GetParam().state);
    const bool ends = GetParam().state != BlockReader::State::kWaiting;
    EXPECT_EQ(r.reader.Running(), !ends);
    // Forty registers need two chunks, so a single request proves that the second was not sent
    // after an error or while waiting.
    EXPECT_EQ(r.script->requests.size(), 1u);
    EXPECT_EQ(r.samples[0], 0x7777); // nothing stored without data
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockReaderStatuses,
                         ::testing::Values(StatusCase{"NoAcknowledge", 160,
                                                      BlockReader::State::kNoAcknowledge},
                                           StatusCase{"Checksum", 161, BlockReader::State::kChecksumError},
                                           StatusCase{"Timeout", 162, BlockReader::State::kTimeout},
                                           StatusCase{"Busy", 255, BlockReader::State::kWaiting},
                                           StatusCase{"Idle", 0, BlockReader::State::kWaiting},
                                           StatusCase{"Acknowledged", 1, BlockReader::State::kWaiting},
                                           StatusCase{"Unset163", 163, BlockReader::State::kWaiting}),
                         [](const auto& p) { return std::string(p.param.name); });

// Both a buffer shorter than the count and a count of zero throw, and the empty request list shows
// that Start refuses them before using the link.
TEST(BlockReader, RefusesABlockWithoutRoom)
{
    Reading r;
    std::array<std::uint16_t, 10> small{};
    EXPECT_THROW(r.reader.Start(r.link, 0x1000, 0, 20, small), std::logic_error);
    EXPECT_THROW(r.reader.Start(r.link, 0x1000, 0, 0, r.samples), std::logic_error);
    EXPECT_TRUE(r.script->requests.empty());
}

} // namespace
} // namespace curve
