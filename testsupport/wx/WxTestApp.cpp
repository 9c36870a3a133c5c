#include "testsupport/wx/WxTestApp.h"

#include "testsupport/TestTime.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/statbox.h>
#include <wx/toplevel.h>

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace testsupport {

namespace {

using namespace std::chrono_literals;

// Time a window is given to be shown, and to show something besides one
// colour (both scaled by Limit).
constexpr auto kShownLimit = std::chrono::milliseconds(WxTestApp::kLeastLimitMs);
constexpr auto kDrawnLimit = std::chrono::milliseconds(WxTestApp::kLeastLimitMs);
// A try whose paint has not come by then (scaled) is given up and the
// window asked again, so one lost paint does not use up kDrawnLimit.
constexpr auto kTryLimit = 2s;
// After the paint handler ran, the toolkit still has to hand the frame to the
// display server.
constexpr auto kSettle = 50ms;

wxGUIEventLoop* g_loop = nullptr;
bool g_started = false;

// A failed assertion of the toolkit, as the test's failure will show it.
struct FailedAssertion {
    std::string file;
    int line = 0;
    std::string text;
};

// Assertions fail the test whose thread runs the tests; a failure added in
// another thread would go to no test, or to whichever runs when it comes.
std::thread::id g_testThread;
std::mutex g_otherThreadsLock;
std::vector<FailedAssertion> g_otherThreads; // guarded by g_otherThreadsLock
std::atomic<bool> g_otherThreadsFailed{false};

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

void FailTest(const FailedAssertion& assertion)
{
    ADD_FAILURE_AT(assertion.file.c_str(), assertion.line) << assertion.text;
}

// Called by wx, in whatever thread the assertion failed, instead of its own
// handler, which shows a box nobody sees or writes a line nobody reads.
void OnToolkitAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                        const wxString& message)
{
    const bool testThread = std::this_thread::get_id() == g_testThread;
    // wxCHECK hands its condition over in quotes already, wxASSERT without.
    std::string shownCondition = Utf8(condition);
    if (shownCondition.size() >= 2 && shownCondition.front() == '"' && shownCondition.back() == '"')
        shownCondition = shownCondition.substr(1, shownCondition.size() - 2);
    std::ostringstream text;
    text << "wx assertion failed" << (testThread ? "" : " in another thread") << " in " << Utf8(function)
         << "() at " << Utf8(file) << ":" << line << ": assert \"" << shownCondition << "\" failed";
    if (!message.empty())
        text << ": " << Utf8(message);
    FailedAssertion assertion{Utf8(file), line, text.str()};
    if (testThread) {
        FailTest(assertion);
        return;
    }
    const std::lock_guard<std::mutex> lock(g_otherThreadsLock);
    g_otherThreads.push_back(std::move(assertion));
    g_otherThreadsFailed = true;
}

// On the test's thread: fails the running test with what other threads kept.
void ReportOtherThreadsAssertions()
{
    if (!g_otherThreadsFailed.exchange(false))
        return;
    std::vector<FailedAssertion> kept;
    {
        const std::lock_guard<std::mutex> lock(g_otherThreadsLock);
        kept.swap(g_otherThreads);
    }
    for (const FailedAssertion& assertion : kept)
        FailTest(assertion);
}

// Reports what other threads kept before the test's result is printed:
// listeners hear of a test's end in the reverse order of their coming, so
// the printer, there from the start, hears after this one.
class AssertionsAtTestEnd : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo&) override { ReportOtherThreadsAssertions(); }
};

// Once for the program, before the library starts, so that its start-up's
// own assertions count too.
void CatchToolkitAssertions()
{
    static bool caught = false;
    if (caught)
        return;
    caught = true;
    g_testThread = std::this_thread::get_id();
    wxSetAssertHandler(&OnToolkitAssertion);
    ::testing::UnitTest::GetInstance()->listeners().Append(new AssertionsAtTestEnd);
}

using Clock = std::chrono::steady_clock;

