/*
 * Shows the display models that a DisplayManager loads from its library file and lets the user
 * add, modify and delete them. Row n of the list stands for record n of the manager, so the
 * handlers change both together. A timer carries the list's selection to the manager, whose
 * answers then enable or grey the buttons. Leaving goes through OnExit, where the manager decides
 * whether the dialog may close.
 */
#include "screeneditor/gui/DisplayManageDlg.h"

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/DisplayTexts.h"
#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/CSortListCtrl.h"
#include "screeneditor/gui/DisplayParaDlg.h"
#include "screeneditor/gui/ListRowSelection.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/statbox.h>

namespace vyra::gui {

namespace {

constexpr const char* kCaption = "Vyra";

} // namespace

CDisplayManageDlg::CDisplayManageDlg(wxWindow* parent, CVyraDoc& doc, StyleChooser& styles)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(texts::display::kDisplayManagerTitle)), styles_(styles),
      manager_(doc.LibraryPath("screen.lib"), doc.LimitedRights() != 0), timer_(this)
{
    namespace t = texts::display;
    // The original's controls sit at fixed pixel places in a small font; the
    // same places need the toolkit's smaller one.
    SetFont(GetFont().Smaller());
    SetClientSize(320, 205);
    new wxStaticBox(this, wxID_ANY, platform::GbkToWx(t::kDisplayListGroup), wxPoint(10, 10),
                    wxSize(182, 183));
    list_ = new CSortListCtrl(this, wxLC_SINGLE_SEL);
    list_->SetSize(20, 30, 160, 150);
    list_->FirstKeyChoosesFramedRow();
    list_->SetColumns(t::kDisplayListColumns);
    add_ = new wxButton(this, kAddId, platform::GbkToWx(t::kAddDisplay), wxPoint(205, 30), wxSize(100, 25));
    modify_ = new wxButton(this, kModifyId, platform::GbkToWx(t::kModifyDisplay), wxPoint(205, 70),
                           wxSize(100, 25));
    delete_ = new wxButton(this, kDeleteId, platform::GbkToWx(t::kDeleteDisplay), wxPoint(205, 110),
                           wxSize(100, 25));
    new wxButton(this, wxID_CANCEL, platform::GbkToWx(t::kExitManager), wxPoint(205, 150), wxSize(100, 25));

    // A failed load is reported but does not stop the dialog: it goes on with whatever records the
    // manager then holds.
    if (manager_.Load() != DisplayManager::LoadResult::kOk)
        platform::ShowMessageBox(this, texts::FileMessage(texts::kFileError, manager_.Path()), kCaption,
                                 wxOK | wxICON_ERROR);
    for (int i = 0; i < manager_.Count(); ++i)
        list_->AddRow(manager_.Row(i));
    FollowManager();

    Bind(wxEVT_BUTTON, &CDisplayManageDlg::OnAdd, this, kAddId);
    Bind(wxEVT_BUTTON, &CDisplayManageDlg::OnModify, this, kModifyId);
    Bind(wxEVT_BUTTON, &CDisplayManageDlg::OnDelete, this, kDeleteId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnExit(); }, wxID_CANCEL);
    // The window's close box shares OnExit with the exit button, so neither way out skips the
    // manager's Leave.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnExit(); });
    Bind(wxEVT_TIMER, &CDisplayManageDlg::OnTimer, this, timer_.GetId());
    // The generic list takes clicks in its rows' window.
    for (wxWindow* w : list_->GetChildren()) {
        for (auto type : {wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK}) {
            w->Bind(type, [this](wxMouseEvent& event) {
                // Skip lets the list handle the click first, and CallAfter puts the check behind
                // that handling, so Reselect sees the selection the click has left.
                event.Skip();
                CallAfter([this] { Reselect(); });
            });
        }
    }
    timer_.Start(100);
    platform::KeyboardStartsOnFirstControl(*this);
    CentreOnScreen();
}

