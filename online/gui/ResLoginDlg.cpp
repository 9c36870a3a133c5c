/*
 * Gathers a device name, a count, a data width and a display mode, and registers the devices with
 * the monitor at the insertion row given to the constructor. OnOk packs the controls into a
 * RegistrationRequest and leaves the checks to DeviceRegistration::Register. A failure shows its
 * message and keeps the dialog open for another try, while success stores the outcome and ends the
 * modal run. The count field is also filtered on each change.
 */
#include "online/gui/ResLoginDlg.h"

#include "online/OnlineTexts.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxOneLineFields.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace online {

namespace {
constexpr char kCaption[] = "Ladix";
// This table and kModeTexts run in parallel, and the index is also that of display_. Index 2, for
// example, is the hex mode, its label and the button with id 1062. A change of order or length
// must be made in both tables and in the loops up to 5.
constexpr std::uint8_t kModes[] = {DisplayMode::kBitPattern, DisplayMode::kDecimal, DisplayMode::kHex,
                                   DisplayMode::kReal, DisplayMode::kText};
const char* const kModeTexts[] = {texts::kDisplayBinary, texts::kDisplayDecimal, texts::kDisplayHex,
                                  texts::kDisplayReal, texts::kDisplayText};
} // namespace

CResLoginDlg::CResLoginDlg(wxWindow* parent, CMonitor& monitor, const MonitorHost& document,
                           std::size_t insertionRow, const std::string& initialName)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(texts::kRegisterDevices)), monitor_(monitor),
      document_(document), insertionRow_(insertionRow)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* fields = new wxFlexGridSizer(2, 4, 4);
    fields->Add(new wxStaticText(this, wxID_ANY, platform::GbkToWx(texts::kDeviceNameLabel)), 0,
                wxALIGN_CENTER_VERTICAL);
    name_ = new wxTextCtrl(this, kNameId, platform::GbkToWx(initialName), wxDefaultPosition, wxSize(140, -1));
    fields->Add(name_);
    fields->Add(new wxStaticText(this, wxID_ANY, platform::GbkToWx(texts::kDeviceCountLabel)), 0,
                wxALIGN_CENTER_VERTICAL);
    count_ = new wxTextCtrl(this, kCountId, "1", wxDefaultPosition, wxSize(140, -1));
    fields->Add(count_);
    top->Add(fields, 0, wxALL, 10);

    auto* size = new wxStaticBoxSizer(wxHORIZONTAL, this, platform::GbkToWx(texts::kDataSize));
    width16_ = new wxRadioButton(size->GetStaticBox(), 1037, platform::GbkToWx(texts::kWidth16),
                                 wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    width32_ = new wxRadioButton(size->GetStaticBox(), 1038, platform::GbkToWx(texts::kWidth32));
    size->Add(width16_, 0, wxALL, 4);
    size->Add(width32_, 0, wxALL, 4);
    top->Add(size, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

    auto* modes = new wxStaticBoxSizer(wxHORIZONTAL, this, platform::GbkToWx(texts::kDisplayModeGroup));
    for (int i = 0; i < 5; ++i) {
        // Only the first button carries wxRB_GROUP, which makes the five one group, separate from
        // the width pair.
        display_[i] = new wxRadioButton(modes->GetStaticBox(), 1060 + i, platform::GbkToWx(kModeTexts[i]),
                                        wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        modes->Add(display_[i], 0, wxALL, 4);
    }
    top->Add(modes, 0, wxEXPAND | wxALL, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, platform::GbkToWx(texts::kOk));
    // Enter in the fields registers, as "确定" does.
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, platform::GbkToWx(texts::kCancel)), 0, wxALL, 4);
    top->Add(buttons, 0, wxALIGN_CENTER | wxBOTTOM, 8);
    SetSizerAndFit(top);
    CentreOnParent();

    width16_->SetValue(true);
    // Index 1 is decimal, so the dialog opens with 16 bits and decimal chosen.
    display_[1]->SetValue(true);
    name_->SetFocus();
    // The caret goes behind the first character of a given name: for "D100" it stands between the
    // D and the 1. An empty name leaves it at 0.
    name_->SetInsertionPoint(initialName.empty() ? 0 : 1);
    Bind(wxEVT_BUTTON, &CResLoginDlg::OnOk, this, wxID_OK);
    count_->Bind(wxEVT_TEXT, &CResLoginDlg::OnCountText, this);
}

void CResLoginDlg::ChooseWidth32(bool width32)
{
    (width32 ? width32_ : width16_)->SetValue(true);
}

// The choice is an index into kModes, so 3 picks the real display. A value outside 0 to 4 leaves
// the current choice alone.
void CResLoginDlg::ChooseDisplay(int choice)
{
    if (choice >= 0 && choice < 5) {
        display_[choice]->SetValue(true);
    }
}

// An accepted text becomes the one to return to; a refused text is handed to TakeBackRefusedText
// together with the last accepted one.
void CResLoginDlg::OnCountText(wxCommandEvent&)
{
    const wxString text = count_->GetValue();
    if (DeviceRegistration::IsDigitsOnly(platform::WxToGbk(text))) {
        lastCount_ = text;
        return;
    }
    platform::TakeBackRefusedText(*count_, lastCount_);
}

void CResLoginDlg::OnOk(wxCommandEvent&)
{
    RegistrationRequest request;
    request.name = platform::WxToGbk(name_->GetValue());
    request.countText = platform::WxToGbk(count_->GetValue());
    request.width32 = width32_->GetValue();
    // The buttons form one group, so at most one is on and the loop needs no break.
    for (int i = 0; i < 5; ++i) {
        if (display_[i]->GetValue()) {
            request.displayMode = kModes[i];
        }
    }
    const RegistrationOutcome outcome =
        DeviceRegistration::Register(monitor_, document_, insertionRow_, request);
    if (outcome.result != RegisterResult::kDone) {
        platform::ShowMessageBox(this, DeviceRegistration::Message(outcome.result), kCaption,
                                 wxOK | wxICON_INFORMATION);
        // Only a bad count points to the count field; other failures send the user to the name.
        // The text is selected so that typing replaces it.
        wxTextCtrl* edit = outcome.result == RegisterResult::kBadCount ? count_ : name_;
        edit->SetFocus();
        edit->SelectAll();
        return;
    }
    // The outcome is kept only on success, and before EndModal, so it is in place when ShowModal
    // returns.
    outcome_ = outcome;
    EndModal(wxID_OK);
}

} // namespace online
