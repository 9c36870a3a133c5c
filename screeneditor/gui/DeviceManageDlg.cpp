/*
 * Shows the device records in a list and changes them through the buttons beside it. The manager
 * holds the records, the current row and the rules for what may be done. The list repeats the
 * records in the same order, so an add or a delete must change both or their row numbers part.
 * Selecting a list row makes it the manager's current row, on which modify and delete then work.
 * Leaving asks the manager, whose answer closes the dialog or keeps it open.
 */
#include "screeneditor/gui/DeviceManageDlg.h"

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/CommandRegistry.h"
#include "screeneditor/DeviceTexts.h"
#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/CSortListCtrl.h"
#include "screeneditor/gui/DeviceParaDlg.h"
#include "screeneditor/gui/ListRowSelection.h"
#include "screeneditor/gui/MainFrame.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/statbox.h>

namespace vyra::gui {

namespace {

namespace t = texts::devices;

} // namespace

void DeviceManagerCommands::Register(CommandRegistry& registry, CMainFrame& frame)
{
    // The command holds a reference to the frame, so the frame must live as long as the command
    // can run. The document is fetched at each run, not at registration.
    registry.Add(cmd::kDeviceManager, [&frame](CommandCall&) {
        CDeviceManageDlg dialog(&frame, frame.Doc());
        dialog.ShowModal();
    });
}

CDeviceManageDlg::CDeviceManageDlg(wxWindow* parent, CVyraDoc& doc)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(t::kDeviceManageTitle)),
      manager_(doc.LibraryPath("device.lib")), timer_(this)
{
    SetFont(GetFont().Smaller());
    SetClientSize(320, 205);
    new wxStaticBox(this, wxID_ANY, platform::GbkToWx(t::kDeviceListGroup), wxPoint(10, 10),
                    wxSize(182, 183));
    list_ = new CSortListCtrl(this, wxLC_SINGLE_SEL);
    list_->SetSize(20, 30, 160, 150);
    list_->FirstKeyChoosesFramedRow();
    list_->SetColumns(t::kDeviceListColumns);
    add_ = new wxButton(this, kAddId, platform::GbkToWx(t::kAddDevice), wxPoint(205, 30), wxSize(100, 25));
    modify_ =
        new wxButton(this, kModifyId, platform::GbkToWx(t::kModifyDevice), wxPoint(205, 70), wxSize(100, 25));
    delete_ = new wxButton(this, kDeleteId, platform::GbkToWx(t::kDeleteDevice), wxPoint(205, 110),
                           wxSize(100, 25));
    new wxButton(this, wxID_CANCEL, platform::GbkToWx(t::kLeaveManager), wxPoint(205, 150), wxSize(100, 25));

    // A failed load is reported but does not end the construction: the list is filled with
    // whatever records the manager holds.
    if (manager_.Load() != DeviceManager::LoadResult::kOk)
        platform::ShowMessageBox(parent, texts::FileMessage(texts::kFileError, manager_.Path()), "Vyra",
                                 wxOK | wxICON_ERROR);
    for (int row = 0; row < manager_.Count(); ++row)
        list_->AddRow(DeviceManager::RowTexts(manager_.Record(row), row));
    ShowButtons();

    Bind(wxEVT_BUTTON, &CDeviceManageDlg::OnAdd, this, kAddId);
    Bind(wxEVT_BUTTON, &CDeviceManageDlg::OnModify, this, kModifyId);
    Bind(wxEVT_BUTTON, &CDeviceManageDlg::OnDelete, this, kDeleteId);
    // wx turns Escape and the window's close box into this button's event, so those ways out pass
    // through OnLeave too.
    Bind(wxEVT_BUTTON, &CDeviceManageDlg::OnLeave, this, wxID_CANCEL);
    ListRowSelection::Track(
        *this, *list_, timer_, [this] { KeepSelection(); }, [this] { FollowSelection(); });
    platform::KeyboardStartsOnFirstControl(*this);
    CentreOnScreen();
}

