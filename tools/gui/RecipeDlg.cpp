/*
 * Shows recipes and their fields in two grids and turns clicks, keys and menu choices into calls
 * on editor_, which holds the data and calls back through the RecipeWindow methods. Run is the
 * usual path: the operation first, then ShowEditor paints lists and buttons again. Choosing a row
 * takes a shorter path that leaves the recipe list as it is. A transfer goes on between timer
 * ticks: StartTransfer begins it and OnPoll follows it to its end. Grid rows count from 0 and the
 * editor's from 1, so row numbers shift by one on the way.
 */
#include "tools/gui/RecipeDlg.h"

#include "platform/PathText.h"
#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxRowChoice.h"
#include "platform/wx/WxSelectionRenderer.h"
#include "platform/wx/WxText.h"
#include "tools/RecipeNumbers.h"
#include "tools/RecipeTexts.h"
#include "tools/gui/RecipeDataSetDlg.h"
#include "tools/gui/RecipeSetDlg.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace tools::gui {

namespace {

using model::RecipeRecord;
using platform::GbkToWx;

constexpr char kCaption[] = "Ladix";
// Milliseconds from the handling of one poll to the next, as OnPoll starts the timer anew each
// time.
constexpr int kPollMs = 100;
// Rows the grids show at least (without their header row).
constexpr int kMinRecipeRows = 14;
constexpr int kMinFieldRows = 13;

const wxColour kProjectText(255, 255, 0);
const wxColour kProjectBack(0, 0, 0);
const wxColour kLockedBack(0xE0, 0xE0, 0xE0);
const wxColour kCurrentText(0, 0, 255);
constexpr auto kOwnColours = platform::WxSelectionRenderer::Selected::kOwnColours;

// A value other than word or double word gets the float text, so a record with an unexpected type
// still shows something in its column.
const char* TypeText(std::uint8_t type)
{
    switch (type) {
    case RecipeRecord::kWord:
        return texts::kTypeWord;
    case RecipeRecord::kDoubleWord:
        return texts::kTypeDoubleWord;
    default:
        return texts::kTypeFloat;
    }
}

// Makes a grid with headings but no data rows; the fill methods size it later. Each column is a
// pair of GBK heading and width in pixels. Cell editing is off, which leaves double click and
// Enter to the dialog's own handlers.
wxGrid* MakeGrid(wxWindow* parent, const std::vector<std::pair<const char*, int>>& columns)
{
    auto* grid = new wxGrid(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, 330));
    grid->CreateGrid(0, static_cast<int>(columns.size()), wxGrid::wxGridSelectRows);
    grid->HideRowLabels();
    grid->EnableEditing(false);
    grid->DisableDragRowSize();
    // The recipe or field chosen is the row of the grid's cursor: one row
    // at a time, so that the row lit is the one the buttons act on.
    platform::ChooseWholeRows(*grid, platform::RowChoice::kOneRow, platform::CursorFrame::kShown);
    platform::UseSelectionRenderer(*grid);
    platform::TabLeavesGrid(*grid);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        grid->SetColLabelValue(static_cast<int>(c), GbkToWx(columns[c].first));
        grid->SetColSize(static_cast<int>(c), columns[c].second);
    }
    return grid;
}

// Grows or shrinks the grid to `rows` data rows.
void SizeRows(wxGrid& grid, int rows)
{
    // Only the difference is added or removed: going from 14 to 16 rows appends 2, and going back
    // deletes 2 starting at row index 14. Equal counts touch nothing.
    const int now = grid.GetNumberRows();
    if (rows > now)
        grid.AppendRows(rows - now);
    else if (rows < now)
        grid.DeleteRows(rows, now - rows);
}

} // namespace

void CRecipeDlg::ShowInfoBox(wxWindow* parent, const std::string& text)
{
    platform::ShowMessageBox(parent, text, kCaption, wxOK | wxICON_INFORMATION);
}

bool CRecipeDlg::AskBox(wxWindow* parent, const std::string& text)
{
    // Only Yes counts as consent; another way of leaving the box gives false.
    return platform::ShowMessageBox(parent, text, kCaption, wxYES_NO | wxICON_QUESTION) == wxYES;
}

