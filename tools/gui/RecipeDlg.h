#pragma once
// The recipe dialog "PLC配方": the recipe list and the selected recipe's
// fields in two grids, the edit buttons with their copy menus, the four
// transfer buttons and the progress bar. A thin window over RecipeEditor:
// every click or key becomes an editor operation, after which the grids are
// painted again from the editor.

#include "tools/RecipeEditor.h"
#include "tools/RecipeWindow.h"

#include <functional>
#include <string>

#include <wx/dialog.h>
#include <wx/timer.h>

class wxButton;
class wxGauge;
class wxGrid;
class wxGridEvent;
class wxStaticText;

namespace tools::gui {

class CRecipeDlg : public wxDialog, public RecipeWindow {
public:
    // Message boxes with the caption "Ladix"; replaceable so that tests
    // keep them instead of waiting for a click.
    using ShowInfoFn = std::function<void(wxWindow* parent, const std::string& text)>;
    using AskFn = std::function<bool(wxWindow* parent, const std::string& text)>;
    static void ShowInfoBox(wxWindow* parent, const std::string& text);
    static bool AskBox(wxWindow* parent, const std::string& text);

    // `link` is null when the recipe link library could not be bound.
    CRecipeDlg(wxWindow* parent, RecipeHost& host, RecipeLink* link, ShowInfoFn showInfo = ShowInfoBox,
               AskFn ask = AskBox);
    ~CRecipeDlg() override;

    // Announces a missing link, reads the library and fills the grids; call
    // once before showing the dialog.
    void Start();
    // "关闭": gives row 1 back to the project and writes the library.
    void CloseDialog();

    const RecipeEditor& Editor() const { return editor_; }

    // RecipeWindow
    void ShowInfo(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    void ShowFileError(const std::string& path) override;
    bool EditRecipeSettings(bool newMode, model::RecipeRecord& recipe,
                            std::uint16_t highestRegister) override;
    bool EditFieldSettings(bool newMode, model::RecipeRecord::Field& field) override;

    wxGrid* recipeGrid = nullptr;
    wxGrid* fieldGrid = nullptr;
    wxStaticText* indexLabel = nullptr;
    wxStaticText* registerLabel = nullptr;
    wxButton* editRecipe = nullptr;
    wxButton* copyRecipe = nullptr;
    wxButton* deleteRecipe = nullptr;
    wxButton* editField = nullptr;
    wxButton* copyField = nullptr;
    wxButton* deleteField = nullptr;
    wxButton* updatePresets = nullptr;
    wxButton* dataWrite = nullptr;
    wxButton* dataRead = nullptr;
    wxButton* importRecipe = nullptr;
    wxButton* exportRecipe = nullptr;
    wxButton* addComments = nullptr;
    wxButton* close = nullptr;
    wxGauge* progress = nullptr;

private:
    void BuildControls();
    void FillRecipeList();
    void FillFieldList();
    void UpdateButtons();
    // The lists and buttons as the editor holds them.
    void ShowEditor();
    void ShowProgress();
    // The operation, the lists and buttons shown again, and the keyboard
    // given to `keyboardTo` when one is named.
    void Run(const std::function<void()>& operation, wxWindow* keyboardTo = nullptr);
    void OnRecipeSelect(wxGridEvent& event);
    void OnFieldSelect(wxGridEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnPoll(wxTimerEvent& event);
    void StartTransfer(RecipeOperation operation);
    void PopupCopyMenu(wxButton* button, bool withProjectItem, const std::function<void(int)>& copy,
                       wxWindow* keyboardTo = nullptr);

    RecipeEditor editor_;
    ShowInfoFn showInfo_;
    AskFn ask_;
    wxTimer poll_;
    bool filling_ = false; // grid selections made while filling are not the user's
    bool closed_ = false;
    bool endingTransfer_ = false; // a message now tells a transfer's outcome
};

} // namespace tools::gui
