#include "online/gui/WxMonitorUi.h"

#include "platform/wx/WxMessageBox.h"

#include <wx/app.h>

namespace online {

void WxMonitorUi::SetMainWindow(wxWindow* window)
{
    mainWindow_ = window;
    hasMainWindow_ = window != nullptr;
}

void WxMonitorUi::Post(std::function<void()> task)
{
    // CallAfter queues an event, which any thread may do.
    if (wxTheApp != nullptr) {
        wxTheApp->CallAfter(std::move(task));
    }
}

void WxMonitorUi::ShowInfo(const std::string& text)
{
    platform::ShowMessageBox(mainWindow_, text, "Ladix", wxOK | wxICON_INFORMATION);
}

} // namespace online
