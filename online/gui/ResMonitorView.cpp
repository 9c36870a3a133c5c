/*
 * Lays out the device grid and its side controls and turns clicks, keys and menu choices into
 * calls on the editor, which answers through the DeviceMonitorUi overrides that write cells, move
 * the selection and run dialogs. The editor does not look at the grid itself, so most handlers
 * hand it the selected rows before they ask it to act. A timer polls the editor for its options
 * and sets the radio, start and stop buttons from them, so their state follows the editor and not
 * the last click. Dialogs that belong to the frame are reached through hooks, which may be empty.
 */
#include "online/gui/ResMonitorView.h"

#include "model/KeyText.h"
#include "online/OnlineTexts.h"
#include "online/gui/ResLoginDlg.h"
#include "platform/wx/WxKeyState.h"
#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxRowChoice.h"
#include "platform/wx/WxSelectionRenderer.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <cstdio>

namespace online {

namespace {
constexpr char kCaption[] = "Ladix";
// Entry i here, in kModeTexts and in kDisplayIds belongs to the same radio button, and SyncOptions
// uses the editor's display number as that index too. Reorder them together or a button sets a
// mode other than its label.
constexpr std::uint8_t kModes[] = {DisplayMode::kBitPattern, DisplayMode::kDecimal, DisplayMode::kHex,
                                   DisplayMode::kReal, DisplayMode::kText};
const char* const kModeTexts[] = {texts::kDisplayBinary, texts::kDisplayDecimal, texts::kDisplayHex,
                                  texts::kDisplayReal, texts::kDisplayText};
// The second id stands for 32 bits: OnRadio passes the comparison with it straight on as the width
// flag.
constexpr int kWidthIds[] = {1037, 1038};
constexpr int kDisplayIds[] = {1060, 1061, 1062, 1063, 1064};
} // namespace

// The editor receives this view as its user interface while the grid and buttons are still null
// pointers. The body therefore creates the controls first and opens the editor only near its end.
CResMonitorView::CResMonitorView(wxWindow* parent, CMonitor& monitor, MonitorHost& document, Hooks hooks)
    : wxPanel(parent, wxID_ANY), monitor_(monitor), document_(document), hooks_(std::move(hooks)),
      editor_(monitor, document, *this), timer_(this)
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    grid_ = new wxGrid(this, kGridId, wxDefaultPosition, wxSize(480, 400));
    grid_->CreateGrid(static_cast<int>(DeviceMonitorEditor::kRows),
                      static_cast<int>(DeviceMonitorEditor::kColumns));
    grid_->SetRowLabelSize(0);
    grid_->EnableEditing(false);
    grid_->SetSelectionMode(wxGrid::wxGridSelectRows);
    platform::ChooseWholeRows(*grid_, platform::RowChoice::kSeveralRows, platform::CursorFrame::kShown);
    platform::UseSelectionRenderer(*grid_);
    platform::TabLeavesGrid(*grid_);
    grid_->SetDefaultCellFont(wxFont(wxFontInfo(9).FaceName("SimSun")));
    for (std::size_t c = 0; c < DeviceMonitorEditor::kColumns; ++c) {
        const auto& column = DeviceMonitorEditor::Columns()[c];
        grid_->SetColLabelValue(static_cast<int>(c), platform::GbkToWx(column.header));
        // A column narrower than 40 gets 60 pixels and a wider one 20 more than its own width, so
        // none ends below 60: 30 gives 60, 40 gives 60 and 100 gives 120.
        grid_->SetColSize(static_cast<int>(c), column.width < 40 ? 60 : column.width + 20);
    }
    top->Add(grid_, 1, wxEXPAND | wxALL, 6);

