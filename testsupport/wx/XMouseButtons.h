#pragma once
// The pointer's buttons pressed through the X server's test extension on a
// connection of their own, for the steps wxUIActionSimulator cannot time: its
// double click runs the test's event loop between the two clicks, and on a
// busy machine that loop can outlast the toolkit's double-click time, so the
// toolkit sees two single clicks. Here the four button events go to the
// server in one request batch: they reach the window under the pointer as a
// person's quick double click does, however long the test is held up.

namespace testsupport {

// The test extension's button call, looked up in its run-time library;
// nullptr when the library is not there.
using FakeButtonEvent = int (*)(void* display, unsigned button, int isPress, unsigned long delay);
FakeButtonEvent FakeButton();

class XMouseButtons {
public:
    // Opens the connection to the display of $DISPLAY; Ready() says whether
    // it and the test extension are there.
    XMouseButtons();
    ~XMouseButtons();
    XMouseButtons(const XMouseButtons&) = delete;
    XMouseButtons& operator=(const XMouseButtons&) = delete;

    bool Ready() const { return display_ != nullptr; }
    // A double click of the left button where the pointer stands now. The
    // click takes effect once the test runs the loop.
    void DoubleClick();

private:
    void* display_ = nullptr;
};

} // namespace testsupport
