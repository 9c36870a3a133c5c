#pragma once
// The instruction replace dialog "指令替换": old and new instruction (a
// symbol and a text each), the direction or a step range, "查找下一个",
// "替换" and "全部替换". Its logic is InsReplace's.

#include "workbench/InsReplace.h"

#include <array>

#include <wx/dialog.h>

class wxChoice;
class wxRadioButton;
class wxTextCtrl;

namespace workbench::gui {

class CInsReplaceDlg : public wxDialog {
public:
    static constexpr int kFindNextId = 1039;
    static constexpr int kReplaceId = 1067;
    static constexpr int kReplaceAllId = 1068;

    CInsReplaceDlg(wxWindow* parent, InsReplace& replace);

    wxChoice* OldSymbol() const { return oldSymbol_; }
    wxChoice* NewSymbol() const { return newSymbol_; }
    wxTextCtrl* OldText() const { return oldText_; }
    wxTextCtrl* NewText() const { return newText_; }
    wxTextCtrl* StartStep() const { return start_; }
    wxTextCtrl* EndStep() const { return end_; }
    wxRadioButton* Direction(int index) const { return directions_.at(static_cast<std::size_t>(index)); }
    InsReplace::Controls ReadControls() const;
    void Press(int buttonId);

private:
    void DirectionClicked();

    InsReplace& replace_;
    wxChoice* oldSymbol_ = nullptr;
    wxChoice* newSymbol_ = nullptr;
    wxTextCtrl* oldText_ = nullptr;
    wxTextCtrl* newText_ = nullptr;
    wxTextCtrl* start_ = nullptr;
    wxTextCtrl* end_ = nullptr;
    std::array<wxRadioButton*, 3> directions_{};
};

} // namespace workbench::gui
