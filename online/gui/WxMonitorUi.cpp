#include "online/gui/WxMonitorUi.h"

#include "platform/GbkText.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/string.h>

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
    const wxString message = wxString::FromUTF8(platform::GbkToUtf8(text).text);
    wxMessageBox(message, "Ladix", wxOK | wxICON_INFORMATION, mainWindow_);
}

} // namespace online
