#include "tools/gui/FuncLadderDlg.h"

#include "tools/ToolTexts.h"

#include "model/LadixDoc.h"
#include "platform/PathText.h"
#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxRowChoice.h"
#include "platform/wx/WxScrollBars.h"
#include "platform/wx/WxSelectionRenderer.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <cerrno>
#include <cstring>

namespace tools::gui {

namespace {

constexpr int kChoiceTimerMs = 100;
constexpr int kRowPadding = 4;

} // namespace

CFuncLadderDlg::CFuncLadderDlg(wxWindow* parent, model::CLadixDoc& doc, const std::string& cataloguePath)
    : wxDialog(parent, 361, platform::GbkToWx(texts::kListTitle)), doc_(doc), timer_(this)
{
    if (catalogue_.ReadFile(cataloguePath, doc.GetInsSys().GetPlcType()) ==
        FuncLadderCatalogue::ReadResult::kCannotOpen) {
        const std::string reason = std::strerror(errno);
        platform::ShowMessageBox(parent, platform::PathToGbk(cataloguePath) + ": " + reason, "Ladix",
                                 wxOK | wxICON_EXCLAMATION);
    }

    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, platform::GbkToWx(texts::kListGroup));
    grid_ = new wxGrid(group->GetStaticBox(), kGridId, wxDefaultPosition, wxSize(260, 260));
    // The columns fill the grid up to its edge, or up to its scroll bar.
    platform::ScrollBarsBesideTheContent(*grid_);
    grid_->CreateGrid(catalogue_.RowCount() - 1, 1);
    grid_->SetRowLabelSize(0);
    grid_->EnableEditing(false);
    grid_->SetSelectionMode(wxGrid::wxGridSelectRows);
    platform::ChooseWholeRows(*grid_, platform::RowChoice::kSeveralRows, platform::CursorFrame::kShown);
    platform::UseSelectionRenderer(*grid_);
    platform::TabLeavesGrid(*grid_);
    grid_->SetColLabelValue(0, platform::GbkToWx(texts::kListHeader));
    grid_->SetDefaultRowSize(GetCharHeight() + kRowPadding);
    for (int row = 1; row < catalogue_.RowCount(); ++row)
        grid_->SetCellValue(row - 1, 0, platform::GbkToWx(catalogue_.RowText(row)));
    grid_->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        grid_->SetColSize(0, grid_->GetClientSize().GetWidth());
        event.Skip();
    });
    group->Add(grid_, 1, wxEXPAND | wxALL, 6);

    take_ = new wxButton(this, kTakeId, platform::GbkToWx(texts::kAddToSettings));
    take_->SetDefault();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(take_, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, platform::GbkToWx(texts::kClose)));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(group, 1, wxEXPAND | wxALL, 8);
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(sizer);

    if (catalogue_.CanTake())
        grid_->SelectRow(0);
    take_->Enable(catalogue_.CanTake());
    Bind(wxEVT_BUTTON, &CFuncLadderDlg::OnTake, this, kTakeId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Hide(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Hide(); });
    // "添加到工程设定" is the default button, also while the keyboard is in
    // the list after a click on a block: Enter takes the chosen row, where
    // the grid would move its cursor to the next row and lose the choice.
    grid_->Bind(wxEVT_KEY_DOWN, &CFuncLadderDlg::OnGridKey, this);
    Bind(wxEVT_TIMER, &CFuncLadderDlg::OnChoiceTimer, this);
    timer_.Start(kChoiceTimerMs);
    take_->SetFocus();
}

void CFuncLadderDlg::TakeGridChoice()
{
    // The first selected row; none selected is the header row.
    int row = 0;
    const wxArrayInt rows = grid_->GetSelectedRows();
    if (!rows.IsEmpty()) {
        row = rows[0] + 1;
        for (const int r : rows)
            row = std::min(row, r + 1);
    }
    if (catalogue_.Choose(row))
        take_->Enable(catalogue_.CanTake());
}

void CFuncLadderDlg::OnChoiceTimer(wxTimerEvent&)
{
    TakeGridChoice();
}

void CFuncLadderDlg::OnGridKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers()) {
        event.Skip();
        return;
    }
    // A row clicked just before the Enter is the choice, even before the
    // timer has seen it.
    TakeGridChoice();
    if (!take_->IsEnabled())
        return;
    wxCommandEvent press(wxEVT_BUTTON, kTakeId);
    press.SetEventObject(take_);
    take_->ProcessWindowEvent(press);
}

void CFuncLadderDlg::OnTake(wxCommandEvent&)
{
    if (!catalogue_.CanTake())
        return;
    const FuncLadderCatalogue::Block block = catalogue_.SelectedBlock();
    Hide();
    doc_.OpenFuncLadderSet(block.name, block.libraryFile);
}

} // namespace tools::gui
