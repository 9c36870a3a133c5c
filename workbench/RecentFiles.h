#pragma once
// The recent-project list of the File menu. Each file is listed once, by its
// absolute path, the most recent first, so an entry opens the same file from
// whatever folder the program was started in. The list is kept per user in
// the user's configuration folder ("Ladix/recent.ini" below
// $XDG_CONFIG_HOME, or below ~/.config when that is not set).

#include <cstddef>
#include <string>
#include <vector>

namespace workbench {

class RecentFiles {
public:
    explicit RecentFiles(std::size_t capacity);

    // Puts the file first; a file already listed moves up instead of being
    // listed twice, and the oldest entry drops off a full list. A relative
    // path is taken from the current folder. An empty path is ignored.
    void Add(const std::string& path);
    const std::vector<std::string>& Files() const { return files_; }

    // Reads the list file; a missing or unreadable file gives an empty list.
    // Entries are made absolute and de-duplicated as Add does.
    void Load(const std::string& listFile);
    // Writes the list file (atomically), creating its folder; false when the
    // folder or the file cannot be written.
    bool Save(const std::string& listFile) const;

    // The list file for the given $XDG_CONFIG_HOME and $HOME values (null
    // when unset); empty when neither names an absolute folder, in which case
    // the list is kept for the run only.
    static std::string StorePath(const char* xdgConfigHome, const char* home);
    // The same for this process's environment.
    static std::string StorePath();

private:
    std::size_t capacity_;
    std::vector<std::string> files_;
};

} // namespace workbench
