/*
 * Shows one settings page of a generated ladder as a panel of edits, a device grid and a painted
 * preview, and carries what the user enters back into the page. The page holds the state:
 * FillControls and ShowCounts copy it to the controls, TakeControls and the event handlers copy it
 * back, and ApplyEdits lets the page work on the finished entries. Changes that affect the picture
 * only set redraw_; the timer turns that into a repaint, and PaintPreview draws from the page
 * afresh.
 */
#include "tools/gui/FuncLadderSetADlg.h"

#include "tools/LadderPreview.h"
#include "tools/ToolTexts.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxSelectionRenderer.h"
#include "platform/wx/WxText.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tools::gui {

namespace {

// Changes that fall within one period share a single repaint, so several in a row do not each draw
// the whole picture.
constexpr int kPreviewTimerMs = 60;
const wxColour kFixedCell(224, 224, 224);
constexpr int kGridColumns = 3;
constexpr int kGridRows = 3;
// The last column's width is where it starts: it takes the width the others
// leave.
constexpr int kColumnWidths[kGridColumns] = {75, 86, 10};
const wxColour kBoxLine(192, 192, 192);
const wxColour kBoxFill(224, 224, 224);

using Field = LadderSettingsPage::Field;

} // namespace

// The page is held by reference and must outlive the panel. The controls are children of the panel
// or its boxes, and wxWidgets destroys them with their parents, so the member pointers own
// nothing.
CFuncLadderSetADlg::CFuncLadderSetADlg(wxWindow* parent, LadderSettingsPage& page)
    : wxPanel(parent, 363), page_(page), timer_(this)
{
    auto* insert = new wxStaticBoxSizer(wxVERTICAL, this, platform::GbkToWx(texts::kInsertGroup));
    wxWindow* insertBox = insert->GetStaticBox();
    auto* stepRow = new wxBoxSizer(wxHORIZONTAL);
    stepRow->Add(new wxStaticText(insertBox, wxID_ANY, platform::GbkToWx(texts::kInsertStep)), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    insertStep_ = Edit(insertBox, kInsertStepId);
    stepRow->Add(insertStep_, 1);
    insert->Add(stepRow, 0, wxEXPAND | wxALL, 6);

    // The inner groups take the outer group's box as parent, and their controls take the inner
    // box, because wxWidgets expects the contents of a static box to be its children.
    auto* config = new wxStaticBoxSizer(wxVERTICAL, insertBox, platform::GbkToWx(texts::kConfigGroup));
    wxWindow* configBox = config->GetStaticBox();
    // Three columns with gaps of 4 fill row by row, so the order of the Add calls is the layout:
    // label, trigger and contact first, then call box, number and pointer name. Only the middle
    // column grows.
    auto* configGrid = new wxFlexGridSizer(3, 4, 4);
    configGrid->Add(new wxStaticText(configBox, 1128, platform::GbkToWx(texts::kTrigger)), 0,
                    wxALIGN_CENTER_VERTICAL);
    configTrigger_ = Edit(configBox, kConfigTriggerId);
    configGrid->Add(configTrigger_, 1, wxEXPAND);
    configContact_ = ContactList(configBox, kConfigContactId);
    configGrid->Add(configContact_);
    call_ = new wxCheckBox(configBox, kCallId, platform::GbkToWx(texts::kSubroutineCall));
    configGrid->Add(call_, 0, wxALIGN_CENTER_VERTICAL);
    subroutine_ = Edit(configBox, kSubroutineId);
    configGrid->Add(subroutine_, 1, wxEXPAND);
    pointer_ = new wxStaticText(configBox, 1127, platform::GbkToWx(page.PointerName()));
    configGrid->Add(pointer_, 0, wxALIGN_CENTER_VERTICAL);
    configGrid->AddGrowableCol(1);
    config->Add(configGrid, 0, wxEXPAND | wxALL, 4);

    auto* exec = new wxStaticBoxSizer(wxVERTICAL, insertBox, platform::GbkToWx(texts::kExecGroup));
    wxWindow* execBox = exec->GetStaticBox();
    auto* execRow = new wxBoxSizer(wxHORIZONTAL);
    execRow->Add(new wxStaticText(execBox, 1129, platform::GbkToWx(texts::kTrigger)), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    execTrigger_ = Edit(execBox, kExecTriggerId);
    execRow->Add(execTrigger_, 1, wxRIGHT, 4);
    execContact_ = ContactList(execBox, kExecContactId);
    execRow->Add(execContact_);
    exec->Add(execRow, 0, wxEXPAND | wxALL, 4);
    auto* triggers = new wxBoxSizer(wxHORIZONTAL);
    triggers->Add(config, 1, wxEXPAND | wxRIGHT, 4);
    triggers->Add(exec, 1, wxEXPAND);
    insert->Add(triggers, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    insert->Add(new wxStaticText(insertBox, wxID_ANY,
                                 platform::GbkToWx(std::string(texts::kTriggerHint1) + texts::kTriggerHint2)),
                0, wxALL, 6);

    auto* devices = new wxStaticBoxSizer(wxVERTICAL, this, platform::GbkToWx(texts::kDevicesGroup));
    grid_ = new wxGrid(devices->GetStaticBox(), kGridId, wxDefaultPosition, wxSize(250, 110));
    grid_->CreateGrid(kGridRows, kGridColumns);
    platform::UseSelectionRenderer(*grid_);
    platform::TabLeavesGrid(*grid_);
    grid_->SetRowLabelSize(0);
    grid_->SetColLabelSize(GetCharHeight() + 5);
    grid_->SetColLabelValue(0, platform::GbkToWx(texts::kDeviceKind));
    grid_->SetColLabelValue(1, platform::GbkToWx(texts::kDeviceStart));
    grid_->SetColLabelValue(2, platform::GbkToWx(texts::kDeviceCount));
    for (int column = 0; column < kGridColumns; ++column)
        grid_->SetColSize(column, kColumnWidths[column]);
    // The rows and the last column follow the grid's size, so it never
    // scrolls: a scroll bar would only take the room the cells fill.
    grid_->ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
    // Skip lets the grid's own size handling run as well; without it the grid would not lay out
    // its inner windows.
    grid_->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        FitGrid();
    });
    devices->Add(grid_, 1, wxEXPAND | wxALL, 4);
    devices->Add(new wxStaticText(devices->GetStaticBox(), wxID_ANY, platform::GbkToWx(texts::kCountHint)), 0,
                 wxALL, 4);

    auto* previewBox = new wxStaticBoxSizer(wxVERTICAL, this, platform::GbkToWx(texts::kPreviewGroup));
    preview_ = new wxPanel(previewBox->GetStaticBox(), kPreviewId, wxDefaultPosition, wxSize(300, 220));
    // wxAutoBufferedPaintDC requires this style, which also keeps the system from erasing the
    // background before each paint.
    preview_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    preview_->Bind(wxEVT_PAINT, &CFuncLadderSetADlg::PaintPreview, this);
    platform::FramesTheKeyboard(*preview_);
    previewBox->Add(preview_, 1, wxEXPAND | wxALL, 4);

    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    lower->Add(devices, 0, wxEXPAND | wxRIGHT, 6);
    lower->Add(previewBox, 1, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(insert, 0, wxEXPAND | wxALL, 6);
    sizer->Add(lower, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizer(sizer);

    // Each keystroke reaches the page's entries at once, but the page works on them only in
    // ApplyEdits, so a half-typed device is not processed.
    for (wxTextCtrl* edit : {insertStep_, configTrigger_, subroutine_, execTrigger_})
        edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { TakeControls(); });
    insertStep_->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        // Right after the page comes forward the focus passes on to the
        // preview, so a typing user does not overwrite the step unasked.
        event.Skip();
        if (firstFocus_) {
            firstFocus_ = false;
            // The move waits until the current focus event is over, as changing the focus inside
            // its own handler is unreliable.
            CallAfter([this] { preview_->SetFocus(); });
        }
    });
    // The list position is stored directly as the contact's code, 0 to 3 in the order ContactList
    // appends the items. TakeControls does not read the contacts, so this handler is what carries
    // a choice to the page.
    configContact_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
        page_.SetConfigContact(static_cast<std::uint8_t>(event.GetSelection()));
        redraw_ = true;
    });
    execContact_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
        page_.SetExecContact(static_cast<std::uint8_t>(event.GetSelection()));
        redraw_ = true;
    });
    // A click on the box is a finished entry, so it is applied at once rather than on a loss of
    // focus as with the edits.
    call_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        subroutine_->Enable(call_->GetValue());
        TakeControls();
        ApplyEdits();
    });
    // Grid rows and starts both count from 0, while the page's row constants used in ShowCounts
    // are one higher. The event comes from a user's edit; SetCellValue does not send it, so
    // ShowCounts cannot trigger this handler.
    grid_->Bind(wxEVT_GRID_CELL_CHANGED, [this](wxGridEvent& event) {
        if (event.GetCol() == 1)
            page_.GetEntries().starts[event.GetRow()] =
                platform::WxToGbk(grid_->GetCellValue(event.GetRow(), 1));
    });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (redraw_) {
            redraw_ = false;
            // No erase is asked for, since PaintPreview covers the whole area itself.
            preview_->Refresh(false);
        }
    });
    // The controls are filled after the handlers are bound, which filling_ makes harmless.
    FillControls();
    timer_.Start(kPreviewTimerMs);
}

