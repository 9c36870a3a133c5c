/*
 * Holds the recipe table, its selection and its edits, and drives the transfer of row 1. Open must
 * come first: it copies the project's recipe into row 1 and appends the library, and Close hands
 * row 1 back and saves the rest. Changing a recipe's settings or fields drops its current values;
 * a finished read brings them back, and only then can they become presets. StartTransfer only
 * begins the work: PollTransfer has to be called until it returns true, and the edits that alter
 * recipes stay blocked meanwhile.
 */
#include "tools/RecipeEditor.h"

#include "platform/PathText.h"
#include "tools/RecipeNumbers.h"
#include "tools/RecipeRegisters.h"
#include "tools/RecipeTexts.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace tools {

namespace {

using model::RecipeRecord;

// The system's texts carry one "%d" for a number.
std::string WithNumber(std::string text, int value)
{
    // Only the first "%d" is replaced; a text without one comes back unchanged.
    const std::size_t at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(value));
    return text;
}

// Settings and fields (name, lock, type, preset) of one recipe into another;
// the current values stay behind.
void CopyDefinition(const RecipeRecord& from, RecipeRecord& to)
{
    to.name = from.name;
    to.recipeIndex = from.recipeIndex;
    to.registerAddress = from.registerAddress;
    to.fieldCount = from.fieldCount;
    for (std::size_t i = 0; i < from.fieldCount; ++i) {
        // Copied member by member, so that the target's current value is not overwritten. Slots
        // from fieldCount on keep their old content and do not count.
        to.fields[i].name = from.fields[i].name;
        to.fields[i].presetLock = from.fields[i].presetLock;
        to.fields[i].type = from.fields[i].type;
        to.fields[i].preset = from.fields[i].preset;
    }
    // The target's current values belonged to the fields it had before, so they no longer count as
    // read.
    to.currentValuesValid = 0;
}

bool MoveAside(const std::string& from, const std::string& to)
{
    // The error_code overload reports a failed rename as a value instead of throwing, so the
    // caller can turn it into a message.
    std::error_code error;
    std::filesystem::rename(from, to, error);
    return !error;
}

} // namespace

RecipeEditor::RecipeEditor(RecipeHost& host, RecipeWindow& window, RecipeLink* link)
    : host_(host), window_(window), link_(link)
{}

const RecipeRecord& RecipeEditor::Recipe(int row) const
{
    // At() indexes without a check, so this public way in has to refuse bad rows itself.
    if (row < 1 || row > RecipeCount())
        throw std::out_of_range("no recipe in that row");
    return At(row);
}

// Null without a selection. The records live behind pointers, so the address holds when the table
// itself grows or shifts.
RecipeRecord* RecipeEditor::Selected()
{
    return selectedRecipe_ == kNoRow ? nullptr : &At(selectedRecipe_);
}

void RecipeEditor::Open()
{
    // The order matters: LoadLibrary needs the path, and TakeProjectRecipe empties the table, so
    // it has to run before the library is appended.
    highest_ = host_.HighestRegister();
    libraryPath_ = host_.LibraryPath();
    TakeProjectRecipe();
    LoadLibrary();
    SelectRecipe(1);
}

void RecipeEditor::Close()
{
    // Row 1 goes back first, so a library that cannot be written does not cost the project its
    // edits.
    ReturnProjectRecipe();
    SaveLibrary();
}

void RecipeEditor::TakeProjectRecipe()
{
    // Emptying the table first makes the project's recipe row 1, the place that saving, deleting
    // and the transfers rely on.
    recipes_.clear();
    recipes_.push_back(std::make_unique<RecipeRecord>());
    CopyDefinition(host_.ProjectRecipe(), At(1));
}

void RecipeEditor::ReturnProjectRecipe()
{
    RecipeRecord& project = host_.ProjectRecipe();
    // The edits of row 1 reach the project only here. Current values read in the dialog are not
    // passed on, and the project's own are marked invalid.
    CopyDefinition(At(1), project);
}

