#pragma once
// The exported interface of the recipe link library Serlo13
// ("dll/Serlo<series>3.so", series 1 only): plain C functions with unmangled
// names. Request exports start an operation and return at once; the caller
// polls GetCommStatus (from any thread) until it leaves 255, showing
// GetCommPercent as progress. A data buffer passed to a request stays the
// caller's and must stay valid until the status is final. Callers bind the
// functions with dlsym through the pointer types below.

#include "seriallink/LinkApi.h"

#include <cstdint>

extern "C" {
LADIX_LINK_EXPORT std::uint8_t GetCommPercent();
LADIX_LINK_EXPORT void WriteRecipeData(const std::uint8_t* data, std::uint16_t firstRegister,
                                       std::uint16_t byteCount);
LADIX_LINK_EXPORT void ReadRecipeData(std::uint8_t* data, std::uint16_t firstRegister,
                                      std::uint16_t byteCount);
LADIX_LINK_EXPORT void ImportRecipe(std::uint16_t index, std::uint16_t, std::uint16_t);
LADIX_LINK_EXPORT void ExportRecipe(std::uint16_t index, std::uint16_t, std::uint16_t);
}

namespace seriallink::api {
using GetCommPercentFn = std::uint8_t (*)();
using WriteRecipeDataFn = void (*)(const std::uint8_t*, std::uint16_t, std::uint16_t);
using ReadRecipeDataFn = void (*)(std::uint8_t*, std::uint16_t, std::uint16_t);
using RecipeCommandFn = void (*)(std::uint16_t, std::uint16_t, std::uint16_t);
} // namespace seriallink::api