// Runs the loop until done() holds; false when `end` came first.
bool PumpUntilTime(const std::function<bool()>& done, Clock::time_point end)
{
    while (!done()) {
        if (Clock::now() > end)
            return false;
        WxTestApp::PumpOnce();
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// Counts the paint events a window gets; the window's own handler still
// runs after it.
class PaintWatch : public wxEvtHandler {
public:
    explicit PaintWatch(wxWindow& window) : window_(window)
    {
        window_.Bind(wxEVT_PAINT, &PaintWatch::OnPaint, this);
    }
    ~PaintWatch() override { window_.Unbind(wxEVT_PAINT, &PaintWatch::OnPaint, this); }
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    int Count() const { return count_; }

private:
    void OnPaint(wxPaintEvent& event)
    {
        ++count_;
        event.Skip();
    }

    wxWindow& window_;
    int count_ = 0;
};

// Copies what the display shows of the window's client area.
wxImage CopyClientArea(wxWindow& window)
{
    const wxSize size = window.GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return wxImage();
    wxBitmap shot(size.x, size.y, 24);
    {
        wxClientDC client(&window);
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
    }
    return shot.ConvertToImage();
}

// The toolkit's connection to the display, with the errors of its requests
// ignored while the trap lives: another client's window may go between two
// requests about it, and the toolkit ends the program on an error nobody
// trapped.
class TrappedDisplay {
public:
    TrappedDisplay()
    {
        gdk_ = gdk_display_get_default();
        if (gdk_ == nullptr || !GDK_IS_X11_DISPLAY(gdk_))
            return;
        x_ = gdk_x11_display_get_xdisplay(gdk_);
        if (x_ != nullptr)
            gdk_x11_display_error_trap_push(gdk_);
    }
    ~TrappedDisplay()
    {
        if (x_ != nullptr)
            gdk_x11_display_error_trap_pop_ignored(gdk_);
    }
    TrappedDisplay(const TrappedDisplay&) = delete;
    TrappedDisplay& operator=(const TrappedDisplay&) = delete;

    // Null when the toolkit does not run on X.
    Display* Get() const { return x_; }

private:
    GdkDisplay* gdk_ = nullptr;
    Display* x_ = nullptr;
};

// The X window of the top-level window around `window`, 0 when there is
// none (not shown yet, or not on X).
Window TopLevelXid(wxWindow& window)
{
    wxWindow* top = wxGetTopLevelParent(&window);
    if (top == nullptr || top->GetHandle() == nullptr)
        return 0;
    GdkWindow* gdkWindow = gtk_widget_get_window(top->GetHandle());
    return gdkWindow != nullptr && GDK_IS_X11_WINDOW(gdkWindow) ? gdk_x11_window_get_xid(gdkWindow) : 0;
}

// True when another top-level window (not a menu or tooltip, which lie over
// others by design) lies over part of the area of the display that the
// window takes: a picture of that area would not be the window's. Reads the
// display's stacking order, in which a window comes after those it covers;
// under a window manager that reparents, the window's frame is the one
// stacked.
bool IsAreaCovered(wxWindow& window, const wxRect& area)
{
    const TrappedDisplay display;
    Display* d = display.Get();
    Window stacked = TopLevelXid(window);
    if (d == nullptr || stacked == 0)
        return false;
    // The window's ancestor among the root's children.
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    for (;;) {
        if (XQueryTree(d, stacked, &root, &parent, &children, &count) == 0)
            return false;
        if (children != nullptr)
            XFree(children);
        if (parent == root || parent == 0)
            break;
        stacked = parent;
    }
    if (XQueryTree(d, root, &root, &parent, &children, &count) == 0)
        return false;
    bool above = false;
    bool covered = false;
    for (unsigned i = 0; i < count && !covered; ++i) {
        if (children[i] == stacked) {
            above = true;
            continue;
        }
        // A window gone since the list was read is no longer over anything.
        XWindowAttributes a;
        if (!above || XGetWindowAttributes(d, children[i], &a) == 0)
            continue;
        covered =
            a.map_state == IsViewable && a.c_class == InputOutput && !a.override_redirect &&
            area.Intersects(wxRect(a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width));
    }
    if (children != nullptr)
        XFree(children);
    return covered;
}

bool IsClientAreaCovered(wxWindow& window)
{
    return IsAreaCovered(window, wxRect(window.ClientToScreen(wxPoint(0, 0)), window.GetClientSize()));
}

void EnsurePngHandler()
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

bool WxTestApp::IsCovered(wxWindow& window)
{
    return IsClientAreaCovered(window);
}

bool WxTestApp::IsCovered(wxWindow& window, const wxRect& area)
{
    return IsAreaCovered(window, area);
}

bool WxTestApp::IsShownByTheDisplay(wxWindow& window)
{
    const TrappedDisplay display;
    const Window xid = TopLevelXid(window);
    XWindowAttributes a;
    return display.Get() != nullptr && xid != 0 && XGetWindowAttributes(display.Get(), xid, &a) != 0 &&
           a.map_state == IsViewable;
}

bool WxTestApp::WaitUntilPlaced(wxWindow& window)
{
    std::optional<wxPoint> last;
    return PumpUntil([&] {
        if (!IsShownByTheDisplay(window)) {
            last.reset();
            return false;
        }
        // Asked of the display each time, so a move by the manager shows.
        const wxPoint now = window.ClientToScreen(wxPoint(0, 0));
        const bool still = last == now;
        last = now;
        if (!still)
            Pump(kSettle);
        return still;
    });
}

bool WxTestApp::Start(wxApp* app, const std::string& programName, const std::vector<std::string>& arguments)
{
    // wx keeps pointers to the command line for the life of the library.
    static std::vector<std::string> line;
    static std::vector<char*> argv;
    line = {programName};
    line.insert(line.end(), arguments.begin(), arguments.end());
    argv.clear();
    for (std::string& a : line)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    static int argc = 0;
    argc = static_cast<int>(line.size());
    CatchToolkitAssertions();
    wxApp::SetInstance(app != nullptr ? app : new wxApp);
    // Set before the library starts: the toolkit's reason for refusing
    // would otherwise wait for a message box that is never shown.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    if (!wxEntryStart(argc, argv.data())) {
        // wxEntryStart has deleted the application object.
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "%s: the wx library did not start on the display \"%s\"\n", programName.c_str(),
                     display != nullptr ? display : "");
        return false;
    }
    // The program's own loop is not running: the test runs one.
    g_loop = new wxGUIEventLoop;
    wxEventLoopBase::SetActive(g_loop);
    if (!wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "%s: the application's OnInit refused to start\n", programName.c_str());
        // As wxEntry does after a failed OnInit: no OnExit, the clean-up
        // deletes the application object.
        wxEventLoopBase::SetActive(nullptr);
        delete g_loop;
        g_loop = nullptr;
        wxEntryCleanup();
        return false;
    }
    g_started = true;
    return true;
}