void RecipeEditor::LoadLibrary()
{
    std::vector<RecipePtr> library;
    switch (RecipeLibraryFile::Read(libraryPath_, library)) {
    case RecipeLibraryFile::ReadResult::kOk:
        break;
    case RecipeLibraryFile::ReadResult::kMissing:
        // Creating the empty library now shows early whether the place can be written. If not,
        // SaveLibrary stays off and the user is told before editing.
        if (!RecipeLibraryFile::Write(libraryPath_, {})) {
            libraryWritable_ = false;
            window_.ShowFileError(libraryPath_);
        }
        return;
    case RecipeLibraryFile::ReadResult::kUnreadable:
        libraryWritable_ = false;
        window_.ShowFileError(libraryPath_);
        return;
    // The file itself is left alone until SaveLibrary moves it. This case does not return:
    // whatever records Read has delivered still join the table below.
    case RecipeLibraryFile::ReadResult::kForeign:
    case RecipeLibraryFile::ReadResult::kDamaged:
        libraryUnrecognised_ = true;
        window_.ShowInfo(texts::kLibraryUnrecognised +
                         platform::PathToGbk(RecipeLibraryFile::BackupPathFor(libraryPath_)));
        break;
    }
    for (RecipePtr& recipe : library)
        recipes_.push_back(std::move(recipe));
}

void RecipeEditor::SaveLibrary()
{
    if (!libraryWritable_)
        return;
    if (libraryUnrecognised_) {
        // If the old file cannot be moved, nothing is written, since writing would replace the
        // only copy of it.
        if (!MoveAside(libraryPath_, RecipeLibraryFile::BackupPathFor(libraryPath_))) {
            window_.ShowFileError(libraryPath_);
            return;
        }
        // The next save finds a file written here, which must not be moved over the backup.
        libraryUnrecognised_ = false;
    }
    // Skips row 1, which belongs to the project. The table must hold at least that row, as it does
    // after Open.
    const std::span<const RecipePtr> library(recipes_.begin() + 1, recipes_.end());
    if (!RecipeLibraryFile::Write(libraryPath_, library))
        window_.ShowFileError(libraryPath_);
}

void RecipeEditor::SelectRecipe(int row)
{
    // Both selections are set together, so a field row of the previous recipe cannot survive. A
    // recipe without fields leaves the field at kNoRow.
    selectedRecipe_ = row >= 1 && row <= RecipeCount() ? row : kNoRow;
    selectedField_ = selectedRecipe_ != kNoRow && At(selectedRecipe_).fieldCount > 0 ? 1 : kNoRow;
}

void RecipeEditor::SelectField(int row)
{
    const RecipeRecord* recipe = selectedRecipe_ == kNoRow ? nullptr : &At(selectedRecipe_);
    selectedField_ = recipe && row >= 1 && row <= recipe->fieldCount ? row : kNoRow;
}

std::string RecipeEditor::IndexLabel() const
{
    if (selectedRecipe_ == kNoRow)
        return texts::kIndexLabelNone;
    return WithNumber(texts::kIndexLabel, At(selectedRecipe_).recipeIndex);
}

std::string RecipeEditor::RegisterLabel() const
{
    if (selectedRecipe_ == kNoRow)
        return texts::kRegisterLabelNone;
    return texts::kRegisterLabel + host_.DataRegisterName() +
           std::to_string(At(selectedRecipe_).registerAddress);
}

bool RecipeEditor::CanCopyRecipe() const
{
    return !IsBusy() && selectedRecipe_ != kNoRow && RecipeCount() < kMaxRecipes;
}

bool RecipeEditor::CanDeleteRecipe() const
{
    return !IsBusy() && selectedRecipe_ != kNoRow;
}

bool RecipeEditor::CanEditField() const
{
    return !IsBusy() && selectedRecipe_ != kNoRow;
}

