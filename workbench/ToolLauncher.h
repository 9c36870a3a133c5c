#pragma once
// One outside program that Ladix starts (the register-curve program, the
// trace and data tools, the log-upload tool, the help viewer) and ends when it
// exits. Programs are started with an argument vector, never through a
// shell, so no file name can change what is run. The launcher remembers
// its child and reaps it, so it never signals a process that is no longer
// its own.

#include <string>
#include <sys/types.h>
#include <vector>

namespace workbench {

class ToolLauncher {
public:
    enum class LaunchResult {
        kStarted,
        kAlreadyRunning, // the child started earlier is still running
        kMissing,        // the program (or the file it opens) is not there
        kFailed,         // the system refused to start it
    };

    // argv[0] is the program's path; requiredFile is the file that must
    // exist for the launch to make sense (the program itself, or the help
    // file that a viewer opens).
    ToolLauncher(std::vector<std::string> argv, std::string requiredFile);
    ~ToolLauncher();
    ToolLauncher(const ToolLauncher&) = delete;
    ToolLauncher& operator=(const ToolLauncher&) = delete;

    LaunchResult Launch();
    // Reaps the child when it has ended; true while it still runs.
    bool IsRunning();
    pid_t GetPid() const { return pid_; }
    const std::string& GetRequiredFile() const { return requiredFile_; }
    // Ends the child when it still runs (SIGTERM) and reaps it.
    void Terminate();

private:
    std::vector<std::string> argv_;
    std::string requiredFile_;
    pid_t pid_ = -1;
};

} // namespace workbench
