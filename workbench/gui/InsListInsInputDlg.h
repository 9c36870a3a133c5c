#pragma once
// The instruction-list input dialog "指令表输入": one edit with "确定",
// "取消" and "帮助", opened just below the cursor line. Its logic is
// InsListInput's (parsing, the help library, the typing assistant); the
// dialog is its window.

#include "workbench/DialogAnchor.h"
#include "workbench/InsListInput.h"
#include "workbench/gui/AssistKeyReader.h"
#include "workbench/gui/InputDialogShow.h"
#include "workbench/gui/InsAssistPopups.h"

#include <memory>
#include <string>

#include <wx/dialog.h>
#include <wx/timer.h>

class wxTextCtrl;

namespace model {
class InsSys;
struct InsLine;
} // namespace model

namespace workbench {
class WorkbenchHost;
}

namespace workbench::gui {

class CInsListInsInputDlg : public wxDialog, private LadderInsInputUi {
public:
    static constexpr int kTimerPeriodMs = 60;

    CInsListInsInputDlg(wxWindow* parent, const model::InsSys& sys, HalvoNotices& notices,
                        WorkbenchHost& host, const DialogAnchor& at, const std::string& initialText);
    ~CInsListInsInputDlg() override;

    wxTextCtrl* Edit() const { return edit_; }
    InsListInput& Logic() { return *logic_; }
    InsAssistPopups& Popups() { return popups_; }
    // Runs the dialog; the parsed line on OK, else null.
    std::unique_ptr<model::InsLine> Run();
    // "确定" and "帮助", also for tests.
    void Ok();
    void HelpPressed();

private:
    // --- LadderInsInputUi ---
    std::string EditText() const override;
    int CaretIndex() const override;
    void SetEditText(const std::string& text) override;
    void FocusEdit(int caret) override;
    void FocusOkButton() override;
    void ShowInfo(const std::string& text) override;
    void ShowNotice(const std::string& text) override;

    void OnCharHook(wxKeyEvent& event);
    void OnTimer(wxTimerEvent& event);
    void Reposition();

    WorkbenchHost& host_;
    wxTextCtrl* edit_ = nullptr;
    wxWindow* okButton_ = nullptr;
    InsAssistPopups popups_;
    std::unique_ptr<InsListInput> logic_;
    AssistKeyReader keys_;
    wxTimer timer_;
    InputDialogShow show_;
};

} // namespace workbench::gui
