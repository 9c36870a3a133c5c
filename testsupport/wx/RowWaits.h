#pragma once
// The waits of a table-driven GUI test, one or more per row. Each waits for
// what its row expects with the full limit of a wait (WxTestApp::PumpUntil)
// until one of them has run out; the waits after that one end after a
// short while. A behaviour broken in every row so ends as a list of failed
// rows in a minute, not as the program's time-out after the first few,
// while a passing run, however busy the machine, has the full limit on
// every wait.

#include "testsupport/TestTime.h"
#include "testsupport/wx/WxTestApp.h"

#include <chrono>
#include <functional>

namespace testsupport {

class RowWaits {
public:
    // The wait once one has run out, before LADIX_TEST_TIME_SCALE.
    static constexpr std::chrono::milliseconds kAfterOneRanOut{1000};

    // Runs the loop until done() holds; false when the limit ran out first.
    bool Until(const std::function<bool()>& done)
    {
        if (!oneRanOut_) {
            oneRanOut_ = !WxTestApp::PumpUntil(done);
            return !oneRanOut_;
        }
        const auto end = std::chrono::steady_clock::now() + TestTime::Scaled(kAfterOneRanOut);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            WxTestApp::Pump(std::chrono::milliseconds(20));
        }
        return true;
    }

private:
    bool oneRanOut_ = false;
};

} // namespace testsupport
