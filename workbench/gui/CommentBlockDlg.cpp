/*
 * Puts a one-column grid, a start field and two buttons in front of a CommentBlockChooser, which
 * holds the state and does the work. The grid's table asks the chooser for its rows and texts, and
 * a move of the grid's cursor is passed on to SelectRow. Add and Remove hand it the start field's
 * text, and UpdateControls sets the buttons and the field from what GetControls reports.
 */
#include "workbench/gui/CommentBlockDlg.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxRowChoice.h"
#include "platform/wx/WxText.h"
#include "workbench/DocumentToolTexts.h"
#include "workbench/gui/TextGridTable.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace workbench::gui {

CCommentBlockDlg::CCommentBlockDlg(wxWindow* parent, model::CLadixDoc& doc, WorkbenchHost& host)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(texts::kBlocksTitle)), chooser_(doc, host)
{
    // Must come before the grid gets its table, which takes the row count from the chooser.
    chooser_.Load();

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, platform::GbkToWx(texts::kBlocksGroup));
    grid_ = new wxGrid(box->GetStaticBox(), kGridId, wxDefaultPosition, wxSize(260, 240));
    // The callbacks read the chooser at each call, so no copy of the rows is kept here. The column
    // is ignored, as there is only one.
    TextGridTable::Source source;
    source.rowCount = [this] { return chooser_.RowCount(); };
    source.text = [this](int row, int) { return chooser_.CellText(row); };
    table_ = new TextGridTable(1, std::move(source), false);
    // With true the grid owns the table and deletes it; table_ is a plain pointer that must not be
    // deleted.
    grid_->SetTable(table_, true, wxGrid::wxGridSelectRows);
    grid_->SetRowLabelSize(0);
    grid_->SetColSize(0, 240);
    grid_->DisableDragGridSize();
    grid_->SetGridLineColour(*wxBLACK);
    grid_->EnableEditing(false);
    platform::TabLeavesGrid(*grid_);
    // The table chosen is the row of the grid's cursor: one row at a time,
    // so that the row lit is the table the buttons act on.
    platform::ChooseWholeRows(*grid_, platform::RowChoice::kOneRow, platform::CursorFrame::kShown);
    grid_->Enable(!chooser_.Tables().empty());
    box->Add(grid_, 1, wxEXPAND | wxALL, 6);

    auto* start = new wxBoxSizer(wxHORIZONTAL);
    startLabel_ = new wxStaticText(this, kStartLabelId, wxString());
    startEdit_ = new wxTextCtrl(this, kStartEditId, wxString(), wxDefaultPosition, wxSize(80, -1));
    start->Add(startLabel_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    start->Add(startEdit_, 0, wxALIGN_CENTER_VERTICAL);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    add_ = new wxButton(this, kAddId, platform::GbkToWx(texts::kBlocksAdd));
    remove_ = new wxButton(this, kRemoveId, platform::GbkToWx(texts::kBlocksRemove));
    buttons->Add(add_, 0, wxRIGHT, 6);
    buttons->Add(remove_, 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, platform::GbkToWx(texts::kClose)));

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(box, 1, wxEXPAND | wxALL, 10);
    sizer->Add(start, 0, wxLEFT | wxRIGHT, 10);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(sizer);
    CentreOnParent();

    // The handlers below store copies of this lambda; it captures only this, so it stays valid
    // after the constructor returns.
    const auto run = [this](bool addTable) {
        const std::string text = platform::WxToGbk(startEdit_->GetValue());
        const auto outcome = addTable ? chooser_.Add(text) : chooser_.Remove(text);
        // A start that the chooser turns down is focused and selected whole, so that typing
        // replaces it. After other outcomes the controls stay as they are.
        if (outcome == CommentBlockChooser::Outcome::kBadStart) {
            startEdit_->SetFocus();
            startEdit_->SelectAll();
        }
    };
    Bind(
        wxEVT_BUTTON, [run](wxCommandEvent&) { run(true); }, kAddId);
    Bind(
        wxEVT_BUTTON, [run](wxCommandEvent&) { run(false); }, kRemoveId);
    grid_->Bind(wxEVT_GRID_SELECT_CELL, &CCommentBlockDlg::OnSelectCell, this);

    // Lights the first row if the chooser has a selection after loading.
    if (chooser_.Selected() >= 0)
        grid_->SelectRow(0);
    // Sets the first state by hand; later calls come from OnSelectCell.
    UpdateControls();
    add_->SetFocus();
}

void CCommentBlockDlg::OnSelectCell(wxGridEvent& event)
{
    // Lets the event go on to its other handlers.
    event.Skip();
    const int before = chooser_.Selected();
    // SelectRow gets the grid's zero-based row plus one, so the top row is passed as 1, whereas
    // CellText above gets the row unshifted.
    chooser_.SelectRow(event.GetRow() + 1);
    // Refreshing rewrites the start field, so it is skipped while the selection stays the same; a
    // start already typed would otherwise be lost.
    if (chooser_.Selected() != before)
        UpdateControls();
}

void CCommentBlockDlg::UpdateControls()
{
    const CommentBlockChooser::Controls controls = chooser_.GetControls();
    add_->Enable(controls.buttonsEnabled);
    remove_->Enable(controls.buttonsEnabled);
    startLabel_->Show(controls.startShown);
    startEdit_->Show(controls.startShown);
    startLabel_->SetLabel(platform::GbkToWx(controls.startLabel));
    startEdit_->Enable(controls.startEditable);
    // ChangeValue, unlike SetValue, sends no text event.
    startEdit_->ChangeValue(platform::GbkToWx(controls.startText));
    // The label may have changed its width and the start row may have appeared or gone, so the
    // sizers have to place everything anew.
    Layout();
}

} // namespace workbench::gui
