/*
 * Puts the parameter group above a centred row of two buttons and wires the dialog's keys. The
 * button row and the outer sizer are filled before the dialog is fitted, so the fit counts them
 * both. The OK button and Enter on a focused wxChoice both run a copy of the same confirm
 * callback.
 */
#include "tools/gui/RecipeFormFrame.h"

#include "platform/wx/WxText.h"
#include "tools/RecipeTexts.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace tools::gui {

void RecipeFormFrame::Finish(wxDialog& dialog, wxSizer* group, wxTextCtrl* nameEdit,
                             const std::function<void()>& confirm)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(&dialog, wxID_OK, platform::GbkToWx(texts::kOk));
    // Enter in the fields presses "确定".
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(&dialog, wxID_CANCEL, platform::GbkToWx(texts::kCancel)));
    buttons->AddStretchSpacer();
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(group, 1, wxEXPAND | wxALL, 10);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    dialog.SetSizerAndFit(top);
    dialog.CentreOnParent();

    // The event is not skipped, so wxDialog's own OK handling does not run: confirm alone decides
    // whether the dialog ends.
    dialog.Bind(
        wxEVT_BUTTON, [confirm](wxCommandEvent&) { confirm(); }, wxID_OK);
    // GTK's drop-down list opens on Enter; here Enter on it presses "确定"
    // as in every other field.
    dialog.Bind(wxEVT_CHAR_HOOK, [confirm](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) &&
            dynamic_cast<wxChoice*>(wxWindow::FindFocus())) {
            confirm();
            return;
        }
        // Keys not handled above travel on; without Skip the hook would swallow typing.
        event.Skip();
    });
    nameEdit->SetFocus();
    nameEdit->SelectAll();
}

} // namespace tools::gui
