#pragma once
// Project file names in the scripts a user types, each as the file system
// spells it (UTF-8) and as the system's GBK texts show it: ASCII, Chinese,
// Chinese with ASCII, and names with characters GBK cannot hold, which a
// text shows as '?'. Header-only, for the tests of every area.

#include <string>
#include <vector>

namespace testsupport {

struct FileNameSpelling {
    const char* name;
    std::string file;  // without extension, as typed and as on disk
    std::string shown; // in GBK
};

inline const std::vector<FileNameSpelling>& FileNameSpellings()
{
    static const std::vector<FileNameSpelling> spellings = {
        {"ascii", "Plan2", "Plan2"},
        {"chinese", "\xE6\xBC\x94\xE7\xA4\xBA\xE5\xB7\xA5\xE7\xA8\x8B",
         "\xD1\xDD\xCA\xBE\xB9\xA4\xB3\xCC"},                                          // 演示工程
        {"mixed", "A\xE7\xBA\xBF" + std::string("1"), "A\xCF\xDF" + std::string("1")}, // A线1
        {"korean", "\xED\x95\x9C\xEA\xB8\x80" + std::string("1"), "??1"},              // 한글1
        {"emoji", "\xE6\xB3\xB5\xF0\x9F\x98\x80", "\xB1\xC3?"},                        // 泵 and a face
    };
    return spellings;
}

} // namespace testsupport
