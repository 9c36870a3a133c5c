/*
 * Builds a modal dialog at fixed pixel places around a PanelSettings object, which loads the
 * device and display names, works out the initial choice and applies the final one. Everything
 * passes between the two as list positions, gathered in a PanelChoice. The chosen device decides,
 * through Lock, whether the serial controls can be used. OnOk applies all six positions and keeps
 * the outcome for Result, while OnCancel applies nothing but clears the document's new-project
 * mark.
 */
#include "screeneditor/gui/PanelSetDlg.h"

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/CompactControls.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace vyra::gui {

CPanelSetDlg::CPanelSetDlg(wxWindow* parent, CVyraDoc& doc)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(texts::kPanelSettingsTitle)), doc_(doc)
{
    // The original's controls sit at fixed pixel places in a small font; the
    // same places need the toolkit's smaller one.
    SetFont(GetFont().Smaller());
    SetClientSize(300, 290);
    new wxStaticBox(this, wxID_ANY, platform::GbkToWx(texts::kDisplayGroup), wxPoint(20, 10),
                    wxSize(260, 50));
    new wxStaticBox(this, wxID_ANY, platform::GbkToWx(texts::kDeviceGroup), wxPoint(20, 70), wxSize(260, 50));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(texts::kDisplayLabel), wxPoint(35, 32),
                     wxSize(74, 14));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(texts::kDeviceLabel), wxPoint(35, 92), wxSize(62, 14));
    // GTK's drop-down lists are taller than the original's: they keep their
    // place and width, and the height the toolkit needs.
    display_ = new wxChoice(this, wxID_ANY, wxPoint(110, 25), wxSize(100, -1));
    device_ = new wxChoice(this, wxID_ANY, wxPoint(98, 85), wxSize(100, -1));
    serialGroup_ = new wxStaticBox(this, wxID_ANY, platform::GbkToWx(texts::kCommGroup), wxPoint(20, 130),
                                   wxSize(260, 100));
    // The labels are kept because Lock greys them together with their lists.
    serialLabels_ = {new wxStaticText(this, wxID_ANY, platform::GbkToWx(texts::kBaudLabel), wxPoint(35, 160),
                                      wxSize(45, 14)),
                     new wxStaticText(this, wxID_ANY, platform::GbkToWx(texts::kStopLabel), wxPoint(160, 160),
                                      wxSize(45, 14)),
                     new wxStaticText(this, wxID_ANY, platform::GbkToWx(texts::kDataLabel), wxPoint(35, 194),
                                      wxSize(45, 14)),
                     new wxStaticText(this, wxID_ANY, platform::GbkToWx(texts::kParityLabel),
                                      wxPoint(160, 194), wxSize(45, 14))};
    baud_ = new wxChoice(this, wxID_ANY, wxPoint(85, 153), wxSize(70, -1));
    stop_ = new wxChoice(this, wxID_ANY, wxPoint(210, 153), wxSize(60, -1));
    data_ = new wxChoice(this, wxID_ANY, wxPoint(85, 187), wxSize(70, -1));
    parity_ = new wxChoice(this, wxID_ANY, wxPoint(210, 187), wxSize(60, -1));
    auto* ok = new wxButton(this, wxID_OK, platform::GbkToWx(texts::kOk), wxPoint(50, 245), wxSize(65, 25));
    new wxButton(this, wxID_CANCEL, platform::GbkToWx(texts::kCancel), wxPoint(185, 245), wxSize(65, 25));
    ok->SetDefault();

    // The lists keep the original's widths, in which GTK's padded frame
    // would cut a rate of six digits to "11…": the padding goes.
    for (wxChoice* list : {display_, device_, baud_, stop_, data_, parity_})
        CompactControls::Apply(*list);
    // A rate's list position equals its index in kBaudRates, so the list must keep that array's
    // order.
    for (int rate : PanelSettings::kBaudRates)
        baud_->Append(std::to_string(rate));
    // Here and in the next two lists the position is the stored choice: for parity, 0 is none, 1
    // is odd and 2 is even. Reordering the texts would change what a position means to
    // PanelSettings.
    for (const char* t : {texts::kStop1, texts::kStop2})
        stop_->Append(platform::GbkToWx(t));
    for (const char* t : {texts::kData7, texts::kData8})
        data_->Append(platform::GbkToWx(t));
    for (const char* t : {texts::kParityNone, texts::kParityOdd, texts::kParityEven})
        parity_->Append(platform::GbkToWx(t));

    // Load comes before the names and the initial choice are asked for. A failure gives one
    // message for each failed path, and the dialog still opens with whatever names the settings
    // offer.
    if (settings_.Load(doc_) != PanelSettings::LoadResult::kOk) {
        for (const auto& path : settings_.FailedPaths())
            platform::ShowMessageBox(this, texts::FileMessage(texts::kFileError, path), "Vyra",
                                     wxOK | wxICON_ERROR);
    }
    for (const auto& name : settings_.DisplayNames())
        display_->Append(platform::GbkToWx(name));
    for (const auto& name : settings_.DeviceNames())
        device_->Append(platform::GbkToWx(name));
    const PanelChoice initial = settings_.Initial(doc_);
    // Selections can be set only after the lists are filled, since a position must exist to be
    // selected.
    display_->SetSelection(initial.display);
    device_->SetSelection(initial.device);
    baud_->SetSelection(initial.baud);
    stop_->SetSelection(initial.stopBits);
    data_->SetSelection(initial.dataBits);
    parity_->SetSelection(initial.parity);
    // SetSelection sends no wxEVT_CHOICE, so the handler bound below does not run for the initial
    // device and the lock has to be set here.
    Lock(settings_.IsIntegrated(initial.device));

    device_->Bind(wxEVT_CHOICE,
                  [this](wxCommandEvent&) { Lock(settings_.IsIntegrated(device_->GetSelection())); });
    Bind(wxEVT_BUTTON, &CPanelSetDlg::OnOk, this, wxID_OK);
    platform::EnterPressesDefault(*this);
    // wxWidgets turns Escape and the window's close button into this same wxID_CANCEL event, so
    // those ways out also reach OnCancel.
    Bind(wxEVT_BUTTON, &CPanelSetDlg::OnCancel, this, wxID_CANCEL);
    platform::KeyboardStartsOnFirstControl(*this);
    CentreOnScreen();
}

