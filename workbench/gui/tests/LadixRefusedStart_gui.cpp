// A start of Ladix that the toolkit refuses, as when a test program is
// handed a display whose server does not let it in: the harness says why
// and ends the tests of the suite as failed, and the program ends by
// itself, without touching the application that never started.

#include "workbench/CommandTable.h"
#include "workbench/gui/tests/LadixGuiHarness.h"

#include <gtest/gtest.h>

#include <climits>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace workbench::gui {
namespace {

// Starts Ladix and makes a project at once, as many suites do; the second
// test runs this suite again in a program whose start is refused.
class LadixStartGui : public guitest::LadixGuiTest {
protected:
    static void SetUpTestSuite()
    {
        StartLadix({});
        Command(cmd::kNewProject);
    }
};

TEST_F(LadixStartGui, AStartedLadixMakesAProject)
{
    EXPECT_NE(Frame()->ActiveDoc(), nullptr);
}

TEST(LadixRefusedStart, TheHarnessReportsTheRefusalAndTheProgramEndsByItself)
{
    testsupport::TempFolder folder;
    // The display's server is there, but without its cookie it lets nobody
    // in: what a test is handed when another test's server owns its display.
    folder.Write("no-cookie", "");
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::string(*e).rfind("XAUTHORITY=", 0) != 0)
            env.emplace_back(*e);
    }
    env.push_back("XAUTHORITY=" + folder.File("no-cookie"));
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = '\0';
    std::string filter = "--gtest_filter=LadixStartGui.*";
    char* argv[] = {self, filter.data(), nullptr};
    const std::string output = folder.File("output");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, self, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);

    const std::string text = folder.Read("output");
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << ":\n" << text;
    EXPECT_NE(WEXITSTATUS(status), 0) << text;
    EXPECT_NE(text.find("Ladix did not start"), std::string::npos) << text;
    EXPECT_NE(text.find("the wx library did not start on the display"), std::string::npos) << text;
}

} // namespace
} // namespace workbench::gui
