#include "workbench/RecentFiles.h"

#include "platform/ProfileFile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace workbench {

namespace {

namespace fs = std::filesystem;

// The section and key names the list file has always used on Windows, so a
// list file is readable by hand.
constexpr const char* kSection = "Recent File List";
constexpr const char* kKeyPrefix = "File";

std::string AbsoluteOf(const std::string& path)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(fs::path(path), error);
    if (error)
        return path;
    return absolute.lexically_normal().string();
}

bool IsAbsoluteFolder(const char* value)
{
    return value != nullptr && value[0] == '/';
}

} // namespace

RecentFiles::RecentFiles(std::size_t capacity) : capacity_(capacity)
{}

void RecentFiles::Add(const std::string& path)
{
    if (path.empty())
        return;
    const std::string absolute = AbsoluteOf(path);
    files_.erase(std::remove(files_.begin(), files_.end(), absolute), files_.end());
    files_.insert(files_.begin(), absolute);
    if (files_.size() > capacity_)
        files_.resize(capacity_);
}

void RecentFiles::Load(const std::string& listFile)
{
    files_.clear();
    platform::ProfileFile file;
    if (!file.Load(listFile))
        return;
    // Added oldest first, so the first entry of the file ends up first.
    std::vector<std::string> read;
    for (std::size_t i = 1; i <= capacity_; ++i) {
        const std::optional<std::string> entry = file.Find(kSection, kKeyPrefix + std::to_string(i));
        if (entry && !entry->empty())
            read.push_back(*entry);
    }
    for (auto it = read.rbegin(); it != read.rend(); ++it)
        Add(*it);
}

bool RecentFiles::Save(const std::string& listFile) const
{
    std::error_code error;
    fs::create_directories(fs::path(listFile).parent_path(), error);
    if (error)
        return false;
    platform::ProfileFile file;
    if (!file.Load(listFile))
        return false;
    for (std::size_t i = 1; i <= capacity_; ++i) {
        // A path that the file cannot hold (a line break in it) is left out
        // rather than written as something else.
        const std::string value = i <= files_.size() ? files_[i - 1] : std::string();
        if (!file.SetString(kSection, kKeyPrefix + std::to_string(i), value))
            file.SetString(kSection, kKeyPrefix + std::to_string(i), "");
    }
    return file.Save(listFile);
}

std::string RecentFiles::StorePath(const char* xdgConfigHome, const char* home)
{
    // A relative $XDG_CONFIG_HOME is invalid and ignored, as the base
    // directory rules say.
    if (IsAbsoluteFolder(xdgConfigHome))
        return (fs::path(xdgConfigHome) / "Ladix" / "recent.ini").lexically_normal().string();
    if (IsAbsoluteFolder(home))
        return (fs::path(home) / ".config" / "Ladix" / "recent.ini").lexically_normal().string();
    return {};
}

std::string RecentFiles::StorePath()
{
    return StorePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

} // namespace workbench
