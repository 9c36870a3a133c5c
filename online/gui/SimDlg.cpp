/*
 * Presents the simulator's switch, lamps and breakpoint controls and passes their commands to the
 * SimPanel member, which keeps the simulation state and calls back to enable buttons, show text,
 * redraw lamps or ask questions. A timer drives the panel's polling. Lamps are drawn into a bitmap
 * when the panel asks for it, and painting merely copies that bitmap. A nested helper watches
 * other top-level windows come and go and makes the dialog stand apart while some are up, so that
 * it does not cover them. The user cannot close the dialog; only a forced close or Destroy ends
 * it.
 */
#include "online/gui/SimDlg.h"

#include "online/OnlineTexts.h"
#include "online/gui/OnlineIcons.h"
#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxText.h"
#include "platform/wx/WxWindowGroup.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace online {

namespace {
constexpr char kCaption[] = "Ladix";
const wxColour kPanelColour(68, 88, 124);
const wxColour kLampOn(255, 255, 204);
const wxColour kLampOff(144, 144, 144);
} // namespace

// The style leaves out the close box. The panel object receives this dialog as its interface
// before the controls exist, so it is opened only further down.
CSimDlg::CSimDlg(wxWindow* parent, const simapi::SimulatorExports& sim, const model::CUserPro& program,
                 std::function<bool()> stopSave, Hooks hooks)
    : wxDialog(parent, wxID_ANY, "Ladix Simulator", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxMINIMIZE_BOX),
      panel_(sim, program, *this, std::move(stopSave)), hooks_(std::move(hooks)), timer_(this)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* upper = new wxBoxSizer(wxHORIZONTAL);
    auto* switchBox = new wxStaticBoxSizer(wxVERTICAL, this, platform::GbkToWx(texts::kSwitchGroup));
    stop_ = new wxRadioButton(switchBox->GetStaticBox(), kStopId, "STOP", wxDefaultPosition, wxDefaultSize,
                              wxRB_GROUP);
    run_ = new wxRadioButton(switchBox->GetStaticBox(), kRunId, "RUN");
    switchBox->Add(stop_, 0, wxALL, 4);
    switchBox->Add(run_, 0, wxALL, 4);
    upper->Add(switchBox, 0, wxEXPAND | wxRIGHT, 6);
    auto* ledBox = new wxStaticBoxSizer(wxVERTICAL, this, "LED");
    lampFrame_ = new wxPanel(ledBox->GetStaticBox(), kLampsId, wxDefaultPosition, wxSize(100, 84));
    ledBox->Add(lampFrame_, 1, wxEXPAND | wxALL, 2);
    upper->Add(ledBox, 1, wxEXPAND);
    top->Add(upper, 0, wxEXPAND | wxALL, 8);

    auto* debug = new wxStaticBoxSizer(wxVERTICAL, this, platform::GbkToWx(texts::kDebugGroup));
    wxWindow* db = debug->GetStaticBox();
    auto* breakRow = new wxBoxSizer(wxHORIZONTAL);
    breakEnable_ = new wxCheckBox(db, kBreakEnableId, platform::GbkToWx(texts::kEnableBreak));
    breakRow->Add(breakEnable_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    breakRow->Add(new wxStaticText(db, wxID_ANY, platform::GbkToWx(texts::kPositionLabel)), 0,
                  wxALIGN_CENTER_VERTICAL);
    breakStep_ = new wxTextCtrl(db, kBreakStepId, "0", wxDefaultPosition, wxSize(60, -1), wxTE_PROCESS_ENTER);
    breakRow->Add(breakStep_, 0, wxLEFT | wxRIGHT, 4);
    breakRow->Add(new wxStaticText(db, wxID_ANY, platform::GbkToWx(texts::kStepLabel)), 0,
                  wxALIGN_CENTER_VERTICAL);
    debug->Add(breakRow, 0, wxALL, 4);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    continue_ = new wxButton(db, kContinueId, platform::GbkToWx(texts::kContinue));
    step_ = new wxButton(db, kStepId, platform::GbkToWx(texts::kSingleStep));
    buttons->Add(continue_, 0, wxRIGHT, 4);
    buttons->Add(step_);
    debug->Add(buttons, 0, wxALL, 4);
    instruction_ = new wxStaticText(db, kInstructionId, wxString(), wxDefaultPosition, wxSize(200, -1));
    debug->Add(instruction_, 0, wxEXPAND | wxALL, 4);
    top->Add(debug, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    lower->Add(new wxButton(this, kUnsupportedId, platform::GbkToWx(texts::kUnsupportedButton)), 0, wxRIGHT,
               4);
    lower->Add(new wxButton(this, kSaveId, platform::GbkToWx(texts::kSaveData)), 0, wxRIGHT, 4);
    lower->Add(new wxButton(this, kLoadId, platform::GbkToWx(texts::kLoadData)));
    top->Add(lower, 0, wxALL, 8);
    SetSizerAndFit(top);
    SetIcon(OnlineIcons::Icon(OnlineIcons::kSimulator, 32));

    const wxRect screen = wxDisplay(0u).GetGeometry();
    const wxSize size = GetSize();
    // Centres the dialog in the left two thirds of the first display and over its full height: on
    // 1920 by 1080 a dialog of 300 by 400 goes to x = (1280 - 300) / 2 = 490 and y = 340.
    Move((screen.width * 2 / 3 - size.x) / 2, (screen.height - size.y) / 2);

    // The bitmap has the size of the lamp area before the panel opens, so a paint or redraw from
    // then on has something to use.
    lamps_ = wxBitmap(lampFrame_->GetClientSize().x, lampFrame_->GetClientSize().y, 24);
    panel_.Open();
    // SetValue sends no event, so this marks RUN without going through OnRun.
    run_->SetValue(true);
    run_->SetFocus();

    Bind(wxEVT_TIMER, &CSimDlg::OnTimer, this, timer_.GetId());
    Bind(wxEVT_RADIOBUTTON, &CSimDlg::OnCommand, this);
    Bind(wxEVT_BUTTON, &CSimDlg::OnCommand, this);
    Bind(wxEVT_CHECKBOX, &CSimDlg::OnCommand, this);
    breakStep_->Bind(wxEVT_TEXT, &CSimDlg::OnStepText, this);
    // Focus events do not climb to the parent, so this must be bound on the edit itself.
    breakStep_->Bind(wxEVT_KILL_FOCUS, &CSimDlg::OnStepKillFocus, this);
    lampFrame_->Bind(wxEVT_PAINT, &CSimDlg::OnPaintLamps, this);
    platform::FramesTheKeyboard(*lampFrame_);
    Bind(wxEVT_CHAR_HOOK, &CSimDlg::OnKey, this);
    Bind(wxEVT_CLOSE_WINDOW, &CSimDlg::OnCloseWindow, this);
    // Started last, when the panel is open and the handlers are bound.
    timer_.Start(SimPanel::kPollMs);
}

CSimDlg::~CSimDlg()
{
    timer_.Stop();
}

bool CSimDlg::Destroy()
{
    // Destroying a top-level window may put off its deletion until the program is idle. Stopping
    // the timer now keeps a tick from polling the simulator in between.
    timer_.Stop();
    return wxDialog::Destroy();
}

// Two sources are needed: the modal hook reports dialogs that run modally, message boxes included,
// and the event filter reports other windows being created, shown or hidden. The destructor takes
// both back, since wxWidgets holds plain pointers to this object.
CSimDlg::ApartWhileOthersUp::ApartWhileOthersUp(CSimDlg& panel) : panel_(panel)
{
    wxModalDialogHook::Register();
    wxEvtHandler::AddFilter(this);
}

CSimDlg::ApartWhileOthersUp::~ApartWhileOthersUp()
{
    wxEvtHandler::RemoveFilter(this);
    wxModalDialogHook::Unregister();
}

int CSimDlg::ApartWhileOthersUp::Enter(wxDialog* dialog)
{
    // A message box is the toolkit's own window: the dialog that runs it
    // never counts as shown.
    modal_.push_back(dialog);
    Update(dialog, nullptr);
    // wxID_NONE lets the dialog run as usual; another value would be returned as its result
    // without showing it.
    return wxID_NONE;
}

void CSimDlg::ApartWhileOthersUp::Exit(wxDialog* dialog)
{
    // The dialog leaves the list first, and it is also named as going because it can still count
    // as shown in the window scan.
    modal_.erase(std::remove(modal_.begin(), modal_.end(), dialog), modal_.end());
    Update(nullptr, dialog);
}

// Sees the application's events before their handlers do. It returns Event_Skip on each path, so
// it observes them without holding one back.
int CSimDlg::ApartWhileOthersUp::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type != wxEVT_CREATE && type != wxEVT_SHOW)
        return Event_Skip;
    // The event's object may be null or no window at all, and the cast gives null for both. Child
    // controls and the panel itself do not count either.
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (window == nullptr || window == &panel_ || !window->IsTopLevel())
        return Event_Skip;
    // A window is realized as it is first shown, before the window manager
    // maps it: apart from then on, the panel is stacked below it from the
    // start. Shown again later, the window is mapped already and is raised
    // over the panel once the panel stands apart.
    if (type == wxEVT_CREATE) {
        Update(window, nullptr);
    } else if (static_cast<wxShowEvent&>(event).IsShown()) {
        // The window is raised only when this very event set the panel apart. If another window
        // had already done so, the order is left alone.
        const bool before = apart_;
        Update(window, nullptr);
        if (apart_ && !before)
            window->Raise();
    } else {
        Update(nullptr, window);
    }
    return Event_Skip;
}

