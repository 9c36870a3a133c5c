/*
 * Turns wx events into calls on main_, which holds the state of the read, save and view controls,
 * and copies that state back into the widgets. A click, a keystroke or a timer tick goes to main_;
 * main_ answers through the Host methods, and ControlsChanged then redraws the controls from
 * GetControls. Text crosses this border as GBK inside main_ and as wxString in the widgets. The
 * constructor must build the controls before main_ and start main_ last, because the Host methods
 * touch both the controls and the timers.
 */
#include "curve/gui/GrafelDlg.h"

#include "curve/GrafelText.h"
#include "platform/wx/WxOneLineFields.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace curve {

using platform::GbkToWx;

// A null prompt makes the dialog create and own a WxPrompt with itself as owner window; a prompt
// passed in is only borrowed and has to outlive the dialog. Both timers send their events here,
// told apart by the ids that main_ also uses.
CGrafelDlg::CGrafelDlg(const std::string& rootFolder, GrafelMain::LinkBinder binder, Prompt* prompt,
                       CCurveDisplayDlg::Configure configure)
    : wxDialog(nullptr, wxID_ANY, "Grafel", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX),
      configure_(std::move(configure)), readTimer_(this, GrafelMain::kReadTimer),
      bindTimer_(this, GrafelMain::kBindTimer)
{
    platform::OneLineFieldsPasteTheirFirstLine();
    if (prompt == nullptr) {
        ownPrompt_ = std::make_unique<WxPrompt>(this);
        prompt = ownPrompt_.get();
    }
    prompt_ = prompt;
    if (!configure_) {
        configure_ = &CCurveDisplayDlg::RunCurveSettings;
    }
    BuildControls();
    // The last argument is the clock main_ asks for local time. localtime_r fills a tm on the
    // stack, so no static buffer is shared between calls.
    main_ = std::make_unique<GrafelMain>(rootFolder, *this, *prompt_, std::move(binder), [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return local;
    });
    // One handler serves both timers; the id it passes on tells main_ which one ticked.
    Bind(wxEVT_TIMER, [this](wxTimerEvent& e) { main_->OnTimer(e.GetId()); });
    Bind(wxEVT_CLOSE_WINDOW, &CGrafelDlg::OnClose, this);
    // "执行" is the default button and there is no cancel button, so the
    // dialog would take Escape for "执行" and start a read: Escape ends the
    // program, as the close box does.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_ESCAPE) {
            Close();
            return;
        }
        e.Skip();
    });
    main_->Start();
    // Brings the widgets in line with main_ once Start has returned, whether or not Start reported
    // a change itself.
    ControlsChanged();
}

CGrafelDlg::~CGrafelDlg()
{
    // Covers a dialog that is destroyed without a close event: no tick may arrive while the
    // members are being torn down.
    readTimer_.Stop();
    bindTimer_.Stop();
}

