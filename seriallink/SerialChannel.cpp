/*
 * Drives a serial line through termios, with one receive thread doing the reading and writing.
 * That thread sleeps in poll on a shutdown event, the port and a write event; received bytes go to
 * the owner one at a time, and frames come in through a single buffer that QueueWrite fills.
 * portLock_ guards the descriptor and that buffer, and is released before the owner is called.
 * Open must succeed before StartThread, and the thread must be stopped before the descriptor is
 * closed or replaced.
 */
#include "seriallink/SerialChannel.h"

#include "platform/SerialPortPath.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace seriallink {

namespace {

struct BaudEntry {
    std::int32_t baud;
    speed_t speed;
};

constexpr BaudEntry kBauds[] = {{50, B50},         {75, B75},         {110, B110},        {134, B134},
                                {150, B150},       {200, B200},       {300, B300},        {600, B600},
                                {1200, B1200},     {1800, B1800},     {2400, B2400},      {4800, B4800},
                                {9600, B9600},     {19200, B19200},   {38400, B38400},    {57600, B57600},
                                {115200, B115200}, {230400, B230400}, {460800, B460800},  {500000, B500000},
                                {576000, B576000}, {921600, B921600}, {1000000, B1000000}};

// Leaves `speed` untouched when the rate is not in the table.
bool SpeedOf(std::int32_t baud, speed_t& speed)
{
    for (const BaudEntry& e : kBauds) {
        if (e.baud == baud) {
            speed = e.speed;
            return true;
        }
    }
    return false;
}

tcflag_t DataBitsFlag(std::uint8_t dataBits)
{
    switch (dataBits) {
    case 5:
        return CS5;
    case 6:
        return CS6;
    case 7:
        return CS7;
    default:
        return CS8;
    }
}

// Adds one to the eventfd counter, which takes an 8-byte write. Several signals before a drain
// merge into one wake-up.
void SignalEvent(int fd)
{
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(fd, &one, sizeof one);
}

// A single read resets the counter to zero, however many signals it holds. The descriptors are
// non-blocking, so draining an unsignalled event returns at once.
void DrainEvent(int fd)
{
    std::uint64_t value = 0;
    [[maybe_unused]] ssize_t n = ::read(fd, &value, sizeof value);
}

// A line without modem control (a pseudo-terminal, some adapters) refuses
// the modem-line requests as not its own: there is no RTS to raise, and the
// port works all the same. Any other failure is the port's and is reported.
bool NoModemLines(int error)
{
    return error == ENOTTY || error == EINVAL;
}

// Sleeps up to `ms` milliseconds, waking early when `fd` becomes readable.
void WaitReadable(int fd, int ms)
{
    pollfd p{fd, POLLIN, 0};
    [[maybe_unused]] int r = ::poll(&p, 1, ms);
}

} // namespace

CSerialChannel::CSerialChannel() = default;

CSerialChannel::~CSerialChannel()
{
    // The thread polls both events, so it has to be gone before they are closed.
    Close();
    if (shutdownEvent_ >= 0)
        ::close(shutdownEvent_);
    if (writeEvent_ >= 0)
        ::close(writeEvent_);
}

void CSerialChannel::SetProgramFolder(std::string folder)
{
    std::lock_guard lock(portLock_);
    programFolder_ = std::move(folder);
}

// Returns false for a rate outside the table. By then all else is set and the speeds in `tio` are
// still those it came with; Open reports this and applies the rest.
bool CSerialChannel::BuildLineSettings(termios& tio, std::int32_t baud, char parity, std::uint8_t dataBits,
                                       std::uint8_t stopBits)
{
    ::cfmakeraw(&tio);
    // Software flow control would swallow the bytes 0x11 and 0x13, which are ordinary data in a
    // binary frame.
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    // The size bits must be cleared before a new size is or-ed in: cfmakeraw leaves CS8, whose
    // bits would otherwise override a smaller size.
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    // CLOCAL makes the line ignore carrier, and CREAD switches the receiver on.
    tio.c_cflag |= CLOCAL | CREAD | DataBitsFlag(dataBits);
    if (parity == 'O')
        tio.c_cflag |= PARENB | PARODD;
    else if (parity == 'E')
        tio.c_cflag |= PARENB;
    if (stopBits == 2)
        tio.c_cflag |= CSTOPB;
    // With both at zero a read returns at once, even with nothing to give; the waiting is done in
    // poll.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    speed_t speed = B9600;
    if (!SpeedOf(baud, speed))
        return false;
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    return true;
}

