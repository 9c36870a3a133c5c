#pragma once
// The timers and the pause the link engine runs on. The library runtime
// gives them real clocks on its event-loop thread; the engine tests give them
// a fake clock. A started timer fires every period until it is killed;
// starting a running timer restarts its period.

namespace seriallink {

class LinkTimers {
public:
    virtual ~LinkTimers() = default;
    virtual void StartTimer(int id, unsigned periodMs) = 0;
    virtual void KillTimer(int id) = 0;
    // Blocks the engine's thread (used between closing and reopening a port).
    virtual void Sleep(unsigned milliseconds) = 0;
};

} // namespace seriallink
