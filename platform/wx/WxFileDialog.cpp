#include "platform/wx/WxFileDialog.h"

#include "platform/wx/WxText.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include <cctype>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

// "已存在。\n要替换它吗？"
constexpr char kExists[] = " \xd2\xd1\xb4\xe6\xd4\xda\xa1\xa3\n"
                           "\xd2\xaa\xcc\xe6\xbb\xbb\xcb\xfc\xc2\xf0\xa3\xbf";

std::string FileNameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

} // namespace

wxString AnyCasePattern(std::string_view pattern)
{
    std::string out;
    for (const char c : pattern) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u) != 0) {
            out += '[';
            out += static_cast<char>(std::tolower(u));
            out += static_cast<char>(std::toupper(u));
            out += ']';
        } else {
            out += c;
        }
    }
    return wxString::FromAscii(out.c_str());
}

wxString FileWildcard(std::string_view description, std::string_view pattern)
{
    return GbkToWx(description) + "|" + AnyCasePattern(pattern);
}

std::optional<std::string> AskFileToOpen(wxWindow* parent, const std::string& gbkTitle,
                                         const std::string& defaultName, const wxString& wildcard, long style)
{
    wxFileDialog dialog(parent, GbkToWx(gbkTitle), wxEmptyString, PathToWx(defaultName), wildcard,
                        wxFD_OPEN | style);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return WxToPath(dialog.GetPath());
}

std::optional<std::string> AskFileToSave(wxWindow* parent, const std::string& gbkTitle,
                                         const std::string& defaultName, const wxString& wildcard,
                                         const WrittenPath& written)
{
    // The toolkit's own overwrite prompt would look at the name as typed,
    // before the extension is added: the dialog's OK is answered here
    // instead, while the dialog is still up.
    wxFileDialog dialog(parent, GbkToWx(gbkTitle), wxEmptyString, PathToWx(defaultName), wildcard, wxFD_SAVE);
    std::string chosen;
    dialog.Bind(
        wxEVT_BUTTON,
        [&](wxCommandEvent& event) {
            chosen = written(WxToPath(dialog.GetPath()));
            if (Exists(chosen)) {
                const wxString question = PathToWx(FileNameOf(chosen)) + GbkToWx(kExists);
                if (wxMessageBox(question, GbkToWx(gbkTitle), wxYES_NO | wxICON_WARNING, &dialog) != wxYES)
                    return;
            }
            event.Skip();
        },
        wxID_OK);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return chosen;
}

} // namespace platform
