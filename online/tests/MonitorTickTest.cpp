// The tick, run by hand over the fake link: answers landing in their slots,
// every status the link reports, time-outs, errors with and without a main
// window or a value change, the rotation of the lists, the request in
// flight, current values of every width class, and binding the link.

#include "online/tests/MonitorFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace online::testing {
namespace {

using model::testdb::eD;
using model::testdb::eHC;
using model::testdb::eR;
using model::testdb::eV;
using model::testdb::eX;
using E = model::MonitorEngine;
using testsupport::FakeRequest;
using Bytes = std::vector<std::uint8_t>;

const std::string kCommError = "\xcd\xa8\xd0\xc5\xb4\xed\xce\xf3\xa1\xa3";   // 通信错误。
const std::string kCommTimeout = "\xcd\xa8\xd0\xc5\xb3\xac\xca\xb1\xa1\xa3"; // 通信超时。

// D0 lies at 0x1000, two bytes a register.
constexpr std::uint16_t DAddr(int n)
{
    // D10 gives 0x1014 and D50 gives 0x1064.
    return static_cast<std::uint16_t>(0x1000 + 2 * n);
}

// The link is bound and the port open before a test begins, and time passes only when the test
// calls for ticks. Lists 0 to 2 are monitored again and again; list 3 holds the single value
// change.
class MonitorTick : public MonitorTest {
protected:
    void SetUp() override
    {
        MonitorTest::SetUp();
        BindAndOpen();
    }

    // D<first>..D<first+count-1> in list `list`, then the list active.
    void MonitorD(std::uint8_t list, int first, int count)
    {
        // The count is in bytes, two a register, and must fit in 8 bits, so count may be at most
        // 127. If the request is refused, ASSERT_EQ leaves only this helper and the list stays
        // inactive.
        ASSERT_EQ(engine->AddRequest(list, E::kReadBytes, Elem(eD), DAddr(first),
                                     static_cast<std::uint8_t>(2 * count), 0),
                  1);
        engine->SetListActive(list, true);
    }

    std::vector<std::int32_t> D(std::uint8_t list, int first, int count, int* result = nullptr)
    {
        std::vector<std::int32_t> out(static_cast<std::size_t>(count), -1);
        const int r = engine->GetValues(list, Elem(eD), static_cast<std::uint16_t>(first), out);
        if (result != nullptr) {
            *result = r;
        }
        // An empty vector stands for "not covered", so a test can tell a missing value from a
        // register that holds 0.
        return r == 1 ? out : std::vector<std::int32_t>{};
    }