CRecipeDlg::CRecipeDlg(wxWindow* parent, RecipeHost& host, RecipeLink* link, ShowInfoFn showInfo, AskFn ask)
    : wxDialog(parent, wxID_ANY, GbkToWx(texts::kRecipeCaption), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      editor_(host, *this, link), showInfo_(std::move(showInfo)), ask_(std::move(ask)), poll_(this)
{
    // editor_ was given this dialog as its window before a control existed. The controls are made
    // here, and the lists stay without rows until Start.
    BuildControls();
    Bind(wxEVT_TIMER, &CRecipeDlg::OnPoll, this);
    Bind(wxEVT_CHAR_HOOK, &CRecipeDlg::OnCharHook, this);
    // The title bar's close takes the same path as the close button, so the editor is closed in
    // both cases.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(); });
}

CRecipeDlg::~CRecipeDlg()
{
    // A tick must not reach a dialog that is being destroyed.
    poll_.Stop();
}

void CRecipeDlg::BuildControls()
{
    // The controls are children of the dialog, which deletes them; the member pointers only give
    // access.
    recipeGrid =
        MakeGrid(this, {{texts::kColRecipeName, 157}, {texts::kColIndex, 40}, {texts::kColAddress, 60}});
    fieldGrid = MakeGrid(this, {{texts::kColFieldName, 157},
                                {texts::kColType, 49},
                                {texts::kColPreset, 74},
                                {texts::kColCurrent, 90}});
    indexLabel = new wxStaticText(this, wxID_ANY, GbkToWx(texts::kIndexLabelNone));
    registerLabel = new wxStaticText(this, wxID_ANY, GbkToWx(texts::kRegisterLabelNone));
    const auto button = [this](const char* label) { return new wxButton(this, wxID_ANY, GbkToWx(label)); };
    editRecipe = button(texts::kEditRecipe);
    copyRecipe = button(texts::kCopyRecipe);
    deleteRecipe = button(texts::kDeleteRecipe);
    editField = button(texts::kEditField);
    copyField = button(texts::kCopyField);
    deleteField = button(texts::kDeleteField);
    updatePresets = button(texts::kUpdatePresets);
    dataWrite = button(texts::kDataWrite);
    dataRead = button(texts::kDataRead);
    importRecipe = button(texts::kImport);
    exportRecipe = button(texts::kExport);
    addComments = button(texts::kAddComments);
    // With wxID_CANCEL this is the button wx presses for Escape, so that key ends in CloseDialog
    // too.
    close = new wxButton(this, wxID_CANCEL, GbkToWx(texts::kClose));
    progress = new wxGauge(this, wxID_ANY, 100);

    auto* recipeButtons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* b : {editRecipe, copyRecipe, deleteRecipe})
        recipeButtons->Add(b, 1, wxRIGHT, 4);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(recipeGrid, 1, wxEXPAND);
    left->Add(recipeButtons, 0, wxEXPAND | wxTOP, 6);

    auto* fieldButtons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* b : {editField, copyField, deleteField, updatePresets})
        fieldButtons->Add(b, 1, wxRIGHT, 4);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(indexLabel, 0, wxBOTTOM, 4);
    right->Add(registerLabel, 0, wxBOTTOM, 6);
    right->Add(fieldGrid, 1, wxEXPAND);
    right->Add(fieldButtons, 0, wxEXPAND | wxTOP, 6);

    auto* grids = new wxBoxSizer(wxHORIZONTAL);
    grids->Add(left, 0, wxEXPAND | wxRIGHT, 10);
    grids->Add(right, 1, wxEXPAND);

    auto* transfer = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* b : {dataWrite, dataRead, importRecipe, exportRecipe, addComments})
        transfer->Add(b, 0, wxRIGHT, 4);
    transfer->Add(progress, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    transfer->Add(close, 0);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grids, 1, wxEXPAND | wxALL, 10);
    top->Add(transfer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    // The fitted size also becomes the smallest one, so resizing the dialog cannot cut controls
    // off.
    SetSizerAndFit(top);

    recipeGrid->Bind(wxEVT_GRID_SELECT_CELL, &CRecipeDlg::OnRecipeSelect, this);
    fieldGrid->Bind(wxEVT_GRID_SELECT_CELL, &CRecipeDlg::OnFieldSelect, this);
    // Editing a recipe or a field, and copying a recipe, give the keyboard
    // back to the grid they changed, where Enter and Delete act on its row.
    recipeGrid->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [this](wxGridEvent& e) {
        Run(
            [&] {
                // The clicked row is selected first, so that the edit acts on it whatever row the
                // editor held before.
                editor_.SelectRecipe(e.GetRow() + 1);
                editor_.EditRecipe();
            },
            recipeGrid);
    });
    fieldGrid->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [this](wxGridEvent& e) {
        // Without a recipe there is no record the clicked field row could belong to.
        if (editor_.SelectedRecipe() == RecipeEditor::kNoRow)
            return;
        Run(
            [&] {
                editor_.SelectField(e.GetRow() + 1);
                editor_.EditField();
            },
            fieldGrid);
    });
    editRecipe->Bind(wxEVT_BUTTON,
                     [this](wxCommandEvent&) { Run([this] { editor_.EditRecipe(); }, recipeGrid); });
    deleteRecipe->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run([this] { editor_.DeleteRecipe(); }); });
    editField->Bind(wxEVT_BUTTON,
                    [this](wxCommandEvent&) { Run([this] { editor_.EditField(); }, fieldGrid); });
    deleteField->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run([this] { editor_.DeleteField(); }); });
    updatePresets->Bind(wxEVT_BUTTON,
                        [this](wxCommandEvent&) { Run([this] { editor_.UpdatePresetsFromCurrent(); }); });
    addComments->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run([this] { editor_.AddFieldComments(); }); });
    copyRecipe->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        PopupCopyMenu(
            copyRecipe, true, [this](int choice) { editor_.CopyRecipe(choice); }, recipeGrid);
    });
    copyField->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // False leaves out the project as a target, which is offered for recipes only.
        PopupCopyMenu(copyField, false, [this](int choice) { editor_.CopyField(choice); });
    });
    dataWrite->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StartTransfer(RecipeOperation::kWrite); });
    dataRead->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StartTransfer(RecipeOperation::kRead); });
    importRecipe->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StartTransfer(RecipeOperation::kImport); });
    exportRecipe->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StartTransfer(RecipeOperation::kExport); });
    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(); });
}