bool RecipeEditor::CanCopyField() const
{
    // CanDeleteField comes first because it proves that a recipe is selected; At() with kNoRow
    // would index outside the table.
    return CanDeleteField() && At(selectedRecipe_).fieldCount < kMaxFields;
}

bool RecipeEditor::CanDeleteField() const
{
    return !IsBusy() && selectedRecipe_ != kNoRow && selectedField_ != kNoRow;
}

bool RecipeEditor::CanUpdatePresets() const
{
    return !IsBusy() && selectedRecipe_ != kNoRow && At(selectedRecipe_).currentValuesValid == 1;
}

// Current values were read for the old settings and fields; after a change they may belong to
// other registers, so UpdatePresetsFromCurrent must not use them.
void RecipeEditor::FieldsChanged(RecipeRecord& recipe)
{
    recipe.currentValuesValid = 0;
}

void RecipeEditor::EditRecipe()
{
    if (IsBusy())
        return;
    // Without a selection the same command creates a recipe.
    if (selectedRecipe_ == kNoRow) {
        // The table holds 512 recipes; a new one beyond it has no place.
        if (RecipeCount() >= kMaxRecipes)
            return;
        // Filled outside the table, so that a cancelled dialog leaves no half-made row.
        auto recipe = std::make_unique<RecipeRecord>();
        if (!window_.EditRecipeSettings(true, *recipe, highest_))
            return;
        // A new recipe starts without fields, whatever the dialog left in the record.
        recipe->fieldCount = 0;
        recipe->currentValuesValid = 0;
        recipes_.push_back(std::move(recipe));
        SelectRecipe(RecipeCount());
        return;
    }
    RecipeRecord& recipe = At(selectedRecipe_);
    if (window_.EditRecipeSettings(false, recipe, highest_))
        FieldsChanged(recipe);
}

void RecipeEditor::CopyRecipe(int choice)
{
    if (IsBusy() || selectedRecipe_ == kNoRow)
        return;
    if (choice == kCopyToProject) {
        CopyToProjectRecipe();
        return;
    }
    if (RecipeCount() >= kMaxRecipes)
        return;
    // A full copy: current values and their valid flag come along, as the fields they belong to
    // are the same.
    auto copy = std::make_unique<RecipeRecord>(At(selectedRecipe_));
    if (choice == kCopyToNext && selectedRecipe_ < RecipeCount()) {
        // The 1-based row is also the 0-based index of the place after it: copying row 2 inserts
        // at index 2, which is row 3. For the last row, appending gives the same result.
        recipes_.insert(recipes_.begin() + selectedRecipe_, std::move(copy));
        SelectRecipe(selectedRecipe_ + 1);
    } else {
        recipes_.push_back(std::move(copy));
        SelectRecipe(RecipeCount());
    }
}

void RecipeEditor::CopyToProjectRecipe()
{
    if (IsBusy() || selectedRecipe_ == kNoRow || selectedRecipe_ == 1)
        return;
    if (!window_.AskYesNo(texts::kAskCopyToProject))
        return;
    // The content is assigned, not the pointer, so the library row stays and the two recipes
    // remain independent.
    At(1) = At(selectedRecipe_);
    SelectRecipe(1);
}

void RecipeEditor::DeleteRecipe()
{
    if (IsBusy() || selectedRecipe_ == kNoRow)
        return;
    if (selectedRecipe_ == 1) {
        window_.ShowInfo(texts::kProjectRecipeUndeletable);
        return;
    }
    if (!window_.AskYesNo(texts::kAskDeleteRecipe))
        return;
    recipes_.erase(recipes_.begin() + (selectedRecipe_ - 1));
    // The same row number now means the recipe that followed. Deleting row 3 of 4 selects the
    // former row 4; deleting row 4 of 4 leaves nothing selected.
    SelectRecipe(selectedRecipe_);
}

