#pragma once
// Dialog 319 "PLC写入设置": whole program or a step range, verify after
// write and the encryption option, over PlcWriteSettings.

#include "online/PlcWriteSettings.h"

#include <wx/dialog.h>

class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;

namespace online {

class CPLCDownlaodSetDlg : public wxDialog, public PlcWriteUi {
public:
    static constexpr int kWholeId = 1004;
    static constexpr int kRangeId = 1005;
    static constexpr int kFirstId = 1008;
    static constexpr int kLastId = 1009;
    static constexpr int kVerifyId = 1010;
    static constexpr int kEncryptId = 1087;

    CPLCDownlaodSetDlg(wxWindow* parent, model::CLadixDoc& doc, PlcWriteHost& host);

    // Runs the dialog; the write request when "开始写入" passed the checks.
    std::optional<PlcWriteSettings::Request> RunModal();
    PlcWriteSettings& Settings() { return settings_; }
    // "开始写入" as the button runs it.
    void OnStart(wxCommandEvent& event);
    const std::optional<PlcWriteSettings::Request>& Request() const { return request_; }

    // --- PlcWriteUi ---
    void ShowInfo(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    void Focus(Field field, bool select) override;
    void CloseDialog() override;

private:
    void ReadControls();
    void EnableRange();
    void OnRadio(wxCommandEvent& event);
    void OnVerify(wxCommandEvent& event);
    void OnStepText(wxCommandEvent& event);

    PlcWriteSettings settings_;
    std::optional<PlcWriteSettings::Request> request_;
    wxRadioButton* whole_ = nullptr;
    wxRadioButton* range_ = nullptr;
    wxTextCtrl* first_ = nullptr;
    wxTextCtrl* last_ = nullptr;
    wxWindow* firstLabel_ = nullptr;
    wxWindow* lastLabel_ = nullptr;
    wxCheckBox* verify_ = nullptr;
    wxCheckBox* encrypt_ = nullptr;
    wxString firstBefore_;
    wxString lastBefore_;
};

} // namespace online
