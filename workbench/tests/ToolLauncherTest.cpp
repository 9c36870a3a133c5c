#include "workbench/ToolLauncher.h"

#include "testsupport/ScopedEnv.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace workbench {
using testsupport::TempFolder;

namespace {

// A tool that runs until it is ended and records its arguments.
std::string MakeTool(const TempFolder& folder, const std::string& name)
{
    folder.Write(name, "#!/bin/sh\necho \"$@\" > \"$0.args\"\nexec sleep 30\n");
    ::chmod(folder.File(name).c_str(), 0755);
    return folder.File(name);
}

TEST(ToolLauncherTest, StartsOnceAndKnowsItsChildIsRunning)
{
    TempFolder folder;
    const std::string tool = MakeTool(folder, "Grafel");
    ToolLauncher launcher({tool}, tool);
    EXPECT_EQ(launcher.Launch(), ToolLauncher::LaunchResult::kStarted);
    const pid_t first = launcher.GetPid();
    EXPECT_EQ(launcher.Launch(), ToolLauncher::LaunchResult::kAlreadyRunning);
    EXPECT_EQ(launcher.GetPid(), first);
    launcher.Terminate();
    EXPECT_FALSE(launcher.IsRunning());
    // The child was reaped: it is no longer ours to wait for.
    EXPECT_EQ(::waitpid(first, nullptr, WNOHANG), -1);
}

TEST(ToolLauncherTest, ArgumentsAreNeverReadByAShell)
{
    TempFolder folder;
    const std::string tool = MakeTool(folder, "tool");
    const std::string odd = "a b; touch " + folder.File("pwned") + " $(id)";
    ToolLauncher launcher({tool, odd}, tool);
    ASSERT_EQ(launcher.Launch(), ToolLauncher::LaunchResult::kStarted);
    for (int i = 0; i < 200 && folder.Read("tool.args").empty(); ++i)
        ::usleep(10000);
    launcher.Terminate();
    EXPECT_EQ(folder.Read("tool.args"), odd + "\n");
    EXPECT_EQ(folder.Read("pwned"), "");
}

TEST(ToolLauncherTest, StartsAgainAfterTheToolEnded)
{
    TempFolder folder;
    const std::string tool = MakeTool(folder, "Tracor");
    ToolLauncher launcher({tool}, tool);
    ASSERT_EQ(launcher.Launch(), ToolLauncher::LaunchResult::kStarted);
    ::kill(launcher.GetPid(), SIGKILL);
    for (int i = 0; i < 200 && launcher.IsRunning(); ++i)
        ::usleep(10000);
    EXPECT_FALSE(launcher.IsRunning());
    EXPECT_EQ(launcher.Launch(), ToolLauncher::LaunchResult::kStarted);
    launcher.Terminate();
}

TEST(ToolLauncherTest, AMissingProgramOrFileIsReported)
{
    TempFolder folder;
    ToolLauncher missing({folder.File("Datvor")}, folder.File("Datvor"));
    EXPECT_EQ(missing.Launch(), ToolLauncher::LaunchResult::kMissing);
    ToolLauncher viewer({"xdg-open", folder.File("Ladix.chm")}, folder.File("Ladix.chm"));
    EXPECT_EQ(viewer.Launch(), ToolLauncher::LaunchResult::kMissing);
    // Terminating a launcher that never started does nothing.
    missing.Terminate();
    EXPECT_FALSE(missing.IsRunning());
}

TEST(ToolLauncherTest, AToolThatIgnoresTheEndSignalIsKilled)
{
    TempFolder folder;
    folder.Write("stubborn", "#!/bin/sh\ntrap '' TERM\nwhile :; do sleep 1; done\n");
    ::chmod(folder.File("stubborn").c_str(), 0755);
    ToolLauncher launcher({folder.File("stubborn")}, folder.File("stubborn"));
    ASSERT_EQ(launcher.Launch(), ToolLauncher::LaunchResult::kStarted);
    ::usleep(100000); // let the shell set its trap
    launcher.Terminate();
    EXPECT_FALSE(launcher.IsRunning());
}

// The state letter in an opened /proc/<pid>/stat ('Z' for a defunct
// process), 0 when the process is gone. A process reaped after its stat file
// was opened makes the read fail (ESRCH): that is "gone" too, not an error.
char StateIn(int statFile)
{
    std::string text;
    char block[512];
    ssize_t got = 0;
    while ((got = ::read(statFile, block, sizeof block)) > 0)
        text.append(block, static_cast<std::size_t>(got));
    if (got < 0)
        return '\0';
    const auto close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() ? '\0' : text[close + 2];
}

// The state letter of the process, 0 when there is no such process.
char ProcessState(pid_t pid)
{
    const int statFile = ::open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (statFile < 0)
        return '\0';
    const char state = StateIn(statFile);
    ::close(statFile);
    return state;
}

// The launcher may reap the tool between the poll's open and its read; the
// poll then sees the tool gone. Here the reaping is put exactly there.
TEST(ToolLauncherTest, AToolReapedBetweenTheOpenAndTheReadOfItsStateIsGone)
{
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
        ::_exit(0);
    const int statFile = ::open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(statFile, 0);
    ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);
    EXPECT_EQ(StateIn(statFile), '\0');
    ::close(statFile);
}

