/*
 * Edits one display model: text fields and a ratio list for its parameters, and a list of function
 * keys with their styles. DisplayParameters holds the working copy. Text events pass what is typed
 * through it and show what it kept, while key commands change it first and the list afterwards. A
 * timer brings the list's selection to it, which decides whether a key can be deleted. OK checks
 * the whole and builds the record that the caller reads through Record().
 */
#include "screeneditor/gui/DisplayParaDlg.h"

#include "screeneditor/DisplayTexts.h"
#include "screeneditor/StyleChooser.h"
#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/CSortListCtrl.h"
#include "screeneditor/gui/DisplayKeyDlg.h"
#include "screeneditor/gui/ListRowSelection.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxText.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace vyra::gui {

namespace {

constexpr const char* kCaption = "Vyra";

} // namespace

CDisplayParaDlg::CDisplayParaDlg(wxWindow* parent, std::string_view record, bool limitedRights,
                                 StyleChooser& styles)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(texts::display::kDisplayParaTitle)), styles_(styles),
      params_(record, limitedRights), timer_(this)
{
    namespace t = texts::display;
    // The original's controls sit at fixed pixel places in a small font; the
    // same places need the toolkit's smaller one.
    SetFont(GetFont().Smaller());
    SetClientSize(430, 385);
    // Gathers the windows that belong to the model's parameters, labels and frames included, so
    // that one loop below can enable or grey them together. The fields and the ratio list join it
    // as they are made.
    std::vector<wxWindow*> parameters = {
        new wxStaticBox(this, wxID_ANY, platform::GbkToWx(t::kDisplayParaGroup), wxPoint(10, 10),
                        wxSize(200, 310)),
        new wxStaticText(this, wxID_ANY, platform::GbkToWx(t::kModelNameLabel), wxPoint(25, 35),
                         wxSize(70, 14)),
        new wxStaticBox(this, wxID_ANY, platform::GbkToWx(t::kDisplaySetGroup), wxPoint(20, 60),
                        wxSize(180, 145)),
        new wxStaticText(this, wxID_ANY, platform::GbkToWx(t::kWidthLabel), wxPoint(35, 85), wxSize(70, 14)),
        new wxStaticText(this, wxID_ANY, platform::GbkToWx(t::kHeightLabel), wxPoint(35, 115),
                         wxSize(70, 14)),
        new wxStaticText(this, wxID_ANY, platform::GbkToWx(t::kRatioLabel), wxPoint(35, 145), wxSize(46, 14)),
        new wxStaticText(this, wxID_ANY, platform::GbkToWx(t::kSpacingLabel), wxPoint(35, 175),
                         wxSize(54, 14)),
        new wxStaticBox(this, wxID_ANY, platform::GbkToWx(t::kDownloadGroup), wxPoint(20, 220),
                        wxSize(180, 85)),
        new wxStaticText(this, wxID_ANY, platform::GbkToWx(t::kStartLabel), wxPoint(35, 245), wxSize(80, 14)),
        new wxStaticText(this, wxID_ANY, platform::GbkToWx(t::kEndLabel), wxPoint(35, 275), wxSize(80, 14)),
    };
    // GTK's entries and drop-down lists need more height than the
    // original's, and their frames and arrows eat into the width: the short
    // number fields and the ratio list are a little wider, within their
    // group, so that what they hold stays readable.
    struct Place {
        int id;
        int x, y, width;
    };
    for (const Place& p :
         {Place{kNameId, 100, 32, 100}, Place{kWidthId, 110, 82, 45}, Place{kHeightId, 110, 112, 45},
          Place{kSpacingId, 98, 172, 45}, Place{kStartId, 120, 242, 55}, Place{kEndId, 120, 272, 55}}) {
        // A field is found later by its id through Field(), not by its position in fields_.
        fields_.push_back(new wxTextCtrl(this, p.id, wxEmptyString, wxPoint(p.x, p.y), wxSize(p.width, -1)));
        parameters.push_back(fields_.back());
    }
    ratio_ = new wxChoice(this, kRatioId, wxPoint(87, 141), wxSize(95, -1));
    // The order matters: the index in this list is what Ratio() gives and SetRatio takes, 0 for
    // "0.41:1" and 1 for "1:1".
    ratio_->Append("0.41:1");
    ratio_->Append("1:1");
    // Tab comes to the list where it stands, between the resolution and the
    // spacing.
    ratio_->MoveAfterInTabOrder(Field(kHeightId));
    parameters.push_back(ratio_);
    new wxStaticBox(this, wxID_ANY, platform::GbkToWx(t::kSystemKeyGroup), wxPoint(220, 10),
                    wxSize(200, 310));
    keys_ = new CSortListCtrl(this, wxLC_SINGLE_SEL);
    keys_->SetId(kKeyListId);
    keys_->FirstKeyChoosesFramedRow();
    keys_->SetSize(230, 30, 180, 245);
    keys_->SetColumns(t::kKeyListColumns);
    addKey_ = new wxButton(this, kAddKeyId, platform::GbkToWx(t::kAddKey), wxPoint(240, 285), wxSize(65, 25));
    deleteKey_ =
        new wxButton(this, kDeleteKeyId, platform::GbkToWx(t::kDeleteKey), wxPoint(335, 285), wxSize(65, 25));
    auto* ok = new wxButton(this, wxID_OK, platform::GbkToWx(texts::kOk), wxPoint(105, 340), wxSize(65, 25));
    new wxButton(this, wxID_CANCEL, platform::GbkToWx(texts::kCancel), wxPoint(260, 340), wxSize(65, 25));
    ok->SetDefault();

    // ChangeValue sends no text event, so filling the fields does not count as typing.
    Field(kNameId)->ChangeValue(platform::GbkToWx(params_.Name()));
    Field(kWidthId)->ChangeValue(params_.Width());
    Field(kHeightId)->ChangeValue(params_.Height());
    Field(kSpacingId)->ChangeValue(params_.Spacing());
    Field(kStartId)->ChangeValue(params_.StartAddress());
    Field(kEndId)->ChangeValue(params_.EndAddress());
    ratio_->SetSelection(params_.Ratio());
    // The model's parameters are the panel maker's: limited rights leave
    // only the keys.
    for (wxWindow* w : parameters)
        w->Enable(params_.ParametersEnabled());
    deleteKey_->Enable(false);
    FillKeys();

    using P = DisplayParameters;
    // Ties each field to the member that takes its text and the one that gives back what was kept:
    // text in the width field goes to TypeWidth, and Width() says what the field should then show.
    // A new text field needs a line here, or its edits never reach params_.
    const std::pair<int, std::pair<void (P::*)(std::string_view), const std::string& (P::*)() const>>
        filters[] = {{kNameId, {&P::TypeName, &P::Name}},
                     {kWidthId, {&P::TypeWidth, &P::Width}},
                     {kHeightId, {&P::TypeHeight, &P::Height}},
                     {kSpacingId, {&P::TypeSpacing, &P::Spacing}},
                     {kStartId, {&P::TypeStartAddress, &P::StartAddress}},
                     {kEndId, {&P::TypeEndAddress, &P::EndAddress}}};
    for (const auto& [id, f] : filters) {
        wxTextCtrl* field = Field(id);
        // The lambda copies these plain locals because it outlives the table, which ends with the
        // constructor. C++17 also does not let a lambda capture a structured binding such as f.
        const auto type = f.first;
        const auto kept = f.second;
        field->Bind(wxEVT_TEXT, [this, field, type, kept](wxCommandEvent&) { Filter(field, type, kept); });
    }
    ratio_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        if (ratio_->GetSelection() >= 0)
            params_.SetRatio(ratio_->GetSelection());
    });
    keys_->Bind(wxEVT_LIST_ITEM_ACTIVATED,
                [this](wxListEvent& event) { ChooseKeyStyle(static_cast<int>(event.GetIndex())); });
    for (wxWindow* w : keys_->GetChildren()) {
        // The left double click is not among these: on a row it raises the activation event, and
        // ChooseKeyStyle does its own Reselect. CallAfter makes the check wait until the list has
        // handled the click.
        for (auto type : {wxEVT_LEFT_UP, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK}) {
            w->Bind(type, [this](wxMouseEvent& event) {
                event.Skip();
                CallAfter([this] { Reselect(); });
            });
        }
    }
    Bind(wxEVT_BUTTON, &CDisplayParaDlg::OnAddKey, this, kAddKeyId);
    Bind(wxEVT_BUTTON, &CDisplayParaDlg::OnDeleteKey, this, kDeleteKeyId);
    Bind(wxEVT_BUTTON, &CDisplayParaDlg::OnOk, this, wxID_OK);
    platform::EnterPressesDefault(*this);
    Bind(wxEVT_TIMER, &CDisplayParaDlg::OnTimer, this, timer_.GetId());
    timer_.Start(100);
    platform::KeyboardStartsOnFirstControl(*this);
    CentreOnScreen();
}

