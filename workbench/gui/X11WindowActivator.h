#pragma once
// Brings the window of another running program to the front, as a user
// choosing it in a task bar would: its top-level window is found by its
// process (the window's _NET_WM_PID), passing over windows that have an
// owner (WM_TRANSIENT_FOR) or are not shown, and the window manager is asked
// to activate it (_NET_ACTIVE_WINDOW), which raises it and gives it the
// keyboard focus. Without an X11 display, or without such a window, nothing
// happens.

#include <sys/types.h>

namespace workbench::gui {

class X11WindowActivator {
public:
    // True when a window of the process was found and its activation asked.
    static bool Activate(pid_t pid);
};

} // namespace workbench::gui