void CRecipeDlg::Start()
{
    // A missing link does not stop the dialog: the lists are filled all the same, and
    // UpdateButtons disables the four transfer buttons by the same CanTransfer.
    if (!editor_.CanTransfer())
        ShowInfo(texts::kLinkUnavailable);
    editor_.Open();
    ShowEditor();
    editRecipe->SetFocus();
}

void CRecipeDlg::CloseDialog()
{
    // The close button and the title bar both lead here, and the method is public; the flag makes
    // a second call do nothing, so the editor is closed once.
    if (closed_)
        return;
    closed_ = true;
    // The timer stops before the editor closes, so that no tick polls an editor already closed.
    poll_.Stop();
    editor_.Close();
    // EndModal is valid only for a dialog run by ShowModal. Otherwise the window is just hidden,
    // and destroying it stays with its owner.
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}

void CRecipeDlg::PopupCopyMenu(wxButton* button, bool withProjectItem, const std::function<void(int)>& copy,
                               wxWindow* keyboardTo)
{
    // The copy commands' numbers lie above the identifiers wx takes for menu
    // items: the items carry small ones, turned back into the command here.
    struct Item {
        int command;
        const char* text;
    };
    static constexpr Item kItems[] = {{RecipeEditor::kCopyToEnd, texts::kCopyToEnd},
                                      {RecipeEditor::kCopyToNext, texts::kCopyToNext},
                                      {RecipeEditor::kCopyToProject, texts::kCopyToProject}};
    // The project entry stands last in kItems, so a count of 2 drops exactly that one.
    const int count = withProjectItem ? 3 : 2;
    wxMenu menu;
    for (int i = 0; i < count; ++i)
        menu.Append(wxID_HIGHEST + 1 + i, GbkToWx(kItems[i].text));
    // The menu opens at the button's lower edge. Its second item carries wxID_HIGHEST + 2, which
    // gives index 1 and thus kCopyToNext. A menu left without a choice returns wxID_NONE, whose
    // index is negative, so nothing runs.
    const int chosen = button->GetPopupMenuSelectionFromUser(menu, 0, button->GetSize().GetHeight());
    const int index = chosen - wxID_HIGHEST - 1;
    if (index >= 0 && index < count)
        Run([&] { copy(kItems[index].command); }, keyboardTo);
}

