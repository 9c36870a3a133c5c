#pragma once
// "Ladix.reg": the registry script that associates ".ldx" project files with
// the program, written beside the program the first time it starts. It is a
// file only: nothing here changes the desktop's own file associations. An
// existing script is never rewritten, so a user's edits to it stay.

#include <string>

namespace workbench {

class RegScript {
public:
    static constexpr const char* kFileName = "Ladix.reg";

    enum class WriteResult {
        kWritten,
        kExists,
        kFailed
    };

    // programFolder ends with '/'; the script names programFolder + "Ladix".
    static WriteResult WriteIfMissing(const std::string& programFolder);
    // The script's text, lines ending in carriage return and line feed.
    static std::string Text(const std::string& programPath);
};

} // namespace workbench
