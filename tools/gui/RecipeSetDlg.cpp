/*
 * Builds the recipe settings form and carries its texts between the edits and form_. The
 * constructor fills the edits from form_; Confirm copies all three back as GBK and hands recipe_
 * to form_.Apply, whose result decides between ending the dialog and showing a message. recipe_ is
 * a reference, so the caller's record must outlive the dialog.
 */
#include "tools/gui/RecipeSetDlg.h"

#include "platform/wx/WxText.h"
#include "tools/RecipeTexts.h"
#include "tools/gui/RecipeFormFrame.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tools::gui {

using platform::GbkToWx;
using platform::WxToGbk;

CRecipeSetDlg::CRecipeSetDlg(wxWindow* parent, bool newMode, model::RecipeRecord& recipe,
                             std::uint16_t highestRegister, ShowInfoFn showInfo)
    : wxDialog(parent, wxID_ANY, wxString()), recipe_(recipe), form_(newMode, recipe, highestRegister),
      showInfo_(std::move(showInfo))
{
    SetTitle(GbkToWx(form_.Caption()));
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, GbkToWx(texts::kRecipeParams));
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    grid->AddGrowableCol(1);
    // Adds a label and then an edit, which fills the two grid columns, so one call makes one row.
    // Both are children of the static box, as wx expects of controls laid out inside it.
    const auto addRow = [&](const char* label, const std::string& value) {
        grid->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, GbkToWx(label)), 0,
                  wxALIGN_CENTER_VERTICAL);
        auto* edit =
            new wxTextCtrl(box->GetStaticBox(), wxID_ANY, GbkToWx(value), wxDefaultPosition, wxSize(180, -1));
        grid->Add(edit, 1, wxEXPAND);
        return edit;
    };
    nameEdit = addRow(texts::kNameLabel, form_.name);
    indexEdit = addRow(texts::kIndexEditLabel, form_.indexText);
    registerEdit = addRow(texts::kRegisterEditLabel, form_.registerText);
    box->Add(grid, 1, wxEXPAND | wxALL, 8);

    RecipeFormFrame::Finish(*this, box, nameEdit, [this] { Confirm(); });
}

void CRecipeSetDlg::Confirm()
{
    form_.name = WxToGbk(nameEdit->GetValue());
    form_.indexText = WxToGbk(indexEdit->GetValue());
    form_.registerText = WxToGbk(registerEdit->GetValue());
    const RecipeSetForm::Result result = form_.Apply(recipe_);
    if (result == RecipeSetForm::Result::kOk) {
        EndModal(wxID_OK);
        return;
    }
    showInfo_(this, form_.MessageOf(result));
    // Any refusal other than kIndexOutOfRange sends the user to the register edit.
    wxTextCtrl* edit = result == RecipeSetForm::Result::kIndexOutOfRange ? indexEdit : registerEdit;
    edit->SetFocus();
    edit->SelectAll();
}

} // namespace tools::gui
