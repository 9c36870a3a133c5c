#pragma once
// The monitor engine's ticks where the test says: Fire runs one tick on the
// caller's thread, as the timer thread would, but only between Start and
// Stop; Stop waits for a tick that runs, as the timer does. The engine owns
// the source and the test keeps its control, which outlives the engine.

#include "online/MonitorTicks.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace online::testing {

class FakeMonitorTicks final : public MonitorTicks {
public:
    class Control {
    public:
        // One tick, when the source runs; whether it ran.
        bool Fire()
        {
            Tick tick;
            {
                std::lock_guard lock(lock_);
                if (!tick_ || stopAsked_) {
                    return false;
                }
                tick = tick_;
                running_ = true;
            }
            tick();
            std::lock_guard lock(lock_);
            running_ = false;
            changed_.notify_all();
            return true;
        }
        // Stop has been called (it may still wait for a tick).
        bool StopAsked() const
        {
            std::lock_guard lock(lock_);
            return stopAsked_;
        }

    private:
        friend class FakeMonitorTicks;
        mutable std::mutex lock_;
        std::condition_variable changed_;
        Tick tick_;
        bool running_ = false;
        bool stopAsked_ = false;
    };

    explicit FakeMonitorTicks(std::shared_ptr<Control> control) : control_(std::move(control)) {}

    void Start(Tick tick) override
    {
        std::lock_guard lock(control_->lock_);
        control_->tick_ = std::move(tick);
    }
    void Wake() override {}
    void Stop() override
    {
        std::unique_lock lock(control_->lock_);
        control_->stopAsked_ = true;
        control_->changed_.wait(lock, [this] { return !control_->running_; });
        control_->tick_ = nullptr;
    }
    std::uint64_t Missed() const override { return 0; }

private:
    std::shared_ptr<Control> control_;
};

} // namespace online::testing
