/*
 * Builds a modal dialog at fixed pixel places and leaves the rules to a PanelRecipeForm: the
 * widgets report what the user types or picks, then show the text the form holds. The constructor
 * creates the controls, fills them from the form and only then binds their handlers. From there
 * typing runs through OnEdit and a list choice through OnChoice, both of which change the form.
 * The form is handed the document itself only when OnOk calls Apply, and the dialog ends with
 * wxID_OK only if that succeeds.
 */
#include "screeneditor/gui/PanelRecipeDlg.h"

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/CommandRegistry.h"
#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/MainFrame.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace vyra::gui {

namespace {

using Field = PanelRecipeForm::Field;

constexpr const char* kCaption = "Vyra";
// These labels are GBK bytes and must pass through GbkToWx before a control gets them. A hex
// escape swallows any hex digit that follows it, so a label with a digit or a letter from a to f
// right after an escape needs its literal split there.
constexpr const char* kTitle = "\xc5\xe4\xb7\xbd\xc9\xe8\xd6\xc3";                 // 配方设置
constexpr const char* kGroup = "\xc5\xe4\xb7\xbd\xb2\xce\xca\xfd";                 // 配方参数
constexpr const char* kLinkLabel = "\xb9\xd8\xc1\xaa\xd7\xca\xd4\xb4:";            // 关联资源:
constexpr const char* kLinkStartLabel = "\xb9\xd8\xc1\xaa\xd7\xca\xd4\xb4\xc6\xf0" // 关联资源起始地址:
                                        "\xca\xbc\xb5\xd8\xd6\xb7:";
constexpr const char* kLengthLabel = "\xc5\xe4\xb7\xbd\xb3\xa4\xb6\xc8:";            // 配方长度:
constexpr const char* kBytesLabel = "(\xd7\xd6\xbd\xda\xca\xfd)";                    // (字节数)
constexpr const char* kTargetLabel = "\xb6\xd4\xd3\xa6\xd7\xca\xd4\xb4:";            // 对应资源:
constexpr const char* kTargetStartLabel = "\xb6\xd4\xd3\xa6\xd7\xca\xd4\xb4\xc6\xf0" // 对应资源起始地址:
                                          "\xca\xbc\xb5\xd8\xd6\xb7:";

constexpr int kListWidth = 60;

} // namespace

CPanelRecipeDlg::CPanelRecipeDlg(wxWindow* parent, CVyraDoc& doc)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(kTitle)), doc_(doc), form_(doc.Store())
{
    // The original's controls sit at fixed pixel places in a small font; the
    // same places need the toolkit's smaller one.
    SetFont(GetFont().Smaller());
    SetClientSize(250, 260);
    // The box is a sibling of the controls drawn inside it, not their parent, so all positions
    // count from the dialog's corner.
    new wxStaticBox(this, wxID_ANY, platform::GbkToWx(kGroup), wxPoint(10, 10), wxSize(230, 195));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(kLinkLabel), wxPoint(30, 35), wxSize(56, 14));
    // GTK's entries and drop-down lists need more height than the
    // original's: they keep their place. GTK's drop-down arrow alone fills
    // the original's 40 pixels, so the two lists also reach into the empty
    // room to their right, and a name shows.
    link_ = new wxChoice(this, wxID_ANY, wxPoint(92, 31), wxSize(kListWidth, -1));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(kLinkStartLabel), wxPoint(30, 65), wxSize(102, 14));
    // GTK's entries also pad their text more: an edit keeps its place and
    // grows until its widest value shows.
    const auto edit = [this](Field field, int x, int y, int width, const char* widest) {
        auto* control = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(x, y), wxSize(width, -1));
        // GetTextExtent measures the bare text in the control's font; GetSizeFromTextSize adds the
        // room for frame and padding. If that gives 52 for a width of 40, the edit becomes 52
        // wide; if it gives 35, it stays at 40.
        const int needed = control->GetSizeFromTextSize(control->GetTextExtent(widest)).x;
        control->SetSize(wxSize(std::max(width, needed), control->GetSize().y));
        // The enum value is the array index. The fill loop below dereferences every slot, so each
        // field needs its edit made before that loop.
        edits_[static_cast<std::size_t>(field)] = control;
        return control;
    };
    edit(Field::kLinkStart, 140, 62, 40, "65535");
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(kLengthLabel), wxPoint(30, 105), wxSize(56, 14));
    // GetRight is the last pixel inside the control: at x 92 and a width of 30 it is 121, which
    // puts the unit label at 126. If the edit grows, the label moves with it.
    const wxTextCtrl* length = edit(Field::kLength, 92, 102, 30, "32767");
    // The unit follows the length at the original's distance.
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(kBytesLabel),
                     wxPoint(length->GetRect().GetRight() + 5, 105), wxSize(52, 14));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(kTargetLabel), wxPoint(30, 145), wxSize(56, 14));
    target_ = new wxChoice(this, wxID_ANY, wxPoint(92, 141), wxSize(kListWidth, -1));
    new wxStaticText(this, wxID_ANY, platform::GbkToWx(kTargetStartLabel), wxPoint(30, 175), wxSize(102, 14));
    edit(Field::kTargetStart, 140, 172, 40, "65535");
    auto* ok = new wxButton(this, wxID_OK, platform::GbkToWx(texts::kOk), wxPoint(45, 220), wxSize(65, 25));
    new wxButton(this, wxID_CANCEL, platform::GbkToWx(texts::kCancel), wxPoint(140, 220), wxSize(65, 25));
    ok->SetDefault();

    // Names go in unsorted, in the form's order, because list positions are what the form and the
    // lists exchange.
    for (const std::string& name : form_.LinkNames())
        link_->Append(platform::GbkToWx(name));
    for (const std::string& name : form_.TargetNames())
        target_->Append(platform::GbkToWx(name));
    link_->SetSelection(form_.LinkPosition());
    target_->SetSelection(form_.TargetPosition());
    for (std::size_t i = 0; i < edits_.size(); ++i) {
        const auto field = static_cast<Field>(i);
        // ChangeValue sends no wxEVT_TEXT, unlike SetValue, so filling a field is not taken for
        // typing.
        edits_[i]->ChangeValue(platform::GbkToWx(form_.Text(field)));
        edits_[i]->Bind(wxEVT_TEXT, [this, field](wxCommandEvent&) { OnEdit(field); });
        // Without a target there is no recipe to describe.
        edits_[i]->Enable(form_.Usable());
    }
    link_->Enable(form_.Usable());
    target_->Enable(form_.Usable());
    link_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnChoice(link_, Field::kLinkStart); });
    target_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnChoice(target_, Field::kTargetStart); });
    // OnOk does not skip the event, so wxDialog's own OK handling does not run and a refused
    // recipe can keep the dialog open.
    Bind(wxEVT_BUTTON, &CPanelRecipeDlg::OnOk, this, wxID_OK);
    platform::EnterPressesDefault(*this);
    platform::KeyboardStartsOnFirstControl(*this);
    CentreOnScreen();
}

