// Queuing requests: how reads merge into few requests (neighbours, the
// 64-byte limit, bits, index registers), how forces and writes queue, the
// list limit, the value-change slot and the run-state requests.

#include "online/tests/MonitorFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace online::testing {
namespace {

using model::testdb::eD;
using model::testdb::eHC;
using model::testdb::eR;
using model::testdb::eSD;
using model::testdb::eSM;
using model::testdb::eV;
using model::testdb::eX;
using model::testdb::eZ;
using E = model::MonitorEngine;

// One AddRequest call of a merge case. The element is given by its database code and turned into
// an index with Elem() at the call. For byte reads, address and count are in bytes, so the word
// after D address 100 is at 102.
struct Read {
    std::uint8_t type;
    std::uint16_t elemCode;
    std::uint16_t address;
    std::uint8_t count;
};

// What a case expects of one queued request. Only address and count are compared, so a case that
// keeps two elements apart shows it by the number of requests.
struct Queued {
    std::uint16_t address;
    std::uint8_t count;
};

struct MergeCase {
    const char* name;
    std::vector<Read> reads;
    std::vector<Queued> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name when a test fails,
// instead of dumping the bytes of the struct.
[[maybe_unused]] void PrintTo(const MergeCase& c, std::ostream* os)
{
    *os << c.name;
}

class MonitorMerge : public MonitorTest, public ::testing::WithParamInterface<MergeCase> {};

// The engine is ticked by hand and no tick is made here, so list 0 holds just what merging left.
// Requests are compared in queue order, which the expected lists must follow.
TEST_P(MonitorMerge, LeavesTheExpectedRequests)
{
    // AddRequest answers 1 whether a read was merged or appended, so only the list read back below
    // tells the two apart.
    for (const Read& r : GetParam().reads) {
        EXPECT_EQ(engine->AddRequest(0, r.type, Elem(r.elemCode), r.address, r.count, 0), 1);
    }
    std::vector<Queued> got;
    for (std::uint16_t k = 0; k < engine->GetRequestCount(0); ++k) {
        const MonitorRequest r = engine->GetRequest(0, k);
        got.push_back({r.address, r.count});
    }
    // Fatal on purpose: the loop below indexes the expected list by the position in the actual
    // one.
    ASSERT_EQ(got.size(), GetParam().expected.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k].address, GetParam().expected[k].address) << "request " << k;
        EXPECT_EQ(got[k].count, GetParam().expected[k].count) << "request " << k;
    }
}

constexpr std::uint8_t W = E::kReadBytes;
constexpr std::uint8_t B = E::kReadBits;

