#include "workbench/gui/ResRemarkListView.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxRowChoice.h"
#include "platform/wx/WxScrollBars.h"
#include "platform/wx/WxText.h"
#include "workbench/DocumentToolTexts.h"
#include "workbench/gui/TextGridTable.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace workbench::gui {

namespace {
constexpr int kColumnWidths[CommentListEditor::kColumns] = {80, 200, 10};
} // namespace

CResRemarkListView::CResRemarkListView(wxWindow* parent, model::CLadixDoc& doc, WorkbenchHost& host)
    : wxPanel(parent, wxID_ANY), editor_(doc, host, *this)
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticText(this, wxID_ANY, platform::GbkToWx(texts::kCommentListDeviceLabel)), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    deviceEdit_ = new wxTextCtrl(this, kDeviceEditId, wxString(), wxDefaultPosition, wxSize(90, -1),
                                 wxTE_PROCESS_ENTER);
    top->Add(deviceEdit_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    auto* show = new wxButton(this, kShowId, platform::GbkToWx(texts::kCommentListShow));
    show->SetDefault();
    top->Add(show, 0, wxRIGHT, 24);
    top->Add(new wxButton(this, kClearShownId, platform::GbkToWx(texts::kCommentListClearShown)), 0, wxRIGHT,
             4);
    top->Add(new wxButton(this, kClearAllId, platform::GbkToWx(texts::kCommentListClearAll)));

    grid_ = new wxGrid(this, kGridId);
    // The columns fill the grid up to its edge, or up to its scroll bar.
    platform::ScrollBarsBesideTheContent(*grid_);
    TextGridTable::Source source;
    source.rowCount = [this] { return editor_.RowCount(); };
    source.text = [this](int row, int column) { return editor_.CellText(row, column); };
    source.readOnly = [this](int row, int column) { return editor_.IsReadOnly(row, column); };
    source.edit = [this](int row, int column, const std::string& text) {
        editor_.StoreEdit(row, column, text);
    };
    table_ = new TextGridTable(CommentListEditor::kColumns, std::move(source), false);
    grid_->SetTable(table_, true, wxGrid::wxGridSelectCells);
    grid_->SetRowLabelSize(0);
    grid_->DisableDragRowSize();
    grid_->DisableDragColSize();
    grid_->DisableDragGridSize();
    grid_->SetGridLineColour(*wxBLACK);
    platform::TabLeavesGrid(*grid_);
    grid_->SetDefaultRowSize(GetCharHeight() + 5, true);
    grid_->SetColLabelSize(GetCharHeight() + 5);
    grid_->SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    // A text wider than its cell ends in an ellipsis: the user sees that
    // the comment goes on.
    grid_->SetDefaultCellFitMode(wxGridFitMode::Ellipsize());
    // The cells chosen are the only mark: no frame around the cursor cell.
    platform::HideCursorFrame(*grid_);
    for (int column = 0; column < CommentListEditor::kColumns; ++column)
        grid_->SetColSize(column, kColumnWidths[column]);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(top, 0, wxALL, 8);
    sizer->Add(grid_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(sizer);

    deviceEdit_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { ShowTypedDevice(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ShowTypedDevice(); }, kShowId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { editor_.ClearShown(); }, kClearShownId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { editor_.ClearAll(); }, kClearAllId);
    grid_->Bind(wxEVT_GRID_SELECT_CELL, &CResRemarkListView::OnSelectCell, this);
    grid_->Bind(wxEVT_GRID_RANGE_SELECTING, &CResRemarkListView::OnRangeSelecting, this);
    grid_->Bind(wxEVT_GRID_RANGE_SELECTED, &CResRemarkListView::OnRangeSelected, this);
    grid_->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        WidenLastColumn();
    });

    editor_.Open();
    deviceEdit_->ChangeValue(platform::GbkToWx(editor_.DeviceText()));
    deviceEdit_->SelectAll();
    deviceEdit_->SetFocus();
}

void CResRemarkListView::ShowTypedDevice()
{
    const std::string old = editor_.DeviceText();
    if (!editor_.ShowDevice(platform::WxToGbk(deviceEdit_->GetValue())))
        deviceEdit_->ChangeValue(platform::GbkToWx(old));
    else
        deviceEdit_->ChangeValue(platform::GbkToWx(editor_.DeviceText()));
    deviceEdit_->SetFocus();
    deviceEdit_->SelectAll();
}

