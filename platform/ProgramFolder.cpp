#include "platform/ProgramFolder.h"

#include "platform/GbkText.h"

#include <climits>
#include <mutex>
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

std::string ExecutableFolder()
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buffer)
        return "./";
    const std::string exe(buffer, static_cast<std::size_t>(n));
    const auto slash = exe.rfind('/');
    if (slash == std::string::npos)
        return "./";
    return exe.substr(0, slash + 1);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && GbkEqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

} // namespace

std::string ProgramFolder()
{
    std::lock_guard lock(FolderMutex());
    std::string& folder = FolderOverride();
    if (folder.empty())
        folder = ExecutableFolder();
    return folder;
}

void SetProgramFolder(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder.push_back('/');
    std::lock_guard lock(FolderMutex());
    FolderOverride() = std::move(folder);
}

std::string NativeRelativePath(std::string_view windowsName)
{
    // A GBK trail byte can be 0x5C; only a backslash that is a character of
    // its own separates folders.
    std::string path(windowsName);
    std::size_t pos = 0;
    while (pos < path.size()) {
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
