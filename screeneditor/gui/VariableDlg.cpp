/*
 * Shows a variable form as a dialog and turns the edited form back into a record. The constructor
 * builds the controls, fills them from the form and only then binds the handlers. From there each
 * text change passes through a filter and is stored in the form at once, while the radio buttons
 * and the check box are read when OK is pressed. OK has the form checked, and either moves the
 * keyboard to the refused field or builds the record and closes. The size, multi-select and limit
 * controls exist only for a byte variable, and their pointers stay null otherwise.
 */
#include "screeneditor/gui/VariableDlg.h"

#include "screeneditor/DeviceTexts.h"
#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/CompactControls.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <initializer_list>

namespace vyra::gui {

namespace {

namespace t = texts::devices;

// Gives FilterName, which looks at the typed text alone, the two-argument shape that Filter
// expects; the previous text is ignored.
std::string NameFilter(std::string_view, std::string_view typed)
{
    return VariableForm::FilterName(typed);
}

} // namespace

CVariableDlg::CVariableDlg(wxWindow* parent, bool isByte, std::string_view record)
    : wxDialog(parent, wxID_ANY, wxEmptyString), form_(isByte, record)
{
    SetTitle(platform::GbkToWx(form_.Title()));
    // The controls must exist before ShowForm, which uses most of their pointers unchecked.
    PlaceControls(isByte);
    ShowForm();
    // Binds one field to its filter. The text is captured by reference and is a member of form_,
    // so it lives as long as the dialog. The null check covers maximum_ and minimum_, which a bit
    // variable's dialog does not create.
    const auto filtered = [this](wxTextCtrl* field, std::string& text, auto filter) {
        if (field != nullptr)
            field->Bind(wxEVT_TEXT,
                        [this, field, &text, filter](wxCommandEvent&) { Filter(field, text, filter); });
    };
    filtered(name_, form_.name, &NameFilter);
    filtered(start_, form_.start, &VariableForm::FilterAddress);
    filtered(end_, form_.end, &VariableForm::FilterAddress);
    filtered(code_, form_.code, &VariableForm::FilterCode);
    filtered(maximum_, form_.maximum, &VariableForm::FilterMaximum);
    filtered(minimum_, form_.minimum, &VariableForm::FilterMinimum);
    access_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        // Index 1 is read-only; index 0, and the -1 of a list without a selection, both count as
        // read-write.
        form_.access = access_->GetSelection() == 1 ? 1 : 0;
        ShowLimitsEnabled();
    });
    if (size_ != nullptr) {
        size_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
            // List index 0 stands for size 1 and index 1 for size 2. Both limits are then written
            // back from the form, so that the fields agree with it after SelectSize.
            form_.SelectSize(size_->GetSelection() == 1 ? 2 : 1);
            maximum_->ChangeValue(platform::GbkToWx(form_.maximum));
            minimum_->ChangeValue(platform::GbkToWx(form_.minimum));
        });
    }
    Bind(wxEVT_BUTTON, &CVariableDlg::OnOk, this, wxID_OK);
    platform::EnterPressesDefault(*this);
    platform::KeyboardStartsOnFirstControl(*this);
    CentreOnScreen();
}

