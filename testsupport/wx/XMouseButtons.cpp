/*
 * Double-clicks the left mouse button through the X test extension, wherever the pointer is at
 * that moment. The extension's call is looked up at run time, and without it or a display the
 * click does nothing.
 */
#include "testsupport/wx/XMouseButtons.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace testsupport {

FakeButtonEvent FakeButton()
{
    static void* const library = ::dlopen("libXtst.so.6", RTLD_NOW);
    static const auto call = library != nullptr
                                 ? reinterpret_cast<FakeButtonEvent>(::dlsym(library, "XTestFakeButtonEvent"))
                                 : nullptr;
    return call;
}

XMouseButtons::XMouseButtons()
{
    // Connecting only when the call exists lets DoubleClick check display_ alone.
    if (FakeButton() != nullptr)
        display_ = XOpenDisplay(nullptr);
}

XMouseButtons::~XMouseButtons()
{
    if (display_ != nullptr)
        XCloseDisplay(static_cast<Display*>(display_));
}

void XMouseButtons::DoubleClick()
{
    if (display_ == nullptr)
        return;
    constexpr unsigned kLeft = 1;
    // Down, up, down, up, each with no delay asked of the server.
    for (int click = 0; click < 2; ++click) {
        FakeButton()(display_, kLeft, True, 0);
        FakeButton()(display_, kLeft, False, 0);
    }
    // One flush: the server takes the four events together.
    XSync(static_cast<Display*>(display_), False);
}

} // namespace testsupport