    // Ticks until the fake has answered `requests` requests and the tick has
    // taken the last answer.
    void Serve(std::size_t requests)
    {
        // The number is a total since the fake started, not an addition: Serve(1) followed by
        // Serve(2) waits for one more request. The extra ticks may already send the next one, so
        // it is a lower bound for a running list.
        TickUntilRequests(requests);
        Ticks(3);
    }
};

TEST_F(MonitorTick, AnswersLandInTheirSlots)
{
    // Least significant byte first: 34 12 is 0x1234 in D10, and FF FF in D11 must come out as
    // 65535, not -1.
    Fake().SetBytes(DAddr(10), Bytes{0x34, 0x12, 0xFF, 0xFF});
    MonitorD(1, 10, 2);
    EXPECT_TRUE(D(1, 10, 2).empty()) << "nothing before the first answer";
    Serve(1);
    EXPECT_EQ(D(1, 10, 2), (std::vector<std::int32_t>{0x1234, 0xFFFF})) << "words are not sign-extended";
    EXPECT_EQ(D(1, 11, 1), std::vector<std::int32_t>{0xFFFF});
    // One missing register refuses the whole range, although D11 itself is held.
    EXPECT_TRUE(D(1, 11, 2).empty()) << "D12 is not covered";
    EXPECT_TRUE(D(0, 10, 1).empty()) << "another list holds nothing";

    // Later passes copy the new bytes.
    Fake().SetBytes(DAddr(10), Bytes{0x01, 0x00});
    Serve(3);
    EXPECT_EQ(D(1, 10, 1), std::vector<std::int32_t>{1});
    const FakeRequest first = Fake().Requests().front();
    EXPECT_EQ(first.type, E::kReadBytes);
    EXPECT_EQ(first.address, DAddr(10));
    EXPECT_EQ(first.count, 4);
}

TEST_F(MonitorTick, UncoveredValuesLeaveOutUntouched)
{
    MonitorD(1, 0, 1);
    Serve(1);
    std::array<std::int32_t, 2> out{-7, -7};
    // D1 and D2 are asked for and only D0 is held. The -7 values show that nothing is written on a
    // refusal, so a caller's earlier values survive it.
    EXPECT_EQ(engine->GetValues(1, Elem(eD), 1, out), 0);
    EXPECT_EQ(out, (std::array<std::int32_t, 2>{-7, -7}));
}

// Every width class: which devices a slot covers and how they unpack.
TEST_F(MonitorTick, ValuesOfEveryWidthClass)
{
    // X are bits from byte 0, R bytes from 0x5420, HC double words from
    // 0x5600 (number 200), V index registers at 0x5400.
    Fake().SetBytes(0x0001, Bytes{0b1010'0000, 0b0000'0101});
    Fake().SetBytes(0x5420, Bytes{0x80, 0x7F, 0x01});
    // Four bytes a counter: 0x5600 is number 200, so 0x5604 is number 201.
    Fake().SetBytes(0x5604, Bytes{0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF});
    Fake().SetBytes(0x5400, Bytes{0x11, 0x00, 0x22, 0x00});
    // For bits the address counts bits and the length bytes: bit 8 is X10 (octal), and 2 bytes
    // reach up to X27.
    ASSERT_EQ(engine->AddRequest(1, E::kReadBits, Elem(eX), 8, 2, 0), 1);
    ASSERT_EQ(engine->AddRequest(1, E::kReadBytes, Elem(eR), 0x5420, 3, 0), 1);
    ASSERT_EQ(engine->AddRequest(1, E::kReadBytes, Elem(model::testdb::eHC), 0x5604, 8, 0), 1);
    ASSERT_EQ(engine->AddRequest(1, E::kReadBytes, Elem(eV), 0x5400, 4, 0), 1);
    engine->SetListActive(1, true);
    Serve(4);

    auto values = [&](std::uint16_t code, std::uint16_t number, std::size_t count) {
        std::vector<std::int32_t> out(count, -1);
        return engine->GetValues(1, Elem(code), number, out) == 1 ? out : std::vector<std::int32_t>{};
    };
    using V = std::vector<std::int32_t>;
    // X octal numbers: X10..X17 are byte 1, X20..X27 byte 2.
    EXPECT_EQ(values(eX, 013, 4), (V{0, 0, 1, 0}));
    // X15, X16 and X17 are bits 5 to 7 of 1010'0000, giving 1, 0, 1; X20 is bit 0 of 0000'0101,
    // giving 1.
    EXPECT_EQ(values(eX, 015, 4), (V{1, 0, 1, 1})) << "a run of bits across the byte boundary";
    EXPECT_EQ(values(eX, 020, 3), (V{1, 0, 1}));
    // X26 and X27 are held, but X30 is bit 24, the first of byte 3.
    EXPECT_TRUE(values(eX, 026, 3).empty()) << "X30 lies beyond the two bytes read";
    EXPECT_TRUE(values(eX, 0, 1).empty()) << "byte 0 was not read";
    EXPECT_EQ(values(eR, 0, 3), (V{0x80, 0x7F, 0x01})) << "bytes are not sign-extended";
    // Double words are signed, unlike bytes and words: FF FF FF FF is -1.
    EXPECT_EQ(values(eHC, 201, 2), (V{0x12345678, -1}));
    EXPECT_EQ(values(eV, 0, 2), (V{0x11, 0x22}));
    // V1 lies inside the four bytes read, yet a range that begins there is refused; V0 and V1 can
    // only be had together, starting at V0.
    EXPECT_TRUE(values(eV, 1, 1).empty()) << "an index register is read from its slot's start only";
}

// One status of the link and what it must lead to when a single request of an active list ends in
// it.
struct StatusCase {
    const char* name;
    std::uint8_t status;
    bool resetsStatus;   // SetCommStatus(0) follows
    bool keepsOldValue;  // the slot keeps what it held
    const char* message; // posted and shown after StopAll; null: nothing
};

// googletest finds this overload by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct. Only templates call it, hence maybe_unused.
[[maybe_unused]] void PrintTo(const StatusCase& c, std::ostream* os)
{
    *os << c.name;
}

class MonitorTickStatus : public MonitorTick, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(MonitorTickStatus, OneRequestEndingInTheStatus)
{
    const StatusCase& c = GetParam();
    Fake().SetBytes(DAddr(0), Bytes{0x01, 0x00});
    MonitorD(0, 0, 1);
    Serve(1);
    // The slot has to hold a known old value first; the checks below tell it from the new one, 1
    // against 2.
    ASSERT_EQ(D(0, 0, 1), std::vector<std::int32_t>{1});

