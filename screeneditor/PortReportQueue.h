#pragma once
// The serial port's failure reports on their way to the user, one box at a
// time. A port that fails keeps failing, in other words at each step (a
// line that hung up fails its wait, every write, and the giving up of its
// exclusive use as it is closed): only the first failure since the port
// was opened is shown, the others are not until the port is opened again.
// Reports come from the port's thread while the user may still be reading
// the last one: a report waits while another is on the screen, and one
// that says what the report on the screen or a waiting one says is
// dropped, since the user has not yet closed it.
// Not locked: its owner guards it.

#include <deque>
#include <optional>
#include <string>

namespace vyra {

class PortReportQueue {
public:
    // The port is being opened: its next failure is shown.
    void Opened();
    void Add(const std::string& report);
    // The next report to show, from now on the one on the screen; none while
    // a report is on the screen or when nothing waits.
    std::optional<std::string> TakeToShow();
    // The user closed the report on the screen.
    void Closed();

    bool OnScreen() const { return onScreen_.has_value(); }
    std::size_t Waiting() const { return waiting_.size(); }

private:
    std::deque<std::string> waiting_;
    std::optional<std::string> onScreen_;
    bool failed_ = false; // the port failed since it was last opened
};

} // namespace vyra
