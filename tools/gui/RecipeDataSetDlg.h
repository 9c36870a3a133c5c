#pragma once
// The field dialog: name, type, preset and preset lock of one recipe field,
// stored by RecipeFieldForm. A preset beyond its width keeps the dialog open
// with the preset edit focused and selected.

#include "model/RecipeRecord.h"
#include "tools/RecipeFieldForm.h"

#include <functional>
#include <string>

#include <wx/dialog.h>

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

namespace tools::gui {

class CRecipeDataSetDlg : public wxDialog {
public:
    using ShowInfoFn = std::function<void(wxWindow* parent, const std::string& text)>;

    CRecipeDataSetDlg(wxWindow* parent, bool newMode, model::RecipeRecord::Field& field, ShowInfoFn showInfo);

    void Confirm();

    wxTextCtrl* nameEdit = nullptr;
    wxChoice* typeList = nullptr;
    wxTextCtrl* presetEdit = nullptr;
    wxCheckBox* lockBox = nullptr;

private:
    model::RecipeRecord::Field& field_;
    RecipeFieldForm form_;
    ShowInfoFn showInfo_;
};

} // namespace tools::gui
