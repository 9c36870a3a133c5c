#pragma once
// Dialog 371 "Ladix Simulator": the simulation panel, modeless, with the
// STOP/RUN switch, the lamps drawn on a memory bitmap, the breakpoint and
// the debug buttons, over SimPanel. The document owns it through the
// ModelessWindow it is given.

#include "online/SimPanel.h"

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <functional>
#include <vector>

class wxButton;
class wxCheckBox;
class wxPanel;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

namespace online {

class CSimDlg : public wxDialog, public SimPanelUi {
public:
    static constexpr int kStopId = 1137;
    static constexpr int kRunId = 1138;
    static constexpr int kLampsId = 1139;
    static constexpr int kBreakEnableId = 1140;
    static constexpr int kBreakStepId = 1141;
    static constexpr int kContinueId = 1142;
    static constexpr int kStepId = 1143;
    static constexpr int kUnsupportedId = 1144;
    static constexpr int kSaveId = 1145;
    static constexpr int kLoadId = 1146;
    static constexpr int kInstructionId = 1147;

    struct Hooks {
        std::function<void(std::uint16_t line)> moveLadderCursor;
        // Runs the unsupported list in front of the panel given.
        std::function<void(wxWindow& panel)> showUnsupported;
    };

    CSimDlg(wxWindow* parent, const simapi::SimulatorExports& sim, const model::CUserPro& program,
            std::function<bool()> stopSave, Hooks hooks);
    ~CSimDlg() override;
    // Stops polling first: a top-level window is deleted only when the loop
    // is idle, and a modal loop in between would run the timer on.
    bool Destroy() override;
    bool IsPolling() const { return timer_.IsRunning(); }

    SimPanel& Panel() { return panel_; }
    // The lamp picture as last drawn.
    const wxBitmap& LampPicture() const { return lamps_; }
    void Poll() { panel_.OnTimer(); }
    wxButton* ContinueButton() const { return continue_; }

    // --- SimPanelUi ---
    void EnableDebugButtons(bool enable) override;
    void SetInstructionText(const std::string& text) override;
    void RedrawLamps() override;
    void MoveLadderCursor(std::uint16_t line) override;
    void ShowInfo(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    void WaitMs(int ms) override;

private:
    void OnTimer(wxTimerEvent& event);
    void OnCommand(wxCommandEvent& event);
    void OnStepText(wxCommandEvent& event);
    void OnStepKillFocus(wxFocusEvent& event);
    void OnPaintLamps(wxPaintEvent& event);
    void OnKey(wxKeyEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    // The panel has no owner, so that it is minimised on its own, in front
    // of the main window or not; a window manager keeps such a dialog above
    // every window of the program, the windows opened later from the main
    // window too. While another window of the program is up, modal or not (a
    // dialog, a list, a print preview), the panel stands apart: it stands
    // among the program's windows by their activation, the one opened or
    // clicked last in front. It is not given the main window as its owner
    // meanwhile: a window manager minimises an owned window's owner and the
    // owner's other windows together with it.
    class ApartWhileOthersUp : public wxModalDialogHook, public wxEventFilter {
    public:
        explicit ApartWhileOthersUp(CSimDlg& panel);
        ~ApartWhileOthersUp() override;
        ApartWhileOthersUp(const ApartWhileOthersUp&) = delete;
        ApartWhileOthersUp& operator=(const ApartWhileOthersUp&) = delete;

        // Apart or not as the windows stand now.
        void Update() { Update(nullptr, nullptr); }

    protected:
        int Enter(wxDialog* dialog) override;
        void Exit(wxDialog* dialog) override;
        int FilterEvent(wxEvent& event) override;

    private:
        // `coming` is about to be shown, `going` is on its way out.
        void Update(const wxWindow* coming, const wxWindow* going);

        CSimDlg& panel_;
        bool apart_ = false;
        // The dialogs running modally now, the innermost last.
        std::vector<const wxDialog*> modal_;
    };

    SimPanel panel_;
    Hooks hooks_;
    wxTimer timer_;
    wxPanel* lampFrame_ = nullptr;
    wxBitmap lamps_;
    wxRadioButton* stop_ = nullptr;
    wxRadioButton* run_ = nullptr;
    wxCheckBox* breakEnable_ = nullptr;
    wxTextCtrl* breakStep_ = nullptr;
    wxButton* continue_ = nullptr;
    wxButton* step_ = nullptr;
    wxStaticText* instruction_ = nullptr;
    wxString stepBefore_ = "0";
    ApartWhileOthersUp owner_{*this};
};

} // namespace online
