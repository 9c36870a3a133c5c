#pragma once
// What calls the monitor engine's tick: in the program, the 1 ms periodic
// timer on a thread of its own; in tests, a source that ticks where the test
// says. The tick answers whether it has work, and a source may rest while it
// has none until it is woken.

#include <cstdint>
#include <functional>

namespace online {

class MonitorTicks {
public:
    using Tick = std::function<bool()>;

    virtual ~MonitorTicks() = default;

    // Begins calling `tick`, never on the caller's thread.
    virtual void Start(Tick tick) = 0;
    // Work has come: a resting source ticks again from its next period on.
    virtual void Wake() = 0;
    // No tick begins once Stop is called, and one that runs is finished
    // before it returns. Safe to call twice; never called from a tick.
    virtual void Stop() = 0;
    // Periods skipped because a tick overran.
    virtual std::uint64_t Missed() const = 0;
};

} // namespace online
