#include "screeneditor/gui/ProSetDlg.h"

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/CommandRegistry.h"
#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/MainFrame.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace vyra::gui {

namespace {

using Field = ProjectSettingsForm::Field;

constexpr const char* kTitle = "\xb9\xa4\xb3\xcc\xc9\xe8\xd6\xc3";                         // 工程设置
constexpr const char* kParameterGroup = "\xb9\xa4\xb3\xcc\xb2\xce\xca\xfd";                // 工程参数
constexpr const char* kStartLabel = "\xb3\xf5\xca\xbc\xbb\xad\xc3\xe6\xba\xc5:";           // 初始画面号:
constexpr const char* kPasswordLabel = "\xbf\xda\xc1\xee:";                                // 口令:
constexpr const char* kSaverLabel = "\xc6\xc1\xb1\xa3\xca\xb1\xbc\xe4:";                   // 屏保时间:
constexpr const char* kBacklightOff = "\xb9\xd8\xb1\xd5\xb1\xb3\xbe\xb0\xb9\xe2";          // 关闭背景光
constexpr const char* kShowScreen = "\xcf\xd4\xca\xbe\xbb\xad\xc3\xe6";                    // 显示画面
constexpr const char* kControlGroup = "\xb9\xa4\xb3\xcc\xbf\xd8\xd6\xc6";                  // 工程控制
constexpr const char* kPasswordLink = "\xbf\xda\xc1\xee\xbf\xd8\xd6\xc6\xb9\xd8\xc1\xaa:"; // 口令控制关联:
constexpr const char* kAddressLabel = "\xd7\xca\xd4\xb4\xb5\xd8\xd6\xb7:";                 // 资源地址:
constexpr const char* kScreenLink = "\xbb\xad\xc3\xe6\xbf\xd8\xd6\xc6\xb9\xd8\xc1\xaa:"; // 画面控制关联:

constexpr int kLinkListWidth = 55;

} // namespace