void CVariableDlg::PlaceControls(bool isByte)
{
    SetFont(GetFont().Smaller());
    // The byte dialog's address group sits 20 pixels lower, below the size
    // row; its buttons below the limits group.
    const int dy = isByte ? 20 : 0;
    // The vertical places fit together. For a byte variable the address group runs from 100 to
    // 210, the limits group from 220 to 276 and the buttons from 290 to 315, in a client height of
    // 325. For a bit variable the address group ends at 190 and the buttons run from 205 to 230,
    // in a height of 245. A row added or moved means shifting everything below it and the client
    // size.
    const int width = isByte ? 380 : 325;
    SetClientSize(isByte ? 400 : 345, isByte ? 325 : 245);
    new wxStaticBox(this, wxID_ANY, platform::GbkToWx(t::kVariableBasicGroup), wxPoint(10, 10),
                    wxSize(width, isByte ? 80 : 58));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(t::kVariableNameLabel), wxPoint(30, 35),
                     wxSize(54, 14));
    // GTK's entries and drop-down lists need more room than the original's
    // (18 pixels high, 20 to 35 wide): they keep their places and take the
    // height and the width their padding needs.
    name_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(90, 28), wxSize(36, -1));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(t::kVariableAccessLabel), wxPoint(150, 35),
                     wxSize(78, 14));
    access_ = new wxChoice(this, wxID_ANY, wxPoint(235, 28), wxSize(80, -1));
    // The order matters: the index in this list is used directly as form_.access, 0 for read-write
    // and 1 for read-only.
    access_->Append(platform::GbkToWx(t::kReadWrite));
    access_->Append(platform::GbkToWx(t::kReadOnly));
    if (isByte) {
        new wxStaticText(this, wxID_ANY, platform::GbkToWx(t::kVariableSizeLabel), wxPoint(30, 63),
                         wxSize(114, 14));
        size_ = new wxChoice(this, wxID_ANY, wxPoint(150, 56), wxSize(64, -1));
        size_->Append("1");
        size_->Append("2");
        multi_ = new wxCheckBox(this, wxID_ANY, platform::GbkToWx(t::kVariableMultiSelect), wxPoint(230, 60),
                                wxSize(112, 20));
    }
    new wxStaticBox(this, wxID_ANY, platform::GbkToWx(t::kVariableAddressGroup), wxPoint(10, 80 + dy),
                    wxSize(width, 110));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(t::kVariableRadixLabel), wxPoint(30, 105 + dy),
                     wxSize(80, 14));
    // wxRB_GROUP starts a new group here and the octal button joins it, so choosing one clears the
    // other.
    decimal_ = new wxRadioButton(this, wxID_ANY, platform::GbkToWx(t::kRadixDecimal), wxPoint(120, 99 + dy),
                                 wxSize(60, 25), wxRB_GROUP);
    octal_ = new wxRadioButton(this, wxID_ANY, platform::GbkToWx(t::kRadixOctal), wxPoint(200, 99 + dy),
                               wxSize(60, 25));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(t::kVariableStartLabel), wxPoint(30, 132 + dy),
                     wxSize(80, 14));
    start_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(115, 125 + dy), wxSize(46, -1));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(t::kVariableEndLabel), wxPoint(165, 132 + dy),
                     wxSize(80, 14));
    end_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(250, 125 + dy), wxSize(46, -1));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(t::kVariableCodeLabel), wxPoint(30, 160 + dy),
                     wxSize(80, 14));
    code_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(115, 154 + dy), wxSize(46, -1));
    int buttonsY = 205;
    if (isByte) {
        limitGroup_ = new wxStaticBox(this, wxID_ANY, platform::GbkToWx(t::kVariableValueGroup),
                                      wxPoint(10, 220), wxSize(380, 56));
        maximumLabel_ = new wxStaticText(this, wxID_ANY, platform::GbkToWx(t::kVariableMaxLabel),
                                         wxPoint(30, 245), wxSize(80, 14));
        maximum_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(114, 238), wxSize(74, -1));
        minimumLabel_ = new wxStaticText(this, wxID_ANY, platform::GbkToWx(t::kVariableMinLabel),
                                         wxPoint(210, 245), wxSize(80, 14));
        minimum_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(294, 238), wxSize(74, -1));
        buttonsY = 290;
    }
    const int okX = isByte ? 100 : 75;
    const int cancelX = isByte ? 235 : 205;
    auto* ok =
        new wxButton(this, wxID_OK, platform::GbkToWx(texts::kOk), wxPoint(okX, buttonsY), wxSize(65, 25));
    new wxButton(this, wxID_CANCEL, platform::GbkToWx(texts::kCancel), wxPoint(cancelX, buttonsY),
                 wxSize(65, 25));
    ok->SetDefault();
    // The radios and the check box sit in the original's small rectangles,
    // smaller than the theme's padded ones.
    for (wxWindow* w :
         {static_cast<wxWindow*>(decimal_), static_cast<wxWindow*>(octal_), static_cast<wxWindow*>(multi_)}) {
        if (w != nullptr)
            CompactControls::Apply(*w);
    }
}

