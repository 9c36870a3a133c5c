#pragma once
// "添加显示器按键": the name of a new panel key and, with full rights,
// whether it is a system key.

#include "screeneditor/DisplayKeyInput.h"

#include <wx/dialog.h>

class wxCheckBox;
class wxTextCtrl;

namespace vyra::gui {

class CDisplayKeyDlg : public wxDialog {
public:
    enum : int {
        kNameId = 1251,
        kSystemKeyId = 1252,
    };

    CDisplayKeyDlg(wxWindow* parent, bool limitedRights);

    const DisplayKeyInput& Input() const { return input_; }
    wxTextCtrl* NameField() const { return name_; }
    wxCheckBox* SystemKeyBox() const { return system_; }

private:
    void OnNameChanged(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    DisplayKeyInput input_;
    wxTextCtrl* name_ = nullptr;
    wxCheckBox* system_ = nullptr;
};

} // namespace vyra::gui
