#include "screeneditor/gui/AlarmSetDlg.h"

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/DisplayTexts.h"
#include "screeneditor/StyleChooser.h"
#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/CEditListCtrl.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxText.h"

#include <algorithm>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace vyra::gui {

CAlarmSetDlg::CAlarmSetDlg(wxWindow* parent, CVyraDoc& doc, StyleChooser& styles)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(texts::display::kAlarmTitle)), doc_(doc), styles_(styles),
      settings_(doc.Store()), timer_(this)
{
    namespace t = texts::display;
    // The original's controls sit at fixed pixel places in a small font; the
    // same places need the toolkit's smaller one.
    SetFont(GetFont().Smaller());
    SetClientSize(420, 320);
    new wxStaticBox(this, wxID_ANY, platform::GbkToWx(t::kAlarmGroup), wxPoint(10, 10), wxSize(400, 265));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(t::kLinkedResourceLabel), wxPoint(20, 35),
                     wxSize(56, 14));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(t::kAlarmStartLabel), wxPoint(170, 35),
                     wxSize(80, 14));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(t::kFontLabel), wxPoint(20, 66), wxSize(30, 14));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(t::kCharWidthLabel), wxPoint(140, 66), wxSize(30, 14));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(t::kCharHeightLabel), wxPoint(240, 66),
                     wxSize(30, 14));
    // GTK's drop-down lists and entries are taller than the original's, and
    // their arrows take most of a 40-pixel width: they keep their places and
    // grow to the right as far as the next label, so that the choice shows.
    resource_ = new wxChoice(this, kResourceId, wxPoint(82, 31), wxSize(70, -1));
    start_ = new wxTextCtrl(this, kStartId, wxEmptyString, wxPoint(256, 32), wxSize(55, -1));
    font_ = new wxChoice(this, kFontId, wxPoint(58, 62), wxSize(80, -1));
    width_ = new wxChoice(this, kWidthId, wxPoint(178, 62), wxSize(58, -1));
    height_ = new wxChoice(this, kHeightId, wxPoint(278, 62), wxSize(55, -1));
    addBitmap_ =
        new wxButton(this, kAddBitmapId, platform::GbkToWx(t::kAddBitmap), wxPoint(335, 60), wxSize(65, 25));
    list_ = new CEditListCtrl(this);
    list_->SetId(kListId);
    list_->SetSize(20, 100, 380, 160);
    list_->SetColumns(t::kAlarmListColumns);
    list_->FirstKeyChoosesFramedRow();
    auto* ok = new wxButton(this, wxID_OK, platform::GbkToWx(texts::kOk), wxPoint(85, 285), wxSize(65, 25));
    new wxButton(this, wxID_CANCEL, platform::GbkToWx(texts::kCancel), wxPoint(270, 285), wxSize(65, 25));
    ok->SetDefault();

    for (const auto& name : settings_.ResourceNames())
        resource_->Append(platform::GbkToWx(name));
    for (const char* name : AlarmSettings::FontNames())
        font_->Append(platform::GbkToWx(name));
    for (const auto& size : AlarmSettings::SizeNames()) {
        width_->Append(size);
        height_->Append(size);
    }
    if (settings_.HasVariable())
        resource_->SetSelection(settings_.Resource());
    font_->SetSelection(settings_.Font());
    width_->SetSelection(settings_.WidthPosition());
    height_->SetSelection(settings_.HeightPosition());
    start_->ChangeValue(settings_.StartText());
    // Without a bit variable there is nothing to tie a text to.
    for (wxWindow* w : std::initializer_list<wxWindow*>{resource_, start_, addBitmap_, list_})
        w->Enable(settings_.HasVariable());
    FillList();

    resource_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        if (resource_->GetSelection() < 0)
            return;
        settings_.SelectResource(resource_->GetSelection());
        start_->ChangeValue(settings_.StartText());
        FillList();
    });
    font_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { settings_.SetFont(font_->GetSelection()); });
    width_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { settings_.SetWidth(width_->GetSelection()); });
    height_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { settings_.SetHeight(height_->GetSelection()); });
    start_->Bind(wxEVT_TEXT, &CAlarmSetDlg::OnStartChanged, this);
    // The bitmap button takes the focus from the list: the row current at
    // that moment is where a tag goes.
    const auto keepRow = [this](wxFocusEvent& event) {
        settings_.SetSavedRow(list_->GetCurrentRow());
        event.Skip();
    };
    list_->Bind(wxEVT_KILL_FOCUS, keepRow);
    for (wxWindow* w : list_->GetChildren())
        w->Bind(wxEVT_KILL_FOCUS, keepRow);
    Bind(wxEVT_BUTTON, &CAlarmSetDlg::OnAddBitmap, this, kAddBitmapId);
    Bind(wxEVT_BUTTON, &CAlarmSetDlg::OnOk, this, wxID_OK);
    // Return on a row of the list would only activate the row; an open
    // cell editor keeps its own Return, which ends the edit.
    platform::EnterPressesDefault(*this);
    Bind(wxEVT_TIMER, &CAlarmSetDlg::OnTimer, this, timer_.GetId());
    timer_.Start(100);
    platform::KeyboardStartsOnFirstControl(*this);
    CentreOnScreen();
}

void CAlarmSetDlg::FillList()
{
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : settings_.Rows())
        rows.push_back({row.address, row.text});
    list_->ReplaceRows(rows);
}

void CAlarmSetDlg::OnStartChanged(wxCommandEvent&)
{
    const std::string typed = platform::WxToGbk(start_->GetValue());
    const std::size_t before = settings_.Texts().size();
    const std::string previous = settings_.StartText();
    if (settings_.TypeStart(typed)) {
        start_->ChangeValue(settings_.StartText());
        start_->SetInsertionPoint(std::min<long>(4, start_->GetLastPosition()));
    }
    if (settings_.StartText() != previous || settings_.Texts().size() != before)
        FillList();
}

void CAlarmSetDlg::OnAddBitmap(wxCommandEvent&)
{
    const std::string name = styles_.ChooseStyle(StyleKind::kUser);
    if (name.empty())
        return;
    int row = -1;
    switch (settings_.AddBitmap(name, row)) {
    case AlarmSettings::TagResult::kAdded:
    case AlarmSettings::TagResult::kNewText:
        FillList();
        break;
    case AlarmSettings::TagResult::kTooLong:
    case AlarmSettings::TagResult::kListFull:
        wxBell();
        break;
    }
    list_->SetFocus();
    if (row >= 0)
        list_->SetCurrentRow(row);
}

void CAlarmSetDlg::OnTimer(wxTimerEvent&)
{
    TakeOverEdit();
}

void CAlarmSetDlg::TakeOverEdit()
{
    EditListState& state = list_->State();
    if (!state.Changed())
        return;
    // The list cut the text to its limit already.
    settings_.TakeEdit(state.LastRow(), state.KeptText());
    state.ClearChanged();
    FillList();
}

void CAlarmSetDlg::OnOk(wxCommandEvent&)
{
    timer_.Stop();
    // An edit still open counts, as does one the timer has not taken over
    // yet: a quick click on OK comes before the box hears it lost the
    // keyboard.
    if (list_->Editing())
        list_->FinishEdit();
    TakeOverEdit();
    settings_.Apply(doc_);
    EndModal(wxID_OK);
}

} // namespace vyra::gui
