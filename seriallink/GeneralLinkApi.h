#pragma once
// The exported interface of the general link libraries Serlo01 and Serlo11
// ("dll/Serlo<series>1.so"): plain C functions with unmangled names. Request
// exports start the work and return at once; the caller polls
// GetCommStatus (from any thread) until it leaves 255. Callers bind the
// functions with dlsym through the pointer types below.

#include "seriallink/LinkApi.h"

#include <cstdint>

extern "C" {
LADIX_LINK_EXPORT int InsSysSelect(std::uint16_t series);
LADIX_LINK_EXPORT void ComToPlc(std::int32_t command, std::uint16_t address, std::uint8_t length,
                                const std::uint8_t* data);
LADIX_LINK_EXPORT void SetCommStatus(std::uint8_t status);
LADIX_LINK_EXPORT const std::uint8_t* GetResDataFromPlc();
}

namespace seriallink::api {
using InsSysSelectFn = int (*)(std::uint16_t);
using ComToPlcFn = void (*)(std::int32_t, std::uint16_t, std::uint8_t, const std::uint8_t*);
using SetCommStatusFn = void (*)(std::uint8_t);
using GetResDataFromPlcFn = const std::uint8_t* (*)();
} // namespace seriallink::api
