#pragma once
// The GUI edge of GBK text: the model keeps GBK bytes, wx windows take
// wxString. Conversion goes through the platform's GBK helpers, so a byte
// that is no GBK character survives the round trip instead of being lost.
// Shared by the GUI programs; platform itself stays free of wx.

#include <string>
#include <string_view>

#include <wx/string.h>

namespace platform {

wxString GbkToWx(std::string_view gbk);
// Characters GBK lacks become '?'.
std::string WxToGbk(const wxString& text);

// A path as the file system gives it (its own bytes) to and from wx.
wxString PathToWx(const std::string& path);
std::string WxToPath(const wxString& path);

} // namespace platform
