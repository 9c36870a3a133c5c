#pragma once
// Dialog 339 "元件登陆": a device name, a count, a width and a display mode
// become rows of the device monitor from the insertion row.

#include "online/DeviceRegistration.h"

#include <wx/dialog.h>

#include <optional>

class wxRadioButton;
class wxTextCtrl;

namespace online {

class CResLoginDlg : public wxDialog {
public:
    static constexpr int kNameId = 1058;
    static constexpr int kCountId = 1059;

    CResLoginDlg(wxWindow* parent, CMonitor& monitor, const MonitorHost& document, std::size_t insertionRow,
                 const std::string& initialName);

    // "确定": the rows are written and the dialog ends with wxID_OK, or a
    // message explains the refusal and the dialog stays.
    void OnOk(wxCommandEvent& event);
    const std::optional<RegistrationOutcome>& Outcome() const { return outcome_; }
    wxTextCtrl* NameEdit() const { return name_; }
    wxTextCtrl* CountEdit() const { return count_; }
    void ChooseWidth32(bool width32);
    void ChooseDisplay(int choice);

private:
    void OnCountText(wxCommandEvent& event);

    CMonitor& monitor_;
    const MonitorHost& document_;
    std::size_t insertionRow_;
    wxTextCtrl* name_ = nullptr;
    wxTextCtrl* count_ = nullptr;
    wxRadioButton* width16_ = nullptr;
    wxRadioButton* width32_ = nullptr;
    wxRadioButton* display_[5] = {};
    wxString lastCount_ = "1";
    std::optional<RegistrationOutcome> outcome_;
};

} // namespace online
