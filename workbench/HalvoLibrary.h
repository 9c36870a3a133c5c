#pragma once
// The outside instruction-help library "dll/Halvo.so", as both instruction
// input dialogs use it: bound when a dialog is made and let go with it. It
// is told the program folder and the project's instruction system, shows
// its help for the typed text and hands back the instruction text the user
// chose there. Texts are zero-terminated GBK strings.
//
// The suite ships no such library, so a dialog would report the missing
// library every time it opens; HalvoNotices tells each failure once per run
// instead (a refused instruction system once per controller type).

#include "platform/DynamicLibrary.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace workbench {

class HalvoLibrary {
public:
    static constexpr const char* kLibraryName = "dll\\Halvo.dll";

    enum class BindResult {
        kReady = 0,
        kNotFound = 1,      // the library cannot be loaded
        kMissingExport = 2, // one of the four exports is missing
        kSystemRefused = 3, // loaded, but it cannot serve this instruction system
    };

    HalvoLibrary() = default;
    HalvoLibrary(const HalvoLibrary&) = delete;
    HalvoLibrary& operator=(const HalvoLibrary&) = delete;

    // Loads the library from the program folder, looks up its four exports,
    // gives it the program folder and selects the instruction system and
    // controller type. A library without every export is let go again.
    BindResult Bind(std::uint16_t sysCode, std::uint16_t plcType);
    // Loaded with every export (also when it refused the instruction system).
    bool IsAvailable() const { return available_; }
    // Shows the library's help for the text and returns when the user is
    // done: the instruction text chosen there, or nothing when the library
    // answers none (the edit text then stays as it is). Nothing when the
    // library is not available.
    std::optional<std::string> Help(const std::string& text);
    void Unload();

private:
    platform::DynamicLibrary library_;
    bool available_ = false;
};

// What the binding's failures have already told the user in this run.
class HalvoNotices {
public:
    using ShowInfo = std::function<void(const std::string&)>;
    // Shows the message of a failed binding unless it was shown before.
    void Report(HalvoLibrary::BindResult result, std::uint16_t sysCode, std::uint16_t plcType,
                const ShowInfo& show);

private:
    bool missingTold_ = false;
    bool exportTold_ = false;
    std::set<std::pair<std::uint16_t, std::uint16_t>> systemsTold_;
};

} // namespace workbench