void CRecipeDlg::Run(const std::function<void()>& operation, wxWindow* keyboardTo)
{
    operation();
    // Painting also settles which grids are enabled, so the test for the keyboard's target has to
    // come after it.
    ShowEditor();
    // A disabled grid holding the keyboard would eat every key.
    if (keyboardTo != nullptr && keyboardTo->IsEnabled())
        keyboardTo->SetFocus();
}

void CRecipeDlg::StartTransfer(RecipeOperation operation)
{
    // One transfer runs at a time; a request during another is dropped.
    if (editor_.IsBusy())
        return;
    editor_.StartTransfer(operation);
    // The editor can be idle again right after the call, when nothing was started; the timer is
    // needed only while there is work to follow.
    if (editor_.IsBusy()) {
        // A first step of the bar shows that the transfer began, before a poll has brought a
        // percentage.
        progress->SetValue(1);
        poll_.Start(kPollMs);
    }
    UpdateButtons();
}

void CRecipeDlg::OnPoll(wxTimerEvent&)
{
    // A tick that finds no transfer running just switches the timer off.
    if (!editor_.IsBusy()) {
        poll_.Stop();
        return;
    }
    // The message box of the outcome runs its own loop: the timer stops
    // first so that the same outcome is not taken twice.
    poll_.Stop();
    // PollTransfer can call ShowInfo before it returns, and the flag makes that call paint the
    // dialog first. It is cleared right afterwards, so that ordinary messages do not cause a
    // repaint.
    endingTransfer_ = true;
    const bool finished = editor_.PollTransfer();
    endingTransfer_ = false;
    ShowProgress();
    // A finished transfer leaves the timer stopped and brings lists and buttons up to date; an
    // unfinished one gets its next tick 100 ms from now.
    if (finished)
        ShowEditor();
    else
        poll_.Start(kPollMs);
}

void CRecipeDlg::OnRecipeSelect(wxGridEvent& event)
{
    event.Skip();
    // SetGridCursor in the fill methods raises this same event. Without the test, painting would
    // change the editor's selection and start another fill inside the running one.
    if (filling_)
        return;
    // The empty rows can be clicked too, so the number may exceed RecipeCount: with 3 recipes in
    // 14 rows, the tenth row passes 10.
    editor_.SelectRecipe(event.GetRow() + 1);
    // A row counts as selected across its cells, as the list shows it.
    recipeGrid->SelectRow(event.GetRow());
    // Only the selection changed in the recipe list, so the field list alone is filled again.
    FillFieldList();
    UpdateButtons();
}

void CRecipeDlg::OnFieldSelect(wxGridEvent& event)
{
    event.Skip();
    if (filling_)
        return;
    editor_.SelectField(event.GetRow() + 1);
    fieldGrid->SelectRow(event.GetRow());
    // Choosing a field changes no cell text, but it can change which field buttons apply.
    UpdateButtons();
}

// The hook gets keys before the focused control does, so Enter and Delete act on the chosen row
// instead of moving the grid's cursor or pressing a default button.
void CRecipeDlg::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
    const bool del = key == WXK_DELETE || key == WXK_NUMPAD_DELETE;
    wxWindow* focus = wxWindow::FindFocus();
    // The focus can sit on a child window of the grid, so the search climbs the parents. With no
    // focus at all the loop does not run and the answer is false.
    const auto inside = [focus](wxWindow* grid) {
        for (wxWindow* w = focus; w; w = w->GetParent())
            if (w == grid)
                return true;
        return false;
    };
    if ((enter || del) && inside(recipeGrid)) {
        // Returning without Skip consumes the key, so no control handles it a second time.
        Run([&] { enter ? editor_.EditRecipe() : editor_.DeleteRecipe(); }, recipeGrid);
        return;
    }
    if ((enter || del) && inside(fieldGrid)) {
        Run([&] { enter ? editor_.EditField() : editor_.DeleteField(); }, fieldGrid);
        return;
    }
    // The remaining keys must go on to wx, among them Tab and Escape.
    event.Skip();
}

