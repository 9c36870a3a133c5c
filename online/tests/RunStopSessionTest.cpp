// Run and stop without the window, on a scripted link: every status the
// library reports and what the dialog then shows, the servo wait, Enter
// refused while the request runs, and a library that cannot be bound.

#include "online/RunStopSession.h"
#include "online/OnlineTexts.h"
#include "online/RunStopBinding.h"
#include "platform/ProgramFolder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace online {
namespace {

// Plays run and stop requests through a RunStopSession with two doubles: ScriptedLink hands out
// the status bytes a test queued, and RecordingRunStopUi keeps what the session told the dialog. A
// session test sets up the link, calls Start, then calls OnTimer by hand once for each poll it
// wants, and reads the outcome from the session, the link and the UI. No clock is involved, since
// the timer is a flag and waits are only noted down. The last test leaves the doubles aside and
// tries a real RunStopBinding against two program folders.
class ScriptedLink final : public RunStopLink {
public:
    bool Bind(std::uint16_t s, const LinkPortSettings&, std::int32_t) override
    {
        series = s;
        // A refused bind also leaves IsBound false, so both answers agree.
        bound = bindSucceeds;
        return bound;
    }
    bool IsBound() const override { return bound; }
    void SetPlcRun(std::int32_t run) override { requests.push_back(run); }
    std::uint8_t GetCommStatus() override
    {
        // An empty script answers 255 on every poll, the value the scripts below use for a request
        // without an outcome yet.
        if (statuses.empty()) {
            return 255;
        }
        const std::uint8_t s = statuses.front();
        // The last status is never taken out, so it holds for any further poll: {255, 129} answers
        // 255, 129, 129 and so on.
        if (statuses.size() > 1) {
            statuses.pop_front();
        }
        return s;
    }
    std::int32_t GetPlcStopped() override { return stopped; }
    void ClosePort() override { ++closes; }
    void Release() override
    {
        bound = false;
        ++releases;
    }

    bool bindSucceeds = true;
    bool bound = false;
    std::uint16_t series = 0;
    std::deque<std::uint8_t> statuses;
    std::int32_t stopped = 0; // what GetPlcStopped answers
    std::vector<std::int32_t> requests;
    int closes = 0;
    int releases = 0;
};

class RecordingRunStopUi final : public RunStopUi {
public:
    void SetCaption(const std::string& text) override { caption = text; }
    void SetMessage(const std::string& text, int i) override
    {
        // Only the latest text and icon are kept, so a test has to check them before a later poll
        // replaces them.
        message = text;
        icon = i;
    }
    void EnableClose(bool enable) override { closeEnabled = enable; }
    void FocusClose() override {}
    void StartTimer() override { timer = true; }
    void StopTimer() override { timer = false; }
    // Noted instead of slept, so a test can compare the requested time without losing it.
    void WaitMs(int ms) override { waits.push_back(ms); }
    void EndDialog() override { ended = true; }

