/*
 * Turns GBK into wxString and back through UTF-8, and paths through wx's file name conversion.
 */
#include "platform/wx/WxText.h"

#include "platform/GbkText.h"

namespace platform {

wxString GbkToWx(std::string_view gbk)
{
    const TextConversion utf8 = GbkToUtf8(gbk);
    return wxString::FromUTF8(utf8.text.data(), utf8.text.size());
}

std::string WxToGbk(const wxString& text)
{
    // Held in a local, so the bytes outlive the view Utf8ToGbk reads.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return Utf8ToGbk(std::string_view(utf8.data(), utf8.length())).text;
}

wxString PathToWx(const std::string& path)
{
    // Reads up to the first NUL byte.
    return wxString(path.c_str(), *wxConvFileName);
}

std::string WxToPath(const wxString& path)
{
    const wxScopedCharBuffer bytes = path.fn_str();
    return std::string(bytes.data(), bytes.length());
}

} // namespace platform