    auto* side = new wxBoxSizer(wxVERTICAL);
    auto button = [&](int id, const char* text) {
        auto* b = new wxButton(this, id, platform::GbkToWx(text));
        side->Add(b, 0, wxEXPAND | wxBOTTOM, 3);
        return b;
    };
    start_ = button(kStartId, texts::kStartMonitor);
    stop_ = button(kStopId, texts::kStopMonitor);
    button(kRegisterId, texts::kRegisterDevices);
    button(kSettingId, texts::kValueDlgCaption);
    button(kDeleteId, texts::kDeleteDevice);
    button(kDeleteAllId, texts::kDeleteAllDevices);
    auto* items = new wxStaticBoxSizer(wxVERTICAL, this, platform::GbkToWx(texts::kMonitorItems));
    items->Add(new wxButton(items->GetStaticBox(), kSaveId, platform::GbkToWx(texts::kSaveMonitor)), 0,
               wxEXPAND);
    items->Add(new wxButton(items->GetStaticBox(), kLoadId, platform::GbkToWx(texts::kLoadMonitor)), 0,
               wxEXPAND);
    side->Add(items, 0, wxEXPAND | wxBOTTOM, 3);
    auto* size = new wxStaticBoxSizer(wxVERTICAL, this, platform::GbkToWx(texts::kDataSize));
    for (int i = 0; i < 2; ++i) {
        // wxRB_GROUP on the first button opens a group that the next one joins, so choosing one
        // clears the other.
        width_[i] = new wxRadioButton(size->GetStaticBox(), kWidthIds[i],
                                      platform::GbkToWx(i == 0 ? texts::kWidth16 : texts::kWidth32),
                                      wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        size->Add(width_[i]);
    }
    side->Add(size, 0, wxEXPAND | wxBOTTOM, 3);
    auto* modes = new wxStaticBoxSizer(wxVERTICAL, this, platform::GbkToWx(texts::kDisplayModeGroup));
    for (int i = 0; i < 5; ++i) {
        display_[i] =
            new wxRadioButton(modes->GetStaticBox(), kDisplayIds[i], platform::GbkToWx(kModeTexts[i]),
                              wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        modes->Add(display_[i]);
    }
    side->Add(modes, 0, wxEXPAND | wxBOTTOM, 3);
    button(kCloseId, texts::kClose);
    top->Add(side, 0, wxALL, 6);
    SetSizer(top);

    // Button and radio events are command events and climb from the static boxes to this panel, so
    // one binding serves the nested controls as well.
    Bind(wxEVT_BUTTON, &CResMonitorView::OnButton, this);
    Bind(wxEVT_RADIOBUTTON, &CResMonitorView::OnRadio, this);
    grid_->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &CResMonitorView::OnGridClick, this);
    grid_->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &CResMonitorView::OnGridDoubleClick, this);
    grid_->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &CResMonitorView::OnGridRightClick, this);
    // The hook sits on the grid, so Delete, Enter and typed names act only while the keyboard is
    // there, not while a side button has it.
    grid_->Bind(wxEVT_CHAR_HOOK, &CResMonitorView::OnGridKey, this);
    Bind(wxEVT_TIMER, &CResMonitorView::OnTimer, this, timer_.GetId());

    // Opened once the controls exist, so that a call back into ShowCells or SelectRow finds a grid
    // to work on.
    editor_.Open();
    start_->Enable(true);
    stop_->Enable(false);
    timer_.Start(kTimerMs);
}

CResMonitorView::~CResMonitorView()
{
    timer_.Stop();
}

// Replaces the editor's selection with the grid's present one; with no row selected the editor
// gets an empty list.
void CResMonitorView::ReadSelection()
{
    std::vector<std::size_t> rows;
    for (int r : grid_->GetSelectedRows()) {
        rows.push_back(static_cast<std::size_t>(r));
    }
    editor_.SetSelection(rows);
}

void CResMonitorView::OnButton(wxCommandEvent& event)
{
    if (!RunButton(event.GetId())) {
        // An id that is not the view's travels on to the parent windows.
        event.Skip();
    }
}