// Finds text fields only: the ids of the ratio list and the key list give null, as does an unknown
// id. The calls in this class use the result unchecked, so they must pass an id from the
// constructor's table.
wxTextCtrl* CDisplayParaDlg::Field(int id) const
{
    for (wxTextCtrl* field : fields_) {
        if (field->GetId() == id)
            return field;
    }
    return nullptr;
}

// Runs on each text event of a field. The typed text goes to params_ through one member, and the
// other tells what was kept; the field is rewritten only when the two differ, so accepted typing
// does not disturb the caret.
void CDisplayParaDlg::Filter(wxTextCtrl* field, void (DisplayParameters::*type)(std::string_view),
                             const std::string& (DisplayParameters::*kept)() const)
{
    const std::string typed = platform::WxToGbk(field->GetValue());
    (params_.*type)(typed);
    const std::string& shown = (params_.*kept)();
    if (shown != typed) {
        // The caret is read before the text is replaced and then held within the new length. If
        // "12a" is kept as "12", a caret at 3 goes to min(3, 2) = 2. ChangeValue sends no event,
        // so the filter does not call itself.
        const long at = field->GetInsertionPoint();
        field->ChangeValue(platform::GbkToWx(shown));
        field->SetInsertionPoint(std::min<long>(at, field->GetLastPosition()));
    }
}

