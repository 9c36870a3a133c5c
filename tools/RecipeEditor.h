#pragma once
// The recipe dialog without its window: the table of recipes (row 1 the
// project-linked recipe, rows 2 onward the controller type's library), the
// selected recipe and field, the edit operations, the transfer of row 1
// through the recipe link and the library file's life (read when the dialog
// opens, written when it closes). The wx dialog owns one, paints its grids
// from it and turns clicks and keys into its operations.

#include "model/RecipeRecord.h"
#include "tools/RecipeHost.h"
#include "tools/RecipeLibraryFile.h"
#include "tools/RecipeLink.h"
#include "tools/RecipeTransfer.h"
#include "tools/RecipeWindow.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

class RecipeEditor {
public:
    static constexpr int kMaxRecipes = 512;
    static constexpr int kMaxFields = static_cast<int>(model::RecipeRecord::kMaxFields);
    static constexpr int kNoRow = -1;
    // Menu choices of the two copy buttons.
    static constexpr int kCopyToEnd = 33046;
    static constexpr int kCopyToNext = 33047;
    static constexpr int kCopyToProject = 33057;

    // `link` is null when the recipe link library could not be bound: the
    // transfers are then off for the editor's life.
    RecipeEditor(RecipeHost& host, RecipeWindow& window, RecipeLink* link);

    // Takes row 1 from the project and reads the library (creating a
    // missing one). A foreign or damaged library is announced with the name
    // it will be kept under when the dialog closes.
    void Open();
    // Gives row 1 back to the project and writes the library: a foreign or
    // damaged one is first moved to its backup name.
    void Close();

    // Table and selection (rows are 1-based).
    int RecipeCount() const { return static_cast<int>(recipes_.size()); }
    const model::RecipeRecord& Recipe(int row) const;
    int SelectedRecipe() const { return selectedRecipe_; }
    int SelectedField() const { return selectedField_; }
    // A row beyond the table selects nothing. A new recipe selects its first
    // field (none when it has none).
    void SelectRecipe(int row);
    void SelectField(int row);

    // Labels above the field grid.
    std::string IndexLabel() const;
    std::string RegisterLabel() const;

    // What the buttons allow now.
    bool CanTransfer() const { return link_ != nullptr; }
    bool IsBusy() const { return transfer_.IsBusy(); }
    bool CanEditRecipe() const { return !IsBusy(); }
    bool CanCopyRecipe() const;
    bool CanDeleteRecipe() const;
    bool CanEditField() const;
    bool CanCopyField() const;
    bool CanDeleteField() const;
    bool CanUpdatePresets() const;

    // Edit operations; each does nothing while a transfer runs.
    void EditRecipe();
    void CopyRecipe(int choice);
    void CopyToProjectRecipe();
    void DeleteRecipe();
    void EditField();
    void CopyField(int choice);
    void DeleteField();
    void AddFieldComments();
    void UpdatePresetsFromCurrent();

    // The transfer buttons: checks, then the request; ignored while busy.
    void StartTransfer(RecipeOperation operation);
    // The 100 ms poll: true when the transfer ended in this call (its
    // message shown, its log entry written).
    bool PollTransfer();
    std::uint8_t TransferPercent() const { return transfer_.Percent(); }

private:
    model::RecipeRecord& At(int row) { return *recipes_[static_cast<std::size_t>(row - 1)]; }
    const model::RecipeRecord& At(int row) const { return *recipes_[static_cast<std::size_t>(row - 1)]; }
    model::RecipeRecord* Selected();
    void TakeProjectRecipe();
    void ReturnProjectRecipe();
    void LoadLibrary();
    void SaveLibrary();
    void FieldsChanged(model::RecipeRecord& recipe);
    void FinishTransfer(TransferOutcome outcome);

    RecipeHost& host_;
    RecipeWindow& window_;
    RecipeLink* link_;
    std::vector<RecipePtr> recipes_;
    int selectedRecipe_ = kNoRow;
    int selectedField_ = kNoRow;
    std::uint16_t highest_ = 0;
    std::string libraryPath_;
    // A foreign or damaged library is moved to a backup name before it is
    // replaced, so nothing the reader could not take is lost.
    bool libraryUnrecognised_ = false;
    // A library that could not be read or created is not written over.
    bool libraryWritable_ = true;
    RecipeTransfer transfer_;
};

} // namespace tools
