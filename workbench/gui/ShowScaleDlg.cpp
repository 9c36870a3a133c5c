#include "workbench/gui/ShowScaleDlg.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxText.h"
#include "workbench/ScaleChoice.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace workbench::gui {

namespace {

constexpr char kTitle[] = "\xb7\xc5\xb4\xf3/\xcb\xf5\xd0\xa1"; // 放大/缩小
constexpr char kGroup[] = "\xb1\xb6\xc2\xca";                  // 倍率
constexpr char kCustom[] = "\xd6\xb8\xb6\xa8:";                // 指定:
constexpr char kOk[] = "\xc8\xb7\xb6\xa8";                     // 确定
constexpr char kCancel[] = "\xc8\xa1\xcf\xfb";                 // 取消
constexpr const char* kRadioTexts[6] = {"150%", "125%", "100%", "75%", "50%", kCustom};

// The spin control is only a pair of arrows: its own value starts in the
// middle of a range wider than any user clicks, so neither arrow stops at a
// limit.
constexpr int kSpinRange = 1000000;

} // namespace

CShowScaleDlg::CShowScaleDlg(wxWindow* parent, LadixSettings& settings)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(kTitle)), settings_(settings)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, platform::GbkToWx(kGroup));
    for (int i = 0; i < 6; ++i) {
        radios_[static_cast<std::size_t>(i)] =
            new wxRadioButton(group->GetStaticBox(), kFirstRadioId + i, platform::GbkToWx(kRadioTexts[i]),
                              wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        Radio(i)->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) { Choose(i); });
        if (i < 5)
            group->Add(Radio(i), 0, wxALL, 4);
    }
    auto* custom = new wxBoxSizer(wxHORIZONTAL);
    custom->Add(Radio(5), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    edit_ = new wxTextCtrl(group->GetStaticBox(), kEditId, wxString(), wxDefaultPosition, wxSize(60, -1));
    custom->Add(edit_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    spin_ = new wxSpinButton(group->GetStaticBox(), kSpinId, wxDefaultPosition, wxDefaultSize,
                             wxSP_VERTICAL | wxSP_ARROW_KEYS);
    spin_->SetRange(-kSpinRange, kSpinRange);
    spin_->SetValue(0);
    custom->Add(spin_, 0, wxALIGN_CENTER_VERTICAL);
    custom->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY, "%"), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                4);
    group->Add(custom);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    auto* ok = new wxButton(this, wxID_OK, platform::GbkToWx(kOk));
    buttons->Add(ok, 0, wxALL, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, platform::GbkToWx(kCancel)), 0, wxALL, 4);
    ok->SetDefault();
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        StoreChoice();
        EndModal(wxID_OK);
    });

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(group, 0, wxALL, 8);
    top->Add(buttons, 0, wxALL, 8);
    SetSizerAndFit(top);

    spin_->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent&) { StepArrow(true); });
    spin_->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent&) { StepArrow(false); });

    selection_ = std::min<int>(settings_.GetScaleSel(), ScaleChoice::kCustom);
    customText_ = std::to_string(settings_.GetScaleUser());
    edit_->ChangeValue(customText_);
    Radio(selection_)->SetValue(true);
    edit_->Bind(wxEVT_TEXT, &CShowScaleDlg::OnText, this);
    // The arrow keys in the field work the arrows beside it.
    edit_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_UP || event.GetKeyCode() == WXK_NUMPAD_UP)
            StepArrow(true);
        else if (event.GetKeyCode() == WXK_DOWN || event.GetKeyCode() == WXK_NUMPAD_DOWN)
            StepArrow(false);
        else
            event.Skip();
    });
    ApplyEnabling();
    // The keyboard starts in the group of choices, on the one chosen (on the
    // field, when that is the custom one).
    if (selection_ != ScaleChoice::kCustom)
        Radio(selection_)->SetFocus();
    // Enter there is the dialog's OK, at once, so that keys typed on after
    // it reach the view.
    platform::EnterPressesDefault(*this);
    Centre();
}

void CShowScaleDlg::ApplyEnabling()
{
    const bool custom = selection_ == ScaleChoice::kCustom;
    edit_->Enable(custom);
    spin_->Enable(custom);
    if (custom) {
        edit_->SetFocus();
        edit_->SelectAll();
    }
}

void CShowScaleDlg::Choose(int index)
{
    selection_ = index;
    Radio(index)->SetValue(true);
    ApplyEnabling();
}

void CShowScaleDlg::StepArrow(bool up)
{
    // The up arrow is the negative delta of the control's default range.
    const int value = ScaleChoice::Step(customText_, up ? -1 : 1);
    customText_ = std::to_string(value);
    edit_->ChangeValue(customText_);
    edit_->SelectAll();
    // The control keeps the position it stepped to: setting it here would
    // come back as a step the other way.
}

void CShowScaleDlg::OnText(wxCommandEvent&)
{
    const std::string text = platform::WxToGbk(edit_->GetValue());
    if (ScaleChoice::IsDigitsOnly(text)) {
        customText_ = text;
        return;
    }
    // The refused character was just typed: the caret goes back before it.
    const long caret = std::max(edit_->GetInsertionPoint() - 1, 0L);
    edit_->ChangeValue(platform::GbkToWx(customText_));
    edit_->SetInsertionPoint(std::min(caret, edit_->GetLastPosition()));
}

void CShowScaleDlg::StoreChoice()
{
    ScaleChoice::Store(settings_, selection_, customText_);
}

} // namespace workbench::gui
