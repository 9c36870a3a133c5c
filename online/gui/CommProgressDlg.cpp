#include "online/gui/CommProgressDlg.h"

#include "online/CommProgressTexts.h"
#include "online/gui/VerifyReportDlg.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace online {

namespace {
constexpr char kCaption[] = "Ladix";
}

CCommProgressDlg::CCommProgressDlg(wxWindow* parent, TransferContext& context)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(texts::kTransferCaption)), context_(context),
      transfer_(*this, context), timer_(this)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    text_ = new wxStaticText(this, kTextId, wxEmptyString, wxDefaultPosition, wxSize(320, -1),
                             wxST_NO_AUTORESIZE);
    progress_ = new wxGauge(this, kProgressId, 100, wxDefaultPosition, wxSize(320, -1));
    // The abort button is the dialog's cancel button: Esc aborts too.
    abort_ = new wxButton(this, wxID_CANCEL, platform::GbkToWx(texts::kAbortButton));
    abort_->SetDefault();
    sizer->Add(text_, 0, wxEXPAND | wxALL, 10);
    sizer->Add(progress_, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    sizer->Add(abort_, 0, wxALIGN_CENTER | wxALL, 10);
    SetSizerAndFit(sizer);
    CentreOnParent();

    Bind(wxEVT_TIMER, &CCommProgressDlg::OnTimer, this, timer_.GetId());
    abort_->Bind(wxEVT_BUTTON, &CCommProgressDlg::OnAbort, this);
    Bind(wxEVT_CLOSE_WINDOW, &CCommProgressDlg::OnClose, this);
}

CCommProgressDlg::~CCommProgressDlg()
{
    timer_.Stop();
}

int CCommProgressDlg::DoTransfer(CommProgress::Mode mode, std::uint16_t first, std::uint16_t last,
                                 bool verifyAfterWrite)
{
    if (!transfer_.Start(mode, first, last, verifyAfterWrite))
        return wxID_CANCEL;
    timer_.StartOnce(CommProgress::kPollMs);
    return ShowModal();
}

void CCommProgressDlg::OnTimer(wxTimerEvent&)
{
    // One poll at a time: a message box the poll shows runs its own loop,
    // in which this timer must not fire again.
    if (transfer_.Poll()) {
        timer_.StartOnce(CommProgress::kPollMs);
        return;
    }
    if (IsModal())
        EndModal(aborted_ ? wxID_CANCEL : wxID_OK);
}

void CCommProgressDlg::OnAbort(wxCommandEvent&)
{
    if (!abort_->IsEnabled())
        return;
    timer_.Stop();
    aborting_ = true;
    const bool ended = transfer_.Abort();
    aborting_ = false;
    if (!ended) {
        // The write went on meanwhile: the next poll greys the button.
        timer_.StartOnce(CommProgress::kPollMs);
        return;
    }
    aborted_ = true;
    if (IsModal())
        EndModal(wxID_CANCEL);
}

void CCommProgressDlg::OnClose(wxCloseEvent& event)
{
    // The window's close box acts as the abort button, and only while it may.
    if (!abort_->IsEnabled() && event.CanVeto()) {
        event.Veto();
        return;
    }
    wxCommandEvent abort;
    OnAbort(abort);
}

wxWindow* CCommProgressDlg::Owner()
{
    return IsShown() || GetParent() == nullptr ? this : GetParent();
}

void CCommProgressDlg::ShowInfo(const std::string& text)
{
    platform::ShowMessageBox(Owner(), text, kCaption, wxOK | wxICON_INFORMATION);
}

bool CCommProgressDlg::AskYesNo(const std::string& text)
{
    return platform::ShowMessageBox(Owner(), text, kCaption, wxYES_NO | wxICON_QUESTION) == wxYES;
}

void CCommProgressDlg::WaitMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void CCommProgressDlg::SetStatusText(const std::string& text)
{
    text_->SetLabel(platform::GbkToWx(text));
}

void CCommProgressDlg::SetProgressRange(int low, int high)
{
    progressLow_ = low;
    progress_->SetRange(std::max(1, high - low + 1));
    progress_->SetValue(0);
}

void CCommProgressDlg::SetProgressPosition(int position)
{
    progress_->SetValue(std::clamp(position - progressLow_, 0, progress_->GetRange()));
}

void CCommProgressDlg::EnableAbort(bool enable)
{
    abort_->Enable(enable);
    // A write greys the button before it is shown, so the keyboard is not
    // on it once it may be pressed again: it takes the keyboard then, and
    // Escape presses it.
    if (enable)
        abort_->SetFocus();
}

void CCommProgressDlg::ShowVerifyReport(const std::vector<VerifyMismatch>& mismatches)
{
    CVerifyReportDlg report(Owner(), mismatches,
                            [this](std::uint16_t line) { context_.ShowInsListLine(line); });
    report.ShowModal();
}

void CCommProgressDlg::FocusAbort()
{
    abort_->SetFocus();
}

void CCommProgressDlg::CloseDialog()
{
    // Hidden at once, though the modal run ends only once the poll that
    // closed it returns: the outcome it tells next is not shown over a
    // dialog frozen at its last progress text.
    if (IsModal())
        EndModal(aborting_ ? wxID_CANCEL : wxID_OK);
}

} // namespace online
