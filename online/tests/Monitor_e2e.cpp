// The engine on its own 1 ms timer, bound to the built Serlo11 of the program
// folder and the shipped database, monitoring the controller emulator over a
// pseudo-terminal: registers, bits, run bit and scan time follow the
// controller; forces and a 32-bit write land while a list runs; a silent
// controller, or a line that hangs up, stops everything with one message; a
// bad checksum keeps the old values; unbinding and binding again resumes.

#include "online/tests/MonitorFixture.h"

#include "seriallink/LinkConstants.h"
#include "testsupport/ControllerEmulator.h"
#include "testsupport/PtyHarness.h"
#include "testsupport/TestTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace online::testing {
namespace {

using namespace std::chrono_literals;
using E = model::MonitorEngine;
using testsupport::EmulatorSpace;
using Bytes = std::vector<std::uint8_t>;
using Values = std::vector<std::int32_t>;

constexpr std::uint8_t kPort = 9;
const std::string kCommTimeout = "\xcd\xa8\xd0\xc5\xb3\xac\xca\xb1\xa1\xa3"; // 通信超时。

// Shipped series 1: D from 0x1000 (controller 0x4000), Y bits from byte
// 0x0040 (controller byte 0x0180), SM from byte 0x0280 (controller 0x01C0,
// whose bit 0 is the run state), SD from 0x5000 (controller 0x0E00).
constexpr std::uint16_t kD = 0x1000;
constexpr std::uint16_t kYBits = 0x0040 * 8;

class MonitorE2e : public ::testing::Test {
protected:
    MonitorE2e() : doc(1, 10)
    {
        app.folder = std::string(LADIX_PROGRAM_DIR) + "/";
        app.port = {kPort, 115200, 2, 7, 1};
        app.timeout = 1000;
    }

    void SetUp() override
    {
        pty.MapAsCom(kPort);
        ASSERT_TRUE(plc.Start(pty));
        engine = std::make_unique<CMonitor>(doc, app, ui);
        doc.engine = engine.get();
        ASSERT_EQ(engine->ReloadLink(), 1);
        ASSERT_EQ(engine->OpenPort(app.timeout), 1);
        d = Elem("D");
        y = Elem("Y");
    }

    void TearDown() override
    {
        if (engine) {
            engine->StopAll();
            ui.RunPosted();
            doc.engine = nullptr;
            engine.reset();
        }
        plc.Stop();
    }

    std::uint16_t Elem(const char* name) const
    {
        for (std::uint16_t i = 0; i < doc.sys.GetElemCount(); ++i) {
            if (doc.sys.GetElemName(i) == name) {
                return i;
            }
        }
        return kNone;
    }

    // D0..D3, Y0..Y7 and the run-state requests in list 1.
    void StartList1()
    {
        ASSERT_EQ(engine->AddRequest(1, E::kReadBytes, d, kD, 8, 0), 1);
        ASSERT_EQ(engine->AddRequest(1, E::kReadBits, y, kYBits, 1, 0), 1);
        engine->AddRunStateRequests(1);
        engine->SetListActive(1, true);
    }

    Values Read(std::uint16_t elem, std::uint16_t number, std::size_t count)
    {
        Values out(count, -1);
        return engine->GetValues(1, elem, number, out) == 1 ? out : Values{};
    }

    // Runs the posted tasks as the user-interface thread does until the
    // condition holds (bounded).
    template <class Condition>
    bool WaitFor(Condition condition, std::chrono::milliseconds limit = 5s)
    {
        return testsupport::TestTime::WaitUntil(
            [&] {
                ui.RunPosted();
                return condition();
            },
            limit);
    }