// A tool that the user closes is reaped when it exits, not when the next
// tool is started: nothing asks the launcher in between.
TEST(ToolLauncherTest, AToolThatExitsIsReapedWithoutBeingAsked)
{
    TempFolder folder;
    folder.Write("quick", "#!/bin/sh\nexit 3\n");
    ::chmod(folder.File("quick").c_str(), 0755);
    ToolLauncher launcher({folder.File("quick")}, folder.File("quick"));
    ASSERT_EQ(launcher.Launch(), ToolLauncher::LaunchResult::kStarted);
    const pid_t pid = launcher.GetPid();
    char state = ProcessState(pid);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (state != '\0' && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        state = ProcessState(pid);
    }
    EXPECT_EQ(state, '\0') << "the ended tool is still there in state " << state;
    errno = 0;
    EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    EXPECT_FALSE(launcher.IsRunning());
}

// Makes a folder the current one for one test.
class InFolder {
public:
    explicit InFolder(const std::string& folder) : old_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(old_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path old_;
};

// A program planted in the current folder is never started: not as a tool
// given by a relative path, not as a viewer found through a relative or empty
// PATH entry.
TEST(ToolLauncherTest, NothingIsStartedFromTheCurrentFolder)
{
    TempFolder here;
    TempFolder elsewhere;
    const std::string planted = "#!/bin/sh\n/bin/touch " + here.File("started") + "\n";
    std::filesystem::create_directory(here.File("TOOLS"));
    for (const std::string name : {"TOOLS/Grafel", "viewer"}) {
        here.Write(name, planted);
        ::chmod(here.File(name).c_str(), 0755);
    }
    here.Write("Ladix.chm", "help");
    InFolder cwd(here.Path());

    ToolLauncher tool({"TOOLS/Grafel"}, "TOOLS/Grafel");
    EXPECT_EQ(tool.Launch(), ToolLauncher::LaunchResult::kRefused);
    for (const char* path : {".", "", ":TOOLS", "TOOLS:."}) {
        testsupport::ScopedEnv searchPath("PATH", path);
        ToolLauncher viewer({"viewer", here.File("Ladix.chm")}, here.File("Ladix.chm"));
        EXPECT_EQ(viewer.Launch(), ToolLauncher::LaunchResult::kMissing) << "PATH=" << path;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(here.Read("started"), "");
    EXPECT_FALSE(std::filesystem::exists(here.File("started")));

    // The same viewer in an absolute PATH folder is found and started.
    elsewhere.Write("viewer", "#!/bin/sh\n/bin/touch " + elsewhere.File("started") + "\n");
    ::chmod(elsewhere.File("viewer").c_str(), 0755);
    EXPECT_EQ(ToolLauncher::FindInPath("viewer", (".::TOOLS:" + elsewhere.Path()).c_str()),
              elsewhere.File("viewer"));
    testsupport::ScopedEnv searchPath("PATH", ".:" + elsewhere.Path() + "/");
    ToolLauncher viewer({"viewer", here.File("Ladix.chm")}, here.File("Ladix.chm"));
    ASSERT_EQ(viewer.Launch(), ToolLauncher::LaunchResult::kStarted);
    for (int i = 0; i < 500 && !std::filesystem::exists(elsewhere.File("started")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(elsewhere.File("started")));
    EXPECT_FALSE(std::filesystem::exists(here.File("started")));
}

} // namespace
} // namespace workbench
