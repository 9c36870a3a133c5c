// A tool chosen while it runs is not started again: its window comes to the
// front. Ladix runs under a window manager (openbox) with every built
// program file, so the register-curve program starts from its TOOLS folder;
// which window is active is read from the window manager's own property.

#include "testsupport/wx/WindowManager.h"
#include "workbench/CommandTable.h"
#include "workbench/gui/LadixApp.h"
#include "workbench/gui/X11WindowActivator.h"
#include "workbench/gui/X11Windows.h"
#include "workbench/gui/tests/LadixGuiHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <wx/utils.h>

#include <X11/Xlib.h>

namespace workbench::gui {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

unsigned long ActiveWindow()
{
    return X11Windows().Active();
}

// The managed windows of a process.
std::vector<unsigned long> WindowsOf(pid_t pid)
{
    const X11Windows windows;
    std::vector<unsigned long> found;
    for (const unsigned long w : windows.Managed()) {
        if (windows.ProcessOf(w) == pid)
            found.push_back(w);
    }
    return found;
}

// The processes this test program started that run the given program.
std::vector<pid_t> ChildrenRunning(const std::string& name)
{
    std::vector<pid_t> children;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string id = entry.path().filename().string();
        if (id.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string pid;
        std::string comm;
        std::string state;
        long parent = 0;
        if (stat >> pid >> comm >> state >> parent && parent == ::getpid() && comm == "(" + name + ")" &&
            state != "Z")
            children.push_back(static_cast<pid_t>(std::stol(pid)));
    }
    return children;
}

// Waits until done() holds while Ladix's own events wait, as they do while
// its main window is busy; false when the limit ran out.
bool HoldUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 30000ms)
{
    const auto end = std::chrono::steady_clock::now() + testsupport::WxTestApp::Limit(limit);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

class ToolLaunchGui : public guitest::LadixGuiTest {
protected:
    // Ladix itself starts in the test, which acts right after its start.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(testsupport::WindowManager::StartForSuite()) << testsupport::WindowManager::kNeeded;
    }
    static void TearDownTestSuite()
    {
        EndLadix();
        testsupport::WindowManager::EndForSuite();
    }

    // Chooses a menu command without letting Ladix's events run after it.
    static void ChooseWhileBusy(int id)
    {
        wxCommandEvent event(wxEVT_MENU, CMainFrame::WxIdOf(id));
        event.SetEventObject(Frame());
        Frame()->GetEventHandler()->ProcessEvent(event);
    }
    // Hands what Ladix has asked of the display so far (the showing of its
    // main window) to the X server, as its event loop would.
    static void FlushLadixRequests()
    {
        const wxDisplayInfo display = wxGetDisplayInfo();
        if (display.type == wxDisplayX11)
            XFlush(static_cast<Display*>(display.dpy));
    }
};

// Ladix's events wait from its start until the tool is chosen the second
// time, so the main window's own raise after the start (after the log-upload
// tool, on by default) is due when the tool's window comes to the front: the
// order a fast machine gives when the tool comes up within that moment. The
// raise must not cover the tool the user chose.
TEST_F(ToolLaunchGui, ChoosingTheCurveToolTwiceStartsItOnceAndBringsItsWindowToTheFront)
{
    std::vector<pid_t> grafel;
    unsigned long tool = 0;
    StartLadix(
        [&] {
            FlushLadixRequests();
            ChooseWhileBusy(cmd::kGrafel);
            ASSERT_TRUE(HoldUntil([&] {
                grafel = ChildrenRunning("Grafel");
                return grafel.size() == 1 && !WindowsOf(grafel[0]).empty() && !WindowsOf(::getpid()).empty();
            }));
            // Ladix's own window in front of the tool.
            const unsigned long own = WindowsOf(::getpid()).front();
            ASSERT_TRUE(X11WindowActivator::Activate(::getpid()));
            ASSERT_TRUE(HoldUntil([&] { return ActiveWindow() == own; })) << ActiveWindow();
            ASSERT_TRUE(HoldUntil([] {
                return std::chrono::steady_clock::now() >
                       started_ + std::chrono::milliseconds(CLadixApp::kRaiseAfterToolMs);
            }));
            tool = WindowsOf(grafel[0]).front();
            ChooseWhileBusy(cmd::kGrafel);
        },
        guitest::ProgramFiles::kAll);
    ASSERT_NE(tool, 0u);

    EXPECT_TRUE(PumpUntil([&] { return ActiveWindow() == tool; })) << ActiveWindow();
    EXPECT_EQ(ChildrenRunning("Grafel"), grafel);
    EXPECT_TRUE(hook_->messages.empty());
}

TEST(X11WindowActivator, NothingHappensWithoutAWindowOfTheProcessOrWithoutADisplay)
{
    EXPECT_FALSE(X11WindowActivator::Activate(0));
    EXPECT_FALSE(X11WindowActivator::Activate(1)); // init shows no window
    const std::string display = ::getenv("DISPLAY") != nullptr ? ::getenv("DISPLAY") : "";
    ::unsetenv("DISPLAY");
    EXPECT_FALSE(X11WindowActivator::Activate(::getpid()));
    if (!display.empty())
        ::setenv("DISPLAY", display.c_str(), 1);
}

} // namespace
} // namespace workbench::gui
