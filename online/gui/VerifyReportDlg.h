#pragma once
// The verify report "与当前工程不符": the steps at which the controller's
// program differs from the open project (at most 32), and for the selected
// one the project's instruction beside the controller's.

#include "online/VerifyCompare.h"

#include <cstdint>
#include <functional>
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

    // showLine takes the user to a project line (a double-click on an entry).
    using ShowLine = std::function<void(std::uint16_t line)>;

    CVerifyReportDlg(wxWindow* parent, std::vector<VerifyMismatch> mismatches, ShowLine showLine);

    // Shows the pair of the entry (the list's selection change).
    void ShowEntry(int entry);
    // Goes to the project line of the entry (a double-click on it).
    void JumpTo(int entry);
    const std::vector<VerifyMismatch>& Mismatches() const { return mismatches_; }

private:
    std::vector<VerifyMismatch> mismatches_;
    ShowLine showLine_;
    wxListBox* list_ = nullptr;
    wxTextCtrl* pcText_ = nullptr;
    wxTextCtrl* plcText_ = nullptr;
};

} // namespace online