// Byte reads of one element merge when their ranges touch or overlap and the joined range stays
// within 64 bytes. Overlap: 100 to 105 grows from 100+8 and 106+6 to end at 112, so the count is
// 12. Limit: 62 bytes at 100 plus 4 at 162 would make 66, so the second read is appended, while 2
// more make exactly 64 and join. Bits and the V and Z elements merge only on the same address,
// keeping the larger count. Case names become part of the test names, so they must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Reads, MonitorMerge,
    ::testing::Values(
        MergeCase{"NextWordJoins", {{W, eD, 100, 2}, {W, eD, 102, 2}}, {{100, 4}}},
        MergeCase{"WordBeforeMovesTheStart", {{W, eD, 100, 2}, {W, eD, 98, 2}}, {{98, 4}}},
        MergeCase{"WiderRangeBeforeTakesItsCount", {{W, eD, 100, 2}, {W, eD, 98, 8}}, {{98, 8}}},
        MergeCase{"InsideIsCovered", {{W, eD, 100, 8}, {W, eD, 104, 2}}, {{100, 8}}},
        MergeCase{"OverlapGrows", {{W, eD, 100, 8}, {W, eD, 106, 6}}, {{100, 12}}},
        MergeCase{"SameAddressTakesTheLargerCount",
                  {{W, eD, 100, 2}, {W, eD, 100, 6}, {W, eD, 100, 4}},
                  {{100, 6}}},
        MergeCase{"GapStaysApart", {{W, eD, 100, 2}, {W, eD, 104, 2}}, {{100, 2}, {104, 2}}},
        MergeCase{"GrowingPast64Appends", {{W, eD, 100, 62}, {W, eD, 162, 4}}, {{100, 62}, {162, 4}}},
        MergeCase{"ExactlyTo64Joins", {{W, eD, 100, 62}, {W, eD, 162, 2}}, {{100, 64}}},
        MergeCase{"MovingStartPast64Appends", {{W, eD, 100, 64}, {W, eD, 98, 2}}, {{100, 64}, {98, 2}}},
        MergeCase{
            "OtherElementStaysApart", {{W, eD, 0x5200, 2}, {W, eSD, 0x5202, 2}}, {{0x5200, 2}, {0x5202, 2}}},
        MergeCase{
            "BitsOfNeighbouringBytesStayApart", {{B, eX, 0x00, 1}, {B, eX, 0x08, 1}}, {{0x00, 1}, {0x08, 1}}},
        MergeCase{"RepeatedBitReadRaisesTheCount", {{B, eX, 0x10, 1}, {B, eX, 0x10, 3}}, {{0x10, 3}}},
        MergeCase{"IndexRegistersOnlyMergeOnTheSameAddress",
                  {{W, eV, 0x5400, 2}, {W, eV, 0x5402, 2}, {W, eZ, 0x5410, 2}, {W, eZ, 0x5410, 4}},
                  {{0x5400, 2}, {0x5402, 2}, {0x5410, 4}}},
        MergeCase{
            "BytesStepByOne", {{W, eR, 0x5420, 1}, {W, eR, 0x5421, 1}, {W, eR, 0x541F, 1}}, {{0x541F, 3}}},
        MergeCase{"DoubleWordsStepByFour", {{W, eHC, 0x5610, 4}, {W, eHC, 0x560C, 4}}, {{0x560C, 8}}}),
    [](const auto& param) { return std::string(param.param.name); });

// Unlike reads, two requests for the same address both stay: the writes of 7 and 8 are separate
// actions, and so is a repeated force. Merging them would drop one.
TEST_F(MonitorTest, ForcesAndWritesAreAlwaysAppended)
{
    const std::uint16_t d = Elem(eD);
    EXPECT_EQ(engine->AddRequest(1, E::kWriteBytes, d, 100, 2, 7), 1);
    EXPECT_EQ(engine->AddRequest(1, E::kWriteBytes, d, 100, 2, 8), 1);
    EXPECT_EQ(engine->AddRequest(1, E::kForceOn, Elem(eX), 3, 1, 0), 1);
    EXPECT_EQ(engine->AddRequest(1, E::kForceOn, Elem(eX), 3, 1, 0), 1);
    EXPECT_EQ(engine->GetRequestCount(1), 4);
}

// A count out of range is refused with 0 and queues nothing. The bound of 64 itself is accepted,
// which is why list 0 ends with one request.
TEST_F(MonitorTest, CountsOfZeroOrAbove64AreRefused)
{
    const std::uint16_t d = Elem(eD);
    EXPECT_EQ(engine->AddRequest(0, E::kReadBytes, d, 100, 0, 0), 0);
    EXPECT_EQ(engine->AddRequest(0, E::kReadBytes, d, 100, 65, 0), 0);
    EXPECT_EQ(engine->AddRequest(3, E::kWriteBytes, d, 100, 65, 0), 0);
    EXPECT_EQ(engine->AddRequest(0, E::kReadBytes, d, 100, 64, 0), 1);
    EXPECT_EQ(engine->GetRequestCount(0), 1);
    // The refused write was aimed at list 3, the value-change slot, and must not leave it looking
    // occupied.
    EXPECT_FALSE(engine->IsValueChangeInProgress());
}

