/*
 * Joins the window's controls to the input logic. Events of the edit box, the buttons and the
 * timer go to logic_, which answers through the LadderInsInputUi functions below and through the
 * popups. Text crosses that border as GBK and the caret as a byte index, so both are converted on
 * the way. The edit box must exist before the logic is made, and the popups can be attached only
 * after it.
 */
#include "workbench/gui/InsListInsInputDlg.h"

#include "model/InsLine.h"
#include "platform/wx/WxText.h"
#include "workbench/EditTexts.h"
#include "workbench/WorkbenchHost.h"
#include "workbench/gui/PlaceBesideCursor.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace workbench::gui {

namespace {

ScreenRect RectOf(const wxRect& r)
{
    return {r.x, r.y, r.width, r.height};
}

} // namespace

CInsListInsInputDlg::CInsListInsInputDlg(wxWindow* parent, const model::InsSys& sys, HalvoNotices& notices,
                                         WorkbenchHost& host, const DialogAnchor& at,
                                         const std::string& initialText)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(edittexts::kInputCaption)), host_(host), popups_(this),
      timer_(this)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // wxTE_PROCESS_ENTER makes Enter in the box arrive as wxEVT_TEXT_ENTER, bound below to Ok.
    edit_ = new wxTextCtrl(this, InsListInput::kEdit, wxString(), wxDefaultPosition, wxSize(240, -1),
                           wxTE_PROCESS_ENTER);
    auto* ok = new wxButton(this, wxID_OK, platform::GbkToWx(edittexts::kOk));
    auto* cancel = new wxButton(this, wxID_CANCEL, platform::GbkToWx(edittexts::kCancel));
    auto* help = new wxButton(this, InsListInput::kHelpButton, platform::GbkToWx(edittexts::kHelp));
    okButton_ = ok;
    row->Add(edit_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    for (wxButton* button : {ok, cancel, help})
        row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 4);
    SetSizerAndFit(row);
    ok->SetDefault();
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Ok(); });
    help->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { HelpPressed(); });

    PlaceBesideCursor(*this, [at](const wxSize& size, const wxSize& screen) {
        const DialogPosition place = at.PlaceInput(size.x, size.y, screen.x, screen.y);
        return wxPoint(place.x, place.y);
    });

    // The logic binds the help library, which may report through this
    // window: the edit box exists by now.
    LadderInsInputUi& window = *this;
    logic_ = std::make_unique<InsListInput>(sys, notices, window, popups_, initialText);
    popups_.Attach(&logic_->Assistant());
    // ChangeValue sends no text event, so the initial text does not count as typing.
    edit_->ChangeValue(platform::GbkToWx(initialText));
    FocusEdit(logic_->InitialCaret());

    edit_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        logic_->TextChanged();
        // Handling the change may have moved the keyboard elsewhere; typing has to go on in the
        // box.
        InputDialogShow::RefocusEdit(*edit_);
    });
    edit_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Ok(); });
    edit_->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& event) {
        keys_.Up(event);
        event.Skip();
    });
    // The assistant takes Escape, Enter and the arrows before the dialog
    // makes Escape its Cancel.
    Bind(wxEVT_CHAR_HOOK, &CInsListInsInputDlg::OnCharHook, this);
    Bind(wxEVT_MOVE, [this](wxMoveEvent& event) {
        event.Skip();
        Reposition();
    });
    Bind(wxEVT_TIMER, &CInsListInsInputDlg::OnTimer, this);
    // Started last, when everything OnTimer uses has been made.
    timer_.Start(kTimerPeriodMs);
}

CInsListInsInputDlg::~CInsListInsInputDlg()
{
    timer_.Stop();
    // Members are destroyed in reverse order, logic_ before popups_, so the popups must let go of
    // its assistant first.
    popups_.Attach(nullptr);
}

std::unique_ptr<model::InsLine> CInsListInsInputDlg::Run()
{
    if (ShowModal() != wxID_OK)
        return nullptr;
    // The line is taken only after OK; every other ending returns null.
    return logic_->TakeLine();
}

void CInsListInsInputDlg::Ok()
{
    // Text that is not accepted leaves the dialog open for correction.
    if (logic_->Ok(EditText()) == InsListInput::Outcome::kAccepted)
        EndModal(wxID_OK);
}

void CInsListInsInputDlg::HelpPressed()
{
    logic_->Help();
}

void CInsListInsInputDlg::Reposition()
{
    // Both rectangles are in screen coordinates, as the popups are placed on the screen and not
    // inside the dialog.
    logic_->Moved(RectOf(edit_->GetScreenRect()), RectOf(GetScreenRect()));
}

void CInsListInsInputDlg::OnTimer(wxTimerEvent&)
{
    const bool shown = IsShownOnScreen();
    // The popups follow the edit box where the display shows it: the
    // dialog was placed before it showed, when its controls had no screen
    // places yet, and places itself again once its frame is known.
    show_.Tick(*this, shown, [this] { Reposition(); });
    // The logic is ticked while the dialog is hidden too, and is told so.
    logic_->Tick(shown, wxWindow::FindFocus() == edit_);
}

void CInsListInsInputDlg::OnCharHook(wxKeyEvent& event)
{
    // A key the assistant takes goes no further: Escape with a popup shown
    // closes the popup and keeps the dialog.
    const AssistKeyReader::Press press = keys_.Down(event);
    if (logic_->Key(press.key, press.leftCtrl))
        return;
    event.Skip();
}

std::string CInsListInsInputDlg::EditText() const
{
    return platform::WxToGbk(edit_->GetValue());
}

int CInsListInsInputDlg::CaretIndex() const
{
    // The caret counts characters; the assistant counts GBK bytes.
    const wxString before = edit_->GetValue().Left(static_cast<std::size_t>(edit_->GetInsertionPoint()));
    // With one Chinese character and two letters before it, the caret stands at 3 and the result
    // is 4, since the Chinese character takes two bytes.
    return static_cast<int>(platform::WxToGbk(before).size());
}

void CInsListInsInputDlg::SetEditText(const std::string& text)
{
    // No text event is sent, so a text set by the logic does not come back to it as TextChanged.
    edit_->ChangeValue(platform::GbkToWx(text));
}

// Takes a GBK byte index or one of two special values: kWhereItWas keeps caret and selection,
// kSelectAll selects the whole text.
void CInsListInsInputDlg::FocusEdit(int caret)
{
    if (caret == LadderInsInputUi::kWhereItWas) {
        InputDialogShow::RefocusEdit(*edit_);
        return;
    }
    if (wxWindow::FindFocus() != edit_)
        edit_->SetFocus();
    if (caret == LadderInsInputUi::kSelectAll) {
        edit_->SelectAll();
        return;
    }
    const std::string text = EditText();
    // A negative index becomes 0 and one past the end becomes the end. The bytes before the caret
    // are converted back to count characters: byte 4 after one Chinese character and two letters
    // gives position 3.
    const std::size_t bytes =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(caret, 0)), text.size());
    // Set after the focus, because focusing selects the whole text.
    edit_->SetInsertionPoint(static_cast<long>(platform::GbkToWx(text.substr(0, bytes)).length()));
}

void CInsListInsInputDlg::FocusOkButton()
{
    okButton_->SetFocus();
}

void CInsListInsInputDlg::ShowInfo(const std::string& text)
{
    host_.ShowInfo(text);
}

void CInsListInsInputDlg::ShowNotice(const std::string& text)
{
    // Only kept here, as the logic may report while the constructor still runs; the first tick on
    // the screen shows it.
    show_.SetNotice(text);
}

} // namespace workbench::gui