// Decides afresh whether another window is up and switches the panel only on a change. The caller
// names a window about to appear, which does not yet count as shown, or one about to vanish, which
// still may.
void CSimDlg::ApartWhileOthersUp::Update(const wxWindow* coming, const wxWindow* going)
{
    wxWindow* main = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    bool others = false;
    // Without a separate main window, or with the panel hidden or minimised, the answer stays
    // false and the panel goes back to standing with the main window.
    if (main != nullptr && main != &panel_ && panel_.IsShown() && !panel_.IsIconized()) {
        others = (coming != nullptr && coming != main) ||
                 std::any_of(modal_.begin(), modal_.end(), [going](const wxDialog* d) { return d != going; });
        // The panel, the main window, the one going, hidden ones and those being deleted are left
        // out. With a value window open beside the main window the result is true; when it hides,
        // it is passed as going and the result is false.
        for (const wxWindow* window : wxTopLevelWindows) {
            if (window != &panel_ && window != main && window != going && window->IsShown() &&
                !window->IsBeingDeleted())
                others = true;
        }
    }
    // The timer calls this on each tick, so an unchanged answer must end here, or the panel would
    // be raised again and again.
    if (others == apart_)
        return;
    platform::SetStandsApart(panel_, others);
    apart_ = others;
    // The main window may have been brought in front of the panel
    // meanwhile: alone with it again, the panel stands in front of it.
    if (!apart_ && panel_.IsShown() && !panel_.IsIconized())
        panel_.Raise();
}