void CPanelRecipeDlg::OnEdit(Field field)
{
    wxTextCtrl* control = Edit(field);
    // The form gets the whole text after each change, not the single key. Type returns true when
    // the field must show something else than was typed; otherwise the control is left alone and
    // keeps its caret.
    const bool fixed = form_.Type(field, platform::WxToGbk(control->GetValue()));
    if (!fixed)
        return;
    control->ChangeValue(platform::GbkToWx(form_.Text(field)));
    // The caret place is cut to the text's length: place 5 in a text of 3 characters becomes 3.
    const long caret = std::min<long>(PanelRecipeForm::CaretAfterFix(field), control->GetLastPosition());
    control->SetSelection(caret, caret);
}

// The start field tells which resource was chosen, and is also the edit to refresh afterwards.
void CPanelRecipeDlg::OnChoice(wxChoice* list, Field start)
{
    const int position = list->GetSelection();
    // GetSelection gives wxNOT_FOUND, which is -1, when nothing is selected; the form must not get
    // that as a position.
    if (position < 0)
        return;
    if (start == Field::kLinkStart)
        form_.ChooseLink(position);
    else
        form_.ChooseTarget(position);
    // A choice can change the start address held by the form, so the edit is read back from it,
    // again without an event.
    Edit(start)->ChangeValue(platform::GbkToWx(form_.Text(start)));
}

void CPanelRecipeDlg::OnOk(wxCommandEvent&)
{
    const PanelRecipeForm::Check check = form_.Apply(doc_);
    if (check != PanelRecipeForm::Check::kOk) {
        platform::ShowMessageBox(this, PanelRecipeForm::Message(check), kCaption, wxOK | wxICON_WARNING);
        // Everything entered stays; the length is what the user changes.
        wxTextCtrl* length = Edit(PanelRecipeForm::kRefusalFocus);
        length->SetFocus();
        // With the old length selected, the next key typed replaces it.
        length->SelectAll();
        return;
    }
    EndModal(wxID_OK);
}

void RecipeSettingsCommands::Register(CommandRegistry& registry, CMainFrame& frame)
{
    // The handler keeps a reference to the frame, so the frame must outlive the registered
    // command.
    registry.Add(cmd::kRecipeSettings, [&frame](CommandCall&) {
        // A new dialog for each call reads the document afresh. ShowModal's result is not needed,
        // as OnOk has already applied the values.
        CPanelRecipeDlg dialog(&frame, frame.Doc());
        dialog.ShowModal();
    });
}

} // namespace vyra::gui
