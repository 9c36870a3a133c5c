/*
 * Presses and releases keys through the X test extension, turning characters into key symbols,
 * those into key codes, and the codes into fake events. Text beyond ASCII may need unused keys
 * remapped for it; these are remembered and given back before the connection closes. The typist
 * runs the same keyboard on a thread of its own and reports back through two atomic flags.
 */
#include "testsupport/wx/XKeyboard.h"

#include <algorithm>
#include <cctype>

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace testsupport {

namespace {

// The test extension's library comes with the toolkit's run-time libraries
// but without its development files: its one call is looked up.
using FakeKeyEvent = int (*)(Display*, unsigned, int, unsigned long);

// Looks the call up once and keeps the result; null when the library or the symbol is missing.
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
    // The display is opened only when the call was found, so a non-null display_ also means that
    // FakeKey() may be called.
    if (FakeKey() != nullptr)
        display_ = XOpenDisplay(nullptr);
}

XKeyboard::~XKeyboard()
{
    ReturnSpareKeys();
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
    // The grab is let go, and the XSync below makes sure the server has done so before returning.
    // Failures other than AlreadyGrabbed read as not held.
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
    SendCode(KeyCode(keysym), down);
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
    // Without the cast a negative char would be invalid for std::isupper and would widen to a
    // wrong key symbol.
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

bool XKeyboard::Type(const std::string& utf8)
{
    std::vector<unsigned long> keysyms;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload bits. For the bytes E4 B8 AD the length is 3, the
        // mask 0x0F and the start 4; the next two bytes make 0x138 and then 0x4E2D, so the key
        // symbol is 0x01004E2D.
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        // The key symbols of Latin-1 are the characters; the others are the
        // code point with 0x01000000 set.
        keysyms.push_back(cp < 0x100 ? cp : 0x01000000UL | cp);
    }
    // Every key beyond ASCII is found or mapped before anything is typed, so a failure here leaves
    // no half-typed text.
    for (const unsigned long keysym : keysyms) {
        if (keysym >= 0x80 && KeyFor(keysym) == 0)
            return false;
    }
    for (const unsigned long keysym : keysyms) {
        if (keysym < 0x80) {
            Tap(static_cast<char>(keysym));
            continue;
        }
        SendCode(KeyFor(keysym), true);
        SendCode(KeyFor(keysym), false);
    }
    return true;
}

// Looks among the spare keys already given out, then in the keyboard's own map, and only then
// takes an empty key, so a repeated character uses up just one.
unsigned XKeyboard::KeyFor(unsigned long keysym)
{
    if (display_ == nullptr)
        return 0;
    for (const SpareKey& key : spareKeys_) {
        if (key.keysym == keysym)
            return key.code;
    }
    if (const unsigned code = KeyCode(keysym); code != 0)
        return code;
    Display* display = DisplayOf(display_);
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    int perKey = 0;
    KeySym* map = XGetKeyboardMapping(display, static_cast<::KeyCode>(first), last - first + 1, &perKey);
    if (map == nullptr)
        return 0;
    unsigned spare = 0;
    // From the top: the keys of a real keyboard sit low.
    for (int code = last; code >= first && spare == 0; --code) {
        bool empty = true;
        // The map is one row of perKey symbols for each key code. With first 8 and perKey 7, code
        // 10 has entries 14 to 20, and the key is free only if all are NoSymbol.
        for (int k = 0; k < perKey; ++k)
            empty = empty && map[(code - first) * perKey + k] == NoSymbol;
        const bool ours = std::any_of(spareKeys_.begin(), spareKeys_.end(), [code](const SpareKey& key) {
            return key.code == static_cast<unsigned>(code);
        });
        if (empty && !ours)
            spare = static_cast<unsigned>(code);
    }
    XFree(map);
    if (spare == 0)
        return 0;
    // The symbol with and without Shift, so that a held Shift changes nothing.
    KeySym symbols[2] = {keysym, keysym};
    XChangeKeyboardMapping(display, static_cast<int>(spare), 2, symbols, 1);
    XSync(display, False);
    spareKeys_.push_back({keysym, spare});
    return spare;
}

void XKeyboard::ReturnSpareKeys()
{
    if (display_ == nullptr || spareKeys_.empty())
        return;
    Display* display = DisplayOf(display_);
    for (const SpareKey& key : spareKeys_) {
        KeySym none[2] = {NoSymbol, NoSymbol};
        XChangeKeyboardMapping(display, static_cast<int>(key.code), 2, none, 1);
    }
    XSync(display, False);
    spareKeys_.clear();
}

// Needs an open display: Send checks for it, and Type comes here only after KeyFor found a key.
// The XSync makes the server handle the event before the next step, so IsDown sees it.
void XKeyboard::SendCode(unsigned code, bool down)
{
    FakeKey()(DisplayOf(display_), code, down ? True : False, 0);
    XSync(DisplayOf(display_), False);
}

bool XKeyboard::IsDown(unsigned long keysym)
{
    if (display_ == nullptr)
        return false;
    char keys[32] = {};
    XQueryKeymap(DisplayOf(display_), keys);
    const unsigned code = KeyCode(keysym);
    // The map has one bit for each of 256 key codes: code 50 is bit 2 of byte 6. Code 0 means the
    // symbol is on no key.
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
        // Created on this thread, so its connection is used here alone.
        XKeyboard keyboard;
        if (!keyboard.Ready()) {
            ready_ = false;
            done_ = true;
            return;
        }
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Waits only between keys: five characters take four intervals.
            if (i > 0)
                std::this_thread::sleep_for(interval);
            keyboard.Tap(text[i]);
        }
        done_ = true;
    });
}

// Waits until the whole text is typed; nothing cuts it short.
XTypist::~XTypist()
{
    Join();
}

bool XTypist::Join()
{
    // The check lets a test call Join itself before the destructor does so again.
    if (thread_.joinable())
        thread_.join();
    return ready_;
}

} // namespace testsupport
