#include "platform/wx/WxFileDialog.h"

#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxText.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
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

// The folder last chosen in the dialogs of each purpose during the run.
// Only the GUI thread opens dialogs.
std::map<std::string, std::string, std::less<>>& ChosenFolders()
{
    static std::map<std::string, std::string, std::less<>> folders;
    return folders;
}

bool IsFolder(const std::filesystem::path& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

// Empty when even the current folder cannot be told: the toolkit then
// picks its own.
std::string StartFolder(const FileDialogPlace& place)
{
    std::error_code error;
    if (!place.fileInUse.empty()) {
        const std::filesystem::path file = std::filesystem::absolute(place.fileInUse, error);
        if (!error && IsFolder(file.parent_path()))
            return file.parent_path().string();
    }
    const auto chosen = ChosenFolders().find(place.purpose);
    if (chosen != ChosenFolders().end() && IsFolder(chosen->second))
        return chosen->second;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string() : current.string();
}

void RememberFolderOf(const FileDialogPlace& place, const std::string& path)
{
    ChosenFolders()[place.purpose] = std::filesystem::path(path).parent_path().string();
}

#ifdef __WXGTK__
// The chooser's name box, null when the dialog has none.
GtkWidget* FindNameBox(GtkWidget* widget)
{
    if (GTK_IS_ENTRY(widget) && g_strcmp0(G_OBJECT_TYPE_NAME(widget), "GtkFileChooserEntry") == 0)
        return widget;
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    struct Search {
        GtkWidget* found = nullptr;
    } search;
    // The chooser's parts are its own children, which only forall visits.
    gtk_container_forall(
        GTK_CONTAINER(widget),
        [](GtkWidget* child, gpointer data) {
            auto* s = static_cast<Search*>(data);
            if (s->found == nullptr)
                s->found = FindNameBox(child);
        },
        &search);
    return search.found;
}
#endif

// GTK selects a name only up to its extension as the name box takes the
// keyboard: over the preset "*.ldx" a name typed with its extension would
// end up as "p9.ldx.ldx". The whole name is selected instead, so that what
// is typed replaces it.
void SelectWholeNameOnFocus(wxFileDialog& dialog)
{
#ifdef __WXGTK__
    GtkWidget* box = dialog.GetHandle() != nullptr ? FindNameBox(dialog.GetHandle()) : nullptr;
    if (box == nullptr)
        return;
    g_signal_connect_after(box, "grab-focus", G_CALLBACK(+[](GtkWidget* entry, gpointer) {
                               gtk_editable_select_region(GTK_EDITABLE(entry), 0, -1);
                           }),
                           nullptr);
#else
    (void)dialog;
#endif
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
                                         const FileDialogPlace& place, const std::string& defaultName,
                                         const wxString& wildcard, long style)
{
    wxFileDialog dialog(parent, GbkToWx(gbkTitle), PathToWx(StartFolder(place)), PathToWx(defaultName),
                        wildcard, wxFD_OPEN | style);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    std::string path = WxToPath(dialog.GetPath());
    RememberFolderOf(place, path);
    return path;
}

std::optional<std::string> AskFileToSave(wxWindow* parent, const std::string& gbkTitle,
                                         const FileDialogPlace& place, const std::string& defaultName,
                                         const wxString& wildcard, const WrittenPath& written)
{
    // The toolkit's own overwrite prompt would look at the name as typed,
    // before the extension is added: the dialog's OK is answered here
    // instead, while the dialog is still up.
    wxFileDialog dialog(parent, GbkToWx(gbkTitle), PathToWx(StartFolder(place)), PathToWx(defaultName),
                        wildcard, wxFD_SAVE);
    SelectWholeNameOnFocus(dialog);
    std::string chosen;
    dialog.Bind(
        wxEVT_BUTTON,
        [&](wxCommandEvent& event) {
            chosen = written(WxToPath(dialog.GetPath()));
            if (Exists(chosen)) {
                const wxString question = PathToWx(FileNameOf(chosen)) + GbkToWx(kExists);
                // No is the default: an Enter typed on keeps the file.
                ShowMessageBoxIcons();
                if (wxMessageBox(question, GbkToWx(gbkTitle), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING,
                                 &dialog) != wxYES)
                    return;
            }
            event.Skip();
        },
        wxID_OK);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    RememberFolderOf(place, chosen);
    return chosen;
}

} // namespace platform
