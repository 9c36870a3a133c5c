#pragma once
// What Vyra finds and writes beside itself at start: the library files it
// cannot run without, "Vyra.INI" with its defaults and the registry script
// "Vyra.reg". Both files are written once, when missing, so a user's edits
// stay; nothing here changes the desktop's own file associations.

#include "screeneditor/VyraIniKeys.h"

#include <optional>
#include <string>

namespace vyra {

class VyraSettings {
public:
    static constexpr const char* kIniName = VyraIniKeys::kFileName;
    static constexpr const char* kRegName = "Vyra.reg";

    enum class WriteResult {
        kWritten,
        kExists,
        kFailed
    };

    // The first of "lamp.lib", "funckey.lib", "user.lib", "style.lib",
    // "screen.lib" and "device.lib" missing from the folder (ending in '/').
    static std::optional<std::string> FirstMissingLibrary(const std::string& folder);
    // "未找到" + name + "!".
    static std::string MissingLibraryText(const std::string& name);

    // The recent list's section, the download port and the internal
    // character library switch, as a first start leaves them.
    static WriteResult WriteIniIfMissing(const std::string& folder);
    static WriteResult WriteRegIfMissing(const std::string& folder);
    // Nine lines, each ended by a line feed, naming programPath.
    static std::string RegText(const std::string& programPath);
};

} // namespace vyra
