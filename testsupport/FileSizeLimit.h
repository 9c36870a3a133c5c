#pragma once
// Lowers the largest file this process may write for the life of the
// object, so that a write past it fails with EFBIG the way a full disk fails
// a write, whoever runs the test: a read-only folder does not stop root.
// The signal the kernel sends for such a write is ignored meanwhile; the
// old limit and the old handler come back afterwards.
//
// Header-only, beside TempFolder.h, so that the tests of every area can use
// it, those of the platform library included.
//
// When the limit cannot be read or lowered the constructor throws, which
// fails the test: a test that expects a failed write must never run with the
// writes still allowed.

#include <sys/resource.h>

#include <csignal>
#include <stdexcept>
#include <string>

namespace testsupport {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        if (::getrlimit(RLIMIT_FSIZE, &old_) != 0)
            throw std::runtime_error("the file-size limit cannot be read");
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = old_;
        lower.rlim_cur = bytes;
        if (::setrlimit(RLIMIT_FSIZE, &lower) != 0) {
            std::signal(SIGXFSZ, oldHandler_);
            throw std::runtime_error("the file-size limit cannot be lowered to " + std::to_string(bytes));
        }
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

} // namespace testsupport
