#pragma once
// The display's keyboard as a person works it, for the GUI tests: keys
// pressed and let go through the X server's test extension on a connection
// of the keyboard's own, so that the keys reach whichever window has the
// focus then, as a person's do, while the program under test runs its own
// loop (a modal message box's included). The server's key map tells which
// keys are held, so a test can check that a key it holds is really down.
//
// wxUIActionSimulator knows one key of a kind (the left Ctrl) and sends
// from the thread that runs the event loop; a typist of its own types on
// while that loop is inside a modal window.

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class XKeyboard {
public:
    // Key symbols of the X protocol used by the tests.
    static constexpr unsigned long kShiftL = 0xFFE1;
    static constexpr unsigned long kControlL = 0xFFE3;
    static constexpr unsigned long kControlR = 0xFFE4;
    static constexpr unsigned long kAltL = 0xFFE9;
    static constexpr unsigned long kReturn = 0xFF0D;
    static constexpr unsigned long kEscape = 0xFF1B;
    static constexpr unsigned long kTab = 0xFF09;
    static constexpr unsigned long kHome = 0xFF50;
    static constexpr unsigned long kLeft = 0xFF51;
    static constexpr unsigned long kUp = 0xFF52;
    static constexpr unsigned long kRight = 0xFF53;
    static constexpr unsigned long kDown = 0xFF54;
    static constexpr unsigned long kEnd = 0xFF57;
    static constexpr unsigned long kMenu = 0xFF67;
    static constexpr unsigned long kDelete = 0xFFFF;
    static constexpr unsigned long kF1 = 0xFFBE;
    static constexpr unsigned long kF5 = 0xFFC2;
    static constexpr unsigned long kF10 = 0xFFC7;

    // Opens the connection to the display of $DISPLAY; Ready() says whether
    // it and the test extension are there.
    XKeyboard();
    ~XKeyboard();
    XKeyboard(const XKeyboard&) = delete;
    XKeyboard& operator=(const XKeyboard&) = delete;

    bool Ready() const { return display_ != nullptr; }
    void Press(unsigned long keysym);
    void Release(unsigned long keysym);
    // Press and release; a capital letter with the left Shift held.
    void Tap(char character);
    void TapKey(unsigned long keysym);
    // Whether the server's key map has the key down now.
    bool IsDown(unsigned long keysym);
    // The window the server sends the keys to now (0 when none).
    unsigned long FocusWindow();
    // Whether another client holds the whole keyboard now, as a window
    // manager does while it moves a window: keys typed meanwhile go to
    // that client.
    bool IsHeldElsewhere();

    // Types UTF-8 text. A character the keyboard has no key for (Chinese,
    // Korean, an emoji) arrives as an input method commits it: it gets a
    // spare key of its own, mapped before the first key of the text is
    // pressed, and keeps it until ReturnSpareKeys (or the end of this
    // keyboard). Give the keys back only once the program has the text: a
    // program reads the key map again after a change and would otherwise
    // find the key gone. False when no spare key was left.
    bool Type(const std::string& utf8);
    void ReturnSpareKeys();

private:
    unsigned KeyCode(unsigned long keysym);
    void Send(unsigned long keysym, bool down);
    // The key a character's key symbol is on, given a spare key when it is
    // on none; 0 when none is spare.
    unsigned KeyFor(unsigned long keysym);
    void SendCode(unsigned code, bool down);

    void* display_ = nullptr;
    struct SpareKey {
        unsigned long keysym;
        unsigned code;
    };
    std::vector<SpareKey> spareKeys_;
};

// Types a text on a thread of its own, one key every `interval` as a quick
// typist does, starting at once; keys go to the window that has the focus
// when each arrives. Done() once the last key was let go.
class XTypist {
public:
    XTypist(std::string text, std::chrono::milliseconds interval);
    ~XTypist();
    XTypist(const XTypist&) = delete;
    XTypist& operator=(const XTypist&) = delete;

    bool Done() const { return done_; }
    // Waits for the thread; false when the keyboard could not be opened.
    bool Join();

private:
    std::atomic<bool> done_{false};
    std::atomic<bool> ready_{true};
    std::thread thread_;
};

} // namespace testsupport
