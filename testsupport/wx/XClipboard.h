#pragma once
// A text copied in another program, for the GUI tests: the display's
// clipboard is held by a connection of its own, served from a thread of its
// own, so the program under test fetches a paste over the X server, a
// moment after the key, as it fetches a text a person copied elsewhere.
// (The toolkit hands a clipboard the program holds itself over at once,
// inside the key that pastes; another program's text comes later, on its
// own.)

#include <atomic>
#include <string>
#include <thread>

namespace testsupport {

class XClipboard {
public:
    // Takes the clipboard of the display of $DISPLAY with the UTF-8 text;
    // Ready() says whether it holds it.
    explicit XClipboard(std::string utf8);
    ~XClipboard();
    XClipboard(const XClipboard&) = delete;
    XClipboard& operator=(const XClipboard&) = delete;

    bool Ready() const { return held_; }
    // How many times a program fetched the text.
    int Served() const { return served_; }

private:
    void Serve();

    const std::string text_;
    std::atomic<bool> held_{false};
    std::atomic<bool> started_{false};
    std::atomic<bool> stop_{false};
    std::atomic<int> served_{0};
    std::thread thread_;
};

} // namespace testsupport
