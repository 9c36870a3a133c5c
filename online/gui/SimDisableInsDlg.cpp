/*
 * Shows a read-only, two-column list of steps and instruction texts that SimPanel works out from
 * the given lines and program. The rows are computed once in the constructor, so the list does not
 * follow later changes to the program.
 */
#include "online/gui/SimDisableInsDlg.h"

#include "online/OnlineTexts.h"
#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxRowChoice.h"
#include "platform/wx/WxScrollBars.h"
#include "platform/wx/WxSelectionRenderer.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>

namespace online {

CSimDisableInsDlg::CSimDisableInsDlg(wxWindow* parent, const std::vector<std::uint16_t>& lines,
                                     const model::CUserPro& program)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(texts::kUnsupportedCaption))
{
    const auto rows = SimPanel::UnsupportedRows(lines, program);
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, platform::GbkToWx(texts::kInsListGroup));
    grid_ = new wxGrid(group->GetStaticBox(), kGridId, wxDefaultPosition, wxSize(300, 260));
    // The columns fill the grid up to its edge, or up to its scroll bar.
    platform::ScrollBarsBesideTheContent(*grid_);
    // The grid is created with its final row count, and the loop below fills those rows one for
    // one.
    grid_->CreateGrid(static_cast<int>(rows.size()), 2);
    grid_->SetRowLabelSize(0);
    grid_->EnableEditing(false);
    grid_->DisableDragRowSize();
    grid_->DisableDragColSize();
    grid_->SetSelectionMode(wxGrid::wxGridSelectRows);
    platform::ChooseWholeRows(*grid_, platform::RowChoice::kOneRow, platform::CursorFrame::kShown);
    platform::UseSelectionRenderer(*grid_);
    platform::TabLeavesGrid(*grid_);
    grid_->SetColLabelValue(0, platform::GbkToWx(texts::kColStep));
    grid_->SetColLabelValue(1, platform::GbkToWx(texts::kColInsDevice));
    grid_->SetColSize(0, 60);
    grid_->SetColSize(1, 220);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        grid_->SetCellValue(static_cast<int>(r), 0, platform::GbkToWx(rows[r].step));
        grid_->SetCellValue(static_cast<int>(r), 1, platform::GbkToWx(rows[r].text));
    }
    // The last column takes the width the step column leaves.
    grid_->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        // Skip lets the grid handle its own resize as well.
        event.Skip();
        // The text column gets what remains of the client width: 290 with a step column of 60
        // gives 230. The floor of 10 keeps the width positive when the grid is very narrow.
        grid_->SetColSize(1, std::max(grid_->GetClientSize().GetWidth() - grid_->GetColSize(0), 10));
    });
    group->Add(grid_, 1, wxEXPAND | wxALL, 4);
    top->Add(group, 1, wxEXPAND | wxALL, 8);
    // wxDialog itself closes on a button with wxID_CANCEL, and Escape acts as that button, so no
    // handler is bound.
    top->Add(new wxButton(this, wxID_CANCEL, platform::GbkToWx(texts::kClose)), 0, wxALIGN_CENTER | wxBOTTOM,
             8);
    SetSizerAndFit(top);
    CentreOnParent();
    // The list takes the keyboard, so the arrow keys work from the start.
    grid_->SetFocus();
    grid_->GoToCell(0, 0);
}

} // namespace online