CProSetDlg::CProSetDlg(wxWindow* parent, CVyraDoc& doc)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(kTitle)), doc_(doc), form_(doc.Store())
{
    // The original's controls sit at fixed pixel places in a small font; the
    // same places need the toolkit's smaller one.
    SetFont(GetFont().Smaller());
    SetClientSize(300, 300);
    new wxStaticBox(this, wxID_ANY, platform::GbkToWx(kParameterGroup), wxPoint(15, 20), wxSize(270, 110));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(kStartLabel), wxPoint(30, 45), wxSize(68, 14));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(kPasswordLabel), wxPoint(185, 45), wxSize(30, 14));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(kSaverLabel), wxPoint(30, 76), wxSize(54, 14));
    // GTK's entries and drop-down lists need more height than the
    // original's: they keep their place and width.
    // GTK's entries also pad their text more: an edit keeps its place and
    // grows until its widest value shows.
    const auto edit = [this](Field field, int x, int y, int width, const char* widest) {
        auto* control = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(x, y), wxSize(width, -1));
        const int needed = control->GetSizeFromTextSize(control->GetTextExtent(widest)).x;
        control->SetSize(wxSize(std::max(width, needed), control->GetSize().y));
        edits_[static_cast<std::size_t>(field)] = control;
    };
    edit(Field::kStartScreen, 102, 42, 30, "255");
    edit(Field::kPassword, 221, 42, 30, "9999");
    saverTime_ = new wxChoice(this, wxID_ANY, wxPoint(90, 72), wxSize(75, -1));
    backlight_ = new wxRadioButton(this, wxID_ANY, platform::GbkToWx(kBacklightOff), wxPoint(30, 100),
                                   wxSize(78, 25), wxRB_GROUP);
    showScreen_ =
        new wxRadioButton(this, wxID_ANY, platform::GbkToWx(kShowScreen), wxPoint(140, 100), wxSize(66, 25));
    // GTK draws a larger mark beside the label than the original did; a
    // radio narrower than its label and mark is not drawn right.
    for (wxRadioButton* radio : {backlight_, showScreen_})
        radio->SetSize(wxSize(std::max(radio->GetSize().x, radio->GetBestSize().x), radio->GetSize().y));
    edit(Field::kSaverScreen, 210, 102, 24, "255");

    new wxStaticBox(this, wxID_ANY, platform::GbkToWx(kControlGroup), wxPoint(15, 140), wxSize(270, 110));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(kPasswordLink), wxPoint(30, 174), wxSize(78, 14));
    // GTK's drop-down arrow alone fills the original's 40 pixels: the link
    // lists take the room up to their address labels, so a name shows.
    passwordLink_ = new wxChoice(this, wxID_ANY, wxPoint(115, 170), wxSize(kLinkListWidth, -1));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(kAddressLabel), wxPoint(175, 174), wxSize(54, 14));
    edit(Field::kPasswordAddress, 235, 171, 30, "65535");
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(kScreenLink), wxPoint(30, 214), wxSize(78, 14));
    screenLink_ = new wxChoice(this, wxID_ANY, wxPoint(115, 210), wxSize(kLinkListWidth, -1));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(kAddressLabel), wxPoint(175, 214), wxSize(54, 14));
    edit(Field::kScreenAddress, 235, 211, 30, "65535");
    auto* ok = new wxButton(this, wxID_OK, platform::GbkToWx(texts::kOk), wxPoint(55, 260), wxSize(65, 25));
    new wxButton(this, wxID_CANCEL, platform::GbkToWx(texts::kCancel), wxPoint(180, 260), wxSize(65, 25));
    ok->SetDefault();

    for (const char* time : ProjectSettingsForm::kSaverTimes)
        saverTime_->Append(platform::GbkToWx(time));
    // GTK's frame and arrow leave the original's width too little for
    // "三十分钟": the list grows into the free room beside it until every
    // time shows whole.
    saverTime_->SetSize(
        wxSize(std::max(saverTime_->GetSize().x, saverTime_->GetBestSize().x), saverTime_->GetSize().y));
    saverTime_->SetSelection(form_.SaverTime());
    for (const std::string& name : form_.LinkNames()) {
        passwordLink_->Append(platform::GbkToWx(name));
        screenLink_->Append(platform::GbkToWx(name));
    }
    passwordLink_->SetSelection(form_.PasswordLink());
    screenLink_->SetSelection(form_.ScreenLink());
    // Nothing to link: the lists stay empty, and as OK then keeps the record
    // as it is, no field offers an edit that would not be stored.
    for (wxWindow* control : {static_cast<wxWindow*>(passwordLink_), static_cast<wxWindow*>(screenLink_),
                              static_cast<wxWindow*>(saverTime_), static_cast<wxWindow*>(backlight_)})
        control->Enable(form_.HasLinks());
    for (wxTextCtrl* control : edits_)
        control->Enable(form_.HasLinks());
    for (std::size_t i = 0; i < edits_.size(); ++i) {
        const auto field = static_cast<Field>(i);
        edits_[i]->ChangeValue(platform::GbkToWx(form_.Text(field)));
        edits_[i]->Bind(wxEVT_TEXT, [this, field](wxCommandEvent&) { OnEdit(field); });
    }
    // A screen saver that shows a screen comes only with a project that has
    // one; the dialog can switch it off but never on.
    showScreen_->Enable(false);
    showScreen_->SetValue(form_.SaverMode() == ProjectSettingsForm::kShowScreen);
    backlight_->SetValue(form_.SaverMode() == ProjectSettingsForm::kBacklightOff);
    ShowSaverScreen();

    saverTime_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        if (saverTime_->GetSelection() >= 0)
            form_.SetSaverTime(saverTime_->GetSelection());
    });
    backlight_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        form_.ChooseBacklightOff();
        ShowSaverScreen();
    });
    passwordLink_->Bind(wxEVT_CHOICE,
                        [this](wxCommandEvent&) { OnLink(passwordLink_, Field::kPasswordAddress); });
    screenLink_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnLink(screenLink_, Field::kScreenAddress); });
    Bind(wxEVT_BUTTON, &CProSetDlg::OnOk, this, wxID_OK);
    platform::EnterPressesDefault(*this);
    platform::KeyboardStartsOnFirstControl(*this);
    CentreOnScreen();
}

void CProSetDlg::ShowSaverScreen()
{
    Edit(Field::kSaverScreen)->Show(form_.SaverScreenShown());
}

void CProSetDlg::OnEdit(Field field)
{
    wxTextCtrl* control = Edit(field);
    const bool fixed = form_.Type(field, platform::WxToGbk(control->GetValue()));
    if (!fixed)
        return;
    control->ChangeValue(platform::GbkToWx(form_.Text(field)));
    const long caret = std::min<long>(ProjectSettingsForm::CaretAfterFix(field), control->GetLastPosition());
    control->SetSelection(caret, caret);
}

void CProSetDlg::OnLink(wxChoice* list, Field address)
{
    const int position = list->GetSelection();
    if (position < 0)
        return;
    if (address == Field::kPasswordAddress)
        form_.ChoosePasswordLink(position);
    else
        form_.ChooseScreenLink(position);
    Edit(address)->ChangeValue(platform::GbkToWx(form_.Text(address)));
}

void CProSetDlg::OnOk(wxCommandEvent&)
{
    form_.Apply(doc_);
    EndModal(wxID_OK);
}

void ProjectSettingsCommands::Register(CommandRegistry& registry, CMainFrame& frame)
{
    registry.Add(cmd::kProjectSettings, [&frame](CommandCall&) {
        CProSetDlg dialog(&frame, frame.Doc());
        dialog.ShowModal();
    });
}

} // namespace vyra::gui
