#pragma once
// The last four projects opened, most recent first, kept in "Vyra.INI"
// (section "Vyra.INI": "FileNum" and the keys "1" to "4"). Names compare
// ignoring the case of their single-byte characters; paths of any length
// are kept whole.

#include <array>
#include <string>

namespace vyra {

class CRecentProjectList {
public:
    static constexpr int kEntries = 4;

    // The settings file the list lives in.
    void SetIniPath(std::string path) { iniPath_ = std::move(path); }
    const std::string& IniPath() const { return iniPath_; }

    // Missing keys read as an empty list; a "FileNum" above 4 reads as 4,
    // below 0 as 0.
    void Load();
    // Writes "FileNum" and all four keys; false (file as it was) on failure.
    bool Save() const;
    // Moves or inserts path at the front and saves; nothing (no write) when
    // it is entry 0 already. False when the settings could not be written.
    bool AddToFront(const std::string& path);
    bool Clear();

    int Count() const { return count_; }
    // Throws std::out_of_range for an index not below the count.
    const std::string& Entry(int index) const;

    static bool SameName(const std::string& a, const std::string& b);

private:
    std::string iniPath_;
    std::array<std::string, kEntries> entries_;
    int count_ = 0;
};

} // namespace vyra
