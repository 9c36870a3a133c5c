#include "online/gui/BatchResMonitorView.h"

#include "online/OnlineTexts.h"
#include "online/gui/BatchGridTable.h"
#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxRowChoice.h"
#include "platform/wx/WxScrollBars.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <vector>

namespace online {

namespace {

constexpr char kCaption[] = "Ladix";
using B = BatchMonitorEditor;

struct Radio {
    int id;
    const char* text;
};
constexpr Radio kOrder[] = {{1046, "0--F"}, {1047, "F--0"}};
const Radio kFormat[] = {
    {1043, texts::kFormatBitWord}, {1044, texts::kFormatMultiBit}, {1045, texts::kFormatMultiWord}};
const Radio kDisplay[] = {{1037, texts::kDisplay16},
                          {1038, texts::kDisplay32},
                          {1039, texts::kDisplayRealNumber},
                          {1040, texts::kDisplayText}};
const Radio kRadix[] = {{1041, texts::kRadixDec}, {1042, texts::kRadixHex}};

template <std::size_t N>
void AddGroup(wxWindow* parent, wxSizer* into, const char* title, const Radio (&radios)[N], int chosen)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, platform::GbkToWx(title));
    for (std::size_t i = 0; i < N; ++i) {
        auto* radio = new wxRadioButton(box->GetStaticBox(), radios[i].id, platform::GbkToWx(radios[i].text),
                                        wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        radio->SetValue(static_cast<int>(i) == chosen);
        box->Add(radio);
    }
    into->Add(box, 0, wxEXPAND | wxBOTTOM, 3);
}

} // namespace

