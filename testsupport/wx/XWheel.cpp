/*
 * Sends wheel clicks as button events; without the test extension or a display the connection
 * stays null and clicks do nothing.
 */
#include "testsupport/wx/XWheel.h"

#include "testsupport/wx/XMouseButtons.h"

#include <X11/Xlib.h>

namespace testsupport {

XWheel::XWheel()
{
    if (FakeButton() != nullptr)
        display_ = XOpenDisplay(nullptr);
}

XWheel::~XWheel()
{
    if (display_ != nullptr)
        XCloseDisplay(static_cast<Display*>(display_));
}

void XWheel::Click(Turn turn)
{
    if (display_ == nullptr)
        return;
    auto* display = static_cast<Display*>(display_);
    FakeButton()(display_, static_cast<unsigned>(turn), True, 0);
    FakeButton()(display_, static_cast<unsigned>(turn), False, 0);
    // Xlib may still hold both requests in its buffer; this sends them and waits until the server
    // has processed them.
    XSync(display, False);
}

} // namespace testsupport