void WxTestApp::End()
{
    if (!g_started)
        return;
    g_started = false;
    Pump(50ms);
    wxTheApp->OnExit();
    wxEventLoopBase::SetActive(nullptr);
    delete g_loop;
    g_loop = nullptr;
    wxEntryCleanup();
    ReportOtherThreadsAssertions();
}

void WxTestApp::PumpOnce()
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (loop != nullptr && loop->Pending())
        loop->Dispatch();
    if (wxTheApp != nullptr) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
    ReportOtherThreadsAssertions();
}

void WxTestApp::Pump(std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    do {
        PumpOnce();
        std::this_thread::sleep_for(2ms);
    } while (std::chrono::steady_clock::now() < end);
}

bool WxTestApp::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    return PumpUntilTime(done, Clock::now() + Limit(limit));
}

void WxTestApp::DispatchDisplayEvents()
{
    // The simulator waits until the server has taken its events; the round
    // trip on the application's own connection then reads every event the
    // server sent before its answer, and the loop dispatches them.
    if (GdkDisplay* display = gdk_display_get_default())
        gdk_display_sync(display);
    PumpOnce();
}

double WxTestApp::TimeScale()
{
    return TestTime::Scale();
}

std::chrono::milliseconds WxTestApp::Limit(std::chrono::milliseconds limit)
{
    return TestTime::Scaled(std::max(limit, std::chrono::milliseconds(kLeastLimitMs)));
}

wxImage WxTestApp::Grab(wxWindow& window)
{
    wxWindow* top = wxGetTopLevelParent(&window);
    PumpUntil([&window] { return window.IsShownOnScreen(); }, kShownLimit);
    const auto end = Clock::now() + Limit(kDrawnLimit);
    wxImage image;
    do {
        // The picture is what the display shows where the window is, so the
        // window is brought to the front before every try: a window raised
        // meanwhile (Ladix raises its main window once, half a second after
        // it starts) would otherwise stay over it, and on a display without
        // a window manager nothing keeps a dialog above its parent.
        if (top != nullptr)
            top->Raise();
        // A picture taken before the window's first paint reached the
        // display is black: wait for a paint of our own asking.
        PaintWatch watch(window);
        window.Refresh();
        window.Update();
        PumpUntilTime([&watch] { return watch.Count() > 0; },
                      std::min(end, Clock::now() + TestTime::Scaled(kTryLimit)));
        Pump(kSettle);
        image = CopyClientArea(window);
        // Raised again in the middle of the try, the other window may show
        // something besides one colour: that is no picture of this one.
    } while ((IsBlank(image) || IsClientAreaCovered(window)) && Clock::now() < end);
    return image;
}