CBatchResMonitorView::CBatchResMonitorView(wxWindow* parent, CMonitor& monitor, MonitorHost& document,
                                           Hooks hooks)
    : wxScrolled<wxPanel>(parent, wxID_ANY), editor_(monitor, document, *this), hooks_(std::move(hooks)),
      timer_(this)
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(new wxStaticText(this, wxID_ANY, platform::GbkToWx(texts::kDeviceNameLabel)), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    name_ = new wxTextCtrl(this, kNameId, {}, wxDefaultPosition, wxSize(120, -1), wxTE_PROCESS_ENTER);
    nameRow->Add(name_);
    left->Add(nameRow, 0, wxBOTTOM, 4);

    grid_ = new wxGrid(this, kGridId, wxDefaultPosition, wxSize(520, 420));
    // The columns fill the grid up to its edge, or up to its scroll bar.
    platform::ScrollBarsBesideTheContent(*grid_);
    grid_->SetDefaultCellFont(wxFont(wxFontInfo(9).FaceName("SimSun")));
    table_ = new BatchGridTable(editor_);
    table_->Reshape();
    grid_->SetTable(table_, true, wxGrid::wxGridSelectRows);
    // One device row at a time, its row the only mark.
    platform::ChooseWholeRows(*grid_, platform::RowChoice::kOneRow, platform::CursorFrame::kNone);
    // Every cell is drawn by a renderer that notes its text, so that a pass
    // repaints only what changed; the table's cells are all of the string
    // type, and the default renderer covers any cell the type does not.
    notes_ = std::make_shared<BatchCellNotes>(editor_);
    grid_->RegisterDataType(wxGRID_VALUE_STRING, new BatchCellRenderer(notes_), new wxGridCellTextEditor);
    grid_->SetDefaultRenderer(new BatchCellRenderer(notes_));
    grid_->SetRowLabelSize(0);
    // Headers stand left as the cells do: the bit headers' digits stand
    // over the bits of the cells below them.
    grid_->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    grid_->EnableEditing(false);
    platform::TabLeavesGrid(*grid_);
    grid_->DisableDragRowSize();
    grid_->DisableDragColSize();
    grid_->SetDefaultRowSize(grid_->GetCharHeight() + 4, true);
    // Scrolled by whole rows, the rows in view are exactly the rows read
    // from the first one, none of them cut at the top.
    grid_->SetScrollLineY(grid_->GetDefaultRowSize());
    // Columns that fill the grid exactly must not scroll sideways: the
    // scrollable width is counted in whole scroll lines.
    grid_->SetScrollLineX(1);
    left->Add(grid_, 1, wxEXPAND);
    top->Add(left, 1, wxEXPAND | wxALL, 6);

    auto* side = new wxBoxSizer(wxVERTICAL);
    auto* control = new wxStaticBoxSizer(wxVERTICAL, this, platform::GbkToWx(texts::kControlGroup));
    start_ = new wxButton(control->GetStaticBox(), kStartId, platform::GbkToWx(texts::kStartMonitor));
    stop_ = new wxButton(control->GetStaticBox(), kStopId, platform::GbkToWx(texts::kStopMonitor));
    control->Add(start_, 0, wxEXPAND);
    control->Add(stop_, 0, wxEXPAND);
    control->Add(
        new wxButton(control->GetStaticBox(), kSettingId, platform::GbkToWx(texts::kValueDlgCaption)), 0,
        wxEXPAND);
    control->Add(new wxButton(control->GetStaticBox(), kCloseId, platform::GbkToWx(texts::kClose)), 0,
                 wxEXPAND);
    side->Add(control, 0, wxEXPAND | wxBOTTOM, 3);
    AddGroup(this, side, texts::kOrderGroup, kOrder, 1);
    AddGroup(this, side, texts::kFormatGroup, kFormat, 0);
    AddGroup(this, side, texts::kDisplayGroup, kDisplay, 0);
    AddGroup(this, side, texts::kRadixGroup, kRadix, 0);
    top->Add(side, 0, wxALL, 6);
    SetSizer(top);
    // Never laid out smaller than its controls need: a smaller window
    // scrolls.
    FitInside();
    SetScrollRate(10, 10);
    platform::ScrollBarsBesideTheContent(*this);
    ColumnsChanged();

    Bind(wxEVT_BUTTON, &CBatchResMonitorView::OnButton, this);
    name_->Bind(wxEVT_TEXT_ENTER, &CBatchResMonitorView::OnEnter, this);
    Bind(wxEVT_CHAR_HOOK, &CBatchResMonitorView::OnCharHook, this);
    Bind(wxEVT_RADIOBUTTON, &CBatchResMonitorView::OnRadio, this);
    grid_->Bind(wxEVT_GRID_SELECT_CELL, &CBatchResMonitorView::OnSelect, this);
    grid_->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &CBatchResMonitorView::OnOpenRow, this);
    grid_->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &CBatchResMonitorView::OnOpenRow, this);
    Bind(wxEVT_TIMER, &CBatchResMonitorView::OnTimer, this, timer_.GetId());
    Bind(wxEVT_SIZE, &CBatchResMonitorView::OnSize, this);
    // The vertical scroll bar comes and goes with the number of rows.
    grid_->GetGridWindow()->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        CallAfter([this] { FitColumns(); });
    });

    // The first row stands selected until a device is named.
    SelectRow(0);
    start_->Enable(true);
    stop_->Enable(false);
    name_->SetFocus();
    timer_.Start(kTimerMs);
}

CBatchResMonitorView::~CBatchResMonitorView()
{
    timer_.Stop();
}

std::size_t CBatchResMonitorView::FirstRowInView() const
{
    int x = 0;
    int y = 0;
    grid_->GetViewStart(&x, &y);
    int ppuX = 0;
    int ppuY = 0;
    grid_->GetScrollPixelsPerUnit(&ppuX, &ppuY);
    const int rowHeight = std::max(1, grid_->GetDefaultRowSize());
    const int pixels = y * std::max(ppuY, 1);
    return static_cast<std::size_t>((pixels + rowHeight - 1) / rowHeight);
}

