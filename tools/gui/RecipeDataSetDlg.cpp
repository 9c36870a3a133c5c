/*
 * Builds the dialog for one recipe field and carries its values through form_ in both directions.
 * The constructor fills the controls from form_; Confirm, handed to RecipeFormFrame::Finish as its
 * callback, reads them back and lets Apply store them in field_. Since field_ is a reference, the
 * caller's field must outlive the dialog.
 */
#include "tools/gui/RecipeDataSetDlg.h"

#include "platform/wx/WxText.h"
#include "tools/RecipeTexts.h"
#include "tools/gui/RecipeFormFrame.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tools::gui {

using platform::GbkToWx;
using platform::WxToGbk;

CRecipeDataSetDlg::CRecipeDataSetDlg(wxWindow* parent, bool newMode, model::RecipeRecord::Field& field,
                                     ShowInfoFn showInfo)
    : wxDialog(parent, wxID_ANY, wxString()), field_(field), form_(newMode, field),
      showInfo_(std::move(showInfo))
{
    SetTitle(GbkToWx(form_.Caption()));
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, GbkToWx(texts::kFieldParams));
    wxWindow* inside = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    grid->AddGrowableCol(1);
    const auto label = [&](const char* text) {
        grid->Add(new wxStaticText(inside, wxID_ANY, GbkToWx(text)), 0, wxALIGN_CENTER_VERTICAL);
    };
    label(texts::kNameLabel);
    nameEdit = new wxTextCtrl(inside, wxID_ANY, GbkToWx(form_.name), wxDefaultPosition, wxSize(180, -1));
    grid->Add(nameEdit, 1, wxEXPAND);
    label(texts::kTypeLabel);
    typeList = new wxChoice(inside, wxID_ANY);
    // The list position is the type value itself, both here and in Confirm, so the entries must
    // stand in the order of the type values.
    for (const char* type : {texts::kTypeWord, texts::kTypeDoubleWord, texts::kTypeFloat})
        typeList->Append(GbkToWx(type));
    typeList->SetSelection(form_.type);
    grid->Add(typeList, 1, wxEXPAND);
    label(texts::kPresetLabel);
    presetEdit = new wxTextCtrl(inside, wxID_ANY, GbkToWx(form_.presetText));
    grid->Add(presetEdit, 1, wxEXPAND);
    // An empty cell under the labels moves the check box into the second column.
    grid->AddSpacer(0);
    lockBox = new wxCheckBox(inside, wxID_ANY, GbkToWx(texts::kPresetLock));
    lockBox->SetValue(form_.presetLock);
    grid->Add(lockBox);
    box->Add(grid, 1, wxEXPAND | wxALL, 8);

    RecipeFormFrame::Finish(*this, box, nameEdit, [this] { Confirm(); });
}

void CRecipeDataSetDlg::Confirm()
{
    form_.name = WxToGbk(nameEdit->GetValue());
    // Without a choice GetSelection gives -1, which the cast to eight bits would turn into 255;
    // the maximum makes it 0.
    form_.type = static_cast<std::uint8_t>(std::max(0, typeList->GetSelection()));
    form_.presetText = WxToGbk(presetEdit->GetValue());
    form_.presetLock = lockBox->GetValue();
    const RecipeFieldForm::Result result = form_.Apply(field_);
    if (result == RecipeFieldForm::Result::kOk) {
        EndModal(wxID_OK);
        return;
    }
    showInfo_(this, RecipeFieldForm::MessageOf(result));
    // The focus is set after the message, because a message box takes the keyboard while it is
    // open.
    presetEdit->SetFocus();
    presetEdit->SelectAll();
}

} // namespace tools::gui
