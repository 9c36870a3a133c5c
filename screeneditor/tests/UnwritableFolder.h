#pragma once
// Makes a program folder refuse new files for one scope, whoever runs the
// test: its mode becomes read-only and, since root writes through that,
// the process's file-size limit also drops below what any list file needs,
// so the write fails on the same path a full or read-only disk takes.

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>

namespace vyra::testing {

class UnwritableFolder {
public:
    explicit UnwritableFolder(std::string folder) : folder_(std::move(folder))
    {
        namespace fs = std::filesystem;
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec);
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lowered = old_;
        lowered.rlim_cur = 4;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~UnwritableFolder()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

private:
    std::string folder_;
    rlimit old_{};
};

} // namespace vyra::testing