void CBatchResMonitorView::Tick()
{
    ShowMonitoring(editor_.OnTimer(FirstRowInView()));
}

void CBatchResMonitorView::ShowMonitoring(bool monitoring)
{
    start_->Enable(!monitoring);
    stop_->Enable(monitoring);
    (monitoring ? stop_ : start_)->SetDefault();
}

void CBatchResMonitorView::OnTimer(wxTimerEvent&)
{
    Tick();
}

void CBatchResMonitorView::OnSize(wxSizeEvent&)
{
    Layout();
    KeepToRowsRead();
    FitColumns();
}

void CBatchResMonitorView::KeepToRowsRead()
{
    // A pass reads 32 rows from the first one in view: a taller grid would
    // show rows below them that never get a value.
    const int rowHeight = std::max(1, grid_->GetDefaultRowSize());
    const int excess = grid_->GetGridWindow()->GetClientSize().GetHeight() -
                       static_cast<int>(BatchMonitorEditor::kBatchRows) * rowHeight;
    if (excess > 0) {
        grid_->SetMaxSize(wxSize(-1, grid_->GetSize().GetHeight() - excess));
        Layout();
    }
}

std::size_t CBatchResMonitorView::PageRows() const
{
    const int rowHeight = std::max(1, grid_->GetDefaultRowSize());
    const int rows = grid_->GetGridWindow()->GetClientSize().GetHeight() / rowHeight;
    return static_cast<std::size_t>(std::clamp(rows, 1, static_cast<int>(BatchMonitorEditor::kBatchRows)));
}

void CBatchResMonitorView::OnButton(wxCommandEvent& event)
{
    if (!RunButton(event.GetId())) {
        event.Skip();
    }
}

bool CBatchResMonitorView::RunButton(int id)
{
    switch (id) {
    case kStartId:
        editor_.StartMonitor(platform::WxToGbk(name_->GetValue()));
        break;
    case kStopId:
        editor_.StopMonitor();
        editor_.Refresh();
        break;
    case kSettingId:
        editor_.OpenDeviceSetting();
        break;
    case kCloseId:
        if (hooks_.closeFrame) {
            hooks_.closeFrame();
        }
        break;
    default:
        return false;
    }
    return true;
}

void CBatchResMonitorView::OnEnter(wxCommandEvent&)
{
    editor_.StartMonitor(platform::WxToGbk(name_->GetValue()));
}

void CBatchResMonitorView::OnCharHook(wxKeyEvent& event)
{
    // Enter outside the name edit starts or stops monitoring at once,
    // whichever the view offers; in the grid it leaves the row alone.
    const int key = event.GetKeyCode();
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && wxWindow::FindFocus() != name_) {
        RunButton(start_->IsEnabled() ? kStartId : kStopId);
        ShowMonitoring(editor_.IsMonitoring());
        return;
    }
    event.Skip();
}

