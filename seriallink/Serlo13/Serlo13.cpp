// Serlo13: recipe transfer for instruction-system series 1.

#include "seriallink/LinkRuntime.h"
#include "seriallink/RecipeLinkApi.h"
#include "seriallink/RecipeLinkDlg.h"

namespace {
using Engine = seriallink::CRecipeLinkDlg;
// Created when the library is loaded, so its loop thread and engine exist
// before the first export is called.
seriallink::CLinkRuntime<Engine> theLink;
} // namespace

seriallink::LinkRuntime& seriallink::TheLinkRuntime()
{
    return theLink;
}

extern "C" {

std::uint8_t GetCommPercent()
{
    return theLink.Values().GetCommPercent();
}

void WriteRecipeData(const std::uint8_t* data, std::uint16_t firstRegister, std::uint16_t byteCount)
{
    theLink.Run([&](Engine& e) { e.WriteRecipeData(data, firstRegister, byteCount); });
}

void ReadRecipeData(std::uint8_t* data, std::uint16_t firstRegister, std::uint16_t byteCount)
{
    theLink.Run([&](Engine& e) { e.ReadRecipeData(data, firstRegister, byteCount); });
}

void ImportRecipe(std::uint16_t index, std::uint16_t, std::uint16_t)
{
    theLink.Run([&](Engine& e) { e.ImportRecipe(index); });
}

void ExportRecipe(std::uint16_t index, std::uint16_t, std::uint16_t)
{
    theLink.Run([&](Engine& e) { e.ExportRecipe(index); });
}

} // extern "C"
