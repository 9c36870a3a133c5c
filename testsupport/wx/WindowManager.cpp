#include "testsupport/wx/WindowManager.h"

#include "testsupport/TempFolder.h"
#include "testsupport/TestTime.h"
#include "testsupport/wx/WxTestApp.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <gdk/gdk.h>

namespace testsupport {

namespace {

// A window manager that has taken the display names its check window on
// the root window.
bool Announced()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool announced =
        XGetWindowProperty(display, DefaultRootWindow(display),
                           XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success &&
        type == XA_WINDOW && count == 1;
    if (data != nullptr)
        XFree(data);
    XCloseDisplay(display);
    return announced;
}

} // namespace

WindowManager::WindowManager()
{
    using namespace std::chrono_literals;
    // At the start of a busy test run a window manager may find the display
    // refusing it for a moment ("Failed to open the display"); one that
    // ended before it took the display is started again within the limit.
    const auto end = std::chrono::steady_clock::now() + TestTime::Scaled(20s);
    const auto timeLeft = [end] { return std::chrono::steady_clock::now() < end; };
    // The manager names itself on the display early in its start, before it
    // has taken the windows already there: a window mapped then is managed
    // but never made active. It runs its start-up command once it has.
    TempFolder folder;
    const std::string started = folder.Path() + "/started";
    const auto up = [&] { return Announced() && std::filesystem::exists(started); };
    do {
        process_ = std::make_unique<Spawned>(
            std::vector<std::string>{"openbox", "--sm-disable", "--startup", "touch '" + started + "'"});
        if (!process_->Started())
            return;
        while (process_->Running() && !up() && timeLeft())
            std::this_thread::sleep_for(20ms);
        ready_ = process_->Running() && up();
    } while (!ready_ && timeLeft());
}

bool WindowManager::Pause()
{
    return ready_ && process_->Signal(SIGSTOP);
}

void WindowManager::Resume()
{
    if (ready_)
        process_->Signal(SIGCONT);
}

bool WindowManager::WaitUntilHandled()
{
    // What the program sent goes first: once the server has taken it, the
    // manager has it queued before the request below.
    gdk_display_sync(gdk_display_get_default());
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    const Window root = DefaultRootWindow(display);
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    // Never mapped: the manager answers for it without managing it.
    const Window probe = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = probe;
    event.xclient.message_type = request;
    event.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
    const bool answered = WxTestApp::PumpUntil([&] {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        const bool set = XGetWindowProperty(display, probe, extents, 0, 4, False, XA_CARDINAL, &type, &format,
                                            &count, &after, &data) == Success &&
                         type == XA_CARDINAL && count == 4;
        if (data != nullptr)
            XFree(data);
        return set;
    });
    XDestroyWindow(display, probe);
    XCloseDisplay(display);
    return answered;
}

namespace {
std::unique_ptr<WindowManager>& SuiteManager()
{
    static std::unique_ptr<WindowManager> manager;
    return manager;
}
} // namespace

bool WindowManager::StartForSuite()
{
    SuiteManager() = std::make_unique<WindowManager>();
    return SuiteManager()->Started();
}

WindowManager* WindowManager::Suite()
{
    return SuiteManager().get();
}

void WindowManager::EndForSuite()
{
    SuiteManager().reset();
}

} // namespace testsupport