void CBatchResMonitorView::OnRadio(wxCommandEvent& event)
{
    const int id = event.GetId();
    for (int i = 0; i < 2; ++i) {
        if (kOrder[i].id == id) {
            editor_.SetOrder(static_cast<B::Order>(i));
        }
        if (kRadix[i].id == id) {
            editor_.SetRadix(static_cast<B::Radix>(i));
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (kFormat[i].id == id) {
            editor_.SetFormat(static_cast<B::Format>(i));
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (kDisplay[i].id == id) {
            editor_.SetDisplay(static_cast<B::Display>(i));
        }
    }
}

void CBatchResMonitorView::OnSelect(wxGridEvent& event)
{
    if (!followingEditor_) {
        editor_.SelectRow(static_cast<std::size_t>(event.GetRow()));
    }
    event.Skip();
}

void CBatchResMonitorView::OnOpenRow(wxGridEvent& event)
{
    // A right click moves neither the grid's cursor nor its selection: the
    // row becomes the selected one on the screen too, so that the dialog and
    // the buttons after it act on the row the user sees highlighted.
    const auto row = static_cast<std::size_t>(event.GetRow());
    SelectRow(row);
    editor_.SelectRow(row);
    editor_.OpenDeviceSetting();
}

void CBatchResMonitorView::ShowInfo(const std::string& text)
{
    platform::ShowMessageBox(this, text, kCaption, wxOK | wxICON_INFORMATION);
}

void CBatchResMonitorView::ColumnsChanged()
{
    // A selection across the old columns would name columns that go.
    grid_->ClearSelection();
    grid_->BeginBatch();
    table_->Reshape();
    grid_->EndBatch();
    // New columns draw every cell afresh.
    notes_->Clear();
    // They may bring or take away the horizontal scroll bar.
    KeepToRowsRead();
    FitColumns();
}

void CBatchResMonitorView::FitColumns()
{
    // The columns share the grid's whole width: each keeps its own width
    // and gets the same part of the room left over, the last one the rest.
    const auto columns = editor_.Columns();
    const int count = grid_->GetNumberCols();
    if (count == 0 || static_cast<std::size_t>(count) != columns.size()) {
        return;
    }
    std::vector<int> widths;
    int total = 0;
    for (const auto& column : columns) {
        widths.push_back(column.width + column.width / 3);
        total += widths.back();
    }
    const int room = std::max(grid_->GetGridWindow()->GetClientSize().x - total, 0);
    grid_->BeginBatch();
    for (int c = 0; c < count; ++c) {
        const int share = room / count + (c == count - 1 ? room % count : 0);
        grid_->SetColSize(c, widths[static_cast<std::size_t>(c)] + share);
    }
    grid_->EndBatch();
}

void CBatchResMonitorView::ShowCells()
{
    // The engine calls this after every pass, mostly with the same values:
    // only the cells whose text is not the one on screen are repainted.
    const int rows = grid_->GetNumberRows();
    const int cols = grid_->GetNumberCols();
    if (rows == 0 || cols == 0) {
        return;
    }
    int x = 0;
    int y = 0;
    grid_->CalcUnscrolledPosition(0, 0, &x, &y);
    const int height = grid_->GetGridWindow()->GetClientSize().GetHeight();
    const int top = grid_->YToRow(y, true);
    const int bottom = grid_->YToRow(y + std::max(height, 1) - 1, true);
    for (const BatchCellNotes::Block& b : notes_->Stale(top, bottom, cols)) {
        grid_->RefreshBlock(b.row, b.firstCol, b.row, b.lastCol);
    }
}

void CBatchResMonitorView::FocusGrid()
{
    grid_->SetFocus();
}

void CBatchResMonitorView::ScrollToRow(std::size_t row)
{
    int ppuX = 0;
    int ppuY = 0;
    grid_->GetScrollPixelsPerUnit(&ppuX, &ppuY);
    const int rowHeight = grid_->GetDefaultRowSize();
    grid_->Scroll(-1, static_cast<int>(row) * rowHeight / std::max(ppuY, 1));
}

void CBatchResMonitorView::SelectRow(std::size_t row)
{
    // The grid's cursor goes with the row, so that the arrows and the page
    // keys move on from it. The device the user named stays current, even
    // when its row begins with another device.
    followingEditor_ = true;
    grid_->SetGridCursor(static_cast<int>(row), 0);
    followingEditor_ = false;
    grid_->SelectRow(static_cast<int>(row));
}

void CBatchResMonitorView::ShowName()
{
    name_->ChangeValue(platform::GbkToWx(editor_.NameText()));
}

void CBatchResMonitorView::FocusName()
{
    name_->SetFocus();
    name_->SelectAll();
}

void CBatchResMonitorView::OpenDeviceValue(std::uint16_t elem, std::uint16_t number)
{
    if (hooks_.openDeviceValue) {
        hooks_.openDeviceValue(elem, number);
    }
}

} // namespace online
