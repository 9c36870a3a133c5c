/*
 * Puts a window around a run/stop session. The session decides what is shown and when the dialog
 * ends, and acts through the RunStopUi methods here; the dialog in turn passes it timer ticks,
 * button presses and keys. Begin starts the session, and DoRunStop then stays in the modal loop
 * until EndDialog leaves it. Every way of closing asks session_.Close() and leaves the window
 * itself alone.
 */
#include "online/gui/StatusCommDlg.h"

#include "online/OnlineTexts.h"
#include "online/gui/OnlineIcons.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <chrono>
#include <thread>

namespace online {

// binding_ is declared before session_, so it already exists when the session is given it in place
// of a link.
CStatusCommDlg::CStatusCommDlg(wxWindow* parent, RunStopLink* link)
    : wxDialog(parent, wxID_ANY, wxString()), session_(link != nullptr ? *link : binding_, *this),
      timer_(this)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    picture_ = new wxStaticBitmap(this, kIconId, OnlineIcons::Bitmap(OnlineIcons::kWorking));
    text_ = new wxStaticText(this, kTextId, wxString(), wxDefaultPosition, wxSize(260, -1));
    row->Add(picture_, 0, wxALL, 10);
    row->Add(text_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    top->Add(row, 0, wxEXPAND);
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    close_ = new wxButton(this, wxID_OK, platform::GbkToWx(texts::kClose));
    close_->SetDefault();
    top->Add(close_, 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(top);
    CentreOnParent();
    // Matches the bitmap made above, so SetMessage with the same icon leaves the picture alone.
    icon_ = OnlineIcons::kWorking;

    Bind(wxEVT_TIMER, &CStatusCommDlg::OnTimer, this, timer_.GetId());
    // Bound on the button itself and not skipped, so wxDialog's own wxID_OK handling does not end
    // the modal loop past the session.
    close_->Bind(wxEVT_BUTTON, &CStatusCommDlg::OnClose, this);
    Bind(wxEVT_BUTTON, &CStatusCommDlg::OnClose, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &CStatusCommDlg::OnCloseWindow, this);
    Bind(wxEVT_CHAR_HOOK, &CStatusCommDlg::OnKey, this);
}

CStatusCommDlg::~CStatusCommDlg()
{
    timer_.Stop();
}

void CStatusCommDlg::Begin(bool run, std::uint16_t series, const LinkPortSettings& port,
                           std::int32_t timeoutMs)
{
    session_.Start(run, series, port, timeoutMs);
}

std::uint8_t CStatusCommDlg::DoRunStop(bool run, std::uint16_t series, const LinkPortSettings& port,
                                       std::int32_t timeoutMs)
{
    Begin(run, series, port, timeoutMs);
    ShowModal();
    // ShowModal's result is ignored, since EndDialog passes wxID_OK whatever the outcome; the
    // session holds the real one.
    return session_.DisplayCode();
}

void CStatusCommDlg::OnTimer(wxTimerEvent&)
{
    session_.OnTimer();
}

void CStatusCommDlg::OnClose(wxCommandEvent&)
{
    session_.Close();
}

void CStatusCommDlg::OnCloseWindow(wxCloseEvent&)
{
    // The event is neither skipped nor answered with Destroy, so the window stays until EndDialog.
    session_.Close();
}

void CStatusCommDlg::OnKey(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_ESCAPE:
        // Escape closes at any time, also while the request runs.
        session_.Close();
        return;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        // While Close is disabled the key is swallowed.
        if (session_.CloseEnabled()) {
            session_.Close();
        }
        return;
    default:
        event.Skip();
    }
}

void CStatusCommDlg::SetCaption(const std::string& text)
{
    SetTitle(platform::GbkToWx(text));
}

void CStatusCommDlg::SetMessage(const std::string& text, int icon)
{
    text_->SetLabel(platform::GbkToWx(text));
    if (icon != icon_) {
        icon_ = icon;
        picture_->SetBitmap(OnlineIcons::Bitmap(icon));
    }
    Layout();
}

void CStatusCommDlg::EnableClose(bool enable)
{
    close_->Enable(enable);
    // A disabled button cannot hold the keyboard and no other control here
    // takes it, so the keys would reach no window at all: the dialog holds
    // it itself meanwhile, and Escape still closes it. Once enabled, the
    // button takes it back.
    SetCanFocus(!enable);
    if (!enable)
        SetFocusIgnoringChildren();
}

void CStatusCommDlg::FocusClose()
{
    close_->SetFocus();
}

void CStatusCommDlg::StartTimer()
{
    timer_.Start(RunStopSession::kPollMs);
}

void CStatusCommDlg::StopTimer()
{
    timer_.Stop();
}

void CStatusCommDlg::WaitMs(int ms)
{
    // Blocks the GUI thread: nothing repaints and no tick arrives for these milliseconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void CStatusCommDlg::EndDialog()
{
    // A second call must not reach EndModal, which is valid only while modal. The flag is never
    // reset, so one dialog object serves one request.
    if (ended_) {
        return;
    }
    ended_ = true;
    if (IsModal()) {
        EndModal(wxID_OK);
    } else {
        Hide();
    }
}

} // namespace online
