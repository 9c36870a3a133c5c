#pragma once
// The recipe settings dialog: name, recipe index and first register of one
// recipe, checked by RecipeSetForm. A refused value keeps the dialog open
// with its edit focused and selected.

#include "model/RecipeRecord.h"
#include "tools/RecipeSetForm.h"

#include <functional>
#include <string>

#include <wx/dialog.h>

class wxTextCtrl;

namespace tools::gui {

class CRecipeSetDlg : public wxDialog {
public:
    using ShowInfoFn = std::function<void(wxWindow* parent, const std::string& text)>;

    CRecipeSetDlg(wxWindow* parent, bool newMode, model::RecipeRecord& recipe, std::uint16_t highestRegister,
                  ShowInfoFn showInfo);

    // The OK button: checks and stores, or shows why not.
    void Confirm();

    wxTextCtrl* nameEdit = nullptr;
    wxTextCtrl* indexEdit = nullptr;
    wxTextCtrl* registerEdit = nullptr;

private:
    model::RecipeRecord& recipe_;
    RecipeSetForm form_;
    ShowInfoFn showInfo_;
};

} // namespace tools::gui
