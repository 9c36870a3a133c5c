/*
 * Edits one device record: its name, kind, variables and convention text. The constructor fills
 * params_ from the record; from then on the variables and the current row live there, while name,
 * kind and convention stay in the controls until OnOk reads them back. Adding, modifying and
 * deleting change params_ first and then the list, so a row number means the same in both. Name
 * and convention are filtered while the user types. OnOk builds the new record only when the check
 * passes, and the caller fetches it after wxID_OK.
 */
#include "screeneditor/gui/DeviceParaDlg.h"

#include "screeneditor/DeviceTexts.h"
#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/BitVarDlg.h"
#include "screeneditor/gui/ByteVarDlg.h"
#include "screeneditor/gui/CSortListCtrl.h"
#include "screeneditor/gui/ListRowSelection.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace vyra::gui {

namespace {

namespace t = texts::devices;

// Shows what a filter kept, leaving the caret where the user typed.
void ShowKept(wxTextCtrl* field, const std::string& kept)
{
    const wxString text = platform::GbkToWx(kept);
    // Text that the filter left whole is not written back, so normal typing never disturbs the
    // caret.
    if (field->GetValue() == text)
        return;
    const long at = field->GetInsertionPoint();
    field->ChangeValue(text);
    // The caret may now lie past the end: at 5 in a text cut to 4 characters it goes to 4.
    field->SetInsertionPoint(std::min<long>(at, field->GetLastPosition()));
}

} // namespace

CDeviceParaDlg::CDeviceParaDlg(wxWindow* parent, std::string_view record)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(t::kDeviceParaTitle)), params_(record), timer_(this)
{
    SetFont(GetFont().Smaller());
    SetClientSize(680, 480);
    new wxStaticBox(this, wxID_ANY, platform::GbkToWx(t::kDevicePropertyGroup), wxPoint(10, 10),
                    wxSize(660, 50));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(t::kDeviceNameLabel), wxPoint(20, 33), wxSize(54, 14));
    name_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(80, 26), wxSize(100, -1));
    integrated_ = new wxRadioButton(this, wxID_ANY, platform::GbkToWx(t::kIntegratedDevice), wxPoint(200, 27),
                                    wxSize(66, 25), wxRB_GROUP);
    serial_ = new wxRadioButton(this, wxID_ANY, platform::GbkToWx(t::kSerialDevice), wxPoint(270, 27),
                                wxSize(72, 25));
    new wxStaticBox(this, wxID_ANY, platform::GbkToWx(t::kDeviceVariableGroup), wxPoint(10, 70),
                    wxSize(660, 190));
    list_ = new CSortListCtrl(this, wxLC_SINGLE_SEL);
    list_->SetSize(17, 89, 645, 128);
    list_->FirstKeyChoosesFramedRow();
    list_->SetColumns(t::kVariableListColumns);
    addBit_ = new wxButton(this, kAddBitId, platform::GbkToWx(t::kAddBitVariable), wxPoint(16, 225),
                           wxSize(90, 25));
    addByte_ = new wxButton(this, kAddByteId, platform::GbkToWx(t::kAddByteVariable), wxPoint(126, 225),
                            wxSize(90, 25));
    modify_ = new wxButton(this, kModifyId, platform::GbkToWx(t::kModifyVariable), wxPoint(236, 225),
                           wxSize(90, 25));
    delete_ = new wxButton(this, kDeleteId, platform::GbkToWx(t::kDeleteVariable), wxPoint(346, 225),
                           wxSize(90, 25));
    new wxStaticBox(this, wxID_ANY, platform::GbkToWx(t::kConventionGroup), wxPoint(10, 270),
                    wxSize(660, 160));
    convention_ =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(20, 290), wxSize(640, 125), wxTE_MULTILINE);
    auto* ok = new wxButton(this, wxID_OK, platform::GbkToWx(texts::kOk), wxPoint(180, 444), wxSize(65, 25));
    new wxButton(this, wxID_CANCEL, platform::GbkToWx(texts::kCancel), wxPoint(435, 444), wxSize(65, 25));
    ok->SetDefault();

    name_->ChangeValue(platform::GbkToWx(params_.name));
    (params_.kind == 1 ? serial_ : integrated_)->SetValue(true);
    // The field gets the convention in its form for editing; OnOk turns it back with
    // ConventionFromEdit.
    convention_->ChangeValue(platform::GbkToWx(DeviceParameters::ConventionForEdit(params_.convention)));
    for (int row = 0; row < params_.Count(); ++row)
        list_->AddRow(DeviceParameters::RowTexts(params_.Variable(row), row));
    ShowButtons();

    name_->Bind(wxEVT_TEXT, &CDeviceParaDlg::OnNameChanged, this);
    convention_->Bind(wxEVT_TEXT, &CDeviceParaDlg::OnConventionChanged, this);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { AddVariable(false); }, kAddBitId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { AddVariable(true); }, kAddByteId);
    Bind(wxEVT_BUTTON, &CDeviceParaDlg::OnModify, this, kModifyId);
    Bind(wxEVT_BUTTON, &CDeviceParaDlg::OnDelete, this, kDeleteId);
    Bind(wxEVT_BUTTON, &CDeviceParaDlg::OnOk, this, wxID_OK);
    platform::EnterPressesDefault(*this);
    ListRowSelection::Track(
        *this, *list_, timer_, [this] { KeepSelection(); }, [this] { FollowSelection(); });
    platform::KeyboardStartsOnFirstControl(*this);
    CentreOnScreen();
}

