#pragma once
// The exported interface of the program-transfer link library Serlo12
// ("dll/Serlo<series>2.so", series 1 only): plain C functions with unmangled
// names. Request exports start a sequence and return at once; the caller
// polls GetCommStatus (from any thread) until it leaves 255, showing
// GetNowCommStep as progress. Callers bind the functions with dlsym through
// the pointer types below.

#include "seriallink/LinkApi.h"

#include <cstdint>

extern "C" {
LADIX_LINK_EXPORT std::int32_t GetNowCommStep();
// 1 once the request under way (or the last one) has stopped the controller:
// its run command bit forced off and acknowledged; 0 before. A write to a
// running controller stops it on its way, and the caller tells the user so
// whatever the write does after.
LADIX_LINK_EXPORT std::int32_t GetPlcStopped();
LADIX_LINK_EXPORT void WriteM2ToPlc(const std::uint8_t* head, const std::uint8_t* records, std::int32_t first,
                                    std::int32_t last, std::int32_t encryptFlag);
LADIX_LINK_EXPORT void ReadM2FromPlc(std::int32_t first, std::int32_t last);
LADIX_LINK_EXPORT void ReadM2HeadFromPlc();
LADIX_LINK_EXPORT std::uint8_t* GetM2Head();
LADIX_LINK_EXPORT std::uint8_t* GetM2();
LADIX_LINK_EXPORT void SetM2Head();
LADIX_LINK_EXPORT void SetPlcRun(std::int32_t run);
}

namespace seriallink::api {
using GetNowCommStepFn = std::int32_t (*)();
using GetPlcStoppedFn = std::int32_t (*)();
using WriteM2ToPlcFn = void (*)(const std::uint8_t*, const std::uint8_t*, std::int32_t, std::int32_t,
                                std::int32_t);
using ReadM2FromPlcFn = void (*)(std::int32_t, std::int32_t);
using ReadM2HeadFromPlcFn = void (*)();
using GetM2HeadFn = std::uint8_t* (*)();
using GetM2Fn = std::uint8_t* (*)();
using SetM2HeadFn = void (*)();
using SetPlcRunFn = void (*)(std::int32_t);
} // namespace seriallink::api
