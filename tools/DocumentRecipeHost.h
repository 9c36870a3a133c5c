#pragma once
// The recipe dialog's view of an open project: its recipe, the data
// registers of its controller type, its device comments and its log.

#include "tools/RecipeHost.h"

namespace model {
class CLadixDoc;
}

namespace tools {

class DocumentRecipeHost : public RecipeHost {
public:
    explicit DocumentRecipeHost(model::CLadixDoc& doc) : doc_(doc) {}

    model::RecipeRecord& ProjectRecipe() override;
    std::uint16_t HighestRegister() const override;
    std::string DataRegisterName() const override;
    std::uint8_t DataRegisterRadix() const override;
    void SetRegisterComment(std::uint16_t number, const std::string& text) override;
    void Log(RecipeLogEntry entry) override;
    std::string LibraryPath() const override;

private:
    std::uint16_t DataRegisterElement() const;

    model::CLadixDoc& doc_;
};

} // namespace tools
