#pragma once
// The line settings of one serial port, in the order the link libraries'
// OpenUartPort takes them. A plain value, so that the settings file's owner
// and the link code can hand it over without knowing each other.

#include <cstdint>

namespace platform {

struct SerialPortSettings {
    std::uint8_t port = 0; // the n of COM<n> (see SerialPortPath)
    std::int32_t baudRate = 0;
    std::uint8_t parity = 0;
    std::uint8_t dataBits = 0;
    std::uint8_t stopBits = 0;
};

} // namespace platform
