#include "workbench/ToolLauncher.h"

#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>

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

} // namespace
} // namespace workbench
