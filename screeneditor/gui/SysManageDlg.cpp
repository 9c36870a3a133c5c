/*
 * Runs a small modal dialog that asks for a kind of list and a password, then starts the matching
 * manager. The registered command opens the dialog and leaves it by one of two ways: wxID_OK, with
 * the outcome that OnManage stored, or anything else, which ends the command. OnManage closes the
 * dialog only after an accepted password, so a refused one leaves it open for another try.
 */
#include "screeneditor/gui/SysManageDlg.h"

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/CommandRegistry.h"
#include "screeneditor/DeviceTexts.h"
#include "screeneditor/VyraSettings.h"
#include "screeneditor/gui/CompactControls.h"
#include "screeneditor/gui/MainFrame.h"

#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace vyra::gui {

namespace {

namespace t = texts::devices;

} // namespace

void SystemManagementCommands::Register(CommandRegistry& registry, CMainFrame& frame)
{
    // The frame is captured by reference, so it must live as long as this entry of the registry
    // can be run.
    registry.Add(cmd::kSystemManagement, [&frame](CommandCall&) {
        SystemManagement::Outcome outcome = SystemManagement::Outcome::kWrongPassword;
        {
            // Closed before the manager opens, so the user comes back to
            // the editor when the manager closes.
            CSysManageDlg dialog(&frame, frame.Doc());
            if (dialog.ShowModal() != wxID_OK)
                return;
            // Copied out because the dialog is destroyed at the closing brace, while the outcome
            // is still needed below it.
            outcome = dialog.Result();
        }
        // Every outcome but kOpenDeviceManager leads to the display manager. That holds only
        // because OnManage ends with wxID_OK solely for outcomes that have no refusal message.
        frame.RunCommand(outcome == SystemManagement::Outcome::kOpenDeviceManager ? cmd::kDeviceManager
                                                                                  : cmd::kDisplayManager);
    });
}

CSysManageDlg::CSysManageDlg(wxWindow* parent, CVyraDoc& doc)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(t::kSysManageTitle)), doc_(doc)
{
    // The original's controls sit at fixed pixel places in a small font; the
    // same places need the toolkit's smaller one.
    SetFont(GetFont().Smaller());
    SetClientSize(260, 140);
    new wxStaticBox(this, wxID_ANY, platform::GbkToWx(t::kManageGroup), wxPoint(20, 10), wxSize(220, 50));
    displays_ = new wxRadioButton(this, wxID_ANY, platform::GbkToWx(t::kManageDisplays), wxPoint(35, 25),
                                  wxSize(70, 25), wxRB_GROUP);
    devices_ = new wxRadioButton(this, wxID_ANY, platform::GbkToWx(t::kManageDevices), wxPoint(162, 25),
                                 wxSize(68, 25));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(t::kManagePasswordLabel), wxPoint(25, 73),
                     wxSize(56, 14));
    // GTK's entry needs more height than the original's 18 pixels.
    password_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(86, 66), wxSize(150, -1),
                               wxTE_PASSWORD | wxTE_PROCESS_ENTER);
    auto* manage =
        new wxButton(this, kManageId, platform::GbkToWx(t::kManageButton), wxPoint(40, 100), wxSize(65, 25));
    new wxButton(this, wxID_CANCEL, platform::GbkToWx(t::kQuit), wxPoint(155, 100), wxSize(65, 25));
    manage->SetDefault();
    displays_->SetValue(true);
    Bind(wxEVT_BUTTON, &CSysManageDlg::OnManage, this, kManageId);
    // With wxTE_PROCESS_ENTER the field gets Enter as its own event instead of passing it to the
    // default button, so the handler is bound here as well.
    password_->Bind(wxEVT_TEXT_ENTER, &CSysManageDlg::OnManage, this);
    password_->SetFocus();
    CompactControls::ApplyToChildren(*this);
    CentreOnScreen();
}

void CSysManageDlg::OnManage(wxCommandEvent&)
{
    const auto kind =
        devices_->GetValue() ? SystemManagement::Kind::kDevices : SystemManagement::Kind::kDisplays;
    std::string typed = platform::WxToGbk(password_->GetValue());
    const ManagementPasswords passwords =
        ManagementPasswords::FromSettings(doc_.LibraryPath(VyraSettings::kIniName));
    outcome_ = SystemManagement::Manage(doc_, passwords, kind, typed);
    // A null message means the password was accepted; any other outcome is shown and the dialog
    // stays open.
    if (const char* refusal = SystemManagement::MessageOf(outcome_)) {
        platform::ShowMessageBox(this, refusal, "Vyra", wxOK | wxICON_EXCLAMATION);
        // Selected whole, so that typing replaces it.
        password_->SetFocus();
        password_->SelectAll();
        return;
    }
    password_->Clear();
    EndModal(wxID_OK);
}

} // namespace vyra::gui
