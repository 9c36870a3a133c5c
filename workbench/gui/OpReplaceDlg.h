#pragma once
// The device replace dialog "元件替换": old and new device, the direction
// or a step range, "查找下一个", "替换" and "全部替换". Its logic is
// OpReplace's.

#include "workbench/OpReplace.h"

#include <array>
#include <string>

#include <wx/dialog.h>

class wxRadioButton;
class wxTextCtrl;

namespace workbench::gui {

class COpReplaceDlg : public wxDialog {
public:
    static constexpr int kFindNextId = 1039;
    static constexpr int kReplaceId = 1043;
    static constexpr int kReplaceAllId = 1044;

    COpReplaceDlg(wxWindow* parent, OpReplace& replace, const std::string& preset);

    wxTextCtrl* OldDevice() const { return old_; }
    wxTextCtrl* NewDevice() const { return new_; }
    wxTextCtrl* StartStep() const { return start_; }
    wxTextCtrl* EndStep() const { return end_; }
    wxRadioButton* Direction(int index) const { return directions_.at(static_cast<std::size_t>(index)); }
    OpReplace::Controls ReadControls() const;
    // The buttons' work, also for tests.
    void Press(int buttonId);

private:
    void DirectionClicked();

    OpReplace& replace_;
    wxTextCtrl* old_ = nullptr;
    wxTextCtrl* new_ = nullptr;
    wxTextCtrl* start_ = nullptr;
    wxTextCtrl* end_ = nullptr;
    std::array<wxRadioButton*, 3> directions_{};
};

} // namespace workbench::gui
