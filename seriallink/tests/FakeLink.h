#pragma once
// Test doubles for the link engine: a channel that records what the engine
// asks of the port, and a fake clock that fires the engine's timers in time
// order without waiting.

#include "seriallink/LinkChannel.h"
#include "seriallink/LinkEngine.h"
#include "seriallink/LinkTimers.h"
#include "testsupport/EmulatorFrameCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace seriallink::testing {

class FakeChannel : public LinkChannel {
public:
    bool Open(const PortSettings& s) override
    {
        ++opens;
        lastSettings = s;
        open = openSucceeds;
        return open;
    }
    void Close() override
    {
        ++closes;
        open = false;
    }
    void QueueWrite(std::span<const std::uint8_t> frame) override
    {
        if (open) {
            writes.emplace_back(frame.begin(), frame.end());
        }
    }
    void SetReadThrottle(int ms) override { throttle = ms; }

    // The last frame as text, control bytes shown as <02> etc.
    std::string LastFrame() const
    {
        std::string text;
        if (writes.empty()) {
            return text;
        }
        for (std::uint8_t b : writes.back()) {
            if (b < 0x20) {
                const char hex[] = "0123456789ABCDEF";
                text += '<';
                text += hex[b >> 4];
                text += hex[b & 15];
                text += '>';
            } else {
                text += static_cast<char>(b);
            }
        }
        return text;
    }

    bool openSucceeds = true;
    bool open = false;
    int opens = 0;
    int closes = 0;
    int throttle = -1;
    PortSettings lastSettings;
    std::vector<std::vector<std::uint8_t>> writes;
};

class FakeClock : public LinkTimers {
public:
    void Attach(CLinkEngine* engine) { engine_ = engine; }

    void StartTimer(int id, unsigned periodMs) override { timers_[id] = Timer{periodMs, now + periodMs}; }
    void KillTimer(int id) override { timers_.erase(id); }
    void Sleep(unsigned ms) override
    {
        sleeps.push_back(ms);
        now += ms;
    }
    bool Running(int id) const { return timers_.count(id) != 0; }

    // Moves the clock on, firing every timer that falls due on the way.
    void Advance(std::uint64_t ms)
    {
        const std::uint64_t target = now + ms;
        for (;;) {
            int next = 0;
            std::uint64_t due = target + 1;
            for (const auto& [id, t] : timers_) {
                if (t.due < due) {
                    due = t.due;
                    next = id;
                }
            }
            if (due > target) {
                break;
            }
            now = due;
            timers_[next].due += timers_[next].period;
            engine_->OnTimer(next);
        }
        now = std::max(now, target); // a pause inside a timer may have passed the target
    }

    // Fires a running timer at once, as if its period had passed.
    void Fire(int id)
    {
        if (Running(id)) {
            engine_->OnTimer(id);
        }
    }

    std::uint64_t now = 0;
    std::vector<unsigned> sleeps;

private:
    struct Timer {
        unsigned period = 0;
        std::uint64_t due = 0;
    };
    CLinkEngine* engine_ = nullptr;
    std::map<int, Timer> timers_;
};

// Feeds bytes as a receive thread would: the last byte of the run is the
// last in the queue unless `moreQueued` says further bytes follow it.
inline void Feed(CLinkEngine& engine, const std::vector<std::uint8_t>& bytes, unsigned moreQueued = 0)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        engine.OnSerialByte(bytes[i], static_cast<unsigned>(bytes.size() - i + moreQueued));
    }
}

// Whether the frame sent last is the one described, decoded by the
// controller side's own codec.
inline ::testing::AssertionResult SentIs(const FakeChannel& channel, testsupport::EmulatorFrame::Kind kind,
                                         testsupport::EmulatorSpace space, std::uint16_t address,
                                         std::uint8_t length = 0, const std::vector<std::uint8_t>& data = {})
{
    if (channel.writes.empty())
        return ::testing::AssertionFailure() << "nothing sent";
    const std::vector<std::uint8_t>& last = channel.writes.back();
    const testsupport::EmulatorFrame f =
        testsupport::EmulatorFrameCodec::Decode(std::string(last.begin(), last.end()));
    if (!f.checksumOk || f.kind != kind || f.space != space || f.address != address || f.length != length ||
        f.data != data)
        return ::testing::AssertionFailure() << "sent " << channel.LastFrame();
    return ::testing::AssertionSuccess();
}

inline std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

} // namespace seriallink::testing
