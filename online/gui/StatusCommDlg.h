#pragma once
// Dialog 349 "PLC状态设置": switches the controller to RUN or STOP through
// the program-transfer library and shows the outcome until closed.

#include "online/RunStopBinding.h"
#include "online/RunStopSession.h"

#include <wx/dialog.h>
#include <wx/timer.h>

class wxButton;
class wxStaticBitmap;
class wxStaticText;

namespace online {

class CStatusCommDlg : public wxDialog, public RunStopUi {
public:
    static constexpr int kTextId = 1149;
    static constexpr int kIconId = 1150;

    // The link defaults to the series' library; tests give another.
    CStatusCommDlg(wxWindow* parent, RunStopLink* link = nullptr);
    ~CStatusCommDlg() override;

    // Binds, sends the request (run: 1 RUN, 0 STOP) and runs modally; the
    // display code it closed with.
    std::uint8_t DoRunStop(bool run, std::uint16_t series, const LinkPortSettings& port,
                           std::int32_t timeoutMs);
    // The same without the modal loop, for a caller that shows it itself.
    void Begin(bool run, std::uint16_t series, const LinkPortSettings& port, std::int32_t timeoutMs);
    RunStopSession& Session() { return session_; }
    wxButton* CloseButton() const { return close_; }
    int IconShown() const { return icon_; }

    // --- RunStopUi ---
    void SetCaption(const std::string& text) override;
    void SetMessage(const std::string& text, int icon) override;
    void EnableClose(bool enable) override;
    void FocusClose() override;
    void StartTimer() override;
    void StopTimer() override;
    void WaitMs(int ms) override;
    void EndDialog() override;

private:
    void OnTimer(wxTimerEvent& event);
    void OnClose(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnKey(wxKeyEvent& event);

    RunStopBinding binding_;
    RunStopSession session_;
    wxTimer timer_;
    wxStaticText* text_ = nullptr;
    wxStaticBitmap* picture_ = nullptr;
    wxButton* close_ = nullptr;
    int icon_ = 0;
    bool ended_ = false;
};

} // namespace online