bool CResMonitorView::RunButton(int id)
{
    // Read before the switch, so that deleting or setting works on the rows highlighted at this
    // moment and not on those of the last timer tick.
    ReadSelection();
    switch (id) {
    case kStartId:
        editor_.StartMonitor();
        break;
    case kStopId:
        editor_.StopMonitor();
        editor_.Refresh();
        break;
    case kRegisterId:
        editor_.RegisterDevices({});
        break;
    case kSettingId:
        editor_.OpenDeviceSetting();
        break;
    case kDeleteId:
        editor_.DeleteSelected();
        break;
    case kDeleteAllId:
        editor_.DeleteAll();
        break;
    case kSaveId:
        OnTemplateMenu(true);
        break;
    case kLoadId:
        OnTemplateMenu(false);
        break;
    case kCloseId:
        // Calling an empty std::function throws, so a view without the hook ignores the button.
        if (hooks_.closeFrame) {
            hooks_.closeFrame();
        }
        break;
    default:
        return false;
    }
    return true;
}

void CResMonitorView::OnTemplateMenu(bool save)
{
    wxMenu menu;
    for (int n = 1; n <= 8; ++n) {
        char text[32];
        // The chosen text is a printf format that takes the number n; snprintf cuts the result to
        // the 32 bytes of the buffer.
        std::snprintf(text, sizeof text, save ? texts::kSaveTo : texts::kLoadFrom, n);
        menu.Append(wxID_HIGHEST + n, platform::GbkToWx(text));
    }
    // Only an item of this menu, chosen while it is up, names a template:
    // the menu takes its own items' commands, so a menu command of another
    // origin that reaches the view meanwhile, or the result of an earlier
    // menu, is never taken for a choice.
    int chosen = 0;
    menu.Bind(wxEVT_MENU, [&chosen](wxCommandEvent& event) { chosen = event.GetId() - wxID_HIGHEST; });
    // PopupMenu returns only after the menu has closed, so the local that the handler writes by
    // reference is still alive and already settled below.
    PopupMenu(&menu);
    // A menu closed without a choice leaves the rows and the templates as
    // they are, and the keyboard goes back to the grid as after a choice:
    // left on the button, a typed device name would open nothing and Enter
    // would open the menu again.
    if (chosen < 1 || chosen > 8) {
        FocusGrid();
        return;
    }
    if (save) {
        // Menu numbers start at 1 and templates at 0: the third item has the id wxID_HIGHEST + 3,
        // chosen becomes 3, and template 2 is saved.
        editor_.SaveTemplate(static_cast<std::size_t>(chosen - 1));
    } else {
        editor_.LoadTemplate(static_cast<std::size_t>(chosen - 1));
    }
}

void CResMonitorView::OnRadio(wxCommandEvent& event)
{
    ReadSelection();
    const int id = event.GetId();
    if (id == kWidthIds[0] || id == kWidthIds[1]) {
        editor_.SetWidth(id == kWidthIds[1]);
        return;
    }
    for (int i = 0; i < 5; ++i) {
        if (id == kDisplayIds[i]) {
            editor_.SetDisplay(kModes[i]);
        }
    }
}

void CResMonitorView::OnGridClick(wxGridEvent& event)
{
    editor_.SetCurrentRow(static_cast<std::size_t>(event.GetRow()));
    // Skipping lets the grid do its own row selection afterwards. The highlight is still the old
    // one here, which is why only the current row is passed on.
    event.Skip();
}

void CResMonitorView::OnGridDoubleClick(wxGridEvent& event)
{
    const auto row = static_cast<std::size_t>(event.GetRow());
    editor_.SetCurrentRow(row);
    ReadSelection();
    // Rows from the monitor's count onwards are empty: with 3 devices, row 2 opens the setting of
    // the last one and row 3 starts a registration.
    if (row < monitor_.GetRowCount()) {
        editor_.OpenDeviceSetting();
    } else {
        editor_.RegisterDevices({});
    }
}

void CResMonitorView::OnGridRightClick(wxGridEvent& event)
{
    // Only the editor's current row moves to the clicked row; the grid's highlight is left as it
    // is.
    editor_.SetCurrentRow(static_cast<std::size_t>(event.GetRow()));
    editor_.OpenDeviceSetting();
}

