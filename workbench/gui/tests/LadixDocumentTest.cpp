// The framework document of a project going while its monitor engine ticks,
// over the model's fakes and the fake link library, without a window: the
// engine's ticks come from a source the test fires, and the fake link holds
// a tick inside its status read while the project goes.

#include "workbench/gui/LadixDocument.h"

#include "model/tests/LadixDocFakes.h"
#include "online/Monitor.h"
#include "online/tests/FakeMonitorTicks.h"
#include "online/tests/MonitorFixture.h"
#include "platform/ProgramFolder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace workbench::gui {
namespace {

using namespace std::chrono_literals;
using online::testing::FakeMonitorTicks;
using E = model::MonitorEngine;

class LadixDocumentTicks : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetProgramFolder(LADIX_PROGRAM_DIR);
        app.logPath = logFolder.File("Ladix.LOG");
        monitorApp.folder = folder.Path();
        ASSERT_TRUE(link);
        link->Reset();
        link->SetBusyPolls(0); // a request's final status shows at the next read
    }
    void TearDown() override { platform::SetProgramFolder({}); }

    std::shared_ptr<model::CallLog> log = std::make_shared<model::CallLog>();
    testsupport::TempFolder logFolder;
    model::FakeDocApp app;
    model::FakeDocUi ui{log};
    model::FakeTools tools{log};
    online::testing::ProgramFolder folder; // dll/ holds the fake link of series 1
    online::testing::FakeApp monitorApp;
    online::testing::RecordingUi monitorUi;
    online::testing::FakeControl link{folder.Path() + "dll/Serlo11.so"};
    std::shared_ptr<FakeMonitorTicks::Control> ticks = std::make_shared<FakeMonitorTicks::Control>();
};

// A tick that is inside the link's status read when the project frame goes
// runs to its end on a whole project (the end of the ladder's pass it takes
// reaches the project), and no tick begins once the project has begun to go.
TEST_F(LadixDocumentTicks, ATickInFlightWhenTheProjectGoesEndsOnAWholeProject)
{
    auto document = std::make_unique<LadixDocument>(app, ui, tools, monitorApp, monitorUi,
                                                    std::make_unique<FakeMonitorTicks>(ticks));
    model::CLadixDoc& doc = document->Doc();
    ASSERT_EQ(doc.NewProject(1, 10), model::CLadixDoc::NewResult::kCreated);
    auto& engine = dynamic_cast<online::CMonitor&>(doc.GetMonitor());
    ASSERT_TRUE(engine.IsLinkLoaded());
    ASSERT_EQ(engine.OpenPort(1000), 1);
    // The ladder reads one word: every answer ends a pass.
    ASSERT_EQ(engine.AddRequest(E::kLadderList, E::kReadBytes, 0, 0x1000, 2, 0), 1);
    engine.SetListActive(E::kLadderList, true);
    ASSERT_TRUE(ticks->Fire()); // sends the read
    ASSERT_TRUE(ticks->Fire()); // takes the answer, ends the pass, sends again
    ASSERT_TRUE(doc.TakeLadderRepaintPending());
    ASSERT_EQ(link->RequestCount(), 2u);

    link->HoldStatus();
    std::atomic<bool> heldTickRan{false};
    std::thread timerThread([&] { heldTickRan = ticks->Fire(); });
    ASSERT_TRUE(link->WaitStatusHeld(10s));
    // The status read goes on once the project has begun to go: once its
    // ticks are asked to stop, or else once its link is being unbound.
    std::atomic<bool> releasedByStop{false};
    std::thread release([&] {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!ticks->StopAsked() && engine.IsLinkLoaded() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        releasedByStop = ticks->StopAsked();
        link->ReleaseStatus();
    });
    document.reset();
    timerThread.join();
    release.join();

    EXPECT_TRUE(releasedByStop) << "the ticks stop before anything of the project goes";
    EXPECT_TRUE(heldTickRan);
    EXPECT_EQ(link->RequestCount(), 3u) << "the held tick sent the next read";
    EXPECT_FALSE(ticks->Fire()) << "no tick once the project has gone";
}

} // namespace
} // namespace workbench::gui
