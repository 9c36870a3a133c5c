// A tool chosen while it runs is not started again: its window comes to the
// front. Ladix runs under a window manager (openbox) with every built
// program file, so the register-curve program starts from its TOOLS folder;
// which window is active is read from the window manager's own property.

#include "workbench/CommandTable.h"
#include "workbench/gui/X11WindowActivator.h"
#include "workbench/gui/tests/LadixGuiHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace workbench::gui {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What a command prints on its standard output.
std::string Output(const std::string& command)
{
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, n);
        ::pclose(pipe);
    }
    return text;
}

// The numbers of an xprop line ("... = 1, 2" or "... # 0x400007, 0x600003").
std::vector<unsigned long> Numbers(const std::string& line)
{
    std::vector<unsigned long> numbers;
    std::size_t at = line.find_first_of("=#");
    while (at != std::string::npos && at < line.size()) {
        at = line.find_first_of("0123456789", at);
        if (at == std::string::npos)
            break;
        std::size_t used = 0;
        numbers.push_back(std::stoul(line.substr(at), &used, 0));
        at += used;
    }
    return numbers;
}

unsigned long ActiveWindow()
{
    const std::vector<unsigned long> n = Numbers(Output("xprop -root _NET_ACTIVE_WINDOW"));
    return n.empty() ? 0 : n[0];
}

// The managed windows of a process.
std::vector<unsigned long> WindowsOf(pid_t pid)
{
    std::vector<unsigned long> found;
    for (const unsigned long w : Numbers(Output("xprop -root _NET_CLIENT_LIST"))) {
        const std::vector<unsigned long> owner =
            Numbers(Output("xprop -id " + std::to_string(w) + " _NET_WM_PID"));
        if (owner.size() == 1 && owner[0] == static_cast<unsigned long>(pid))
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

class ToolLaunchGui : public guitest::LadixGuiTest {
protected:
    static void SetUpTestSuite()
    {
        windowManager_ = new guitest::WindowManager;
        ASSERT_TRUE(windowManager_->Started()) << "openbox (.ci/packages.txt) is needed by this test";
        StartLadix({}, guitest::ProgramFiles::kAll);
    }
    static void TearDownTestSuite()
    {
        EndLadix();
        delete windowManager_;
        windowManager_ = nullptr;
    }

    static inline guitest::WindowManager* windowManager_ = nullptr;
};

TEST_F(ToolLaunchGui, ChoosingTheCurveToolTwiceStartsItOnceAndBringsItsWindowToTheFront)
{
    ASSERT_TRUE(PumpUntil([] { return !WindowsOf(::getpid()).empty(); }));
    Command(cmd::kGrafel);
    std::vector<pid_t> grafel;
    ASSERT_TRUE(PumpUntil(
        [&] {
            grafel = ChildrenRunning("Grafel");
            return grafel.size() == 1 && !WindowsOf(grafel[0]).empty();
        },
        30000ms));
    const unsigned long tool = WindowsOf(grafel[0]).front();

    // Ladix's own window in front of the tool.
    const std::vector<unsigned long> own = WindowsOf(::getpid());
    ASSERT_TRUE(X11WindowActivator::Activate(::getpid()));
    ASSERT_TRUE(PumpUntil([&] { return ActiveWindow() == own.front(); }, 10000ms)) << ActiveWindow();

    Command(cmd::kGrafel);
    EXPECT_TRUE(PumpUntil([&] { return ActiveWindow() == tool; }, 10000ms)) << ActiveWindow();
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
