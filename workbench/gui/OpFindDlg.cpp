/*
 * Builds the device find dialog and passes its input to OpFind, which does the searching. Changing
 * the device text or the direction resets the search range from the current controls, while the
 * find button searches with them and leaves the dialog open. OpFind's answer names the field that
 * should get the keyboard, if any.
 */
#include "workbench/gui/OpFindDlg.h"

#include "platform/wx/WxText.h"
#include "workbench/EditTexts.h"
#include "workbench/gui/FindDialogParts.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace workbench::gui {

using Parts = FindDialogParts;

namespace {
constexpr int kFindNextId = 1039;
}

COpFindDlg::COpFindDlg(wxWindow* parent, OpFind& find, const std::string& preset)
    : wxDialog(parent, wxID_ANY, Parts::Text(edittexts::kOpFindCaption)), find_(find)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, Parts::Text(edittexts::kOpNameLabel)), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    device_ = new wxTextCtrl(this, OpFind::kDeviceEdit, platform::GbkToWx(preset), wxDefaultPosition,
                             wxSize(160, -1));
    row->Add(device_, 1);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(row, 0, wxALL | wxEXPAND, 6);
    left->Add(Parts::DirectionGroup(this, edittexts::kFromCursorUp, directions_,
                                    [this] { find_.ResetRange(ReadControls()); }),
              0, wxALL | wxEXPAND, 6);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    auto* next = new wxButton(this, kFindNextId, Parts::Text(edittexts::kFindNext));
    next->SetDefault();
    next->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { FindNext(); });
    buttons->Add(next, 0, wxALL | wxEXPAND, 4);
    // The cancel id needs no handler here, as wxDialog itself closes on it.
    buttons->Add(new wxButton(this, wxID_CANCEL, Parts::Text(edittexts::kClose)), 0, wxALL | wxEXPAND, 4);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(left, 1, wxALL, 4);
    top->Add(buttons, 0, wxALL, 6);
    SetSizerAndFit(top);

    // Bound once the preset is in the field, so only later changes of the text reset the range.
    device_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { find_.ResetRange(ReadControls()); });
    Parts::FocusField(this, OpFind::kDeviceEdit);
    CentreOnParent();
}

OpFind::Controls COpFindDlg::ReadControls() const
{
    return {platform::WxToGbk(device_->GetValue()), Parts::DirectionOf(directions_)};
}

void COpFindDlg::FindNext()
{
    // The controls are read afresh for each press. The result is a control id to focus, or
    // kNoFocus to leave the keyboard where it is.
    const int focus = find_.FindNext(ReadControls());
    if (focus != OpFind::kNoFocus)
        Parts::FocusField(this, focus);
}

} // namespace workbench::gui
