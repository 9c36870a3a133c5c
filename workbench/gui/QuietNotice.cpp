/*
 * Shows an information notice next to a dialog while the dialog keeps the focus. ShowBeside builds
 * the window first, because its fitted size is needed to find a place, then moves it and shows it
 * unactivated. The button and the close box both end in Dismiss.
 */
#include "workbench/gui/QuietNotice.h"

#include "model/LadixDocTexts.h"
#include "platform/wx/WxText.h"
#include "workbench/DialogAnchor.h"
#include "workbench/EditTexts.h"
#include "workbench/TypingAssistant.h"

#include <gtk/gtk.h>

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace workbench::gui {

// The pointer returned is not the caller's to delete: it goes stale once the notice is dismissed
// or its dialog is destroyed.
QuietNotice* QuietNotice::ShowBeside(wxDialog& dialog, const std::string& gbkText)
{
    auto* notice = new QuietNotice(&dialog, gbkText);
    // wxNOT_FOUND is negative and would become a huge index when cast, so display 0 stands in for
    // it.
    const int display = wxDisplay::GetFromWindow(&dialog);
    const wxRect screen =
        wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetGeometry();
    const wxRect at = dialog.GetScreenRect();
    const wxSize size = notice->GetSize();
    const DialogPosition place = PlaceClearOf(TypingAssistant::PopupArea({at.x, at.y, at.width, at.height}),
                                              size.x, size.y, screen.GetWidth(), screen.GetHeight());
    notice->Move(place.x, place.y);
    notice->ShowWithoutActivating();
    return notice;
}

QuietNotice::QuietNotice(wxWindow* owner, const std::string& gbkText)
    : wxDialog(owner, wxID_ANY, platform::GbkToWx(model::texts::kAppName), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX),
      text_(gbkText)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(
        new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX)), 0,
        wxALIGN_CENTER_VERTICAL | wxALL, 10);
    row->Add(new wxStaticText(this, wxID_ANY, platform::GbkToWx(gbkText)), 1,
             wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 10);
    column->Add(row, 1, wxEXPAND);
    // The button has no standard identifier, so wxDialog's built-in handling of wxID_OK stays out
    // of it and the click goes to Dismiss.
    ok_ = new wxButton(this, wxID_ANY, platform::GbkToWx(edittexts::kOk));
    column->Add(ok_, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(column);
    ok_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Dismiss(); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Dismiss(); });
    LeaveTheDialogsGroup();
}

void QuietNotice::Dismiss()
{
    // The click that dismissed the notice gave it the focus: the dialog
    // takes it back, so the next key goes to its edit box again.
    if (GetParent() != nullptr && GetParent()->IsShown())
        GetParent()->Raise();
    // Destroy puts off the deletion of a top-level window, so the event handler that called
    // Dismiss can still return through it.
    Destroy();
}

void QuietNotice::LeaveTheDialogsGroup()
{
    if (GetHandle() == nullptr)
        return;
    GtkWindowGroup* group = gtk_window_group_new();
    // A GTK window belongs to one group at a time: adding it here takes it out of any group it was
    // in.
    gtk_window_group_add_window(group, GTK_WINDOW(GetHandle()));
    // The window holds the group from here.
    g_object_unref(group);
}

} // namespace workbench::gui
