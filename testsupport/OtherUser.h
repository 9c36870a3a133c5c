#pragma once
// Runs a step as an ordinary user who owns nothing of the test's: in a
// forked child that, when the tests run as root, becomes the user "nobody"
// (65534) first. A file's permissions mean nothing to root, so a test of
// what a user may not write runs its step here. Also a snapshot of a
// folder's entries, to show that a step changed nothing else.
//
// Header-only, beside TempFolder.h, so that the tests of every area can use
// it, those of the platform library included.

#include <grp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>

namespace testsupport {

inline constexpr uid_t kNobody = 65534;

// The folder's owner becomes the user the step runs as, so that the step may
// make and replace files in it (nothing to do when the tests do not run as
// root: that user owns it already).
inline bool GiveFolderToOtherUser(const std::string& folder)
{
    return ::getuid() != 0 || ::chown(folder.c_str(), kNobody, kNobody) == 0;
}

// The step's result (an exit code, 0 to 255) as the other user; nothing when
// the child could not become that user or did not end by itself.
inline std::optional<int> RunAsOtherUser(const std::function<int()>& step)
{
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        if (::getuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(255);
        // A process that changed its user loses its own /proc files, which
        // the sanitizers read.
        ::prctl(PR_SET_DUMPABLE, 1);
        ::_exit(step() & 0xFF);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return std::nullopt;
    if (WEXITSTATUS(status) == 255)
        return std::nullopt;
    return WEXITSTATUS(status);
}

// Every entry below a folder, links not followed, as a line a test compares
// and prints: a regular file by its mode, its number of names and its bytes,
// a link by what it points to, anything else by its kind.
inline std::map<std::string, std::string> FolderSnapshot(const std::string& folder)
{
    std::map<std::string, std::string> entries;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string path = e.path().string();
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
            continue;
        std::string line;
        if (S_ISREG(st.st_mode)) {
            std::ifstream in(path, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            char mode[32];
            std::snprintf(mode, sizeof mode, "file %03o x%u ", static_cast<unsigned>(st.st_mode & 07777),
                          static_cast<unsigned>(st.st_nlink));
            line = mode + bytes;
        } else if (S_ISLNK(st.st_mode)) {
            line = "link -> " + std::filesystem::read_symlink(e.path()).string();
        } else if (S_ISDIR(st.st_mode)) {
            line = "folder";
        } else if (S_ISFIFO(st.st_mode)) {
            line = "pipe";
        } else if (S_ISCHR(st.st_mode)) {
            line = "device " + std::to_string(major(st.st_rdev)) + "," + std::to_string(minor(st.st_rdev));
        } else {
            line = "other";
        }
        entries[path.substr(folder.size() + 1)] = line;
    }
    return entries;
}

} // namespace testsupport