void CRecipeDlg::ShowEditor()
{
    FillRecipeList();
    FillFieldList();
    UpdateButtons();
}

void CRecipeDlg::FillRecipeList()
{
    // Marks the selections made below as the dialog's own until the grid is complete.
    filling_ = true;
    wxGrid& grid = *recipeGrid;
    grid.BeginBatch();
    const int count = editor_.RecipeCount();
    // One empty row follows the last recipe until kMaxRecipes is reached. Five recipes ask for 6
    // rows and still get the minimum of 14; 14 recipes ask for 15 if the maximum allows more.
    SizeRows(grid, std::max(kMinRecipeRows, count + (count < RecipeEditor::kMaxRecipes ? 1 : 0)));
    for (int r = 0; r < grid.GetNumberRows(); ++r) {
        const bool used = r < count;
        // The pointer is null for unused rows, and the conditionals below read it only when used
        // is true.
        const RecipeRecord* recipe = used ? &editor_.Recipe(r + 1) : nullptr;
        grid.SetCellValue(r, 0, used ? GbkToWx(recipe->name) : wxString());
        grid.SetCellValue(r, 1, used ? wxString::Format("%d", recipe->recipeIndex) : wxString());
        grid.SetCellValue(r, 2, used ? wxString::Format("%d", recipe->registerAddress) : wxString());
        for (int c = 0; c < 3; ++c) {
            grid.SetCellTextColour(r, c, r == 0 ? kProjectText : *wxBLACK);
            grid.SetCellBackgroundColour(r, c, r == 0 ? kProjectBack : *wxWHITE);
        }
    }
    // The project's own recipe stands apart in its yellow on black, selected
    // or not.
    for (int c = 0; c < 3; ++c)
        grid.SetCellRenderer(0, c, new platform::WxSelectionRenderer(kOwnColours));
    grid.ClearSelection();
    // Clearing removed the highlight, so it is set again from the editor: recipe 3 lights grid row
    // 2. With kNoRow nothing is lit.
    if (editor_.SelectedRecipe() != RecipeEditor::kNoRow) {
        grid.SelectRow(editor_.SelectedRecipe() - 1);
        grid.SetGridCursor(editor_.SelectedRecipe() - 1, 0);
        grid.MakeCellVisible(editor_.SelectedRecipe() - 1, 0);
    }
    grid.EndBatch();
    filling_ = false;
}

void CRecipeDlg::FillFieldList()
{
    filling_ = true;
    indexLabel->SetLabel(GbkToWx(editor_.IndexLabel()));
    registerLabel->SetLabel(GbkToWx(editor_.RegisterLabel()));
    wxGrid& grid = *fieldGrid;
    grid.BeginBatch();
    const int selected = editor_.SelectedRecipe();
    // With no recipe chosen the pointer is null and the count 0, so the grid shows its 13 rows
    // empty.
    const RecipeRecord* recipe = selected == RecipeEditor::kNoRow ? nullptr : &editor_.Recipe(selected);
    const int count = recipe ? recipe->fieldCount : 0;
    SizeRows(grid, std::max(kMinFieldRows, count + (count < RecipeEditor::kMaxFields ? 1 : 0)));
    for (int r = 0; r < grid.GetNumberRows(); ++r) {
        const RecipeRecord::Field* field = r < count ? &recipe->fields[static_cast<std::size_t>(r)] : nullptr;
        grid.SetCellValue(r, 0, field ? GbkToWx(field->name) : wxString());
        grid.SetCellValue(r, 1, field ? GbkToWx(TypeText(field->type)) : wxString());
        grid.SetCellValue(r, 2, field ? GbkToWx(FormatRecipeValue(field->type, field->preset)) : wxString());
        // Current values appear only while the recipe marks them valid; otherwise the column stays
        // blank, so that unread numbers are not taken for real ones.
        grid.SetCellValue(r, 3,
                          field && recipe->currentValuesValid == 1
                              ? GbkToWx(FormatRecipeValue(field->type, field->current))
                              : wxString());
        // A locked preset greys the whole row. The colour is set on unused rows as well, since the
        // same row may have shown a locked field of the recipe chosen before.
        const wxColour back = field && field->presetLock ? kLockedBack : *wxWHITE;
        for (int c = 0; c < 4; ++c) {
            grid.SetCellBackgroundColour(r, c, back);
            grid.SetCellTextColour(r, c, c == 3 ? kCurrentText : *wxBLACK);
        }
    }
    grid.ClearSelection();
    // A recipe without fields lights its first row, where a new field goes,
    // instead of the row the cursor last stood on in another recipe.
    if (recipe != nullptr) {
        // Field 4 gives row 3. The fallback to row 0 is always possible, because the grid has at
        // least 13 rows.
        const int row = editor_.SelectedField() != RecipeEditor::kNoRow ? editor_.SelectedField() - 1 : 0;
        grid.SelectRow(row);
        grid.SetGridCursor(row, 0);
        grid.MakeCellVisible(row, 0);
    }
    // The same condition stands in UpdateButtons; the two must change together.
    grid.Enable(recipe != nullptr && !editor_.IsBusy());
    grid.EndBatch();
    filling_ = false;
}

