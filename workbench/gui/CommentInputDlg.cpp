/*
 * Builds a one-line text prompt around a CommentInput, which supplies the title and first text and
 * decides whether a typed text is taken. The OK button and Enter in the edit both lead to Ok(), so
 * one check guards both ways out.
 */
#include "workbench/gui/CommentInputDlg.h"

#include "platform/wx/WxText.h"
#include "workbench/EditTexts.h"
#include "workbench/gui/PlaceBesideCursor.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace workbench::gui {

CCommentInputDlg::CCommentInputDlg(wxWindow* parent, CommentInput& input, WorkbenchHost& host,
                                   const DialogAnchor& at)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(input.Title())), input_(input), host_(host)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Without wxTE_PROCESS_ENTER the control would not send the wxEVT_TEXT_ENTER bound below.
    edit_ = new wxTextCtrl(this, kEditId, platform::GbkToWx(input.InitialText()), wxDefaultPosition,
                           wxSize(240, -1), wxTE_PROCESS_ENTER);
    auto* ok = new wxButton(this, wxID_OK, platform::GbkToWx(edittexts::kOk));
    auto* cancel = new wxButton(this, wxID_CANCEL, platform::GbkToWx(edittexts::kCancel));
    row->Add(edit_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    row->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 4);
    row->Add(cancel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    SetSizerAndFit(row);
    ok->SetDefault();
    // The event is not skipped, so wxDialog's own closing on wxID_OK stays out and a refused text
    // keeps the dialog open.
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Ok(); });
    edit_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Ok(); });

    PlaceBesideCursor(*this, [at](const wxSize& size, const wxSize& screen) {
        const DialogPosition place = at.PlaceComment(size.x, size.y, screen.x, screen.y);
        return wxPoint(place.x, place.y);
    });
    edit_->SetFocus();
    edit_->SelectAll();
}

void CCommentInputDlg::Ok()
{
    if (input_.Accept(platform::WxToGbk(edit_->GetValue()), host_)) {
        EndModal(wxID_OK);
        return;
    }
    // Refused: the whole text is selected again, so that typing replaces it.
    edit_->SetFocus();
    edit_->SelectAll();
}

} // namespace workbench::gui