void CSimDlg::OnTimer(wxTimerEvent&)
{
    panel_.OnTimer();
    // The panel minimised or shown again, a window gone without being hidden
    // first.
    owner_.Update();
}

// Buttons, radio buttons and the check box share this handler and are told apart by id alone.
void CSimDlg::OnCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kStopId:
        panel_.OnStop();
        break;
    case kRunId:
        panel_.OnRun();
        break;
    case kContinueId:
        panel_.OnContinue();
        break;
    case kStepId:
        panel_.OnStep();
        break;
    case kBreakEnableId:
        // The edit's text goes over before the click, so the panel works with the step now in the
        // field.
        panel_.breakStepText = platform::WxToGbk(breakStep_->GetValue());
        panel_.OnBreakEnableClicked(breakEnable_->GetValue());
        break;
    case kSaveId:
        panel_.SaveData();
        break;
    case kLoadId:
        panel_.LoadData();
        break;
    case kUnsupportedId:
        if (hooks_.showUnsupported) {
            hooks_.showUnsupported(*this);
        }
        break;
    default:
        event.Skip();
        break;
    }
}

// Each accepted text is kept as the one to return to, so a refused edit costs only the last
// change.
void CSimDlg::OnStepText(wxCommandEvent&)
{
    const wxString text = breakStep_->GetValue();
    if (SimPanel::AcceptsStepText(platform::WxToGbk(text))) {
        stepBefore_ = text;
        return;
    }
    // The old text comes back with the selection the refused text had,
    // cut to the old text's length.
    long from = 0;
    long to = 0;
    // Read before the text is replaced, because setting a new text moves the insertion point.
    breakStep_->GetSelection(&from, &to);
    const long length = static_cast<long>(stepBefore_.length());
    // ChangeValue sends no text event, so the handler does not call itself.
    breakStep_->ChangeValue(stepBefore_);
    // With "12" kept and a refused "12x", the cursor stands at 3 and is cut to 2, the end of the
    // old text.
    breakStep_->SetSelection(std::clamp(from, 0L, length), std::clamp(to, 0L, length));
}

void CSimDlg::OnStepKillFocus(wxFocusEvent& event)
{
    panel_.breakStepText = platform::WxToGbk(breakStep_->GetValue());
    // The panel may rewrite breakStepText in this call, so the field is filled again from it
    // afterwards.
    panel_.OnStepEditLostFocus();
    breakStep_->ChangeValue(platform::GbkToWx(panel_.breakStepText));
    // The native control needs the focus event too, to finish losing the focus.
    event.Skip();
}

