#pragma once
// The instruction find dialog "指令查找": a ladder symbol, an instruction
// text, three directions and "查找下一个". Its logic is InsFind's; the
// dialog only reads its controls into it and gives the focus back.

#include "workbench/InsFind.h"

#include <array>

#include <wx/dialog.h>

class wxChoice;
class wxRadioButton;
class wxTextCtrl;

namespace workbench::gui {

class CInsFindDlg : public wxDialog {
public:
    CInsFindDlg(wxWindow* parent, InsFind& find);

    wxChoice* Symbols() const { return symbols_; }
    wxTextCtrl* Text() const { return text_; }
    wxRadioButton* Direction(int index) const { return directions_.at(static_cast<std::size_t>(index)); }
    InsFind::Controls ReadControls() const;
    // "查找下一个", also for tests.
    void FindNext();

private:
    InsFind& find_;
    wxChoice* symbols_ = nullptr;
    wxTextCtrl* text_ = nullptr;
    std::array<wxRadioButton*, 3> directions_{};
};

} // namespace workbench::gui
