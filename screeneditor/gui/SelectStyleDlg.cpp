/*
 * Runs the modal choice of a style. A StyleSelection holds the rows, the current row and the
 * preview; the list is filled from it once, and the pane is built on its preview. Selecting a row
 * goes through OnSelected into the selection, and the pane is then repainted. OK copies the
 * selection's choice into chosen_, which the chooser made at the end of the file returns once the
 * modal loop is over.
 */
#include "screeneditor/gui/SelectStyleDlg.h"

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/StyleTexts.h"
#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/MainFrame.h"
#include "screeneditor/gui/StyleListCtrl.h"
#include "screeneditor/gui/StylePreviewCtrl.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/statbox.h>

namespace vyra::gui {

namespace {

class DialogStyleChooser : public StyleChooser {
public:
    explicit DialogStyleChooser(CMainFrame& frame) : frame_(frame) {}
    // The result of ShowModal isn't needed, because Chosen() stays empty unless OnOk ran. The name
    // is returned by value, as the dialog is gone when this returns.
    std::string ChooseStyle(StyleKind kind) override
    {
        CSelectStyleDlg dialog(&frame_, frame_.Doc().Folder(), kind);
        dialog.ShowModal();
        return dialog.Chosen();
    }

private:
    CMainFrame& frame_;
};

} // namespace

CSelectStyleDlg::CSelectStyleDlg(wxWindow* parent, const std::string& folder, StyleKind kind)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(StyleSelection::Title(kind))), selection_(folder, kind)
{
    // The original's controls sit at fixed pixel places in a small font; the
    // same places need the toolkit's smaller one.
    SetFont(GetFont().Smaller());
    SetClientSize(385, 235);
    new wxStaticBox(this, wxID_ANY, platform::GbkToWx(texts::kStyleListGroup), wxPoint(10, 10),
                    wxSize(205, 215));
    list_ = new CStyleListCtrl(this, kListId, wxPoint(20, 30), wxSize(185, 180));
    new wxStaticBox(this, wxID_ANY, platform::GbkToWx(texts::kStylePreviewGroup), wxPoint(225, 10),
                    wxSize(150, 150));
    pane_ = new CStylePreviewCtrl(this, selection_.Preview());
    auto* ok = new wxButton(this, wxID_OK, platform::GbkToWx(texts::kOk), wxPoint(225, 185), wxSize(65, 25));
    new wxButton(this, wxID_CANCEL, platform::GbkToWx(texts::kCancel), wxPoint(310, 185), wxSize(65, 25));
    ok->SetDefault();

    // A failed open is reported but doesn't stop the dialog; the list then gets whatever rows the
    // selection holds.
    if (selection_.Open() == StyleSelection::Result::kFileError)
        platform::ShowMessageBox(this, StyleLibrary::Message(selection_.Failure()), "Vyra",
                                 wxOK | wxICON_ERROR);
    list_->SetColumnWidth(2, selection_.DescriptionColumnWidth());
    list_->Freeze();
    for (const StyleRow& row : selection_.Rows())
        list_->AddStyle(row);
    list_->Thaw();

    // Bound after the fill, so that nothing the list sends while rows are added reaches
    // OnSelected.
    list_->Bind(wxEVT_LIST_ITEM_SELECTED, &CSelectStyleDlg::OnSelected, this);
    // A click on the list's empty part takes the selection away; the
    // current style stays selected.
    list_->Bind(wxEVT_LIST_ITEM_DESELECTED,
                [this](wxListEvent&) { CallAfter([this] { KeepRowSelected(); }); });
    Bind(wxEVT_BUTTON, &CSelectStyleDlg::OnOk, this, wxID_OK);
    platform::EnterPressesDefault(*this);
    platform::KeyboardStartsOnFirstControl(*this);
    CentreOnScreen();
}

// Runs through CallAfter because moving from one row to another also deselects the old one. By the
// time this runs the new row is selected and nothing is done; after a click on the empty part
// SelectedRow() is -1 and the current row, say 3, is selected again. OnSelected ignores the event
// that follows, since 3 is still the current row.
void CSelectStyleDlg::KeepRowSelected()
{
    const long current = selection_.CurrentRow();
    if (current >= 0 && list_->SelectedRow() < 0)
        list_->SelectRow(current);
}

void CSelectStyleDlg::OnSelected(wxListEvent& event)
{
    const long row = event.GetIndex();
    if (row < 0 || static_cast<std::size_t>(row) >= selection_.Rows().size() ||
        row == selection_.CurrentRow())
        return;
    // After a failure the pane is still repainted, so it shows the preview as the selection left
    // it.
    if (selection_.SelectRow(static_cast<int>(row)) == StyleSelection::Result::kFileError)
        platform::ShowMessageBox(this, StyleLibrary::Message(selection_.Failure()), "Vyra",
                                 wxOK | wxICON_ERROR);
    pane_->Refresh(false);
}

void CSelectStyleDlg::OnOk(wxCommandEvent&)
{
    chosen_ = selection_.Chosen();
    EndModal(wxID_OK);
}

std::unique_ptr<StyleChooser> MakeDialogStyleChooser(CMainFrame& frame)
{
    return std::make_unique<DialogStyleChooser>(frame);
}

} // namespace vyra::gui