void CDeviceParaDlg::FollowSelection()
{
    const long selected = ListRowSelection::Selected(*list_);
    // An index outside the variables is ignored, so params_ keeps its current row.
    if (selected >= 0 && selected < params_.Count()) {
        params_.Choose(static_cast<int>(selected));
        ShowButtons();
    }
}

// A click on an empty part of the list keeps the current row selected.
void CDeviceParaDlg::KeepSelection()
{
    if (list_->GetSelectedItemCount() == 0 && params_.CanEdit())
        SelectRow(params_.CurrentRow());
}

void CDeviceParaDlg::ShowButtons()
{
    // Bit and byte variables share one CanAdd answer, so both add buttons are enabled and disabled
    // together.
    platform::EnableKeepingKeyboard(*addBit_, params_.CanAdd(), list_);
    platform::EnableKeepingKeyboard(*addByte_, params_.CanAdd(), list_);
    platform::EnableKeepingKeyboard(*modify_, params_.CanEdit(), list_);
    platform::EnableKeepingKeyboard(*delete_, params_.CanEdit(), list_);
}

void CDeviceParaDlg::SelectRow(int row)
{
    ListRowSelection::Select(*list_, row);
}

// Gives the confirmed record, or an empty string on cancel. Both callers take an empty string as
// nothing to do, so an empty record can never be stored this way.
std::string CDeviceParaDlg::RunVariableDialog(bool isByte, const std::string& record)
{
    if (isByte) {
        CByteVarDlg dialog(this, record);
        return dialog.ShowModal() == wxID_OK ? dialog.Record() : std::string();
    }
    CBitVarDlg dialog(this, record);
    return dialog.ShowModal() == wxID_OK ? dialog.Record() : std::string();
}

void CDeviceParaDlg::AddVariable(bool isByte)
{
    if (!params_.CanAdd())
        return;
    const std::string record = RunVariableDialog(isByte, "");
    if (record.empty())
        return;
    // Add returns the new row's number, which the list texts and the selection both need.
    const int row = params_.Add(record);
    list_->AddRow(DeviceParameters::RowTexts(record, row));
    SelectRow(row);
    ShowButtons();
}

void CDeviceParaDlg::OnModify(wxCommandEvent&)
{
    if (!params_.CanEdit())
        return;
    const int row = params_.CurrentRow();
    const std::string& stored = params_.Variable(row);
    const int kind = DeviceParameters::KindOf(stored);
    // A record whose kind is negative has no dialog to edit it and stays as it is. Kind 1 opens
    // the byte dialog, any other the bit dialog.
    if (kind < 0)
        return;
    const std::string record = RunVariableDialog(kind == 1, stored);
    // The list row is rewritten only after params_ took the record, so a cancel or a refusal
    // leaves both unchanged.
    if (!record.empty() && params_.Modify(row, record))
        list_->SetRow(row, DeviceParameters::RowTexts(record, row));
}