// Makes an edit whose text is applied when the user leaves it or presses Enter. On Enter the focus
// moves to the preview, so the loss of focus applies the entries a second time; ApplyEdits must
// therefore bear being repeated. Without wxTE_PROCESS_ENTER the Enter event would not arrive.
wxTextCtrl* CFuncLadderSetADlg::Edit(wxWindow* parent, int id)
{
    auto* edit =
        new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(80, -1), wxTE_PROCESS_ENTER);
    edit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        ApplyEdits();
        // The native control needs its own focus handling too, so the event is passed on.
        event.Skip();
    });
    edit->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
        ApplyEdits();
        preview_->SetFocus();
    });
    return edit;
}

// The order of the items is the contact code itself: open is 0, closed 1, rising 2 and falling 3.
// Reordering them would change the meaning of stored choices.
wxChoice* CFuncLadderSetADlg::ContactList(wxWindow* parent, int id)
{
    auto* list = new wxChoice(parent, id);
    for (const char* item :
         {texts::kContactOpen, texts::kContactClosed, texts::kContactRising, texts::kContactFalling})
        list->Append(platform::GbkToWx(item));
    return list;
}

// Copies the page's entries and enabled states to the controls. TakeControls reads all the texts
// together, so running it halfway would overwrite entries not yet shown with old control contents;
// filling_ blocks that, and ChangeValue, unlike SetValue, sends no text event.
void CFuncLadderSetADlg::FillControls()
{
    filling_ = true;
    const LadderSettingsPage::Entries& e = page_.GetEntries();
    const LadderSettingsPage::Enabled& enabled = page_.GetEnabled();
    insertStep_->ChangeValue(platform::GbkToWx(e.insertStep));
    configTrigger_->ChangeValue(platform::GbkToWx(e.configTrigger));
    subroutine_->ChangeValue(platform::GbkToWx(e.subroutineNumber));
    execTrigger_->ChangeValue(platform::GbkToWx(e.execTrigger));
    call_->SetValue(e.subroutineCall);
    // A code of 4 or more has no item in the list, so nothing is selected rather than an index out
    // of range.
    configContact_->SetSelection(e.configContact < 4 ? e.configContact : wxNOT_FOUND);
    execContact_->SetSelection(e.execContact < 4 ? e.execContact : wxNOT_FOUND);
    for (wxWindow* control :
         std::initializer_list<wxWindow*>{configTrigger_, configContact_, call_, pointer_})
        control->Enable(enabled.config);
    // The number needs both its group and its own condition enabled, so it is left out of the loop
    // above.
    subroutine_->Enable(enabled.config && enabled.subroutineNumber);
    execTrigger_->Enable(enabled.exec);
    execContact_->Enable(enabled.exec);
    ShowCounts();
    filling_ = false;
    redraw_ = true;
}

