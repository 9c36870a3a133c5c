#pragma once
// A program started for a test (a window manager, a built program of the
// suite) with posix_spawn, looked up on the PATH, ended with SIGTERM and
// reaped when it goes out of scope.

#include <csignal>
#include <string>
#include <utility>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace testsupport {

class Spawned {
public:
    explicit Spawned(std::vector<std::string> args) : args_(std::move(args))
    {
        std::vector<char*> argv;
        for (std::string& a : args_)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
    }
    ~Spawned()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    Spawned(const Spawned&) = delete;
    Spawned& operator=(const Spawned&) = delete;
    bool Started() const { return pid_ > 0; }

private:
    std::vector<std::string> args_;
    pid_t pid_ = -1;
};

} // namespace testsupport