void RecipeEditor::EditField()
{
    RecipeRecord* recipe = Selected();
    if (IsBusy() || !recipe)
        return;
    if (selectedField_ == kNoRow) {
        // The recipe holds 1024 fields; a new one beyond them has no place.
        if (recipe->fieldCount >= kMaxFields)
            return;
        RecipeRecord::Field field;
        if (!window_.EditFieldSettings(true, field))
            return;
        // fieldCount is the 0-based index of the first free slot and, once raised, the 1-based row
        // of the new field: with 3 fields it goes to index 3 and becomes row 4.
        recipe->fields[recipe->fieldCount] = std::move(field);
        ++recipe->fieldCount;
        selectedField_ = recipe->fieldCount;
        FieldsChanged(*recipe);
        return;
    }
    if (window_.EditFieldSettings(false, recipe->fields[static_cast<std::size_t>(selectedField_ - 1)]))
        FieldsChanged(*recipe);
}

void RecipeEditor::CopyField(int choice)
{
    RecipeRecord* recipe = Selected();
    if (IsBusy() || !recipe || selectedField_ == kNoRow || recipe->fieldCount >= kMaxFields)
        return;
    RecipeRecord::Field copy = recipe->fields[static_cast<std::size_t>(selectedField_ - 1)];
    // The copy will have registers of its own, from which nothing has been read yet.
    copy.current = 0;
    int at = recipe->fieldCount; // 0-based place of the copy
    if (choice == kCopyToNext && selectedField_ < recipe->fieldCount) {
        at = selectedField_;
        // Runs from the end so that no field is overwritten before it has moved. With 5 fields and
        // row 2 selected, indexes 4, 3 and 2 move to 5, 4 and 3, and the copy takes index 2, row
        // 3.
        for (int i = recipe->fieldCount; i > at; --i)
            recipe->fields[static_cast<std::size_t>(i)] =
                std::move(recipe->fields[static_cast<std::size_t>(i - 1)]);
    }
    recipe->fields[static_cast<std::size_t>(at)] = std::move(copy);
    ++recipe->fieldCount;
    selectedField_ = at + 1;
    FieldsChanged(*recipe);
}

void RecipeEditor::DeleteField()
{
    RecipeRecord* recipe = Selected();
    if (IsBusy() || !recipe || selectedField_ == kNoRow)
        return;
    if (!window_.AskYesNo(texts::kAskDeleteField))
        return;
    // Closes the gap from the front: deleting row 2 of 5 moves indexes 2, 3 and 4 to 1, 2 and 3.
    // For the last row nothing moves.
    for (int i = selectedField_; i < recipe->fieldCount; ++i)
        recipe->fields[static_cast<std::size_t>(i - 1)] =
            std::move(recipe->fields[static_cast<std::size_t>(i)]);
    --recipe->fieldCount;
    // The freed slot still holds a moved-from or deleted field, so it is reset.
    recipe->fields[recipe->fieldCount] = RecipeRecord::Field{};
    FieldsChanged(*recipe);
    // Selects the field that moved up, or none when the last one was deleted.
    SelectField(selectedField_);
}

void RecipeEditor::AddFieldComments()
{
    const RecipeRecord* recipe = Selected();
    if (!recipe) {
        window_.ShowInfo(texts::kSelectRecipe);
        return;
    }
    // Wider than a register number, so that adding to an address near 65535 passes highest_ and
    // ends the loop instead of wrapping to 0.
    int reg = recipe->registerAddress;
    for (std::size_t i = 0; i < recipe->fieldCount && reg <= highest_; ++i) {
        host_.SetRegisterComment(static_cast<std::uint16_t>(reg), recipe->fields[i].name);
        // Fields lie one after another without gaps: after a field of two registers at 100, the
        // next name goes to 102.
        reg += RegistersOf(recipe->fields[i].type);
    }
    window_.ShowInfo(texts::kCommentsAdded);
}