// Copies the page's device table into the grid, where page row 1 is grid row 0. Only the start
// column can be edited, and only in rows where the page allows it; the other two columns are
// shaded as fixed.
void CFuncLadderSetADlg::ShowCounts()
{
    for (int row = LadderSettingsPage::kWordRow; row <= LadderSettingsPage::kIndexRow; ++row) {
        for (int column = 0; column < 3; ++column) {
            grid_->SetCellValue(row - 1, column, platform::GbkToWx(page_.GridText(row, column)));
            const bool editable = column == 1 && page_.IsStartEditable(row);
            grid_->SetReadOnly(row - 1, column, !editable);
            if (column != 1)
                grid_->SetCellBackgroundColour(row - 1, column, kFixedCell);
        }
    }
}

void CFuncLadderSetADlg::FitGrid()
{
    const wxSize client = grid_->GetClientSize();
    const int body = client.GetHeight() - grid_->GetColLabelSize();
    // Before the first layout, or when squeezed, the grid may have no room below its header, and
    // the rows keep their sizes.
    if (body <= 0)
        return;
    // The rows share the height below the header; the rows at the bottom
    // take what the division leaves, so the last one ends at the edge.
    for (int row = 0; row < kGridRows; ++row)
        grid_->SetRowSize(row, body / kGridRows + (row >= kGridRows - body % kGridRows ? 1 : 0));
    // The first two columns take 75 + 86 = 161. A client width of 250 leaves 89 for the last one;
    // a width of 165 would leave 4, so its minimum of 10 applies.
    int used = 0;
    for (int column = 0; column + 1 < kGridColumns; ++column)
        used += kColumnWidths[column];
    grid_->SetColSize(kGridColumns - 1, std::max(client.GetWidth() - used, kColumnWidths[kGridColumns - 1]));
}

