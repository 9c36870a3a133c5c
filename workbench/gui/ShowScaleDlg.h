#pragma once
// The zoom dialog: one of five fixed drawing scales or a custom percentage
// (50 to 150) for both program views. The settings change only on OK; the
// command that opened it relays the views out and saves the group.

#include "workbench/LadixSettings.h"

#include <array>
#include <string>

#include <wx/dialog.h>

class wxRadioButton;
class wxSpinButton;
class wxSpinEvent;
class wxTextCtrl;

namespace workbench::gui {

class CShowScaleDlg : public wxDialog {
public:
    // Control ids of the dialog.
    static constexpr int kFirstRadioId = 1023; // 150 %, 125 %, 100 %, 75 %, 50 %, custom: 1023..1028
    static constexpr int kEditId = 1029;
    static constexpr int kSpinId = 1030;

    CShowScaleDlg(wxWindow* parent, LadixSettings& settings);

    int Selection() const { return selection_; }
    wxRadioButton* Radio(int index) const { return radios_.at(static_cast<std::size_t>(index)); }
    wxTextCtrl* Edit() const { return edit_; }
    wxSpinButton* Spin() const { return spin_; }
    // The controls' work, also for tests: a radio button chosen, one arrow
    // step (up true: the arrow that raises the value), and the settings
    // written as OK writes them before it closes the dialog.
    void Choose(int index);
    void StepArrow(bool up);
    void StoreChoice();

private:
    void ApplyEnabling();
    void OnText(wxCommandEvent& event);

    LadixSettings& settings_;
    std::array<wxRadioButton*, 6> radios_{};
    wxTextCtrl* edit_ = nullptr;
    wxSpinButton* spin_ = nullptr;
    int selection_ = 0;
    std::string customText_; // the edit field's last accepted text
};

} // namespace workbench::gui
