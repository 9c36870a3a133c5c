#pragma once
// The wx start of every GUI test program: the library started once with the
// program's own application object (or a plain one), a test-run event loop,
// helpers that run that loop for a while or until a condition holds, and
// screenshots taken only once the window has painted, saved as PNG files in
// the build folder's test-output/.
//
// A wait for a condition ends as soon as the condition holds; its limit only
// matters when something is wrong, so every limit is long enough for a busy
// machine, and the environment variable LADIX_TEST_TIME_SCALE (a positive
// factor, 1 when unset; testsupport/TestTime.h) stretches them all for a
// slower one.
//
// An assertion of the toolkit (a wxASSERT or wxCHECK that does not hold, in
// wx or in our code) fails the running test with the assertion's file, line,
// function, condition and message, and the program goes on: the rest of the
// test and the other tests still run. One that fails in another thread is
// kept and reported on the test's own thread, by the next PumpOnce or when
// the test ends, whichever comes first.
//
// A test program without an application of its own registers the
// environment:
//   const auto* const kWx = ::testing::AddGlobalTestEnvironment(new testsupport::WxTestEnvironment);

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class wxApp;
class wxImage;
class wxRect;
class wxWindow;

namespace testsupport {

class WxTestApp {
public:
    // Starts the wx library with `app` as the application object (a plain
    // wxApp when null; wx owns it from here), makes a test-run event loop
    // the active one and runs the application's OnInit. Messages go to
    // standard error, never into a box nobody closes, the toolkit's own
    // reason for refusing to start included. False when the library or
    // OnInit fails: the reason is on standard error, the library is cleaned
    // up again and `app` is deleted. arguments follow the program's name on
    // its command line.
    static bool Start(wxApp* app = nullptr, const std::string& programName = "gui-test",
                      const std::vector<std::string>& arguments = {});
    // Ends what Start began: the events still pending, the application's
    // OnExit, the library's clean-up. Nothing when Start failed.
    static void End();

    // Dispatches every pending event, timers and idle handlers included, on
    // the loop active now (a modal dialog's own loop while one runs); then
    // reports the assertions other threads failed meanwhile.
    static void PumpOnce();
    static void Pump(std::chrono::milliseconds duration);
    // Runs the loop until done() holds; false when Limit(limit) ran out
    // first.
    static bool PumpUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds limit = std::chrono::milliseconds(kLeastLimitMs));
    // Dispatches every event the display sent the application before the
    // call (the keys and pointer events of wxUIActionSimulator or of the X
    // test extension, the notice of a clipboard just taken), and what their
    // handlers posted: the display is asked for a round trip, whose answer
    // comes after those events. A test that checks that input changed
    // nothing looks only after this; a test that waits for what the input
    // changes uses PumpUntil.
    static void DispatchDisplayEvents();

    // The least limit of a wait for a condition, before scaling: a window
    // that opens in milliseconds may take seconds on a machine busy with
    // other tests.
    static constexpr int kLeastLimitMs = 20000;
    // LADIX_TEST_TIME_SCALE, or 1 when it is unset or not a positive number.
    static double TimeScale();
    // The limit a wait uses for `limit`: at least kLeastLimitMs, times
    // TimeScale().
    static std::chrono::milliseconds Limit(std::chrono::milliseconds limit);

    // What the window's client area shows. The window is raised and
    // repainted, and the picture is taken only after its paint handler ran
    // and the display has drawn it; a picture of one colour, or one taken
    // while another window (not a pop-up) lay over the area, is taken again,
    // after another raise and paint, until it is the window's or Limit()
    // runs out.
    static wxImage Grab(wxWindow& window);
    // Saves Grab(window) as <test output>/<name>.png (".png" is added when
    // the name lacks it) and returns the file's path. A picture of one
    // colour (nothing drawn), or of another window lying over this one,
    // fails the test and is not saved: no file of that name is left, and
    // the path returned is empty.
    static std::string Screenshot(wxWindow& window, const std::string& name);
    // What the screen shows in the area now, whatever windows lie there
    // (menus and message boxes over the program's windows), nothing raised
    // or repainted first.
    static wxImage GrabScreen(const wxRect& area);
    // Saves a picture the test drew itself, the same way.
    static std::string SaveImage(const wxImage& image, const std::string& name);
    // The path of a file in the test output folder (the folder is made).
    static std::string OutputFile(const std::string& name);
    // OutputFile of <name>.png (".png" added when the name lacks it).
    static std::string PngFile(const std::string& name);
    // True when every pixel has one colour.
    static bool IsBlank(const wxImage& image);
    // True when another top-level window (not a menu or tooltip) lies over
    // part of the window's client area on the display, as it stands now:
    // nothing is raised first.
    static bool IsCovered(wxWindow& window);
    // The same for an area of the display the window takes (a toolkit's own
    // message box, whose client area wx does not know).
    static bool IsCovered(wxWindow& window, const wxRect& area);
    // Runs the loop until the display shows the top-level window around
    // `window` and it stands still (the same place on two looks in a row),
    // as a user sees it before clicking into it: a window manager busy
    // elsewhere maps a window just opened late and may move it as it does.
    // False when Limit() ran out first.
    static bool WaitUntilPlaced(wxWindow& window);
    // Whether the display shows the top-level window around `window` now
    // (asked of the X server, not of wx).
    static bool IsShownByTheDisplay(wxWindow& window);

    // The space the shown controls directly inside a window leave free at
    // the edges of its client area, in the window's own layout coordinates
    // (negative where one reaches past an edge).
    struct Margins {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };
    static Margins MarginsOf(wxWindow& window);
    // Expects the controls of the window, and those inside each of its group
    // boxes, to keep at least as much space from the right edge as from the
    // left one, and some space from both.
    static void ExpectSideMargins(wxWindow& window);
};

// Starts the library before the first test of a program and ends it after
// the last, for programs that have no application object of their own.
class WxTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};

} // namespace testsupport