std::string WxTestApp::Screenshot(wxWindow& window, const std::string& name)
{
    const wxImage image = Grab(window);
    // A refused picture is not kept, and neither is an earlier run's under
    // the same name: a file in the output folder is always the window's.
    const std::string file = PngFile(name);
    std::filesystem::remove(file);
    if (IsClientAreaCovered(window)) {
        ADD_FAILURE() << name << ": another window lay over this one for " << Limit(kDrawnLimit).count()
                      << " ms (" << TestTime::kScaleVariable << " stretches the limit)";
        return {};
    }
    if (IsBlank(image)) {
        ADD_FAILURE() << name << ": the window showed nothing but one colour for "
                      << Limit(kDrawnLimit).count() << " ms (" << TestTime::kScaleVariable
                      << " stretches the limit)";
        return {};
    }
    return SaveImage(image, name);
}

std::string WxTestApp::PngFile(const std::string& name)
{
    return OutputFile(EndsWith(name, ".png") ? name : name + ".png");
}

wxImage WxTestApp::GrabScreen(const wxRect& area)
{
    if (area.width <= 0 || area.height <= 0)
        return wxImage();
    wxBitmap shot(area.width, area.height, 24);
    {
        wxScreenDC screen;
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    }
    return shot.ConvertToImage();
}

std::string WxTestApp::SaveImage(const wxImage& image, const std::string& name)
{
    EnsurePngHandler();
    const std::string file = PngFile(name);
    EXPECT_TRUE(image.IsOk() && image.SaveFile(wxString::FromUTF8(file), wxBITMAP_TYPE_PNG)) << file;
    return file;
}

std::string WxTestApp::OutputFile(const std::string& name)
{
    std::filesystem::create_directories(LADIX_TEST_OUTPUT_DIR);
    return std::string(LADIX_TEST_OUTPUT_DIR) + "/" + name;
}

bool WxTestApp::IsBlank(const wxImage& image)
{
    if (!image.IsOk() || image.GetWidth() == 0 || image.GetHeight() == 0)
        return true;
    const unsigned char* data = image.GetData();
    const std::size_t bytes = static_cast<std::size_t>(image.GetWidth()) * image.GetHeight() * 3;
    for (std::size_t i = 3; i < bytes; i += 3) {
        if (data[i] != data[0] || data[i + 1] != data[1] || data[i + 2] != data[2])
            return false;
    }
    return true;
}

WxTestApp::Margins WxTestApp::MarginsOf(wxWindow& window)
{
    wxRect used;
    for (const wxWindow* child : window.GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        used = used.IsEmpty() ? child->GetRect() : used.Union(child->GetRect());
    }
    const wxSize client = window.GetClientSize();
    return Margins{used.GetLeft(), used.GetTop(), client.x - used.GetRight() - 1,
                   client.y - used.GetBottom() - 1};
}

void WxTestApp::ExpectSideMargins(wxWindow& window)
{
    // The smallest space that still shows as a margin.
    constexpr int kLeast = 3;
    std::function<void(wxWindow&)> check = [&](wxWindow& w) {
        const Margins m = MarginsOf(w);
        const std::string name(w.GetClassInfo()->GetClassName() != nullptr
                                   ? wxString(w.GetClassInfo()->GetClassName()).utf8_str()
                                   : "");
        EXPECT_GE(m.left, kLeast) << name << " left " << m.left;
        EXPECT_GE(m.right, m.left - 1) << name << " left " << m.left << ", right " << m.right;
        for (wxWindow* child : w.GetChildren()) {
            if (child->IsShown() && dynamic_cast<wxStaticBox*>(child) != nullptr)
                check(*child);
        }
    };
    check(window);
}

void WxTestEnvironment::SetUp()
{
    ASSERT_TRUE(WxTestApp::Start());
}

void WxTestEnvironment::TearDown()
{
    WxTestApp::End();
}

} // namespace testsupport
