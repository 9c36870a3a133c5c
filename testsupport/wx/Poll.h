#pragma once
// A step run every 50 ms on whatever loop runs then, for the GUI tests: a
// modal window's own loop included, inside which the test's own code does
// not run until the window closes (a message box a click opened runs its
// loop inside the click's dispatch).

#include <functional>
#include <utility>

#include <wx/timer.h>

namespace testsupport {

// Runs `step` every 50 ms until it answers true.
class Poll {
public:
    explicit Poll(std::function<bool()> step) : step_(std::move(step))
    {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (!done_ && step_())
                done_ = true;
            if (done_)
                timer_.Stop();
        });
        timer_.Start(50);
    }
    Poll(const Poll&) = delete;
    Poll& operator=(const Poll&) = delete;
    bool Done() const { return done_; }

private:
    std::function<bool()> step_;
    wxTimer timer_;
    bool done_ = false;
};

} // namespace testsupport