    Fake().SetBytes(DAddr(0), Bytes{0x02, 0x00});
    // The queued status ends the next request, the second one; requests after it are answered
    // normally again.
    Fake().QueueStatus(c.status);
    Serve(2);
    const Bytes resets = Fake().StatusResets();
    EXPECT_EQ(!resets.empty(), c.resetsStatus);
    if (c.resetsStatus) {
        // The braces make a vector with one element of value 0, so exactly one reset is expected.
        EXPECT_EQ(resets, Bytes{0});
    }
    EXPECT_EQ(D(0, 0, 1), std::vector<std::int32_t>{c.keepsOldValue ? 1 : 2});

    if (c.message == nullptr) {
        EXPECT_EQ(ui.Pending(), 0u);
        Serve(3);
        EXPECT_EQ(D(0, 0, 1), std::vector<std::int32_t>{2}) << "the next pass goes on";
        return;
    }
    // The error waits for the user-interface thread; the ticks stay idle.
    ASSERT_EQ(ui.Pending(), 1u);
    // The list is still active at this point. What holds the ticks back is the waiting task, which
    // calls StopAll only when it runs.
    const std::size_t sent = Fake().RequestCount();
    Ticks(20);
    EXPECT_EQ(Fake().RequestCount(), sent);
    EXPECT_EQ(ui.RunPosted(), 1);
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{c.message});
    EXPECT_FALSE(engine->IsListActive(0));
    EXPECT_EQ(Fake().Closes(), 1) << "the port is closed";
    // Only list 0 was active, so only the ladder view is told to stop.
    EXPECT_EQ(doc.Calls(), std::vector<std::string>{"LadderStopMonitor"});
}