void CResRemarkListView::WidenLastColumn()
{
    const int width = grid_->GetClientSize().GetWidth() - kColumnWidths[0] - kColumnWidths[1];
    grid_->SetColSize(CommentListEditor::kColumns - 1, std::max(width, kColumnWidths[2]));
}

void CResRemarkListView::GridChanged()
{
    if (grid_ == nullptr)
        return;
    if (grid_->IsCellEditControlEnabled())
        grid_->DisableCellEditControl();
    table_->Refresh();
    WidenLastColumn();
}

void CResRemarkListView::ShowRow(int row)
{
    if (grid_ == nullptr || row < 1)
        return;
    grid_->MakeCellVisible(row - 1, 0);
    grid_->SetGridCursor(row - 1, CommentListEditor::kCommentColumn);
    showing_ = true;
    grid_->SelectBlock(row - 1, 0, row - 1, CommentListEditor::kColumns - 1);
    showing_ = false;
}

void CResRemarkListView::ShowSelection(const GridRange& range)
{
    if (grid_ == nullptr || range.Empty())
        return;
    showing_ = true;
    grid_->SelectBlock(range.top - 1, range.left, range.bottom - 1, range.right);
    showing_ = false;
}

void CResRemarkListView::SetClipboardText(const std::string& text)
{
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(platform::GbkToWx(text)));
        wxTheClipboard->Close();
    }
}

std::optional<std::string> CResRemarkListView::GetClipboardText()
{
    if (!wxTheClipboard->Open())
        return std::nullopt;
    std::optional<std::string> text;
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data))
            text = platform::WxToGbk(data.GetText());
    }
    wxTheClipboard->Close();
    return text;
}

void CResRemarkListView::OnSelectCell(wxGridEvent& event)
{
    event.Skip();
    editor_.SetCurrentCell(event.GetRow() + 1, event.GetCol());
    editor_.SetSelection({});
    // No frame marks the cursor cell, so the cell chosen is the only mark of
    // where the keys act: a click or a plain arrow chooses the cell it
    // lands on. The grid clears its choice after telling of the move, so
    // the cell is chosen once it has done so; a span (Shift), a cell added
    // with Ctrl or the device shown leaves cells chosen and is kept.
    const int row = event.GetRow();
    const int column = event.GetCol();
    CallAfter([this, row, column] {
        if (grid_ == nullptr || grid_->IsSelection() || grid_->GetGridCursorRow() != row ||
            grid_->GetGridCursorCol() != column || row >= grid_->GetNumberRows() ||
            column >= grid_->GetNumberCols())
            return;
        grid_->SelectBlock(row, column, row, column);
    });
}

bool CResRemarkListView::SpansColumnsByHand(const wxGridRangeSelectEvent& event) const
{
    if (showing_ || !event.Selecting() || event.GetLeftCol() == event.GetRightCol())
        return false;
    // Everything at once, the grid's own select-all, stays whole.
    return event.GetTopRow() != 0 || event.GetLeftCol() != 0 ||
           event.GetBottomRow() != grid_->GetNumberRows() - 1 ||
           event.GetRightCol() != grid_->GetNumberCols() - 1;
}

void CResRemarkListView::KeepToOneColumn(const wxGridRangeSelectEvent& event)
{
    // What the user spans keeps to one column, the one the span started
    // from: a drag, a click with Shift or Shift with an arrow across the
    // comment and machine-name columns takes the rows in that column only.
    const int column = grid_->GetGridCursorCol();
    const int top = event.GetTopRow();
    const int bottom = event.GetBottomRow();
    CallAfter([this, top, bottom, column] {
        if (column < 0 || column >= grid_->GetNumberCols() || bottom >= grid_->GetNumberRows())
            return;
        grid_->ClearSelection();
        grid_->SelectBlock(top, column, bottom, column);
    });
}

void CResRemarkListView::OnRangeSelecting(wxGridRangeSelectEvent& event)
{
    // A drag asks first: the span across columns is never shown.
    event.Skip();
    if (!SpansColumnsByHand(event))
        return;
    event.Veto();
    KeepToOneColumn(event);
}

void CResRemarkListView::OnRangeSelected(wxGridRangeSelectEvent& event)
{
    event.Skip();
    if (!event.Selecting()) {
        editor_.SetSelection({});
        return;
    }
    // A click with Shift and the keys span without asking first.
    if (SpansColumnsByHand(event)) {
        KeepToOneColumn(event);
        return;
    }
    editor_.SetSelection(
        {event.GetTopRow() + 1, event.GetLeftCol(), event.GetBottomRow() + 1, event.GetRightCol()});
}

} // namespace workbench::gui