// Fails when the events, the path or the device cannot be had. A line setting that the device
// refuses is only reported, and the port still opens.
bool CSerialChannel::Open(SerialChannelHost* owner, std::uint8_t port, std::int32_t baud, char parity,
                          std::uint8_t dataBits, std::uint8_t stopBits, std::uint32_t eventMask,
                          std::size_t writeBufferSize)
{
    // Comes before portLock_ is taken, because the thread needs that lock to finish its current
    // work and waiting for it under the lock would deadlock.
    StopThread();

    // The events are made once and kept across reopening.
    if (shutdownEvent_ < 0)
        shutdownEvent_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (writeEvent_ < 0)
        writeEvent_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (shutdownEvent_ < 0 || writeEvent_ < 0) {
        Report("eventfd()", errno);
        return false;
    }
    // A shutdown signal left from the previous session would end the new thread at its first poll.
    DrainEvent(shutdownEvent_);
    DrainEvent(writeEvent_);
    shutdown_.store(false);

    std::lock_guard lock(portLock_);
    ClosePortLocked();
    // Set while no thread runs, which is why the thread can read owner_, port_ and eventMask_
    // without the lock.
    owner_ = owner;
    port_ = port;
    eventMask_ = eventMask;
    writeBuffer_.assign(writeBufferSize, 0);
    queuedLength_ = 0;
    writePending_ = false;

    const std::string path = platform::SerialPortPath(port, programFolder_);
    if (path.empty())
        return false;
    // O_NONBLOCK keeps the open from waiting for carrier and keeps later reads and writes from
    // blocking under portLock_. O_NOCTTY stops the line from becoming the process's controlling
    // terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // The false keeps this from the report hook; LastReport still shows it.
        Report("open()", errno, false);
        return false;
    }
    // Only a terminal line is a port: an ordinary file, a pipe or a folder a
    // ports/ link or a COM<n> variable names is refused before anything is
    // written into it, and so is a device that is no terminal (/dev/null
    // reads as always ready while its queue cannot be asked, which would
    // keep the receive thread reporting that failure without end).
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) || ::isatty(fd) == 0) {
        Report("open()", ENOTTY, false);
        ::close(fd);
        return false;
    }
    if (::ioctl(fd, TIOCEXCL) != 0)
        Report("ioctl(TIOCEXCL)", errno);

    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) {
        Report("tcgetattr()", errno);
    } else {
        if (!BuildLineSettings(tio, baud, parity, dataBits, stopBits))
            Report("cfsetspeed()", EINVAL);
        if (::tcsetattr(fd, TCSANOW, &tio) != 0)
            Report("tcsetattr()", errno);
    }
    int rts = TIOCM_RTS;
    if (::ioctl(fd, TIOCMBIS, &rts) != 0 && !NoModemLines(errno))
        Report("ioctl(TIOCMBIS)", errno);
    ::tcflush(fd, TCIOFLUSH);

    // Stored last, so the early returns above leave fd_ at -1 and the channel closed.
    fd_ = fd;
    readThrottleMs_.store(0);
    return true;
}

// If a thread object already exists, the answer is whether it still runs. One that ended after a
// poll failure stays joinable, so this returns false until Close or Open has joined it.
bool CSerialChannel::StartThread()
{
    if (thread_.joinable())
        return threadAlive_.load();
    {
        // The thread starts from empty queues; purged here rather than on
        // the new thread so that nothing sent after this call is lost.
        std::lock_guard lock(portLock_);
        if (fd_ < 0)
            return false;
        ::tcflush(fd_, TCIOFLUSH);
    }
    shutdown_.store(false);
    // Set before the thread exists: set afterwards, it could overwrite the false that a quickly
    // ending thread stores.
    threadAlive_.store(true);
    try {
        thread_ = std::thread([this] { ThreadMain(); });
    } catch (const std::system_error& e) {
        threadAlive_.store(false);
        Report("std::thread", e.code().value());
        return false;
    }
    return true;
}

// Takes the length from the terminator, so a frame containing a zero byte needs the overload with
// a length.
void CSerialChannel::QueueWrite(const char* frame)
{
    if (frame == nullptr)
        return;
    QueueWrite(reinterpret_cast<const std::uint8_t*>(frame), std::strlen(frame));
}

