/*
 * Reads window lists and single values from the X server over one connection held from
 * construction to destruction. Property queries go through ListProperty, which copies Xlib's
 * buffer into a vector, so callers have nothing to free. Without a connection the queries return
 * an empty list or 0 before any Xlib call.
 */
#include "workbench/gui/X11Windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace workbench::gui {

namespace {

// A property of 32-bit items (CARDINAL or WINDOW); empty when the window
// has none of that type.
std::vector<unsigned long> ListProperty(Display* d, Window w, const char* name, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    // The length counts 32-bit items, so a longer list is cut at 65536. A property of another type
    // still returns Success, hence the check of actualType.
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 65536, False, type, &actualType, &format,
                           &count, &after, &data) == Success &&
        actualType == type && format == 32 && data != nullptr) {
        // Xlib hands 32-bit items over as longs.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    if (data != nullptr)
        XFree(data);
    return items;
}

} // namespace

X11Windows::X11Windows() : display_(XOpenDisplay(nullptr))
{}

X11Windows::~X11Windows()
{
    if (display_ != nullptr)
        XCloseDisplay(display_);
}

unsigned long X11Windows::Root() const
{
    return display_ != nullptr ? DefaultRootWindow(display_) : 0;
}

std::vector<unsigned long> X11Windows::Managed() const
{
    if (display_ == nullptr)
        return {};
    return ListProperty(display_, Root(), "_NET_CLIENT_LIST", XA_WINDOW);
}

std::vector<unsigned long> X11Windows::TopLevel() const
{
    std::vector<unsigned long> windows = Managed();
    // An empty list also comes from a window manager with no windows yet, and then the root's
    // children are taken too.
    if (!windows.empty() || display_ == nullptr)
        return windows;
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, Root(), &rootReturn, &parent, &children, &count) != 0 && children != nullptr)
        windows.assign(children, children + count);
    if (children != nullptr)
        XFree(children);
    return windows;
}

unsigned long X11Windows::Active() const
{
    if (display_ == nullptr)
        return 0;
    const std::vector<unsigned long> active = ListProperty(display_, Root(), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    // A property holding None gives 0 as well.
    return active.size() == 1 ? active[0] : 0;
}

pid_t X11Windows::ProcessOf(unsigned long window) const
{
    if (display_ == nullptr)
        return 0;
    const std::vector<unsigned long> pid = ListProperty(display_, window, "_NET_WM_PID", XA_CARDINAL);
    // X11WindowActivator::Activate refuses pids of 0 or less, so this 0 never matches there.
    return pid.size() == 1 ? static_cast<pid_t>(pid[0]) : 0;
}

} // namespace workbench::gui
