#pragma once
// "配方设置": the recipe length and the two resources a recipe occupies.
// Typing is corrected in place; OK refuses a recipe that does not fit
// its resources with a message, sends the user back to the length and
// keeps everything entered; otherwise it stores what differs.

#include "screeneditor/PanelRecipeForm.h"

#include <wx/dialog.h>

#include <array>

class wxChoice;
class wxTextCtrl;

namespace vyra {

class CommandRegistry;
class CVyraDoc;
} // namespace vyra

namespace vyra::gui {

class CMainFrame;

class CPanelRecipeDlg : public wxDialog {
public:
    CPanelRecipeDlg(wxWindow* parent, CVyraDoc& doc);

    wxTextCtrl* Edit(PanelRecipeForm::Field field) const { return edits_[static_cast<std::size_t>(field)]; }
    wxChoice* LinkList() const { return link_; }
    wxChoice* TargetList() const { return target_; }

private:
    void OnEdit(PanelRecipeForm::Field field);
    void OnChoice(wxChoice* list, PanelRecipeForm::Field start);
    void OnOk(wxCommandEvent& event);

    CVyraDoc& doc_;
    PanelRecipeForm form_;
    std::array<wxTextCtrl*, 3> edits_{};
    wxChoice* link_ = nullptr;
    wxChoice* target_ = nullptr;
};

// The menu command that opens the dialog, enabled while a project is open.
struct RecipeSettingsCommands {
    static void Register(CommandRegistry& registry, CMainFrame& frame);
};

} // namespace vyra::gui