void CDisplayManageDlg::FollowManager()
{
    // The list is named to take the keyboard if the button that has it is greyed.
    platform::EnableKeepingKeyboard(*add_, manager_.CanAdd(), list_);
    platform::EnableKeepingKeyboard(*modify_, manager_.CanModify(), list_);
    platform::EnableKeepingKeyboard(*delete_, manager_.CanDelete(), list_);
}

void CDisplayManageDlg::SelectRow(int row)
{
    ListRowSelection::Select(*list_, row);
}

// Queued by mouse clicks on the list. A negative RowToReselect means there is no row to put back.
void CDisplayManageDlg::Reselect()
{
    // A click beside the rows keeps the current model selected.
    if (list_->GetSelectedItemCount() == 0 && manager_.RowToReselect() >= 0)
        SelectRow(manager_.RowToReselect());
}

void CDisplayManageDlg::OnTimer(wxTimerEvent&)
{
    const long row = ListRowSelection::Selected(*list_);
    // With no row selected nothing is passed on, so a click beside the rows does not reach the
    // manager as an empty selection.
    if (row >= 0) {
        manager_.FollowSelection(static_cast<int>(row));
        FollowManager();
    }
}

void CDisplayManageDlg::OnAdd(wxCommandEvent&)
{
    if (!manager_.CanAdd())
        return;
    CDisplayParaDlg dialog(this, "", manager_.LimitedRights(), styles_);
    if (dialog.ShowModal() != wxID_OK)
        return;
    manager_.Add(dialog.Record());
    // The new record is taken to be the manager's last: with three records before, Count() is now
    // 4 and the new row is 3. AddRow has to put it at the same place in the list.
    const int row = manager_.Count() - 1;
    list_->AddRow(manager_.Row(row));
    SelectRow(row);
    FollowManager();
}

void CDisplayManageDlg::OnModify(wxCommandEvent&)
{
    if (!manager_.CanModify())
        return;
    // The row kept here finds the record and the list line. Modify is given no row, so the manager
    // must still have this one selected when the dialog returns.
    const int row = manager_.Selected();
    CDisplayParaDlg dialog(this, manager_.Record(row), manager_.LimitedRights(), styles_);
    if (dialog.ShowModal() == wxID_OK && manager_.Modify(dialog.Record()))
        list_->SetRow(row, manager_.Row(row));
}

void CDisplayManageDlg::OnDelete(wxCommandEvent&)
{
    if (!manager_.CanDelete())
        return;
    // The list row goes first, while Selected() still names it; once Delete has run, the selection
    // may be a different one.
    list_->DeleteItem(manager_.Selected());
    manager_.Delete();
    // Rows below the deleted one have moved up, so the first column is read again from the
    // manager. After row 1 of 4 goes, the old rows 2 and 3 are rows 1 and 2.
    for (int i = 0; i < manager_.Count(); ++i)
        list_->SetCellText(i, 0, manager_.Row(i)[0]);
    FollowManager();
}

void CDisplayManageDlg::OnExit()
{
    switch (manager_.Leave()) {
    case DisplayManager::LeaveResult::kClose:
        break;
    case DisplayManager::LeaveResult::kWritten:
        platform::ShowMessageBox(this, texts::display::kRestartToApply, kCaption, wxOK | wxICON_INFORMATION);
        break;
    // The return skips the lines after the switch, so the dialog stays open with its timer running
    // and the user can add a model. The results that break go on to close it.
    case DisplayManager::LeaveResult::kNeedOneRecord:
        platform::ShowMessageBox(this, texts::display::kAddOneDisplay, kCaption, wxOK | wxICON_WARNING);
        return;
    case DisplayManager::LeaveResult::kWriteFailed:
        // The table stays for a look; the next leave closes without writing.
        platform::ShowMessageBox(this, texts::FileMessage(texts::kFileError, manager_.Path()), kCaption,
                                 wxOK | wxICON_ERROR);
        return;
    }
    timer_.Stop();
    EndModal(wxID_CANCEL);
}

} // namespace vyra::gui
