#include "platform/wx/WxMessageBox.h"

#include "platform/wx/WxText.h"

#include <wx/msgdlg.h>

namespace platform {

int ShowMessageBox(wxWindow* parent, const std::string& gbkText, const std::string& gbkCaption, long style)
{
    return wxMessageBox(GbkToWx(gbkText), GbkToWx(gbkCaption), style, parent);
}

} // namespace platform