// Takes the four texts and the call box. The contacts and the grid's starts are stored by their
// own handlers.
void CFuncLadderSetADlg::TakeControls()
{
    if (filling_)
        return;
    LadderSettingsPage::Entries& e = page_.GetEntries();
    e.insertStep = platform::WxToGbk(insertStep_->GetValue());
    e.configTrigger = platform::WxToGbk(configTrigger_->GetValue());
    e.subroutineNumber = platform::WxToGbk(subroutine_->GetValue());
    e.execTrigger = platform::WxToGbk(execTrigger_->GetValue());
    e.subroutineCall = call_->GetValue();
}

// The controls are read first, so the page works on what is shown even if no text event came
// before.
void CFuncLadderSetADlg::ApplyEdits()
{
    TakeControls();
    page_.ApplyEdits();
    redraw_ = true;
}

void CFuncLadderSetADlg::Activated()
{
    // Only a focus that comes with the page itself passes on; a click into
    // the step later, or the focus a check puts there, stays.
    firstFocus_ = true;
    // The flag is cleared from the event queue, so a focus event arriving before that call is
    // still redirected.
    CallAfter([this] { firstFocus_ = false; });
    // The page renews its counts before ShowCounts copies them; the other way round the grid would
    // show the old ones.
    page_.RefreshCounts();
    ShowCounts();
    redraw_ = true;
}

// Text in an open cell editor is not yet in the page. Closing the editor saves it to the cell, and
// the resulting change event stores it in starts, so this has to run before the entries are used.
void CFuncLadderSetADlg::TakeOpenEdit()
{
    if (grid_->IsCellEditControlEnabled())
        grid_->DisableCellEditControl();
}

void CFuncLadderSetADlg::FocusField(LadderSettingsPage::Field field)
{
    // Without this, a request for the insert step just after activation would be passed on to the
    // preview.
    firstFocus_ = false;
    wxTextCtrl* edit = nullptr;
    switch (field) {
    case Field::kInsertStep:
        edit = insertStep_;
        break;
    case Field::kConfigTrigger:
        edit = configTrigger_;
        break;
    case Field::kSubroutine:
        edit = subroutine_;
        break;
    case Field::kExecTrigger:
        edit = execTrigger_;
        break;
    case Field::kWordDevices:
    case Field::kBitDevices:
    case Field::kIndexDevices: {
        // The three device fields must follow one another in the enum in grid order: words give
        // row 0, bits 1 and indexes 2.
        const int row = static_cast<int>(field) - static_cast<int>(Field::kWordDevices);
        grid_->SetFocus();
        grid_->SelectRow(row);
        return;
    }
    case Field::kNone:
        return;
    }
    edit->SetFocus();
    // With the whole text selected, the next typing replaces the entry.
    edit->SelectAll();
}

// Computes the picture for the panel's present size on each paint, so a resize needs no stored
// geometry. Lines go first, boxes cover them where they meet, and loose texts come last.
void CFuncLadderSetADlg::PaintPreview(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(preview_);
    const wxSize size = preview_->GetClientSize();
    const LadderPreview picture =
        LadderPreview::Draw(PreviewFacts::Of(page_), page_.Record(), size.GetWidth(), size.GetHeight());
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // The font is chosen by pixel height, with the width left to the font, because the picture's
    // coordinates are pixels too.
    dc.SetFont(wxFont(wxFontInfo(wxSize(0, LadderPreview::kFontHeight)).FaceName("WenQuanYi Zen Hei Mono")));
    // An opaque text background would let the black text below wipe out the white copy under it.
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    for (const LadderPreview::Line& line : picture.lines) {
        dc.SetPen(wxPen(*wxBLACK, line.width));
        dc.DrawLine(line.x1, line.y1, line.x2, line.y2);
    }
    for (const LadderPreview::Box& box : picture.boxes) {
        dc.SetPen(wxPen(kBoxLine));
        dc.SetBrush(wxBrush(kBoxFill));
        dc.DrawRectangle(box.left, box.top, box.right - box.left, box.bottom - box.top);
        const wxString text = platform::GbkToWx(box.text);
        // The white copy sits one pixel right and down of the black one, which gives the text on
        // the grey box an engraved edge. The black copy must come second to stay on top.
        dc.SetTextForeground(*wxWHITE);
        dc.DrawText(text, LadderPreview::TextLeft(box) + 1, LadderPreview::TextTop(box) + 1);
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(text, LadderPreview::TextLeft(box), LadderPreview::TextTop(box));
    }
    dc.SetTextForeground(*wxBLACK);
    for (const LadderPreview::Text& text : picture.texts)
        dc.DrawText(platform::GbkToWx(text.text), text.x, text.y);
    // The preview holds the keyboard as the page comes forward.
    platform::DrawKeyboardFrame(*preview_, dc);
}

} // namespace tools::gui
