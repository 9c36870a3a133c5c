/*
 * Puts a window over one ElementToolbox, which holds the kind, the rows, the current style and the
 * description. A handler passes the user's action to the toolbox, shows a file error through
 * Report and then calls Sync, which sets the controls from the toolbox's state. shown_ and
 * shownKind_ record what the list control already displays, so that SyncList rewrites just the
 * rows that differ. The menu command at the end runs the dialog modally and refreshes the canvas
 * afterwards.
 */
#include "screeneditor/gui/ElementToolboxDlg.h"

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/CommandRegistry.h"
#include "screeneditor/StyleTexts.h"
#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/MainFrame.h"
#include "screeneditor/gui/SetStyleDlg.h"
#include "screeneditor/gui/StyleListCtrl.h"
#include "screeneditor/gui/StylePreviewCtrl.h"
#include "screeneditor/gui/VyraView.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace vyra::gui {

CElementToolboxDlg::CElementToolboxDlg(wxWindow* parent, const std::string& folder)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(texts::kToolboxTitle)), toolbox_(folder)
{
    // The original's controls sit at fixed pixel places in a small font; the
    // same places need the toolkit's smaller one.
    SetFont(GetFont().Smaller());
    SetClientSize(385, 400);
    new wxStaticBox(this, wxID_ANY, platform::GbkToWx(texts::kStyleListGroup), wxPoint(10, 10),
                    wxSize(205, 375));
    list_ = new CStyleListCtrl(this, kListId, wxPoint(20, 30), wxSize(185, 340));
    new wxStaticBox(this, wxID_ANY, platform::GbkToWx(texts::kStyleKindGroup), wxPoint(225, 10),
                    wxSize(150, 75));
    // These three arrays run in step with kKindIds, and the index is also the kind number given to
    // SwitchKind, so a reordering has to touch all of them. Only the first button carries
    // wxRB_GROUP, which joins the following ones to its group.
    const char* kindTexts[] = {texts::kLampKind, texts::kKeyKind, texts::kUserKind};
    const wxPoint kindPlaces[] = {{235, 25}, {300, 25}, {235, 50}};
    const wxSize kindSizes[] = {{62, 25}, {74, 25}, {62, 25}};
    for (std::size_t k = 0; k < kinds_.size(); ++k) {
        kinds_[k] = new wxRadioButton(this, kKindIds[k], platform::GbkToWx(kindTexts[k]), kindPlaces[k],
                                      kindSizes[k], k == 0 ? wxRB_GROUP : 0);
        const int kind = static_cast<int>(k);
        kinds_[k]->Bind(wxEVT_RADIOBUTTON, [this, kind](wxCommandEvent&) { OnKind(kind); });
    }
    new wxStaticBox(this, wxID_ANY, platform::GbkToWx(texts::kStyleDescriptionGroup), wxPoint(225, 95),
                    wxSize(150, 50));
    // GTK's entry needs more height than the original's 18 pixels.
    description_ = new wxTextCtrl(this, kDescriptionId, wxEmptyString, wxPoint(235, 115), wxSize(130, -1));
    new wxStaticBox(this, wxID_ANY, platform::GbkToWx(texts::kStylePreviewGroup), wxPoint(225, 155),
                    wxSize(150, 150));
    pane_ = new CStylePreviewCtrl(this, toolbox_.Preview());
    add_ = new wxButton(this, kAddId, platform::GbkToWx(texts::kAddStyle), wxPoint(225, 320), wxSize(65, 25));
    delete_ = new wxButton(this, kDeleteId, platform::GbkToWx(texts::kDeleteStyle), wxPoint(310, 320),
                           wxSize(65, 25));
    change_ = new wxButton(this, kChangeId, platform::GbkToWx(texts::kChangeStyle), wxPoint(225, 360),
                           wxSize(65, 25));
    new wxButton(this, wxID_CANCEL, platform::GbkToWx(texts::kLeave), wxPoint(310, 360), wxSize(65, 25));

    list_->Bind(wxEVT_LIST_ITEM_SELECTED, &CElementToolboxDlg::OnSelected, this);
    // A click on the list's empty part takes the selection away; the
    // current style stays selected.
    list_->Bind(wxEVT_LIST_ITEM_DESELECTED,
                [this](wxListEvent&) { CallAfter([this] { KeepRowSelected(); }); });
    description_->Bind(wxEVT_TEXT, &CElementToolboxDlg::OnDescription, this);
    // Button events travel up from the button to the dialog, so these are bound here and told
    // apart by identifier. wxDialog turns Escape and the title bar's close into a wxID_CANCEL
    // click, so these ways out also pass through OnLeave.
    Bind(wxEVT_BUTTON, &CElementToolboxDlg::OnAdd, this, kAddId);
    Bind(wxEVT_BUTTON, &CElementToolboxDlg::OnChange, this, kChangeId);
    Bind(wxEVT_BUTTON, &CElementToolboxDlg::OnDelete, this, kDeleteId);
    Bind(wxEVT_BUTTON, &CElementToolboxDlg::OnLeave, this, wxID_CANCEL);

    // Needs all controls in place: Sync writes to every one of them and shows whatever Open left
    // in the toolbox, even after a file error.
    Report(toolbox_.Open());
    Sync();
    platform::KeyboardStartsOnFirstControl(*this);
    CentreOnScreen();
}

