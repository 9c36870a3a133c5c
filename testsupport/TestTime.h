#pragma once
// The limits of the tests' waits for a condition. A wait ends as soon as its
// condition holds; its limit only matters when something is wrong, and the
// environment variable LADIX_TEST_TIME_SCALE (a positive factor, 1 when
// unset or not a positive number) stretches every limit for a slower or
// busier machine.
//
// Header-only, beside TempFolder.h, so that the tests of every area can use
// it, the serial link's and the GUI test support's included.

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>

namespace testsupport {

class TestTime {
public:
    static constexpr char kScaleVariable[] = "LADIX_TEST_TIME_SCALE";

    // LADIX_TEST_TIME_SCALE, or 1 when it is unset or not a positive number.
    static double Scale()
    {
        const char* text = std::getenv(kScaleVariable);
        if (text == nullptr)
            return 1.0;
        char* end = nullptr;
        const double scale = std::strtod(text, &end);
        return end != text && *end == '\0' && std::isfinite(scale) && scale > 0 ? scale : 1.0;
    }

    // `limit` times Scale().
    static std::chrono::milliseconds Scaled(std::chrono::milliseconds limit)
    {
        return std::chrono::milliseconds(
            static_cast<std::chrono::milliseconds::rep>(static_cast<double>(limit.count()) * Scale()));
    }

    // Asks done() every `poll` until it holds; false when Scaled(limit) ran
    // out first. done() may do the work the waiting thread owes meanwhile
    // (run the tasks posted to it) before it answers.
    static bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
                          std::chrono::milliseconds poll = std::chrono::milliseconds(2))
    {
        const auto end = std::chrono::steady_clock::now() + Scaled(limit);
        for (;;) {
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(poll);
        }
    }
};

} // namespace testsupport
