#include "workbench/ToolLauncher.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace workbench {

namespace {

// The search path when PATH is not set (the C library's default).
constexpr const char* kDefaultPath = "/bin:/usr/bin";
// How long a tool may take to end after SIGTERM before it is killed.
constexpr std::chrono::seconds kEndGrace{1};

} // namespace

// A started child, shared by its launcher and its reaper thread: whichever
// lives longer keeps it.
struct ToolLauncher::Child {
    explicit Child(pid_t p) : pid(p) {}

    const pid_t pid;
    std::mutex lock;
    std::condition_variable ended;
    bool reaped = false; // under lock
};

ToolLauncher::ToolLauncher(std::vector<std::string> argv, std::string requiredFile)
    : argv_(std::move(argv)), requiredFile_(std::move(requiredFile))
{}

ToolLauncher::~ToolLauncher() = default;

std::string ToolLauncher::FindInPath(const std::string& name, const char* path)
{
    const std::string folders = path != nullptr ? path : kDefaultPath;
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        start = end + 1;
        if (folder.empty() || folder.front() != '/')
            continue;
        const std::string candidate = folder + (folder.back() == '/' ? "" : "/") + name;
        struct stat st {};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

bool ToolLauncher::IsRunning()
{
    if (!child_)
        return false;
    {
        std::lock_guard lock(child_->lock);
        if (!child_->reaped)
            return true;
    }
    child_.reset();
    pid_ = -1;
    return false;
}

ToolLauncher::LaunchResult ToolLauncher::Launch()
{
    if (IsRunning())
        return LaunchResult::kAlreadyRunning;
    if (argv_.empty())
        return LaunchResult::kMissing;
    std::string program = argv_[0];
    if (program.find('/') == std::string::npos) {
        program = FindInPath(program, std::getenv("PATH"));
        if (program.empty())
            return LaunchResult::kMissing;
    } else if (program.front() != '/') {
        return LaunchResult::kRefused;
    }
    if (::access(requiredFile_.c_str(), F_OK) != 0)
        return LaunchResult::kMissing;

    std::vector<char*> args;
    for (std::string& a : argv_)
        args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, args.data(), environ);
    if (rc != 0)
        return rc == ENOENT ? LaunchResult::kMissing : LaunchResult::kFailed;

    auto child = std::make_shared<Child>(pid);
    try {
        std::thread([child] {
            // Waits without reaping, so that the pid stays this child's until
            // the lock is held: Terminate signals only while it is unreaped.
            siginfo_t info{};
            int waited = 0;
            do {
                waited = ::waitid(P_PID, child->pid, &info, WEXITED | WNOWAIT);
            } while (waited != 0 && errno == EINTR);
            std::lock_guard lock(child->lock);
            if (waited == 0) {
                while (::waitpid(child->pid, nullptr, 0) < 0 && errno == EINTR) {
                }
            }
            // Reaped now, or reaped by someone else: no longer ours either way.
            child->reaped = true;
            child->ended.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        // No thread to reap it: a child nobody waits for is not started.
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        return LaunchResult::kFailed;
    }
    child_ = std::move(child);
    pid_ = pid;
    return LaunchResult::kStarted;
}

void ToolLauncher::Terminate()
{
    if (!child_)
        return;
    {
        std::unique_lock lock(child_->lock);
        // A polite end first, so a tool can drop its temporary files; one
        // that ignores it is killed.
        if (!child_->reaped) {
            ::kill(child_->pid, SIGTERM);
            if (!child_->ended.wait_for(lock, kEndGrace, [this] { return child_->reaped; })) {
                ::kill(child_->pid, SIGKILL);
                child_->ended.wait(lock, [this] { return child_->reaped; });
            }
        }
    }
    child_.reset();
    pid_ = -1;
}

} // namespace workbench