void CSimDlg::OnKey(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        // Leaving the step edit sets the breakpoint.
        if (FindFocus() == breakStep_) {
            // Moving the focus to the lamps makes the edit lose it, which runs OnStepKillFocus.
            lampFrame_->SetFocus();
        }
        // Enter ends here wherever the focus is, so it presses no button.
        return;
    case WXK_ESCAPE:
        return; // the panel ends with the simulation only
    default:
        event.Skip();
    }
}

void CSimDlg::OnCloseWindow(wxCloseEvent& event)
{
    // The document ends the panel with the simulation.
    if (event.CanVeto()) {
        event.Veto();
        return;
    }
    event.Skip();
}

void CSimDlg::EnableDebugButtons(bool enable)
{
    continue_->Enable(enable);
    step_->Enable(enable);
}

void CSimDlg::SetInstructionText(const std::string& text)
{
    instruction_->SetLabel(platform::GbkToWx(text));
}

void CSimDlg::RedrawLamps()
{
    const wxSize size = lampFrame_->GetClientSize();
    // An area without width or height cannot have a bitmap.
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    // The bitmap is made anew only when the lamp area has changed its size.
    if (lamps_.GetWidth() != size.x || lamps_.GetHeight() != size.y) {
        lamps_ = wxBitmap(size.x, size.y, 24);
    }
    wxMemoryDC dc(lamps_);
    dc.SetPen(wxPen(kPanelColour));
    dc.SetBrush(wxBrush(kPanelColour));
    dc.DrawRectangle(0, 0, size.x, size.y);
    const int rowHeight = SimLampLayout::RowHeight(size.y);
    // The order matches the labels below. POWER is lit whenever the lamps are drawn; the other two
    // come from the panel.
    const bool on[3] = {true, panel_.RunLamp(), panel_.ErrorLamp()};
    const char* labels[3] = {"POWER", "RUN", "ERROR"};
    dc.SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS).FaceName("SimHei")));
    dc.SetBackgroundMode(wxTRANSPARENT);
    for (int k = 0; k < 3; ++k) {
        const int y = SimLampLayout::LampTop(k, rowHeight);
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxBLACK_BRUSH);
        // A black rectangle one pixel to the right and down is drawn first; the lamp then covers
        // all but its right and lower edge, which remains as a shadow. The labels get theirs the
        // same way.
        dc.DrawRectangle(SimLampLayout::kLampX + 1, y + 1, SimLampLayout::kLampWidth,
                         SimLampLayout::kLampHeight);
        const wxColour colour = on[k] ? kLampOn : kLampOff;
        dc.SetPen(wxPen(colour));
        dc.SetBrush(wxBrush(colour));
        dc.DrawRectangle(SimLampLayout::kLampX, y, SimLampLayout::kLampWidth, SimLampLayout::kLampHeight);
        const int ty = SimLampLayout::LabelTop(k, rowHeight);
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(labels[k], SimLampLayout::kLabelX + 1, ty + 1);
        dc.SetTextForeground(*wxWHITE);
        dc.DrawText(labels[k], SimLampLayout::kLabelX, ty);
    }
    // The bitmap must leave the memory DC before the paint handler draws it through another one.
    dc.SelectObject(wxNullBitmap);
    // The bitmap covers the whole area, so the background is not erased first, which would
    // flicker.
    lampFrame_->Refresh(false);
}

void CSimDlg::OnPaintLamps(wxPaintEvent&)
{
    // A paint handler must create its wxPaintDC even with nothing to draw, or the area may stay
    // marked for repainting.
    wxPaintDC dc(lampFrame_);
    if (lamps_.IsOk()) {
        dc.DrawBitmap(lamps_, 0, 0);
    }
    // The lamps take the keyboard as Enter leaves the step field.
    platform::DrawKeyboardFrame(*lampFrame_, dc);
}

void CSimDlg::MoveLadderCursor(std::uint16_t line)
{
    // Without a hook the call does nothing, as an empty std::function would throw.
    if (hooks_.moveLadderCursor) {
        hooks_.moveLadderCursor(line);
    }
}

void CSimDlg::ShowInfo(const std::string& text)
{
    platform::ShowMessageBox(this, text, kCaption, wxOK | wxICON_INFORMATION);
}

bool CSimDlg::AskYesNo(const std::string& text)
{
    // Closing the box without choosing Yes counts as No.
    return platform::ShowMessageBox(this, text, kCaption, wxYES_NO | wxICON_QUESTION) == wxYES;
}

void CSimDlg::WaitMs(int ms)
{
    // This blocks the calling thread; on the GUI thread no timer tick or paint is handled until it
    // returns.
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace online
