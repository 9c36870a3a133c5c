#include "curve/gui/WxPrompt.h"

#include "curve/GrafelText.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxText.h"

#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/window.h>

namespace curve {

void WxPrompt::Message(const std::string& text)
{
    platform::ShowMessageBox(owner_, text, text::kCaption, wxOK | wxICON_INFORMATION);
}

bool WxPrompt::Ask(const std::string& text)
{
    return platform::ShowMessageBox(owner_, text, text::kCaption, wxYES_NO | wxICON_INFORMATION) == wxYES;
}

void WxPrompt::RestoreFocus()
{
    if (owner_ != nullptr) {
        owner_->Raise();
        owner_->SetFocus();
    }
}

std::optional<std::string> WxPrompt::RunFileDialog(wxFileDialog& dialog)
{
    std::optional<std::string> path;
    if (dialog.ShowModal() == wxID_OK) {
        path = platform::WxToPath(dialog.GetPath());
    }
    RestoreFocus();
    return path;
}

std::optional<std::string> WxPrompt::ChooseSaveFile(const std::string& defaultName)
{
    wxFileDialog dialog(owner_, platform::GbkToWx(text::kSaveAs), wxEmptyString,
                        platform::PathToWx(defaultName), "*.txt", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    return RunFileDialog(dialog);
}

std::optional<std::string> WxPrompt::ChooseOpenFile()
{
    wxFileDialog dialog(owner_, platform::GbkToWx(text::kOpenTitle), wxEmptyString, wxEmptyString,
                        "TXT Files (*.txt)|*.txt", wxFD_OPEN);
    return RunFileDialog(dialog);
}

std::optional<Rgb> WxPrompt::ChooseColour(Rgb initial)
{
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