// Results other than kFileError pass silently. The text comes from the toolbox's latest failure,
// so call this before the next toolbox step.
void CElementToolboxDlg::Report(ElementToolbox::Result result)
{
    if (result == ElementToolbox::Result::kFileError)
        platform::ShowMessageBox(this, StyleLibrary::Message(toolbox_.Failure()), "Vyra",
                                 wxOK | wxICON_ERROR);
}

void CElementToolboxDlg::SyncList()
{
    const auto& rows = toolbox_.Rows();
    const bool sameKind = shownKind_ == toolbox_.Kind();
    // Another kind or a shorter row set empties the list, and the append step below then refills
    // it. Otherwise rows are patched in place: with 5 rows shown and 6 in the toolbox, row 2 being
    // different, only row 2 is rewritten and row 5 added.
    if (!sameKind || rows.size() < shown_.size()) {
        list_->Freeze();
        list_->DeleteAllItems();
        shown_.clear();
        list_->Thaw();
        shownKind_ = toolbox_.Kind();
    }
    // shown_ is never longer than rows here, because the shorter case was cleared above, so
    // rows[i] exists.
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        if (shown_[i] != rows[i])
            list_->PutStyle(static_cast<long>(i), rows[i]);
    }
    if (rows.size() > shown_.size()) {
        list_->Freeze();
        for (std::size_t i = shown_.size(); i < rows.size(); ++i)
            list_->AddStyle(rows[i]);
        list_->Thaw();
    }
    // Recorded before the selection is touched, since selecting a row can raise an event that
    // leads back here.
    shown_ = rows;
    const long current = toolbox_.CurrentRow();
    if (current < 0)
        list_->DeselectAll();
    else if (list_->SelectedRow() != current)
        list_->SelectRow(current);
}

void CElementToolboxDlg::Sync()
{
    SyncList();
    // Setting one button of the group clears the others.
    KindButton(toolbox_.Kind())->SetValue(true);
    platform::EnableKeepingKeyboard(*add_, toolbox_.AddEnabled(), list_);
    platform::EnableKeepingKeyboard(*delete_, toolbox_.StyleEnabled(), list_);
    platform::EnableKeepingKeyboard(*change_, toolbox_.StyleEnabled(), list_);
    // Without a current style a description would be kept nowhere.
    platform::EnableKeepingKeyboard(*description_, toolbox_.StyleEnabled(), list_);
    const wxString text = platform::GbkToWx(toolbox_.Description());
    // ChangeValue sends no text event, so filling the field does not count as typing. Equal text
    // is left alone, which keeps the user's insertion point.
    if (description_->GetValue() != text)
        description_->ChangeValue(text);
    pane_->Refresh(false);
}

