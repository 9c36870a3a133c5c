#pragma once
// The recipe link library's exports as the recipe dialog uses them: request
// calls that start a transfer and return at once, and the status byte and
// percentage the dialog polls until the status is final. Bound to the real
// library by RecipeLinkBinding; tests script a fake.

#include <cstdint>

namespace tools {

class RecipeLink {
public:
    virtual ~RecipeLink() = default;

    virtual std::uint8_t GetCommStatus() = 0;
    virtual std::uint8_t GetCommPercent() = 0;
    // The buffer stays the caller's and must live until the status is final.
    virtual void WriteRecipeData(const std::uint8_t* data, std::uint16_t firstRegister,
                                 std::uint16_t byteCount) = 0;
    virtual void ReadRecipeData(std::uint8_t* data, std::uint16_t firstRegister, std::uint16_t byteCount) = 0;
    virtual void ImportRecipe(std::uint16_t index, std::uint16_t firstRegister, std::uint16_t byteCount) = 0;
    virtual void ExportRecipe(std::uint16_t index, std::uint16_t firstRegister, std::uint16_t byteCount) = 0;
};

} // namespace tools
