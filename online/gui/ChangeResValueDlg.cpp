/*
 * Lays out the controls for forcing bits and writing words, and hands each user action to a
 * DeviceValueEditor, which answers through the DeviceValueUi methods. Data goes down through
 * ReadFields, which copies the controls into the editor's fields ahead of a command, and comes
 * back through ShowFields and ShowHistory. The result timer runs only at the editor's request, and
 * its ticks go straight back to the editor. Both the close event and the cancel command reach the
 * editor before wx ends the dialog.
 */
#include "online/gui/ChangeResValueDlg.h"

#include "online/OnlineTexts.h"
#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxRowChoice.h"
#include "platform/wx/WxSelectionRenderer.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace online {

namespace {
constexpr char kCaption[] = "Ladix";
}

// The editor receives *this as its user interface while the control pointers are still null, so
// callbacks that touch a control can run only after the body below has created them.
CChangeResValueDlg::CChangeResValueDlg(wxWindow* parent, CMonitor& monitor, MonitorHost& document)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(texts::kValueDlgCaption)),
      editor_(monitor, document, *this), timer_(this)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* bitBox = new wxStaticBoxSizer(wxHORIZONTAL, this, platform::GbkToWx(texts::kBitGroup));
    bitBox->Add(
        new wxStaticText(bitBox->GetStaticBox(), wxID_ANY, platform::GbkToWx(texts::kDeviceNameLabel)), 0,
        wxALIGN_CENTER_VERTICAL | wxALL, 4);
    // wxTE_PROCESS_ENTER makes Enter in the field arrive as wxEVT_TEXT_ENTER, which OnEnter
    // handles; without the style that event is not sent.
    bitEdit_ = new wxTextCtrl(bitBox->GetStaticBox(), kBitEditId, {}, wxDefaultPosition, wxSize(110, -1),
                              wxTE_PROCESS_ENTER);
    bitBox->Add(bitEdit_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    bitBox->Add(new wxButton(bitBox->GetStaticBox(), kForceOnId, platform::GbkToWx(texts::kForceOn)), 0,
                wxALL, 4);
    bitBox->Add(new wxButton(bitBox->GetStaticBox(), kForceOffId, platform::GbkToWx(texts::kForceOff)), 0,
                wxALL, 4);
    top->Add(bitBox, 0, wxEXPAND | wxALL, 8);

    auto* wordBox = new wxStaticBoxSizer(wxVERTICAL, this, platform::GbkToWx(texts::kWordGroup));
    wxWindow* wb = wordBox->GetStaticBox();
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(new wxStaticText(wb, wxID_ANY, platform::GbkToWx(texts::kDeviceNameLabel)), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 4);
    wordEdit_ = new wxTextCtrl(wb, kWordEditId, {}, wxDefaultPosition, wxSize(110, -1), wxTE_PROCESS_ENTER);
    nameRow->Add(wordEdit_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    // wxRB_GROUP opens a group that the next radio button joins, so turning one on turns the other
    // off. That is why ReadFields needs to look at width32_ alone.
    width16_ = new wxRadioButton(wb, kWidth16Id, platform::GbkToWx(texts::kWidth16), wxDefaultPosition,
                                 wxDefaultSize, wxRB_GROUP);
    width32_ = new wxRadioButton(wb, kWidth32Id, platform::GbkToWx(texts::kWidth32));
    nameRow->Add(width16_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    nameRow->Add(width32_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    wordBox->Add(nameRow, 0, wxEXPAND);
    auto* valueRow = new wxBoxSizer(wxHORIZONTAL);
    valueRow->Add(new wxStaticText(wb, wxID_ANY, platform::GbkToWx(texts::kValueLabel)), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 4);
    valueEdit_ = new wxTextCtrl(wb, kValueEditId, {}, wxDefaultPosition, wxSize(110, -1), wxTE_PROCESS_ENTER);
    valueRow->Add(valueEdit_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    valueRow->Add(new wxButton(wb, kWriteId, platform::GbkToWx(texts::kWriteButton)), 0, wxALL, 4);
    wordBox->Add(valueRow, 0, wxEXPAND);
    top->Add(wordBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* resultBox = new wxStaticBoxSizer(wxVERTICAL, this, platform::GbkToWx(texts::kResultGroup));
    grid_ = new wxGrid(resultBox->GetStaticBox(), kGridId, wxDefaultPosition, wxSize(330, 200));
    // The grid starts with the minimum number of rows, and ShowHistory appends more when the
    // history outgrows it.
    grid_->CreateGrid(static_cast<int>(ValueChangeHistory::kMinRows), 2);
    grid_->SetColLabelValue(0, platform::GbkToWx(texts::kHistoryDevice));
    grid_->SetColLabelValue(1, platform::GbkToWx(texts::kHistoryState));
    grid_->SetRowLabelSize(0);
    grid_->SetColSize(0, 100);
    grid_->SetColSize(1, 200);
    // The cells only display the history. With editing off, a double click opens no cell editor
    // and is free for OnGridDoubleClick.
    grid_->EnableEditing(false);
    grid_->SetSelectionMode(wxGrid::wxGridSelectRows);
    platform::ChooseWholeRows(*grid_, platform::RowChoice::kSeveralRows, platform::CursorFrame::kShown);
    platform::UseSelectionRenderer(*grid_);
    platform::TabLeavesGrid(*grid_);
    resultBox->Add(grid_, 1, wxEXPAND | wxALL, 4);
    top->Add(resultBox, 1, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    CentreOnParent();

    // The id range 1034 to 1039 takes in the three command buttons (1034, 1035 and 1039). The ids
    // between them belong to the word field and the width radios, which send no button events.
    // wxID_CANCEL lies outside the range and needs its own binding.
    Bind(wxEVT_BUTTON, &CChangeResValueDlg::OnCommand, this, kForceOnId, kWriteId);
    Bind(wxEVT_TEXT_ENTER, &CChangeResValueDlg::OnEnter, this);
    Bind(wxEVT_TIMER, &CChangeResValueDlg::OnTimer, this, timer_.GetId());
    grid_->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &CChangeResValueDlg::OnGridDoubleClick, this);
    Bind(wxEVT_CLOSE_WINDOW, &CChangeResValueDlg::OnClose, this);
    Bind(wxEVT_BUTTON, &CChangeResValueDlg::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CHAR_HOOK, &CChangeResValueDlg::OnCharHook, this);
}

CChangeResValueDlg::~CChangeResValueDlg()
{
    // The editor may have left the result timer running, and a tick needs both the dialog and
    // editor_ alive.
    timer_.Stop();
}

void CChangeResValueDlg::Prepare(std::uint16_t elem, std::uint16_t number)
{
    editor_.Open(elem, number);
}

// The editor is opened first because ShowModal returns only after the dialog has been closed.
int CChangeResValueDlg::DoModalFor(std::uint16_t elem, std::uint16_t number)
{
    Prepare(elem, number);
    return ShowModal();
}

// The editor does not follow the typing: it knows only what was copied here last. Each command
// handler must therefore call this first, or the command would act on old text. The texts are
// turned into GBK, the reverse of ShowFields.
void CChangeResValueDlg::ReadFields()
{
    editor_.bitText = platform::WxToGbk(bitEdit_->GetValue());
    editor_.wordText = platform::WxToGbk(wordEdit_->GetValue());
    editor_.valueText = platform::WxToGbk(valueEdit_->GetValue());
    editor_.width32 = width32_->GetValue();
}

void CChangeResValueDlg::OnCommand(wxCommandEvent& event)
{
    ReadFields();
    switch (event.GetId()) {
    case kForceOnId:
        editor_.ForceOn();
        break;
    case kForceOffId:
        editor_.ForceOff();
        break;
    // Of the buttons in the bound id range, only kWriteId is left for this case.
    default:
        editor_.Write();
        break;
    }
}

// Enter in the bit field forces on; in the word or value field it writes, and the keyboard moves
// to the value field. The focus is set before the command runs, so that a Focus call the editor
// makes during the command has the last word.
void CChangeResValueDlg::OnEnter(wxCommandEvent& event)
{
    ReadFields();
    if (event.GetId() == kBitEditId) {
        bitEdit_->SetFocus();
        bitEdit_->SetInsertionPointEnd();
        editor_.ForceOn();
    } else {
        valueEdit_->SetFocus();
        valueEdit_->SetInsertionPointEnd();
        editor_.Write();
    }
}

void CChangeResValueDlg::OnCharHook(wxKeyEvent& event)
{
    // The dialog has no cancel button for wx to press on Escape: it closes
    // through its close box's path, which ends a pending command.
    if (event.GetKeyCode() == WXK_ESCAPE) {
        Close();
        return;
    }
    // Enter acts in the three fields and on the three command buttons only;
    // anywhere else (the history grid, the width radios) it does nothing.
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
        // With no focused window the id becomes wxID_ANY, which matches none of the buttons, so
        // the key is swallowed as well.
        const wxWindow* focus = FindFocus();
        const int id = focus != nullptr ? focus->GetId() : wxID_ANY;
        if (focus != bitEdit_ && focus != wordEdit_ && focus != valueEdit_ && id != kForceOnId &&
            id != kForceOffId && id != kWriteId)
            return;
    }
    // Skip passes the key on to its normal handling. The returns above leave it out, which
    // consumes the key.
    event.Skip();
}

void CChangeResValueDlg::OnTimer(wxTimerEvent&)
{
    editor_.OnResultTimer();
}

void CChangeResValueDlg::OnGridDoubleClick(wxGridEvent& event)
{
    // The grid row can serve as the history row because ShowHistory fills row r from history row
    // r.
    editor_.OnHistoryRow(static_cast<std::size_t>(event.GetRow()));
}

// The editor is told while the controls still exist. Skip then lets wxDialog's own handler end the
// modal run; without it the dialog would stay open.
void CChangeResValueDlg::OnClose(wxCloseEvent& event)
{
    editor_.OnClose();
    event.Skip();
}

void CChangeResValueDlg::OnCancel(wxCommandEvent& event)
{
    editor_.OnClose();
    event.Skip();
}

void CChangeResValueDlg::ShowInfo(const std::string& text)
{
    platform::ShowMessageBox(this, text, kCaption, wxOK | wxICON_INFORMATION);
}

// Three Field values have a text field of their own. Whatever else arrives stands for the width
// choice and goes to the 32-bit radio, where select has no meaning. Without select the caret goes
// to the end, so typing continues the text instead of replacing it.
void CChangeResValueDlg::Focus(Field field, bool select)
{
    wxTextCtrl* edit = field == Field::kBitDevice    ? bitEdit_
                       : field == Field::kWordDevice ? wordEdit_
                       : field == Field::kValue      ? valueEdit_
                                                     : nullptr;
    if (edit == nullptr) {
        width32_->SetFocus();
        return;
    }
    edit->SetFocus();
    if (select) {
        edit->SelectAll();
    } else {
        edit->SetInsertionPointEnd();
    }
}

void CChangeResValueDlg::StartResultTimer()
{
    // Started without the one-shot flag, the timer repeats until StopResultTimer, and starting it
    // while it runs begins the interval afresh.
    timer_.Start(DeviceValueEditor::kResultTimerMs);
}

void CChangeResValueDlg::StopResultTimer()
{
    timer_.Stop();
}

// ChangeValue, unlike SetValue, sends no text event, so a refresh by the editor is not reported as
// typing.
void CChangeResValueDlg::ShowFields()
{
    bitEdit_->ChangeValue(platform::GbkToWx(editor_.bitText));
    wordEdit_->ChangeValue(platform::GbkToWx(editor_.wordText));
    valueEdit_->ChangeValue(platform::GbkToWx(editor_.valueText));
    (editor_.width32 ? width32_ : width16_)->SetValue(true);
}

// Rows are added but never removed: with 10 rows in the grid and 12 in the history, 2 are
// appended. The loop covers every grid row, even one past RowCount, so DeviceCell and StateCell
// are asked for those indexes too.
void CChangeResValueDlg::ShowHistory()
{
    const ValueChangeHistory& history = editor_.History();
    const int rows = static_cast<int>(history.RowCount());
    if (grid_->GetNumberRows() < rows) {
        grid_->AppendRows(rows - grid_->GetNumberRows());
    }
    for (int r = 0; r < grid_->GetNumberRows(); ++r) {
        grid_->SetCellValue(r, 0, platform::GbkToWx(history.DeviceCell(static_cast<std::size_t>(r))));
        grid_->SetCellValue(r, 1, platform::GbkToWx(history.StateCell(static_cast<std::size_t>(r))));
    }
    grid_->ForceRefresh();
}

} // namespace online