void RecipeEditor::UpdatePresetsFromCurrent()
{
    RecipeRecord* recipe = Selected();
    if (!CanUpdatePresets() || !recipe)
        return;
    if (!window_.AskYesNo(WithNumber(texts::kAskUpdatePresets, recipe->recipeIndex)))
        return;
    for (std::size_t i = 0; i < recipe->fieldCount; ++i) {
        RecipeRecord::Field& field = recipe->fields[i];
        // A float register the controller holds as an infinity or NaN is
        // no preset: the field keeps the one it has.
        if (field.presetLock == 0 && IsFiniteValue(field.type, field.current))
            field.preset = field.current;
    }
    host_.Log(RecipeLogEntry::kPresetUpdate);
}

void RecipeEditor::StartTransfer(RecipeOperation operation)
{
    // A caller has to ask CanTransfer first; without a link this throws, even before the busy
    // check.
    if (!link_)
        throw std::logic_error("the recipe transfers are off without a link library");
    if (IsBusy())
        return;
    if (selectedRecipe_ != 1) {
        window_.ShowInfo(texts::kOnlyProjectRecipe);
        return;
    }
    const RecipeRecord& recipe = At(1);
    // Stays 0 for import and export, which also start with an empty buffer below; only write and
    // read need the size of the register block.
    std::uint16_t byteCount = 0;
    if (operation == RecipeOperation::kWrite || operation == RecipeOperation::kRead) {
        if (recipe.fieldCount == 0) {
            window_.ShowInfo(texts::kNoFields);
            return;
        }
        // No value comes back when the fields do not fit up to the highest register, so nothing is
        // sent.
        const auto bytes = RecipeByteCount(recipe, highest_);
        if (!bytes) {
            window_.ShowInfo(texts::kRegistersExceeded);
            return;
        }
        byteCount = *bytes;
    }
    // A float preset no dialog takes (an older project or library may hold
    // one) would reach the controller as an infinity.
    if (operation == RecipeOperation::kWrite) {
        for (std::size_t i = 0; i < recipe.fieldCount; ++i) {
            if (!IsFiniteValue(recipe.fields[i].type, recipe.fields[i].preset)) {
                window_.ShowInfo(texts::kPresetFloatRange);
                return;
            }
        }
    }
    transfer_.Start(*link_, operation, recipe, byteCount,
                    operation == RecipeOperation::kWrite ? PackPresets(recipe) : std::vector<std::uint8_t>{});
}

bool RecipeEditor::PollTransfer()
{
    // Lets a timer call this at any time; with no transfer running there is nothing to finish.
    if (!IsBusy())
        return false;
    const TransferOutcome outcome = transfer_.Poll();
    if (outcome == TransferOutcome::kBusy)
        return false;
    FinishTransfer(outcome);
    return true;
}

void RecipeEditor::FinishTransfer(TransferOutcome outcome)
{
    // A failed transfer only shows its reason: no log entry is written and the current values of
    // row 1 stay as they were.
    if (outcome != TransferOutcome::kDone) {
        window_.ShowInfo(TextOfOutcome(outcome));
        return;
    }
    // Row 1 and not the selection, because the user may select another row while the transfer
    // runs.
    RecipeRecord& recipe = At(1);
    switch (transfer_.Operation()) {
    case RecipeOperation::kWrite:
        host_.Log(RecipeLogEntry::kDownload);
        window_.ShowInfo(texts::kDownloadDone);
        break;
    case RecipeOperation::kRead:
        // This flag is what allows UpdatePresetsFromCurrent, until the next change to the recipe
        // clears it.
        recipe.currentValuesValid = 1;
        UnpackCurrentValues(transfer_.Buffer(), recipe);
        host_.Log(RecipeLogEntry::kRead);
        window_.ShowInfo(texts::kReadDone);
        break;
    case RecipeOperation::kImport:
        host_.Log(RecipeLogEntry::kImport);
        window_.ShowInfo(WithNumber(texts::kImportDone, recipe.recipeIndex));
        break;
    case RecipeOperation::kExport:
        host_.Log(RecipeLogEntry::kExport);
        window_.ShowInfo(WithNumber(texts::kExportDone, recipe.recipeIndex));
        break;
    }
}

} // namespace tools
