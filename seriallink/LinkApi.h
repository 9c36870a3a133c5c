#pragma once
// The exports every link library shares: plain C functions with unmangled
// names, and the pointer types callers bind them with through dlsym. The
// general, program-transfer and recipe libraries each add their own (their
// headers include this one); SetPath is not in the recipe library.

#include <cstdint>

#define LADIX_LINK_EXPORT __attribute__((visibility("default")))

extern "C" {
LADIX_LINK_EXPORT void SetPath(const char* folder);
LADIX_LINK_EXPORT int OpenUartPort(std::uint8_t port, std::int32_t baud, std::uint8_t parity,
                                   std::uint8_t dataBits, std::uint8_t stopBits);
LADIX_LINK_EXPORT void CloseUartPort();
LADIX_LINK_EXPORT void SetTimeouts(std::uint32_t milliseconds);
LADIX_LINK_EXPORT std::uint8_t GetCommStatus();
}

namespace seriallink::api {
using SetPathFn = void (*)(const char*);
using OpenUartPortFn = int (*)(std::uint8_t, std::int32_t, std::uint8_t, std::uint8_t, std::uint8_t);
using CloseUartPortFn = void (*)();
using SetTimeoutsFn = void (*)(std::uint32_t);
using GetCommStatusFn = std::uint8_t (*)();
} // namespace seriallink::api