// Addresses step by 4 with a count of 2, leaving a two-byte gap after each request. With a step of
// 2 the reads would touch and merge, and the list would never fill.
TEST_F(MonitorTest, AListHolds512Requests)
{
    const std::uint16_t d = Elem(eD);
    for (int k = 0; k < 512; ++k) {
        ASSERT_EQ(engine->AddRequest(2, E::kReadBytes, d, static_cast<std::uint16_t>(0x1000 + 4 * k), 2, 0),
                  1)
            << k;
    }
    EXPECT_EQ(engine->AddRequest(2, E::kReadBytes, d, 0x1000 + 4 * 512, 2, 0), 0) << "the 513th is refused";
    // 0x1002 fills the gap between the requests at 0x1000 and 0x1004, so it can widen an existing
    // one and needs no new entry.
    EXPECT_EQ(engine->AddRequest(2, E::kReadBytes, d, 0x1002, 2, 0), 1)
        << "a merge still works in a full list";
    EXPECT_EQ(engine->GetRequestCount(2), 512);
    engine->ClearList(2);
    EXPECT_EQ(engine->GetRequestCount(2), 0);
}

// List 3 holds a single request. With no tick the write is still waiting, so the later force takes
// its place and the count stays 1.
TEST_F(MonitorTest, AValueChangeNotYetSentIsReplaced)
{
    const std::uint16_t d = Elem(eD);
    EXPECT_EQ(engine->AddRequest(3, E::kWriteBytes, d, 100, 2, 1), 1);
    EXPECT_EQ(engine->AddRequest(3, E::kForceOff, Elem(eX), 5, 1, 0), 1);
    EXPECT_TRUE(engine->IsValueChangeInProgress());
    EXPECT_EQ(engine->GetRequestCount(3), 1);
    EXPECT_EQ(engine->GetRequest(3, 0).type, E::kForceOff);
    EXPECT_EQ(engine->GetValueChangeState(), SlotState::kWaiting);
    engine->ClearList(3);
    EXPECT_EQ(engine->GetRequestCount(3), 0);
}

// A wrong list number throws, whereas a bad count or a full list only answers 0. List 3 takes
// requests but has no active flag, so SetListActive refuses it and IsListActive just answers
// false.
TEST_F(MonitorTest, ListNumbersBeyondTheValueChangeSlotAreProgrammingErrors)
{
    EXPECT_THROW(engine->AddRequest(4, E::kReadBytes, 0, 0, 1, 0), std::out_of_range);
    EXPECT_THROW(engine->ClearList(4), std::out_of_range);
    EXPECT_THROW(engine->SetListActive(3, true), std::out_of_range);
    EXPECT_FALSE(engine->IsListActive(3));
}

TEST_F(MonitorTest, RunStateRequestsReadTheRunBitAndTheScanTime)
{
    engine->AddRunStateRequests(1);
    ASSERT_EQ(engine->GetRequestCount(1), 2);
    // SM0 is a bit at byte 0x100; SD10 a word at 0x5200 + 2 x 10.
    const MonitorRequest run = engine->GetRequest(1, 0);
    EXPECT_EQ(run.type, E::kReadBits);
    EXPECT_EQ(run.elemIndex, Elem(eSM));
    // Bit reads are addressed in bits, so byte 0x100 becomes 0x800; the byte read below keeps its
    // plain byte address.
    EXPECT_EQ(run.address, 0x100 * 8);
    EXPECT_EQ(run.count, 1);
    const MonitorRequest scan = engine->GetRequest(1, 1);
    EXPECT_EQ(scan.type, E::kReadBytes);
    EXPECT_EQ(scan.elemIndex, Elem(eSD));
    EXPECT_EQ(scan.address, 0x5214);
    EXPECT_EQ(scan.count, 2);
}

} // namespace
} // namespace online::testing
