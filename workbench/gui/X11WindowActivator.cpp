#include "workbench/gui/X11WindowActivator.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>
#include <vector>

namespace workbench::gui {

namespace {

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// A property of 32-bit items (CARDINAL or WINDOW); empty when the window
// has none of that type.
std::vector<unsigned long> ListProperty(Display* d, Window w, Atom property, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(d, w, property, 0, 65536, False, type, &actualType, &format, &count, &after,
                           &data) == Success &&
        actualType == type && format == 32 && data != nullptr) {
        // Xlib hands 32-bit items over as longs.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    if (data != nullptr)
        XFree(data);
    return items;
}

// The top-level windows in the order the window manager lists them; the
// root's children where no window manager keeps the list.
std::vector<Window> TopLevelWindows(Display* d, Window root)
{
    const std::vector<unsigned long> listed =
        ListProperty(d, root, XInternAtom(d, "_NET_CLIENT_LIST", False), XA_WINDOW);
    if (!listed.empty())
        return std::vector<Window>(listed.begin(), listed.end());
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> windows;
    if (XQueryTree(d, root, &rootReturn, &parent, &children, &count) != 0 && children != nullptr)
        windows.assign(children, children + count);
    if (children != nullptr)
        XFree(children);
    return windows;
}

bool IsOwnedOrHidden(Display* d, Window root, Window w)
{
    // A dialog without a parent is marked transient for the root window (for
    // its whole group): that is no owner.
    Window owner = None;
    if (XGetTransientForHint(d, w, &owner) != 0 && owner != None && owner != root)
        return true;
    XWindowAttributes attributes{};
    return XGetWindowAttributes(d, w, &attributes) == 0 || attributes.map_state != IsViewable;
}

} // namespace

bool X11WindowActivator::Activate(pid_t pid)
{
    if (pid <= 0)
        return false;
    const DisplayPtr display(XOpenDisplay(nullptr));
    if (!display)
        return false;
    Display* d = display.get();
    const Window root = DefaultRootWindow(d);
    const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
    for (const Window w : TopLevelWindows(d, root)) {
        const std::vector<unsigned long> owner = ListProperty(d, w, pidAtom, XA_CARDINAL);
        if (owner.size() != 1 || owner[0] != static_cast<unsigned long>(pid) || IsOwnedOrHidden(d, root, w))
            continue;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = w;
        event.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        // Asked as a task bar asks: the user chose the tool, so a window
        // manager that holds back requests of applications as focus
        // stealing must not hold back this one.
        event.xclient.data.l[0] = 2;
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XFlush(d);
        return true;
    }
    return false;
}

} // namespace workbench::gui
