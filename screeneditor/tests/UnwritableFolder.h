#pragma once
// Makes a program folder refuse new files for one scope, whoever runs the
// test: its mode becomes read-only and, since root writes through that,
// the process's file-size limit also drops below what any list file needs,
// so the write fails on the same path a full or read-only disk takes.

#include "testsupport/FileSizeLimit.h"

#include <filesystem>
#include <string>

namespace vyra::testing {

class UnwritableFolder {
public:
    explicit UnwritableFolder(std::string folder) : folder_(std::move(folder))
    {
        namespace fs = std::filesystem;
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec);
    }
    ~UnwritableFolder() { std::filesystem::permissions(folder_, std::filesystem::perms::owner_all); }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

private:
    std::string folder_;
    testsupport::FileSizeLimit limit_{4};
};

} // namespace vyra::testing
