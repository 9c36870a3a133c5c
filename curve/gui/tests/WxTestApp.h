#pragma once
// A wx application for GUI tests: started once before the first test and
// ended after the last, with helpers that run the real event loop for a
// while or until a condition holds.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>

namespace curve::testing {

class WxTestApp : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "gui-test";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp);
        ASSERT_TRUE(wxEntryStart(argc, argv));
        ASSERT_TRUE(wxTheApp->CallOnInit());
        wxInitAllImageHandlers();
        loop_ = new wxGUIEventLoop;
        wxEventLoopBase::SetActive(loop_);
    }
    void TearDown() override
    {
        Pump(std::chrono::milliseconds(50));
        wxEventLoopBase::SetActive(nullptr);
        delete loop_;
        wxEntryCleanup();
    }

    // Dispatches every pending event, timers and idle handlers included.
    static void PumpOnce()
    {
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        while (loop != nullptr && loop->Pending()) {
            loop->Dispatch();
        }
        if (wxTheApp != nullptr) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
        }
    }

    static void Pump(std::chrono::milliseconds duration)
    {
        const auto end = std::chrono::steady_clock::now() + duration;
        do {
            PumpOnce();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (std::chrono::steady_clock::now() < end);
    }

    // Runs the loop until done() holds; false when `limit` ran out first.
    static bool PumpUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds limit = std::chrono::milliseconds(10000))
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            PumpOnce();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

private:
    wxGUIEventLoop* loop_ = nullptr;
};

inline ::testing::Environment* const kWxTestApp = ::testing::AddGlobalTestEnvironment(new WxTestApp);

} // namespace curve::testing
