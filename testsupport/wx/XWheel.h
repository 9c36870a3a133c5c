#pragma once
// The pointer's wheel as a person turns it, for the GUI tests: wheel clicks
// sent through the X server's test extension on a connection of their own,
// so that they reach the window under the pointer as a mouse's or a
// touchpad's do. X reports a wheel click as a press and release of a button:
// 4 and 5 turn the wheel up and down, 6 and 7 to the left and right (a
// sideways wheel, or a touchpad swiped to the side). wxUIActionSimulator
// presses no button beyond the third.

namespace testsupport {

class XWheel {
public:
    enum class Turn : unsigned {
        kUp = 4,
        kDown = 5,
        kLeft = 6,
        kRight = 7
    };

    // Opens the connection to the display of $DISPLAY; Ready() says whether
    // it and the test extension are there.
    XWheel();
    ~XWheel();
    XWheel(const XWheel&) = delete;
    XWheel& operator=(const XWheel&) = delete;

    bool Ready() const { return display_ != nullptr; }
    // One click of the wheel, where the pointer stands now.
    void Click(Turn turn);

private:
    void* display_ = nullptr;
};

} // namespace testsupport