void CResMonitorView::OnGridKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_DELETE || key == WXK_NUMPAD_DELETE) {
        ReadSelection();
        editor_.DeleteSelected();
        // Returning without Skip ends the key here, so the grid does not handle it as well.
        return;
    }
    // Enter starts or stops at once, whichever the view offers, and leaves
    // the grid's row where it is.
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
        RunButton(start_->IsEnabled() ? kStartId : kStopId);
        // Syncing at once flips the two buttons without waiting for the next tick, so a second
        // Enter pressed quickly sees the new state and does the opposite.
        SyncOptions();
        return;
    }
    // The frame's accelerators keep their keys.
    if (event.ControlDown() || event.AltDown()) {
        event.Skip();
        return;
    }
    // Whatever types a printable character begins a device name, in the
    // case typed: the rest of the name goes on in the dialog it opens. Space
    // is no part of a name.
    std::string text;
    if (key != WXK_SPACE &&
        model::KeyToText(static_cast<std::uint32_t>(key), {event.ShiftDown(), platform::CapsLockOn()},
                         text) &&
        !text.empty()) {
        ReadSelection();
        editor_.RegisterDevices(text);
        return;
    }
    // Space and keys that give no text stay with the grid.
    event.Skip();
}

void CResMonitorView::SyncOptions()
{
    // The selection goes over first because the options are asked for right after it and are to
    // match the rows now highlighted.
    ReadSelection();
    const DeviceMonitorEditor::Options options = editor_.OnTimer();
    for (auto* radio : width_) {
        radio->Enable(options.groupsEnabled);
    }
    for (auto* radio : display_) {
        radio->Enable(options.groupsEnabled);
    }
    // A negative width or display names no button, and the marks stay as they are. SetValue sends
    // no radio event, so this does not come back through OnRadio and change the rows.
    if (options.width >= 0) {
        width_[options.width]->SetValue(true);
    }
    if (options.display >= 0) {
        display_[options.display]->SetValue(true);
    }
    start_->Enable(!options.monitoring);
    stop_->Enable(options.monitoring);
    (options.monitoring ? stop_ : start_)->SetDefault();
}

void CResMonitorView::OnTimer(wxTimerEvent&)
{
    SyncOptions();
}

void CResMonitorView::ShowInfo(const std::string& text)
{
    platform::ShowMessageBox(this, text, kCaption, wxOK | wxICON_INFORMATION);
}

void CResMonitorView::ShowCells()
{
    // The batch holds back repainting while the whole grid is rewritten; each BeginBatch needs its
    // EndBatch or the grid stays frozen.
    grid_->BeginBatch();
    for (std::size_t r = 0; r < DeviceMonitorEditor::kRows; ++r) {
        for (std::size_t c = 0; c < DeviceMonitorEditor::kColumns; ++c) {
            grid_->SetCellValue(static_cast<int>(r), static_cast<int>(c),
                                platform::GbkToWx(editor_.CellText(r, c)));
        }
    }
    grid_->EndBatch();
    grid_->ForceRefresh();
}

void CResMonitorView::FocusGrid()
{
    grid_->SetFocus();
}

void CResMonitorView::SelectRow(std::size_t row)
{
    // This replaces the former selection instead of adding to it, and the next line scrolls the
    // row into view.
    grid_->SelectRow(static_cast<int>(row));
    grid_->MakeCellVisible(static_cast<int>(row), 0);
}

void CResMonitorView::SelectAllRows()
{
    grid_->SelectAll();
}

std::optional<RegistrationOutcome> CResMonitorView::RunRegistration(const std::string& initialName,
                                                                    std::size_t insertionRow)
{
    // The dialog lives on the stack for the length of the modal run. Cancelling gives no value;
    // after OK the outcome is copied into the result before the dialog is destroyed.
    CResLoginDlg dialog(this, monitor_, document_, insertionRow, initialName);
    if (dialog.ShowModal() != wxID_OK) {
        return std::nullopt;
    }
    return dialog.Outcome();
}

void CResMonitorView::OpenDeviceValue(std::uint16_t elem, std::uint16_t number)
{
    if (hooks_.openDeviceValue) {
        hooks_.openDeviceValue(elem, number);
    }
}

} // namespace online
