#pragma once
// The window manager of a test that needs one (openbox, from
// .ci/packages.txt): started on the test's display and ended with the
// object. The test goes on once the manager has taken the display and the
// windows on it: a window mapped before that would not be made active.

#include "testsupport/Spawned.h"

#include <memory>

namespace testsupport {

class WindowManager {
public:
    WindowManager();
    // The manager runs, has said so on the display's root window and has
    // ended its start.
    bool Started() const { return ready_; }

    // Holds the manager still, as a machine busy elsewhere does: it handles
    // nothing (windows mapped meanwhile wait for it) until Resume().
    bool Pause();
    void Resume();

    // Runs the loop until the window manager running on the display has
    // dealt with everything the program asked of the display before the
    // call (windows mapped, raised, given an owner): the stacking the
    // display shows then is the one a user sees once things stand still,
    // not a passing one the manager is about to change. Answered by the
    // manager itself (a frame-extents request for a window of the test's
    // own), so it holds however late the manager comes to it. False when
    // no answer came within the limit.
    static bool WaitUntilHandled();

    // One manager for a whole test suite: its SetUpTestSuite asserts
    // StartForSuite(), its TearDownTestSuite calls EndForSuite().
    static bool StartForSuite();
    static void EndForSuite();
    // The suite's manager, null when none was started.
    static WindowManager* Suite();
    static constexpr const char* kNeeded = "openbox (.ci/packages.txt) is needed by this test";

private:
    std::unique_ptr<Spawned> process_;
    bool ready_ = false;
};

// The suite's window manager held still from now until Resume() or the
// object goes, so that no test leaves it held. Holds nothing when the suite
// has no manager.
class HeldWindowManager {
public:
    HeldWindowManager() : held_(WindowManager::Suite() != nullptr && WindowManager::Suite()->Pause()) {}
    ~HeldWindowManager() { Resume(); }
    HeldWindowManager(const HeldWindowManager&) = delete;
    HeldWindowManager& operator=(const HeldWindowManager&) = delete;
    bool Held() const { return held_; }
    void Resume()
    {
        if (held_)
            WindowManager::Suite()->Resume();
        held_ = false;
    }

private:
    bool held_;
};

} // namespace testsupport
