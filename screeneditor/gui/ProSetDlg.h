#pragma once
// "工程设置": the start screen, the password, the screen saver and the two
// control links of the open project. Typing is corrected in place; OK
// stores what differs.

#include "screeneditor/ProjectSettingsForm.h"

#include <wx/dialog.h>

#include <array>

class wxChoice;
class wxRadioButton;
class wxTextCtrl;

namespace vyra {

class CommandRegistry;
class CVyraDoc;
} // namespace vyra

namespace vyra::gui {

class CMainFrame;

class CProSetDlg : public wxDialog {
public:
    CProSetDlg(wxWindow* parent, CVyraDoc& doc);

    wxTextCtrl* Edit(ProjectSettingsForm::Field field) const
    {
        return edits_[static_cast<std::size_t>(field)];
    }
    wxChoice* SaverTimeList() const { return saverTime_; }
    wxChoice* PasswordLinkList() const { return passwordLink_; }
    wxChoice* ScreenLinkList() const { return screenLink_; }
    wxRadioButton* ShowScreenButton() const { return showScreen_; }
    wxRadioButton* BacklightButton() const { return backlight_; }

private:
    void OnEdit(ProjectSettingsForm::Field field);
    void OnLink(wxChoice* list, ProjectSettingsForm::Field address);
    void ShowSaverScreen();
    void OnOk(wxCommandEvent& event);

    CVyraDoc& doc_;
    ProjectSettingsForm form_;
    std::array<wxTextCtrl*, 5> edits_{};
    wxChoice* saverTime_ = nullptr;
    wxChoice* passwordLink_ = nullptr;
    wxChoice* screenLink_ = nullptr;
    wxRadioButton* showScreen_ = nullptr;
    wxRadioButton* backlight_ = nullptr;
};

// The menu command that opens the dialog, enabled while a project is open.
struct ProjectSettingsCommands {
    static void Register(CommandRegistry& registry, CMainFrame& frame);
};

} // namespace vyra::gui
