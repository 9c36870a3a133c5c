#include "testsupport/FileSizeLimit.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace testsupport {

namespace {

// Writes `bytes` bytes into a new file; the errno of a refused write, 0 when
// all of them were written.
int WriteError(const std::string& path, std::size_t bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return errno;
    const std::string data(bytes, 'x');
    errno = 0;
    const ssize_t written = ::write(fd, data.data(), data.size());
    const int error = written == static_cast<ssize_t>(data.size()) ? 0 : (errno != 0 ? errno : EFBIG);
    ::close(fd);
    return error;
}

rlim_t CurrentLimit()
{
    rlimit now{};
    ::getrlimit(RLIMIT_FSIZE, &now);
    return now.rlim_cur;
}

// The handler of SIGXFSZ now, left as it was.
void (*CurrentHandler())(int)
{
    void (*handler)(int) = std::signal(SIGXFSZ, SIG_DFL);
    std::signal(SIGXFSZ, handler);
    return handler;
}

} // namespace

// A write past the limit fails as a full disk fails it, and the process
// lives on; once the limit goes, the same write succeeds again.
TEST(FileSizeLimit, RefusesWritesPastItForItsScopeOnly)
{
    const TempFolder dir;
    const rlim_t before = CurrentLimit();
    {
        const FileSizeLimit limit(16);
        EXPECT_EQ(CurrentLimit(), 16u);
        EXPECT_EQ(CurrentHandler(), SIG_IGN);
        EXPECT_EQ(WriteError(dir.File("small"), 16), 0) << "up to the limit a write goes through";
        EXPECT_EQ(WriteError(dir.File("large"), 100), EFBIG);
    }
    EXPECT_EQ(CurrentLimit(), before);
    EXPECT_EQ(WriteError(dir.File("large"), 100), 0);
}

// Limits nest, as a test's own limit inside a fixture's does, and each puts
// back what it found: the limit and the signal's handler.
TEST(FileSizeLimit, NestedLimitsPutBackWhatTheyFound)
{
    const rlim_t before = CurrentLimit();
    void (*const handlerBefore)(int) = CurrentHandler();
    {
        const FileSizeLimit outer(1000);
        {
            const FileSizeLimit inner(0);
            EXPECT_EQ(CurrentLimit(), 0u);
        }
        EXPECT_EQ(CurrentLimit(), 1000u);
        EXPECT_EQ(CurrentHandler(), SIG_IGN);
    }
    EXPECT_EQ(CurrentLimit(), before);
    EXPECT_EQ(CurrentHandler(), handlerBefore);
}

// A limit above the hard one cannot be set: the test that asked for it
// fails instead of running with its writes still allowed. The hard limit is
// lowered in a child process, since nothing raises it again.
TEST(FileSizeLimit, ALimitThatCannotBeSetFailsTheTest)
{
    EXPECT_EXIT(
        {
            rlimit hard{};
            ::getrlimit(RLIMIT_FSIZE, &hard);
            hard.rlim_cur = 1000;
            hard.rlim_max = 1000;
            if (::setrlimit(RLIMIT_FSIZE, &hard) != 0)
                ::_exit(2);
            try {
                const FileSizeLimit limit(2000);
            } catch (const std::runtime_error&) {
                ::_exit(CurrentLimit() == 1000 && CurrentHandler() == SIG_DFL ? 0 : 3);
            }
            ::_exit(1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace testsupport
