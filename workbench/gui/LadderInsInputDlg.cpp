#include "workbench/gui/LadderInsInputDlg.h"

#include "model/LadixDocTexts.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxText.h"
#include "workbench/InsInputTexts.h"
#include "workbench/gui/Images.h"
#include "workbench/gui/PlaceBesideCursor.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

namespace workbench::gui {

namespace {
constexpr int kTimerId = 1;
constexpr int kHelpId = wxID_HELP;

// Characters of a wx text as bytes of its GBK text.
int GbkLength(const wxString& text)
{
    return static_cast<int>(platform::WxToGbk(text).size());
}
} // namespace

CLadderInsInputDlg::CLadderInsInputDlg(wxWindow* parent, const model::InsSys& sys, HalvoNotices& notices,
                                       int& continuousEntry, std::uint8_t symbolKind,
                                       const CursorPlace& place, const std::string& text)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(texts::kLadderInputCaption), wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      place_(place), continuous_(continuousEntry), popups_(this), timer_(this, kTimerId)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    hold_ = new wxBitmapToggleButton(this, wxID_ANY, Image("haltu"), wxDefaultPosition, wxSize(26, 26));
    hold_->SetBitmapPressed(Image("haltd"));
    hold_->SetName("HALT");
    // A click on it only toggles the flag: the keyboard stays in the edit
    // box, with the text typed so far and its caret.
    hold_->SetCanFocus(false);
    symbols_ = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(90, -1));
    for (const char* symbol : LadderInsInput::kSymbolTexts) {
        symbols_->Append(platform::GbkToWx(symbol));
    }
    edit_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(190, -1));
    ok_ = new wxButton(this, wxID_OK, platform::GbkToWx(texts::kOk), wxDefaultPosition, wxSize(40, -1));
    auto* cancel =
        new wxButton(this, wxID_CANCEL, platform::GbkToWx(texts::kCancel), wxDefaultPosition, wxSize(40, -1));
    auto* help =
        new wxButton(this, kHelpId, platform::GbkToWx(texts::kHelp), wxDefaultPosition, wxSize(40, -1));
    for (wxWindow* control : std::initializer_list<wxWindow*>{hold_, symbols_, edit_, ok_, cancel, help}) {
        row->Add(control, 0, wxALIGN_CENTER_VERTICAL);
    }
    SetSizerAndFit(row);
    SetEscapeId(wxID_CANCEL);

    // The help library is bound with the dialog, before it shows.
    LadderInsInputUi& ui = *this;
    input_ = std::make_unique<LadderInsInput>(sys, notices, ui, popups_, symbolKind, text);
    popups_.Attach(&input_->Assistant());

    symbols_->SetSelection(input_->InitialSymbol());
    edit_->ChangeValue(platform::GbkToWx(text));
    hold_->SetValue(continuous_ != 0);

    ok_->Bind(wxEVT_BUTTON, &CLadderInsInputDlg::OnOk, this);
    help->Bind(wxEVT_BUTTON, &CLadderInsInputDlg::OnHelp, this);
    hold_->Bind(wxEVT_TOGGLEBUTTON, &CLadderInsInputDlg::OnHold, this);
    edit_->Bind(wxEVT_TEXT, &CLadderInsInputDlg::OnText, this);
    edit_->Bind(wxEVT_KEY_UP, &CLadderInsInputDlg::OnKeyUp, this);
    Bind(wxEVT_TIMER, &CLadderInsInputDlg::OnTimer, this, kTimerId);
    Bind(wxEVT_CHAR_HOOK, &CLadderInsInputDlg::OnCharHook, this);
    PlaceWindow();
    // Bound once placed: the first placing move comes before the dialog
    // shows, when its popups have no place yet; each later move (the place
    // mended once the title bar is known, a drag) takes them along.
    Bind(wxEVT_MOVE, &CLadderInsInputDlg::OnMove, this);
    FocusEdit(input_->InitialCaret());
    timer_.Start(kTimerPeriodMs);
}

CLadderInsInputDlg::~CLadderInsInputDlg()
{
    timer_.Stop();
    popups_.Attach(nullptr);
}

std::unique_ptr<model::InsLine> CLadderInsInputDlg::DoModalFor()
{
    if (ShowModal() != wxID_OK) {
        return nullptr;
    }
    return input_->TakeLine();
}

