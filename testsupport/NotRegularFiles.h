#pragma once
// What a user may pick, or find beside a project, where a file should be: a
// pipe, a device, a folder. Opening a pipe to read it waits for a writer and
// reading it waits for data; a device may give bytes without end. A program
// treats each as a file it cannot read, and never waits on it.
//
// A test of that runs the open under a PipeWatch: once its time is up it
// ends any wait on the pipes of a folder, so that a program that waits makes
// the test fail instead of hang.
//
// Header-only, beside TempFolder.h, so that the tests of every area can use
// it, those of the platform library included.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct NotRegularFile {
    const char* what;
    // Makes it at the path; false when this system cannot (no device node).
    std::function<bool(const std::string& path)> make;
};

inline std::vector<NotRegularFile> NotRegularFiles()
{
    return {
        {"a pipe", [](const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }},
        // The zero device: read, it never ends.
        {"a device",
         [](const std::string& path) { return ::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0; }},
        {"a folder", [](const std::string& path) { return ::mkdir(path.c_str(), 0700) == 0; }},
    };
}

// Watches a folder for as long as it lives. Once the time is up, every pipe
// in the folder gets a writer that closes again at once, over and over:
// that ends an open or a read waiting on the pipe with an empty read.
class PipeWatch {
public:
    explicit PipeWatch(std::string folder, std::chrono::milliseconds limit = std::chrono::seconds(5))
        : folder_(std::move(folder)), thread_([this, limit] { Watch(limit); })
    {}
    ~PipeWatch()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;

    // The time ran out before the watch ended: something waited on a pipe.
    bool TimedOut() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return timedOut_;
    }

private:
    void Watch(std::chrono::milliseconds limit)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (wake_.wait_for(lock, limit, [this] { return done_; }))
            return;
        timedOut_ = true;
        while (!done_) {
            lock.unlock();
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
                if (!entry.is_fifo(error))
                    continue;
                const int fd = ::open(entry.path().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0)
                    ::close(fd);
            }
            lock.lock();
            wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; });
        }
    }

    std::string folder_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    bool timedOut_ = false;
    std::thread thread_;
};

} // namespace testsupport
