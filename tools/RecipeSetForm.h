#pragma once
// The recipe settings dialog's texts and its OK step, without a window: the
// name, recipe index and first register as typed, checked and stored into a
// recipe. Ranges are checked on the value as typed, before it is narrowed
// to its field, so 65536 is refused rather than taken as 0.

#include "model/RecipeRecord.h"

#include <cstdint>
#include <string>

namespace tools {

class RecipeSetForm {
public:
    static constexpr std::size_t kNameBytes = 24;
    static constexpr std::int64_t kHighestIndex = 255;

    enum class Result : std::uint8_t {
        kOk,
        kIndexOutOfRange,    // the index edit takes the focus
        kRegisterOutOfRange, // the register edit takes the focus
    };

    // New mode starts with empty texts; edit mode with the recipe's values.
    RecipeSetForm(bool newMode, const model::RecipeRecord& recipe, std::uint16_t highestRegister);

    bool IsNew() const { return newMode_; }
    std::uint16_t HighestRegister() const { return highest_; }
    // "新建配方" or "编辑配方".
    const char* Caption() const;
    // On kOk stores name (cut to 24 bytes on a character boundary), index and
    // register into `recipe`; anything else leaves it as it was.
    Result Apply(model::RecipeRecord& recipe) const;
    // The message of a refusal (GBK).
    std::string MessageOf(Result result) const;

    std::string name;
    std::string indexText;
    std::string registerText;

private:
    bool newMode_;
    std::uint16_t highest_;
};

} // namespace tools
