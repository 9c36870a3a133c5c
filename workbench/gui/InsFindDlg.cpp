/*
 * Builds the find dialog and passes readings of its controls to the InsFind it was given, which is
 * held by reference and must outlive the dialog. A changed symbol or text resets the search range
 * with a fresh reading, and the direction group is given the same call. FindNext sends a reading
 * too and puts the focus on the field the search names.
 */
#include "workbench/gui/InsFindDlg.h"

#include "platform/wx/WxText.h"
#include "workbench/EditTexts.h"
#include "workbench/gui/FindDialogParts.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace workbench::gui {

using Parts = FindDialogParts;

CInsFindDlg::CInsFindDlg(wxWindow* parent, InsFind& find)
    : wxDialog(parent, wxID_ANY, Parts::Text(edittexts::kInsFindCaption)), find_(find)
{
    auto* fields = new wxFlexGridSizer(2, 4, 4);
    fields->Add(new wxStaticText(this, wxID_ANY, Parts::Text(edittexts::kInsNameLabel)), 0,
                wxALIGN_CENTER_VERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    symbols_ = Parts::SymbolList(this, InsFind::kSymbolList);
    text_ = new wxTextCtrl(this, InsFind::kTextEdit, wxString(), wxDefaultPosition, wxSize(160, -1));
    row->Add(symbols_, 0, wxRIGHT, 4);
    row->Add(text_, 1);
    fields->Add(row, 1, wxEXPAND);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(fields, 0, wxALL, 6);
    left->Add(Parts::DirectionGroup(this, edittexts::kFromCursorUp, directions_,
                                    [this] { find_.ResetRange(ReadControls()); }),
              0, wxALL | wxEXPAND, 6);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    auto* next = new wxButton(this, InsFind::kFindNextButton, Parts::Text(edittexts::kFindNext));
    // As the default button it is also pressed by Enter in the text field.
    next->SetDefault();
    next->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { FindNext(); });
    buttons->Add(next, 0, wxALL | wxEXPAND, 4);
    // The toolkit closes a dialog on wxID_CANCEL itself, so this button needs no handler.
    buttons->Add(new wxButton(this, wxID_CANCEL, Parts::Text(edittexts::kClose)), 0, wxALL | wxEXPAND, 4);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(left, 1, wxALL, 4);
    top->Add(buttons, 0, wxALL, 6);
    SetSizerAndFit(top);

    // Bound once both controls exist, because ReadControls reads both whichever one changed.
    symbols_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { find_.ResetRange(ReadControls()); });
    text_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { find_.ResetRange(ReadControls()); });
    text_->SetFocus();
    CentreOnParent();
}

InsFind::Controls CInsFindDlg::ReadControls() const
{
    // The search takes its text in GBK, while the control holds Unicode.
    return {symbols_->GetSelection(), platform::WxToGbk(text_->GetValue()), Parts::DirectionOf(directions_)};
}

void CInsFindDlg::FindNext()
{
    const int focus = find_.FindNext(ReadControls());
    // kNoFocus leaves the keyboard where it is.
    if (focus != InsFind::kNoFocus)
        Parts::FocusField(this, focus);
}

} // namespace workbench::gui