// ChangeValue, unlike SetValue, sends no wxEVT_TEXT, so filling a field never counts as typing.
void CVariableDlg::ShowForm()
{
    name_->ChangeValue(platform::GbkToWx(form_.name));
    access_->SetSelection(form_.access);
    (form_.octal ? octal_ : decimal_)->SetValue(true);
    start_->ChangeValue(form_.start);
    end_->ChangeValue(form_.end);
    code_->ChangeValue(form_.code);
    if (form_.isByte) {
        size_->SetSelection(form_.size == 2 ? 1 : 0);
        multi_->SetValue(form_.multiSelect);
        maximum_->ChangeValue(form_.maximum);
        minimum_->ChangeValue(form_.minimum);
        ShowLimitsEnabled();
    }
}

void CVariableDlg::ShowLimitsEnabled()
{
    // The access handler calls this for both kinds of variable, but the five limit controls are
    // null for a bit variable, so it has to stop here.
    if (!form_.isByte)
        return;
    const bool on = form_.LimitsEnabled();
    for (wxWindow* w :
         std::initializer_list<wxWindow*>{limitGroup_, maximumLabel_, minimumLabel_, maximum_, minimum_})
        w->Enable(on);
}

// Returns null for kNone, and also for the two limits in a bit variable's dialog, so callers must
// test the result.
wxTextCtrl* CVariableDlg::Field(VariableForm::Field field) const
{
    switch (field) {
    case VariableForm::Field::kName:
        return name_;
    case VariableForm::Field::kStart:
        return start_;
    case VariableForm::Field::kEnd:
        return end_;
    case VariableForm::Field::kCode:
        return code_;
    case VariableForm::Field::kMaximum:
        return maximum_;
    case VariableForm::Field::kMinimum:
        return minimum_;
    case VariableForm::Field::kNone:
        break;
    }
    return nullptr;
}

// Runs after each change of a field. The form's text goes in as the previous value and is replaced
// by the filter's result, so the form holds what the filter returned last, not what was typed.
void CVariableDlg::Filter(wxTextCtrl* field, std::string& text,
                          std::string (*filter)(std::string_view previous, std::string_view typed))
{
    text = filter(text, platform::WxToGbk(field->GetValue()));
    const wxString shown = platform::GbkToWx(text);
    // When the filter changed nothing the field is left alone, which keeps its cursor and
    // selection undisturbed.
    if (field->GetValue() == shown)
        return;
    // The cursor place is read before the text is replaced and then limited to the new length. If
    // a filter cuts "12x" to "12" with the cursor at 3, it is set to 2. ChangeValue also keeps
    // this handler from being called again by its own change.
    const long at = field->GetInsertionPoint();
    field->ChangeValue(shown);
    field->SetInsertionPoint(std::min<long>(at, field->GetLastPosition()));
}

// The text fields are not read here, since Filter has already stored them. The radix and the
// multi-select box have no handler of their own, so this is where they reach the form, and it must
// happen before Check.
void CVariableDlg::OnOk(wxCommandEvent&)
{
    form_.access = access_->GetSelection() == 1 ? 1 : 0;
    form_.octal = octal_->GetValue();
    if (form_.isByte) {
        form_.size = size_->GetSelection() == 1 ? 2 : 1;
        form_.multiSelect = multi_->GetValue();
    }
    const VariableForm::Refusal refusal = form_.Check();
    if (!refusal.Ok()) {
        platform::ShowMessageBox(this, refusal.message, "Vyra", wxOK | wxICON_EXCLAMATION);
        // A refusal tied to no field gives null here; the keyboard focus is then not moved.
        if (wxTextCtrl* field = Field(refusal.field))
            field->SetFocus();
        return;
    }
    // Built only after Check passed, so record_ is still empty when the dialog is cancelled.
    record_ = form_.BuildRecord();
    EndModal(wxID_OK);
}

} // namespace vyra::gui
