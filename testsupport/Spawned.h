#pragma once
// A program started for a test (a window manager, a built program of the
// suite) with posix_spawn, looked up on the PATH, ended with SIGTERM and
// reaped when it goes out of scope.

#include <csignal>
#include <fcntl.h>
#include <string>
#include <utility>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace testsupport {

class Spawned {
public:
    // Starts args[0] with the rest as its arguments, in `folder` (the
    // current one when empty). A quiet program's standard output and error
    // are discarded; otherwise they are the test's.
    explicit Spawned(std::vector<std::string> args, const std::string& folder = {}, bool quiet = false)
        : args_(std::move(args))
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (quiet) {
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        }
        if (!folder.empty())
            posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        std::vector<char*> argv;
        for (std::string& a : args_)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Spawned() { Stop(); }
    Spawned(const Spawned&) = delete;
    Spawned& operator=(const Spawned&) = delete;

    bool Started() const { return pid_ > 0; }
    // False once the program has ended by itself (or was stopped).
    bool Running()
    {
        int status = 0;
        if (pid_ > 0 && ::waitpid(pid_, &status, WNOHANG) == pid_)
            pid_ = -1; // reaped: its number may be reused
        return pid_ > 0;
    }
    // Sends the program a signal; false when it is not running.
    bool Signal(int signal) { return pid_ > 0 && ::kill(pid_, signal) == 0; }

    // Waits until the program ends by itself: its exit status, or -1 when a
    // signal ended it (or it never started).
    int Wait()
    {
        int status = 0;
        const bool ended = pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_;
        pid_ = -1;
        return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void Stop()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGTERM);
        // A program held still takes the signal once it goes on.
        ::kill(pid_, SIGCONT);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    std::vector<std::string> args_;
    pid_t pid_ = -1;
};

} // namespace testsupport
