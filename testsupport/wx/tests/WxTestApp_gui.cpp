// The waits of the GUI test support: a wait ends as soon as its condition
// holds, its limit is stretched by LADIX_TEST_TIME_SCALE, keys typed are in
// once the display's events are dispatched, and a picture of one colour is
// taken again, the window brought to the front again, until the window shows
// more, even when that takes seconds on a busy machine. A failed assertion of
// the toolkit fails the test that caused it, in whichever thread it failed,
// and the tests go on.

#include "testsupport/ScopedEnv.h"
#include "testsupport/Spawned.h"
#include "testsupport/TempFolder.h"
#include "testsupport/wx/WxTestApp.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/regex.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/window.h>

namespace testsupport {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const auto* const kWx = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment);

constexpr char kScale[] = "LADIX_TEST_TIME_SCALE";

milliseconds Since(Clock::time_point start)
{
    return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

// A window that paints one colour until `drawsFrom`, and a cross on that
// colour afterwards: a window whose content comes late, as on a busy machine.
class LateWindow : public wxWindow {
public:
    LateWindow(wxWindow* parent, Clock::time_point drawsFrom)
        : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(200, 120)), drawsFrom_(drawsFrom)
    {
        Bind(wxEVT_PAINT, &LateWindow::OnPaint, this);
    }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxPaintDC dc(this);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        if (Clock::now() >= drawsFrom_) {
            dc.SetPen(*wxBLACK_PEN);
            dc.DrawLine(0, 0, 200, 120);
            dc.DrawLine(0, 120, 200, 0);
        }
    }

    Clock::time_point drawsFrom_;
};

// A frame over the whole place of a LateFrame made after it, red with a
// word on it (a picture of it is no picture of one colour), shown and
// painted.
wxFrame* NewCover()
{
    auto* cover = new wxFrame(nullptr, wxID_ANY, "cover", wxPoint(0, 0), wxSize(600, 500));
    cover->SetBackgroundColour(*wxRED);
    new wxStaticText(cover, wxID_ANY, "cover", wxPoint(100, 100));
    cover->Show();
    EXPECT_FALSE(WxTestApp::IsBlank(WxTestApp::Grab(*cover)));
    return cover;
}

// A frame holding a late window, shown, destroyed with the fixture.
class LateFrame {
public:
    explicit LateFrame(milliseconds late)
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "late", wxPoint(20, 20), wxSize(260, 200));
        window_ = new LateWindow(frame_, Clock::now() + late);
        frame_->Show();
    }
    ~LateFrame() { frame_->Destroy(); }
    LateFrame(const LateFrame&) = delete;
    LateFrame& operator=(const LateFrame&) = delete;

    wxWindow& Window() { return *window_; }

private:
    wxFrame* frame_ = nullptr;
    LateWindow* window_ = nullptr;
};

TEST(WxTestAppLimits, EveryLimitIsAtLeastTheLeastOneTimesTheScale)
{
    struct Case {
        const char* scale; // null: unset
        milliseconds given;
        milliseconds used;
    };
    const milliseconds least(WxTestApp::kLeastLimitMs);
    const Case cases[] = {
        {nullptr, 1000ms, least}, {nullptr, 60000ms, 60000ms}, {"2", 1000ms, 2 * least},
        {"2", 60000ms, 120000ms}, {"0.5", 60000ms, 30000ms},   {"0", 1000ms, least},
        {"-3", 1000ms, least},    {"fast", 1000ms, least},     {"2x", 1000ms, least},
        {"", 1000ms, least},
    };
    for (const Case& c : cases) {
        const ScopedEnv scale(kScale, c.scale);
        EXPECT_EQ(WxTestApp::Limit(c.given), c.used) << (c.scale != nullptr ? c.scale : "unset");
    }
}

TEST(WxTestAppWaits, AWaitEndsWhenItsConditionHolds)
{
    bool done = false;
    wxTheApp->CallAfter([&done] { done = true; });
    const auto start = Clock::now();
    EXPECT_TRUE(WxTestApp::PumpUntil([&done] { return done; }));
    // Far below the limit: the wait did not run it out.
    EXPECT_LT(Since(start), milliseconds(WxTestApp::kLeastLimitMs / 4));
}

TEST(WxTestAppWaits, AWaitWhoseConditionNeverHoldsEndsAfterTheScaledLimit)
{
    const ScopedEnv scale(kScale, "0.02");
    const auto start = Clock::now();
    EXPECT_FALSE(WxTestApp::PumpUntil([] { return false; }, 100ms));
    const milliseconds waited = Since(start);
    EXPECT_GE(waited, milliseconds(WxTestApp::kLeastLimitMs / 50));
    EXPECT_LT(waited, milliseconds(WxTestApp::kLeastLimitMs / 4));
}