// Three groups. 0, 6, 161 and 1 drop the answer and carry on; 2 is the only status whose bytes
// reach the slot; the rest reset the link's status to 0. Of those, 160, 163 and 176 stop
// monitoring at once, while 177 and a first 162 do not. The message pointers stay valid because
// kCommError lives as long as the program.
INSTANTIATE_TEST_SUITE_P(Statuses, MonitorTickStatus,
                         ::testing::Values(StatusCase{"Idle", 0, false, true, nullptr},
                                           StatusCase{"Done", 6, false, true, nullptr},
                                           StatusCase{"ChecksumError", 161, false, true, nullptr},
                                           StatusCase{"Acknowledged", 1, false, true, nullptr},
                                           StatusCase{"DataReady", 2, false, false, nullptr},
                                           StatusCase{"OneTimeout", 162, true, true, nullptr},
                                           StatusCase{"ControllerHeadError", 177, true, true, nullptr},
                                           StatusCase{"NoAcknowledge", 160, true, true, kCommError.c_str()},
                                           StatusCase{"CommError", 163, true, true, kCommError.c_str()},
                                           StatusCase{"ControllerRuns", 176, true, true, kCommError.c_str()}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(MonitorTick, AnAnswerBetweenTimeoutsForgetsTheFirst)
{
    MonitorD(0, 0, 1);
    Fake().QueueStatus(162);
    // The good answer in between sets the count of time-outs back, so the third request's 162
    // counts as a first one again.
    Fake().QueueStatus(2);
    Fake().QueueStatus(162);
    Serve(4);
    EXPECT_EQ(ui.Pending(), 0u);
    EXPECT_TRUE(engine->IsListActive(0));
}

TEST_F(MonitorTick, TwoTimeoutsInARowStopEverythingWithOneMessage)
{
    MonitorD(0, 0, 1);
    ASSERT_EQ(engine->AddRequest(1, E::kReadBytes, Elem(eD), DAddr(5), 2, 0), 1);
    engine->SetListActive(1, true);
    Fake().QueueStatus(162);
    Fake().QueueStatus(162);
    // The lists take turns, so the second time-out falls to list 1. Time-outs are counted over the
    // whole link, not for one list.
    Serve(2);
    ASSERT_EQ(ui.Pending(), 1u);
    Ticks(10);
    EXPECT_EQ(ui.Pending(), 1u) << "one task, however long the user-interface thread takes";
    ui.RunPosted();
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{kCommTimeout});
    EXPECT_FALSE(engine->IsListActive(0));
    EXPECT_FALSE(engine->IsListActive(1));
    // List 0 is stopped through the ladder view and list 1 through its own view; list 2 was not
    // active and gets no call.
    EXPECT_EQ(doc.Calls(), (std::vector<std::string>{"LadderStopMonitor", "StopMonitor 1"}));
    EXPECT_EQ(engine->GetRequestCount(0), 0);
    const std::size_t sent = Fake().RequestCount();
    Ticks(10);
    EXPECT_EQ(Fake().RequestCount(), sent) << "nothing is sent after the stop";
}

TEST_F(MonitorTick, ReopeningThePortForgetsAnEarlierTimeout)
{
    MonitorD(0, 0, 1);
    Fake().QueueStatus(162);
    Serve(1);
    Ticks(2);
    engine->SetListActive(0, false);
    // Opening the port starts the count of time-outs afresh. Without that, the 162 queued below
    // could count as the second in a row and stop everything.
    ASSERT_EQ(engine->OpenPort(app.timeout), 1);
    engine->SetListActive(0, true);
    Fake().QueueStatus(162);
    Serve(3);
    EXPECT_EQ(ui.Pending(), 0u);
}

TEST_F(MonitorTick, WithoutAMainWindowErrorsShowNothing)
{
    ui.mainWindow = false;
    MonitorD(0, 0, 1);
    // With a main window the 160 alone, or the two 162 in a row, would stop monitoring. Here no
    // task is posted and the list keeps sending.
    Fake().QueueStatus(160);
    Fake().QueueStatus(162);
    Fake().QueueStatus(162);
    Serve(5);
    EXPECT_EQ(ui.Pending(), 0u);
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_TRUE(engine->IsListActive(0)) << "monitoring goes on";
}

TEST_F(MonitorTick, AValueChangeWaitsForTheRequestInFlight)
{
    Fake().SetBytes(DAddr(0), Bytes{0x05, 0x00});
    MonitorD(1, 0, 1);
    engine->OnTick(); // the list request goes out
    ASSERT_EQ(Fake().RequestCount(), 1u);
    // The list's answer is still on its way, and the next one to arrive belongs to it. Handing
    // that answer to the change would mark it kDone before anything was written.
    ASSERT_EQ(engine->AddRequest(3, E::kWriteBytes, Elem(eD), DAddr(0), 2, 0x0102), 1);
    Serve(2);
    // The list's answer went to the list's slot, not to the value change.
    EXPECT_EQ(D(1, 0, 1), std::vector<std::int32_t>{5});
    const FakeRequest write = Fake().Requests()[1];
    EXPECT_EQ(write.type, E::kWriteBytes);
    EXPECT_EQ(write.data, (Bytes{0x02, 0x01})) << "the value's low bytes, least significant first";
    EXPECT_EQ(engine->GetValueChangeState(), SlotState::kDone);
    EXPECT_EQ(Fake().GetBytes(DAddr(0), 2), (Bytes{0x02, 0x01}));

    // List 1 is active all this time. A finished change keeps its slot, and holds back the lists,
    // until EndValueChange.
    Ticks(10);
    EXPECT_EQ(Fake().RequestCount(), 2u) << "lists wait until the dialog takes the result";
    engine->EndValueChange();
    Serve(3);
    // The list reads back what was written: bytes 02 01 make 0x0102.
    EXPECT_EQ(D(1, 0, 1), std::vector<std::int32_t>{0x0102});
}

TEST_F(MonitorTick, AFailedValueChangeOnlyMarksItsSlot)
{
    MonitorD(1, 0, 1);
    ASSERT_EQ(engine->AddRequest(3, E::kForceOn, Elem(eX), 3, 1, 0), 1);
    // For a list this status would post a message and stop everything. For the change it sets
    // kFailed, and the caller has to ask for the state.
    Fake().QueueStatus(160);
    Serve(1);
    EXPECT_EQ(Fake().Requests()[0].type, E::kForceOn) << "the value change is served first";
    EXPECT_EQ(engine->GetValueChangeState(), SlotState::kFailed);
    EXPECT_EQ(ui.Pending(), 0u);
    EXPECT_TRUE(engine->IsListActive(1));
    // The link's status is still reset, as for a list, so that later requests can go on.
    EXPECT_EQ(Fake().StatusResets(), Bytes{0});
}

TEST_F(MonitorTick, AChecksumErrorOfTheValueChangeFailsIt)
{
    ASSERT_EQ(engine->AddRequest(3, E::kReadBytes, Elem(eD), DAddr(0), 2, 0), 1);
    Fake().QueueStatus(161);
    Serve(1);
    // A list would keep its old value and read again on its next pass. The change ends here
    // instead, and the link's status is not reset.
    EXPECT_EQ(engine->GetValueChangeState(), SlotState::kFailed);
    EXPECT_TRUE(Fake().StatusResets().empty());
}

TEST_F(MonitorTick, AnAnswerToAListClearedSinceIsDropped)
{
    Fake().SetBytes(DAddr(0), Bytes{0x05, 0x00});
    Fake().SetBytes(DAddr(50), Bytes{0x07, 0x00});
    MonitorD(1, 0, 1);
    engine->OnTick(); // D0 goes out
    engine->SetListActive(1, false);
    engine->ClearList(1);
    // D50 now sits in the slot that D0 had. An answer matched by its place in the list alone would
    // put D0's 5 into D50.
    MonitorD(1, 50, 1);
    engine->OnTick();
    engine->OnTick(); // D0's answer arrives and belongs to nothing
    EXPECT_TRUE(D(1, 50, 1).empty());
    EXPECT_TRUE(D(1, 0, 1).empty());
    Serve(2);
    EXPECT_EQ(D(1, 50, 1), std::vector<std::int32_t>{7});
}

TEST_F(MonitorTick, ListsTakeTurnsAndEndTheirPasses)
{
    MonitorD(0, 0, 1);
    ASSERT_EQ(engine->AddRequest(0, E::kReadBytes, Elem(eD), DAddr(10), 2, 0), 1);
    MonitorD(2, 20, 1);
    Serve(7);
    std::vector<std::uint16_t> order;
    for (const FakeRequest& r : Fake().Requests()) {
        order.push_back(r.address);
    }
    // Serve ticks on after the seventh answer, so more requests may have gone out; only the first
    // seven are compared.
    order.resize(7);
    EXPECT_EQ(order, (std::vector<std::uint16_t>{DAddr(0), DAddr(10), DAddr(20), DAddr(0), DAddr(10),
                                                 DAddr(20), DAddr(0)}));
    // A pass of list 0 is two requests, D0 and D10. The seven requests hold two full passes, and
    // the last D0 only begins the third.
    EXPECT_EQ(doc.repaints.load(), 2) << "each pass of list 0 asks the ladder view to repaint";
    // List 2 has ended its pass twice by now. While one refresh waits, a further pass posts no
    // second one, so a slow user interface does not pile them up.
    EXPECT_EQ(ui.Pending(), 1u) << "one refresh of the batch view waits at most";
    ui.RunPosted();
    EXPECT_EQ(doc.Calls(), std::vector<std::string>{"Refresh 2"});
    Serve(10);
    // Once the waiting refresh has run, the next pass may post a new one.
    EXPECT_EQ(ui.Pending(), 1u);
}

TEST_F(MonitorTick, APostedTaskOutlivingTheEngineDoesNothing)
{
    MonitorD(1, 0, 1);
    Serve(2);
    ASSERT_EQ(ui.Pending(), 1u);
    // The document holds a plain pointer to the engine, which must be cleared before the engine is
    // destroyed.
    doc.engine = nullptr;
    engine.reset();
    // The task is still run and counted, but it has to notice by itself that the engine is gone
    // and must not reach for it.
    EXPECT_EQ(ui.RunPosted(), 1);
    EXPECT_TRUE(doc.Calls().empty());
}

TEST_F(MonitorTick, StopAllStopsListsWhoseViewsAreGone)
{
    // Normally StopAll asks the views to stop their lists. With no view to answer, the engine has
    // to stop and empty them itself.
    doc.viewsPresent = false;
    MonitorD(1, 0, 1);
    MonitorD(2, 4, 1);
    engine->StopAll();
    EXPECT_FALSE(engine->IsListActive(1));
    EXPECT_FALSE(engine->IsListActive(2));
    EXPECT_EQ(engine->GetRequestCount(1), 0);
    EXPECT_EQ(Fake().Closes(), 1);
}

TEST_F(MonitorTick, NothingIsSentWhileNothingIsActive)
{
    // Adding a request does not start its list; SetListActive does.
    ASSERT_EQ(engine->AddRequest(1, E::kReadBytes, Elem(eD), DAddr(0), 2, 0), 1);
    EXPECT_FALSE(engine->OnTick()) << "no work: the timer may sleep";
    Ticks(5);
    EXPECT_EQ(Fake().RequestCount(), 0u);
    engine->SetListActive(1, true);
    // The request goes out in this very tick, and the return value says that there is work.
    EXPECT_TRUE(engine->OnTick());
    EXPECT_EQ(Fake().RequestCount(), 1u);
}

// --- binding ------------------------------------------------------------------

TEST_F(MonitorTest, OpenPortPassesTheSettingsAndTheWholeTimeout)
{
    EXPECT_EQ(engine->OpenPort(1000), 0) << "no library bound";
    engine->LoadLink();
    ASSERT_TRUE(engine->IsLinkLoaded());
    // 100000 does not fit in 16 bits; cut down to them it would arrive as 34464.
    EXPECT_EQ(engine->OpenPort(100000), 1);
    ASSERT_EQ(Fake().Opens().size(), 1u);
    const testsupport::FakePortOpen open = Fake().Opens()[0];
    EXPECT_EQ(open.port, 3);
    EXPECT_EQ(open.baud, 9600);
    EXPECT_EQ(open.parity, 2);
    EXPECT_EQ(open.dataBits, 7);
    EXPECT_EQ(open.stopBits, 1);
    EXPECT_EQ(Fake().Timeouts(), std::vector<std::uint32_t>{100000});

    // When opening fails, OpenPort returns 0 and leaves the time-out alone, so the earlier entry
    // stays the only one.
    Fake().SetOpenResult(0);
    EXPECT_EQ(engine->OpenPort(100000), 0);
    EXPECT_EQ(Fake().Timeouts().size(), 1u) << "no time-out for a port that did not open";
}

TEST_F(MonitorTest, ReloadBindsAndSelectsTheAddressRanges)
{
    EXPECT_EQ(engine->GetLink(), nullptr);
    // Binding the library and selecting the address ranges are both part of ReloadLink; LoadLink
    // does only the binding.
    EXPECT_EQ(engine->ReloadLink(), 1);
    EXPECT_TRUE(engine->IsLinkLoaded());
    EXPECT_EQ(Fake().PathGiven(), folder.Path() + "relate/");
    EXPECT_EQ(Fake().SeriesSelected(), std::vector<std::uint16_t>{1});
    EXPECT_EQ(engine->ReloadLink(), 1) << "already bound: nothing to do";
    EXPECT_EQ(Fake().SeriesSelected().size(), 1u);

    ASSERT_NE(engine->GetLink(), nullptr);
    // The fake keeps this result across the unloading below, which is why the last ReloadLink
    // fails as well.
    Fake().SetSelectResult(0);
    EXPECT_EQ(engine->GetLink()->InsSysSelect(1), model::InsSysSelectResult::kNoTopology);
    engine->UnloadLink();
    EXPECT_FALSE(engine->IsLinkLoaded());
    EXPECT_EQ(engine->GetLink(), nullptr);
    EXPECT_EQ(engine->ReloadLink(), 0) << "no address-range file";
}

TEST_F(MonitorTick, UnloadingStopsTheTickFromCallingTheLibrary)
{
    MonitorD(1, 0, 1);
    Serve(1);
    // The list stays active and keeps its requests. Only the missing link makes OnTick return
    // false, and unloading also closes the port.
    engine->UnloadLink();
    EXPECT_EQ(Fake().Closes(), 1);
    const std::size_t sent = Fake().RequestCount();
    EXPECT_FALSE(engine->OnTick());
    EXPECT_EQ(Fake().RequestCount(), sent);
    EXPECT_EQ(engine->ReloadLink(), 1);
    ASSERT_EQ(engine->OpenPort(app.timeout), 1);
    // Neither AddRequest nor SetListActive is called again: the list goes on by itself once the
    // link is bound and the port open.
    Serve(sent + 2);
    EXPECT_EQ(D(1, 0, 1), std::vector<std::int32_t>{0});
}

// Runs against a library folder of its own. Here the failed binding leaves the engine with no link
// at all, unlike the fixture after it.
class MonitorWithoutComToPlc : public MonitorTest {
protected:
    MonitorWithoutComToPlc() : MonitorTest("fakelink-no-comtoplc") {}
};

TEST_F(MonitorWithoutComToPlc, LinkIsNotBound)
{
    engine->LoadLink();
    EXPECT_FALSE(engine->IsLinkLoaded());
    EXPECT_EQ(engine->OpenPort(1000), 0);
    EXPECT_EQ(engine->ReloadLink(), 0);
    EXPECT_EQ(engine->GetLink(), nullptr);
}

// Here the binding succeeds and only the selection of address ranges is impossible. ReloadLink
// therefore returns 0 although the link is loaded and can open the port.
class MonitorWithoutInsSysSelect : public MonitorTest {
protected:
    MonitorWithoutInsSysSelect() : MonitorTest("fakelink-no-inssysselect") {}
};

TEST_F(MonitorWithoutInsSysSelect, LinkIsBoundButHasNoAddressRanges)
{
    EXPECT_EQ(engine->ReloadLink(), 0);
    EXPECT_TRUE(engine->IsLinkLoaded()) << "monitoring can still start";
    ASSERT_NE(engine->GetLink(), nullptr);
    EXPECT_EQ(engine->GetLink()->InsSysSelect(1), model::InsSysSelectResult::kNoTopology);
    EXPECT_EQ(engine->OpenPort(1000), 1);
}

TEST(MonitorWithoutLibrary, MissingLibraryIsNotBound)
{
    ProgramFolder empty("fakesim-no-simstep"); // a dll/ without Serlo11
    FakeDocument doc;
    FakeApp app;
    app.folder = empty.Path();
    RecordingUi ui;
    // Declared last, so the engine is destroyed before the document, application and user
    // interface it was given. kManual leaves it without a timer of its own.
    CMonitor engine(doc, app, ui, CMonitor::TickSource::kManual);
    engine.LoadLink();
    EXPECT_FALSE(engine.IsLinkLoaded());
    EXPECT_EQ(engine.ReloadLink(), 0);
}

} // namespace
} // namespace online::testing