void CRecipeDlg::UpdateButtons()
{
    // Both grids are off during a transfer, so a click cannot move the selection under it. Which
    // buttons apply is decided by the editor, and this method only asks, so it must run after each
    // change of selection or busy state.
    const bool busy = editor_.IsBusy();
    recipeGrid->Enable(!busy);
    fieldGrid->Enable(!busy && editor_.SelectedRecipe() != RecipeEditor::kNoRow);
    editRecipe->Enable(editor_.CanEditRecipe());
    copyRecipe->Enable(editor_.CanCopyRecipe());
    deleteRecipe->Enable(editor_.CanDeleteRecipe());
    editField->Enable(editor_.CanEditField());
    copyField->Enable(editor_.CanCopyField());
    deleteField->Enable(editor_.CanDeleteField());
    updatePresets->Enable(editor_.CanUpdatePresets());
    for (wxButton* b : {dataWrite, dataRead, importRecipe, exportRecipe})
        b->Enable(editor_.CanTransfer());
}

void CRecipeDlg::ShowProgress()
{
    // The gauge was made with a range of 100, so a percentage outside 0 to 100 is brought to the
    // nearer end before it is set.
    progress->SetValue(std::clamp<int>(editor_.TransferPercent(), 0, 100));
}

void CRecipeDlg::ShowInfo(const std::string& text)
{
    // A transfer's outcome is told over the dialog as the transfer left it:
    // the bar at its last percentage, the lists and buttons usable again and
    // the values read in their column.
    if (endingTransfer_) {
        ShowProgress();
        ShowEditor();
    }
    showInfo_(this, text);
}

bool CRecipeDlg::AskYesNo(const std::string& text)
{
    return ask_(this, text);
}

void CRecipeDlg::ShowFileError(const std::string& path)
{
    // The path is turned into GBK before it is joined to the message, so that both halves share
    // one encoding.
    showInfo_(this, texts::kFileError + platform::PathToGbk(path));
}

bool CRecipeDlg::EditRecipeSettings(bool newMode, model::RecipeRecord& recipe, std::uint16_t highestRegister)
{
    // The message function is handed on, so a replaced one also receives the messages of the
    // nested dialog.
    CRecipeSetDlg dialog(this, newMode, recipe, highestRegister, showInfo_);
    return dialog.ShowModal() == wxID_OK;
}

bool CRecipeDlg::EditFieldSettings(bool newMode, model::RecipeRecord::Field& field)
{
    // The dialog works on the caller's field by reference, and its Confirm ends with wxID_OK only
    // after Apply accepted the input, so true means the values were stored.
    CRecipeDataSetDlg dialog(this, newMode, field, showInfo_);
    return dialog.ShowModal() == wxID_OK;
}

} // namespace tools::gui