    std::string caption;
    std::string message;
    int icon = 0;
    bool closeEnabled = true;
    bool timer = false;
    bool ended = false;
    std::vector<int> waits;
};

TEST(RunStop, StatusesBecomeDisplayCodes)
{
    struct Case {
        bool run;
        std::vector<std::uint8_t> statuses;
        std::uint8_t code;
        const char* text;
        int icon;
    };
    // The status 162 lies between 161 and 163 but has its own display code, so treating 160 to 163
    // as one range would fail its row. Status 6 ends both directions, and the requested direction
    // picks the code.
    const Case cases[] = {
        {true, {255, 6}, RunStopDisplay::kRunDone, texts::kRunDone, RunStopIcon::kSuccess},
        {false, {6}, RunStopDisplay::kStopDone, texts::kStopDone, RunStopIcon::kSuccess},
        {true, {160}, RunStopDisplay::kBlocked, texts::kRunStopBlocked, RunStopIcon::kFailure},
        {true, {161}, RunStopDisplay::kBlocked, texts::kRunStopBlocked, RunStopIcon::kFailure},
        {true, {163}, RunStopDisplay::kBlocked, texts::kRunStopBlocked, RunStopIcon::kFailure},
        {true, {162}, RunStopDisplay::kNoConnection, texts::kRunStopNoConnect, RunStopIcon::kFailure},
        {true, {176}, RunStopDisplay::kTypeMismatch, texts::kRunStopTypeMismatch, RunStopIcon::kFailure},
    };
    for (const Case& c : cases) {
        // New doubles for each row, so that the counts of closes and releases below belong to one
        // session.
        ScriptedLink link;
        RecordingRunStopUi ui;
        link.statuses.assign(c.statuses.begin(), c.statuses.end());
        RunStopSession session(link, ui);
        session.Start(c.run, 1, {}, 1000);
        // The request goes out once, from Start itself: no poll has run yet. Run is sent as 1,
        // stop as 0.
        EXPECT_EQ(link.requests, std::vector<std::int32_t>{c.run ? 1 : 0});
        EXPECT_FALSE(session.CloseEnabled()) << "Enter does not close while the request runs";
        // Two polls more than the script has: {255, 6} gets four and {6} gets three. The surplus
        // must not change the result or start the timer again.
        for (std::size_t i = 0; i < c.statuses.size() + 2; ++i) {
            session.OnTimer();
        }
        EXPECT_EQ(session.DisplayCode(), c.code) << int(c.statuses.back());
        EXPECT_EQ(ui.message, c.text);
        EXPECT_EQ(ui.icon, c.icon);
        EXPECT_FALSE(ui.timer);
        EXPECT_TRUE(session.CloseEnabled());
        session.Close();
        EXPECT_EQ(link.closes, 1);
        EXPECT_EQ(link.releases, 1);
        EXPECT_EQ(ui.waits, std::vector<int>{RunStopSession::kFreeWaitMs});
        EXPECT_TRUE(ui.ended);
    }
}

TEST(RunStop, AStopWaitsWithTheServoTextUntilFreeStop)
{
    ScriptedLink link;
    RecordingRunStopUi ui;
    // One status per poll: the first two calls of OnTimer read 255 and the first 129, the three in
    // the loop below read 129, 129 and 6.
    link.statuses = {255, 129, 129, 129, 6};
    RunStopSession session(link, ui);
    session.Start(false, 1, {}, 1000);
    // Caption and text are there before the first poll, so Start has to set them.
    EXPECT_EQ(ui.caption, texts::kStopCaption);
    EXPECT_EQ(ui.message, texts::kStopWorking);
    session.OnTimer();
    session.OnTimer();
    EXPECT_EQ(session.DisplayCode(), RunStopDisplay::kServoCheck);
    EXPECT_EQ(ui.message, texts::kRunStopServo);
    // The servo wait is a state on the way, not an outcome, so it keeps the working icon and Close
    // stays disabled.
    EXPECT_EQ(ui.icon, RunStopIcon::kWorking);
    EXPECT_TRUE(ui.timer) << "the servo check keeps polling";
    EXPECT_FALSE(session.CloseEnabled());
    for (int i = 0; i < 3; ++i) {
        session.OnTimer();
    }
    EXPECT_EQ(session.DisplayCode(), RunStopDisplay::kStopDone);
}

TEST(RunStop, EscapeEndsARunningRequest)
{
    ScriptedLink link;
    RecordingRunStopUi ui;
    RunStopSession session(link, ui);
    // No statuses were queued, so each poll reads 255 and the request is still open when Close
    // comes.
    session.Start(true, 1, {}, 1000);
    session.OnTimer();
    session.Close();
    EXPECT_TRUE(ui.ended);
    EXPECT_FALSE(link.bound);
    EXPECT_EQ(session.DisplayCode(), RunStopDisplay::kNone) << "nothing to log";
}

// The log's question: did the controller stop? Yes once the library reports
// the run bit forced off and acknowledged, however the dialog ends after,
// unless the controller then reported that it still runs.
TEST(RunStop, AStopIsTakenOnceTheControllerAcknowledgedIt)
{
    struct Case {
        const char* name;
        bool run;
        std::vector<std::uint8_t> statuses; // the last one holds at Close
        std::int32_t stopped;
        bool taken;
    };
    // The stopped flag alone does not decide. The servo wait and the unanswered read (162) count
    // as taken although neither shows the stop as done, while 176 means not taken with the same
    // flag of 1.
    const Case cases[] = {
        {"done", false, {255, 129, 6}, 1, true},
        {"closed during the servo wait", false, {255, 129}, 1, true},
        {"closed before the acknowledge", false, {255}, 0, false},
        {"the run state read unanswered", false, {255, 162}, 1, true},
        {"the controller still runs", false, {255, 176}, 1, false},
        {"a run", true, {255, 6}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedLink link;
        RecordingRunStopUi ui;
        link.statuses.assign(c.statuses.begin(), c.statuses.end());
        link.stopped = c.stopped;
        RunStopSession session(link, ui);
        session.Start(c.run, 1, {}, 1000);
        // Exactly one poll per status, so that Close meets the state of the last entry: {255, 129}
        // is closed in the middle of the servo wait.
        for (std::size_t i = 0; i < c.statuses.size(); ++i)
            session.OnTimer();
        session.Close();
        EXPECT_EQ(session.StopTaken(), c.taken);
        session.Close(); // the window's close after Escape: the answer stays
        EXPECT_EQ(session.StopTaken(), c.taken);
    }
}

TEST(RunStop, ALibraryThatCannotBeBoundShowsThePortText)
{
    ScriptedLink link;
    RecordingRunStopUi ui;
    link.bindSucceeds = false;
    RunStopSession session(link, ui);
    session.Start(true, 1, {}, 1000);
    EXPECT_TRUE(link.requests.empty());
    // The link has no script and would answer 255, so the failure checked next comes from the
    // refused bind and not from a status.
    session.OnTimer();
    EXPECT_EQ(session.DisplayCode(), RunStopDisplay::kNotBound);
    EXPECT_EQ(ui.message, texts::kRunStopNoPort);
    EXPECT_EQ(ui.icon, RunStopIcon::kFailure);
    EXPECT_TRUE(session.CloseEnabled());
    session.Close();
    EXPECT_EQ(link.releases, 0) << "nothing was bound";
}

// The same binding object is used for both attempts, so a refused Bind must leave it fit to be
// asked again. The first fails for want of a library in an empty folder, the second for want of
// one for that series.
TEST(RunStop, TheBindingNeedsTheSeriesLibrary)
{
    testsupport::TempFolder empty;
    platform::SetProgramFolder(empty.Path() + "/");
    RunStopBinding binding;
    EXPECT_FALSE(binding.Bind(1, {3, 9600, 2, 7, 1}, 1000));
    EXPECT_FALSE(binding.IsBound());
    platform::SetProgramFolder(LADIX_PROGRAM_DIR);
    EXPECT_FALSE(binding.Bind(7, {3, 9600, 2, 7, 1}, 1000)) << "no library of series 7";
    // The program folder is set by a free function and outlives this test, so it is emptied again
    // for the tests that follow.
    platform::SetProgramFolder({});
}

} // namespace
} // namespace online
