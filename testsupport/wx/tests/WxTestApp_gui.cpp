// The waits of the GUI test support: a wait ends as soon as its condition
// holds, its limit is stretched by LADIX_TEST_TIME_SCALE, keys typed are in
// once the display's events are dispatched, and a picture of one colour is
// taken again, the window brought to the front again, until the window shows
// more, even when that takes seconds on a busy machine.

#include "testsupport/ScopedEnv.h"
#include "testsupport/wx/WxTestApp.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/image.h>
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

} // namespace
} // namespace testsupport
