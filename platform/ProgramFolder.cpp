/*
 * Holds the program folder in one string guarded by one mutex, whether it was read from
 * /proc/self/exe or set by a caller; an empty string means it has to be looked up.
 * RequireProgramFolder makes the first attempt and reports a failure, while ProgramFolder throws
 * if the folder is still unknown. The path functions turn a Windows name into one with '/' and
 * append it to a copy of that folder.
 */
#include "platform/ProgramFolder.h"

#include "platform/GbkText.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Function-local statics: the folder may be asked for from another object's
// constructor while a shared library is being loaded, before namespace-scope
// objects of this file exist.
std::mutex& FolderMutex()
{
    static std::mutex m;
    return m;
}

std::string& FolderOverride()
{
    static std::string folder;
    return folder;
}

constexpr const char* kSelfLink = "/proc/self/exe";

// The folder of this program, found once; empty while it cannot be found.
// Called with FolderMutex() held.
const std::string& FoundFolder()
{
    // This is a reference to the shared string, so the assignment below stores the result for
    // later calls. A failed search leaves it empty, and the next call tries again.
    std::string& folder = FolderOverride();
    if (folder.empty())
        folder = ExecutableFolder(kSelfLink);
    return folder;
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && GbkEqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

// True for an absolute path or one with a ".." part.
bool LeadsOutOfProgramFolder(const std::string& path)
{
    if (!path.empty() && path.front() == '/')
        return true;
    std::size_t start = 0;
    // Compares one part between slashes at a time, so "a/../b" is caught but "a..b" is not. min()
    // turns the npos of the last part into the end of the text, and the next start then lies past
    // it and ends the loop.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.compare(start, end - start, "..") == 0)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

std::string ExecutableFolder(const std::string& exeLink)
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(exeLink.c_str(), buffer, sizeof buffer);
    // readlink adds no terminating zero, and a result that fills the buffer may have been cut
    // short, so that counts as a failure.
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buffer || buffer[0] != '/')
        return {};
    const std::string exe(buffer, static_cast<std::size_t>(n));
    // Keeps the last slash: "/opt/x/prog" gives "/opt/x/".
    return exe.substr(0, exe.rfind('/') + 1);
}

std::string ProgramFolder()
{
    std::lock_guard lock(FolderMutex());
    const std::string& folder = FoundFolder();
    if (folder.empty())
        throw std::logic_error(
            "the program folder is not known: RequireProgramFolder() was not asked at start-up");
    return folder;
}

bool RequireProgramFolder(std::string_view programName)
{
    std::lock_guard lock(FolderMutex());
    // Cleared so that a link that was read but holds no absolute path leaves 0 here, and the
    // message does not show an older error.
    errno = 0;
    if (!FoundFolder().empty())
        return true;
    const int error = errno;
    std::fprintf(stderr, "%.*s: cannot find the program's own folder (%s: %s)\n",
                 static_cast<int>(programName.size()), programName.data(), kSelfLink,
                 error != 0 ? std::strerror(error) : "not an absolute path");
    return false;
}

void SetProgramFolder(std::string folder)
{
    // An empty folder must stay empty: with a slash added it would name the root folder and not
    // ask for a new search.
    if (!folder.empty() && folder.back() != '/')
        folder.push_back('/');
    std::lock_guard lock(FolderMutex());
    FolderOverride() = std::move(folder);
}

std::string SuiteFolder()
{
    static constexpr char kSuiteSettings[] = "Ladix.INI";
    const std::string own = ProgramFolder();
    struct stat st {};
    if (::stat((own + kSuiteSettings).c_str(), &st) == 0)
        return own;
    // The search starts before the trailing slash: "/a/TOOLS/" has 9 characters, so it starts at
    // index 7, finds the slash at 2 and gives "/a/".
    const std::size_t slash = own.find_last_of('/', own.size() >= 2 ? own.size() - 2 : 0);
    if (slash != std::string::npos) {
        const std::string above = own.substr(0, slash + 1);
        if (::stat((above + kSuiteSettings).c_str(), &st) == 0)
            return above;
    }
    return own;
}

std::string NativeRelativePath(std::string_view windowsName)
{
    // A GBK trail byte can be 0x5C; only a backslash that is a character of
    // its own separates folders.
    std::string path(windowsName);
    std::size_t pos = 0;
    while (pos < path.size()) {
        // Moving by whole characters keeps pos off trail bytes; the loop needs a length of at
        // least 1 to end.
        const std::size_t len = GbkCharLength(path, pos);
        if (len == 1 && path[pos] == '\\')
            path[pos] = '/';
        pos += len;
    }
    return path;
}

std::string ProgramPath(std::string_view windowsName)
{
    return ProgramFolder() + NativeRelativePath(windowsName);
}

std::string LibraryPath(std::string_view windowsName)
{
    // Tested after conversion, so that "..\x.dll" is seen as a ".." part.
    if (LeadsOutOfProgramFolder(NativeRelativePath(windowsName)))
        return {};
    if (EndsWithNoCase(windowsName, ".dll")) {
        windowsName.remove_suffix(4);
        return ProgramPath(windowsName) + ".so";
    }
    return ProgramPath(windowsName);
}

std::string ExecutablePath(std::string_view windowsName)
{
    if (EndsWithNoCase(windowsName, ".exe"))
        windowsName.remove_suffix(4);
    return ProgramPath(windowsName);
}

} // namespace platform
