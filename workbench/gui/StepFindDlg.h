#pragma once
// The step find dialog: one digit field with OK and Cancel, opened at the
// calling view's cursor cell. Letters never stay in the field; OK on an
// empty field does nothing.

#include "workbench/LadderEditWindow.h"

#include <wx/dialog.h>

class wxTextCtrl;

namespace workbench::gui {

class CStepFindDlg final : public wxDialog {
public:
    CStepFindDlg(wxWindow* parent, const CursorPlace& place);

    // Runs the dialog: the step typed (at most step_find::kMaxStep), or
    // LadderEditWindow::kCancelled.
    int DoModalAt();

    wxTextCtrl& Field() { return *field_; }

private:
    void OnText(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    CursorPlace place_;
    wxTextCtrl* field_;
    wxString kept_;
    int step_ = LadderEditWindow::kCancelled;
};

} // namespace workbench::gui
