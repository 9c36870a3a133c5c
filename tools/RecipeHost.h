#pragma once
// What the recipe dialog uses of the project around it: the project-linked
// recipe, the data registers of the controller type, the device comments,
// the operation log and where the library file lives. DocumentRecipeHost
// answers over a project document; tests use a fake.

#include "model/RecipeRecord.h"

#include <cstdint>
#include <string>

namespace tools {

enum class RecipeLogEntry : std::uint8_t {
    kDownload,
    kRead,
    kImport,
    kExport,
    kPresetUpdate,
};

class RecipeHost {
public:
    virtual ~RecipeHost() = default;

    virtual model::RecipeRecord& ProjectRecipe() = 0;
    // The highest number of the data-register element, its name and radix.
    virtual std::uint16_t HighestRegister() const = 0;
    virtual std::string DataRegisterName() const = 0;
    virtual std::uint8_t DataRegisterRadix() const = 0;
    virtual void SetRegisterComment(std::uint16_t number, const std::string& text) = 0;
    virtual void Log(RecipeLogEntry entry) = 0;
    // The recipe library of the project's controller type.
    virtual std::string LibraryPath() const = 0;
};

} // namespace tools
