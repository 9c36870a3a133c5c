#pragma once
// The device find dialog "元件查找": a device, three directions and
// "查找下一个". Its logic is OpFind's.

#include "workbench/OpFind.h"

#include <array>
#include <string>

#include <wx/dialog.h>

class wxRadioButton;
class wxTextCtrl;

namespace workbench::gui {

class COpFindDlg : public wxDialog {
public:
    COpFindDlg(wxWindow* parent, OpFind& find, const std::string& preset);

    wxTextCtrl* Device() const { return device_; }
    wxRadioButton* Direction(int index) const { return directions_.at(static_cast<std::size_t>(index)); }
    OpFind::Controls ReadControls() const;
    void FindNext();

private:
    OpFind& find_;
    wxTextCtrl* device_ = nullptr;
    std::array<wxRadioButton*, 3> directions_{};
};

} // namespace workbench::gui