// Hands one frame to the receive thread and returns without waiting for it to be sent. There is a
// single slot: a frame queued before the previous one was picked up replaces it.
void CSerialChannel::QueueWrite(const std::uint8_t* data, std::size_t length)
{
    {
        std::lock_guard lock(portLock_);
        if (fd_ < 0 || writeEvent_ < 0)
            return;
        // Cut to the size given to Open: 300 bytes into a 256-byte buffer queue 256.
        queuedLength_ = std::min(length, writeBuffer_.size());
        if (queuedLength_ > 0)
            std::memcpy(writeBuffer_.data(), data, queuedLength_);
        writePending_ = true;
    }
    // Signalled after the lock is released, so the woken thread does not run straight into it.
    SignalEvent(writeEvent_);
}

void CSerialChannel::Close()
{
    // Joined before the lock is taken, for the same reason as in Open.
    StopThread();
    std::lock_guard lock(portLock_);
    ClosePortLocked();
    writePending_ = false;
    if (shutdownEvent_ >= 0)
        DrainEvent(shutdownEvent_);
    if (writeEvent_ >= 0)
        DrainEvent(writeEvent_);
}

bool CSerialChannel::IsOpen() const
{
    std::lock_guard lock(portLock_);
    return fd_ >= 0;
}

std::string CSerialChannel::LastReport() const
{
    std::lock_guard lock(reportLock_);
    return lastReport_;
}

void CSerialChannel::StopThread()
{
    if (!thread_.joinable())
        return;
    shutdown_.store(true);
    // The receive thread may be inside the owner's byte handler, waiting for
    // this very thread: let the owner dispatch it while we wait.
    while (threadAlive_.load()) {
        // Wakes the thread from its poll and also from a throttle pause, which waits on this same
        // event.
        SignalEvent(shutdownEvent_);
        if (owner_ != nullptr)
            owner_->OnCloseWait();
        std::unique_lock lock(aliveLock_);
        // The wait is kept to 1 ms so that the owner is soon asked again; another byte may have
        // been handed over since the last pass.
        aliveChanged_.wait_for(lock, std::chrono::milliseconds(1), [this] { return !threadAlive_.load(); });
    }
    // threadAlive_ turns false shortly before the thread function returns; the join covers that
    // remainder.
    thread_.join();
}

// The caller holds portLock_ and has stopped the thread, which polls its own copy of the
// descriptor without the lock. Closing twice does nothing.
void CSerialChannel::ClosePortLocked()
{
    if (fd_ < 0)
        return;
    if (::ioctl(fd_, TIOCNXCL) != 0)
        Report("ioctl(TIOCNXCL)", errno);
    ::close(fd_);
    fd_ = -1;
}

