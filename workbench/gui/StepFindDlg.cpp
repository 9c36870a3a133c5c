/*
 * Builds a one-field modal dialog and turns its text into a step number. Each edit passes through
 * OnText, which keeps the last accepted text in kept_ to put back after a refused one. Enter and
 * the OK button both lead to OnOk, which stores step_ before it closes the dialog; DoModalAt runs
 * the dialog and returns that step.
 */
#include "workbench/gui/StepFindDlg.h"

#include "platform/wx/WxOneLineFields.h"
#include "platform/wx/WxText.h"
#include "workbench/InsInputTexts.h"
#include "workbench/StepFind.h"
#include "workbench/gui/PlaceBesideCursor.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace workbench::gui {

CStepFindDlg::CStepFindDlg(wxWindow* parent, const CursorPlace& place)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(texts::kStepFindCaption)), place_(place)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Enter in the field is OK: the entry does not pass it to the default
    // button by itself.
    field_ =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(80, -1), wxTE_PROCESS_ENTER);
    auto* ok = new wxButton(this, wxID_OK, platform::GbkToWx(texts::kOk), wxDefaultPosition, wxSize(44, -1));
    auto* cancel =
        new wxButton(this, wxID_CANCEL, platform::GbkToWx(texts::kCancel), wxDefaultPosition, wxSize(44, -1));
    row->Add(field_, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(ok, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(cancel, 0, wxALIGN_CENTER_VERTICAL);
    SetSizerAndFit(row);
    ok->SetDefault();
    field_->Bind(wxEVT_TEXT, &CStepFindDlg::OnText, this);
    field_->Bind(wxEVT_TEXT_ENTER, &CStepFindDlg::OnOk, this);
    ok->Bind(wxEVT_BUTTON, &CStepFindDlg::OnOk, this);

    PlaceBesideCursor(*this, [this](const wxSize& size, const wxSize& screen) {
        const ScreenPoint at = step_find::Place(place_.view, place_.x, place_.y + 1, place_.rowHeight,
                                                {size.x, size.y}, {screen.x, screen.y});
        return wxPoint(at.x, at.y);
    });
    field_->SetFocus();
}

int CStepFindDlg::DoModalAt()
{
    step_ = LadderEditWindow::kCancelled;
    // Cancel and the window's close button end with another code than wxID_OK, so step_ counts
    // only after OnOk has set it.
    return ShowModal() == wxID_OK ? step_ : LadderEditWindow::kCancelled;
}

void CStepFindDlg::OnText(wxCommandEvent&)
{
    const wxString now = field_->GetValue();
    if (step_find::IsStepText(platform::WxToGbk(now))) {
        kept_ = now;
        return;
    }
    // A character that is no digit: the text as it was, the caret in place.
    platform::TakeBackRefusedText(*field_, kept_);
}

// The event is handled without Skip, so wxDialog's own answer to wxID_OK does not run and an early
// return really leaves the dialog open.
void CStepFindDlg::OnOk(wxCommandEvent&)
{
    const int step = step_find::ReadStepText(platform::WxToGbk(field_->GetValue()));
    if (step < 0) {
        return; // an empty field: the dialog stays
    }
    step_ = step;
    EndModal(wxID_OK);
}

} // namespace workbench::gui
