#pragma once
// "添加样式" / "更改样式": takes a BMP file as a style's picture. Given an
// empty exchange text it adds a style, given an entry it changes that one;
// afterwards Exchange() holds the new entry, or the text it was given when
// no file was taken or the dialog was cancelled.

#include "screeneditor/SetStyleChoice.h"

#include <wx/dialog.h>

#include <functional>
#include <optional>
#include <string>

class wxButton;

namespace vyra::gui {

class CStylePreviewCtrl;

class CSetStyleDlg : public wxDialog {
public:
    static constexpr int kChooseBitmapId = 1218;

    CSetStyleDlg(wxWindow* parent, std::string exchange);

    const std::string& Exchange() const { return exchange_; }
    wxButton* OkButton() const { return ok_; }
    CStylePreviewCtrl* PreviewPane() const { return pane_; }
    const SetStyleChoice& Choice() const { return choice_; }

    // The BMP file to take; the open-file dialog unless a test answers.
    using PathPrompt = std::function<std::optional<std::string>()>;
    void SetPathPrompt(PathPrompt prompt) { prompt_ = std::move(prompt); }

private:
    std::optional<std::string> AskBmpPath();
    void OnChooseBitmap(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    SetStyleChoice choice_;
    std::string exchange_;
    PathPrompt prompt_;
    // The picture taken last, where the next file dialog starts.
    std::string bitmapFile_;
    wxButton* ok_ = nullptr;
    CStylePreviewCtrl* pane_ = nullptr;
};

} // namespace vyra::gui
