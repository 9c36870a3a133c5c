/*
 * Answers recipe requests from the open document and works out the data register facts anew on
 * every call. Element, upper limit, name and radix all start from GetOpKindType7 of the document's
 * current instruction system, so they agree with one another. Nothing is cached here, and the
 * document is held by reference, so it must outlive this object.
 */
#include "tools/DocumentRecipeHost.h"

#include "model/LadixDoc.h"
#include "tools/RecipeLibraryFile.h"

#include <algorithm>

namespace tools {

model::RecipeRecord& DocumentRecipeHost::ProjectRecipe()
{
    return doc_.GetRecipe();
}

std::uint16_t DocumentRecipeHost::DataRegisterElement() const
{
    const model::InsSys& sys = doc_.GetInsSys();
    return sys.GetOpKindElem(sys.GetOpKindType7(), 0);
}

std::uint16_t DocumentRecipeHost::HighestRegister() const
{
    const model::InsSys& sys = doc_.GetInsSys();
    // A database without data registers leaves no register to use: 0.
    const std::int32_t highest = sys.GetOpKindMax(sys.GetOpKindType7(), 0);
    // Limits the value to 16 bits before the cast: -1 becomes 0 and 70000 becomes 65535, where a
    // bare cast would give 65535 and 4464.
    return static_cast<std::uint16_t>(std::clamp<std::int32_t>(highest, 0, 0xFFFF));
}

std::string DocumentRecipeHost::DataRegisterName() const
{
    return doc_.GetInsSys().GetElemName(DataRegisterElement());
}

std::uint8_t DocumentRecipeHost::DataRegisterRadix() const
{
    return doc_.GetInsSys().GetElemRadix(DataRegisterElement());
}

void DocumentRecipeHost::SetRegisterComment(std::uint16_t number, const std::string& text)
{
    doc_.GetCommentTable().SetComment({DataRegisterName(), number, DataRegisterRadix()}, text);
}

void DocumentRecipeHost::Log(RecipeLogEntry entry)
{
    switch (entry) {
    case RecipeLogEntry::kDownload:
        doc_.LogRecipeDownload();
        break;
    case RecipeLogEntry::kRead:
        doc_.LogRecipeRead();
        break;
    case RecipeLogEntry::kImport:
        doc_.LogRecipeImport();
        break;
    case RecipeLogEntry::kExport:
        doc_.LogRecipeExport();
        break;
    case RecipeLogEntry::kPresetUpdate:
        doc_.LogRecipePresetUpdate();
        break;
    }
}

std::string DocumentRecipeHost::LibraryPath() const
{
    return RecipeLibraryFile::PathFor(doc_.GetInsSys().GetPlcType());
}

} // namespace tools
