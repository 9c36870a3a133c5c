#pragma once
// The request engine every link library runs: a request queues its frame and
// arms the reply expectation; received bytes are assembled into the reply;
// a 100 ms timer counts the time-out and watches for a stalled reply, after
// which the port is closed, reopened and the frame sent again; a reply that
// completes after such a reopen is handled only after a 2 s settle time.
//
// The engine is a plain class: the library runtime drives it with received
// bytes and timer events on its own thread, tests drive it with a fake clock
// and a fake channel. Only the status byte may be read from other threads.

#include "seriallink/LinkChannel.h"
#include "seriallink/LinkTimers.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

namespace seriallink {

class CLinkEngine {
public:
    static constexpr int kRequestTimer = 1;   // 100 ms engine tick
    static constexpr int kLateReplyTimer = 2; // settle time after a reopen
    static constexpr unsigned kTickMs = 100;
    static constexpr unsigned kLateReplyMs = 2000;
    static constexpr std::uint16_t kDefaultTimeoutTicks = 10;
    static constexpr int kStallTicks = 15; // 1.5 s without completion starts the stall watch
    static constexpr unsigned kReopenPauseMs = 100;

    CLinkEngine(LinkChannel& channel, LinkTimers& timers);
    virtual ~CLinkEngine() = default;
    CLinkEngine(const CLinkEngine&) = delete;
    CLinkEngine& operator=(const CLinkEngine&) = delete;

    // parity: 1 odd, 2 even, anything else none. 1 when the port opened.
    int OpenUartPort(std::uint8_t port, std::int32_t baud, std::uint8_t parity, std::uint8_t dataBits,
                     std::uint8_t stopBits);
    void CloseUartPort();
    // ms / 100 ticks, at least 1.
    void SetTimeouts(std::uint32_t milliseconds);
    std::uint8_t GetCommStatus() const { return status_.load(std::memory_order_acquire); }

    // One received byte; `queued` is how many bytes were waiting in the
    // receive queue when it was read (1: it was the last one).
    void OnSerialByte(std::uint8_t byte, unsigned queued);
    void OnTimer(int id);

    std::uint16_t TimeoutTicks() const { return timeoutTicks_; }
    bool PortOpen() const { return portOpen_; }

protected:
    void SetStatus(std::uint8_t status) { status_.store(status, std::memory_order_release); }

    // Arms the reply expectation for a request: `length` bytes starting with
    // `startCharacter` (0 length: no reply awaited).
    void ExpectReply(int length, std::uint8_t startCharacter);
    // Queues the request frame and starts the engine tick.
    void SendRequest(std::vector<std::uint8_t> frame);
    // Queues a further frame of a running sequence (its reply expectation
    // armed first): the engine tick runs on, the read throttle stays as the
    // request set it, and the time-out counts afresh only when
    // `restartTimeout`.
    void SendNext(std::vector<std::uint8_t> frame, bool restartTimeout);
    // Sets the read throttle for the armed expectation: 10 ms while a
    // one-byte acknowledge is awaited, else none.
    void ThrottleForExpectedReply();
    // The frame sent last, for sending it again.
    const std::vector<std::uint8_t>& RequestFrame() const { return requestFrame_; }

    // Called when a request ran out of time (the status is 162 and the
    // timers are stopped); the expectation is still armed.
    virtual void OnRequestTimeout() {}
    // A timer of the library's own (ids beyond the engine's two).
    virtual void OnLibraryTimer(int /*id*/) {}

    // The library's handling of a complete reply; the expectation is already
    // disarmed.
    virtual void HandleReply() = 0;
    // Frees the library's reply buffers (CloseUartPort).
    virtual void FreeBuffers() {}

    // The assembled reply: byte 0 is the start character.
    std::span<const std::uint8_t> Reply() const
    {
        return std::span<const std::uint8_t>(reply_).subspan(1, static_cast<std::size_t>(received_));
    }
    LinkTimers& Timers() { return timers_; }

private:
    void HandleCompleteReply();
    void OnRequestTick();
    void Reopen();
    bool OpenChannel();

    LinkChannel& channel_;
    LinkTimers& timers_;

    std::atomic<std::uint8_t> status_{0};
    std::uint16_t timeoutTicks_ = kDefaultTimeoutTicks;
    std::vector<std::uint8_t> requestFrame_;
    std::uint16_t tickCount_ = 0;
    bool stallWatch_ = false;
    int receivedAtLastTick_ = 0;
    // Reply byte k (1-based) is stored at index k.
    std::array<std::uint8_t, 256> reply_{};
    bool portOpen_ = false;
    PortSettings settings_;
    int expectedLength_ = 0;
    int received_ = 0;
    std::uint8_t expectedStart_ = 0;
    bool reopened_ = false;
    int stallCounter_ = 0;
    bool lateReplyWaiting_ = false;
};

} // namespace seriallink
