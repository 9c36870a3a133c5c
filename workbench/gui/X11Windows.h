#pragma once
// The top-level windows of the X11 display as the window manager describes
// them in the properties it keeps on the root window: the windows it
// manages, the one it made active, and the process that shows each window.
// The display DISPLAY names is opened for the object's life; without one,
// nothing is listed.

#include <sys/types.h>

#include <vector>

struct _XDisplay; // Xlib's Display, kept out of the includers' names

namespace workbench::gui {

class X11Windows {
public:
    X11Windows();
    ~X11Windows();
    X11Windows(const X11Windows&) = delete;
    X11Windows& operator=(const X11Windows&) = delete;

    bool IsOpen() const { return display_ != nullptr; }
    _XDisplay* Handle() const { return display_; }
    unsigned long Root() const;

    // The managed windows, in the order the window manager lists them
    // (_NET_CLIENT_LIST); empty without a window manager.
    std::vector<unsigned long> Managed() const;
    // The managed windows, or the root's children where no window manager
    // keeps the list.
    std::vector<unsigned long> TopLevel() const;
    // The active window (_NET_ACTIVE_WINDOW); 0 when none is.
    unsigned long Active() const;
    // The process that shows the window (_NET_WM_PID); 0 when it does not say.
    pid_t ProcessOf(unsigned long window) const;

private:
    _XDisplay* display_ = nullptr;
};

} // namespace workbench::gui
