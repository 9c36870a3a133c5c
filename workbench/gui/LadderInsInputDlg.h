#pragma once
// The ladder's instruction input dialog: the hold button, the symbol list,
// the edit box and OK, Cancel and Help in one row below the cursor's
// element. The dialog only shows and forwards: its OK, help, placement and
// the typing assistant are LadderInsInput's.

#include "workbench/LadderEditWindow.h"
#include "workbench/LadderInsInput.h"
#include "workbench/gui/AssistKeyReader.h"
#include "workbench/gui/InputDialogShow.h"
#include "workbench/gui/InsAssistPopups.h"

#include <memory>

#include <wx/dialog.h>
#include <wx/timer.h>

class wxBitmapToggleButton;
class wxButton;
class wxChoice;
class wxTextCtrl;

namespace model {
class InsSys;
}

namespace workbench::gui {

class CLadderInsInputDlg final : public wxDialog, private LadderInsInputUi {
public:
    static constexpr int kTimerPeriodMs = 60;

    // The continuous-entry flag is the application's: the hold button shows
    // and toggles it.
    CLadderInsInputDlg(wxWindow* parent, const model::InsSys& sys, HalvoNotices& notices,
                       int& continuousEntry, std::uint8_t symbolKind, const CursorPlace& place,
                       const std::string& text);
    ~CLadderInsInputDlg() override;

    // Runs the dialog; the line of its OK, or null.
    std::unique_ptr<model::InsLine> DoModalFor();

    // For the tests: the controls and the assistant's popups.
    wxTextCtrl& Edit() { return *edit_; }
    wxChoice& Symbols() { return *symbols_; }
    wxBitmapToggleButton& Hold() { return *hold_; }
    wxButton& OkButton() { return *ok_; }
    InsAssistPopups& Popups() { return popups_; }
    LadderInsInput& Input() { return *input_; }

private:
    // --- LadderInsInputUi ---
    std::string EditText() const override;
    int CaretIndex() const override;
    void SetEditText(const std::string& text) override;
    void FocusEdit(int caret) override;
    void FocusOkButton() override;
    void ShowInfo(const std::string& text) override;
    void ShowNotice(const std::string& text) override;

    void OnOk(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnHold(wxCommandEvent& event);
    void OnText(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnMove(wxMoveEvent& event);
    void PlaceWindow();
    void Reposition();

    CursorPlace place_;
    int& continuous_;
    wxBitmapToggleButton* hold_;
    wxChoice* symbols_;
    wxTextCtrl* edit_;
    wxButton* ok_;
    InsAssistPopups popups_;
    std::unique_ptr<LadderInsInput> input_;
    wxTimer timer_;
    AssistKeyReader keys_;
    InputDialogShow show_;
};

} // namespace workbench::gui