// Runs after the deselection event has finished. A click on another row has selected that row by
// then, so the call acts only when no row is left selected.
void CElementToolboxDlg::KeepRowSelected()
{
    const long current = toolbox_.CurrentRow();
    if (current >= 0 && current < list_->GetItemCount() && list_->SelectedRow() < 0)
        list_->SelectRow(current);
}

void CElementToolboxDlg::OnSelected(wxListEvent& event)
{
    const long row = event.GetIndex();
    if (row < 0 || static_cast<std::size_t>(row) >= toolbox_.Rows().size())
        return;
    const ElementToolbox::Result result = toolbox_.SelectRow(static_cast<int>(row));
    // Stops here when the toolbox already had this row, as when SyncList itself selected it. Going
    // on would call Sync from within Sync.
    if (result == ElementToolbox::Result::kUnchanged)
        return;
    Report(result);
    Sync();
}

void CElementToolboxDlg::OnKind(int kind)
{
    Report(toolbox_.SwitchKind(kind));
    Sync();
}

void CElementToolboxDlg::OnDescription(wxCommandEvent&)
{
    // The text makes a round trip through GBK and the toolbox, and the field is rewritten if the
    // kept text differs. With the insertion point at 12 and 10 characters kept, it moves to 10.
    // Only the list is synchronised, as the field is already right.
    const wxString typed = description_->GetValue();
    const std::string kept = toolbox_.EditDescription(platform::WxToGbk(typed));
    const wxString shown = platform::GbkToWx(kept);
    if (shown != typed) {
        const long at = description_->GetInsertionPoint();
        description_->ChangeValue(shown);
        description_->SetInsertionPoint(std::min<long>(at, description_->GetLastPosition()));
    }
    SyncList();
}

void CElementToolboxDlg::OnAdd(wxCommandEvent&)
{
    if (!toolbox_.AddEnabled())
        return;
    CSetStyleDlg dialog(this, std::string());
    dialog.ShowModal();
    // The modal result is not examined: the exchange string goes to the toolbox however the dialog
    // was closed.
    Report(toolbox_.Add(dialog.Exchange()));
    Sync();
}

void CElementToolboxDlg::OnChange(wxCommandEvent&)
{
    if (!toolbox_.StyleEnabled())
        return;
    CSetStyleDlg dialog(this, toolbox_.CurrentEntry());
    dialog.ShowModal();
    Report(toolbox_.Change(dialog.Exchange()));
    Sync();
}

void CElementToolboxDlg::OnDelete(wxCommandEvent&)
{
    if (!toolbox_.StyleEnabled())
        return;
    if (platform::ShowMessageBox(this, texts::kDeleteStyleAsk, "Vyra", wxYES_NO | wxICON_WARNING) != wxYES)
        return;
    Report(toolbox_.Delete());
    Sync();
}

void CElementToolboxDlg::OnLeave(wxCommandEvent&)
{
    // The dialog ends whatever Leave returns; a file error is shown first but does not keep the
    // user here.
    Report(toolbox_.Leave());
    EndModal(wxID_CANCEL);
}

void ElementToolboxCommands::Register(CommandRegistry& registry, CMainFrame& frame)
{
    registry.Add(cmd::kElementToolbox, [&frame](CommandCall&) {
        CElementToolboxDlg dialog(&frame, frame.Doc().Folder());
        dialog.ShowModal();
        CanvasEditor& editor = frame.View().Editor();
        if (!editor.Ready())
            return;
        if (dialog.LibraryChanged()) {
            // The loaded bitmaps are dropped first, so that loading the screen's bitmaps reads the
            // changed libraries. MarkCanvas below runs even when no library changed.
            frame.Doc().Bitmaps().RemoveAll();
            frame.Doc().LoadScreenBitmaps();
        }
        editor.MarkCanvas();
    });
}

} // namespace vyra::gui