    testsupport::PtyHarness pty;
    testsupport::ControllerEmulator plc;
    FakeDocument doc;
    FakeApp app;
    RecordingUi ui;
    std::unique_ptr<CMonitor> engine;
    std::uint16_t d = 0;
    std::uint16_t y = 0;
};

TEST_F(MonitorE2e, RegistersBitsRunBitAndScanTimeFollowTheController)
{
    plc.SetWord(EmulatorSpace::Data, 0x4000, 0x1234);
    plc.SetWord(EmulatorSpace::Data, 0x4006, 0xBEEF);
    plc.SetBit(0x0C00 + 2, true); // Y2
    plc.SetRunning(true);
    plc.SetWord(EmulatorSpace::Data, 0x0E14, 25); // SD10: 2.5 ms
    StartList1();
    const std::uint16_t sm = Elem("SM");
    const std::uint16_t sd = Elem("SD");
    EXPECT_TRUE(WaitFor([&] {
        return Read(d, 0, 4) == Values{0x1234, 0, 0, 0xBEEF} && Read(y, 0, 4) == Values{0, 0, 1, 0} &&
               Read(sm, 0, 1) == Values{1} && Read(sd, 10, 1) == Values{25};
    })) << "values did not follow";

    plc.SetWord(EmulatorSpace::Data, 0x4002, 7);
    plc.SetBit(0x0C00 + 2, false);
    plc.SetRunning(false);
    EXPECT_TRUE(WaitFor([&] {
        return Read(d, 1, 1) == Values{7} && Read(y, 2, 1) == Values{0} && Read(sm, 0, 1) == Values{0};
    }));
    EXPECT_TRUE(WaitFor([&] { return !doc.Calls().empty(); })) << "each pass of list 1 refreshes its view";
}

TEST_F(MonitorE2e, ForcesAndA32BitWriteLandWhileAListRuns)
{
    StartList1();
    ASSERT_TRUE(WaitFor([&] { return !Read(d, 0, 1).empty(); }));

    ASSERT_EQ(engine->AddRequest(3, E::kForceOn, y, kYBits + 5, 1, 0), 1);
    ASSERT_TRUE(WaitFor([&] { return engine->GetValueChangeState() == SlotState::kDone; }));
    EXPECT_TRUE(plc.GetBit(0x0C05));
    engine->EndValueChange();

    ASSERT_EQ(
        engine->AddRequest(3, E::kWriteBytes, d, static_cast<std::uint16_t>(kD + 2 * 100), 4, 0x12345678), 1);
    ASSERT_TRUE(WaitFor([&] { return engine->GetValueChangeState() == SlotState::kDone; }));
    engine->EndValueChange();
    EXPECT_EQ(plc.GetWord(EmulatorSpace::Data, 0x4000 + 200), 0x5678);
    EXPECT_EQ(plc.GetWord(EmulatorSpace::Data, 0x4000 + 202), 0x1234);

    ASSERT_EQ(engine->AddRequest(3, E::kForceOff, y, kYBits + 5, 1, 0), 1);
    ASSERT_TRUE(WaitFor([&] { return engine->GetValueChangeState() == SlotState::kDone; }));
    engine->EndValueChange();
    EXPECT_FALSE(plc.GetBit(0x0C05));

    // The list went on: a new value still arrives.
    plc.SetWord(EmulatorSpace::Data, 0x4000, 99);
    EXPECT_TRUE(WaitFor([&] { return Read(d, 0, 1) == Values{99} && Read(y, 5, 1) == Values{0}; }));
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(MonitorE2e, SilenceStopsEverythingWithOneMessage)
{
    ASSERT_EQ(engine->OpenPort(200), 1);
    StartList1();
    ASSERT_TRUE(WaitFor([&] { return !Read(d, 0, 1).empty(); }));
    ASSERT_TRUE(pty.SlaveHeld());
    testsupport::EmulatorFaults faults;
    faults.silent = true;
    plc.SetFaults(faults);
    // A slow line from here on: a frame sent before the port closed reaches
    // the controller only after the close.
    plc.SetPacing(300);
    ASSERT_TRUE(WaitFor([&] { return !ui.Messages().empty(); }));
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{kCommTimeout});
    EXPECT_FALSE(engine->IsListActive(1));
    EXPECT_FALSE(pty.SlaveHeld()) << "the port is closed";
    // Once the controller has taken the line up to here, it has counted
    // every frame sent before the close.
    ASSERT_TRUE(plc.TakeTheLineUpToHere(pty, testsupport::TestTime::Scaled(10s)));
    const std::size_t frames = plc.FramesReceived();
    std::this_thread::sleep_for(300ms);
    ui.RunPosted();
    EXPECT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(plc.FramesReceived(), frames) << "nothing more is sent";
}

// The controller's end of the line goes dead while a list runs (its cable
// pulled): every write fails from then on. The link library keeps the
// port's failure reports to itself; the monitor stops everything and tells
// the user once, so no second message can follow.
TEST_F(MonitorE2e, LineThatHangsUpStopsEverythingWithOneMessage)
{
    plc.Stop();
    plc.HangUpAt(plc.FramesReceived() + 5, [this] { pty.HangUp(); });
    ASSERT_TRUE(plc.Start(pty));
    ASSERT_EQ(engine->OpenPort(200), 1);
    StartList1();
    ASSERT_TRUE(WaitFor([&] { return !ui.Messages().empty(); }, 10s));
    ui.RunPosted();
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{kCommTimeout});
    EXPECT_FALSE(engine->IsListActive(1));
    EXPECT_EQ(plc.FramesReceived(), plc.RepliesSent() + 1) << "the frame the line died at went unanswered";
}

TEST_F(MonitorE2e, ABadChecksumKeepsTheOldValues)
{
    plc.SetWord(EmulatorSpace::Data, 0x4000, 1);
    StartList1();
    ASSERT_TRUE(WaitFor([&] { return Read(d, 0, 1) == Values{1}; }));
    testsupport::EmulatorFaults faults;
    faults.badChecksum = true;
    plc.SetFaults(faults);
    plc.SetWord(EmulatorSpace::Data, 0x4000, 2);
    const std::size_t frames = plc.FramesReceived();
    ASSERT_TRUE(plc.WaitForFrames(frames + 12, 5s));
    EXPECT_EQ(Read(d, 0, 1), Values{1});
    EXPECT_TRUE(engine->IsListActive(1));
    plc.SetFaults({});
    EXPECT_TRUE(WaitFor([&] { return Read(d, 0, 1) == Values{2}; }));
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(MonitorE2e, UnloadThenReloadResumes)
{
    plc.SetWord(EmulatorSpace::Data, 0x4000, 5);
    StartList1();
    ASSERT_TRUE(WaitFor([&] { return Read(d, 0, 1) == Values{5}; }));
    engine->StopAll();
    engine->UnloadLink();
    EXPECT_FALSE(engine->IsLinkLoaded());
    EXPECT_FALSE(pty.SlaveHeld());

    ASSERT_EQ(engine->ReloadLink(), 1);
    ASSERT_EQ(engine->OpenPort(app.timeout), 1);
    plc.SetWord(EmulatorSpace::Data, 0x4000, 6);
    StartList1();
    EXPECT_TRUE(WaitFor([&] { return Read(d, 0, 1) == Values{6}; }));
}

} // namespace
} // namespace online::testing
