/*
 * Opens a pseudo-terminal pair and moves bytes across it within a time limit. Both descriptors are
 * non-blocking, so the two static loops try the read or write first and sleep in poll only when
 * the line has nothing to give or no room. The member reads and writes just hand them a
 * descriptor. The master descriptor is atomic because a hang-up may come from another thread;
 * after it the value is -1 and master calls fail at once with EBADF.
 */
#include "testsupport/PtyHarness.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace testsupport {

namespace {

constexpr std::chrono::milliseconds kHarnessWriteTimeout{1000};

[[noreturn]] void Fail(const char* call)
{
    throw std::runtime_error(std::string("pseudo-terminal: ") + call + ": " + std::strerror(errno));
}

} // namespace

PtyHarness::PtyHarness()
{
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0)
        Fail("posix_openpt");
    char name[128] = {};
    // The slave can be opened only once grantpt and unlockpt have succeeded, so this comes before
    // the open below.
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 || ::ptsname_r(master_, name, sizeof name) != 0) {
        ::close(master_);
        Fail("grantpt/unlockpt/ptsname_r");
    }
    slavePath_ = name;
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave_ < 0) {
        ::close(master_);
        Fail("open slave");
    }
    termios tio{};
    if (::tcgetattr(slave_, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(slave_, TCSANOW, &tio);
    }
    // F_SETFL replaces the whole set of status flags, so the present ones are read first and kept.
    const int flags = ::fcntl(master_, F_GETFL);
    ::fcntl(master_, F_SETFL, flags | O_NONBLOCK);
}

PtyHarness::~PtyHarness()
{
    mapping_.reset();
    ::close(slave_);
    HangUp();
}

void PtyHarness::HangUp()
{
    // The exchange hands the descriptor to one caller only, so a second hang-up, or the destructor
    // after one, closes nothing.
    const int master = master_.exchange(-1);
    if (master >= 0)
        ::close(master);
}

void PtyHarness::MapAsCom(std::uint8_t port)
{
    const std::string name = "COM" + std::to_string(port);
    // For the same port the mapping stays, since a new one would be needless: it still holds the
    // value from before the harness, and only the variable is set again.
    if (!mapping_ || mapping_->Name() != name) {
        mapping_.reset();
        mapping_.emplace(name, slavePath_);
    } else {
        ::setenv(name.c_str(), slavePath_.c_str(), 1);
    }
}

std::string PtyHarness::ReadWithin(int fd, std::size_t count, std::chrono::milliseconds timeout)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + timeout;
    std::string out;
    while (out.size() < count) {
        char buffer[256];
        // Never asks for more than is still missing: for a count of 300 the reads ask for at most
        // 256, then 44, and later bytes stay queued.
        const std::size_t want = std::min(sizeof buffer, count - out.size());
        const ssize_t n = ::read(fd, buffer, want);
        if (n > 0) {
            out.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            break;
        // Rounded up, so that 0.4 ms left waits 1 ms instead of counting as run out.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            break;
    }
    return out;
}

// One deadline covers the whole text, however many writes it takes. After false, a first part may
// already be on the line.
bool PtyHarness::WriteWithin(int fd, std::string_view bytes, std::chrono::milliseconds timeout)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + timeout;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            return false;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd p{fd, POLLOUT, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            return false;
    }
    return true;
}

std::string PtyHarness::ReadMaster(std::size_t count, std::chrono::milliseconds timeout) const
{
    return ReadWithin(master_, count, timeout);
}

std::string PtyHarness::ReadSlave(std::size_t count, std::chrono::milliseconds timeout) const
{
    return ReadWithin(slave_, count, timeout);
}

bool PtyHarness::WriteMaster(std::string_view bytes) const
{
    return WriteWithin(master_, bytes, kHarnessWriteTimeout);
}

bool PtyHarness::WriteSlave(std::string_view bytes) const
{
    return WriteWithin(slave_, bytes, kHarnessWriteTimeout);
}

int PtyHarness::SlaveQueued() const
{
    int queued = 0;
    // -1 tells a failed query from an empty queue, which gives 0.
    return ::ioctl(slave_, FIONREAD, &queued) == 0 ? queued : -1;
}

bool PtyHarness::SlaveHeld() const
{
    int exclusive = 0;
    return ::ioctl(slave_, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
}

} // namespace testsupport
