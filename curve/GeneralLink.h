#pragma once
// The nine calls of a bound general link library as Grafel uses them. The
// program implements it over the loaded "dll/Serlo<series>1.so"; tests put a
// fake link in its place.

#include "model/GeneralLink.h"

#include <cstdint>

namespace curve {

class GeneralLink {
public:
    virtual ~GeneralLink() = default;

    virtual void SetPath(const char* folder) = 0;
    virtual int OpenUartPort(std::uint8_t port, std::int32_t baud, std::uint8_t parity, std::uint8_t dataBits,
                             std::uint8_t stopBits) = 0;
    virtual void CloseUartPort() = 0;
    virtual void SetTimeouts(std::uint32_t milliseconds) = 0;
    virtual std::uint8_t GetCommStatus() = 0;
    virtual model::InsSysSelectResult InsSysSelect(std::uint16_t series) = 0;
    virtual void ComToPlc(std::int32_t command, std::uint16_t address, std::uint8_t length,
                          const std::uint8_t* data) = 0;
    virtual void SetCommStatus(std::uint8_t status) = 0;
    virtual const std::uint8_t* GetResDataFromPlc() = 0;
};

} // namespace curve
