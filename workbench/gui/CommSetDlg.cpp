/*
 * Shows the stored communication settings in controls and writes them back on OK. CommSetChoices
 * carries the values both ways: the constructor fills one from the settings for the controls and
 * both pages, and OnOK fills a fresh one, overlays what the controls hold and hands it to Store
 * with the settings and the DTU module. Both pages exist for the dialog's whole life, and
 * OnLinkTypeChanged merely shows one and hides the other, so text typed on a page survives
 * switching back and forth.
 */
#include "workbench/gui/CommSetDlg.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxText.h"
#include "workbench/CommSetTexts.h"
#include "workbench/gui/CommSetDtuDlg.h"
#include "workbench/gui/CommSetUartDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace workbench::gui {

CCommSetDlg::CCommSetDlg(wxWindow* parent, LadixSettings& settings, DtuModule& dtu)
    : wxDialog(parent, 314, platform::GbkToWx(texts::kCommSetCaption)), settings_(settings), dtu_(dtu)
{
    const CommSetChoices choices = CommSetChoices::FromSettings(settings_);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The group frames give their contents no space of their own on every
    // toolkit: each row keeps the same distance from both sides.
    constexpr int kInset = 6;

    auto* linkBox = new wxStaticBoxSizer(wxHORIZONTAL, this, platform::GbkToWx(texts::kCommSetLinkGroup));
    linkBox->Add(
        new wxStaticText(linkBox->GetStaticBox(), wxID_ANY, platform::GbkToWx(texts::kCommSetLinkLabel)), 0,
        wxALIGN_CENTER_VERTICAL | wxLEFT, kInset);
    linkBox->AddSpacer(8);
    linkType_ = new wxChoice(linkBox->GetStaticBox(), kLinkTypeId);
    // The order of the entries matters: the selection index is compared with the settings' link
    // type values and stored as one.
    linkType_->Append(platform::GbkToWx(texts::kLinkSerial));
    linkType_->Append(platform::GbkToWx(texts::kLinkDtu));
    linkType_->SetSelection(choices.linkType);
    linkType_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnLinkTypeChanged(); });
    linkBox->Add(linkType_, 1, wxRIGHT | wxBOTTOM, kInset);
    sizer->Add(linkBox, 0, wxEXPAND | wxALL, 8);

    auto* paramBox = new wxStaticBoxSizer(wxVERTICAL, this, platform::GbkToWx(texts::kCommSetParamGroup));
    // The row's controls and both pages are children of the static box, not of the dialog, as wx
    // recommends for contents of a wxStaticBoxSizer.
    wxWindow* box = paramBox->GetStaticBox();
    auto* timeoutRow = new wxBoxSizer(wxHORIZONTAL);
    timeoutRow->Add(new wxStaticText(box, wxID_ANY, platform::GbkToWx(texts::kCommSetTimeoutLabel)), 0,
                    wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    timeout_ = new wxTextCtrl(box, kTimeoutId, platform::GbkToWx(choices.timeoutText));
    timeoutRow->Add(timeout_, 1);
    timeoutRow->Add(new wxStaticText(box, wxID_ANY, platform::GbkToWx(texts::kMilliseconds)), 0,
                    wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    paramBox->Add(timeoutRow, 0, wxEXPAND | wxALL, kInset);
    paramBox->Add(new wxStaticLine(box), 0, wxEXPAND | wxLEFT | wxRIGHT, kInset);
    // Both pages share the place of the frame; only the link type's is shown.
    serialPage_ = new CCommSetUartDlg(box, choices);
    networkPage_ = new CCommSetDtuDlg(box, choices);
    paramBox->Add(serialPage_, 0, wxEXPAND | wxLEFT | wxRIGHT, kInset);
    paramBox->Add(networkPage_, 0, wxEXPAND | wxLEFT | wxRIGHT, kInset);
    sizer->Add(paramBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* buttons = new wxStdDialogButtonSizer();
    auto* ok = new wxButton(this, wxID_OK, platform::GbkToWx(texts::kOk));
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, platform::GbkToWx(texts::kCancel)));
    buttons->Realize();
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 8);
    // Takes the place of wxDialog's own OK handling, as the event is not skipped; OnOK therefore
    // has to end the dialog itself.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    // Enter on either page confirms, also from a drop-down list, which
    // would open instead, and from the address fields.
    platform::EnterPressesDefault(*this);

    // Either page fills the same place, large enough for the larger one.
    wxSize place = serialPage_->GetBestSize();
    // Takes the larger width and the larger height separately: pages of 200x150 and 240x90 would
    // give 240x150. A sizer leaves hidden windows out, so without this common minimum the dialog
    // would be fitted to the page shown first and could cut off the other.
    place.IncTo(networkPage_->GetBestSize());
    serialPage_->SetMinSize(place);
    networkPage_->SetMinSize(place);
    // Called by hand because SetSelection sends no event. It must precede the fit: with both pages
    // visible the dialog would get room for the two stacked.
    OnLinkTypeChanged();
    SetSizerAndFit(sizer);
    CentreOnParent();
}

void CCommSetDlg::OnLinkTypeChanged()
{
    // With no selection the serial page is shown.
    const bool network = linkType_->GetSelection() == LadixSettings::kLinkDtu;
    serialPage_->Show(!network);
    networkPage_->Show(network);
    Layout();
}

void CCommSetDlg::OnOK()
{
    // Starts from the stored settings so that whatever is not read from the controls below keeps
    // its stored value.
    CommSetChoices choices = CommSetChoices::FromSettings(settings_);
    const int type = linkType_->GetSelection();
    // Anything but the DTU entry, including wxNOT_FOUND, is stored as serial.
    choices.linkType = type == LadixSettings::kLinkDtu ? LadixSettings::kLinkDtu : LadixSettings::kLinkSerial;
    choices.timeoutText = platform::WxToGbk(timeout_->GetValue());
    // The serial page is read even while hidden, so its edits are kept under either link type;
    // edits on the network page count only when that link is chosen.
    serialPage_->ReadControls(choices);
    if (choices.linkType == LadixSettings::kLinkDtu)
        networkPage_->ReadControls(choices);
    // Messages from Store appear in front of this dialog, which is still open; it closes
    // afterwards whatever was reported.
    choices.Store(settings_, dtu_, [this](const std::string& text) {
        platform::ShowMessageBox(this, text, "Ladix", wxOK | wxICON_INFORMATION);
    });
    EndModal(wxID_OK);
}

} // namespace workbench::gui
