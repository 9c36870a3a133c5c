#pragma once
// What the monitor engine needs of the user interface. The engine's tick
// runs on a timer thread that must never touch a window: it posts its work
// to the user-interface thread instead. The workbench answers with its main
// window, CallAfter and a message box; tests with a recording fake.

#include <functional>
#include <string>

namespace online {

class MonitorUi {
public:
    virtual ~MonitorUi() = default;

    // The application has a main window (the owner of the engine's message
    // boxes; without one the engine shows nothing). Called on the timer
    // thread as well.
    virtual bool HasMainWindow() const = 0;
    // Runs the task on the user-interface thread, later. Called from any
    // thread.
    virtual void Post(std::function<void()> task) = 0;
    // A message box with the caption "Ladix" and the information icon, owned
    // by the main window; the text is GBK. User-interface thread only.
    virtual void ShowInfo(const std::string& text) = 0;
};

} // namespace online
