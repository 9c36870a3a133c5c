// Running the project on the simulator: binding it (all 18 exports), the
// program records and data path it is given, requests through its own
// entry points while the document simulates, the lines it cannot run, and
// Disconnect ending the simulation.

#include "online/tests/MonitorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace online::testing {
namespace {

using namespace model::testdb;
using E = model::MonitorEngine;
using Bytes = std::vector<std::uint8_t>;

// Adds a control of the fake simulator and a two-line program, so that LoadSimulator has something
// to encode.
class MonitorSimulator : public MonitorTest {
protected:
    void SetUp() override
    {
        // Comes first because it creates the engine and the link control that the tests here also
        // use.
        MonitorTest::SetUp();
        sim = std::make_unique<FakeControl>(folder.Path() + "dll/Qentor1.so");
        ASSERT_TRUE(*sim);
        (*sim)->Reset();
        doc.AddLine("LD X0");
        doc.AddLine("OUT Y1");
    }
    testsupport::FakeDeviceControl& Sim() { return *sim->operator->(); }

    // This second handle keeps the fake loaded after the engine lets go of its own, so a test can
    // still ask Closed() after Disconnect.
    std::unique_ptr<FakeControl> sim;
};

// LoadSimulator has the document encode its program, which leaves the whole image in doc.image.
// That buffer is the reference here: the simulator must receive the same bytes without the head.
TEST_F(MonitorSimulator, TakesTheEncodedProgramAndItsDataPath)
{
    ASSERT_EQ(engine->LoadSimulator(), model::SimulatorResult::kLoaded);
    EXPECT_TRUE(engine->IsSimulatorLoaded());
    EXPECT_EQ(Sim().DataPath(), folder.Path() + "relate/PLC10.sd");
    const Bytes records = Sim().Records();
    ASSERT_EQ(doc.image.size(), model::CUserPro::kImageSize);
    ASSERT_EQ(records.size(), model::CUserPro::kImageSize - model::CUserPro::kHeaderSize);
    EXPECT_TRUE(std::equal(records.begin(), records.end(), doc.image.begin() + model::CUserPro::kHeaderSize))
        << "the records after the 32-byte head";
}

TEST_F(MonitorSimulator, RequestsGoToTheSimulatorWhileTheDocumentSimulates)
{
    // The link is bound and open as well, so its request count of 0 further down shows a choice of
    // route and not a missing port.
    BindAndOpen();
    ASSERT_EQ(engine->LoadSimulator(), model::SimulatorResult::kLoaded);
    doc.SetSimulating(true);
    // D registers start at 0x1000 with two bytes each, so 0x1004 is D2. Requests name the address,
    // while GetValues below takes the register number 2.
    Sim().SetBytes(0x1004, Bytes{0x2A, 0x00});
    ASSERT_EQ(engine->AddRequest(0, E::kReadBytes, Elem(eD), 0x1004, 2, 0), 1);
    engine->SetListActive(0, true);
    for (int i = 0; i < 10; ++i) {
        engine->OnTick();
    }
    std::vector<std::int32_t> d2(1, -1);
    EXPECT_EQ(engine->GetValues(0, Elem(eD), 2, d2), 1);
    EXPECT_EQ(d2[0], 0x2A);
    EXPECT_GE(Sim().RequestCount(), 1u);
    EXPECT_EQ(Fake().RequestCount(), 0u) << "the link is not used";

    Sim().SetUnsupportedLines({1, 7});
    EXPECT_EQ(engine->GetSimUnsupportedLines(), (std::vector<std::uint16_t>{1, 7}));

    engine->Disconnect();
    EXPECT_FALSE(doc.IsSimulating());
    EXPECT_FALSE(engine->IsSimulatorLoaded());
    EXPECT_TRUE(Sim().Closed()) << "SimClose before the library is freed";
    // The whole call log is compared, so Disconnect must update the command states exactly once
    // and make no other logged call.
    EXPECT_EQ(doc.Calls(), std::vector<std::string>{"UpdateCommandStates"});
    EXPECT_EQ(Fake().Closes(), 1);
    // The lines set above are gone once the simulator is unloaded; the answer is then an empty
    // list.
    EXPECT_TRUE(engine->GetSimUnsupportedLines().empty());
}

TEST_F(MonitorSimulator, DeviceDataIsSavedAtomicallyAndLoadedBack)
{
    ASSERT_EQ(engine->LoadSimulator(), model::SimulatorResult::kLoaded);
    Sim().SetBytes(0x1000, Bytes{1, 2, 3});
    engine->Simulator().SimSaveRes();
    // Overwriting the saved bytes makes sure that the 1, 2, 3 found afterwards come from the load
    // and not from memory left untouched.
    Sim().SetBytes(0x1000, Bytes{9, 9, 9});
    engine->Simulator().SimLoadRes();
    EXPECT_EQ(Sim().GetBytes(0x1000, 3), (Bytes{1, 2, 3}));
    engine->Simulator().SimPlcRun();
    EXPECT_EQ(engine->Simulator().SimGetPlcRunSta(), 1);
}

// When EncodeProgram fails, the document clears its image and returns an empty span. LoadSimulator
// must report that as kNotEncoded and hand over no records.
TEST_F(MonitorSimulator, AProgramThatCannotBeEncodedIsNotHandedOver)
{
    ASSERT_TRUE(doc.program.SetCapacity(2000));
    for (int i = 0; i < 2000; ++i) {
        doc.AddLine("LD X0");
    }
    EXPECT_EQ(engine->LoadSimulator(), model::SimulatorResult::kNotEncoded);
    EXPECT_FALSE(engine->IsSimulatorLoaded());
    EXPECT_TRUE(Sim().Records().empty());
}

// Builds its own objects because the fixture's engine is ticked by hand. The engine is declared
// last among them and so is destroyed first, while the document, application and user interface it
// was given still exist.
TEST(MonitorSimulatorTimer, TheTimerThreadWorksTheSimulatorUntilDisconnect)
{
    ProgramFolder folder;
    FakeControl link(folder.Path() + "dll/Serlo11.so");
    FakeControl sim(folder.Path() + "dll/Qentor1.so");
    ASSERT_TRUE(link && sim);
    link->Reset();
    sim->Reset();
    sim->SetBytes(0x1000, Bytes{0x11, 0x22});
    FakeDocument doc;
    doc.AddLine("LD X0");
    FakeApp app;
    app.folder = folder.Path();
    RecordingUi ui;
    CMonitor engine(doc, app, ui);
    doc.engine = &engine;
    ASSERT_EQ(engine.ReloadLink(), 1);
    ASSERT_EQ(engine.OpenPort(1000), 1);
    ASSERT_EQ(engine.LoadSimulator(), model::SimulatorResult::kLoaded);
    // Set before the list becomes active, so that no tick can send the read to the link, whose
    // request count must still be 0 at the end.
    doc.SetSimulating(true);
    ASSERT_EQ(engine.AddRequest(0, E::kReadBytes, doc.Elem(eD), 0x1000, 2, 0), 1);
    engine.SetListActive(0, true);
    std::vector<std::int32_t> d0(1, -1);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // GetValues answers 0 until the timer thread has brought the value in. If five seconds pass
    // first, d0 keeps its -1 and the next check fails instead of the test hanging.
    while (engine.GetValues(0, doc.Elem(eD), 0, d0) == 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The low byte comes first: 0x11, 0x22 reads as 0x2211.
    EXPECT_EQ(d0[0], 0x2211);
    EXPECT_EQ(sim->Records().size(), model::CUserPro::kImageSize - model::CUserPro::kHeaderSize);
    EXPECT_TRUE(std::equal(doc.image.begin() + model::CUserPro::kHeaderSize, doc.image.end(),
                           sim->Records().begin()));
    engine.StopAll();
    EXPECT_FALSE(doc.IsSimulating());
    EXPECT_TRUE(sim->Closed());
    EXPECT_EQ(link->RequestCount(), 0u);
    // StopList does nothing without an engine, so a stop request arriving while the engine is
    // destroyed cannot reach it.
    doc.engine = nullptr;
}

class MonitorSimulatorLacking : public MonitorTest {
protected:
    MonitorSimulatorLacking() : MonitorTest("fakesim-no-simstep") {}
    // Replaces the fixture's SetUp without calling it, so no link control is opened and doc.engine
    // stays null. The inherited TearDown copes with both.
    void SetUp() override
    {
        engine = std::make_unique<CMonitor>(doc, app, ui, CMonitor::TickSource::kManual);
    }
};

TEST_F(MonitorSimulatorLacking, ALibraryWithoutAnExportIsNotBound)
{
    EXPECT_EQ(engine->LoadSimulator(), model::SimulatorResult::kMissing);
    EXPECT_FALSE(engine->IsSimulatorLoaded());
    // A refused library must leave no entry point behind that a caller could still use, so the
    // pointer is checked besides the loaded flag.
    EXPECT_EQ(engine->Simulator().SimComToPlc, nullptr);
}

// A simulator library that is not there gives the same kMissing as one lacking an export.
TEST(MonitorSimulatorMissing, NoLibraryIsNotBound)
{
    ProgramFolder folder("fakelink-no-comtoplc"); // no Qentor1
    FakeDocument doc;
    FakeApp app;
    app.folder = folder.Path();
    RecordingUi ui;
    CMonitor engine(doc, app, ui, CMonitor::TickSource::kManual);
    EXPECT_EQ(engine.LoadSimulator(), model::SimulatorResult::kMissing);
}

} // namespace
} // namespace online::testing
