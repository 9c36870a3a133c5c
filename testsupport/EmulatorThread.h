#pragma once
// The worker thread of an emulator and the pipe that stops it. Stop closes
// the pipe's write end; the thread polls the read end beside its line, wakes
// on the hang-up and returns, so a thread blocked in poll never misses a stop.

#include <fcntl.h>
#include <functional>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace testsupport {

class EmulatorThread {
public:
    EmulatorThread() = default;
    ~EmulatorThread() { Stop(); }
    EmulatorThread(const EmulatorThread&) = delete;
    EmulatorThread& operator=(const EmulatorThread&) = delete;

    // False when already running or the pipe or thread cannot be made.
    bool Start(std::function<void()> run)
    {
        if (thread_.joinable())
            return false;
        int stopPipe[2];
        if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return false;
        stopWatch_ = stopPipe[0];
        stopSignal_ = stopPipe[1];
        try {
            thread_ = std::thread(std::move(run));
        } catch (const std::system_error&) {
            ClosePipe();
            return false;
        }
        return true;
    }
    // Wakes the thread and waits for it; nothing when it is not running.
    void Stop()
    {
        if (!thread_.joinable())
            return;
        ::close(stopSignal_);
        stopSignal_ = -1;
        thread_.join();
        ClosePipe();
    }
    bool IsRunning() const { return thread_.joinable(); }
    // The descriptor the thread polls: readable (hung up) once Stop is called.
    int StopFd() const { return stopWatch_; }

private:
    void ClosePipe()
    {
        for (int* fd : {&stopWatch_, &stopSignal_}) {
            if (*fd >= 0)
                ::close(*fd);
            *fd = -1;
        }
    }

    int stopWatch_ = -1;
    int stopSignal_ = -1;
    std::thread thread_;
};

} // namespace testsupport
