#pragma once
// One outside program that Ladix starts (the register-curve program, the
// trace and data tools, the log-upload tool, the help viewer) and ends when it
// exits. Programs are started with an argument vector, never through a
// shell, so no file name can change what is run, and only from an absolute
// path: a tool by its path below the program folder, the help viewer by its
// bare name from the absolute folders of PATH. Nothing is ever started from
// the current folder.
//
// A small thread per started child waits for it and reaps it the moment it
// exits, so a closed tool never stays behind as a defunct process. It waits
// for that one child only (no SIGCHLD handler), leaving other children's
// statuses to their owners, and it keeps the ended child unreaped until it
// holds the launcher's lock, so the launcher never signals a process that is
// no longer its own.

#include <memory>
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
        kRefused,        // a relative program path: nothing started
    };

    // argv[0] is the program's absolute path, or a bare name looked up in
    // PATH; requiredFile is the file that must exist for the launch to make
    // sense (the program itself, or the help file that a viewer opens).
    ToolLauncher(std::vector<std::string> argv, std::string requiredFile);
    // A child still running keeps running; its reaper stays with it.
    ~ToolLauncher();
    ToolLauncher(const ToolLauncher&) = delete;
    ToolLauncher& operator=(const ToolLauncher&) = delete;

    LaunchResult Launch();
    // True while the child started last still runs.
    bool IsRunning();
    pid_t GetPid() const { return pid_; }
    const std::string& GetRequiredFile() const { return requiredFile_; }
    // Ends the child when it still runs (SIGTERM, then SIGKILL after a
    // second) and waits until it is reaped.
    void Terminate();

    // The program a bare name starts: the first absolute folder of `path`
    // (PATH's form) holding an executable file of that name; empty when none
    // does. Relative entries (and empty ones, which mean the current folder)
    // are skipped.
    static std::string FindInPath(const std::string& name, const char* path);

private:
    struct Child;

    std::vector<std::string> argv_;
    std::string requiredFile_;
    std::shared_ptr<Child> child_;
    pid_t pid_ = -1;
};

} // namespace workbench
