#pragma once
// The verify report "与当前工程不符": the steps at which the controller's
// program differs from the open project (at most 32), and for the selected
// one the project's instruction beside the controller's.

#include "online/VerifyCompare.h"

#include <vector>

#include <wx/dialog.h>

class wxListBox;
class wxTextCtrl;

namespace online {

class CVerifyReportDlg : public wxDialog {
public:
    static constexpr int kListId = 1056;
    static constexpr int kPcTextId = 1057;
    static constexpr int kPlcTextId = 1058;

    CVerifyReportDlg(wxWindow* parent, std::vector<VerifyMismatch> mismatches);

    // Shows the pair of the entry (the list's selection change).
    void ShowEntry(int entry);

private:
    std::vector<VerifyMismatch> mismatches_;
    wxListBox* list_ = nullptr;
    wxTextCtrl* pcText_ = nullptr;
    wxTextCtrl* plcText_ = nullptr;
};

} // namespace online
