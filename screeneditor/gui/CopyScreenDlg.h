#pragma once
// "画面复制": copies the current screen after the last one, before another
// screen or over it.

#include "screeneditor/CopyScreenChoice.h"

#include <wx/dialog.h>

class wxRadioButton;
class wxTextCtrl;

namespace vyra {
class CVyraDoc;
}

namespace vyra::gui {

class CCopyScreenDlg : public wxDialog {
public:
    CCopyScreenDlg(wxWindow* parent, CVyraDoc& doc);

    wxTextCtrl* TargetField() const { return target_; }
    wxRadioButton* InsertButton() const { return insert_; }
    wxRadioButton* OverwriteButton() const { return overwrite_; }

private:
    void FollowChoice();
    void OnTargetChanged(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    CVyraDoc& doc_;
    CopyScreenChoice choice_;
    wxTextCtrl* target_ = nullptr;
    wxRadioButton* insert_ = nullptr;
    wxRadioButton* overwrite_ = nullptr;
};

} // namespace vyra::gui