void CDeviceParaDlg::OnDelete(wxCommandEvent&)
{
    if (!params_.CanEdit())
        return;
    const int row = params_.CurrentRow();
    params_.Remove(row);
    list_->DeleteItem(row);
    // Column 0 depends on the row's place, and the rows after the deleted one have moved up: with
    // row 0 of 3 deleted, the old rows 1 and 2 become 0 and 1.
    for (int i = 0; i < params_.Count(); ++i)
        list_->SetCellText(i, 0, DeviceParameters::RowTexts(params_.Variable(i), i)[0]);
    ShowButtons();
}

void CDeviceParaDlg::OnNameChanged(wxCommandEvent&)
{
    // The filter works on GBK text, so the field is converted before it and the result back again
    // in ShowKept.
    ShowKept(name_, DeviceParameters::FilterName(platform::WxToGbk(name_->GetValue())));
}

void CDeviceParaDlg::OnConventionChanged(wxCommandEvent&)
{
    // The several-line field reports a change from inside the toolkit's
    // insert, whose later handlers go on with the place of the text just
    // inserted: a text written back now would pull the buffer from under
    // them and end the program. What the field keeps is shown once the
    // insert is over.
    if (conventionPending_)
        return;
    const std::string edited = platform::WxToGbk(convention_->GetValue());
    // An equal length is taken to mean that nothing was dropped, and no write-back is queued.
    if (KeptConvention(edited).size() == edited.size())
        return;
    // One queued call serves all changes made before it runs, because ShowKeptConvention reads the
    // field afresh. The flag is cleared first in that call, so later edits can queue another.
    conventionPending_ = true;
    CallAfter([this] {
        conventionPending_ = false;
        ShowKeptConvention();
    });
}

// Takes the text to the stored form and back, which gives what the field would show if the record
// were saved and opened again.
std::string CDeviceParaDlg::KeptConvention(std::string_view edited)
{
    return DeviceParameters::ConventionForEdit(DeviceParameters::ConventionFromEdit(edited));
}

void CDeviceParaDlg::ShowKeptConvention()
{
    const wxString edited = convention_->GetValue();
    const std::string kept = KeptConvention(platform::WxToGbk(edited));
    const wxString shown = platform::GbkToWx(kept);
    if (shown == edited)
        return;
    // The caret stays after the same character: the line ends and the
    // bytes dropped before it move it back.
    const long at = convention_->GetInsertionPoint();
    // A negative caret would turn into a huge count in the cast and take in the whole text, so it
    // counts as 0.
    const wxString before = edited.Left(static_cast<std::size_t>(std::max(at, 0L)));
    // The text before the caret is filtered on its own, and its kept length is the new caret: at
    // 10 with 2 characters dropped before it, the caret lands on 8. The length is taken after
    // converting back from GBK, because the caret counts characters and a Chinese one fills two
    // GBK bytes.
    const std::string keptBefore = KeptConvention(platform::WxToGbk(before));
    const long caret = static_cast<long>(platform::GbkToWx(keptBefore).length());
    convention_->ChangeValue(shown);
    convention_->SetInsertionPoint(std::min(caret, convention_->GetLastPosition()));
}

void CDeviceParaDlg::OnOk(wxCommandEvent&)
{
    // The fields are read and filtered again here, so the record does not depend on a convention
    // write-back that may still be queued.
    params_.name = DeviceParameters::FilterName(platform::WxToGbk(name_->GetValue()));
    // Kind 1 is the serial device and 0 the integrated one, matching the constructor, which shows
    // any kind other than 1 as integrated.
    params_.kind = serial_->GetValue() ? 1 : 0;
    params_.convention = DeviceParameters::ConventionFromEdit(platform::WxToGbk(convention_->GetValue()));
    const DeviceParameters::Refusal refusal = params_.Check();
    // A refusal keeps the dialog open with the controls untouched. params_ already has the refused
    // values, but the next OK reads all three again.
    if (!refusal.Ok()) {
        platform::ShowMessageBox(this, refusal.message, "Vyra", wxOK | wxICON_EXCLAMATION);
        if (refusal.focusName)
            name_->SetFocus();
        return;
    }
    // The record must be stored before the modal loop ends, since callers read it as soon as
    // ShowModal returns wxID_OK.
    record_ = params_.BuildRecord();
    timer_.Stop();
    EndModal(wxID_OK);
}

} // namespace vyra::gui
