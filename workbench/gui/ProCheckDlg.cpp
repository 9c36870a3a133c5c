/*
 * Lets the user tick program checks, runs them and lists the findings in a grid. The
 * ProgramCheckList member does the checking and holds the results, while the table reads row count
 * and texts from it through callbacks. Execute therefore has a fixed order: copy the boxes into
 * the list's switches, run the list, then refresh the table. A double-click passes the row back to
 * the list.
 */
#include "workbench/gui/ProCheckDlg.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxRowChoice.h"
#include "platform/wx/WxText.h"
#include "workbench/DocumentToolTexts.h"
#include "workbench/gui/TextGridTable.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace workbench::gui {

namespace {
// Widths in pixels. The 10 of the last column is provisional: the constructor replaces it with
// what the other two leave free.
constexpr int kColumnWidths[ProgramCheckList::kColumns] = {65, 65, 10};
} // namespace

CProCheckDlg::CProCheckDlg(wxWindow* parent, model::CLadixDoc& doc, WorkbenchHost& host,
                           model::LadixDocUi& views)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(texts::kCheckTitle)), list_(doc, host, views)
{
    auto* checksBox = new wxStaticBoxSizer(wxVERTICAL, this, platform::GbkToWx(texts::kCheckGroupChecks));
    // Execute reads the boxes by index, so this order must match its assignments: entry 0 is
    // double use, entry 4 the pairs. The identifiers are not in numeric order and play no part
    // there.
    const std::pair<int, const char*> checks[] = {{kDoubleUseId, texts::kCheckDoubleUse},
                                                  {kLadderId, texts::kCheckLadder},
                                                  {kExclusionId, texts::kCheckExclusion},
                                                  {kNestingId, texts::kCheckNesting},
                                                  {kPairsId, texts::kCheckPairs}};
    for (std::size_t i = 0; i < checks_.size(); ++i) {
        checks_[i] =
            new wxCheckBox(checksBox->GetStaticBox(), checks[i].first, platform::GbkToWx(checks[i].second));
        checks_[i]->SetValue(true);
        checksBox->Add(checks_[i], 0, wxALL, 4);
    }
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    execute_ = new wxButton(this, wxID_OK, platform::GbkToWx(texts::kUsageExecute));
    execute_->SetDefault();
    buttons->Add(execute_, 0, wxBOTTOM, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, platform::GbkToWx(texts::kClose)));
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(checksBox, 1, wxEXPAND | wxRIGHT, 10);
    top->Add(buttons, 0);

    auto* results = new wxStaticBoxSizer(wxVERTICAL, this, platform::GbkToWx(texts::kCheckGroupResults));
    grid_ = new wxGrid(results->GetStaticBox(), kGridId, wxDefaultPosition, wxSize(360, 260));
    TextGridTable::Source source;
    source.rowCount = [this] { return list_.RowCount(); };
    source.text = [this](int row, int column) { return list_.CellText(row, column); };
    table_ = new TextGridTable(ProgramCheckList::kColumns, std::move(source), false);
    // With true the grid takes ownership and deletes the table. The member table_ only borrows it
    // for Refresh.
    grid_->SetTable(table_, true, wxGrid::wxGridSelectRows);
    grid_->SetRowLabelSize(0);
    grid_->EnableEditing(false);
    platform::TabLeavesGrid(*grid_);
    grid_->DisableDragGridSize();
    grid_->SetGridLineColour(*wxBLACK);
    // A long text is cut at its cell's edge instead of running on into an empty neighbour.
    grid_->SetDefaultCellOverflow(false);
    platform::ChooseWholeRows(*grid_, platform::RowChoice::kSeveralRows, platform::CursorFrame::kShown);
    for (int column = 0; column < ProgramCheckList::kColumns; ++column)
        grid_->SetColSize(column, kColumnWidths[column]);
    // 360 is the width the grid was created with: 360 - 65 - 65 - 4 leaves 226 for the last
    // column. Change both places together.
    grid_->SetColSize(2, 360 - kColumnWidths[0] - kColumnWidths[1] - 4);
    results->Add(grid_, 1, wxEXPAND | wxALL, 6);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(top, 0, wxEXPAND | wxALL, 10);
    sizer->Add(results, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);

    // The event is not skipped, so wxDialog's own handling of wxID_OK, which would close the
    // dialog, never runs and the results stay in view.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Execute(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Hide(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Hide(); });
    grid_->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &CProCheckDlg::OnDoubleClick, this);
}

void CProCheckDlg::Execute()
{
    // A reference, so the assignments below change the list's own switches before Run.
    model::check::CheckSwitches& switches = list_.Switches();
    switches.doubleUse = checks_[0]->GetValue();
    switches.ladder = checks_[1]->GetValue();
    switches.exclusion = checks_[2]->GetValue();
    switches.nesting = checks_[3]->GetValue();
    switches.pairs = checks_[4]->GetValue();
    // The results come into the grid: the keyboard waits there while the
    // button is greyed, so Escape still closes the dialog afterwards.
    platform::EnableKeepingKeyboard(*execute_, false, grid_);
    list_.Run();
    execute_->Enable(true);
    // The grid keeps its own row count, so it has to be told after Run that the number of results
    // may have changed.
    table_->Refresh();
}

void CProCheckDlg::OnDoubleClick(wxGridEvent& event)
{
    // The grid counts rows from 0 and the list from 1: a double-click on the top row gives 0 and
    // passes 1.
    list_.GoToError(event.GetRow() + 1);
}

} // namespace workbench::gui