void CSerialChannel::ThreadMain()
{
    int fd = -1;
    {
        std::lock_guard lock(portLock_);
        fd = fd_;
    }
    const bool watchInput = (eventMask_ & kEventReceiveChar) != 0;
    bool hungUp = false;
    while (!ShutdownRequested()) {
        // poll skips an entry with a negative descriptor, which is how the port is left out after
        // a hang-up or when the mask does not ask for received bytes.
        pollfd p[3] = {{shutdownEvent_, POLLIN, 0},
                       {(watchInput && !hungUp) ? fd : -1, POLLIN, 0},
                       {writeEvent_, POLLIN, 0}};
        const int ready = ::poll(p, 3, -1);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            Report("poll()", errno);
            break;
        }
        // Order of priority: shutdown, then received bytes, then a write.
        if (p[0].revents != 0)
            break;
        if (p[1].revents != 0) {
            const bool gotBytes = ReadPending();
            // Bytes that arrived before the hang-up are delivered first; the line counts as hung
            // up once a pass brings none.
            if (!gotBytes && (p[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
                // The far end hung up: stop watching the port until it is
                // reopened, rather than waking for nothing.
                Report("poll()", EIO);
                hungUp = true;
            }
            if (gotBytes)
                SendLineEvents();
            // Goes back to poll so that shutdown and new input are looked at before a write. The
            // write event stays signalled meanwhile, so no frame is lost.
            continue;
        }
        if (p[2].revents != 0)
            WriteQueued();
    }
    {
        // Stored under the lock so that StopThread cannot test the flag and then miss the
        // notification before it starts to wait.
        std::lock_guard lock(aliveLock_);
        threadAlive_.store(false);
    }
    aliveChanged_.notify_all();
}

// Delivers bytes until the queue is empty, and tells whether there were any. The lock is taken
// anew for each byte.
bool CSerialChannel::ReadPending()
{
    bool gotBytes = false;
    while (!ShutdownRequested()) {
        const int throttle = readThrottleMs_.load();
        // The pause precedes every pass, including the last one that finds nothing: ten queued
        // bytes at 5 ms take eleven pauses, about 55 ms.
        if (throttle > 0)
            WaitReadable(shutdownEvent_, throttle);
        std::uint8_t byte = 0;
        int queued = 0;
        {
            std::lock_guard lock(portLock_);
            if (fd_ < 0)
                break;
            // The count includes the byte about to be read, so with three waiting and no more
            // arriving the owner sees 3, 2 and 1.
            if (::ioctl(fd_, FIONREAD, &queued) != 0) {
                Report("ioctl(FIONREAD)", errno);
                break;
            }
            if (queued <= 0)
                break;
            const ssize_t n = ::read(fd_, &byte, 1);
            if (n != 1) {
                if (n < 0 && errno != EAGAIN && errno != EINTR)
                    Report("read()", errno);
                break;
            }
        }
        gotBytes = true;
        // Called without portLock_: the owner may wait here for another thread, and that thread
        // may need the lock to queue the next frame.
        if (owner_ != nullptr)
            owner_->OnSerialByte(byte, static_cast<std::uint32_t>(queued));
    }
    return gotBytes;
}

void CSerialChannel::WriteQueued()
{
    // Drained before the frame is taken. A frame queued after this point leaves its own signal;
    // draining later could erase it.
    DrainEvent(writeEvent_);
    std::lock_guard lock(portLock_);
    if (fd_ < 0 || !writePending_)
        return;
    // Cleared before writing, so a frame that fails is dropped and not tried again.
    writePending_ = false;
    // A reply still waiting from an earlier request must not be taken for
    // the reply to this frame.
    ::tcflush(fd_, TCIOFLUSH);
    // One deadline covers the whole frame, however many partial writes it takes.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(writeTimeoutMs_.load());
    std::size_t done = 0;
    // portLock_ stays held for the whole loop, which keeps the buffer unchanged but makes
    // QueueWrite and IsOpen wait until the frame is out or has failed.
    while (done < queuedLength_) {
        const ssize_t n = ::write(fd_, writeBuffer_.data() + done, queuedLength_ - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            Report("write()", errno);
            return;
        }
        // Reached when the output queue is full: waits for room, but no longer than what is left
        // until the deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fd_, POLLOUT, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            Report("write()", ETIMEDOUT);
            return;
        }
    }
}

// Runs after a batch of received bytes; which messages go out follows from eventMask_ alone.
void CSerialChannel::SendLineEvents()
{
    struct LineEvent {
        std::uint32_t bit;
        std::uint32_t message;
    };
    static constexpr LineEvent kEvents[] = {{kEventBreak, kMessageBreak},
                                            {kEventClearToSend, kMessageClearToSend},
                                            {kEventLineError, kMessageLineError},
                                            {kEventRing, kMessageRing},
                                            {kEventCharacter, kMessageEventCharacter}};
    for (const LineEvent& e : kEvents) {
        if ((eventMask_ & e.bit) != 0 && owner_ != nullptr)
            owner_->OnSerialEvent(e.message, port_);
    }
}

void CSerialChannel::SetReportHook(ReportHook hook)
{
    std::lock_guard lock(reportLock_);
    reportHook_ = std::move(hook);
}

// Keeps the text for LastReport and, unless toHook is false, passes it to the hook. It runs on the
// receive thread as well as on the callers' threads.
void CSerialChannel::Report(const char* call, int error, bool toHook)
{
    char text[512];
    std::snprintf(text, sizeof text, "WARNING:  %s Failed with the following error: \n%s\nPort: %d\n", call,
                  std::strerror(error), static_cast<int>(port_));
    // The hook is copied under reportLock_ and called after its release, so it can itself call
    // LastReport or SetReportHook. Some callers still hold portLock_ at that moment.
    ReportHook hook;
    {
        std::lock_guard lock(reportLock_);
        lastReport_ = text;
        if (toHook)
            hook = reportHook_;
    }
    if (hook)
        hook(text);
}

} // namespace seriallink