void CDeviceManageDlg::FollowSelection()
{
    const long selected = ListRowSelection::Selected(*list_);
    // An index outside the records leaves the manager's current row and the buttons as they are.
    if (selected >= 0 && selected < manager_.Count()) {
        manager_.Choose(static_cast<int>(selected));
        ShowButtons();
    }
}

// A click on an empty part of the list keeps the current row selected.
void CDeviceManageDlg::KeepSelection()
{
    if (list_->GetSelectedItemCount() == 0 && manager_.CanEdit())
        SelectRow(manager_.CurrentRow());
}

void CDeviceManageDlg::ShowButtons()
{
    platform::EnableKeepingKeyboard(*add_, manager_.CanAdd(), list_);
    platform::EnableKeepingKeyboard(*modify_, manager_.CanEdit(), list_);
    platform::EnableKeepingKeyboard(*delete_, manager_.CanEdit(), list_);
}

void CDeviceManageDlg::SelectRow(int row)
{
    ListRowSelection::Select(*list_, row);
}

void CDeviceManageDlg::OnAdd(wxCommandEvent&)
{
    if (!manager_.CanAdd())
        return;
    std::string record;
    {
        CDeviceParaDlg dialog(this, "");
        if (dialog.ShowModal() != wxID_OK)
            return;
        record = dialog.Record();
    }
    // The manager adds first because it gives the row number, which the list texts are made from.
    const int row = manager_.Add(record);
    list_->AddRow(DeviceManager::RowTexts(record, row));
    SelectRow(row);
    ShowButtons();
}

void CDeviceManageDlg::OnModify(wxCommandEvent&)
{
    if (!manager_.CanEdit())
        return;
    const int row = manager_.CurrentRow();
    std::string record;
    {
        CDeviceParaDlg dialog(this, manager_.Record(row));
        if (dialog.ShowModal() != wxID_OK)
            return;
        record = dialog.Record();
    }
    // Column 0 depends on the row's place, which a modify does not change, so only column 1 is
    // written, and only if the manager took the record.
    if (manager_.Modify(row, record))
        list_->SetCellText(row, 1, DeviceManager::RowTexts(record, row)[1]);
}

void CDeviceManageDlg::OnDelete(wxCommandEvent&)
{
    if (!manager_.CanEdit())
        return;
    // The row is read once, so manager and list drop the same one whatever Remove does to the
    // current row.
    const int row = manager_.CurrentRow();
    manager_.Remove(row);
    list_->DeleteItem(row);
    // The rows below the deleted one have moved up and need new texts in column 0: with row 1 of 4
    // deleted, the old rows 2 and 3 are now 1 and 2.
    for (int i = 0; i < manager_.Count(); ++i)
        list_->SetCellText(i, 0, DeviceManager::RowTexts(manager_.Record(i), i)[0]);
    ShowButtons();
}

void CDeviceManageDlg::OnLeave(wxCommandEvent&)
{
    switch (manager_.Leave()) {
    case DeviceManager::LeaveResult::kNeedOneDevice:
        platform::ShowMessageBox(this, t::kNeedOneDevice, "Vyra", wxOK | wxICON_EXCLAMATION);
        return;
    case DeviceManager::LeaveResult::kCannotWrite:
        // The table stays for a look; the next leave closes without writing.
        platform::ShowMessageBox(this, texts::FileMessage(texts::kFileError, manager_.Path()), "Vyra",
                                 wxOK | wxICON_ERROR);
        return;
    // A written file is the one case that ends with wxID_OK; a plain close ends with wxID_CANCEL.
    case DeviceManager::LeaveResult::kWritten:
        platform::ShowMessageBox(this, t::kRestartToApply, "Vyra", wxOK | wxICON_INFORMATION);
        timer_.Stop();
        EndModal(wxID_OK);
        return;
    case DeviceManager::LeaveResult::kClose:
        break;
    }
    // The timer is stopped before the modal loop ends, so it does not go on ticking for a closed
    // dialog.
    timer_.Stop();
    EndModal(wxID_CANCEL);
}

} // namespace vyra::gui
