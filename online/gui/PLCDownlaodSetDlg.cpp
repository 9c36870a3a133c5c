/*
 * Shows the write options and produces an optional PlcWriteSettings::Request. The rules sit in
 * settings_; this window copies its controls there through ReadControls when a radio is clicked or
 * the start button is pressed, and settings_ answers through the PlcWriteUi methods. RunModal
 * clears request_, runs the dialog and returns what OnStart last stored. The step fields are
 * checked at each change, against a remembered copy of the last accepted text.
 */
#include "online/gui/PLCDownlaodSetDlg.h"

#include "online/OnlineTexts.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxOneLineFields.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace online {

namespace {
constexpr char kCaption[] = "Ladix";
}

CPLCDownlaodSetDlg::CPLCDownlaodSetDlg(wxWindow* parent, model::CLadixDoc& doc, PlcWriteHost& host)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(texts::kWriteSetCaption)), settings_(doc, host, *this)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, platform::GbkToWx(texts::kDownloadGroup));
    wxWindow* box = group->GetStaticBox();
    whole_ = new wxRadioButton(box, kWholeId, platform::GbkToWx(texts::kWriteAll), wxDefaultPosition,
                               wxDefaultSize, wxRB_GROUP);
    range_ = new wxRadioButton(box, kRangeId, platform::GbkToWx(texts::kWriteRangeRadio));
    group->Add(whole_, 0, wxALL, 4);
    group->Add(range_, 0, wxALL, 4);
    auto* steps = new wxFlexGridSizer(2, 4, 4);
    firstLabel_ = new wxStaticText(box, 1006, platform::GbkToWx(texts::kFirstStepLabel));
    first_ = new wxTextCtrl(box, kFirstId, platform::GbkToWx(settings_.firstText));
    lastLabel_ = new wxStaticText(box, 1007, platform::GbkToWx(texts::kLastStepLabel));
    last_ = new wxTextCtrl(box, kLastId, platform::GbkToWx(settings_.lastText));
    steps->Add(firstLabel_, 0, wxALIGN_CENTER_VERTICAL);
    steps->Add(first_);
    steps->Add(lastLabel_, 0, wxALIGN_CENTER_VERTICAL);
    steps->Add(last_);
    group->Add(steps, 0, wxALL, 8);
    top->Add(group, 0, wxEXPAND | wxALL, 10);
    verify_ = new wxCheckBox(this, kVerifyId, platform::GbkToWx(texts::kVerifyAfterWrite));
    encrypt_ = new wxCheckBox(this, kEncryptId, platform::GbkToWx(texts::kEncryptProgram));
    top->Add(verify_, 0, wxLEFT | wxRIGHT, 10);
    top->Add(encrypt_, 0, wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* start = new wxButton(this, wxID_OK, platform::GbkToWx(texts::kStartWrite));
    start->SetDefault();
    buttons->Add(start, 0, wxALL, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, platform::GbkToWx(texts::kCancel)), 0, wxALL, 4);
    top->Add(buttons, 0, wxALIGN_CENTER | wxBOTTOM, 8);
    SetSizerAndFit(top);
    CentreOnParent();

    // Setting a radio button from code sends no event, so OnRadio does not run and EnableRange has
    // to be called by hand below.
    whole_->SetValue(true);
    verify_->SetValue(settings_.verify);
    encrypt_->SetValue(settings_.encrypt);
    encrypt_->Enable(settings_.EncryptAvailable());
    // The starting texts count as accepted, so that even the first refused edit has something to
    // go back to.
    firstBefore_ = first_->GetValue();
    lastBefore_ = last_->GetValue();
    EnableRange();
    whole_->SetFocus();

    // This handler does not skip the event, so it replaces wxDialog's default for wxID_OK: the
    // start button closes the dialog only if settings_ calls CloseDialog. Cancel has no handler
    // here and keeps the default.
    Bind(wxEVT_BUTTON, &CPLCDownlaodSetDlg::OnStart, this, wxID_OK);
    Bind(wxEVT_RADIOBUTTON, &CPLCDownlaodSetDlg::OnRadio, this);
    verify_->Bind(wxEVT_CHECKBOX, &CPLCDownlaodSetDlg::OnVerify, this);
    first_->Bind(wxEVT_TEXT, &CPLCDownlaodSetDlg::OnStepText, this);
    last_->Bind(wxEVT_TEXT, &CPLCDownlaodSetDlg::OnStepText, this);
}

std::optional<PlcWriteSettings::Request> CPLCDownlaodSetDlg::RunModal()
{
    // Without the reset, a cancelled run could return the request of an earlier one.
    request_.reset();
    ShowModal();
    return request_;
}

// The step texts are copied even while their fields are greyed; rangeChoice, 1 for a range and 0
// for the whole program, tells the two cases apart.
void CPLCDownlaodSetDlg::ReadControls()
{
    settings_.rangeChoice = range_->GetValue() ? 1 : 0;
    settings_.firstText = platform::WxToGbk(first_->GetValue());
    settings_.lastText = platform::WxToGbk(last_->GetValue());
    settings_.verify = verify_->GetValue();
    settings_.encrypt = encrypt_->GetValue();
}

void CPLCDownlaodSetDlg::EnableRange()
{
    const bool range = range_->GetValue();
    // The casts give the list a single element type, which the loop needs to deduce it.
    for (wxWindow* w :
         {firstLabel_, static_cast<wxWindow*>(first_), lastLabel_, static_cast<wxWindow*>(last_)}) {
        w->Enable(range);
    }
}

void CPLCDownlaodSetDlg::OnRadio(wxCommandEvent&)
{
    ReadControls();
    EnableRange();
}

void CPLCDownlaodSetDlg::OnVerify(wxCommandEvent&)
{
    settings_.OnVerifyClicked(verify_->GetValue());
}

// Serves both step fields. The reference makes an accepted text update the right member: if "12"
// was accepted and the next text is refused, "12" is what TakeBackRefusedText receives.
void CPLCDownlaodSetDlg::OnStepText(wxCommandEvent& event)
{
    auto* edit = event.GetId() == kFirstId ? first_ : last_;
    wxString& before = event.GetId() == kFirstId ? firstBefore_ : lastBefore_;
    if (PlcWriteSettings::AcceptsStepText(platform::WxToGbk(edit->GetValue()))) {
        before = edit->GetValue();
        return;
    }
    platform::TakeBackRefusedText(*edit, before);
}

void CPLCDownlaodSetDlg::OnStart(wxCommandEvent&)
{
    ReadControls();
    // Start may call CloseDialog before it returns. The request is still stored in time, because
    // ShowModal returns only after this handler has finished.
    request_ = settings_.Start();
}

void CPLCDownlaodSetDlg::ShowInfo(const std::string& text)
{
    platform::ShowMessageBox(this, text, kCaption, wxOK | wxICON_INFORMATION);
}

bool CPLCDownlaodSetDlg::AskYesNo(const std::string& text)
{
    return platform::ShowMessageBox(this, text, kCaption, wxYES_NO | wxICON_QUESTION) == wxYES;
}

// Any field other than kFirst means the last step.
void CPLCDownlaodSetDlg::Focus(Field field, bool select)
{
    wxTextCtrl* edit = field == Field::kFirst ? first_ : last_;
    edit->SetFocus();
    if (select) {
        edit->SelectAll();
    }
}

void CPLCDownlaodSetDlg::CloseDialog()
{
    // OnStart is public and can run without a modal loop, in which case EndModal must not be
    // called.
    if (IsModal()) {
        EndModal(wxID_OK);
    }
}

} // namespace online
