#include "workbench/gui/ResUsedListDlg.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxRowChoice.h"
#include "platform/wx/WxScrollBars.h"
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

namespace {
constexpr int kColumnWidths[DeviceUsageList::kColumns] = {45, 64, 64, 45, 10};
// The list's font, standing in for "宋体", 12 pixels high, in which the
// longest device of the narrow first column ("SM200") fits. Debian's Song
// face (AR PL SungtiL GB) draws Latin letters and digits as hairline serifs,
// faint at this height ("M3" reads like "M8"); WenQuanYi Zen Hei draws them,
// and the Chinese texts, in plain strokes of full weight.
constexpr const char* kGridFace = "WenQuanYi Zen Hei";
constexpr int kGridFontHeight = 12;
} // namespace

CResUsedListDlg::CResUsedListDlg(wxWindow* parent, model::CLadixDoc& doc, WorkbenchHost& host)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(texts::kUsageTitle), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      list_(doc, host)
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticText(this, wxID_ANY, platform::GbkToWx(texts::kUsageFindLabel)), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    deviceEdit_ = new wxTextCtrl(this, kDeviceEditId, wxString(), wxDefaultPosition, wxSize(100, -1),
                                 wxTE_PROCESS_ENTER);
    top->Add(deviceEdit_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    auto* execute = new wxButton(this, wxID_OK, platform::GbkToWx(texts::kUsageExecute));
    execute->SetDefault();
    top->Add(execute, 0, wxRIGHT, 6);
    top->Add(new wxButton(this, wxID_CANCEL, platform::GbkToWx(texts::kClose)));

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, platform::GbkToWx(texts::kUsageTitle));
    grid_ = new wxGrid(box->GetStaticBox(), kGridId, wxDefaultPosition, wxSize(420, 380));
    // The columns fill the grid up to its edge, or up to its scroll bar.
    platform::ScrollBarsBesideTheContent(*grid_);
    TextGridTable::Source source;
    source.rowCount = [this] { return list_.RowCount(); };
    source.text = [this](int row, int column) { return list_.CellText(row, column); };
    table_ = new TextGridTable(DeviceUsageList::kColumns, std::move(source), true);
    grid_->SetTable(table_, true, wxGrid::wxGridSelectRows);
    grid_->SetRowLabelSize(0);
    const wxFont font(wxFontInfo(wxSize(0, kGridFontHeight)).FaceName(kGridFace));
    grid_->SetDefaultCellFont(font);
    grid_->SetLabelFont(font);
    grid_->EnableEditing(false);
    platform::TabLeavesGrid(*grid_);
    grid_->DisableDragGridSize();
    grid_->DisableDragColSize();
    grid_->DisableDragRowSize();
    grid_->SetGridLineColour(*wxBLACK);
    grid_->SetDefaultRowSize(GetCharHeight() + 4, true);
    for (int column = 0; column < DeviceUsageList::kColumns; ++column)
        grid_->SetColSize(column, kColumnWidths[column]);
    box->Add(grid_, 1, wxEXPAND | wxALL, 6);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(top, 0, wxALL, 10);
    sizer->Add(box, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
    WidenLastColumn();

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Execute(); }, wxID_OK);
    deviceEdit_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Execute(); });
    // Closing only hides: the document keeps the dialog until it replaces it.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Hide(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Hide(); });
    grid_->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        WidenLastColumn();
    });
    // One device at a time, its row the only mark.
    platform::ChooseWholeRows(*grid_, platform::RowChoice::kOneRow, platform::CursorFrame::kNone);
    // Enter in the list runs 执行, as from the device field, rather than
    // moving the list's row down.
    platform::EnterPressesDefault(*this);
    deviceEdit_->SetFocus();
}

void CResUsedListDlg::WidenLastColumn()
{
    int used = 0;
    for (int column = 0; column + 1 < DeviceUsageList::kColumns; ++column)
        used += kColumnWidths[column];
    grid_->SetColSize(DeviceUsageList::kColumns - 1,
                      std::max(grid_->GetClientSize().GetWidth() - used, kColumnWidths[4]));
}

void CResUsedListDlg::Execute()
{
    if (list_.Search(platform::WxToGbk(deviceEdit_->GetValue())) == DeviceUsageList::SearchResult::kListed) {
        deviceEdit_->ChangeValue(platform::GbkToWx(list_.SearchText()));
        grid_->BeginBatch();
        table_->Refresh();
        grid_->EndBatch();
        const int row = list_.Row() - 1;
        // The searched device in the middle of the page, its row selected.
        const int rowHeight = std::max(grid_->GetDefaultRowSize(), 1);
        const int page = grid_->GetGridWindow()->GetClientSize().GetHeight() / rowHeight;
        const int top = std::max(row - page / 2, 0);
        int unitX = 0;
        int unitY = 1;
        grid_->GetScrollPixelsPerUnit(&unitX, &unitY);
        grid_->Scroll(-1, unitY > 0 ? top * rowHeight / unitY : 0);
        grid_->SetGridCursor(row, 0);
        grid_->SelectRow(row);
    }
    deviceEdit_->SetFocus();
    deviceEdit_->SelectAll();
}

} // namespace workbench::gui
