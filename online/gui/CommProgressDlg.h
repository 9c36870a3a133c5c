#pragma once
// The "PLC交互" dialog: a progress text, a progress bar and the abort
// button over the program transfer. A 60 ms timer polls the transfer while
// the modal loop runs; the dialog closes when the transfer has ended.

#include "online/CommProgress.h"

#include <wx/dialog.h>
#include <wx/timer.h>

class wxButton;
class wxGauge;
class wxStaticText;

namespace online {

class CCommProgressDlg : public wxDialog, public CommProgressUi {
public:
    CCommProgressDlg(wxWindow* parent, TransferContext& context);
    ~CCommProgressDlg() override;

    // Runs the transfer modally (a range write sends steps first..last, a
    // write verifies what it wrote when asked): wxID_OK when it ran to its
    // end (its errors were shown), wxID_CANCEL when it could not start or
    // was aborted.
    int DoTransfer(CommProgress::Mode mode, std::uint16_t first = 0, std::uint16_t last = 0,
                   bool verifyAfterWrite = false);

    // --- CommProgressUi ---
    void ShowInfo(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    void WaitMs(int ms) override;
    void SetStatusText(const std::string& text) override;
    void SetProgressRange(int low, int high) override;
    void SetProgressPosition(int position) override;
    void EnableAbort(bool enable) override;
    void FocusAbort() override;
    void CloseDialog() override;
    void ShowVerifyReport(const std::vector<VerifyMismatch>& mismatches) override;

    // The dialog's controls (ids of the dialog's own numbering).
    static constexpr int kProgressId = 1002;
    static constexpr int kTextId = 1003;

private:
    void OnTimer(wxTimerEvent& event);
    void OnAbort(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    // What a message or the report stands over: this dialog while it is
    // shown, the window it was opened from once it has closed.
    wxWindow* Owner();

    TransferContext& context_;
    CommProgress transfer_;
    wxTimer timer_;
    wxStaticText* text_ = nullptr;
    wxGauge* progress_ = nullptr;
    wxButton* abort_ = nullptr;
    int progressLow_ = 0;
    bool aborting_ = false; // the abort button ends the transfer now
    bool aborted_ = false;
};

} // namespace online