bool CPanelSetDlg::SerialUnlocked() const
{
    // Lock gives all four serial lists the same state, so one of them answers for the rest.
    return baud_->IsEnabled();
}

void CPanelSetDlg::Lock(bool locked)
{
    // Disabling the box does not reach the labels and lists, which are children of the dialog, so
    // each is switched on its own. Their selections stay, and unlocking brings back the same
    // values.
    serialGroup_->Enable(!locked);
    for (wxStaticText* label : serialLabels_)
        label->Enable(!locked);
    for (wxChoice* list : {baud_, stop_, data_, parity_})
        list->Enable(!locked);
}

void CPanelSetDlg::OnOk(wxCommandEvent&)
{
    PanelChoice choice;
    choice.display = display_->GetSelection();
    choice.device = device_->GetSelection();
    // The serial positions are read even while the lists are locked, as a disabled list still
    // reports its selection. A list with nothing selected gives -1.
    choice.baud = baud_->GetSelection();
    choice.stopBits = stop_->GetSelection();
    choice.dataBits = data_->GetSelection();
    choice.parity = parity_->GetSelection();
    // The outcome is stored before EndModal, so the caller can read Result once ShowModal returns.
    // There is no refusal here: OK closes the dialog whatever Apply reports.
    applied_ = settings_.Apply(doc_, choice);
    EndModal(wxID_OK);
}

void CPanelSetDlg::OnCancel(wxCommandEvent&)
{
    // The mark is cleared on every cancel, whether or not a new project was being made. This
    // handler does not skip the event, so it must end the dialog itself.
    doc_.SetNewProjectPending(false);
    EndModal(wxID_CANCEL);
}

} // namespace vyra::gui
