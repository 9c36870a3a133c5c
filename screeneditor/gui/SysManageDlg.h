#pragma once
// "系统管理": the kind of list to manage and the management password. A
// password with the rights for the kind closes the dialog; the command that
// ran it then opens the chosen manager through the command table.

#include "screeneditor/SystemManagement.h"

#include <wx/dialog.h>

class wxRadioButton;
class wxTextCtrl;

namespace vyra {

class CommandRegistry;
class CVyraDoc;
} // namespace vyra

namespace vyra::gui {

class CMainFrame;

// Registers "系统管理(&M)", always enabled.
struct SystemManagementCommands {
    static void Register(CommandRegistry& registry, CMainFrame& frame);
};

class CSysManageDlg : public wxDialog {
public:
    static constexpr int kManageId = wxID_HIGHEST + 1151;

    CSysManageDlg(wxWindow* parent, CVyraDoc& doc);

    // What a closing with wxID_OK opens.
    SystemManagement::Outcome Result() const { return outcome_; }
    wxRadioButton* DisplaysButton() const { return displays_; }
    wxRadioButton* DevicesButton() const { return devices_; }
    wxTextCtrl* PasswordField() const { return password_; }

private:
    void OnManage(wxCommandEvent& event);

    CVyraDoc& doc_;
    SystemManagement::Outcome outcome_ = SystemManagement::Outcome::kWrongPassword;
    wxRadioButton* displays_ = nullptr;
    wxRadioButton* devices_ = nullptr;
    wxTextCtrl* password_ = nullptr;
};

} // namespace vyra::gui