// Builds the list anew from params_, which drops the list's selection. A caller that wants a row
// selected has to select it afterwards, as OnAddKey does.
void CDisplayParaDlg::FillKeys()
{
    keys_->DeleteAllItems();
    for (int i = 0; i < params_.KeyCount(); ++i)
        keys_->AddRow(params_.KeyRow(i));
    keys_->SetColumnWidth(2, params_.StyleColumnWidth());
    platform::EnableKeepingKeyboard(*addKey_, params_.CanAddKey(), keys_);
    platform::EnableKeepingKeyboard(*deleteKey_, params_.CanDeleteKey(), keys_);
}

void CDisplayParaDlg::SelectKeyRow(int row)
{
    ListRowSelection::Select(*keys_, row);
}

void CDisplayParaDlg::Reselect()
{
    // A negative SelectedKey means there is no key to go back to.
    if (keys_->GetSelectedItemCount() == 0 && params_.SelectedKey() >= 0)
        SelectKeyRow(params_.SelectedKey());
}

void CDisplayParaDlg::OnTimer(wxTimerEvent&)
{
    const long row = ListRowSelection::Selected(*keys_);
    // An empty selection is not passed on, so params_ is left with the key it had. The delete
    // button is brought up to date either way.
    if (row >= 0)
        params_.FollowSelection(static_cast<int>(row));
    platform::EnableKeepingKeyboard(*deleteKey_, params_.CanDeleteKey(), keys_);
}

// Public, so the row is checked here rather than trusted to come from the list. An empty style
// name, or one that SetKeyStyle turns down, leaves the key as it was. On success just the style
// cell is rewritten, which spares the rebuild and the loss of selection that FillKeys would bring.
void CDisplayParaDlg::ChooseKeyStyle(int row)
{
    if (row < 0 || row >= params_.KeyCount())
        return;
    const std::string name = styles_.ChooseStyle(StyleKind::kFunctionKey);
    if (!name.empty() && params_.SetKeyStyle(row, name))
        keys_->SetCellText(row, 2, params_.KeyRow(row)[2]);
    Reselect();
}

void CDisplayParaDlg::OnAddKey(wxCommandEvent&)
{
    if (!params_.CanAddKey())
        return;
    // The key dialog asks whether rights are limited, the opposite of whether a system key is
    // allowed, hence the negation.
    CDisplayKeyDlg dialog(this, !params_.SystemKeyAllowed());
    if (dialog.ShowModal() != wxID_OK)
        return;
    params_.AddKey(dialog.Input().Key());
    FillKeys();
    // The row comes from params_ and not from the row count, so AddKey decides where the new key
    // stands. It has to follow FillKeys, as the row does not exist in the list before.
    SelectKeyRow(params_.SelectedKey());
}

void CDisplayParaDlg::OnDeleteKey(wxCommandEvent&)
{
    if (!params_.CanDeleteKey())
        return;
    // Any answer but Yes, closing the box included, keeps the key.
    if (platform::ShowMessageBox(this, texts::display::kDeleteKeyAsk, kCaption, wxYES_NO | wxICON_WARNING) !=
        wxYES)
        return;
    params_.DeleteKey();
    FillKeys();
}

void CDisplayParaDlg::OnOk(wxCommandEvent&)
{
    // A refusal carries its message and the place to correct it. The dialog stays open, the
    // keyboard goes to that field or list, and record_ is not touched.
    if (const auto refusal = params_.Check()) {
        platform::ShowMessageBox(this, refusal->message, kCaption, wxOK | wxICON_WARNING);
        switch (refusal->focus) {
        case DisplayParameters::Field::kName:
            Field(kNameId)->SetFocus();
            break;
        case DisplayParameters::Field::kEndAddress:
            Field(kEndId)->SetFocus();
            break;
        case DisplayParameters::Field::kKeyList:
            keys_->SetFocus();
            break;
        }
        return;
    }
    // Built after the check has passed, so Record() stays empty when the dialog is cancelled. The
    // caller should read it only after wxID_OK.
    record_ = params_.Record();
    timer_.Stop();
    EndModal(wxID_OK);
}

} // namespace vyra::gui
