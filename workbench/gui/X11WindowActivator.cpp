#include "workbench/gui/X11WindowActivator.h"

#include "workbench/gui/X11Windows.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace workbench::gui {

namespace {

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
    const X11Windows windows;
    if (!windows.IsOpen())
        return false;
    Display* d = windows.Handle();
    const Window root = windows.Root();
    for (const Window w : windows.TopLevel()) {
        if (windows.ProcessOf(w) != pid || IsOwnedOrHidden(d, root, w))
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