// The handlers bound here use main_, which is still null at this point; they read it when an event
// fires, so binding them before main_ exists does no harm.
void CGrafelDlg::BuildControls()
{
    auto* read = new wxStaticBoxSizer(wxVERTICAL, this, GbkToWx(text::kReadGroup));
    wxWindow* readBox = read->GetStaticBox();
    startEdit = new wxTextCtrl(readBox, 1000);
    countEdit = new wxTextCtrl(readBox, 1001);
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    grid->Add(new wxStaticText(readBox, wxID_ANY, GbkToWx(text::kStartLabel)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(startEdit);
    grid->Add(new wxStaticText(readBox, wxID_ANY, GbkToWx(text::kCountLabel)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(countEdit);
    read->Add(grid, 0, wxALL, 4);

    execute = new wxButton(this, wxID_OK, GbkToWx(text::kExecute));
    execute->SetDefault();
    // The width is fixed at 150 dialog units and auto-resize is off, so a longer or shorter status
    // text never changes the label's size.
    status = new wxStaticText(this, 1007, GbkToWx(text::kReady), wxDefaultPosition,
                              wxSize(ConvertDialogToPixels(wxSize(150, 8)).x, -1), wxST_NO_AUTORESIZE);

    auto* data = new wxStaticBoxSizer(wxVERTICAL, this, GbkToWx(text::kDataGroup));
    wxWindow* dataBox = data->GetStaticBox();
    // wxRB_GROUP starts a new group at this button and again at bits16. Without the second flag
    // all four buttons would exclude each other, and choosing a width would clear the radix.
    decimal = new wxRadioButton(dataBox, 1003, GbkToWx(text::kDecimal), wxDefaultPosition, wxDefaultSize,
                                wxRB_GROUP);
    hex = new wxRadioButton(dataBox, 1004, GbkToWx(text::kHexadecimal));
    bits16 = new wxRadioButton(dataBox, 1010, GbkToWx(text::kBits16), wxDefaultPosition, wxDefaultSize,
                               wxRB_GROUP);
    bits32 = new wxRadioButton(dataBox, 1011, GbkToWx(text::kBits32));
    auto* choices = new wxFlexGridSizer(3, 4, 8);
    choices->Add(new wxStaticText(dataBox, wxID_ANY, GbkToWx(text::kSaveModeLabel)));
    choices->Add(decimal);
    choices->Add(hex);
    choices->Add(new wxStaticText(dataBox, wxID_ANY, GbkToWx(text::kSaveTypeLabel)));
    choices->Add(bits16);
    choices->Add(bits32);
    save = new wxButton(dataBox, 1005, GbkToWx(text::kSave));
    view = new wxButton(dataBox, 1002, GbkToWx(text::kViewCurve));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(save, 0, wxRIGHT, 8);
    buttons->Add(view);
    data->Add(choices, 0, wxALL, 4);
    data->Add(buttons, 0, wxALL, 4);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(read, 0, wxEXPAND | wxALL, 8);
    auto* run = new wxBoxSizer(wxHORIZONTAL);
    run->Add(execute, 0, wxRIGHT, 8);
    run->Add(status, 1, wxALIGN_CENTER_VERTICAL);
    top->Add(run, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(data, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    startEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnEditText(startEdit, GrafelMain::Edit::kStart); });
    countEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnEditText(countEdit, GrafelMain::Edit::kCount); });
    for (wxTextCtrl* edit : {startEdit, countEdit}) {
        // Moving the caret by key or mouse changes no text, so it raises no text event; these
        // handlers record the new position for OnEditText to restore. Skip lets the control go on
        // with its own handling of the key or click.
        auto remember = [this, edit](wxEvent& e) {
            long& from = edit == startEdit ? startFrom_ : countFrom_;
            long& to = edit == startEdit ? startTo_ : countTo_;
            edit->GetSelection(&from, &to);
            e.Skip();
        };
        edit->Bind(wxEVT_KEY_UP, remember);
        edit->Bind(wxEVT_LEFT_UP, remember);
    }
    // The button has the id wxID_OK, on which wxDialog would by default accept and hide itself.
    // The handler does not skip the event, so it ends here and the dialog stays open during the
    // read.
    execute->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { main_->Read(); });
    save->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { main_->Save(); });
    view->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { main_->View(); });
    // Radix 0 is decimal and 1 hexadecimal; width 0 is 16 bits and 1 is 32. ControlsChanged reads
    // the same numbers back.
    decimal->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { main_->SetRadix(0); });
    hex->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { main_->SetRadix(1); });
    bits16->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { main_->SetWidth(0); });
    bits32->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { main_->SetWidth(1); });
}

