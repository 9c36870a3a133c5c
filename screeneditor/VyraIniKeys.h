#pragma once
// "Vyra.INI", the editor's settings file in the program folder: one table of
// the keys the editor reads and writes - section, key and the value a first
// start writes - so no key is spelled twice. The recent-project list keeps
// its entries under the file's own name, the download its port and the
// internal character library choice.

#include <array>
#include <span>
#include <string>

namespace vyra {

struct VyraIniKeys {
    struct Key {
        const char* section;
        const char* key;
        const char* firstValue; // written when the file is made
    };

    static constexpr const char* kFileName = "Vyra.INI";

    static constexpr Key kRecentCount{kFileName, "FileNum", "0"};
    // Entry 1, the most recent, first.
    static constexpr std::array<Key, 4> kRecentEntries{
        {{kFileName, "1", ""}, {kFileName, "2", ""}, {kFileName, "3", ""}, {kFileName, "4", ""}}};
    static constexpr Key kCommPort{"COMM", "PORT", "1"}; // COM1 = 1
    static constexpr Key kSysLibUsed{"SYSLIB", "USED", "0"};
    static constexpr Key kSysLibIndex{"SYSLIB", "INDEX", "0"};

    // Every key, in the order a first start writes them.
    static constexpr std::array<Key, 8> kAll{kRecentCount,      kRecentEntries[0], kRecentEntries[1],
                                             kRecentEntries[2], kRecentEntries[3], kCommPort,
                                             kSysLibUsed,       kSysLibIndex};
};

} // namespace vyra
