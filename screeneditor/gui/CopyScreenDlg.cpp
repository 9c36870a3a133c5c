/*
 * Asks for a target screen number and for insert or overwrite, then copies the screen. The choice
 * object, built from the current screen and the screen count, holds the state, and the controls
 * mirror it. Each edit of the number goes into the choice, which may alter the text and decides
 * which radio buttons are enabled. OK applies the choice to the document and closes.
 */
#include "screeneditor/gui/CopyScreenDlg.h"

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/VyraTexts.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace vyra::gui {

CCopyScreenDlg::CCopyScreenDlg(wxWindow* parent, CVyraDoc& doc)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(texts::kCopyScreenTitle)), doc_(doc),
      choice_(doc.Store().CurrentScreen(), doc.Store().ScreenCount())
{
    // The original's controls sit at fixed pixel places in a small font; the
    // same places need the toolkit's smaller one.
    SetFont(GetFont().Smaller());
    SetClientSize(245, 140);
    new wxStaticBox(this, wxID_ANY, wxEmptyString, wxPoint(20, 2), wxSize(205, 92));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(texts::kCopyTarget), wxPoint(30, 19), wxSize(100, 14));
    // GTK's entry needs more height than the original's 18 pixels.
    target_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(135, 12), wxSize(50, -1));
    insert_ = new wxRadioButton(this, wxID_ANY, platform::GbkToWx(texts::kInsertMode), wxPoint(32, 40),
                                wxSize(180, 25), wxRB_GROUP);
    overwrite_ = new wxRadioButton(this, wxID_ANY, platform::GbkToWx(texts::kOverwriteMode), wxPoint(32, 65),
                                   wxSize(150, 25));
    auto* ok = new wxButton(this, wxID_OK, platform::GbkToWx(texts::kOk), wxPoint(45, 105), wxSize(65, 25));
    new wxButton(this, wxID_CANCEL, platform::GbkToWx(texts::kCancel), wxPoint(135, 105), wxSize(65, 25));
    ok->SetDefault();
    // ChangeValue sends no text event, so filling the field does not run the handler.
    target_->ChangeValue(choice_.Target());
    FollowChoice();
    target_->Bind(wxEVT_TEXT, &CCopyScreenDlg::OnTargetChanged, this);
    Bind(wxEVT_BUTTON, &CCopyScreenDlg::OnOk, this, wxID_OK);
    // Enter in the target number presses 确定, as in the other settings
    // dialogs.
    platform::EnterPressesDefault(*this);
    platform::KeyboardStartsOnFirstControl(*this);
    CentreOnScreen();
}

void CCopyScreenDlg::FollowChoice()
{
    insert_->SetValue(!choice_.Overwrite());
    overwrite_->SetValue(choice_.Overwrite());
    insert_->Enable(choice_.InsertEnabled());
    overwrite_->Enable(choice_.OverwriteEnabled());
}

void CCopyScreenDlg::OnTargetChanged(wxCommandEvent&)
{
    // The radio buttons have no handler here, so the user's pick is read first; otherwise
    // FollowChoice would put the old mode back.
    choice_.SetOverwrite(overwrite_->GetValue());
    choice_.Type(target_->GetValue().ToStdString());
    if (target_->GetValue() != choice_.Target()) {
        // Replacing the text loses the caret, so it is put back, at most at the end: caret 3 in a
        // text cut to 2 characters goes to 2.
        const long at = target_->GetInsertionPoint();
        target_->ChangeValue(choice_.Target());
        target_->SetInsertionPoint(std::min<long>(at, target_->GetLastPosition()));
    }
    FollowChoice();
}

void CCopyScreenDlg::OnOk(wxCommandEvent&)
{
    // A mode picked after the last edit of the number has not reached the choice yet.
    choice_.SetOverwrite(overwrite_->GetValue());
    choice_.Apply(doc_);
    EndModal(wxID_OK);
}

} // namespace vyra::gui
