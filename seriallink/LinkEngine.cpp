/*
 * Drives one request at a time over a serial channel and publishes the outcome in a status byte.
 * ExpectReply must come before SendRequest or SendNext, because it resets the reply state and the
 * read throttle follows the armed length. From then on OnSerialByte assembles the reply while
 * OnRequestTick counts the time-out and looks for a stall, and whichever finishes first decides
 * the request. The engine tick is still running when a complete reply reaches HandleReply.
 */
#include "seriallink/LinkEngine.h"

#include "seriallink/LinkConstants.h"

#include <algorithm>
#include <limits>

namespace seriallink {

namespace {
constexpr int kReplyCountLimit = 255;
constexpr int kEventMask = 3;
constexpr int kWriteBufferSize = 512;
constexpr int kAckThrottleMs = 10;
} // namespace

CLinkEngine::CLinkEngine(LinkChannel& channel, LinkTimers& timers) : channel_(channel), timers_(timers)
{
    settings_.eventMask = kEventMask;
    settings_.writeBufferSize = kWriteBufferSize;
}

int CLinkEngine::OpenUartPort(std::uint8_t port, std::int32_t baud, std::uint8_t parity,
                              std::uint8_t dataBits, std::uint8_t stopBits)
{
    if (portOpen_) {
        portOpen_ = false;
        channel_.Close();
    }
    settings_.port = port;
    settings_.baud = baud;
    settings_.parity = parity == 1 ? 'O' : parity == 2 ? 'E' : 'N';
    settings_.dataBits = dataBits;
    settings_.stopBits = stopBits;
    if (!OpenChannel()) {
        return 0;
    }
    SetStatus(status::kIdle);
    return 1;
}

bool CLinkEngine::OpenChannel()
{
    portOpen_ = channel_.Open(settings_);
    return portOpen_;
}

void CLinkEngine::CloseUartPort()
{
    FreeBuffers();
    // The timers stop even when a failed reopen left the port closed: a
    // request still ticking would otherwise open the port again behind the
    // caller's back after it was closed.
    timers_.KillTimer(kRequestTimer);
    timers_.KillTimer(kLateReplyTimer);
    expectedLength_ = 0;
    if (!portOpen_) {
        return;
    }
    channel_.Close();
    portOpen_ = false;
}

void CLinkEngine::SetTimeouts(std::uint32_t milliseconds)
{
    // Clamped so a very long time-out cannot wrap into a short one.
    const std::uint32_t ticks =
        std::min<std::uint32_t>(milliseconds / kTickMs, std::numeric_limits<std::uint16_t>::max());
    // 250 ms gives 2 ticks; 50 ms gives 0, which is raised to 1.
    timeoutTicks_ = static_cast<std::uint16_t>(std::max<std::uint32_t>(ticks, 1));
}

void CLinkEngine::ExpectReply(int length, std::uint8_t startCharacter)
{
    expectedLength_ = length;
    expectedStart_ = startCharacter;
    received_ = 0;
    reopened_ = false;
    lateReplyWaiting_ = false;
    stallCounter_ = 0;
    // A settle timer left from an earlier request must not take this one's reply.
    timers_.KillTimer(kLateReplyTimer);
}

void CLinkEngine::SendRequest(std::vector<std::uint8_t> frame)
{
    requestFrame_ = std::move(frame);
    stallWatch_ = false;
    ThrottleForExpectedReply();
    channel_.QueueWrite(requestFrame_);
    tickCount_ = 0;
    timers_.StartTimer(kRequestTimer, kTickMs);
}

void CLinkEngine::ThrottleForExpectedReply()
{
    channel_.SetReadThrottle(expectedLength_ == 1 ? kAckThrottleMs : 0);
}

void CLinkEngine::SendNext(std::vector<std::uint8_t> frame, bool restartTimeout)
{
    requestFrame_ = std::move(frame);
    stallWatch_ = false;
    channel_.QueueWrite(requestFrame_);
    if (restartTimeout) {
        tickCount_ = 0;
    }
}

void CLinkEngine::OnSerialByte(std::uint8_t byte, unsigned queued)
{
    if (expectedLength_ == 0) {
        return;
    }
    // The start character restarts assembly at byte 1 wherever it comes, so noise or a cut-off
    // reply before it is dropped. Without one nothing is stored, and bytes past index 255, the end
    // of reply_, are discarded.
    if (byte == expectedStart_) {
        received_ = 1;
        reply_[1] = byte;
    } else if (received_ > 0 && received_ < kReplyCountLimit) {
        ++received_;
        reply_[static_cast<std::size_t>(received_)] = byte;
    }
    // The last expected byte must also be the last one queued. If a 12-byte reply has another byte
    // waiting, the count goes on to 13 and the reply is not handled.
    if (received_ == expectedLength_ && queued == 1) {
        if (reopened_) {
            lateReplyWaiting_ = true;
            timers_.StartTimer(kLateReplyTimer, kLateReplyMs);
        } else {
            HandleCompleteReply();
        }
    }
}

void CLinkEngine::HandleCompleteReply()
{
    // Disarmed before the call, so that HandleReply can arm the next expectation without having it
    // erased here. received_ stays, as Reply() takes its length from it.
    expectedLength_ = 0;
    HandleReply();
}

void CLinkEngine::OnTimer(int id)
{
    if (id == kRequestTimer) {
        OnRequestTick();
    } else if (id == kLateReplyTimer) {
        timers_.KillTimer(kLateReplyTimer);
        lateReplyWaiting_ = false;
        // Bytes that came in during the settle time change the count; such a reply is left to the
        // time-out.
        if (received_ == expectedLength_) {
            HandleCompleteReply();
        }
    } else {
        OnLibraryTimer(id);
    }
}

void CLinkEngine::OnRequestTick()
{
    ++tickCount_;
    if (tickCount_ >= timeoutTicks_) {
        SetStatus(status::kTimeout);
        timers_.KillTimer(kRequestTimer);
        timers_.KillTimer(kLateReplyTimer);
        OnRequestTimeout();
        return;
    }
    // A complete reply is settling, so the stall check pauses and cannot reopen the port under it.
    if (lateReplyWaiting_) {
        return;
    }
    ++stallCounter_;
    if (stallWatch_) {
        if (received_ != receivedAtLastTick_) {
            receivedAtLastTick_ = received_;
            return;
        }
        stallWatch_ = false;
        stallCounter_ = 0;
        reopened_ = true;
        Reopen();
        return;
    }
    // With no bytes arriving, tick 15 starts the watch and tick 16 finds the count unchanged and
    // reopens. The time-out is tested first, so only one of 17 ticks or more lets this happen; the
    // default of 10 ends the request earlier.
    if (stallCounter_ >= kStallTicks) {
        receivedAtLastTick_ = received_;
        stallWatch_ = true;
    }
}

void CLinkEngine::Reopen()
{
    timers_.KillTimer(kRequestTimer);
    timers_.KillTimer(kLateReplyTimer);
    if (portOpen_) {
        portOpen_ = false;
        channel_.Close();
        timers_.Sleep(kReopenPauseMs);
    }
    // When opening fails, the tick is started all the same, so the next stall tries again until
    // the time-out ends the request.
    OpenChannel();
    if (portOpen_) {
        stallWatch_ = false;
        channel_.QueueWrite(requestFrame_);
    }
    // The tick count runs on: the time-out still counts from the request.
    timers_.StartTimer(kRequestTimer, kTickMs);
}

} // namespace seriallink
