/*
 * Runs all work for the engine on one thread, which sleeps in epoll_wait until a timer expires or
 * another thread wakes it. Call and DeliverByte post their item under lock_, signal the eventfd
 * and wait on done_ until the loop has dealt with it or ended. Each round serves the expired
 * timers first, then a posted task, then a posted byte. lock_ is released while engine code runs,
 * since that code may come back into this class.
 */
#include "seriallink/LinkLoop.h"

#include "seriallink/LinkEngine.h"

#include <cerrno>
#include <chrono>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace seriallink {

namespace {
void ReadCounter(int fd)
{
    std::uint64_t value = 0;
    while (read(fd, &value, sizeof value) < 0 && errno == EINTR) {
    }
}
} // namespace

CLinkLoop::CLinkLoop()
{
    wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    epollFd_ = epoll_create1(EPOLL_CLOEXEC);
    epoll_event ev{};
    ev.events = EPOLLIN;
    // The event data carries the timer id, and 0, which no timer uses, marks the wake descriptor.
    ev.data.u32 = 0;
    epoll_ctl(epollFd_, EPOLL_CTL_ADD, wakeFd_, &ev);
    for (int id = 1; id <= kTimerCount; ++id) {
        timerFds_[id] = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        ev.data.u32 = static_cast<std::uint32_t>(id);
        epoll_ctl(epollFd_, EPOLL_CTL_ADD, timerFds_[id], &ev);
    }
    // Started last, because Run uses the descriptors created above.
    thread_ = std::thread([this] { Run(); });
}

CLinkLoop::~CLinkLoop()
{
    // The thread must have left its loop before the descriptors it waits on are closed.
    Stop();
    for (int fd : timerFds_) {
        if (fd >= 0) {
            close(fd);
        }
    }
    close(epollFd_);
    close(wakeFd_);
}

void CLinkLoop::Attach(CLinkEngine* engine)
{
    // Set on the loop thread, so no handler is using the former engine once this returns.
    Call([&] { engine_ = engine; });
}

void CLinkLoop::Wake()
{
    // Wakes that come before the loop reads add up in the eventfd and are seen as one, which is
    // why RunTasks looks for both a task and a byte.
    const std::uint64_t one = 1;
    while (write(wakeFd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void CLinkLoop::Stop()
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (stopping_) {
            return;
        }
        stopping_ = true;
    }
    Wake();
    done_.notify_all();
    if (thread_.joinable()) {
        // A thread cannot join itself, so a stop from within the loop detaches it.
        if (OnLoopThread()) {
            thread_.detach();
        } else {
            thread_.join();
        }
    }
}

void CLinkLoop::Call(const std::function<void()>& work)
{
    if (OnLoopThread()) {
        work();
        return;
    }
    std::lock_guard<std::mutex> one(callLock_);
    std::unique_lock<std::mutex> guard(lock_);
    if (stopping_) {
        return;
    }
    task_ = &work;
    taskDone_ = false;
    Wake();
    // Waits for stopped_, not stopping_: the loop may still be running the work, which belongs to
    // the caller and must outlive that run.
    done_.wait(guard, [&] { return taskDone_ || stopped_; });
    task_ = nullptr;
}

void CLinkLoop::DeliverByte(std::uint8_t byte, unsigned queued)
{
    std::lock_guard<std::mutex> one(byteLock_);
    std::unique_lock<std::mutex> guard(lock_);
    if (stopping_) {
        return;
    }
    byte_ = byte;
    queued_ = queued;
    bytePending_ = true;
    const std::uint64_t mine = ++bytesPosted_;
    Wake();
    // Waits on the count because bytePending_ is already cleared when the byte is taken, before
    // the engine has handled it.
    done_.wait(guard, [&] { return bytesHandled_ >= mine || stopped_; });
    bytePending_ = false;
}

void CLinkLoop::DispatchPendingByte()
{
    std::uint8_t byte = 0;
    unsigned queued = 0;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (!bytePending_) {
            return;
        }
        byte = byte_;
        queued = queued_;
        bytePending_ = false; // taken: a nested dispatch must not handle it again
    }
    // Without an engine the byte is dropped but still counted, which releases the waiting receive
    // thread.
    if (engine_ != nullptr) {
        engine_->OnSerialByte(byte, queued);
    }
    {
        std::lock_guard<std::mutex> guard(lock_);
        ++bytesHandled_;
    }
    done_.notify_all();
}

void CLinkLoop::RunTasks()
{
    const std::function<void()>* task = nullptr;
    {
        std::lock_guard<std::mutex> guard(lock_);
        // taskDone_ keeps a finished task from running twice while its caller has yet to wake and
        // clear task_.
        if (task_ != nullptr && !taskDone_) {
            task = task_;
        }
    }
    if (task != nullptr) {
        (*task)();
        {
            std::lock_guard<std::mutex> guard(lock_);
            taskDone_ = true;
        }
        done_.notify_all();
    }
    DispatchPendingByte();
}

void CLinkLoop::Run()
{
    std::array<epoll_event, kTimerCount + 1> events{};
    for (;;) {
        const int n = epoll_wait(epollFd_, events.data(), static_cast<int>(events.size()), -1);
        if (n < 0 && errno != EINTR) {
            break;
        }
        for (int i = 0; i < n; ++i) {
            const auto id = static_cast<int>(events[static_cast<std::size_t>(i)].data.u32);
            if (id == 0) {
                // Reading resets the counter; otherwise epoll_wait would keep returning at once.
                ReadCounter(wakeFd_);
                continue;
            }
            // A timer killed by an earlier handler of this round reads
            // nothing and fires no event. Missed periods fire once, as the
            // window timers this stands for do.
            std::uint64_t expirations = 0;
            if (read(timerFds_[static_cast<std::size_t>(id)], &expirations, sizeof expirations) > 0 &&
                engine_ != nullptr) {
                engine_->OnTimer(id);
            }
        }
        {
            // Tested before RunTasks, so a task or byte still waiting at a stop is not run, and
            // its caller is released by stopped_.
            std::lock_guard<std::mutex> guard(lock_);
            if (stopping_) {
                break;
            }
        }
        RunTasks();
    }
    {
        std::lock_guard<std::mutex> guard(lock_);
        stopped_ = true;
    }
    done_.notify_all();
}

void CLinkLoop::StartTimer(int id, unsigned periodMs)
{
    if (id < 1 || id > kTimerCount) {
        return;
    }
    itimerspec spec{};
    spec.it_interval.tv_sec = periodMs / 1000;
    spec.it_interval.tv_nsec = static_cast<long>(periodMs % 1000) * 1000000L;
    // The first expiry comes after one full period: 2000 ms gives 2 s and 0 ns, 100 ms gives 0 s
    // and 100000000 ns. A period of 0 disarms the timer.
    spec.it_value = spec.it_interval;
    timerfd_settime(timerFds_[static_cast<std::size_t>(id)], 0, &spec, nullptr);
}

void CLinkLoop::KillTimer(int id)
{
    if (id < 1 || id > kTimerCount) {
        return;
    }
    const itimerspec off{};
    timerfd_settime(timerFds_[static_cast<std::size_t>(id)], 0, &off, nullptr);
}

void CLinkLoop::Sleep(unsigned milliseconds)
{
    // This blocks the loop thread, so no timer, task or byte is served in the meantime.
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace seriallink
