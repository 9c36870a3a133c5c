/*
 * Answers each question of the Prompt interface with a modal dialog over owner_ and returns the
 * user's choice as a plain value, with an empty optional for a cancelled colour choice. The file
 * choosers also hand the focus back to the owner before they return. No state is kept here between
 * calls apart from the owner pointer.
 */
#include "curve/gui/WxPrompt.h"

#include "curve/GrafelInput.h"
#include "curve/GrafelText.h"
#include "platform/wx/WxFileDialog.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxText.h"

#include <wx/colordlg.h>
#include <wx/window.h>

namespace curve {

namespace {

// The save and load dialogs share the folder last chosen.
constexpr const char* kCurveFiles = "Grafel curve files";

} // namespace

void WxPrompt::Message(const std::string& text)
{
    platform::ShowMessageBox(owner_, text, text::kCaption, wxOK | wxICON_INFORMATION);
}

bool WxPrompt::Ask(const std::string& text)
{
    // Only the Yes button counts as consent; any other result is a no.
    return platform::ShowMessageBox(owner_, text, text::kCaption, wxYES_NO | wxICON_INFORMATION) == wxYES;
}

void WxPrompt::RestoreFocus()
{
    // A prompt may have no owner, and then there is no window to give the focus to.
    if (owner_ != nullptr) {
        owner_->Raise();
        owner_->SetFocus();
    }
}

// WithTxtExtension is handed to the save dialog to work on the chosen name. The result is held in
// path so that the focus goes back to the owner after a cancel too.
std::optional<std::string> WxPrompt::ChooseSaveFile(const std::string& defaultName,
                                                    const std::string& fileInUse)
{
    std::optional<std::string> path =
        platform::AskFileToSave(owner_, text::kSaveAs, {kCurveFiles, fileInUse}, defaultName,
                                platform::FileWildcard("*.txt", "*.txt"), &WithTxtExtension);
    RestoreFocus();
    return path;
}

std::optional<std::string> WxPrompt::ChooseOpenFile(const std::string& fileInUse)
{
    std::optional<std::string> path =
        platform::AskFileToOpen(owner_, text::kOpenTitle, {kCurveFiles, fileInUse}, "",
                                platform::FileWildcard("TXT Files (*.txt)", "*.txt"));
    RestoreFocus();
    return path;
}

std::optional<Rgb> WxPrompt::ChooseColour(Rgb initial)
{
    // The chooser opens on the initial colour. A cancel returns nullopt, which the caller can tell
    // from picking the same colour again; the result carries red, green and blue but no alpha.
    wxColourData data;
    data.SetColour(wxColour(initial.r, initial.g, initial.b));
    wxColourDialog dialog(owner_, &data);
    if (dialog.ShowModal() != wxID_OK) {
        return std::nullopt;
    }
    const wxColour c = dialog.GetColourData().GetColour();
    return Rgb{c.Red(), c.Green(), c.Blue()};
}

} // namespace curve