void CLadderInsInputDlg::PlaceWindow()
{
    // The dialog keeps its place one pixel below the element's bottom line.
    PlaceBesideCursor(*this, [this](const wxSize& size, const wxSize& screen) {
        const ScreenPoint at = PlaceBelowCursor(place_.view, place_.x, place_.y + 1, place_.rowHeight,
                                                {size.x, size.y}, {screen.x, screen.y});
        return wxPoint(at.x, at.y);
    });
    // The popups are placed from the edit box on each tick that finds the
    // dialog shown: before the first its controls have no screen places.
}

void CLadderInsInputDlg::Reposition()
{
    const wxRect edit = edit_->GetScreenRect();
    const wxRect dialog = GetScreenRect();
    input_->Moved({edit.x, edit.y, edit.width, edit.height},
                  {dialog.x, dialog.y, dialog.width, dialog.height});
}

// --- LadderInsInputUi -----------------------------------------------------------------------

std::string CLadderInsInputDlg::EditText() const
{
    return platform::WxToGbk(edit_->GetValue());
}

int CLadderInsInputDlg::CaretIndex() const
{
    const long at = edit_->GetInsertionPoint();
    return GbkLength(edit_->GetValue().Left(static_cast<std::size_t>(std::max(at, 0L))));
}

void CLadderInsInputDlg::SetEditText(const std::string& text)
{
    edit_->ChangeValue(platform::GbkToWx(text));
}

void CLadderInsInputDlg::FocusEdit(int caret)
{
    if (caret == LadderInsInputUi::kWhereItWas) {
        InputDialogShow::RefocusEdit(*edit_);
        return;
    }
    if (FindFocus() != edit_) {
        edit_->SetFocus();
    }
    if (caret == LadderInsInputUi::kSelectAll) {
        edit_->SelectAll();
        return;
    }
    // The caret index counts GBK bytes: find the character it falls on.
    const wxString value = edit_->GetValue();
    long at = 0;
    while (at < static_cast<long>(value.length()) &&
           GbkLength(value.Left(static_cast<std::size_t>(at + 1))) <= caret) {
        ++at;
    }
    edit_->SetInsertionPoint(at);
}

void CLadderInsInputDlg::FocusOkButton()
{
    ok_->SetFocus();
}

void CLadderInsInputDlg::ShowInfo(const std::string& text)
{
    platform::ShowMessageBox(this, text, model::texts::kAppName, wxOK | wxICON_INFORMATION);
}

void CLadderInsInputDlg::ShowNotice(const std::string& text)
{
    show_.SetNotice(text);
}

// --- events -----------------------------------------------------------------------------------

void CLadderInsInputDlg::OnOk(wxCommandEvent&)
{
    if (input_->Ok(symbols_->GetSelection(), EditText()) == LadderInsInput::OkResult::kAccepted) {
        EndModal(wxID_OK);
    }
}

void CLadderInsInputDlg::OnHelp(wxCommandEvent&)
{
    input_->Help();
}

void CLadderInsInputDlg::OnHold(wxCommandEvent&)
{
    // The button only shows the flag: it never ends the dialog, and the
    // text typed so far stays as it was, its caret where it stood.
    continuous_ = continuous_ != 0 ? 0 : 1;
    hold_->SetValue(continuous_ != 0);
    InputDialogShow::RefocusEdit(*edit_);
}

void CLadderInsInputDlg::OnText(wxCommandEvent&)
{
    input_->TextChanged();
    InputDialogShow::RefocusEdit(*edit_);
}

void CLadderInsInputDlg::OnTimer(wxTimerEvent&)
{
    const bool shown = IsShownOnScreen();
    show_.Tick(*this, shown, [this] { Reposition(); });
    input_->Tick(shown, FindFocus() == edit_);
}

void CLadderInsInputDlg::OnMove(wxMoveEvent& event)
{
    event.Skip();
    Reposition();
}

void CLadderInsInputDlg::OnKeyUp(wxKeyEvent& event)
{
    keys_.Up(event);
    event.Skip();
}

void CLadderInsInputDlg::OnCharHook(wxKeyEvent& event)
{
    const AssistKeyReader::Press press = keys_.Down(event);
    // The assistant sees every key first; what it takes goes no further.
    if (input_->Key(press.key, press.leftCtrl)) {
        return;
    }
    if (press.key == AssistKey::kEnter) {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        OnOk(ok);
        return;
    }
    event.Skip();
}

} // namespace workbench::gui