TEST(WxTestAppWaits, KeysTypedAreInOnceTheDisplaysEventsAreDispatched)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "keys", wxPoint(20, 20), wxSize(260, 120));
    auto* edit = new wxTextCtrl(frame, wxID_ANY);
    frame->Show();
    frame->Raise();
    edit->SetFocus();
    ASSERT_TRUE(WxTestApp::PumpUntil([edit] { return wxWindow::FindFocus() == edit; }));
    wxUIActionSimulator keys;
    for (const char* text : {"ab", "cd7"}) {
        keys.Text(text);
        WxTestApp::DispatchDisplayEvents();
        EXPECT_TRUE(edit->GetValue().EndsWith(text)) << edit->GetValue();
    }
    frame->Destroy();
}

TEST(WxTestAppScreenshots, AWindowThatDrawsSecondsLateIsTakenOnceItHasDrawn)
{
    // Later than a busy machine was given before (three seconds).
    LateFrame late(5s);
    const std::string file = WxTestApp::Screenshot(late.Window(), "wxtestapp-late-window");
    wxImage saved;
    ASSERT_TRUE(saved.LoadFile(file, wxBITMAP_TYPE_PNG)) << file;
    EXPECT_FALSE(WxTestApp::IsBlank(saved));
}

TEST(WxTestAppScreenshots, AWindowCoveredWhileItIsTakenIsBroughtBackToTheFront)
{
    // Raised over the late frame while the picture is being taken (as Ladix
    // raises its main window once after it starts): the picture is still
    // the frame's.
    wxFrame* cover = NewCover();
    LateFrame late(0ms);
    ASSERT_TRUE(WxTestApp::PumpUntil([&late] { return late.Window().IsShownOnScreen(); }));
    wxTheApp->CallAfter([cover] { cover->Raise(); });
    const ScopedEnv scale(kScale, "0.1");
    const wxImage image = WxTestApp::Grab(late.Window());
    cover->Destroy();
    ASSERT_FALSE(WxTestApp::IsBlank(image));
    // Where the cross's lines meet: dark, not the cover's red.
    EXPECT_LT(image.GetRed(100, 60), 64);
    EXPECT_LT(image.GetGreen(100, 60), 64);
    EXPECT_LT(image.GetBlue(100, 60), 64);
}

TEST(WxTestAppScreenshots, AWindowKeptUnderAnotherIsNotTakenForIt)
{
    // The cover comes back to the front every 40 ms: the screenshot says
    // so once the limit has run out, whatever the display showed.
    wxFrame* cover = NewCover();
    LateFrame late(0ms);
    wxTimer raise;
    raise.Bind(wxEVT_TIMER, [cover](wxTimerEvent&) { cover->Raise(); });
    raise.Start(40);
    const ScopedEnv scale(kScale, "0.05");
    static wxWindow* kept = nullptr; // the failure check takes no local
    kept = &late.Window();
    const auto start = Clock::now();
    EXPECT_NONFATAL_FAILURE(WxTestApp::Screenshot(*kept, "wxtestapp-kept-under-another"),
                            "another window lay over this one");
    // A picture of the other window is not kept as this one's.
    EXPECT_FALSE(std::filesystem::exists(WxTestApp::PngFile("wxtestapp-kept-under-another")));
    EXPECT_GE(Since(start), milliseconds(WxTestApp::kLeastLimitMs / 20));
    raise.Stop();
    cover->Destroy();
}

TEST(WxTestAppScreenshots, AWindowThatNeverDrawsIsGivenUpAfterTheScaledLimit)
{
    LateFrame never(std::chrono::hours(1));
    const ScopedEnv scale(kScale, "0.05");
    const auto start = Clock::now();
    EXPECT_TRUE(WxTestApp::IsBlank(WxTestApp::Grab(never.Window())));
    const milliseconds waited = Since(start);
    EXPECT_GE(waited, milliseconds(WxTestApp::kLeastLimitMs / 20));
    EXPECT_LT(waited, milliseconds(WxTestApp::kLeastLimitMs / 2));
    // Brought to the front before every try, it is still a window that
    // showed nothing, and the screenshot says so.
    static wxWindow* blank = nullptr; // the failure check takes no local
    blank = &never.Window();
    // An earlier run's picture of that name goes too: what is left in the
    // output folder is never taken for this window's.
    const std::string file = WxTestApp::PngFile("wxtestapp-never-drawn");
    std::ofstream(file) << "an earlier run's picture";
    EXPECT_NONFATAL_FAILURE(WxTestApp::Screenshot(*blank, "wxtestapp-never-drawn"),
                            "the window showed nothing but one colour");
    EXPECT_FALSE(std::filesystem::exists(file));
}

// An assertion whose every part the test knows.
constexpr int kSumLine = __LINE__ + 3;
void AssertTheSum()
{
    wxASSERT_MSG(1 + 1 == 3, "the sum is off");
}

