#include "testsupport/wx/XWheel.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace testsupport {

namespace {

// As for the keyboard: the test extension's one call is looked up in its
// run-time library.
using FakeButtonEvent = int (*)(Display*, unsigned, int, unsigned long);

FakeButtonEvent FakeButton()
{
    static void* const library = ::dlopen("libXtst.so.6", RTLD_NOW);
    static const auto call = library != nullptr
                                 ? reinterpret_cast<FakeButtonEvent>(::dlsym(library, "XTestFakeButtonEvent"))
                                 : nullptr;
    return call;
}

} // namespace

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
    FakeButton()(display, static_cast<unsigned>(turn), True, 0);
    FakeButton()(display, static_cast<unsigned>(turn), False, 0);
    XSync(display, False);
}

} // namespace testsupport
