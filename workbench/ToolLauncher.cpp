#include "workbench/ToolLauncher.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace workbench {

ToolLauncher::ToolLauncher(std::vector<std::string> argv, std::string requiredFile)
    : argv_(std::move(argv)), requiredFile_(std::move(requiredFile))
{}

ToolLauncher::~ToolLauncher() = default;

bool ToolLauncher::IsRunning()
{
    if (pid_ <= 0)
        return false;
    int status = 0;
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == 0)
        return true;
    // Ended (reaped now) or not our child any more: forget it either way.
    pid_ = -1;
    return false;
}

ToolLauncher::LaunchResult ToolLauncher::Launch()
{
    if (IsRunning())
        return LaunchResult::kAlreadyRunning;
    if (argv_.empty() || ::access(requiredFile_.c_str(), F_OK) != 0)
        return LaunchResult::kMissing;
    std::vector<char*> args;
    for (std::string& a : argv_)
        args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp: the help viewer is found on the search path; the tools
    // are given by absolute path.
    const int rc = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0)
        return rc == ENOENT ? LaunchResult::kMissing : LaunchResult::kFailed;
    pid_ = pid;
    return LaunchResult::kStarted;
}

void ToolLauncher::Terminate()
{
    if (!IsRunning())
        return;
    // A polite end first, so a tool can drop its temporary files; one that
    // ignores it is killed after a second. Reaping leaves no zombie behind.
    ::kill(pid_, SIGTERM);
    int status = 0;
    for (int waited = 0; waited < 100; ++waited) {
        if (::waitpid(pid_, &status, WNOHANG) != 0) {
            pid_ = -1;
            return;
        }
        ::usleep(10000);
    }
    ::kill(pid_, SIGKILL);
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
}

} // namespace workbench
