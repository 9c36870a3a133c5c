// The launcher the GUI tests run on (run-on-display.sh): many test programs
// started at the same moment each get a display of their own, whose server
// lets them in, so the wx library starts in every one; a command whose
// server does not come up, or does not take clients within the scaled
// limit, is not run at all; the command's exit status is the launcher's.
//
// Run with --start-wx <file>, this program is the test program the
// launcher starts: it writes the display it was given into the file and
// exits 0 when the wx library started on it.

#include "testsupport/ScopedEnv.h"
#include "testsupport/TempFolder.h"
#include "testsupport/wx/WxTestApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testsupport {
namespace {

// As many as were started at once when some of them failed to start under
// `xvfb-run -a`.
constexpr int kTogether = 16;

std::string SelfPath()
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

// Starts `args` with standard output and error into `output`; -1 when it
// could not be started.
pid_t Spawn(const std::vector<std::string>& args, const std::string& output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The exit status, or -1 when the process ended by a signal.
int ExitStatus(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST(RunOnDisplay, ProgramsStartedTogetherEachStartOnADisplayOfTheirOwn)
{
    const TempFolder folder;
    std::vector<pid_t> runs;
    for (int i = 0; i < kTogether; ++i) {
        const std::string n = std::to_string(i);
        runs.push_back(Spawn({LADIX_RUN_ON_DISPLAY, "-s", "-screen 0 1600x1000x24", SelfPath(), "--start-wx",
                              folder.File(n + ".display")},
                             folder.File(n + ".out")));
    }
    std::set<std::string> displays;
    for (int i = 0; i < kTogether; ++i) {
        const std::string n = std::to_string(i);
        ASSERT_GT(runs[static_cast<std::size_t>(i)], 0);
        EXPECT_EQ(ExitStatus(runs[static_cast<std::size_t>(i)]), 0) << "run " << n << ":\n"
                                                                    << folder.Read(n + ".out");
        displays.insert(folder.Read(n + ".display"));
    }
    EXPECT_EQ(displays.size(), static_cast<std::size_t>(kTogether));
    EXPECT_EQ(displays.count(""), 0u);
}

TEST(RunOnDisplay, TheCommandIsNotRunWhenItsServerDoesNotStart)
{
    const TempFolder folder;
    const std::string ran = folder.File("ran");
    const pid_t run =
        Spawn({LADIX_RUN_ON_DISPLAY, "-s", "-no-such-server-option", "/bin/sh", "-c", "touch \"$0\"", ran},
              folder.File("out"));
    ASSERT_GT(run, 0);
    EXPECT_EQ(ExitStatus(run), 1);
    EXPECT_FALSE(std::filesystem::exists(ran));
    EXPECT_NE(folder.Read("out").find("the X server did not start"), std::string::npos) << folder.Read("out");
}

TEST(RunOnDisplay, AServerThatNeverTakesClientsIsGivenUpAfterTheScaledLimit)
{
    using namespace std::chrono_literals;
    const TempFolder folder;
    // Found before the real server: it starts and never names its display.
    folder.Write("Xvfb", "#!/bin/sh\nexec sleep 600\n");
    ASSERT_EQ(::chmod(folder.File("Xvfb").c_str(), 0755), 0);
    const char* path = std::getenv("PATH");
    const ScopedEnv searched("PATH", folder.Path() + ":" + (path != nullptr ? path : "/usr/bin:/bin"));
    // A minute, stretched to three seconds.
    const ScopedEnv scale("LADIX_TEST_TIME_SCALE", "0.05");
    const std::string ran = folder.File("ran");
    const auto start = std::chrono::steady_clock::now();
    const pid_t run = Spawn({LADIX_RUN_ON_DISPLAY, "/bin/sh", "-c", "touch \"$0\"", ran}, folder.File("out"));
    ASSERT_GT(run, 0);
    EXPECT_EQ(ExitStatus(run), 1);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, 2s);
    EXPECT_LT(waited, 40s);
    EXPECT_FALSE(std::filesystem::exists(ran));
    EXPECT_NE(folder.Read("out").find("the X server did not start: it took no clients within 3 s"),
              std::string::npos)
        << folder.Read("out");
}

TEST(RunOnDisplay, TheExitStatusIsTheCommands)
{
    const TempFolder folder;
    for (const int status : {0, 3, 77}) {
        const pid_t run = Spawn({LADIX_RUN_ON_DISPLAY, "/bin/sh", "-c", "exit " + std::to_string(status)},
                                folder.File("out"));
        ASSERT_GT(run, 0);
        EXPECT_EQ(ExitStatus(run), status) << folder.Read("out");
    }
}

// The test program the launcher starts.
int StartWx(const std::string& displayFile)
{
    const char* display = std::getenv("DISPLAY");
    std::ofstream(displayFile) << (display != nullptr ? display : "");
    if (!WxTestApp::Start(nullptr, "display-probe"))
        return 1;
    WxTestApp::End();
    return 0;
}

} // namespace
} // namespace testsupport

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--start-wx") == 0)
        return testsupport::StartWx(argv[2]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