// A wxCHECK inside the library that a call on a worker's thread fails: a
// pattern never compiled matches nothing.
void MatchUncompiledPatternInAnotherThread()
{
    std::thread worker([] {
        wxRegEx never;
        EXPECT_FALSE(never.Matches("text"));
    });
    worker.join();
}

TEST(WxTestAppAssertions, AFailedAssertionFailsTheTestWithItsFileLineFunctionConditionAndMessage)
{
    ::testing::TestPartResultArray failures;
    {
        const ::testing::ScopedFakeTestPartResultReporter caught(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        AssertTheSum();
    }
    ASSERT_EQ(failures.size(), 1u);
    const ::testing::TestPartResult& failure = failures.GetTestPartResult(0);
    EXPECT_TRUE(failure.nonfatally_failed());
    EXPECT_STREQ(failure.file_name(), __FILE__);
    EXPECT_EQ(failure.line_number(), kSumLine);
    const std::string text = failure.message();
    for (const std::string& part :
         {std::string(__FILE__) + ":" + std::to_string(kSumLine), std::string("AssertTheSum"),
          std::string("1 + 1 == 3"), std::string("the sum is off")})
        EXPECT_NE(text.find(part), std::string::npos) << part << " not in: " << text;
}

TEST(WxTestAppAssertions, AToolkitCallThatFailsItsCheckFailsTheTestAndTheProgramGoesOn)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "assert", wxPoint(20, 20), wxSize(260, 160));
    static wxListBox* list = nullptr; // the failure check takes no local
    list = new wxListBox(frame, wxID_ANY);
    list->Append("one");
    frame->Show();
    EXPECT_NONFATAL_FAILURE(list->GetString(5), "wx assertion failed in GetString()");
    // The control and the library work on after it.
    list->Append("two");
    EXPECT_EQ(list->GetString(1), "two");
    EXPECT_FALSE(WxTestApp::Screenshot(*list, "wxtestapp-after-assertion").empty());
    frame->Destroy();
    WxTestApp::PumpOnce();
}

TEST(WxTestAppAssertions, AnAssertionInAnotherThreadIsReportedOnTheTestsOwnThread)
{
    EXPECT_NONFATAL_FAILURE(
        {
            MatchUncompiledPatternInAnotherThread();
            WxTestApp::PumpOnce();
        },
        "wx assertion failed in another thread in Matches()");
    // Reported once: the next pump has nothing more to say.
    WxTestApp::PumpOnce();
}

// Run only by AChildProgramGoesOnAfterItsTestsFailedAssertions, in a program
// of their own: their failures are what that test checks.
TEST(WxTestAppAssertionsInAChild, DISABLED_AssertsInItsBody)
{
    AssertTheSum();
    RecordProperty("after", "went on");
}

TEST(WxTestAppAssertionsInAChild, DISABLED_EndsWithAnAssertionOfAnotherThreadNotYetReported)
{
    MatchUncompiledPatternInAnotherThread();
    RecordProperty("after", "went on");
}

TEST(WxTestAppAssertionsInAChild, DISABLED_RunsAfterThem)
{
    EXPECT_NE(wxTheApp, nullptr);
}

// The part of a test report about one test.
std::string ReportOf(const std::string& report, const std::string& test)
{
    const std::size_t start = report.find("<testcase name=\"" + test + "\"");
    if (start == std::string::npos)
        return {};
    const std::size_t end = report.find("</testcase>", start);
    const std::size_t next = report.find("<testcase ", start + 1);
    return report.substr(start, std::min(end, next) - start);
}

TEST(WxTestAppAssertions, AChildProgramGoesOnAfterItsTestsFailedAssertions)
{
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = '\0';
    const TempFolder folder;
    const std::string report = folder.File("report.xml");
    Spawned child({self, "--gtest_filter=WxTestAppAssertionsInAChild.*", "--gtest_also_run_disabled_tests",
                   "--gtest_output=xml:" + report},
                  {}, true);
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.Wait(), 1);
    const std::string text = folder.Read("report.xml");

    const std::string body = ReportOf(text, "DISABLED_AssertsInItsBody");
    EXPECT_NE(body.find("<failure"), std::string::npos) << body;
    EXPECT_NE(body.find("the sum is off"), std::string::npos) << body;
    EXPECT_NE(body.find("went on"), std::string::npos) << body;

    const std::string atEnd = ReportOf(text, "DISABLED_EndsWithAnAssertionOfAnotherThreadNotYetReported");
    EXPECT_NE(atEnd.find("<failure"), std::string::npos) << atEnd;
    EXPECT_NE(atEnd.find("in another thread in Matches()"), std::string::npos) << atEnd;
    EXPECT_NE(atEnd.find("went on"), std::string::npos) << atEnd;

    const std::string after = ReportOf(text, "DISABLED_RunsAfterThem");
    EXPECT_NE(after.find("result=\"completed\""), std::string::npos) << after;
    EXPECT_EQ(after.find("<failure"), std::string::npos) << after;
}

} // namespace
} // namespace testsupport
