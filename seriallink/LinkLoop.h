#pragma once
// The private event-loop thread of a link library. It owns the engine's
// timers (timerfd) and runs everything the engine does: the exports hand
// their work to it with Call, and the serial receive thread hands each
// received byte to it with DeliverByte, which returns only once the engine
// has taken the byte, so bytes arrive in order and one at a time.

#include "seriallink/LinkTimers.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace seriallink {

class CLinkEngine;

class CLinkLoop : public LinkTimers {
public:
    static constexpr int kTimerCount = 3; // timer ids 1 to 3

    CLinkLoop();
    ~CLinkLoop() override;
    CLinkLoop(const CLinkLoop&) = delete;
    CLinkLoop& operator=(const CLinkLoop&) = delete;

    // The engine that receives the bytes and timer events.
    void Attach(CLinkEngine* engine);

    // Runs work on the loop thread and waits for it (at once when called on
    // the loop thread itself). Does nothing once the loop has stopped.
    void Call(const std::function<void()>& work);

    // From a receive thread: hands one byte to the engine and waits until it
    // was handled (or the loop stopped).
    void DeliverByte(std::uint8_t byte, unsigned queued);
    // On the loop thread, while it waits for a receive thread to end: takes
    // the byte that thread may be waiting to hand over.
    void DispatchPendingByte();

    bool OnLoopThread() const { return std::this_thread::get_id() == thread_.get_id(); }

    // Ends the loop thread; the engine gets no further events.
    void Stop();

    // LinkTimers (loop thread only).
    void StartTimer(int id, unsigned periodMs) override;
    void KillTimer(int id) override;
    void Sleep(unsigned milliseconds) override;

private:
    void Run();
    void Wake();
    void RunTasks();

    int wakeFd_ = -1;
    int epollFd_ = -1;
    std::array<int, kTimerCount + 1> timerFds_{-1, -1, -1, -1};
    CLinkEngine* engine_ = nullptr;

    std::mutex lock_;
    std::condition_variable done_;
    bool stopping_ = false;
    bool stopped_ = false;
    // One task at a time: callers queue behind each other on callLock_.
    std::mutex callLock_;
    const std::function<void()>* task_ = nullptr;
    bool taskDone_ = false;
    // One byte at a time: receive threads queue behind each other on byteLock_.
    std::mutex byteLock_;
    bool bytePending_ = false; // posted, not yet taken by the loop
    std::uint64_t bytesPosted_ = 0;
    std::uint64_t bytesHandled_ = 0;
    std::uint8_t byte_ = 0;
    unsigned queued_ = 0;

    std::thread thread_;
};

} // namespace seriallink
