#include "testsupport/wx/WindowManager.h"

#include "testsupport/TestTime.h"

#include <chrono>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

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

WindowManager::WindowManager() : process_({"openbox", "--sm-disable"})
{
    using namespace std::chrono_literals;
    ready_ = process_.Started() &&
             TestTime::WaitUntil([this] { return process_.Running() && Announced(); }, 20s, 20ms);
}

} // namespace testsupport
