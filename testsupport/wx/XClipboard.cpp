/*
 * Holds the display's clipboard from a thread with its own X connection and answers requests for
 * it with one fixed text. The constructor starts the thread and waits until it has tried to take
 * the clipboard; the thread then handles events until the destructor sets the stop flag and joins
 * it. The two threads share only the unchanging text and atomic members.
 */
#include "testsupport/wx/XClipboard.h"

#include <chrono>
#include <utility>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace testsupport {

namespace {

struct Atoms {
    Atom clipboard;
    Atom targets;
    Atom utf8;
    Atom plainUtf8;
};

// Answers one request for the clipboard: the list of forms, or the text in
// one of them; any other form is refused.
bool Answer(Display* display, const XSelectionRequestEvent& request, const Atoms& atoms,
            const std::string& text)
{
    // An old client names no property: the form's name stands for it.
    const Atom property = request.property != None ? request.property : request.target;
    // Stays false for the list of forms, so a paste that asks for TARGETS and then for UTF8_STRING
    // counts as one fetch.
    bool served = false;
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = request.display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = property;
    if (request.target == atoms.targets) {
        const Atom forms[] = {atoms.targets, atoms.utf8, atoms.plainUtf8, XA_STRING};
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(forms), 4);
    } else if (request.target == atoms.utf8 || request.target == atoms.plainUtf8 ||
               request.target == XA_STRING) {
        XChangeProperty(display, request.requestor, property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
        served = true;
    } else {
        // A reply that names no property tells the requestor that the form is refused.
        reply.property = None;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(display);
    return served;
}

} // namespace

XClipboard::XClipboard(std::string utf8) : text_(std::move(utf8))
{
    thread_ = std::thread([this] { Serve(); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // held_ is set before started_, so Ready() is settled once this loop sees started_; after five
    // seconds the wait is given up.
    while (!started_ && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

XClipboard::~XClipboard()
{
    stop_ = true;
    thread_.join();
}

void XClipboard::Serve()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        // Ends the constructor's wait at once; held_ stays false.
        started_ = true;
        return;
    }
    const Atoms atoms{XInternAtom(display, "CLIPBOARD", False), XInternAtom(display, "TARGETS", False),
                      XInternAtom(display, "UTF8_STRING", False),
                      XInternAtom(display, "text/plain;charset=utf-8", False)};
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, atoms.clipboard, window, CurrentTime);
    // The server is asked back, because XSetSelectionOwner does not report whether it took effect.
    held_ = XGetSelectionOwner(display, atoms.clipboard) == window;
    started_ = true;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (!stop_) {
        // Xlib may already have read events into its own queue, where poll cannot see them, so the
        // queue is emptied before each wait. The 20 ms limit lets stop_ be noticed on a silent
        // connection.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == SelectionRequest && Answer(display, event.xselectionrequest, atoms, text_))
                ++served_;
            else if (event.type == SelectionClear)
                held_ = false;
        }
        ::poll(&connection, 1, 20);
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
}

} // namespace testsupport
