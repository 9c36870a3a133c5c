/*
 * Asks for a new panel key's name and whether it is a system key, and keeps both in a
 * DisplayKeyInput. Edits of the name pass through that object, and the field then shows what it
 * kept. OK adds the check box's state and ends the dialog once the check has nothing to refuse.
 * The caller reads the result through Input() after ShowModal returns wxID_OK.
 */
#include "screeneditor/gui/DisplayKeyDlg.h"

#include "screeneditor/DisplayTexts.h"
#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/CompactControls.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace vyra::gui {

CDisplayKeyDlg::CDisplayKeyDlg(wxWindow* parent, bool limitedRights)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(texts::display::kDisplayKeyTitle)), input_(limitedRights)
{
    namespace t = texts::display;
    // The original's controls sit at fixed pixel places in a small font; the
    // same places need the toolkit's smaller one.
    SetFont(GetFont().Smaller());
    SetClientSize(178, 140);
    new wxStaticBox(this, wxID_ANY, platform::GbkToWx(t::kKeyGroup), wxPoint(10, 10), wxSize(158, 80));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(t::kKeyNameLabel), wxPoint(25, 35), wxSize(54, 14));
    // GTK's entry needs more height than the original's 18 pixels.
    name_ = new wxTextCtrl(this, kNameId, wxEmptyString, wxPoint(87, 32), wxSize(66, -1));
    system_ = new wxCheckBox(this, kSystemKeyId, platform::GbkToWx(t::kSystemKeyBox), wxPoint(25, 60),
                             wxSize(64, 18));
    auto* ok = new wxButton(this, wxID_OK, platform::GbkToWx(texts::kOk), wxPoint(10, 100), wxSize(65, 25));
    new wxButton(this, wxID_CANCEL, platform::GbkToWx(texts::kCancel), wxPoint(103, 100), wxSize(65, 25));
    ok->SetDefault();
    system_->Enable(input_.SystemKeyAllowed());
    name_->Bind(wxEVT_TEXT, &CDisplayKeyDlg::OnNameChanged, this);
    Bind(wxEVT_BUTTON, &CDisplayKeyDlg::OnOk, this, wxID_OK);
    platform::EnterPressesDefault(*this);
    CompactControls::ApplyToChildren(*this);
    platform::KeyboardStartsOnFirstControl(*this);
    CentreOnScreen();
}

void CDisplayKeyDlg::OnNameChanged(wxCommandEvent&)
{
    const std::string typed = platform::WxToGbk(name_->GetValue());
    input_.TypeName(typed);
    // ChangeValue sends no text event, so writing the kept name back does not run this handler
    // again; SetValue would. When the texts agree the field is left alone, and the caret stays
    // where the user is typing.
    if (input_.Name() != typed) {
        name_->ChangeValue(platform::GbkToWx(input_.Name()));
        name_->SetInsertionPointEnd();
    }
}

void CDisplayKeyDlg::OnOk(wxCommandEvent&)
{
    // The box has no handler of its own, so its state has to reach input_ here, before the check.
    input_.SetSystemKey(system_->GetValue());
    // Check gives the message to show, or null to accept.
    if (const char* refusal = input_.Check()) {
        platform::ShowMessageBox(this, refusal, "Vyra", wxOK | wxICON_WARNING);
        name_->SetFocus();
        return;
    }
    EndModal(wxID_OK);
}

} // namespace vyra::gui