// Offers the new text to main_, which accepts or refuses it. On refusal the field goes back to the
// text main_ holds and to the last recorded selection. For example, with the caret at 1 in "400",
// an inserted character gives "4x00"; if main_ refuses it, the field shows "400" again with the
// caret at 1.
void CGrafelDlg::OnEditText(wxTextCtrl* edit, GrafelMain::Edit which)
{
    if (syncing_) {
        return;
    }
    long& from = which == GrafelMain::Edit::kStart ? startFrom_ : countFrom_;
    long& to = which == GrafelMain::Edit::kStart ? startTo_ : countTo_;
    if (main_->EditChanged(which, platform::WxToGbk(edit->GetValue()))) {
        edit->GetSelection(&from, &to);
        return;
    }
    const GrafelMain::Controls& c = main_->GetControls();
    // ChangeValue sends no text event, where SetValue would call this method again for the
    // restored text.
    edit->ChangeValue(GbkToWx(which == GrafelMain::Edit::kStart ? c.startText : c.countText));
    edit->SetSelection(from, to);
}

// Safe to call repeatedly: setting a radio button or a label from code raises no event, so nothing
// here leads back into main_.
void CGrafelDlg::ControlsChanged()
{
    const GrafelMain::Controls& c = main_->GetControls();
    syncing_ = true;
    // The field is written only when its text differs, since writing it would move the caret while
    // the user types.
    if (platform::WxToGbk(startEdit->GetValue()) != c.startText) {
        startEdit->ChangeValue(GbkToWx(c.startText));
    }
    if (platform::WxToGbk(countEdit->GetValue()) != c.countText) {
        countEdit->ChangeValue(GbkToWx(c.countText));
    }
    syncing_ = false;
    execute->Enable(c.execute);
    startEdit->Enable(c.edits);
    countEdit->Enable(c.edits);
    save->Enable(c.save);
    view->Enable(c.view);
    status->SetLabel(GbkToWx(c.status));
    (c.radix == 1 ? hex : decimal)->SetValue(true);
    (c.width == 1 ? bits32 : bits16)->SetValue(true);
}

// An id other than kReadTimer selects the bind timer, here and in StopTimer. The timer repeats
// every periodMs until it is stopped.
void CGrafelDlg::StartTimer(int id, int periodMs)
{
    (id == GrafelMain::kReadTimer ? readTimer_ : bindTimer_).Start(periodMs);
}

void CGrafelDlg::StopTimer(int id)
{
    (id == GrafelMain::kReadTimer ? readTimer_ : bindTimer_).Stop();
}

// Selecting the whole text lets the next keystroke replace it.
void CGrafelDlg::FocusEdit(GrafelMain::Edit edit)
{
    wxTextCtrl* e = edit == GrafelMain::Edit::kStart ? startEdit : countEdit;
    e->SetFocus();
    e->SelectAll();
}

// The dialog takes over the display, while displays_ keeps only a weak reference that turns null
// when wx destroys the window. The reference is stored before Open, so Displays already includes
// the dialog while it opens. The dialog's own WxPrompt is tied to this window and is not passed
// on; only a borrowed prompt is shared.
void CGrafelDlg::ShowDisplay(std::unique_ptr<CurveDisplay> display, const std::string& path)
{
    auto* dialog = new CCurveDisplayDlg(std::move(display), path, ownPrompt_ ? nullptr : prompt_);
    dialog->Centre();
    displays_.emplace_back(dialog);
    dialog->Open(configure_);
}

std::vector<CCurveDisplayDlg*> CGrafelDlg::Displays() const
{
    std::vector<CCurveDisplayDlg*> open;
    for (const auto& d : displays_) {
        // Closed displays stay in the vector as null references and are skipped here.
        if (d) {
            open.push_back(d.get());
        }
    }
    return open;
}

void CGrafelDlg::OnClose(wxCloseEvent&)
{
    readTimer_.Stop();
    bindTimer_.Stop();
    // The displays were created without this dialog as parent, so they do not go down with it; one
    // left open would keep the program running. Displays returns a separate list, which the loop
    // can walk while the windows are being destroyed.
    for (CCurveDisplayDlg* d : Displays()) {
        d->Destroy();
    }
    main_->Close();
    Destroy();
}

} // namespace curve
