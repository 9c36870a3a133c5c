#pragma once
// What the recipe editor uses of its dialog: message boxes with the caption
// "Ladix" and the two small settings dialogs, run modally on an entry.

#include "model/RecipeRecord.h"

#include <cstdint>
#include <string>

namespace tools {

class RecipeWindow {
public:
    virtual ~RecipeWindow() = default;

    virtual void ShowInfo(const std::string& text) = 0;
    virtual bool AskYesNo(const std::string& text) = 0;
    // A file could not be created, read or written.
    virtual void ShowFileError(const std::string& path) = 0;
    // The settings of a recipe (name, index, first register); true on OK,
    // when the entry holds the new settings.
    virtual bool EditRecipeSettings(bool newMode, model::RecipeRecord& recipe,
                                    std::uint16_t highestRegister) = 0;
    // One field (name, type, preset, lock); true on OK.
    virtual bool EditFieldSettings(bool newMode, model::RecipeRecord::Field& field) = 0;
};

} // namespace tools
