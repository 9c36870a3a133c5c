// The engine's wx user interface on a real event loop: a task posted from
// another thread runs on the GUI thread, and the main window is reported
// as it comes and goes.

#include "online/gui/WxMonitorUi.h"
#include "testsupport/wx/WxTestApp.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace online {
namespace {

[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new testsupport::WxTestEnvironment);

TEST(WxMonitorUi, TasksPostedFromAnotherThreadRunOnTheGuiThread)
{
    WxMonitorUi ui;
    std::atomic<bool> ran{false};
    std::thread::id ranOn;
    const std::thread::id gui = std::this_thread::get_id();
    std::thread timer([&] {
        ui.Post([&] {
            ranOn = std::this_thread::get_id();
            ran = true;
        });
    });
    timer.join();
    EXPECT_FALSE(ran.load()) << "nothing runs before the event loop";
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!ran && std::chrono::steady_clock::now() < end) {
        wxTheApp->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(ran.load());
    EXPECT_EQ(ranOn, gui);
}

TEST(WxMonitorUi, ReportsTheMainWindow)
{
    WxMonitorUi ui;
    EXPECT_FALSE(ui.HasMainWindow());
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Ladix");
    ui.SetMainWindow(frame);
    EXPECT_TRUE(ui.HasMainWindow());
    ui.SetMainWindow(nullptr);
    frame->Destroy();
    EXPECT_FALSE(ui.HasMainWindow());
}

} // namespace
} // namespace online
