/*
 * Turns the typed texts of a recipe's settings into stored numbers or into a refusal. The
 * constructor fills the texts for an edit, the caller changes them, and Apply parses and checks
 * both numbers before it writes the first field, so a refusal cannot leave a recipe half changed.
 * MessageOf words the refusal with the same limits that Apply compared against.
 */
#include "tools/RecipeSetForm.h"

#include "platform/GbkText.h"
#include "tools/RecipeNumbers.h"
#include "tools/RecipeTexts.h"

#include <cstdio>

namespace tools {

namespace {

// The system's texts carry one "%d" for a number.
std::string WithNumber(std::string text, int value)
{
    const std::size_t at = text.find("%d");
    // A text without the mark comes back unchanged, and only the first mark is replaced.
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(value));
    return text;
}

} // namespace

RecipeSetForm::RecipeSetForm(bool newMode, const model::RecipeRecord& recipe, std::uint16_t highestRegister)
    : newMode_(newMode), highest_(highestRegister)
{
    if (newMode)
        return;
    name = recipe.name;
    indexText = std::to_string(recipe.recipeIndex);
    registerText = std::to_string(recipe.registerAddress);
}

const char* RecipeSetForm::Caption() const
{
    return newMode_ ? texts::kNewRecipe : texts::kEditRecipe;
}

RecipeSetForm::Result RecipeSetForm::Apply(model::RecipeRecord& recipe) const
{
    const std::int64_t index = ReadRecipeDecimal(indexText);
    if (index < 0 || index > kHighestIndex)
        return Result::kIndexOutOfRange;
    const std::int64_t reg = ReadRecipeDecimal(registerText);
    if (reg < 0 || reg > highest_)
        return Result::kRegisterOutOfRange;
    recipe.name = platform::GbkCut(name, kNameBytes);
    // Neither cast can lose bits here: the index is at most 255, and the register is at most
    // highest_, which itself has 16 bits.
    recipe.recipeIndex = static_cast<std::uint16_t>(index);
    recipe.registerAddress = static_cast<std::uint16_t>(reg);
    return Result::kOk;
}

std::string RecipeSetForm::MessageOf(Result result) const
{
    switch (result) {
    case Result::kIndexOutOfRange:
        return WithNumber(texts::kIndexRange, static_cast<int>(kHighestIndex));
    case Result::kRegisterOutOfRange:
        return WithNumber(texts::kRegisterRange, highest_);
    default:
        return {};
    }
}

} // namespace tools
