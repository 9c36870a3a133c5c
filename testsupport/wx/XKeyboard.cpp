#include "testsupport/wx/XKeyboard.h"

#include <cctype>

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace testsupport {

namespace {

// The test extension's library comes with the toolkit's run-time libraries
// but without its development files: its one call is looked up.
using FakeKeyEvent = int (*)(Display*, unsigned, int, unsigned long);

FakeKeyEvent FakeKey()
{
    static void* const library = ::dlopen("libXtst.so.6", RTLD_NOW);
    static const auto call =
        library != nullptr ? reinterpret_cast<FakeKeyEvent>(::dlsym(library, "XTestFakeKeyEvent")) : nullptr;
    return call;
}

Display* DisplayOf(void* display)
{
    return static_cast<Display*>(display);
}

} // namespace

XKeyboard::XKeyboard()
{
    if (FakeKey() != nullptr)
        display_ = XOpenDisplay(nullptr);
}

XKeyboard::~XKeyboard()
{
    if (display_ != nullptr)
        XCloseDisplay(DisplayOf(display_));
}

bool XKeyboard::IsHeldElsewhere()
{
    if (display_ == nullptr)
        return false;
    Display* display = DisplayOf(display_);
    // Only a grab of its own tells: let go at once when it is had.
    const int result =
        XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (result == GrabSuccess)
        XUngrabKeyboard(display, CurrentTime);
    XSync(display, False);
    return result == AlreadyGrabbed;
}

unsigned XKeyboard::KeyCode(unsigned long keysym)
{
    return XKeysymToKeycode(DisplayOf(display_), keysym);
}

void XKeyboard::Send(unsigned long keysym, bool down)
{
    if (display_ == nullptr)
        return;
    FakeKey()(DisplayOf(display_), KeyCode(keysym), down ? True : False, 0);
    XSync(DisplayOf(display_), False);
}

void XKeyboard::Press(unsigned long keysym)
{
    Send(keysym, true);
}

void XKeyboard::Release(unsigned long keysym)
{
    Send(keysym, false);
}

void XKeyboard::TapKey(unsigned long keysym)
{
    Press(keysym);
    Release(keysym);
}

void XKeyboard::Tap(char character)
{
    const auto byte = static_cast<unsigned char>(character);
    // The Latin-1 key symbols are the characters themselves; a capital is
    // its small letter's key with Shift.
    if (std::isupper(byte) != 0) {
        Press(kShiftL);
        TapKey(static_cast<unsigned long>(std::tolower(byte)));
        Release(kShiftL);
        return;
    }
    TapKey(byte);
}

bool XKeyboard::IsDown(unsigned long keysym)
{
    if (display_ == nullptr)
        return false;
    char keys[32] = {};
    XQueryKeymap(DisplayOf(display_), keys);
    const unsigned code = KeyCode(keysym);
    return code != 0 && (static_cast<unsigned char>(keys[code / 8]) & (1u << (code % 8))) != 0;
}

unsigned long XKeyboard::FocusWindow()
{
    if (display_ == nullptr)
        return 0;
    Window focus = 0;
    int revertTo = 0;
    XGetInputFocus(DisplayOf(display_), &focus, &revertTo);
    return focus;
}

XTypist::XTypist(std::string text, std::chrono::milliseconds interval)
{
    thread_ = std::thread([this, text = std::move(text), interval] {
        XKeyboard keyboard;
        if (!keyboard.Ready()) {
            ready_ = false;
            done_ = true;
            return;
        }
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (i > 0)
                std::this_thread::sleep_for(interval);
            keyboard.Tap(text[i]);
        }
        done_ = true;
    });
}

XTypist::~XTypist()
{
    Join();
}

bool XTypist::Join()
{
    if (thread_.joinable())
        thread_.join();
    return ready_;
}

} // namespace testsupport
