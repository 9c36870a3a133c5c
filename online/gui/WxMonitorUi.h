#pragma once
// The monitor engine's user interface in a wxWidgets program: tasks posted
// from the engine's timer thread run on the GUI thread through the
// application's CallAfter, and messages are message boxes with the caption
// "Ladix" and the information icon, owned by the main window. The program
// tells it its main window when the frame is made and when it goes.

#include "online/MonitorUi.h"

#include <atomic>

class wxWindow;

namespace online {

class WxMonitorUi final : public MonitorUi {
public:
    // GUI thread only; nullptr when the main window is gone.
    void SetMainWindow(wxWindow* window);

    bool HasMainWindow() const override { return hasMainWindow_.load(); }
    // Without an application object (no GUI thread) the task is dropped.
    void Post(std::function<void()> task) override;
    void ShowInfo(const std::string& text) override;

private:
    wxWindow* mainWindow_ = nullptr;
    std::atomic<bool> hasMainWindow_{false};
};

} // namespace online
